#pragma once
// GEMaterial: the texture of a textured polygon (background geometry, models, light spots). Texels
// are 8-bit palette indices with rows of 256 bytes whatever the width; the tiled layout keeps
// eight-row strips with each column of a strip contiguous (a texture of fewer than 8 rows still
// takes 8). Materials of the geometry and the models live in a GEContenedorMateriales, which packs
// their texels into shared 256 × 256 pages.
#include <cstdint>

class GEPaleta;

struct GEMaterial {
  static constexpr uint32_t FLAG_EMPAQUETADO = 1;           // texels in the tiled layout
  static constexpr uint32_t FLAG_PROYECTADO = 0x10;         // coordinates projected from the world position
  static constexpr uint32_t FLAG_SIN_COORDENADAS = 0x20;    // no texture coordinates

  // Size, texels and palette; flags and checksum are cleared. Neither the texels nor the palette
  // are taken over: they must outlive every draw with the material.
  void Init(uint32_t ancho, uint32_t alto, uint8_t* pTexels, GEPaleta* pPaleta);
  // The checksum: every texel byte of the width × height texture plus the palette's 768 RGB
  // bytes, both read through the texture test mode. Texels are read in the material's own layout.
  void CalculaSuma();
  // The texel of column x, row y (both inside the texture) in the material's layout.
  uint8_t Texel(const uint8_t* pTexels, uint32_t x, uint32_t y) const;

  bool EsEmpaquetado() const { return (m_uFlags & FLAG_EMPAQUETADO) != 0; }
  // Bytes the texel buffer of a width-W (≤ 256) texture of `alto` rows needs in either layout.
  static uint32_t TamTexels(uint32_t alto, bool empaquetado);
  // Byte offset of column x, row y inside a texture or a page in either layout.
  static uint32_t Offset(uint32_t x, uint32_t y, bool empaquetado) {
    return empaquetado ? (y >> 3) * 2048u + x * 8u + (y & 7u) : y * 256u + x;
  }
  // True when the size is a pair of powers of two up to 256, the texels exist and (conPaleta)
  // a palette of 256 colours; false otherwise, with the reason logged.
  bool Valido(bool conPaleta = true) const;

  uint32_t m_uFlags = 0;
  uint32_t m_uSuma = 0;
  char m_szNombre[32] = {};  // NUL-padded; empty for background materials
  uint8_t* m_pTexels = nullptr;
  GEPaleta* m_pPaleta = nullptr;
  uint32_t m_uAncho = 0;
  uint32_t m_uAlto = 0;
  float m_fAlturaProyeccion = 0;  // FLAG_PROYECTADO: height of the projection plane
  float m_fEscalaProyeccionU = 0;
  float m_fEscalaProyeccionV = 0;
};

// True for 1, 2, 4, ..., 256.
inline bool EsTamTexturaValido(uint32_t v) { return v >= 1 && v <= 256 && (v & (v - 1)) == 0; }
