#pragma once
#include "combat/battle/AvatarBattleEventType.h"
#include "core/event/EventCallBack.h"
#include "core/event/IEventGroup.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/AvatarEventTriggerEffectConfig.h"

#include <memory>
#include <vector>

class BattleBehaviorConfig;
class ConditionConfig;
class ValueConfig;

// Reacts to an avatar event on its carrier's bus (or the global bus): with a condition and a
// chance on the event's two avatars (source, other party), at most once per triggerInterval of
// its own life, it starts effects on the carrier and on the other party and may interrupt the
// carrier into a behaviour. Its removal event ends the effects it started on the avatar named.
class AvatarEventTriggerEffect : public EffectBase, public AvatarEventTriggerEffectSettings {
public:
    // In the effect's own updates.
    int lastTriggerFrame = 0;
    // Asset identities of both effect lists.
    std::vector<int> effectIDList;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    void HitProcess(EventInfos& infos);
    void RemoveEffectsProcess(EventInfos& infos);
    // For perfect dodges, parries and blocks: the other party becomes the effect's magic-ball target.
    void SetMagicTargetData(EffectBase& effect, const EventInfos& infos) const;

private:
    IEventGroup<AvatarBattleEventType>* bus(Avatar* carrier) const;
    // The bus the handlers went on (the carrier's bus dies with the carrier).
    bool m_onGlobalBus = false;
};
