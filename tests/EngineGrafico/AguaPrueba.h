#pragma once
// A small mesh-view store for the water tests, written byte by byte.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace prueba {

namespace agua_detalle {
inline void U32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void F32(std::vector<uint8_t>& b, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  U32(b, v);
}
}  // namespace agua_detalle

// One page (texel (x + y) & 255, grey palette), one view with one triangle (0,0) (20,0) (0,20)
// covering rows 0-19, one span per row from 0 to 20 - row.
inline std::vector<uint8_t> AlmacenAgua() {
  using agua_detalle::F32;
  using agua_detalle::U32;
  std::vector<uint8_t> m;
  for (char c : std::string("ESTANQUE")) m.push_back(uint8_t(c));
  for (uint32_t v : {3u, 1u, 20u, 0u, 20u, 0u, 0u}) U32(m, v);
  const float vs[3][4] = {{0, 0, 0, 0}, {20, 0, 255, 0}, {0, 20, 0, 255}};
  for (const auto& x : vs) {
    for (float f : x) F32(m, f);
    F32(m, 10), F32(m, 20);
    U32(m, 0), U32(m, 0), U32(m, 0), U32(m, 0);
  }
  U32(m, 0), U32(m, 40), U32(m, 80);
  m.resize(m.size() + 32);
  for (float f : {0.f, 20.f, 20.f, 0.f}) F32(m, f);
  U32(m, 0), F32(m, -20), U32(m, 0), U32(m, 0), U32(m, 0);
  for (int y = 0; y < 20; ++y) U32(m, 0), U32(m, 1);
  for (int y = 0; y < 20; ++y) U32(m, 120), U32(m, 0), U32(m, uint32_t(20 - y));
  std::vector<uint8_t> b;
  U32(b, 1), U32(b, 1), U32(b, 8 + 4 + 65536 + 1024);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) b.push_back(uint8_t(x + y));
  for (uint32_t i = 0; i < 256; ++i) U32(b, ((i >> 3) << 11) | ((i >> 2) << 5) | (i >> 3));
  U32(b, 1);
  b.insert(b.end(), m.begin(), m.end());
  return b;
}

}  // namespace prueba
