#pragma once
#include "combat/scene/SceneObject.h"
#include "run/element/IGameRoomElement.h"

// A run-time game element: a scene object of the battle that a room awakes, enables,
// disables and destroys.
class GameElementBase : public SceneObject, public IGameRoomElement {
public:
    // Goes (needRemove) at the next room change or map entry.
    void OnElementAwake(EventInfos& infos) override;
    void OnElementEnable(EventInfos& infos) override;
    void OnElementDisable(EventInfos& infos) override;
    void OnElementDestroy(EventInfos& infos) override;
    // Dropped by the battle: leaves the buses it joined.
    void OnDisable() override;

    // Shorthands for callers with no infos.
    void OnElementAwake() { EventInfos none; OnElementAwake(none); }
    void OnElementEnable() { EventInfos none; OnElementEnable(none); }
    void OnElementDisable() { EventInfos none; OnElementDisable(none); }
    void OnElementDestroy() { EventInfos none; OnElementDestroy(none); }

private:
    void OnLeave(EventInfos& infos);
};
