#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr: the log's sinks may be part of what is broken.
    std::fflush(stdout);
    std::fprintf(stderr, "[assert] %s:%d: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace eng::detail
