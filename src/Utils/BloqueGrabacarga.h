#pragma once
// A fixed-size raw stretch of a saved record whose fields sit at given offsets. The object keeps
// the stretch's image: named fields are put into it before writing and taken from it after
// reading, so bytes that no field names (padding, stretches other code owns) come back as they
// were read, and a fresh object's zeroed image writes zero padding.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "Base/BytesLE.h"
#include "Utils/GrabaCarga.h"

class CBloqueCrudo {
 public:
  CBloqueCrudo(bool bGraba, std::span<uint8_t> imagen) : m_bGraba(bGraba), m_Imagen(imagen) {}

  void U32(size_t off, uint32_t& v) {
    if (m_bGraba)
      PonU32LE(&m_Imagen[off], v);
    else
      v = LeeU32LE(&m_Imagen[off]);
  }
  void I32(size_t off, int32_t& v) {
    uint32_t u = static_cast<uint32_t>(v);
    U32(off, u);
    v = static_cast<int32_t>(u);
  }
  void F32(size_t off, float& f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(off, u);
    std::memcpy(&f, &u, 4);
  }
  void Byte(size_t off, uint8_t& b) { Bytes(off, &b, 1); }
  void Bytes(size_t off, void* p, size_t n) {
    if (m_bGraba)
      std::memcpy(&m_Imagen[off], p, n);
    else
      std::memcpy(p, &m_Imagen[off], n);
  }

 private:
  bool m_bGraba;
  std::span<uint8_t> m_Imagen;
};

// Writes or reads the stretch; `campos(CBloqueCrudo&)` names its fields. A short read leaves the
// image and the fields untouched. 0 on success, 1 on failure.
template <class F>
int32_t GrabaCargaBloque(bool bGraba, std::span<uint8_t> imagen, CStreamGrabacarga* pStream, F campos) {
  CBloqueCrudo b(bGraba, imagen);
  if (bGraba) {
    campos(b);
    return GrabaCargaCampo(pStream, 1, imagen.data(), int32_t(imagen.size()));
  }
  // Read aside first (a short read must leave the image as it was); most stretches are a few
  // dozen bytes, read on the stack rather than in a block of the heap each.
  constexpr size_t kEnPila = 256;
  uint8_t pila[kEnPila];
  std::vector<uint8_t> monton;
  uint8_t* leido = pila;
  if (imagen.size() > kEnPila) {
    monton.resize(imagen.size());
    leido = monton.data();
  }
  if (GrabaCargaCampo(pStream, 0, leido, int32_t(imagen.size())) != 0) return 1;
  std::memcpy(imagen.data(), leido, imagen.size());
  campos(b);
  return 0;
}
