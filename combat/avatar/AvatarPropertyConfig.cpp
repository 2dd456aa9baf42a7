/*
 * Turns a table row into the starting values of an avatar and limits a row's own values. SetInfo
 * copies the row as it stands and does not call Clamp, so Clamp has to run first wherever its
 * limits must hold.
 */
#include "combat/avatar/AvatarPropertyConfig.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "core/config/GlobalValuePropertyConfig.h"

#include <algorithm>

void AvatarPropertyConfig::SetInfo(AvatarProperty& p, Avatar* avatar) const {
    p.m_avatar = avatar;
    // A null avatar counts as non-player, so its hit points and attack are scaled too.
    if (avatar && avatar->ObjectCamp() == Camp::player) {
        p.MaxHp = baseHp;
        p.baseAttack = baseAttack;
    } else {
        const auto& values = GlobalValuePropertyConfig::config();
        p.MaxHp = values.GetStandardValueOfHp(baseHp);
        p.baseAttack = values.GetStandardValueOfAttack(baseAttack);
    }
    p.constanceToughness = constanceToughness;
    // Current toughness starts full, as stamina does below.
    p.cToughness = constanceToughness;
    p.armor = armor;
    p.armorPenetration = armorPenetration;
    p.magicResistance = magicResistance;
    p.magicPenetration = magicPenetration;
    p.Mass = Mass;
    p.PhysicalStrength = PhysicalStrength;
    p.curPhysicalStrength = PhysicalStrength;
    p.avatarViewRange = avatarCViewRange;
    p.PhysicalStrengthRecoverSpeed = PhysicalStrengthRecoverSpeed;
    // The row stores hundredths: 350 becomes 3.5 metres per second.
    p.MoveSpeed = MoveSpeed / 100.f;
    p.MoveAnimationSpeed = MoveAnimationSpeed;
    p.MoveSpeedChangeTime = CommonBehaviorFadeTime;
    p.MoveToIdleFadeTime = CommonBehaviorFadeTime;
    p.IdleToMoveFadeTime = CommonBehaviorFadeTime;
    // Has to follow the MaxHp assignment, since m_HP caps at the current MaxHp: against the
    // default of 100, a start of 120 would be cut to 100.
    p.m_HP(static_cast<float>(p.MaxHp));
    p.avatarhostileBalanceDistance = avatarhostileBalanceDistance;
    p.avatarhostileUpSpeed = avatarhostileUpSpeed;
    p.avatarhostileDownSpeed = avatarhostileDownSpeed;
    p.minAttackInterval = minAttackInterval;
}

// Sets lower limits only, changing the row itself: a Mass of 0 becomes 1 and a PhysicalStrength of
// 50 becomes 100, while large values stay.
void AvatarPropertyConfig::Clamp() {
    Mass = std::max(Mass, 1.f);
    MoveSpeed = std::max(MoveSpeed, 0.f);
    constanceToughness = std::max(constanceToughness, 0);
    PhysicalStrength = std::max(PhysicalStrength, 100.f);
    PhysicalStrengthRecoverSpeed = std::max(PhysicalStrengthRecoverSpeed, 0.0001f);
}
