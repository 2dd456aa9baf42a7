#include "render/light/AutoForcusLight.h"

#include "combat/battle/PlayerFollowers.h"

namespace {
// The rebuilt player becomes the focus light's target.
[[maybe_unused]] const bool kFollows = (PlayerFollowers::Add([](eng::Object* target) {
                                            if (AutoForcusLight* light = AutoForcusLight::Instance()) light->target = target;
                                        }),
                                        true);
} // namespace
