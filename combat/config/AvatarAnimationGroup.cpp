/*
 * Reads pairs of animation kind and state name from an asset and finds a name by its kind. Blocks
 * keep the asset's order, which decides the result when a kind is repeated.
 */
#include "combat/config/AvatarAnimationGroup.h"

#include "engine/resource/Resources.h"

ENG_REGISTER_CONFIG(AvatarAnimationGroup, "AvatarAnimationGroup");

void AvatarAnimationGroup::read(const eng::Fields& f) {
    m_AnimationBlock.clear();
    if (!f.has("m_AnimationBlock") || !f.json()["m_AnimationBlock"].is_array()) return;
    for (const auto& entry : f.json()["m_AnimationBlock"]) {
        AnimationBlock block;
        // Starts outside the valid range, so an entry without a kind is skipped with a warning
        // instead of passing as none, which is 0.
        int type = -1;
        eng::Fields e(entry, f.owner());
        e.get("m_AnimationType", type);
        e.get("animationName", block.animationName);
        // The accepted range is 0 to 12; a kind added after interact needs this bound moved.
        if (type < static_cast<int>(AnimationType::none) || type > static_cast<int>(AnimationType::interact)) {
            eng::logWarning("{}: an animation block has no known m_AnimationType; skipped", f.owner());
            continue;
        }
        block.m_AnimationType = static_cast<AnimationType>(type);
        m_AnimationBlock.push_back(std::move(block));
    }
}

std::shared_ptr<AvatarAnimationGroup> AvatarAnimationGroup::GetAvatarAnimationGroup() {
    return eng::Resources::load<AvatarAnimationGroup>(commonGroupName);
}

std::optional<std::string> AvatarAnimationGroup::GetNameOfAnimation(AnimationType type) const {
    for (const auto& b : m_AnimationBlock)
        if (b.m_AnimationType == type) return b.animationName;
    return std::nullopt;
}
