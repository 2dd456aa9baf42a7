/*
 * Keeps one enemy's hostility value between 0 and 100 as updates, hits and the owner's own actions
 * change it. The constructor subscribes two handlers on the owner's bus, and Release names the
 * same object and method pairs to take them off. OnUpdate and both handlers change the value
 * through add, which is where the clamp lives.
 */
#include "behaviour/ai/AvatarHostile.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"

#include <algorithm>
#include <glm/glm.hpp>

namespace {
constexpr float beAttackedRise = 50.f;
constexpr float doAttackDrop = 100.f;
} // namespace

AvatarHostile::AvatarHostile(Avatar* hostile, Avatar* myself) : m_myselfAvatar(myself), m_hostileAvatar(hostile) {
    if (!myself) return;
    myself->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack(this, &AvatarHostile::OnBeAttacked));
    myself->m_eventGroup.AddEvent(AvatarBattleEventType::behaviorBegin, EventCallBack(this, &AvatarHostile::OnDoAttack));
}

// Not released here: the owner's bus may already be gone, and the listeners die with the entry.
AvatarHostile::~AvatarHostile() = default;

void AvatarHostile::Release() {
    Avatar* self = m_myselfAvatar.get();
    if (!self) return;
    self->m_eventGroup.RemoveEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack(this, &AvatarHostile::OnBeAttacked));
    self->m_eventGroup.RemoveEvent(AvatarBattleEventType::behaviorBegin, EventCallBack(this, &AvatarHostile::OnDoAttack));
}

float AvatarHostile::hostileAvatarDistance() const {
    Avatar* enemy = m_hostileAvatar.get();
    Avatar* self = m_myselfAvatar.get();
    if (!enemy || !self) return 999999.f;
    return glm::length(enemy->position() - self->position());
}

void AvatarHostile::add(float delta) { _hostileValue = std::clamp(_hostileValue + delta, 0.f, maxHostileValue); }

void AvatarHostile::OnUpdate() {
    Avatar* self = m_myselfAvatar.get();
    if (!self) return;
    const AvatarProperty& p = *self->m_property;
    // A balance distance of 0 or less (a broken table row) counts every enemy as far.
    const float balance = p.avatarhostileBalanceDistance;
    // With up speed 6, down speed 2 and balance distance 8, an enemy at distance 2 gives t = 0.25
    // and a rate of 5; from distance 8 on the rate stays 2.
    const float t = balance > 0.f ? std::clamp(hostileAvatarDistance() / balance, 0.f, 1.f) : 1.f;
    const float rate = p.avatarhostileUpSpeed + (p.avatarhostileDownSpeed - p.avatarhostileUpSpeed) * t;
    add(rate * BattleBase::battleSyetemFrameRate);
}

void AvatarHostile::OnBeAttacked(EventInfos& infos) {
    Avatar* const* attacker = GetInfo<Avatar*>(infos, 0);
    if (!attacker || !*attacker || *attacker != m_hostileAvatar.get()) return;
    // The clamp cuts the rise short near the ceiling: 80 becomes 100.
    add(beAttackedRise);
}

void AvatarHostile::OnDoAttack(EventInfos&) {
    Avatar* self = m_myselfAvatar.get();
    Avatar* enemy = m_hostileAvatar.get();
    // Passes only for the enemy at the head of the owner's list. The drop equals the ceiling, so a
    // value within range lands on 0.
    if (!self || !enemy || self->m_ai->hostileAvatar() != enemy) return;
    add(-doAttackDrop);
}
