// Prints the determinism fingerprint of the det:: maths and compares it with the committed one.
// Run in the clang sanitizer build and in the GCC ThreadSanitizer build (scripts/test.sh): both
// compilers must give the same bits.
#include <cinttypes>
#include <cstdio>

#include "determinismo/HuellaMatematicaDet.h"

int main() {
  const uint64_t h = huella_det::huella();
  std::printf("huella det: %016" PRIX64 " (esperada %016" PRIX64 ")\n", h, huella_det::kHuellaEsperada);
  return h == huella_det::kHuellaEsperada ? 0 : 1;
}
