#pragma once
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/StiffLevel.h"

#include <string>
#include <vector>

// Built into every avatar: the stagger. It plays the animation of the avatar's current stagger
// level (set by the last stagger effect) and lasts exactly as long as the avatar holds
// unAction; on the first update without it, it falls back to idle. Made bound to its avatar.
class StiffBehavior : public BattleBehavior {
public:
    // Written by the avatar's SetStiffLevel; nothing reads it.
    StiffLevel stiffLevel = StiffLevel::L1;
    // The animation names by level (none, stiff, bigStiff, knokeDown, knokeFly), empty where the
    // avatar's group has none; rebuilt at every start.
    std::vector<std::string> nameList;
    // The stiff name.
    std::string defaultStiffName;

    explicit StiffBehavior(Avatar* avatar);

    void GetStiffAnimationName();
    // The name of the level, or defaultStiffName when the group has none.
    std::string GetStiffName(int index) const;

    void DoBehavior(float fadeTime) override;
    bool OnBehaviorUpdate() override;
};
