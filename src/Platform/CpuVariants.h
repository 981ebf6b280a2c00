#pragma once
// The tables of processor variants: the same work written for wider vector units, of which each
// caller runs the first this processor can (tests run them all against the last, which runs
// everywhere). One table is built once, in the order given, from the candidates whose features the
// processor has.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// Candidates that name vector code, which is compiled only on x86-64: they go inside this, so that
// the table compiles to the portable entry alone elsewhere.
#if defined(__x86_64__)
#define VELTA_X86_64_ONLY(...) __VA_ARGS__
#else
#define VELTA_X86_64_ONLY(...)
#endif

namespace platform {

// Processor features a variant may need, one bit each; a variant needs all the bits it names.
using CpuFeatures = uint32_t;
inline constexpr CpuFeatures kSse2 = 1u << 0;
inline constexpr CpuFeatures kAvx2 = 1u << 1;
inline constexpr CpuFeatures kBmi = 1u << 2;
inline constexpr CpuFeatures kBmi2 = 1u << 3;
inline constexpr CpuFeatures kAvx512f = 1u << 4;
inline constexpr CpuFeatures kAvx512bw = 1u << 5;
inline constexpr CpuFeatures kAvx512vl = 1u << 6;
inline constexpr CpuFeatures kAvx512dq = 1u << 7;
inline constexpr CpuFeatures kAvx512vbmi = 1u << 8;

// True when this processor has every feature of `needed` (none: true). Safe during static
// initialisation, before the runtime's own processor probe.
bool cpu_has(CpuFeatures needed);

template <class Entry>
struct VariantCandidate {
  CpuFeatures needed;
  Entry entry;
};

// The candidates whose features `has` grants, in the order given (fastest first), then the
// portable entry, last because it runs everywhere. `has` is cpu_has but for tests.
template <class Entry, class Has = bool (*)(CpuFeatures)>
std::vector<Entry> choose_variants(std::initializer_list<VariantCandidate<Entry>> candidates, Entry portable,
                                   Has has = cpu_has) {
  std::vector<Entry> chosen;
  chosen.reserve(candidates.size() + 1);
  for (const VariantCandidate<Entry>& c : candidates)
    if (has(c.needed)) chosen.push_back(c.entry);
  chosen.push_back(std::move(portable));
  return chosen;
}

}  // namespace platform
