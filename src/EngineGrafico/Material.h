#pragma once
// GEMaterial: the texture of a textured or light-spot polygon. Texels are 8-bit palette indices;
// the linear layout keeps rows of 256 bytes whatever the width, the packed layout keeps eight-row
// strips with each column of a strip contiguous (a texture of fewer than 8 rows still takes 8).
// STAND-IN(subsystem 5): only the fields the rasterisers read; the material container comes with the 3D
// background.
#include <cstdint>

class GEPaleta;

struct GEMaterial {

  static constexpr uint32_t FLAG_EMPAQUETADO = 1;

  // Size, texels and palette; the flags are cleared. Neither the texels nor the palette are taken
  // over: they must outlive every draw with the material.
  void Init(uint32_t ancho, uint32_t alto, const uint8_t* pTexels, GEPaleta* pPaleta);

  bool EsEmpaquetado() const { return (m_uFlags & FLAG_EMPAQUETADO) != 0; }
  // Bytes the texel buffer of a width-W (≤ 256) texture of `alto` rows needs in either layout.
  static uint32_t TamTexels(uint32_t alto, bool empaquetado);
  // True when the size is a pair of powers of two up to 256, the texels exist and (conPaleta)
  // a palette of 256 colours; false otherwise, with the reason logged.
  bool Valido(bool conPaleta = true) const;

  uint32_t m_uFlags = 0;
  const uint8_t* m_pTexels = nullptr;
  GEPaleta* m_pPaleta = nullptr;
  uint32_t m_uAncho = 0;
  uint32_t m_uAlto = 0;
};
