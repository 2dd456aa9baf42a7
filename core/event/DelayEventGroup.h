#pragma once
#include "core/event/EventCallBack.h"
#include "core/event/TimeGroup.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

struct DelayEventStruct {
    TimeGroup _group;
    EventCallBack _event;
};

// One-shot callbacks measured in battle time. A callback fires, with an empty array, in the
// first step whose elapsed battle time is strictly greater than its delay. Callbacks added
// before or during a step join at the next step. A callback whose owner is gone is dropped.
class DelayEventGroup {
public:
    void AddDelayEvent(float delayTime, EventCallBack callBack);
    // The step, once per fixed step of the battle manager.
    void OnUpdate();

    size_t pendingCount() const { return delayEventBuffer.size() + delayEventDic.size(); }

private:
    std::deque<DelayEventStruct> delayEventBuffer;
    // Pending callbacks by stamp, in the order they were added.
    std::map<uint64_t, DelayEventStruct> delayEventDic;
    std::vector<uint64_t> dirtyList;
    uint64_t m_nextStamp = 1;
};
