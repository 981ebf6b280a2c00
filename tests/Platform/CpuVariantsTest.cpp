#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/CpuVariants.h"

namespace VELTA_UNICO {

using platform::CpuFeatures;

struct Variant {
  const char* name;
  int tag;
};

std::string Names(const std::vector<Variant>& v) {
  std::string s;
  for (const Variant& e : v) s += std::string(s.empty() ? "" : " ") + e.name;
  return s;
}

// A processor that has exactly the features given.
struct FakeCpu {
  CpuFeatures present;
  bool operator()(CpuFeatures needed) const { return (needed & ~present) == 0; }
};

// The table a widest-first list of four candidates gives on processors with several feature
// sets: the order is kept, a candidate appears only if every one of its features is present, and
// the portable entry is always there, last.
TEST(CpuVariants, KeepsOrderTakesOnlyCandidatesWithAllFeaturesAndEndsPortable) {
  using namespace platform;
  const auto table = [](CpuFeatures present) {
    return choose_variants<Variant>({{kAvx512f | kAvx512bw | kAvx512vbmi, {"vbmi", 1}},
                                     {kAvx512f | kAvx512bw, {"avx512", 2}},
                                     {kAvx2 | kBmi2, {"avx2", 3}},
                                     {kSse2, {"sse2", 4}}},
                                    {"portable", 5}, FakeCpu{present});
  };
  const struct {
    CpuFeatures present;
    const char* expected;
  } cases[] = {
      {0, "portable"},
      {kSse2, "sse2 portable"},
      {kSse2 | kAvx2, "sse2 portable"},  // bmi2 missing
      {kSse2 | kAvx2 | kBmi2, "avx2 sse2 portable"},
      {kSse2 | kAvx2 | kBmi2 | kAvx512f, "avx2 sse2 portable"},  // bw missing
      {kSse2 | kAvx2 | kBmi2 | kAvx512f | kAvx512bw, "avx512 avx2 sse2 portable"},
      {kAvx512f | kAvx512bw | kAvx512vbmi, "vbmi avx512 portable"},
      {~CpuFeatures(0), "vbmi avx512 avx2 sse2 portable"},
  };
  for (const auto& c : cases) {
    const std::vector<Variant> v = table(c.present);
    EXPECT_EQ(Names(v), c.expected) << "features " << c.present;
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back().tag, 5);
  }
}

// A table with no candidates (what every table is on a processor family without vector variants)
// is the portable entry alone; a candidate that needs nothing is always taken.
TEST(CpuVariants, NoCandidatesGivesPortableAloneAndNoFeaturesIsAlwaysMet) {
  EXPECT_EQ(Names(platform::choose_variants<Variant>({}, {"portable", 0})), "portable");
  EXPECT_EQ(Names(platform::choose_variants<Variant>({{0, {"plain", 1}}}, {"portable", 0}, FakeCpu{0})),
            "plain portable");
  EXPECT_TRUE(platform::cpu_has(0));
}

// The real probe agrees with itself feature by feature: a set is present exactly when each of
// its features is, and x86-64 always has SSE2.
TEST(CpuVariants, ProbeNeedsEveryFeatureOfASet) {
  using namespace platform;
  const CpuFeatures all[] = {kSse2, kAvx2, kBmi, kBmi2, kAvx512f, kAvx512bw, kAvx512vl, kAvx512dq, kAvx512vbmi};
  for (CpuFeatures a : all)
    for (CpuFeatures b : all) EXPECT_EQ(cpu_has(a | b), cpu_has(a) && cpu_has(b)) << a << " " << b;
#if defined(__x86_64__)
  EXPECT_TRUE(cpu_has(kSse2));
  EXPECT_EQ(cpu_has(kAvx2), __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(cpu_has(kAvx512vbmi), __builtin_cpu_supports("avx512vbmi") != 0);
#endif
}

}  // namespace VELTA_UNICO
