#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

class Avatar;
class ProcessData;

// How effects cast magic balls: the magic-ball kinds install the cast function. Until one is
// installed a cast is logged and does nothing.
class MagicBallCaster {
public:
    struct Cast {
        // Resource name of the ball's asset.
        std::string ballName;
        Avatar* caster = nullptr;
        // Homing target; none for balls that need none.
        Avatar* target = nullptr;
        // Every token made takes this record (the same one, not a copy).
        std::shared_ptr<ProcessData> processData;
        // When set, written into the ball asset's posOffset first; the change stays on the asset.
        std::optional<glm::vec3> posOffset;
    };
    using CastFunction = std::function<void(const Cast&)>;

    static void SetCastFunction(CastFunction function);
    // False (logged) when no cast function is installed or the cast has no ball or caster.
    static bool CastMagicBall(const Cast& cast);

private:
    static CastFunction& function();
};
