#pragma once
#include "core/event/EventCallBack.h"

// What a room asks of the elements it holds. The infos are not read.
class IGameRoomElement {
public:
    virtual ~IGameRoomElement() = default;
    virtual void OnElementAwake(EventInfos& infos) = 0;
    virtual void OnElementEnable(EventInfos& infos) = 0;
    virtual void OnElementDisable(EventInfos& infos) = 0;
    virtual void OnElementDestroy(EventInfos& infos) = 0;
};
