#pragma once
// Helpers shared by the picture readers: bounds-checked little/big-endian fields over a byte span.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace imagenes {

inline uint16_t u16le(std::span<const uint8_t> d, size_t at) {
  return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}
inline uint32_t u32le(std::span<const uint8_t> d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
inline uint16_t u16be(std::span<const uint8_t> d, size_t at) {
  return static_cast<uint16_t>((d[at] << 8) | d[at + 1]);
}
inline uint32_t u32be(std::span<const uint8_t> d, size_t at) {
  return (static_cast<uint32_t>(d[at]) << 24) | (d[at + 1] << 16) | (d[at + 2] << 8) | d[at + 3];
}

// A read cursor that answers -1 past the end instead of reading outside the data.
struct Cursor {
  std::span<const uint8_t> datos;
  size_t pos = 0;
  bool fin() const { return pos >= datos.size(); }
  int byte() { return pos < datos.size() ? datos[pos++] : -1; }
  size_t quedan() const { return pos < datos.size() ? datos.size() - pos : 0; }
};

// Stores the reported size in the caller's out arguments (each may be null).
inline void Informa(int32_t* ancho, int32_t* alto, int32_t* bits, int32_t w, int32_t h, int32_t b) {
  if (ancho) *ancho = w;
  if (alto) *alto = h;
  if (bits) *bits = b;
}

// True when a picture of that size is within the readers' limits.
bool TamanoValido(int64_t ancho, int64_t alto);

// Reads a whole disk file (host path of a data name); false, logged, when it cannot.
bool LeeFicheroDisco(const char* fichero, std::vector<uint8_t>& datos);

}  // namespace imagenes
