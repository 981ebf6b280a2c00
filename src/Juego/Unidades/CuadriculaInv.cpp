#include "Juego/Unidades/CuadriculaInv.h"

#include <algorithm>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"

namespace {

void Huella(const CBicho* p, int32_t& iAncho, int32_t& iAlto) {
  const TInfoCuadricula* pInfo = p ? p->m_pInfoCuadricula : nullptr;
  iAncho = pInfo ? std::max(pInfo->iAncho, 0) : 0;
  iAlto = pInfo ? std::max(pInfo->iAlto, 0) : 0;
}

}  // namespace

int32_t CCuadriculaInv::Init(CBicho* pDueno, int32_t iAncho, int32_t iAlto, int32_t iGrafico) {
  if (iAncho < 0 || iAlto < 0) return 1;
  m_pDueno = pDueno;
  m_iAncho = iAncho;
  m_iAlto = iAlto;
  m_iGrafico = iGrafico;
  m_Colocados.clear();
  return 0;
}

bool CCuadriculaInv::Libre(int32_t x, int32_t y, int32_t iAncho, int32_t iAlto) const {
  if (x < 0 || y < 0 || iAncho > m_iAncho - x || iAlto > m_iAlto - y) return false;
  return std::none_of(m_Colocados.begin(), m_Colocados.end(), [&](const TColocado& c) {
    return x < c.x + c.iAncho && c.x < x + iAncho && y < c.y + c.iAlto && c.y < y + iAlto;
  });
}

bool CCuadriculaInv::BuscaHueco(const CBicho* pObjeto, int32_t& x, int32_t& y) const {
  int32_t iAncho = 0, iAlto = 0;
  Huella(pObjeto, iAncho, iAlto);
  for (y = 0; y + iAlto <= m_iAlto; ++y)
    for (x = 0; x + iAncho <= m_iAncho; ++x)
      if (Libre(x, y, iAncho, iAlto)) return true;
  return false;
}

bool CCuadriculaInv::Inserta(CBicho* pObjeto) {
  int32_t x = 0, y = 0;
  return BuscaHueco(pObjeto, x, y) && ColocaEn(pObjeto, x, y, 0);
}

bool CCuadriculaInv::ColocaEn(CBicho* pObjeto, int32_t x, int32_t y, int32_t iSlot) {
  if (!pObjeto || !CabeEn(pObjeto, x, y)) return false;
  Quita(pObjeto);
  int32_t iAncho = 0, iAlto = 0;
  Huella(pObjeto, iAncho, iAlto);
  m_Colocados.push_back({pObjeto, x, y, iAncho, iAlto, iSlot});
  return true;
}

bool CCuadriculaInv::CabeEn(const CBicho* pObjeto, int32_t x, int32_t y) const {
  int32_t iAncho = 0, iAlto = 0;
  Huella(pObjeto, iAncho, iAlto);
  if (x < 0 || y < 0 || iAncho > m_iAncho - x || iAlto > m_iAlto - y) return false;
  return std::none_of(m_Colocados.begin(), m_Colocados.end(), [&](const TColocado& c) {
    return c.pObjeto != pObjeto && x < c.x + c.iAncho && c.x < x + iAncho && y < c.y + c.iAlto && c.y < y + iAlto;
  });
}

void CCuadriculaInv::Quita(const CBicho* pObjeto) {
  std::erase_if(m_Colocados, [&](const TColocado& c) { return c.pObjeto == pObjeto; });
}

bool CCuadriculaInv::Contiene(const CBicho* pObjeto) const {
  return std::any_of(m_Colocados.begin(), m_Colocados.end(), [&](const TColocado& c) { return c.pObjeto == pObjeto; });
}

const CBicho* CCuadriculaInv::EnCelda(int32_t x, int32_t y) const {
  for (const TColocado& c : m_Colocados)
    if (x >= c.x && x < c.x + c.iAncho && y >= c.y && y < c.y + c.iAlto) return c.pObjeto;
  return nullptr;
}

void CCuadriculaInv::AjustaTrasCarga() {
  for (TColocado& c : m_Colocados) Huella(c.pObjeto, c.iAncho, c.iAlto);
}
