/*
 * Keeps one process-wide cast function and checks each request before forwarding it, so callers
 * get a logged false instead of a failure.
 */
#include "effects/simple/MagicBallCaster.h"

#include "engine/base/Log.h"

#include <exception>

MagicBallCaster::CastFunction& MagicBallCaster::function() {
    // Built on first use, so installing a function during static initialisation works whatever the
    // file order.
    static CastFunction f;
    return f;
}

void MagicBallCaster::SetCastFunction(CastFunction f) { function() = std::move(f); }

bool MagicBallCaster::CastMagicBall(const Cast& cast) {
    if (cast.ballName.empty() || !cast.caster) {
        eng::logError("MagicBallCaster: a cast without a ball or a caster ({})", cast.ballName);
        return false;
    }
    const CastFunction& f = function();
    if (!f) {
        eng::logError("MagicBallCaster: no magic balls to cast {}", cast.ballName);
        return false;
    }
    // A std::exception from the cast ends here and does not unwind the calling effect.
    try {
        f(cast);
    } catch (const std::exception& e) {
        eng::logError("MagicBallCaster: the cast of {} failed: {}", cast.ballName, e.what());
        return false;
    }
    return true;
}
