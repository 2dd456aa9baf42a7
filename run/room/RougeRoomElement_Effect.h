#pragma once
#include "combat/avatar/StiffLevel.h"
#include "run/room/RougeRoomElement.h"

#include <map>
#include <memory>
#include <vector>

class EffectBaseConfig;
namespace KernoAgentSpace {
class KernoAvatarAgent;
}

// Which avatars an effect zone is for. Stored with the zone; every avatar in it is affected.
enum class RoomElementTriggerType { all = 0, onlyPlayer = 1, onlyExceptPlayer = 2 };

// A trigger volume that applies its effects to the avatars standing in it, at most
// uintTriggerMaxCount times per avatar and with more than interval seconds between two acts.
class RougeRoomElement_Effect : public RougeRoomElement {
public:
    struct TriggerInfo {
        // The agent the entry is for: an entry whose agent is gone belongs to nobody.
        eng::Ref<KernoAgentSpace::KernoAvatarAgent> agent;
        int lastFrame = 0;
        int triggerTimes = 0;
    };

    RoomElementTriggerType triggerType = RoomElementTriggerType::all;
    int uintTriggerMaxCount = 1;
    float interval = 0.02f;
    int toughnessDispel = 0;
    StiffLevel stiffLevel = StiffLevel::L1;
    std::vector<std::shared_ptr<EffectBaseConfig>> buffList;
    // Per avatar agent, forgotten whenever the zone is enabled.
    std::map<const KernoAgentSpace::KernoAvatarAgent*, TriggerInfo> runtimeDic;

    // One act on the agent's avatar: every effect of buffList, with no caster.
    void DoTrigger(KernoAgentSpace::KernoAvatarAgent* agent);
    // The step's decision for one agent inside the zone.
    void OnAgentStay(KernoAgentSpace::KernoAvatarAgent* agent);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override { runtimeDic.clear(); }
    void onTriggerStay(const eng::Contact& contact) override;
};
