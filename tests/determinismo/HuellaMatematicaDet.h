#pragma once
// The determinism fingerprint of the det:: maths: a million evaluations over a fixed sweep of
// arguments, hashed bit by bit (FNV-1a). The Base test suite and the huella_det program (run in
// the clang sanitizer build and the GCC ThreadSanitizer build) compare it with kHuellaEsperada:
// a compiler, flag or library that changes one bit of one result fails CI.
#include <bit>
#include <cstdint>

#include "Base/MatematicaDet.h"

namespace huella_det {

inline constexpr uint64_t kHuellaEsperada = 0x695036E460DD3EB1u;
inline constexpr int kVueltas = 100000;  // ten functions per turn

// xorshift64*: the arguments come from integers only.
struct Generador {
  uint64_t estado;
  uint64_t siguiente() {
    estado ^= estado >> 12;
    estado ^= estado << 25;
    estado ^= estado >> 27;
    return estado * 0x2545F4914F6CDD1Du;
  }
};

// A double with a random mantissa and an exponent in [emin, emax], built from its bits (nothing
// is rounded), negative half of the time when `con_signo`.
inline double argumento(Generador& g, int emin, int emax, bool con_signo) {
  const uint64_t r = g.siguiente();
  const auto exponente = static_cast<uint64_t>(emin + static_cast<int>((r >> 52) % static_cast<uint64_t>(emax - emin + 1)));
  const uint64_t signo = con_signo ? (r >> 63) << 63 : 0;
  return std::bit_cast<double>(signo | ((exponente + 1023) << 52) | (g.siguiente() & 0x000FFFFFFFFFFFFFu));
}

inline void mezcla(uint64_t& h, double v) {
  const uint64_t bits = v != v ? 0x7FF8000000000000u : std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) {
    h ^= (bits >> (8 * i)) & 0xFF;
    h *= 0x100000001B3u;
  }
}

inline uint64_t huella() {
  Generador g{0x9E3779B97F4A7C15u};
  uint64_t h = 0xCBF29CE484222325u;
  for (int i = 0; i < kVueltas; ++i) {
    // Small, medium (Cody-Waite) and huge (Payne-Hanek) angles in turn.
    static constexpr int kTrig[3][2] = {{-30, 3}, {3, 20}, {20, 1023}};
    const double a = argumento(g, kTrig[i % 3][0], kTrig[i % 3][1], true);
    mezcla(h, det::sin(a));
    mezcla(h, det::cos(a));
    mezcla(h, det::tan(a));
    const double u = argumento(g, -30, 0, true);  // a few past 1: NaN
    mezcla(h, det::asin(u));
    mezcla(h, det::acos(u));
    mezcla(h, det::atan(argumento(g, -40, 80, true)));
    // One argument per statement: the order in which a call's arguments are evaluated is
    // unspecified, and GCC and clang choose differently.
    const double y2 = argumento(g, -20, 20, true);
    const double x2 = argumento(g, -20, 20, true);
    mezcla(h, det::atan2(y2, x2));
    mezcla(h, det::exp(argumento(g, -20, 9, true)));  // past both ends of the range
    mezcla(h, det::log(argumento(g, -1022, 1023, false)));
    if (i % 4 == 0) {  // negative bases with whole exponents
      const double y = static_cast<double>(static_cast<int>(g.siguiente() % 61) - 30);
      const double x = argumento(g, -4, 4, true);
      mezcla(h, det::pow(x, y));
    } else {
      const double x = argumento(g, -4, 4, false);
      const double y = argumento(g, -10, 6, true);
      mezcla(h, det::pow(x, y));
    }
  }
  return h;
}

}  // namespace huella_det
