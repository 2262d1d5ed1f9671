#include <benchmark/benchmark.h>
// Benchmarks live beside this file, one source per subsystem.
