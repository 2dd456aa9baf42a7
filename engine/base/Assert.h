#pragma once

// Checks of programmer errors: a call that would silently corrupt state (a destroyed object
// used again, a component added twice), an invariant of a structure broken. They stop the
// program at once in development builds (any but the player's Release build, which defines
// GAME_RELEASE) and in sanitizer builds, and compile to nothing in the player's build. Bad data
// (a broken asset, a table line) is never checked this way: it is logged and the documented
// fallback is used (ENG_CHECK_OR in engine/base/Log.h).
#if !defined(NDEBUG) || defined(GAME_SANITIZE) || !defined(GAME_RELEASE)
#define ENG_CHECKS 1
#else
#define ENG_CHECKS 0
#endif

namespace eng::detail {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
} // namespace eng::detail

#if ENG_CHECKS
#define ENG_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::eng::detail::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENG_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
