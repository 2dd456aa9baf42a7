#pragma once
#include "combat/battle/AvatarBattleEventType.h"
#include "core/event/IEventGroup.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class Avatar;

namespace KernoAgentSpace {

// The engine side of an avatar: the component on its model.
class KernoAvatarAgent : public eng::Component {
public:
    // Reach used by the battle's attack-range query.
    float avatarAttackRange = 2.f;
    IEventGroup<AvatarBattleEventType> m_eventGroup;
    // Set by the avatar's initialisation.
    eng::Ref<Avatar> avatar;

    Avatar* m_avatar() const { return avatar.get(); }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};

} // namespace KernoAgentSpace
