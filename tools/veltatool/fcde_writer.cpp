/*
 * Packs a colour description and the pictures of 1 to 8 views into one byte vector, appended front
 * to back. Positions known only later are first written as zeros and then patched by pon_u32. Bad
 * input returns an empty vector with the reason in error.
 */
#include "veltatool/fcde_writer.h"

namespace veltatool {
namespace {

constexpr size_t kDescripcion = 320;

// Writes low byte first whatever the host's byte order; the four bytes must already exist in b.
void pon_u32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

void anade_u32(std::vector<uint8_t>& b, uint32_t v) {
  b.resize(b.size() + 4);
  pon_u32(b, b.size() - 4, v);
}

}  // namespace

std::vector<uint8_t> fcde_container(std::span<const uint8_t> descripcion, const FcdeVistas& vistas, std::string& error) {
  if (descripcion.size() != kDescripcion) return error = "the colour description is not 320 bytes", std::vector<uint8_t>{};
  if (vistas.empty() || vistas.size() > 8) return error = "a container holds 1 to 8 views", std::vector<uint8_t>{};
  const size_t P = vistas[0].size();
  for (size_t v = 0; v < vistas.size(); ++v)
    if (vistas[v].size() != P || P == 0 || P > 10) {
      error = "view " + std::to_string(v) + " has " + std::to_string(vistas[v].size()) + " pictures, view 0 " +
              std::to_string(P) + " (1 to 10, the same in every view)";
      return {};
    }
  const uint32_t V = uint32_t(vistas.size());
  std::vector<uint8_t> f;
  anade_u32(f, 0x45444346), anade_u32(f, 0x10000), anade_u32(f, 1);
  for (int i = 0; i < 9; ++i) anade_u32(f, 0);
  f.insert(f.end(), descripcion.begin(), descripcion.end());
  // Patches byte 44, the last of the nine zeros, with 48 + 320 = 368.
  pon_u32(f, 12 + 8 * 4, uint32_t(f.size()));  // the ninth header word: the view table
  anade_u32(f, V), anade_u32(f, uint32_t(P));
  const size_t offsets = f.size();
  // Reserves the whole offset table first, so that the records can follow it while their offsets
  // are filled in.
  f.resize(f.size() + size_t(V) * P * 4);
  for (uint32_t i = 0; i < V; ++i) {
    // The file's view i is our view e (five views: the special view 4 comes first).
    const uint32_t e = V == 5 ? (i == 0 ? 4 : i - 1) : i;
    for (size_t k = 0; k < P; ++k) {
      // Tested before the cast below, so a stored offset never wraps.
      if (f.size() > UINT32_MAX) return error = "the container passes 4 GB", std::vector<uint8_t>{};
      pon_u32(f, offsets + 4 * (size_t(i) * P + k), uint32_t(f.size()));
      const std::vector<uint8_t>& r = vistas[e][k];
      f.insert(f.end(), r.begin(), r.end());
    }
  }
  return f;
}

}  // namespace veltatool
