/*
 * Reads the camp from the configuration and hands it to the scene object it is applied to.
 */
#include "combat/scene/SceneObjectConfig.h"

#include "combat/scene/SceneObject.h"

ENG_REGISTER_CONFIG(SceneObjectConfig, "SceneObjectConfig");

void SceneObjectConfig::read(const eng::Fields& f) { f.get("ObjectCamp", ObjectCamp); }

void SceneObjectConfig::ApplyConfigData(eng::Tracked* obj) {
    // The cast yields null for anything that is not a scene object, which is then left unchanged.
    if (auto* so = dynamic_cast<SceneObject*>(obj)) so->SetObjectCamp(ObjectCamp);
}

std::unique_ptr<eng::Tracked> SceneObjectConfig::GetTargetInstance(int) { return nullptr; }
