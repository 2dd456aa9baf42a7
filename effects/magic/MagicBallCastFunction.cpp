// Effects cast magic balls by name through MagicBallCaster; the balls answer here.
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallBase.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/simple/MagicBallCaster.h"
#include "engine/app/Services.h"
#include "engine/resource/Resources.h"

namespace {
void castByName(const MagicBallCaster::Cast& cast) {
    // This has to precede the cast: tokens copy posOffset from the asset in ApplyConfigInfo, so a
    // later write would miss them.
    if (cast.posOffset)
        if (auto ball = eng::Resources::load<MagicBallBase>(cast.ballName)) ball->posOffset = *cast.posOffset;
    std::shared_ptr<ProcessData> shared = cast.processData;
    MagicBallBase::CastByName(cast.ballName, cast.caster, cast.target, [shared](MagicBallToken& token) {
        // The token now shares the chain's record, so the magicBallTarget that CastByName writes
        // next lands there too.
        if (shared) token.m_processData = shared;
    });
}
} // namespace

ENG_SERVICE_DEFAULT(MagicBallCaster, [] { MagicBallCaster::SetCastFunction(castByName); })
