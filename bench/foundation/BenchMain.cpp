// The one main of the foundation benchmark program; benchmarks live in the other files.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
