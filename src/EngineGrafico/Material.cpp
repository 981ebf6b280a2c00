/*
 * Holds a texture's size, texel and palette pointers, checks them for drawing and reduces the
 * picture to one sum. Init only stores the pointers and zeroes the sum, so CalculaSuma has to run
 * once texels and palette are filled, and again after either changes.
 */
#include "EngineGrafico/Material.h"

#include <algorithm>

#include "Base/Log.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/TexturaDepuracion.h"

void GEMaterial::Init(uint32_t ancho, uint32_t alto, uint8_t* pTexels, GEPaleta* pPaleta) {
  m_uAncho = ancho;
  m_uAlto = alto;
  m_pTexels = pTexels;
  m_pPaleta = pPaleta;
  m_uFlags = 0;
  m_uSuma = 0;
}

uint8_t GEMaterial::Texel(const uint8_t* pTexels, uint32_t x, uint32_t y) const {
  return pTexels[Offset(x, y, EsEmpaquetado())];
}

// Texels are visited by coordinate, so row padding never counts. The largest total, 65536 × 255 +
// 768 × 255 = 16907520, fits in 32 bits.
void GEMaterial::CalculaSuma() {
  uint32_t suma = 0;
  if (const uint8_t* t = GetTexturaDepuracion(this, m_pTexels)) {
    // The test texture is a whole 256 × 256 page; a material's own texels cover its size.
    for (uint32_t y = 0; y < std::min(m_uAlto, 256u); ++y)
      for (uint32_t x = 0; x < std::min(m_uAncho, 256u); ++x) suma += Texel(t, x, y);
  }
  GEPaleta* p = GetPaletaDepuracion(m_pPaleta);
  if (p && p->GetTripletes() && p->GetNumColores() >= 256)
    for (uint32_t i = 0; i < 768; ++i) suma += p->GetTripletes()[i];
  m_uSuma = suma;
}

uint32_t GEMaterial::TamTexels(uint32_t alto, bool empaquetado) {
  // Four packed rows take 2048 bytes, not 1024, because a strip is stored whole.
  return 256u * (empaquetado ? std::max(alto, 8u) : alto);
}

bool GEMaterial::Valido(bool conPaleta) const {
  if (!EsTamTexturaValido(m_uAncho) || !EsTamTexturaValido(m_uAlto)) {
    GLOG("ERR: material de %ux%u texels: el tamano debe ser potencia de dos hasta 256\n", m_uAncho, m_uAlto);
    return false;
  }
  if (!m_pTexels || (conPaleta && !m_pPaleta)) {
    GLOG("ERR: material sin texels o sin paleta\n");
    return false;
  }
  // Returning here keeps a null palette from being dereferenced below.
  if (!conPaleta) return true;
  // Every texel value indexes the palette row.
  if (m_pPaleta->GetNumColores() < 256) {
    GLOG("ERR: paleta de material con %u colores (hacen falta 256)\n", m_pPaleta->GetNumColores());
    return false;
  }
  return true;
}
