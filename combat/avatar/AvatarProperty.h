#pragma once
#include "combat/avatar/AvatarType.h"
#include "combat/scene/Camp.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <string_view>

class Avatar;

// The combat values of one avatar, and the only way its hit points, toughness and stamina
// change: every change is announced on the buses.
class AvatarProperty : public eng::Tracked {
public:
    AvatarProperty();

    AvatarType m_AvatarType = static_cast<AvatarType>(0);
    int32_t MaxHp = 100;
    int32_t baseAttack = 15;
    int32_t constanceToughness = 0;
    int32_t armor = 0;
    int32_t armorPenetration = 0;
    int32_t magicResistance = 0;
    int32_t magicPenetration = 0;
    float Mass = 50.f;
    float PhysicalStrength = 50.f;
    float PhysicalStrengthRecoverSpeed = 0.1f;
    float MoveSpeed = 1.f;
    float MoveAnimationSpeed = 0.5f;
    float MoveSpeedChangeTime = 0.2f;
    float MoveToIdleFadeTime = 0.2f;
    float IdleToMoveFadeTime = 0.2f;
    float avatarViewRange = 15.f;
    float avatarhostileBalanceDistance = 15.f;
    float avatarhostileUpSpeed = 15.f;
    float avatarhostileDownSpeed = 10.f;
    float minAttackInterval = 2.f;
    float _critsProbabilityMagic = 0.f;
    float _critsFactorMagic = 0.5f;
    float _critsProbabilityPhysics = 0.f;
    float _critsFactorPhysics = 0.5f;
    float healFactor = 1.f;
    // The owner (the property lives inside it); none for a property made on its own.
    Avatar* m_avatar = nullptr;
    float curPhysicalStrength = 0.f;
    int32_t cToughness = 0;
    // Toughness is broken and waits for its reset.
    bool recoverState = false;
    float Hp = 0.f;
    // Battle frame of the last warning that the player lacks stamina.
    int32_t lastTipsFrame = 0;

    // Hit points.
    // Adds delta, keeps the result in [0, MaxHp] and announces it (see the .cpp for the events).
    void ChangeHp(float delta);
    float m_HP() const { return Hp; }
    // At most MaxHp, no lower bound, no event.
    void m_HP(float value);
    float hpPercent() const;
    int hpBlockCount() const { return MaxHp / 100; }

    // Attack.
    int32_t m_attack() const { return baseAttack; }
    void m_attack(int32_t value) { baseAttack = value > 0 ? value : 0; }

    // Toughness.
    // Adds (a negative amount lowers); false while broken. At zero the toughness breaks and
    // resets after a delay that grows with the full toughness.
    bool ApplyToughness(int32_t add);
    // Full toughness again (the delayed reset).
    void ResetToughness(EventInfos& infos);
    void BehaviorResetToughness(int32_t value);
    float toughnessFactor() const;

    // Stamina.
    bool ConsumePhysicalStrengthEnable(float cost, bool ifShowTips);
    void ConsumePhysicalStrength(float cost);
    // Regains PhysicalStrengthRecoverSpeed x amount x 0.02 while below the maximum.
    void RecoverPhysicalStrength(float amount);
    void RecoverPhysicalStrengthTotal(float amount);
    void CheckPhysicalStrength();
    float pStrengthPercent() const;

    // The owner's body radius (its agent's), 0 without one.
    float avatarRange() const;
    Camp ObjectCamp() const;
    Avatar* avatar() const { return m_avatar; }
    bool CheckEffect(std::string_view configName) const;
    void SetPropertyInfo(Avatar* a) { m_avatar = a; }
    void SetAvatarType(AvatarType type) { m_AvatarType = type; }

    float critsProbabilityMagic() const { return _critsProbabilityMagic; }
    void critsProbabilityMagic(float v) { _critsProbabilityMagic = v; }
    float critsFactorMagic() const { return _critsFactorMagic; }
    void critsFactorMagic(float v) { _critsFactorMagic = v; }
    float critsProbabilityPhysics() const { return _critsProbabilityPhysics; }
    void critsProbabilityPhysics(float v) { _critsProbabilityPhysics = v; }
    float critsFactorPhysics() const { return _critsFactorPhysics; }
    void critsFactorPhysics(float v) { _critsFactorPhysics = v; }
};
