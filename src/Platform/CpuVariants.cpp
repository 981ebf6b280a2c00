/*
 * Checks a mask of required features against the running processor; off x86-64 only an empty mask
 * passes, which leaves variant tables their portable entry.
 */
#include "Platform/CpuVariants.h"

namespace platform {

bool cpu_has(CpuFeatures needed) {
#if defined(__x86_64__)
  // Tables may be built by static constructors that run before libgcc's own.
  __builtin_cpu_init();
  // Only requested bits can fail: for kAvx2 | kBmi, a missing avx512f does not matter.
  const auto lacks = [needed](CpuFeatures f, bool present) { return (needed & f) && !present; };
  return !(lacks(kSse2, __builtin_cpu_supports("sse2")) || lacks(kAvx2, __builtin_cpu_supports("avx2")) ||
           lacks(kBmi, __builtin_cpu_supports("bmi")) || lacks(kBmi2, __builtin_cpu_supports("bmi2")) ||
           lacks(kAvx512f, __builtin_cpu_supports("avx512f")) ||
           lacks(kAvx512bw, __builtin_cpu_supports("avx512bw")) ||
           lacks(kAvx512vl, __builtin_cpu_supports("avx512vl")) ||
           lacks(kAvx512dq, __builtin_cpu_supports("avx512dq")) ||
           lacks(kAvx512vbmi, __builtin_cpu_supports("avx512vbmi")));
#else
  return needed == 0;
#endif
}

}  // namespace platform
