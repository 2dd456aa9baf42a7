/*
 * Turns a battle-behaviour asset into running behaviours. Reading fills the settings, the tags and
 * one window list; GetTargetInstance then builds a behaviour and passes it through
 * ApplyConfigData, which copies the settings but hands over the same list pointer.
 */
#include "behaviour/runtime/BattleBehaviorConfig.h"

#include "engine/base/Log.h"

ENG_REGISTER_CONFIG(BattleBehaviorConfig, "BattleBehaviorConfig");

void BattleBehaviorConfig::read(const eng::Fields& f) {
    BehaviorConfig::read(f);
    f.read<BattleBehaviorSettings>(*this);
    f.get("behaviorTags", behaviorTags);

    auto list = std::make_shared<BattleBehavior::ClipList>();
    if (f.has("behaviorTimelineClipList")) {
        const auto& windows = f.json()["behaviorTimelineClipList"];
        if (windows.is_array()) {
            for (const auto& w : windows) {
                if (!w.is_object()) {
                    eng::logWarning("{}: an entry of behaviorTimelineClipList is not a window; skipped", f.owner());
                    continue;
                }
                list->push_back(BehaviorStateClip::Read(eng::Fields(w, f.owner())));
            }
        } else {
            eng::logWarning("{}: behaviorTimelineClipList is not a list", f.owner());
        }
    }
    // Replaces the pointer instead of editing the old list, so behaviours made before a second
    // read keep the windows they were given.
    behaviorTimelineClipList = std::move(list);
}

std::string BattleBehaviorConfig::ConfigName() const {
    const std::string& n = name();
    // "Enemy/Sword/Attack1" gives "Attack1"; a name without a slash comes back whole.
    size_t slash = n.rfind('/');
    return slash == std::string::npos ? n : n.substr(slash + 1);
}

void BattleBehaviorConfig::ApplyConfigData(eng::Tracked* obj) {
    BehaviorConfig::ApplyConfigData(obj);
    auto* b = dynamic_cast<BattleBehavior*>(obj);
    if (!b) return;
    static_cast<BattleBehaviorSettings&>(*b) = *this;
    b->behaviorTimelineClipList = behaviorTimelineClipList;
    b->configName = ConfigName();
    // The bits are added to whatever the mask already holds, so a second application never removes
    // a tag. heavyAttack and dodge give 2 | 16 = 18.
    for (BattleBehaviorTag t : behaviorTags) b->behaviorTagsMask |= static_cast<uint32_t>(t);
}

std::unique_ptr<eng::Tracked> BattleBehaviorConfig::GetTargetInstance(int configID) {
    auto behaviour = std::make_unique<BattleBehavior>();
    ApplyConfigData(behaviour.get());
    behaviour->behaviorID = configID;
    return behaviour;
}
