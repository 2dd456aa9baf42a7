#pragma once
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/avatarState.h"
#include "combat/battle/AvatarBattleEventType.h"
#include "combat/scene/SceneObject.h"
#include "core/event/IEventGroup.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace KernoAgentSpace {
class KernoAvatarAgent;
}

// The combatant: a scene object with combat values, a state mask, its own bus and an engine
// agent on its model, through which it is placed in the scene.
class Avatar : public SceneObject {
public:
    Avatar();

    std::unique_ptr<AvatarProperty> m_property;
    // Not owned: the component on the avatar's model.
    eng::Ref<KernoAgentSpace::KernoAvatarAgent> m_agent;
    IEventGroup<AvatarBattleEventType> m_eventGroup;
    uint32_t stateMask = 0;
    // Takes part in the battle; the template switches it on.
    bool isActive = false;

    uint32_t m_stateMask() const { return stateMask; }
    bool ifDead() const { return (stateMask & static_cast<uint32_t>(avatarState::dead)) != 0; }
    bool ifPlayer() const { return m_ObjectCamp == Camp::player; }
    // The agent's node; zero when the agent or its node is gone.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::vec3 forward() const;
    KernoAgentSpace::KernoAvatarAgent* agent() const;

    // Binds the avatar to its agent and model, then calls back.
    virtual void InitializeAvatar(KernoAgentSpace::KernoAvatarAgent* agent, eng::Object* go,
                                  const std::function<void(Avatar*)>& callBack);
    // Admission to the battle: raises AvatarUIActive with the avatar on the global bus.
    void AvatarAwake();
    // The avatar's own disable, called directly when the battle is disabled.
    void OnAvatarDisable();
};
