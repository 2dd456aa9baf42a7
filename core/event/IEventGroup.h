#pragma once
#include "core/event/EventCallBack.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

// An event group keyed by the values of an enumeration T: each value has the listeners
// registered for it, in the order added, each at most once.
template <typename T>
class IEventGroup {
public:
    std::map<T, std::vector<EventCallBack>> eventDic;

    // Appends the callback unless an equal one is registered for the value.
    void AddEvent(T eventType, EventCallBack callBack) {
        auto& list = eventDic[eventType];
        prune(list);
        if (!callBack.alive()) return;
        if (std::find(list.begin(), list.end(), callBack) != list.end()) return;
        list.push_back(std::move(callBack));
    }

    // Removes the first equal callback; nothing when there is none.
    void RemoveEvent(T eventType, const EventCallBack& callBack) {
        auto it = eventDic.find(eventType);
        if (it == eventDic.end()) return;
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), callBack);
        if (found != list.end()) list.erase(found);
    }

    bool IfContainEvent(T eventType, const EventCallBack& callBack) const {
        auto it = eventDic.find(eventType);
        if (it == eventDic.end()) return false;
        return std::find(it->second.begin(), it->second.end(), callBack) != it->second.end();
    }

    void ClearEvent() { eventDic.clear(); }

    // Calls the value's listeners, as registered when the dispatch starts, with the same array.
    // Listeners whose target is gone are skipped; a failing listener is logged and the rest run.
    void Dispatch(T eventType, EventInfos& infos) {
        auto it = eventDic.find(eventType);
        if (it == eventDic.end()) return;
        prune(it->second);
        std::vector<EventCallBack> snapshot = it->second;
        for (auto& cb : snapshot) {
            if (!cb.alive()) continue;
            try {
                cb(infos);
            } catch (const std::exception& e) {
                eng::logError("a listener of event {} failed: {}", static_cast<int>(eventType), e.what());
            } catch (...) {
                eng::logError("a listener of event {} failed", static_cast<int>(eventType));
            }
        }
    }
    void Dispatch(T eventType, EventInfos&& infos = {}) { Dispatch(eventType, infos); }

private:
    static void prune(std::vector<EventCallBack>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const EventCallBack& c) { return !c.alive(); }),
                   list.end());
    }
};
