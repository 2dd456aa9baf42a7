/*
 * Runs the life of a token from its settings to the return of its pooled visual. ApplyConfigInfo
 * copies the settings, OnStart fixes the model and start point, and OnUpdate checks the end
 * conditions before it lets the kind act. OnOutOfDistance is the common way out, setting
 * needRemove and marking the visual over. The hit helpers serve the kinds: they filter targets,
 * send the events and queue effects with data taken from the token's process data.
 */
#include "effects/magic/MagicBallToken.h"

#include "behaviour/clip/HitJudgeTool.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/pool/DynamicPoolObject.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallBase.h"
#include "engine/object/Transform.h"

#include <fmt/format.h>
#include <glm/gtx/quaternion.hpp>

namespace {
constexpr float edgeVisualLife = 3.f;

// The caster's body; a caster without an agent (a turret's) casts from its own model.
eng::Object* modelOf(const Avatar* a) {
    if (!a) return nullptr;
    if (auto* agent = a->agent())
        if (agent->object()) return agent->object();
    return a->m_go.get();
}

// Only two types are handled: vec3 for beatbackVelocity and int for the other keys, which includes
// stagger levels because they are stored as numbers. An entry of another type fails the read and
// is not copied.
void copyKey(const ProcessData& from, ProcessData& to, EffectProcessData key) {
    if (!from.HasData(key)) return;
    if (key == EffectProcessData::beatbackVelocity) {
        glm::vec3 v{0.f};
        if (from.TryGetData(key, v)) to.TryAddData(key, v, true);
    } else {
        int v = 0;
        if (from.TryGetData(key, v)) to.TryAddData(key, v, true);
    }
}
} // namespace

MagicBallToken::MagicBallToken() : m_processData(std::make_shared<ProcessData>()) {}

MagicBallToken::~MagicBallToken() {
    // The visual belongs to the pool, never to the token.
    if (m_DynamicGO) m_DynamicGO->ifOver = true;
    m_go.reset();
}

// The cast gives null when there is no battle or it is not a Battle_ARPG, so callers must check.
Battle_ARPG* MagicBallToken::Battle() { return dynamic_cast<Battle_ARPG*>(BattleTool::Instance().m_battle.get()); }

// A direction that normalises to almost nothing gives the identity rotation. For example, (0, 0,
// 5) becomes (0, 0, 1), and the result is a quarter turn about x that carries up onto z.
glm::quat MagicBallToken::UpAlong(glm::vec3 dir) {
    const glm::vec3 d = eng::safeNormalize(dir);
    if (glm::length(d) < 0.5f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return glm::rotation(glm::vec3(0.f, 1.f, 0.f), d);
}

Avatar* MagicBallToken::caster() const { return m_caster.get(); }

eng::Transform* MagicBallToken::visual() const { return m_DynamicGO ? m_DynamicGO->transform() : nullptr; }

void MagicBallToken::ApplyConfigInfo(MagicBallBase& myConfig) {
    c_Name = fmt::format("{}_{}", myConfig.name(), BattleTool::Instance().currentFrame);
    // The cast limits the assignment to the shared settings. The token holds its own copy, so a
    // posOffset written to the asset later does not move it.
    static_cast<MagicBallSettings&>(*this) = myConfig;
}

void MagicBallToken::OnTokenEnd() {
    if (m_DynamicGO) m_DynamicGO->ifOver = true;
}

// Path, duration, scale and offset come from the token's settings, so these must be applied first.
// When the caster has no model, the visual is requested without posOffset.
void MagicBallToken::TakeVisual() {
    PoolBaseMono* pool = PoolBaseMono::Instance();
    if (!pool) return;
    if (eng::Object* at = modelOf(caster()))
        m_DynamicGO = pool->AddDynamicPoolObject(at, posOffset, effectPath, duration, effectScale);
    else
        m_DynamicGO = pool->AddDynamicPoolObjectCommon(effectPath, duration, effectScale, nullptr);
}

void MagicBallToken::ShowBeginVisual(const std::string& path) const {
    if (path.empty()) return;
    if (PoolBaseMono* pool = PoolBaseMono::Instance())
        if (eng::Object* at = modelOf(caster())) pool->AddDynamicPoolObject(at, posOffset, path, edgeVisualLife, effectScale);
}

void MagicBallToken::ShowEndVisual(const std::string& path, const std::function<void(eng::Transform&)>& place) const {
    if (path.empty()) return;
    if (PoolBaseMono* pool = PoolBaseMono::Instance())
        pool->AddDynamicPoolObjectCommon(path, edgeVisualLife, effectScale, [&place](eng::Object* go) {
            if (place) place(go->transform());
        });
}

// The kind's start runs before the model and beginPos are read, so a visual it takes or moves
// there is the one tracked. Distance is measured from that point.
void MagicBallToken::OnStart() {
    SceneObject::OnStart();
    OnTokenStart();
    curState = SceneObjectState::active;
    m_go = m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr;
    if (eng::Transform* t = visual()) beginPos = t->position();
}

// The end checks come before the kind's update, so a token that ends by time, distance or a
// missing caster judges no hit in that frame. With duration 2, a token at exactly 2 s still
// updates and the first frame beyond it ends the token.
void MagicBallToken::OnUpdate() {
    if (curState != SceneObjectState::active) return;
    if (duration > 0.f && currentDuration() > duration) {
        OnOutOfDistance();
        return;
    }
    eng::Transform* t = visual();
    if (t && glm::distance(beginPos, t->position()) > maxAvaliableDis) {
        OnOutOfDistance();
        return;
    }
    // A ball outlives its caster's behaviour, not its caster.
    if (!caster()) {
        OnOutOfDistance();
        return;
    }
    SceneObject::OnUpdate();
    if (!OnTokenUpdate()) OnOutOfDistance();
}

// After a normal end m_go is already empty and this does nothing.
void MagicBallToken::OnDisable() {
    if (m_go) {
        if (m_DynamicGO) m_DynamicGO->ifOver = true;
        m_go.reset();
    }
}

// Once needRemove is set, OnUpdate returns at its first check. Register also calls this for a
// token that never started, so it must not rely on OnStart having run.
void MagicBallToken::OnOutOfDistance() {
    curState = SceneObjectState::needRemove;
    if (m_DynamicGO) m_DynamicGO->ifOver = true;
    m_go.reset();
}

void MagicBallToken::OnTokenHitOther(Avatar& hit_avatar) {
    Avatar* owner = caster();
    if (!owner || owner->ObjectCamp() != Camp::player) return;
    HitJudgeTool::NotifyPlayerHitOther(*owner, hit_avatar);
    HitJudgeTool::NotifyHitOther(*owner, hit_avatar);
    int sp = 0;
    // A missing entry, one of another type, zero or a negative number gives no SP. With 40 SP and
    // a value of 5, the player ends at 45.
    if (m_processData && m_processData->TryGetData(EffectProcessData::oneHitSpValue, sp) && sp > 0)
        if (BattleManager* manager = BattleManager::instance.get()) manager->SetPlayerSP(manager->playerSP() + sp);
}

void MagicBallToken::NotifyBeHitted(Avatar& target) const {
    target.m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{caster(), true});
}

// The caster's IfCanHit is asked before the table, so an avatar it refuses never reaches the hit
// records. The struck avatar is notified only after both agree.
bool MagicBallToken::TakeEnemyHit(Avatar* hit_avatar, HitRecordTable& table, int maxHits, int& lastHitFrame) const {
    Avatar* owner = caster();
    if (!hit_avatar || !owner || !owner->IfCanHit(*hit_avatar)) return false;
    if (!table.TryHitOncePerFrame(hit_avatar, currentFrame, maxHits, lastHitFrame)) return false;
    NotifyBeHitted(*hit_avatar);
    return true;
}

void MagicBallToken::QueueEffects(const std::vector<std::shared_ptr<EffectBaseConfig>>& effToTarget, Avatar& target,
                                  const std::vector<EffectProcessData>& keys, const glm::vec3* beatBack) const {
    Avatar* owner = caster();
    if (!owner) return;
    const ProcessData* own = m_processData.get();
    // Later writes win. If keys names beatbackVelocity and the token holds one, that copy replaces
    // beatBack, so leave the key out when passing beatBack. EffectCaster is written last and
    // therefore is the token's caster whatever the keys brought.
    HitJudgeTool::QueueEffects(effToTarget, *owner, target, [&](ProcessData& data) {
        if (beatBack) data.TryAddData(EffectProcessData::beatbackVelocity, *beatBack, true);
        if (own)
            for (EffectProcessData key : keys) copyKey(*own, data, key);
        data.TryAddData(EffectProcessData::EffectCaster, owner, true);
    });
}
