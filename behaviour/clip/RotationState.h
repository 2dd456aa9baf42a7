#pragma once

// How an effect places its pooled visual (EffectBase::UpdateEffectTrans).
enum class RotationState : int {
    zeroWS = 0,
    zeroLocal = 1,
    backToTarget = 2,
    faceToTaget = 3,
    Config = 4,
    onTagetHand = 5,
    FairyCast = 6,
};
