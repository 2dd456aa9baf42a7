/*
 * Damages its carrier at start and again at intervals until the time or the hit count runs out or
 * the carrier dies. OnEffectStart and OnEffectUpdate decide when a hit is due; hit() finds the
 * attacker and hands both property sets to ComputeDamage. That splits the hit into parts, applies
 * criticals, resistance and level, and turns each part into a number on screen and a change of hit
 * points before it starts the follow-up effects. One RuntimeDamageInfo, made at start, carries
 * data between a hit and the attacker's event listeners.
 */
#include "effects/damage/DamageEffect.h"

#include "core/settings/PlayerSettings.h"
#include "behaviour/ai/AIBase.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/value/ValueCalculator.h"
#include "engine/object/Transform.h"
#include "engine/object/Object.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
constexpr uint32_t bit(avatarState s) { return static_cast<uint32_t>(s); }

bool holds(const Avatar& a, avatarState s) { return (a.m_stateMask() & bit(s)) != 0; }

// 1 - min(0.95, (defence - penetration) x 0.01): above 1 when the penetration passes the defence.
float reduction(int32_t defence, int32_t penetration) {
    // Subtracted in 64 bits so that extreme values cannot overflow. Defence 50 against penetration
    // 20 gives 0.7, and defence 200 against 0 stops at 0.05.
    const auto diff = static_cast<int64_t>(defence) - static_cast<int64_t>(penetration);
    return 1.f - std::min(0.95f, static_cast<float>(diff) * 0.01f);
}
} // namespace

bool DamageEffect::ifDamageEnable() const {
    Avatar* carrier = caster.get();
    return carrier && !holds(*carrier, avatarState::invincible);
}

// ---- the carrier's calls ----

void DamageEffect::OnEffectStart(Avatar* carrier) {
    if (carrier && m_processData) carrier->m_ai->AddHostileAvatar(m_processData->m_baseCaster());
    // The pooled visual of the base start shows with the first hit.
    EffectBase::OnEffectStart(carrier);
    // Must exist before hit(), as ComputeDamage returns at once without it.
    m_RuntimeDamageInfo.emplace(damageFeaturesMask, damageType);
    curCount = 0;
    // A duration of 0 would switch off the time test in OnEffectUpdate; 0.01 keeps it on.
    if (duration == 0.f) duration = 0.01f;
    int processLevel = 0;
    if (m_processData && m_processData->TryGetData(EffectProcessData::processLevel, processLevel))
        currentLevel = std::max(currentLevel, std::min(processLevel, maxAddLevel));
    lastTriggerFrame = BattleTool::Instance().currentFrame;
    curCount = 1;
    hit();
}

bool DamageEffect::OnEffectUpdate() {
    Avatar* carrier = caster.get();
    if (!carrier || carrier->ifDead()) return true;
    // This override does not run the base update, so it counts its own frame and tests the
    // duration itself.
    ++currentFrame;
    if (duration != 0.f && currentDuration() >= duration) return true;
    // The start hit sets curCount to 1 and the test is for greater, so damageMaxCount 3 lets three
    // more hits follow before the count of 4 ends the effect.
    if (curCount > damageMaxCount) return true;
    const int now = BattleTool::Instance().currentFrame;
    // The interval is converted to frames: 0.5 seconds at 0.125 per frame is 4, so after a hit on
    // frame 100 the next comes on frame 104.
    if (damageInterval / BattleBase::battleSyetemFrameRate > static_cast<float>(now - lastTriggerFrame)) return false;
    lastTriggerFrame = now;
    ++curCount;
    hit();
    if (!effectsPath.empty()) requestVisual(effectDuration);
    return false;
}

void DamageEffect::OnEffectEnd() { EffectBase::OnEffectEnd(); }

void DamageEffect::hit() {
    Avatar* carrier = caster.get();
    if (!carrier) return;
    // Looked up anew for each hit; without an attacker the hit still lands, but with no attack
    // value behind it.
    Avatar* attacker = m_processData ? m_processData->m_baseCaster() : nullptr;
    ComputeDamage(attacker ? attacker->m_property.get() : nullptr, carrier->m_property.get(), attackFactor);
}

// ---- one hit ----

void DamageEffect::ComputeDamage(AvatarProperty* A, AvatarProperty* T, float factor) {
    Avatar* carrier = caster.get();
    if (!carrier || !T || !m_RuntimeDamageInfo) return;
    // Listeners and ChangeHp may end the carrier in the middle of a hit, so it is tracked and
    // asked for again before each change.
    eng::Ref<Avatar> carrierRef(carrier);
    RuntimeDamageInfo& info = *m_RuntimeDamageInfo;
    // The attacker's bus, while the attacker lives.
    eng::Ref<Avatar> attackerRef(A ? A->m_avatar : nullptr);
    auto dispatch = [&](AvatarBattleEventType type) {
        if (Avatar* a = attackerRef.get()) a->m_eventGroup.Dispatch(type, EventInfos{&info, A, T});
    };

    // Super armour shows and sounds; invincibility stops the hit.
    if (holds(*carrier, avatarState::baTi)) ShowInvincibleHit(*carrier);
    // Leaving here also skips the events, the random draws and the follow-up effects.
    if (holds(*carrier, avatarState::invincible)) return;

    // Listeners raise the damage; their extra parts are read now.
    info.Clear();
    dispatch(AvatarBattleEventType::beforeDamageOther);
    // A belongs to the attacker, so it must not be read once a listener has destroyed that avatar.
    if (!attackerRef.get()) A = nullptr;
    // Copies are taken because these three fields later receive the hit points that the parts
    // really changed.
    const float extraP = info.additionalDamage;
    const float extraM = info.addMagicDamage;
    const float extraR = info.addRealDamage;

    // Criticals: both draws on every hit, whatever the type.
    const float r1 = BattleTool::rng.value();
    const float r2 = BattleTool::rng.value();
    const float critP = A ? A->critsProbabilityPhysics() : 0.f;
    const float critM = A ? A->critsProbabilityMagic() : 0.f;
    // A critical needs the matching damage type, so on a real damage hit both multipliers stay at
    // 1.
    info.pCritsHappened = damageType == DamageType::physicsDamage && r1 < critP + info.additionalCritsProbability;
    info.mCritsHappened = damageType == DamageType::magicDamege && r2 < critM + info.additionalMCritsProbability;
    // A critical factor of 0.5 with 0.25 from the listeners multiplies by 1.75.
    const float pMul = info.pCritsHappened ? 1.f + (info.additionalCritsFactor + (A ? A->critsFactorPhysics() : 0.f)) : 1.f;
    const float mMul = info.mCritsHappened ? 1.f + (info.additionalMCritsFactor + (A ? A->critsFactorMagic() : 0.f)) : 1.f;

    // The parts. Without an attacker there is no attack value and no penetration.
    const float V = ValueCalculator::GetValue(addValue, A, T, info.damageFactor + addValueFactor, addValueConstant);
    // With 0.2 from the listeners, a factor of 1 and a base attack of 100, this is 120.
    const float B = (info.damageFactor + factor) * static_cast<float>(A ? A->baseAttack : 0);
    float base = 0.f, added = 0.f, partP = extraP, partM = extraM;
    bool baseCritical = false;
    // A resisted type: the target's resistance less the attacker's penetration scales the parts.
    const auto resisted = [&](int32_t resistance, int32_t penetration, float critMul, float& part) {
        // With k = 0.7, a critical multiplier of 1.5, B = 100 and V = 20, base is 105 and added is
        // 14. The extra part takes only k here, because its critical multiplier comes when it is
        // applied.
        const float k = reduction(resistance, penetration);
        base = critMul * k * B;
        added = k * V;
        part *= k;
        baseCritical = critMul > 1.f;
    };
    // Only the extra part of the hit's own type is reduced: a physics hit passes extraM and extraR
    // on whole. For allType, base and added stay 0 and just the extra parts count.
    switch (damageType) {
    case DamageType::physicsDamage: resisted(T->armor, A ? A->armorPenetration : 0, pMul, partP); break;
    case DamageType::magicDamege: resisted(T->magicResistance, A ? A->magicPenetration : 0, mMul, partM); break;
    case DamageType::realDamage:
        base = B;
        added = V;
        break;
    case DamageType::allType: break;
    }

    // Damage reduction and level.
    const float L = (holds(*carrier, avatarState::derateDamage) ? 0.1f : 1.f) * valueFactor();

    // One change and one number per non-zero part.
    auto apply = [&](float x, bool critical, DamageType type) {
        // Damage is positive and a loss of hit points negative: 50 with L = 0.1 becomes -5. Each
        // part is rounded by itself.
        const int h = ChangeDamageValueToHpValue(-x * L);
        if (h == 0) return 0;
        AddDynamicWords(h, critical, type);
        if (Avatar* c = carrierRef.get()) c->m_property->ChangeHp(static_cast<float>(h));
        return h;
    };
    apply(base, baseCritical, damageType);
    apply(added, false, damageType);
    // Listeners of afterDamageOther find the signed change here, such as -28 for an extra 40 at k
    // = 0.7 and L = 1. A part that rounds to 0 leaves its field as it was.
    if (int h = apply(pMul * partP, info.pCritsHappened, DamageType::physicsDamage)) info.additionalDamage = static_cast<float>(h);
    if (int h = apply(mMul * partM, info.mCritsHappened, DamageType::magicDamege)) info.addMagicDamage = static_cast<float>(h);
    if (int h = apply(extraR, false, DamageType::realDamage)) info.addRealDamage = static_cast<float>(h);

    dispatch(AvatarBattleEventType::afterDamageOther);
    AfterTriggerDamage();
}

int DamageEffect::ChangeDamageValueToHpValue(float value) {
    // A small loss still costs one point: -0.3 gives -1, where rounding would give 0.
    if (value > -1.f && value < -0.001f) return -1;
    if (std::isnan(value)) return 0;
    const double v = static_cast<double>(value);
    double r = std::floor(v);
    const double rest = v - r;
    // Rounds to nearest with halves going to the even number: -2.5 gives -2 and -3.5 gives -4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Clamped while still a double, since casting a value outside the int range is undefined;
    // infinities end at the limits.
    r = std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()), static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(r);
}

void DamageEffect::AddDynamicWords(int change, bool critical, DamageType type) {
    BattleDisplay* hud = BattleDisplay::Instance();
    Avatar* carrier = caster.get();
    if (!hud || !carrier) return;
    KernoAgentSpace::KernoAvatarAgent* agent = carrier->agent();
    if (!agent) return;
    // A player sees the signed change in one style, whatever the type or critical; other carriers
    // show the size alone, styled by type.
    if (carrier->ifPlayer()) {
        hud->AddTextInfo(agent->object(), std::to_string(change), TextInfoType::toPlayerDamage, false, 0.6f);
        return;
    }
    TextInfoType textType;
    switch (type) {
    case DamageType::physicsDamage: textType = TextInfoType::physicsDamage; break;
    case DamageType::magicDamege: textType = TextInfoType::magicDamage; break;
    case DamageType::realDamage: textType = TextInfoType::realDamage; break;
    default: return;
    }
    // Widened first, because the absolute value of the smallest int does not fit an int.
    std::string text = std::to_string(std::abs(static_cast<long long>(change)));
    if (critical) text += "!";
    eng::Object* anchor = agent->m_bodyFront.get();
    hud->AddTextInfo(anchor ? anchor : agent->object(), text, textType, critical, 2.f);
}

void DamageEffect::AfterTriggerDamage() {
    Avatar* carrier = caster.get();
    // The afterDamageOther listeners or the hit itself may have removed the carrier.
    if (!carrier) return;
    for (const auto& asset : afterDamageEffectList) {
        if (!asset) continue;
        auto effect = asset->GetEffectInstance();
        if (!effect) continue;
        // Settings and process data go in before AddEffect, which takes the effect over; the
        // process data gives it the same base caster and level source.
        asset->ApplyConfigData(effect.get());
        effect->m_processData = m_processData;
        carrier->AddEffect(std::move(effect));
    }
}

void DamageEffect::ShowInvincibleHit(Avatar& carrier) {
    glm::vec3 toward(0.f);
    if (Avatar* attacker = m_processData ? m_processData->m_baseCaster() : nullptr)
        toward = eng::safeNormalize(attacker->position() - carrier.position());
    // One unit above the carrier's position and 0.4 towards the attacker; without an attacker the
    // offset is zero and the point is straight above.
    const glm::vec3 at = carrier.position() + glm::vec3(0.f, 1.f, 0.f) + 0.4f * toward;
    if (PoolBaseMono* pool = PoolBaseMono::Instance())
        pool->AddDynamicPoolObjectCommon("HitInvincibleEffect", 2.f, 1.f,
                                         [at](eng::Object* go) { go->transform().setPosition(at); });
    const auto& sound = GlobalSoundEffectConfig::config().hitInvincibleSound;
    if (sound && !sound->empty())
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySound(*sound, PlayerSettings::EffectVolume());
}
