#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"

#include <string>

// A one-shot sound when its window opens ("AudioBehaviorClip"): audioName ("folder/clip" below
// the sound folder) at baseVolumFactor times the profile's effect volume.
class AudioBehaviorClip : public BehaviorClipConfig {
public:
    std::string audioName;
    float baseVolumFactor = 1.f;

    void read(const eng::Fields& f) override;
    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
};
