// Animator controllers: the input is a controller file, loaded by name (its base may be itself
// or a shipped controller).
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("Fuzz/Controller.controller", fuzz::text(data, size));
    eng::AnimatorController::clearCache();
    if (auto c = eng::AnimatorController::load("Fuzz/Controller")) c->find("Idle");
    return 0;
}
