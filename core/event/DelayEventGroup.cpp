/*
 * Runs callbacks once a span of battle time has passed. New entries wait in a queue; each step
 * moves them into a map ordered by stamp, calls those that are due, and erases the ones that ran
 * or lost their owner.
 */
#include "core/event/DelayEventGroup.h"

#include "core/battle/BattleClock.h"
#include "engine/base/Log.h"

#include <exception>

void DelayEventGroup::AddDelayEvent(float delayTime, EventCallBack callBack) {
    DelayEventStruct e;
    e._group.startFrame = BattleClock::CurrentFrame();
    e._group.duration = delayTime;
    e._event = std::move(callBack);
    delayEventBuffer.push_back(std::move(e));
}

void DelayEventGroup::OnUpdate() {
    while (!delayEventBuffer.empty()) {
        delayEventDic.emplace(m_nextStamp++, std::move(delayEventBuffer.front()));
        delayEventBuffer.pop_front();
    }
    dirtyList.clear();
    for (auto& [stamp, e] : delayEventDic) {
        if (!e._event.alive()) {
            dirtyList.push_back(stamp);
            continue;
        }
        if (e._group.currentDuration() - e._group.duration > 0.f) {
            // Marked before the call, so a callback that throws is still erased and does not fire
            // again.
            dirtyList.push_back(stamp);
            EventCallBack cb = e._event;
            EventInfos infos;
            try {
                cb(infos);
            } catch (const std::exception& ex) {
                eng::logError("a delayed callback failed: {}", ex.what());
            } catch (...) {
                eng::logError("a delayed callback failed");
            }
        }
    }
    // Erased after the walk, because removing the current entry inside it would invalidate the
    // loop's iterator.
    for (uint64_t s : dirtyList) delayEventDic.erase(s);
}
