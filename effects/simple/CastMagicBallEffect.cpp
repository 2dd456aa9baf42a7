/*
 * Packs the effect's settings and its process data into one cast request and hands it to
 * MagicBallCaster.
 */
#include "effects/simple/CastMagicBallEffect.h"

#include "effects/simple/MagicBallCaster.h"

void CastMagicBallEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    if (!carrier) return;
    if (!m_processData) m_processData = std::make_shared<ProcessData>();
    // Both values go in before the cast, because the tokens read this same record.
    m_processData->TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
    m_processData->TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
    MagicBallCaster::Cast cast;
    cast.ballName = targetMagicBall;
    cast.caster = carrier;
    m_processData->TryGetData(EffectProcessData::magicBallTarget, cast.target);
    cast.processData = m_processData;
    // Otherwise the offset stays unset and the ball asset is not written.
    if (ifOverrideMagicBallConfig) cast.posOffset = posOffset;
    MagicBallCaster::CastMagicBall(cast);
}
