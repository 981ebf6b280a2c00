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

// Runs prepare and then f `runs` times and returns the seconds f took (prepare untimed).
template <class P, class F>
double TimePreparedRuns(int runs, P& prepare, F& f) {
  double seconds = 0.0;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    f();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return seconds;
}

// The turns: each times a numerator block and a denominator block (each returns its seconds).
template <class NumeratorBlock, class DenominatorBlock>
void TimeTurns(benchmark::State& state, NumeratorBlock&& numerator_block, DenominatorBlock&& denominator_block) {
  double numerator_seconds = 0.0, denominator_seconds = 0.0;
  bool numerator_first = true;
  for (auto _ : state) {
    double a = 0.0, b = 0.0;
    if (numerator_first) {
      a = numerator_block();
      b = denominator_block();
    } else {
      b = denominator_block();
      a = numerator_block();
    }
    numerator_first = !numerator_first;
    numerator_seconds += a;
    denominator_seconds += b;
    state.SetIterationTime(a + b);
  }
  if (denominator_seconds > 0.0) state.counters["ratio"] = numerator_seconds / denominator_seconds;
}

// Each side runs `runs` times a turn; register the benchmark with UseManualTime().
template <class Numerator, class Denominator>
void TimeTurnAbout(benchmark::State& state, int runs, Numerator&& numerator, Denominator&& denominator) {
  TimeTurns(state, [&] { return TimeBlock(runs, numerator); }, [&] { return TimeBlock(runs, denominator); });
}

// The same for a numerator whose every run needs a state made afresh (`prepare`, untimed, as a
// benchmark's paused set-up).
template <class Prepare, class Numerator, class Denominator>
void TimeTurnAboutPrepared(benchmark::State& state, int runs, Prepare&& prepare, Numerator&& numerator,
                           Denominator&& denominator) {
  TimeTurns(state, [&] { return TimePreparedRuns(runs, prepare, numerator); },
            [&] { return TimeBlock(runs, denominator); });
}

}  // namespace velta_bench
