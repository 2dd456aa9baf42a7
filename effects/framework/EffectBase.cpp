/*
 * Carries an effect through start, updates and end, and places its pooled visual.
 * BeforeEffectStart settles stacking by flagging older effects; StartOnCarrier then sets caster,
 * which placement and the linked effects depend on. The pool calls back into UpdateEffectTrans,
 * which reads the carrier and the ProcessData record shared along a chain. An effect is given up
 * through Retire, which leads by way of its asset to Release, where a visual still showing can
 * take ownership.
 */
#include "effects/framework/EffectBase.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/pool/DynamicPoolObject.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBaseConfig.h"
#include "core/table/SplitText.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

EffectBase::EffectBase() : m_processData(std::make_shared<ProcessData>()) {}

float EffectBase::LevelValueFactor(float levelValueFactor) const {
    // Level 1 gives exactly 1 whatever the factor; a factor of 0.5 at level 3 gives 0.5 x 2 + 1 =
    // 2.
    return levelValueFactor * static_cast<float>(currentLevel - 1) + 1.f;
}

// ---- the carrier's calls ----

void EffectBase::OnEffectStart(Avatar* carrier) {
    StartOnCarrier(carrier);
    if (!effectsPath.empty()) requestVisual(effectDuration);
}

void EffectBase::StartOnCarrier(Avatar* carrier) {
    caster = carrier;
    // Bits are ORed in and not cleared first, so a mask filled before the start keeps its bits.
    for (avatarState s : effectStateList) stateMask |= static_cast<uint32_t>(s);
    InitializeTime(BattleTool::Instance().currentFrame);
}

bool EffectBase::BeforeEffectStart(Avatar* carrier) {
    if (maxAddLevel != 0 && carrier) {
        for (const auto& old : carrier->effectBuffer) {
            if (!old || old == this) continue;
            // Effects made without an asset share the identity 0, so the first test keeps them
            // from stacking on one another.
            if (instanceID != 0 && old->instanceID == instanceID) {
                // With maxAddLevel 3 an old level 2 gives 3 and an old level 3 stays at 3; with
                // maxAddLevel 1 the new effect takes over at level 1.
                currentLevel = old->currentLevel < maxAddLevel ? old->currentLevel + 1 : maxAddLevel;
                old->ifEffEnd = true;
                eng::logInfo("BUFF叠加:{}-->{}", old->instanceID, currentLevel);
            } else if (!effectKey.empty() && old->effectKey == effectKey) {
                old->ifEffEnd = true;
                eng::logInfo("BUFF顶替->原BUFF:{}/现BUFF:{}", old->configName, configName);
            }
        }
    }
    // A reused effect object loses an old end request here, whatever its maxAddLevel.
    ifEffEnd = false;
    return true;
}

void EffectBase::EffectParticleObjEnable(eng::Object* visual) { UpdateEffectTrans(visual); }

void EffectBase::EffectParticleObjUpdate(eng::Object* visual) {
    Avatar* carrier = caster.get();
    if (ifFloowAvatar && carrier && carrier->agent()) UpdateEffectTrans(visual);
}

bool EffectBase::OnEffectUpdate() {
    ++currentFrame;
    if (duration == 0.f) return false;
    return currentDuration() >= duration;
}

void EffectBase::OnEffectEnd() {
    Avatar* carrier = caster.get();
    if (!carrier) return;
    for (const auto& link : linkEffectList) {
        if (!link) continue;
        auto effect = link->GetEffectInstance();
        if (!effect) continue;
        link->ApplyConfigData(effect.get());
        // Both effects now hold the same record, so what one writes later the other reads. This
        // has to come before AddEffect, which takes the effect away.
        effect->m_processData = m_processData;
        carrier->AddEffect(std::move(effect));
    }
}

// ---- process data ----

void EffectBase::AddToBaseCaster(std::unique_ptr<EffectBase> effect) {
    if (!effect) return;
    Avatar* target = effect->m_processData ? effect->m_processData->m_baseCaster() : nullptr;
    if (!target) target = effect->caster.get();
    if (target) target->AddEffect(std::move(effect));
    else Retire(std::move(effect));
}

void EffectBase::SetProcessData(const EffectBase* other) {
    if (other && other->m_processData) m_processData = other->m_processData;
}

void EffectBase::IniteProcessData(Avatar* baseCaster) {
    if (!m_processData) m_processData = std::make_shared<ProcessData>();
    // Cleared in place, so other effects already sharing this record lose its data as well.
    m_processData->ClearData();
    m_processData->m_baseCaster(baseCaster);
}

// ---- the visual ----

namespace {
// Turns the visual to look at the point at its own height.
void levelLook(eng::Transform& t, glm::vec3 target) {
    glm::vec3 from = t.position();
    // With the height difference set to 0 the visual turns about the vertical only and stays
    // upright.
    t.lookAlong(glm::vec3(target.x - from.x, 0.f, target.z - from.z));
}
} // namespace

void EffectBase::UpdateEffectTrans(eng::Object* visual) {
    Avatar* carrier = caster.get();
    if (!visual || !carrier) return;
    eng::Transform& t = visual->transform();
    t.setPosition(carrier->position() + effectsPosOffset);
    KernoAgentSpace::KernoAvatarAgent* agent = carrier->agent();
    switch (effectRotationState) {
    // glm takes w first, so this is the identity rotation.
    case RotationState::zeroWS: t.setRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); break;
    case RotationState::zeroLocal:
        if (agent)
            if (eng::Object* front = agent->m_bodyFront.get()) t.setPosition(front->transform().position());
        t.setLocalEulerAngles(effectsRotationOffset);
        break;
    case RotationState::backToTarget:
    case RotationState::faceToTaget: {
        Avatar* target = nullptr;
        // Without a caster in the record the visual keeps its present rotation; its position is
        // already set above.
        if (!m_processData || !m_processData->TryGetData(EffectProcessData::EffectCaster, target)) break;
        levelLook(t, target->position());
        // Half a turn about the world's vertical axis, applied after the look rotation, points the
        // visual away from the caster.
        if (effectRotationState == RotationState::backToTarget)
            t.setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f)) * t.rotation());
        break;
    }
    case RotationState::Config:
        if (eng::Object* node = agent ? agent->object() : nullptr) {
            // The agent's node is the parent only while the offset and angles are set, so both are
            // measured in its space; the earlier parent is then put back.
            eng::Object* previous = visual->parent();
            visual->setParent(node, true);
            t.setLocalPosition(effectsPosOffset);
            t.setLocalEulerAngles(effectsRotationOffset);
            visual->setParent(previous, true);
        }
        break;
    case RotationState::onTagetHand: {
        Avatar* holder = nullptr;
        if (!m_processData || !m_processData->TryGetData(EffectProcessData::EffectCaster, holder)) holder = carrier;
        // A model without a hand socket: the avatar's own position.
        KernoAgentSpace::KernoAvatarAgent* holderAgent = holder->agent();
        WeaponHandle* hand = holderAgent ? holderAgent->weaponHandle() : nullptr;
        t.setPosition(hand ? hand->transform().position() : holder->position());
        break;
    }
    case RotationState::FairyCast: {
        eng::Object* node = nullptr;
        // Read as a scene node: if the record holds an avatar under this key, the types differ,
        // TryGetData logs an error and the visual stays at the carrier.
        if (!m_processData || !m_processData->TryGetData(EffectProcessData::EffectCaster, node)) break;
        t.setPosition(node->transform().position());
        t.setEulerAngles(node->transform().eulerAngles());
        break;
    }
    }
}

// ---- texts ----

const std::string& EffectBase::GetDesc() {
    LanguageConfig& language = LanguageConfig::instance();
    if (config && language.CurLanguage() != descLanguageType) {
        desc = language.GetText(config->desc);
        descLanguageType = language.CurLanguage();
    }
    return desc;
}

std::pair<std::string, std::string> EffectBase::GetParseTitleAndDesc() {
    const std::string text = GetDesc();
    auto parts = SplitText(text, '+');
    if (parts.size() < 2) return {"???", text};
    std::string title = SplitText(parts[0], '-')[0];
    std::string body = parts[1];
    auto pieces = SplitText(body, '|');
    // Three pieces mean a list of per-level values between two bars. "Fire-icon3+Deals |10-20-30|
    // damage" at level 2 gives "Lv2 Fire" and "Deals 20 damage"; level 5 is capped to 30, and
    // level 0 shows 10 under "Lv0".
    if (pieces.size() == 3) {
        Avatar* player = BattleTool::Instance().MainAvatar.get();
        int level = player ? player->GetAvaterEffectLevel(instanceID) : 0;
        auto values = SplitText(pieces[1], '-');
        // An effect the player does not hold shows its first value.
        int n = static_cast<int>(values.size());
        int pick = std::clamp(std::min(level, n), 1, n);
        title = "Lv" + std::to_string(level) + " " + title;
        body = pieces[0] + values[static_cast<size_t>(pick - 1)] + pieces[2];
    }
    return {title, body};
}

std::string EffectBase::GetLevelTips() const {
    switch (currentLevel) {
    case 2: return "Ⅱ";
    case 3: return "Ⅲ";
    case 4: return "Ⅳ";
    case 5: return "Ⅴ";
    default: return {};
    }
}

// ---- the pooled visual ----

void EffectBase::requestVisual(float life) {
    PoolBaseMono* pool = PoolBaseMono::Instance();
    if (!pool) return;
    // The pool calls back for as long as the visual lives; an ended effect is kept by the entry
    // meanwhile (Release), one destroyed otherwise is no longer called.
    eng::Ref<EffectBase> self(this);
    // Only a weak handle is kept, so it does not prolong the entry's life. A second request
    // replaces it, and Release then looks at the newer visual alone.
    m_visual = pool->AddDynamicPoolObjectCommon(
        effectsPath, life, effectsTemplateScale.x,
        [self](eng::Object* go) {
            if (EffectBase* e = self.get()) e->EffectParticleObjEnable(go);
        },
        [self](eng::Object* go) {
            if (EffectBase* e = self.get()) e->EffectParticleObjUpdate(go);
        });
}

// ---- the end of an owned effect ----

void EffectBase::Retire(std::unique_ptr<EffectBase> effect) {
    if (!effect) return;
    // The local pointer keeps the asset alive through the call, even if the effect destroyed
    // inside it held the last other reference.
    if (std::shared_ptr<EffectBaseConfig> asset = effect->config) asset->RetireEffect(std::move(effect));
    else Release(std::move(effect));
}

void EffectBase::Release(std::unique_ptr<EffectBase> effect) {
    if (!effect) return;
    std::shared_ptr<DynamicPoolObject> visual = effect->m_visual.lock();
    // Moving the effect into the entry lets its callbacks go on working; otherwise it is destroyed
    // when this function returns.
    if (visual && !visual->ifOver && visual->effGO) visual->kept = std::move(effect);
}
