#pragma once
// The part of a benchmark that scripts/bench-check counts. The check runs the program under
// callgrind with instrumentation off (--instr-atstart=no), so set-up and everything outside a
// Counted scope costs nothing in its count; outside valgrind a scope does nothing.
#include <valgrind/callgrind.h>

namespace bench_support {

class Counted {
public:
    Counted() { CALLGRIND_START_INSTRUMENTATION; }
    ~Counted() { CALLGRIND_STOP_INSTRUMENTATION; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

} // namespace bench_support
