#pragma once
#include "engine/anim/Curve.h"

// The behaviours' curves (forward drive, time scale, weapon scale) are the engine's: Hermite keys
// with stepped keys on non-finite slopes, read from a list of {"time", "value", "inTangent",
// "outTangent"} objects (or [time, value, inTangent, outTangent] lists) by eng::readValue.
using AnimationCurve = eng::AnimationCurve;
