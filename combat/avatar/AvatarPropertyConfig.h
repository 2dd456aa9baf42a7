#pragma once
#include <cstdint>
#include <string>

class Avatar;
class AvatarProperty;

// One row of the avatar-value table.
class AvatarPropertyConfig {
public:
    int32_t id = 0;
    std::string avaName;
    std::string modelPath;
    int32_t baseHp = 120;
    int32_t baseAttack = 15;
    int32_t constanceToughness = 0;
    int32_t armor = 0;
    int32_t armorPenetration = 0;
    int32_t magicResistance = 0;
    int32_t magicPenetration = 0;
    float Mass = 50.f;
    float PhysicalStrength = 500.f;
    float PhysicalStrengthRecoverSpeed = 20.f;
    float MoveAnimationSpeed = 0.5f;
    float CommonBehaviorFadeTime = 0.2f;
    // Hundredths of a metre per second.
    float MoveSpeed = 1.f;
    float avatarCViewRange = 30.f;
    float avatarhostileBalanceDistance = 15.f;
    float avatarhostileUpSpeed = 15.f;
    float avatarhostileDownSpeed = 10.f;
    float minAttackInterval = 2.f;

    // Fills an avatar's values from the row; the avatar's camp must be set already (every camp
    // but the player's is scaled by the current difficulty factors).
    void SetInfo(AvatarProperty& property, Avatar* avatar) const;
    // Keeps the row's values in their sensible ranges.
    void Clamp();
};
