// veltatool sonfis: hand-built blocks of the world's physical sounds (their part of a saved game)
// for the fuzz seeds and the loader tests. Written field by field from the block's layout, apart
// from the game's reader.
//
//   sonfis VARIANT OUT
// VARIANT: valido        a started manager with one preloaded FLI (LLV1), one continuous sound
//                        of LLV1 along two points, the 235 rows of the repeat table and no stream
//          vacio         a manager that was never started (the flag byte 0 alone)
//          truncado      the valid block cut inside the repeat table
//          cuenta_mala   the continuous sound claims 100000 points
//          tabla_mala    the repeat table's count reads 236
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace {

using veltatool::put_u32;

struct Escritor {
  std::vector<uint8_t> b;
  void u8(uint32_t v) { b.push_back(uint8_t(v)); }
  void u32(uint32_t v) { put_u32(b, v); }
  void f32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(v);
  }
  void tag(const char* t) { b.insert(b.end(), t, t + 4); }
  void fli(const char* t) {
    u32((uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
        uint32_t(uint8_t(t[3])));
  }
};

std::vector<uint8_t> Bloque(const std::string& v) {
  Escritor w;
  if (v == "vacio") {
    w.u8(0);
    return w.b;
  }
  w.u8(1);
  w.f32(1.0f), w.f32(1.0f), w.f32(1.0f);           // volume, zoom factor, zoom
  w.u32(0), w.u32(0), w.u32(640), w.u32(480);      // view rectangle
  w.u32(2), w.u32(1);                              // last ids
  w.tag("GEST");
  const float cam[12] = {1, 0, 0, 0, 0, -1, 0, -1, 0, 0, 0, 0};
  for (float f : cam) w.f32(f);
  w.u32(1), w.fli("LLV1");                         // preloaded
  w.u32(1);                                        // one continuous sound
  w.fli("LLV1"), w.u32(7), w.u32(2), w.f32(0.8f);  // FLI, handle, id, base volume
  w.u8(1), w.u8(0), w.u8(0), w.u8(0);              // positional
  w.u32(0), w.u32(v == "cuenta_mala" ? 100000 : 2), w.u32(0), w.u32(3);
  w.u8(1), w.u8(0), w.u8(0), w.u8(0);
  w.f32(0), w.f32(0);                              // listening point
  w.u32(1);                                        // points follow
  w.f32(0), w.f32(0), w.f32(0), w.f32(100), w.f32(0), w.f32(0);
  w.u32(v == "tabla_mala" ? 236 : 235);
  for (int i = 0; i < 235; ++i) {
    w.fli(i == 0 ? "PIST" : "ZZZZ");
    w.u8(1), w.u8(0), w.u8(0), w.u8(0), w.u32(i == 0 ? 250 : 0), w.u8(0), w.u8(0), w.u8(0), w.u8(0), w.u32(0);
  }
  w.u32(0);                                        // no streams
  w.tag("GEST");
  if (v == "truncado") w.b.resize(w.b.size() - 2000);
  return w.b;
}

int run(std::span<char*> args) {
  static const char* const kVariantes[] = {"valido", "vacio", "truncado", "cuenta_mala", "tabla_mala"};
  bool conocida = false;
  if (args.size() == 2)
    for (const char* k : kVariantes) conocida |= std::string(args[0]) == k;
  if (!conocida) {
    std::fprintf(stderr, "veltatool sonfis: VARIANT OUT (valido|vacio|truncado|cuenta_mala|tabla_mala)\n");
    return 2;
  }
  if (!veltatool::write_file(args[1], Bloque(args[0]))) {
    std::fprintf(stderr, "veltatool sonfis: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

veltatool::Registro registro("sonfis", "sonfis valido|vacio|truncado|cuenta_mala|tabla_mala OUT", run);

}  // namespace
