#pragma once
#include "core/event/Delegate.h"
#include "core/event/EventInfos.h"

#include <any>

// A listener of an event group, or a delayed callback: takes the argument array.
using EventCallBack = Delegate<EventInfos&>;

// Payload item i as a T, or null when it is missing or of another type.
template <typename T>
const T* GetInfo(const EventInfos& infos, size_t i) {
    if (i >= infos.size()) return nullptr;
    return std::any_cast<T>(&infos[i]);
}
