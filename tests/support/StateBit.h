#pragma once
#include "combat/avatar/avatarState.h"

#include <cstdint>

namespace testing_support {

// The bit of an avatar's stateMask that a state sets.
constexpr uint32_t bit(avatarState s) { return static_cast<uint32_t>(s); }

} // namespace testing_support
