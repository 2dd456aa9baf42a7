// The benchmarks' main: Google Benchmark's own, then the window closed (bench/BenchWindow.h)
// before the program's statics go.
#include "bench/BenchWindow.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench_support::closeHiddenWindow();
    return 0;
}
