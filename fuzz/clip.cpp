// Animation clips: parsed, then sampled across and past their length.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PartPose.h"
#include "support/FuzzSupport.h"

// Parses the input as a clip and, if that succeeds, samples each track at five times.
FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto c = eng::AnimationClip::parse("Fuzz/Clip", fuzz::text(data, size), &why);
    if (!c) return 0;
    const eng::PartPose rest{};
    // These are multiples of the clip's length, so -1 lies before the start and 3.5 well past the
    // end.
    for (float t : {-1.f, 0.f, 0.37f, 1.f, 3.5f}) {
        const float local = c->localTime(t * c->length());
        for (size_t i = 0; i < c->tracks().size(); ++i) c->sample(i, local, rest);
        c->rootTravel(0.f, t * c->length());
    }
    return 0;
}
