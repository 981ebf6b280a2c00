#pragma once
// Both sides of a ratio timed turn about inside one benchmark.
//
// On a shared host this machine's speed changes by up to 2x for a tenth of a second to a second
// and a half at a time, about as long as one repetition of a benchmark: two benchmarks timed apart
// then read slow or fast by chance, and the quotient of their medians swings with it. Here each
// iteration times a block of the numerator's work and a block of the denominator's, one right
// after the other and in alternating order, so that a change of speed falls on both alike. The
// iteration's time is the turn's (both blocks); the counter "ratio" is the numerator's whole time
// over the denominator's (a Ratio names this benchmark as its "paired" figure).
#include <benchmark/benchmark.h>

#include <chrono>

namespace velta_bench {

// Runs f `runs` times and returns the seconds taken.
template <class F>
double TimeBlock(int runs, F& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each side runs `runs` times a turn; register the benchmark with UseManualTime().
template <class Numerator, class Denominator>
void TimeTurnAbout(benchmark::State& state, int runs, Numerator&& numerator, Denominator&& denominator) {
  double numerator_seconds = 0.0, denominator_seconds = 0.0;
  bool numerator_first = true;
  for (auto _ : state) {
    double a = 0.0, b = 0.0;
    if (numerator_first) {
      a = TimeBlock(runs, numerator);
      b = TimeBlock(runs, denominator);
    } else {
      b = TimeBlock(runs, denominator);
      a = TimeBlock(runs, numerator);
    }
    numerator_first = !numerator_first;
    numerator_seconds += a;
    denominator_seconds += b;
    state.SetIterationTime(a + b);
  }
  if (denominator_seconds > 0.0) state.counters["ratio"] = numerator_seconds / denominator_seconds;
}

}  // namespace velta_bench
