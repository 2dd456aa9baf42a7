#pragma once
#include "effects/framework/EffectBase.h"
#include "effects/simple/AudioEffectConfig.h"

#include <string>
#include <vector>

// Plays one sound picked at random from its list, once or looped; a looped one stops when the
// effect ends.
class AudioEffect : public EffectBase, public AudioEffectSettings {
public:
    // The name picked at start.
    std::string path;

    void OnEffectStart(Avatar* carrier) override;
    void OnEffectEnd() override;
};
