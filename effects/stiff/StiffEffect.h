#pragma once
#include "combat/avatar/StiffLevel.h"
#include "effects/framework/EffectBase.h"
#include "effects/stiff/StiffEffectConfig.h"

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// A hit that shakes, marks, pushes and may stagger its carrier. It lasts durationList[level]
// seconds (the level from the hit, else L1) and holds OnHitting on the carrier; it pushes the
// carrier by the hit's beat-back velocity every battle frame; it wears the carrier's toughness
// and, when the toughness damage reaches what is left (or the carrier is an ordinary
// avatar), staggers it: unAction and the listed states, the stagger behaviour given the level,
// and for a non-player avatar with toughness left, the break that costs a tenth of its hit
// points. A super-armoured carrier is only shaken.
class StiffEffect : public EffectBase, public StiffEffectSettings {
public:
    // Seconds of stagger by level (L0 to Count).
    static constexpr std::array<float, 6> durationList{0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};

    // Made without an asset, a stagger wears one point of toughness.
    StiffEffect() { toughnessDispel = 1.f; }

    StiffLevel stiffLevel = StiffLevel::L1;
    glm::vec3 beatBackVelocity{0.f};

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // The stagger itself.
    void StiffProcess(Avatar* carrier);

private:
    // One battle frame of the push.
    void BeatBack(Avatar& carrier);
    // The stagger test and the toughness change for toughness damage d.
    void wear(Avatar& carrier, float d);
};
