#pragma once
// Benchmarks that free and make large blocks again in a loop: glibc would hand that memory back to
// the system on every free (its trim threshold follows the largest block freed so far, so most
// often in whichever benchmark runs first) and both sides of a ratio would time page faults.
// Calling this keeps the memory in the process instead.
#include <malloc.h>

inline void SinDevolverMemoria() {
  static const bool hecho = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    return true;
  }();
  (void)hecho;
}
