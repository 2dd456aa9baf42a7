#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The one T of a helper component that makes itself on first use: the component slot holds,
// else a new T on a new object of that name kept across scene loads (again after the last one
// was destroyed), with made(T&) run on the new one. A service that must stay gone once
// destroyed is a MonoSingleton instead.
template <typename T, typename Made>
T* KeptComponent(eng::Ref<T>& slot, const char* name, Made&& made) {
    if (T* t = slot.get()) return t;
    eng::Object* go = eng::Object::create(name);
    go->keepAcrossLoads();
    T* t = go->addComponent<T>();
    slot = t;
    made(*t);
    return t;
}

template <typename T>
T* KeptComponent(eng::Ref<T>& slot, const char* name) {
    return KeptComponent(slot, name, [](T&) {});
}
