#pragma once
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorTag.h"
#include "behaviour/runtime/BehaviorConfig.h"

#include <memory>
#include <vector>

// The configuration asset of a configured behaviour ("BattleBehaviorConfig"): its tags, bound
// instruct, stamina cost, fall-back fade and windows. Every behaviour it makes shares its
// window list.
class BattleBehaviorConfig : public BehaviorConfig, public BattleBehaviorSettings {
public:
    std::vector<BattleBehaviorTag> behaviorTags;
    std::shared_ptr<const BattleBehavior::ClipList> behaviorTimelineClipList =
        std::make_shared<BattleBehavior::ClipList>();

    void read(const eng::Fields& f) override;
    // The base copy, then the behaviour's own fields; configName is the asset's file name.
    void ApplyConfigData(eng::Tracked* obj) override;
    // A new behaviour with the class defaults and this asset applied, carrying configID.
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
    // The asset's name without its folder.
    std::string ConfigName() const;
};
