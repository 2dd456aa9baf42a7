#pragma once
#include "combat/config/AnimationBlock.h"
#include "engine/resource/ConfigAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Animation kinds to the state names of the avatar models ("AvatarAnimationGroup").
class AvatarAnimationGroup : public eng::ConfigAsset {
public:
    static constexpr const char* commonGroupName = "Avatar_Database/CommonAvatarAnimationGroup";

    std::vector<AnimationBlock> m_AnimationBlock;

    void read(const eng::Fields& f) override;

    // The common group that every avatar uses, or none when the asset is missing or not a group.
    static std::shared_ptr<AvatarAnimationGroup> GetAvatarAnimationGroup();
    // The name of the first block of that kind; none when the group has no such block.
    std::optional<std::string> GetNameOfAnimation(AnimationType type) const;
};
