#include "EngineGrafico/Material.h"

#include <algorithm>

#include "Base/Log.h"
#include "EngineGrafico/Paleta.h"

namespace {

bool PotenciaDeDosHasta256(uint32_t v) { return v >= 1 && v <= 256 && (v & (v - 1)) == 0; }

}  // namespace

void GEMaterial::Init(uint32_t ancho, uint32_t alto, const uint8_t* pTexels, GEPaleta* pPaleta) {
  m_uAncho = ancho;
  m_uAlto = alto;
  m_pTexels = pTexels;
  m_pPaleta = pPaleta;
  m_uFlags = 0;
}

uint32_t GEMaterial::TamTexels(uint32_t alto, bool empaquetado) {
  return 256u * (empaquetado ? std::max(alto, 8u) : alto);
}

bool GEMaterial::Valido(bool conPaleta) const {
  if (!PotenciaDeDosHasta256(m_uAncho) || !PotenciaDeDosHasta256(m_uAlto)) {
    GLOG("ERR: material de %ux%u texels: el tamano debe ser potencia de dos hasta 256\n", m_uAncho, m_uAlto);
    return false;
  }
  if (!m_pTexels || (conPaleta && !m_pPaleta)) {
    GLOG("ERR: material sin texels o sin paleta\n");
    return false;
  }
  if (!conPaleta) return true;
  // Every texel value indexes the palette row.
  if (m_pPaleta->GetNumColores() < 256) {
    GLOG("ERR: paleta de material con %u colores (hacen falta 256)\n", m_pPaleta->GetNumColores());
    return false;
  }
  return true;
}
