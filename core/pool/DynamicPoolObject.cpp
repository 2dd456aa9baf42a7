/*
 * Ties an object to its lifetime data and asks the reference for it anew at each use, so a visual
 * destroyed elsewhere gives no callback and a null transform. Update() also skips an object whose
 * destruction has begun.
 */
#include "core/pool/DynamicPoolObject.h"

DynamicPoolObject::DynamicPoolObject(eng::Object* effGO, std::string info, float duration) {
    SetDynamicPoolObject(effGO, std::move(info), duration, nullptr);
}

void DynamicPoolObject::SetDynamicPoolObject(eng::Object* go, std::string name, float life, UpdateCallback update) {
    effGO = go;
    info = std::move(name);
    duration = life;
    UpdateFunc = std::move(update);
    currentTime = 0.f;
    ifOver = false;
}

void DynamicPoolObject::Update() {
    eng::Object* go = effGO.get();
    if (UpdateFunc && go && !go->destroying()) UpdateFunc(go);
}

eng::Transform* DynamicPoolObject::transform() const {
    eng::Object* go = effGO.get();
    return go ? &go->transform() : nullptr;
}
