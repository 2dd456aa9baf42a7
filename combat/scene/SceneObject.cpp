/*
 * Ties a battle object to its model and keeps its frame count, which is separate from the battle's
 * own.
 */
#include "combat/scene/SceneObject.h"

#include "combat/battle/BattleTool.h"

SceneObject::~SceneObject() {
    // The model may have been destroyed before its owner; the reference is then empty.
    if (eng::Object* go = m_go.get()) eng::Object::destroy(go);
}

eng::Transform* SceneObject::transform() const {
    eng::Object* go = m_go.get();
    return go ? &go->transform() : nullptr;
}

glm::vec3 SceneObject::position() const {
    eng::Object* go = m_go.get();
    return go ? go->transform().position() : glm::vec3(0.f);
}

void SceneObject::OnStart() { InitializeTime(BattleTool::Instance().currentFrame); }

void SceneObject::OnUpdate() { ++currentFrame; }

