/*
 * Switches the rim light of a weapon on or off and lays weapons out evenly on a circle whose
 * radius grows with their number.
 */
#include "run/interactive/WeaponRing.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

#include <cmath>

namespace {
constexpr float Pi = 3.1415925f;
}

void WeaponRing::SetLockColor(bool ifLock, eng::Object* go) {
    if (!go) return;
    for (eng::MeshRenderer* r : go->getComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::Material* m = r->material();
        if (!m) continue;
        if (ifLock) {
            m->disableKeyword("RIM_LIGHT");
            continue;
        }
        m->enableKeyword("RIM_LIGHT");
        m->setColor("_RimColor", glm::vec4(1.f));
        m->setFloat("_RimColorFactor", 3.f);
        m->setFloat("_RimThreshod", 1.f);
        m->setFloat("_RimSmooth", 1.f);
    }
}

// The circumference 2 pi r comes to 2.4 n, so the spacing is measured along the arc: n = 5 gives r
// = 1.91.
float WeaponRing::Radius(int n) { return 1.2f * static_cast<float>(n) / Pi; }

// n must be at least 1, as it is a divisor. With n = 4, r is 1.53: weapon 0 stands at x = 1.53, z
// = 0 and weapon 1 at x = 0, z = 1.53.
void WeaponRing::Place(eng::Object* go, eng::Object* parent, int i, int n, float height) {
    const float theta = static_cast<float>(i) * 2.f * Pi / static_cast<float>(n);
    const float r = Radius(n);
    go->setParent(parent, false);
    go->transform().setLocalPosition({r * std::cos(theta), height, r * std::sin(theta)});
    go->transform().setLocalEulerAngles({-90.f, 0.f, 0.f});
}
