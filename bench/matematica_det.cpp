// The deterministic maths against the C library, function by function, on arguments of the
// ranges the world uses (angles of a few turns, ratios, distances); prints det / libm per function.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"

namespace {

// Times each function by summing its results over pregenerated arguments, with one template body
// for both the det and the C library side, so that a pair differs only in the function called. The
// arguments are built before main starts, and Registra hands their addresses to the benchmarks.
// The name prefixes "det/" and "libm/" are what later lets Reportero pair the times, so they must
// match there and in Registra.
constexpr int kN = 4096;

struct Argumentos {
  std::vector<double> angulo, unidad, real, exponente, positivo, base;
  Argumentos() {
    // The fixed seed gives each run the same arguments. It must not be zero, because the shifts
    // and xors below would then yield zero for ever.
    uint64_t s = 0x2545F4914F6CDD1Du;
    auto uniforme = [&](double lo, double hi) {
      s ^= s >> 12;
      s ^= s << 25;
      s ^= s >> 27;
      // The shift keeps the top 53 bits, which a double holds exactly, and the scale brings them
      // into [0, 1). A kept value of 2^52 gives 0.5, which for the range -20 to 20 becomes 0.
      return lo + (hi - lo) * static_cast<double>((s * 0x2545F4914F6CDD1Du) >> 11) * 0x1p-53;
    };
    // All six vectors draw from one sequence in turn, so adding or reordering a draw changes the
    // values of the others too.
    for (int i = 0; i < kN; ++i) {
      angulo.push_back(uniforme(-20.0, 20.0));
      unidad.push_back(uniforme(-1.0, 1.0));
      real.push_back(uniforme(-1000.0, 1000.0));
      exponente.push_back(uniforme(-30.0, 30.0));
      // Staying above zero keeps log finite; likewise the positive base below keeps pow from
      // returning NaN for fractional exponents.
      positivo.push_back(uniforme(1e-3, 1e4));
      base.push_back(uniforme(0.1, 10.0));
    }
  }
};
const Argumentos g_args;

template <double (*F)(double)>
void Uno(benchmark::State& st, const std::vector<double>* a) {
  for (auto _ : st) {
    double suma = 0;
    for (double x : *a) suma += F(x);
    benchmark::DoNotOptimize(suma);
  }
  st.SetItemsProcessed(st.iterations() * kN);
}

template <double (*F)(double, double)>
void Dos(benchmark::State& st, const std::vector<double>* a, const std::vector<double>* b) {
  for (auto _ : st) {
    double suma = 0;
    for (int i = 0; i < kN; ++i) suma += F((*a)[i], (*b)[i]);
    benchmark::DoNotOptimize(suma);
  }
  st.SetItemsProcessed(st.iterations() * kN);
}

// These wrappers give the templates one function of the exact signature, where the std names are
// overload sets.
double c_sin(double x) { return std::sin(x); }
double c_cos(double x) { return std::cos(x); }
double c_tan(double x) { return std::tan(x); }
double c_asin(double x) { return std::asin(x); }
double c_acos(double x) { return std::acos(x); }
double c_atan(double x) { return std::atan(x); }
double c_exp(double x) { return std::exp(x); }
double c_log(double x) { return std::log(x); }
double c_atan2(double y, double x) { return std::atan2(y, x); }
double c_pow(double x, double y) { return std::pow(x, y); }

void Registra() {
  struct Una {
    const char* nombre;
    void (*det)(benchmark::State&, const std::vector<double>*);
    void (*libm)(benchmark::State&, const std::vector<double>*);
    const std::vector<double>* args;
  };
  const Una unas[] = {
      {"sin", Uno<det::sin>, Uno<c_sin>, &g_args.angulo},       {"cos", Uno<det::cos>, Uno<c_cos>, &g_args.angulo},
      {"tan", Uno<det::tan>, Uno<c_tan>, &g_args.angulo},       {"asin", Uno<det::asin>, Uno<c_asin>, &g_args.unidad},
      {"acos", Uno<det::acos>, Uno<c_acos>, &g_args.unidad},    {"atan", Uno<det::atan>, Uno<c_atan>, &g_args.real},
      {"exp", Uno<det::exp>, Uno<c_exp>, &g_args.exponente},    {"log", Uno<det::log>, Uno<c_log>, &g_args.positivo},
  };
  for (const Una& u : unas) {
    benchmark::RegisterBenchmark((std::string("det/") + u.nombre).c_str(), u.det, u.args);
    benchmark::RegisterBenchmark((std::string("libm/") + u.nombre).c_str(), u.libm, u.args);
  }
  benchmark::RegisterBenchmark("det/atan2", Dos<det::atan2>, &g_args.real, &g_args.real);
  benchmark::RegisterBenchmark("libm/atan2", Dos<c_atan2>, &g_args.real, &g_args.real);
  benchmark::RegisterBenchmark("det/pow", Dos<det::pow>, &g_args.base, &g_args.exponente);
  benchmark::RegisterBenchmark("libm/pow", Dos<c_pow>, &g_args.base, &g_args.exponente);
}

// Remembers the time of each run to print the ratios at the end.
class Reportero : public benchmark::ConsoleReporter {
 public:
  // Later writes replace earlier ones under the same name, so a median reported after its
  // repetitions is the time that stays.
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions, the median stands for the function (the other aggregates are not times).
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        tiempos_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Ratios() const {
    for (const auto& [nombre, t] : tiempos_) {
      // Only det entries start a line; one whose libm partner was filtered out of the run prints
      // nothing. Times of 30 and 20 print 1.50.
      if (nombre.rfind("det/", 0) != 0) continue;
      const auto base = tiempos_.find("libm/" + nombre.substr(4));
      if (base != tiempos_.end() && base->second > 0)
        std::printf("ratio det/libm %-6s %.2f\n", nombre.substr(4).c_str(), t / base->second);
    }
  }

 private:
  std::map<std::string, double> tiempos_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Registra();
  Reportero reportero;
  // Registration has to come before this call, and the ratios after it, once the reporter has
  // received the times.
  benchmark::RunSpecifiedBenchmarks(&reportero);
  reportero.Ratios();
  benchmark::Shutdown();
  return 0;
}
