#pragma once
#include "engine/object/Object.h"
#include "engine/object/Scene.h"

#include <string_view>

namespace testing_support {

// Objects of the current scene with this name, inactive ones too, not counting those already
// on their way out.
inline int objectsNamed(std::string_view name) {
    int n = 0;
    const eng::Scene& scene = eng::Scene::current();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        scene.rootAt(i)->visit([&](eng::Object& o) {
            if (o.destroying()) return false;
            if (o.name() == name) ++n;
            return true;
        });
    return n;
}

} // namespace testing_support
