// The benchmarks' entry point: Google Benchmark's own, with the engine's trace lines off so the
// figures are not buried in them (and printing does not count in the timings).
#include <benchmark/benchmark.h>

#include "runtime/app/Trace.h"

int main(int argc, char** argv) {
  rt::setTraceToStdout(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
