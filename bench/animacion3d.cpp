// Loading 3D animation data, against its natural baseline in the same run (counter "ratio" =
// this / baseline):
//  - CargaConReduccion: a "1040" file of 30 bones × 250 raw frames, whose tracks are reduced to
//    keys while loading, vs the same animation as a "1050" file that stores every frame as a key
//    (target ≤ 20).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Base/Stream.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "Platform/DebugOutput.h"

namespace {

using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::time_point a, Reloj::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Keys store their frame number in one byte, so kFrames can't pass 256: frame 256 would be written
// as 0.
constexpr uint32_t kHuesos = 30, kFrames = 250;

// Holds the bytes by reference, so the vector must outlive the stream.
class StreamBytes final : public CStream {
 public:
  explicit StreamBytes(const std::vector<uint8_t>& d) : m_d(d) { m_bAbierto = true; }
  int32_t Lee(void* p, int32_t n) override {
    // A read past the end is cut short rather than refused: with 10 bytes left, asking for 32
    // copies 10 and returns 10. A negative n copies nothing.
    const int32_t k = std::max(0, std::min(n, int32_t(m_d.size()) - m_pos));
    std::memcpy(p, m_d.data() + m_pos, size_t(k));
    m_pos += k;
    return k;
  }
  bool FinDeFichero() override { return m_pos >= int32_t(m_d.size()); }
  int32_t Posiciona(int32_t off, int32_t o) override {
    // POS_FINAL adds the offset to the size, so a negative one steps back from the end; an origin
    // other than these two counts from the start. The result is clamped to the data, which keeps
    // the subtraction in Lee from going negative.
    m_pos = std::clamp(o == POS_ACTUAL ? m_pos + off : o == POS_FINAL ? int32_t(m_d.size()) + off : off, 0,
                       int32_t(m_d.size()));
    return 0;
  }
  int32_t DamePosicion() override { return m_pos; }
  int32_t DameTamano() override { return int32_t(m_d.size()); }

 private:
  const std::vector<uint8_t>& m_d;
  int32_t m_pos = 0;
};

struct Escritor {
  std::vector<uint8_t> b;
  void u8(uint32_t v) { b.push_back(uint8_t(v)); }
  // Low byte first whatever the host's byte order; the wider writers build on this one.
  void u16(uint32_t v) { u8(v), u8(v >> 8); }
  void u32(uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
  void f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    u32(u);
  }
  void nombre(const std::string& s) {
    // Names fill a fixed 32 bytes, and copying at most 31 leaves a closing zero.
    char n[32] = {};
    std::memcpy(n, s.data(), std::min<size_t>(s.size(), 31));
    b.insert(b.end(), n, n + 32);
  }
};

// Bone b at frame f: a sway and a swing about two axes at speeds of its own.
void Pose(uint32_t b, uint32_t f, float p[3], float q[4]) {
  // Bone 0 runs at speed 1.0 and bone 29 at 3.9, so no two bones share the same track.
  const double t = f / 25.0, k = 1.0 + b * 0.1;
  p[0] = float(2.0 * std::sin(t * k)), p[1] = float(std::cos(t * 0.7 * k)), p[2] = float(0.5 * std::sin(t * 1.3));
  const double a = 0.6 * std::sin(t * k), c = 0.4 * std::cos(t * 0.5 * k);
  // Product of two half-angle rotations, about x and then y, stored x, y, z, w. Its length is 1,
  // so each component stays within the range the 16-bit keys can hold.
  const double ca = std::cos(a / 2), sa = std::sin(a / 2), cc = std::cos(c / 2), sc = std::sin(c / 2);
  q[0] = float(sa * cc), q[1] = float(ca * sc), q[2] = float(sa * sc), q[3] = float(ca * cc);
}

// The animation in version "1040" (raw frames) or "1050" (every frame a key), written field by
// field as veltatool does.
std::vector<uint8_t> Animacion(bool claves) {
  Escritor e;
  e.u32(0x424D444Cu);
  e.b.insert(e.b.end(), {uint8_t('1'), uint8_t('0'), uint8_t(claves ? '5' : '4'), uint8_t('0')});
  e.u32(kHuesos), e.u32(1);
  e.u32(0);                      // no materials
  e.u32(0), e.u32(kHuesos);      // no objects
  for (uint32_t b = 0; b < kHuesos; ++b) {
    // The bones form one chain: the root has no parent, and each other bone hangs from the one
    // before.
    e.u32(b == 0 ? 0xFFFFFFFFu : b - 1);
    e.f32(0), e.f32(0), e.f32(float(b));
    e.nombre("Hueso" + std::to_string(b));
    e.u32(0);
  }
  float p[3], q[4];
  for (uint32_t b = 0; b < kHuesos; ++b) {
    e.u32(kFrames);
    if (!claves) {
      for (uint32_t f = 0; f < kFrames; ++f) {
        Pose(b, f, p, q);
        // A raw frame takes 36 bytes, with position and rotation together.
        e.f32(float(f)), e.u32(2);
        for (float v : p) e.f32(v);
        for (float v : q) e.f32(v);
      }
      continue;
    }
    // Here positions and rotations are two separate key lists, each led by its own count, so the
    // frames are walked twice.
    for (uint32_t f = 0; f < kFrames; ++f) {
      Pose(b, f, p, q);
      e.u8(f);
      // Signed fixed point with 8 fraction bits: -0.5 becomes -128, written as 0xFF80.
      for (float v : p) e.u16(uint32_t(int32_t(std::trunc(v * 256.0))) & 0xFFFF);
    }
    e.u32(kFrames);
    for (uint32_t f = 0; f < kFrames; ++f) {
      Pose(b, f, p, q);
      e.u8(f);
      for (float v : q) e.u16(uint32_t(int32_t(std::trunc(v * 32767.0))) & 0xFFFF);
    }
  }
  e.nombre("Todo");
  e.u32(claves ? kFrames : kFrames - 1), e.u32(0), e.u32(0), e.u32(0), e.u32(0), e.u32(0), e.u32(0);
  e.u32(kHuesos);
  for (uint32_t b = 0; b < kHuesos; ++b) e.u32(b), e.u32(b);
  return e.b;
}

void CargaConReduccion(benchmark::State& state) {
  platform::set_debug_output_sink([](std::string_view) {});
  const std::vector<uint8_t> crudo = Animacion(false), claves = Animacion(true);
  GEDatosAnimacion3d d;
  double op = 0, base = 0;
  uint32_t clavesGuardadas = 0;
  for (auto _ : state) {
    // New streams each iteration, so both loads start at byte 0.
    StreamBytes a(crudo), b(claves);
    auto t0 = Reloj::now();
    const int32_t r1 = d.CargaDeStream(&a, "crudo");
    auto t1 = Reloj::now();
    // Counted between the two timed spans, before the second load reuses d, and reset so the
    // counter shows one load's keys rather than a sum.
    clavesGuardadas = 0;
    for (uint32_t i = 0; i < d.GetNumPistas(); ++i) clavesGuardadas += d.GetPista(i)->m_uNumPosiciones + d.GetPista(i)->m_uNumRotaciones;
    auto t2 = Reloj::now();
    const int32_t r2 = d.CargaDeStream(&b, "claves");
    auto t3 = Reloj::now();
    if (r1 != 0 || r2 != 0) {
      state.SkipWithError("animacion no cargada");
      return;
    }
    op += Segundos(t0, t1), base += Segundos(t2, t3);
    // Only the reducing load counts as iteration time; the baseline shows up through the ratio
    // alone.
    state.SetIterationTime(Segundos(t0, t1));
  }
  // Quotient of the times summed over all iterations, not a mean of per-iteration quotients.
  state.counters["ratio"] = op / base;
  state.counters["claves"] = clavesGuardadas;
}
BENCHMARK(CargaConReduccion)->UseManualTime();

}  // namespace
