/*
 * Turns a press during one behaviour into the start of the next. OnClipUpdate latches the press in
 * ifGetInput, has the stamina check confirm it and calls DoNext once the behaviour's time reaches
 * bestTimePoint; OnClipEnd uses a press that is still waiting by then. DoNext gets its target from
 * GetNextBattleBehavior, which either builds a new behaviour or borrows one from the owner's list,
 * and this decides which interrupt call is used.
 */
#include "behaviour/clip/LinkBehaviorClip.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/CurrentWeapon.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/config/ConfigBase.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"

ENG_REGISTER_CONFIG(LinkBehaviorClip, "LinkBehaviorClip");

void LinkBehaviorClip::read(const eng::Fields& f) {
    f.get("inputInstruct", inputInstruct);
    f.get("ifForceSameAsBase", ifForceSameAsBase);
    f.get("aiAutoLinkProperty", aiAutoLinkProperty);
    f.get("linkBehavior", linkBehavior);
    f.get("bestTimePoint", bestTimePoint);
    f.get("linkFadeTime", linkFadeTime);
    f.get("effToSelf", effToSelf);
}

float LinkBehaviorClip::Time(const BattleBehavior& behavior) {
    return static_cast<float>(behavior.currentFrame) * BattleBase::battleSyetemFrameRate;
}

void LinkBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.ifGetInput = false;
    state.linkOver = false;
    if (ifForceSameAsBase) state.inputMask = behavior.inlineBehaviorInstruct;
    else state.inputMask = inputInstruct.empty() ? InputInstruct::none : inputInstruct.front();
    // Drawn once per window, so the automatic link is decided for the whole window and not anew in
    // each frame.
    state.randomSeed = BattleTool::rng.range(100);
}

bool LinkBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Avatar* owner = behavior.m_avatar();
    if (!owner) return false;

    // A caught press stays caught, so the button may be let go before bestTimePoint. An empty
    // instruct list counts as caught at once, because no entry can fail the test.
    if (!state.ifGetInput) {
        const uint32_t input = owner->m_ai->GetInputMask();
        bool caught = true;
        if (ifForceSameAsBase) {
            caught = HasAny(input, state.inputMask);
        } else {
            for (InputInstruct i : inputInstruct)
                if (!HasAny(input, i)) caught = false;
        }
        state.ifGetInput = caught;
    }

    // Asked in every frame, with or without a press. A refusal drops the latched press, which then
    // has to be made again, and also holds back the automatic link; without a configuration there
    // is no stamina check.
    if (auto guard = GetLinkBehaviorConfig(behavior))
        if (!owner->m_property->ConsumePhysicalStrengthEnable(static_cast<float>(guard->physicalStrengthConsume), state.ifGetInput)) {
            state.ifGetInput = false;
            return false;
        }

    // With aiAutoLinkProperty at 30, draws of 0 to 29 link and 30 to 99 do not; 100 links in every
    // window, and 0 turns this off.
    const bool autoLink = aiAutoLinkProperty != 0.f && owner->ObjectCamp() != Camp::player &&
                          aiAutoLinkProperty > static_cast<float>(state.randomSeed);
    // With bestTimePoint at 0.5, a press at 0.3 s waits here until 0.5 s; if the window closes at
    // 0.4 s, OnClipEnd makes the link instead.
    if ((state.ifGetInput || autoLink) && Time(behavior) >= bestTimePoint) {
        state.ifGetInput = false;
        state.linkOver = true;
        DoNext(behavior);
    }
    return false;
}

void LinkBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    // Only a real press is carried over to the end; an automatic link that did not reach
    // bestTimePoint is dropped.
    if (!state.ifGetInput || state.linkOver) return;
    state.linkOver = true;
    DoNext(behavior);
}

// Both the stamina check and the choice of the next behaviour go through here, so the cost that is
// checked belongs to the behaviour that starts. The weapon is looked up only when linkBehavior is
// empty, and only the first listed instruct counts.
std::shared_ptr<BattleBehaviorConfig> LinkBehaviorClip::GetLinkBehaviorConfig(BattleBehavior& behavior) const {
    if (linkBehavior) return linkBehavior;
    Avatar* owner = behavior.m_avatar();
    if (!owner || !owner->ifPlayer() || inputInstruct.empty()) return nullptr;
    const InputInstruct first = inputInstruct.front();
    if (first != InputInstruct::attack_a && first != InputInstruct::attack_b) return nullptr;
    auto prototype = CurrentWeapon::Prototype();
    if (!prototype) return nullptr;
    return first == InputInstruct::attack_a ? prototype->playerAttackModel_linkA : prototype->playerAttackModel_linkB;
}

BattleBehavior* LinkBehaviorClip::GetNextBattleBehavior(BattleBehavior& behavior, std::unique_ptr<BattleBehavior>& made) const {
    BattleBehavior* next = nullptr;
    if (auto config = GetLinkBehaviorConfig(behavior)) {
        made = config->Instantiate<BattleBehavior>(0);
        next = made.get();
    } else if (Avatar* owner = behavior.m_avatar()) {
        const InputInstruct first = inputInstruct.empty() ? InputInstruct::none : inputInstruct.front();
        // The loop runs on after a match, so the later of two behaviours with the same instruct
        // wins.
        for (BattleBehavior* b : owner->m_BaseBehaviorList)
            if (b && b->inlineBehaviorInstruct == first) next = b;
    }
    // Passes the running instruct on, so a same-button link in the next behaviour waits for that
    // button again.
    if (next && ifForceSameAsBase) next->inlineBehaviorInstruct = behavior.inlineBehaviorInstruct;
    return next;
}

void LinkBehaviorClip::DoNext(BattleBehavior& behavior) {
    Avatar* owner = behavior.m_avatar();
    if (!owner) return;
    std::unique_ptr<BattleBehavior> made;
    BattleBehavior* next = GetNextBattleBehavior(behavior, made);
    if (!next) return;
    const glm::vec2 dir = owner->m_ai->ComputeInputInstructDirMask();
    EventInfos objs{owner};
    next->OnBehaviorInitialize(objs);
    owner->m_ai->ClearInput();
    // The interrupt may cost the avatar its life, so it is tracked by a Ref and fetched again
    // before the effects are queued. A behaviour held in made changes owner here; one from the
    // list already belongs to the avatar.
    eng::Ref<Avatar> self(owner);
    if (made) owner->DoInterruptBehavior(std::move(made), dir, linkFadeTime);
    else owner->DoInterruptBehavior(next, dir, linkFadeTime);
    // Also when the avatar refused the interrupt.
    if (!(owner = self.get())) return;
    for (const auto& asset : effToSelf) {
        if (!asset) continue;
        auto effect = asset->GetEffectInstance();
        if (!effect) continue;
        effect->IniteProcessData(owner);
        owner->AddEffect(std::move(effect));
    }
}
