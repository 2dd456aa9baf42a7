#pragma once
#include "combat/battle/BattleTime.h"
#include "combat/scene/Camp.h"
#include "combat/scene/SceneObjectState.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <string>

class BattleBase;

// Everything the battle step updates: a plain object with its model in the scene, its battle,
// its life state and its camp. The model is owned by the scene object and goes with it.
class SceneObject : public BattleTime {
public:
    SceneObject() = default;
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string c_Name;
    eng::Ref<eng::Object> m_go;
    eng::Ref<BattleBase> m_battle;
    SceneObjectState curState = SceneObjectState::active;
    Camp m_ObjectCamp = Camp::none;

    // The model's placement, or none without a model.
    eng::Transform* transform() const;
    // The model's world position, zero without a model.
    glm::vec3 position() const;
    Camp ObjectCamp() const { return m_ObjectCamp; }
    void SetObjectCamp(Camp c) { m_ObjectCamp = c; }

    // Called by the battle when the object is added: its clock starts at the current frame.
    virtual void OnStart();
    // Once per battle step while active and with its model: counts the object's own frames.
    virtual void OnUpdate();
    virtual void OnLoadModel() {}
    // When the battle drops the object, just before its model is destroyed.
    virtual void OnDisable() {}
    // A hit clip found the object inside its window.
    virtual void BeHitted(SceneObject* caster) { (void)caster; }

    // Whether an object of targetCamp is hostile to this one (not symmetric for none).
    bool IfEnemy(Camp targetCamp) const { return IfEnemy(m_ObjectCamp, targetCamp); }
    static constexpr bool IfEnemy(Camp ownCamp, Camp targetCamp);
    // Whether a hit of this object's may land on target: only on a camp it is hostile to, never on
    // itself. Every hit path asks this, so an ally's shot passes through the player and the allies.
    bool IfCanHit(const SceneObject& target) const { return &target != this && IfEnemy(target.ObjectCamp()); }
};

constexpr bool SceneObject::IfEnemy(Camp ownCamp, Camp targetCamp) {
    switch (ownCamp) {
    case Camp::Enemy: return targetCamp != Camp::Enemy;
    case Camp::player:
    case Camp::APC: return targetCamp == Camp::Enemy;
    case Camp::none: return true;
    }
    return false;
}
