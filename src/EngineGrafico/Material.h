#pragma once
// GEMaterial: the texture of a textured or light-spot polygon (what the raster core reads of it).
#include <cstdint>

class GEPaleta;

struct GEMaterial {
  static constexpr uint32_t FLAG_EMPAQUETADO = 1;  // texels in strip order

  uint32_t m_uFlags = 0;
  const uint8_t* m_pTexels = nullptr;  // 8-bit indices, rows of 256 bytes; not owned
  GEPaleta* m_pPaleta = nullptr;       // not owned
  uint32_t m_uAncho = 0, m_uAlto = 0;

  // Size, texels and palette (not owned); the flags cleared.
  void Init(uint32_t ancho, uint32_t alto, const uint8_t* texels, GEPaleta* paleta) {
    m_uAncho = ancho, m_uAlto = alto, m_pTexels = texels, m_pPaleta = paleta, m_uFlags = 0;
  }
};
