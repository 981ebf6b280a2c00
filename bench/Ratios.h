#pragma once
// Ratios between benchmarks of one run, printed under the usual table with their goals.
//
// A program that states its goals as ratios defines its main with VELTA_BENCHMARK_MAIN and a list
// of Ratio. Each ratio compares the median of the repetitions when the run is repeated
// (--benchmark_repetitions), else the single measurement; a ratio whose benchmarks were filtered
// out or failed is listed as not measured. A ratio with a paired benchmark (TurnoAlterno.h: both
// sides timed turn about) reads that benchmark's counter "ratio" (its median when repeated)
// instead, and the quotient of the two sides' medians only when the paired one did not run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velta_bench {

enum class Measure {
  Time,        // real time per iteration: numerator / denominator
  Throughput,  // bytes per second: numerator / denominator
};

struct Ratio {
  std::string name;
  std::string numerator, denominator;  // benchmark names, as the table prints them without suffixes
  Measure measure;
  double goal;
  bool at_least;  // the ratio must be >= goal (else <= goal)
  // A figure only, its goal given up for a fairer line: printed with this instead of a goal.
  const char* restated = nullptr;
  // The benchmark timing numerator and denominator turn about, as the table prints it.
  const char* paired = nullptr;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios) : ConsoleReporter(OO_None), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate ? run.aggregate_name != "median" : run.repetitions > 1) continue;
      Value& v = values_[run.run_name.str()];
      v.seconds = run.real_accumulated_time / double(run.iterations);
      auto bytes = run.counters.find("bytes_per_second");
      v.bytes_per_second = bytes == run.counters.end() ? 0.0 : double(bytes->second);
      auto ratio = run.counters.find("ratio");
      v.ratio = ratio == run.counters.end() ? 0.0 : double(ratio->second);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios (medians when repeated):\n");
    for (const Ratio& r : ratios_) {
      if (r.paired) {
        auto p = values_.find(r.paired);
        if (p != values_.end() && p->second.ratio > 0.0) {
          Print(r, p->second.ratio);
          continue;
        }
      }
      auto a = values_.find(r.numerator), b = values_.find(r.denominator);
      if (a == values_.end() || b == values_.end()) {
        std::printf("  %-52s not measured (%s)\n", r.name.c_str(),
                    (a == values_.end() ? r.numerator : r.denominator).c_str());
        continue;
      }
      const bool time = r.measure == Measure::Time;
      const double den = time ? b->second.seconds : b->second.bytes_per_second;
      if (den <= 0.0) continue;
      Print(r, (time ? a->second.seconds : a->second.bytes_per_second) / den);
    }
    std::fflush(stdout);
  }

 private:
  struct Value {
    double seconds = 0.0;
    double bytes_per_second = 0.0;
    double ratio = 0.0;  // a paired benchmark's counter
  };

  static void Print(const Ratio& r, double ratio) {
    if (r.restated) {
      std::printf("  %-52s %8.3f  restated: %s\n", r.name.c_str(), ratio, r.restated);
      return;
    }
    const bool met = r.at_least ? ratio >= r.goal : ratio <= r.goal;
    std::printf("  %-52s %8.3f  goal %s %.3f  %s\n", r.name.c_str(), ratio, r.at_least ? ">=" : "<=", r.goal,
                met ? "met" : "NOT MET");
  }
  std::vector<Ratio> ratios_;
  std::map<std::string, Value> values_;
};

inline int run_with_ratios(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace velta_bench

#define VELTA_BENCHMARK_MAIN(...) \
  int main(int argc, char** argv) { return velta_bench::run_with_ratios(argc, argv, {__VA_ARGS__}); }
