#pragma once
#include "core/event/EventCallBack.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <vector>

// An event group keyed by the values of an enumeration T: each value has the listeners
// registered for it, in the order added, each at most once.
//
// A dispatch walks the value's list in place by index. Listeners added or removed while a
// dispatch runs are marked with the group's dispatch stamp, so every dispatch calls the
// listeners as they were when it began; the list is compacted once no dispatch is running.
// Each listener lives in its own allocation, so a listener may add to the list it is called from.
template <typename T>
class IEventGroup {
public:
    struct Listener {
        EventCallBack callBack;
        uint64_t added = 0;    // the stamp current when it was added
        uint64_t removed = 0;  // the stamp current when it was removed; 0 while registered
    };
    class List {
    public:
        // Registered listeners (and, while a dispatch runs, the ones removed during it).
        size_t size() const { return m_items.size(); }
        bool empty() const { return m_items.empty(); }

    private:
        friend class IEventGroup;
        std::vector<std::unique_ptr<Listener>> m_items;
        int m_dispatching = 0;
        bool m_holes = false;
    };
    std::map<T, List> eventDic;

    // Appends the callback unless an equal one is registered for the value.
    void AddEvent(T eventType, EventCallBack callBack) {
        auto& list = eventDic[eventType];
        compact(list);
        if (!callBack.alive()) return;
        if (find(list, callBack)) return;
        list.m_items.push_back(std::make_unique<Listener>(Listener{std::move(callBack), m_stamp, 0}));
    }

    // Removes the first equal callback; nothing when there is none.
    void RemoveEvent(T eventType, const EventCallBack& callBack) {
        auto it = eventDic.find(eventType);
        if (it == eventDic.end()) return;
        List& list = it->second;
        for (size_t i = 0; i < list.m_items.size(); ++i) {
            Listener& l = *list.m_items[i];
            if (l.removed || !(l.callBack == callBack)) continue;
            if (list.m_dispatching) {
                l.removed = m_stamp;
                list.m_holes = true;
            } else {
                list.m_items.erase(list.m_items.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    bool IfContainEvent(T eventType, const EventCallBack& callBack) const {
        auto it = eventDic.find(eventType);
        return it != eventDic.end() && find(it->second, callBack);
    }

    void ClearEvent() {
        for (auto it = eventDic.begin(); it != eventDic.end();) {
            List& list = it->second;
            if (!list.m_dispatching) {
                it = eventDic.erase(it);
                continue;
            }
            for (auto& l : list.m_items)
                if (!l->removed) l->removed = m_stamp;
            list.m_holes = true;
            ++it;
        }
    }

    // Calls the value's listeners, as registered when the dispatch starts, with the same array.
    // Listeners whose target is gone are skipped; a failing listener is logged and the rest run.
    void Dispatch(T eventType, EventInfos& infos) {
        auto it = eventDic.find(eventType);
        if (it == eventDic.end()) return;
        List& list = it->second;
        // Stamps after this one mark what changed during this dispatch.
        const uint64_t began = ++m_stamp;
        ++list.m_dispatching;
        const size_t n = list.m_items.size();
        for (size_t i = 0; i < n; ++i) {
            const Listener& l = *list.m_items[i];
            if (l.added >= began || (l.removed && l.removed < began) || !l.callBack.alive()) continue;
            try {
                l.callBack(infos);
            } catch (const std::exception& e) {
                eng::logError("a listener of event {} failed: {}", static_cast<int>(eventType), e.what());
            } catch (...) {
                eng::logError("a listener of event {} failed", static_cast<int>(eventType));
            }
        }
        --list.m_dispatching;
        ++m_stamp;
        compact(list);
    }
    void Dispatch(T eventType, EventInfos&& infos = {}) { Dispatch(eventType, infos); }

private:
    static bool find(const List& list, const EventCallBack& callBack) {
        for (const auto& l : list.m_items)
            if (!l->removed && l->callBack == callBack) return true;
        return false;
    }
    // Drops removed listeners and those whose target is gone, unless a dispatch is walking the list.
    static void compact(List& list) {
        if (list.m_dispatching) return;
        std::erase_if(list.m_items, [](const std::unique_ptr<Listener>& l) { return l->removed || !l->callBack.alive(); });
        list.m_holes = false;
    }

    uint64_t m_stamp = 1;
};
