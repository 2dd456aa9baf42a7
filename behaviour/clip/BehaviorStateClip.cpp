/*
 * Reads a window from configuration and passes each window event on to the clip configurations in
 * it. Configurations and states run in parallel: entry i of one list belongs to entry i of the
 * other, so the states must come from MakeClipStates before a hook gets them. The window stays
 * const in the hooks; what changes sits in the caller's states.
 */
#include "behaviour/clip/BehaviorStateClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "engine/base/Log.h"
#include "engine/resource/ConfigAsset.h"

BehaviorStateClip BehaviorStateClip::Read(const eng::Fields& f) {
    BehaviorStateClip clip;
    f.get("begin", clip.begin);
    f.get("duration", clip.duration);
    if (!f.has("clipConfigList")) return clip;
    const auto& list = f.json()["clipConfigList"];
    if (!list.is_array()) {
        eng::logWarning("{}: clipConfigList is not a list", f.owner());
        return clip;
    }
    for (const auto& entry : list) {
        std::shared_ptr<BehaviorClipConfig> config;
        if (!entry.is_null()) {
            config = std::dynamic_pointer_cast<BehaviorClipConfig>(f.configFrom(entry));
            if (!config) eng::logWarning("{}: an entry of clipConfigList is missing or not a clip configuration", f.owner());
        }
        // An empty entry is still pushed, so positions match the authored list and one bad name
        // does not drop the rest of the window.
        clip.clipConfigList.push_back(std::move(config));
    }
    return clip;
}

ClipStateList BehaviorStateClip::MakeClipStates() const {
    ClipStateList states;
    states.reserve(clipConfigList.size());
    // A null state holds the place of an empty entry; leaving it out would shift later states onto
    // the wrong configuration, where stateOf would cast to the wrong type.
    for (const auto& config : clipConfigList) states.push_back(config ? config->MakeClipState() : nullptr);
    return states;
}

void BehaviorStateClip::OnClipStart(BattleBehavior& behavior, ClipStateList& states) const {
    for (size_t i = 0; i < clipConfigList.size() && i < states.size(); ++i) {
        const auto& config = clipConfigList[i];
        if (!config || !states[i]) continue;
        states[i]->begin = begin;
        states[i]->duration = duration;
        config->OnClipStart(behavior, *states[i]);
    }
}

void BehaviorStateClip::OnClipUpdate(BattleBehavior& behavior, ClipStateList& states) const {
    for (size_t i = 0; i < clipConfigList.size() && i < states.size(); ++i) {
        // Checked before each entry, not once: an entry's update may end the behaviour, and those
        // after it must then not run.
        if (!behavior.behaviorState()) return;
        const auto& config = clipConfigList[i];
        if (!config || !states[i]) continue;
        if (config->OnClipUpdate(behavior, *states[i])) return;
    }
}

void BehaviorStateClip::OnClipEnd(BattleBehavior& behavior, ClipStateList& states) const {
    for (size_t i = 0; i < clipConfigList.size() && i < states.size(); ++i)
        if (clipConfigList[i] && states[i]) clipConfigList[i]->OnClipEnd(behavior, *states[i]);
}

void BehaviorStateClip::OnBehaviorEnd(BattleBehavior& behavior, ClipStateList& states) const {
    for (size_t i = 0; i < clipConfigList.size() && i < states.size(); ++i)
        if (clipConfigList[i] && states[i]) clipConfigList[i]->OnBehaviorEnd(behavior, *states[i]);
}
