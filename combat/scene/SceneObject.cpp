#include "combat/scene/SceneObject.h"

#include "combat/battle/BattleTool.h"

SceneObject::~SceneObject() {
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

bool SceneObject::IfEnemy(Camp targetCamp) const { return IfEnemy(m_ObjectCamp, targetCamp); }

bool SceneObject::IfEnemy(Camp ownCamp, Camp targetCamp) {
    switch (ownCamp) {
    case Camp::Enemy: return targetCamp != Camp::Enemy;
    case Camp::player:
    case Camp::APC: return targetCamp == Camp::Enemy;
    case Camp::none: return true;
    }
    return false;
}
