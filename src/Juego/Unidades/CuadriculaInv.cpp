/*
 * Keeps a list of placed objects, each with its top-left cell, and works out from it which object
 * covers a cell and where another one fits. No board of cells is stored: every query walks the
 * entries and reads the footprint through the object, so a listed object must outlive its entry.
 * Anade searches with BuscaHueco, which tries cells through CabeEn, and the entry is then stored
 * by Lista. The grid owns the entries it allocates but never deletes the objects they point to.
 */
#include "Juego/Unidades/CuadriculaInv.h"

#include <utility>

#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"

namespace {

// The object's footprint in cells (0 x 0 without one).
void Huella(const CBicho* p, int32_t& iAncho, int32_t& iAlto) {
  // A null object, a null info pointer or a side of zero or less all end as size 0, which covers
  // no cell.
  const TInfoCuadricula* pInfo = p ? p->m_pInfoCuadricula : nullptr;
  iAncho = pInfo && pInfo->iAncho > 0 ? pInfo->iAncho : 0;
  iAlto = pInfo && pInfo->iAlto > 0 ? pInfo->iAlto : 0;
}

// The covering test takes the footprint as stored, whatever the rotated flag says.
bool Cubre(const TInfoObjeto& e, int32_t c, int32_t r) {
  int32_t w = 0, h = 0;
  Huella(e.pObjeto, w, h);
  // The far edges are exclusive: a 2-wide object at column 3 covers columns 3 and 4, since 5 - 3
  // is not below 2.
  return c >= e.iColumna && c - e.iColumna < w && r >= e.iFila && r - e.iFila < h;
}

}  // namespace

int32_t CCuadriculaInv::Init(CBicho* pDueno, int32_t iAncho, int32_t iAlto, int32_t iGrafico) {
  if (iAncho < 0 || iAlto < 0) return 1;
  m_pDueno = pDueno;
  m_iAncho = iAncho;
  m_iAlto = iAlto;
  m_iGrafico = iGrafico;
  m_bInicializado = 1;
  return 0;
}

void CCuadriculaInv::Fin() {
  if (m_bInicializado) VaciaBorrando(m_Entradas);
  m_Entradas.Vacia();
}

void CCuadriculaInv::Vacia() { VaciaBorrando(m_Entradas); }

void CCuadriculaInv::Reset() {
  m_iAncho = m_iAlto = 0;
  m_iGrafico = GRAFICO_NINGUNO;
  m_pDueno = nullptr;
}

int32_t CCuadriculaInv::Lista(TInfoObjeto* pEntrada) {
  // Ownership of the entry passes to the list only on success, so a refused one has to be deleted
  // here.
  if (m_Entradas.Anade(pEntrada)) return 0;
  delete pEntrada;
  GLOG("ERR: Error al insertar un TInfoObjeto en la lista miembro de CCuadriculaInv\n");
  return 1;
}

int32_t CCuadriculaInv::Anade(CBicho* pObjeto) {
  int32_t c = 0, r = 0;
  bool bGirado = false;
  if (!BuscaHueco(pObjeto, c, r, bGirado)) return 1;
  return Lista(new TInfoObjeto{c, r, 0, pObjeto});
}

int32_t CCuadriculaInv::AnadeEn(CBicho* pObjeto, int32_t iColumna, int32_t iFila, bool bGirado) {
  return Lista(new TInfoObjeto{iColumna, iFila, uint8_t(bGirado ? 1 : 0), pObjeto});
}

TInfoObjeto* CCuadriculaInv::EntradaDe(const CBicho* pObjeto) const {
  for (auto* n = m_Entradas.Primero(); n; n = m_Entradas.Siguiente(n))
    if (n->m_Elemento->pObjeto == pObjeto) return n->m_Elemento;
  return nullptr;
}

const TInfoObjeto* CCuadriculaInv::Entrada(const CBicho* pObjeto) const { return EntradaDe(pObjeto); }

void CCuadriculaInv::Quita(const CBicho* pObjeto) {
  for (auto* n = m_Entradas.Primero(); n; n = m_Entradas.Siguiente(n)) {
    if (n->m_Elemento->pObjeto != pObjeto) continue;
    // The entry is freed before its node because the node is the way to reach it; returning at
    // once avoids stepping on from an erased node.
    delete n->m_Elemento;
    m_Entradas.Borra(n);
    return;
  }
}

void CCuadriculaInv::Mueve(const CBicho* pObjeto, int32_t iColumna, int32_t iFila, bool bGirado) {
  TInfoObjeto* e = EntradaDe(pObjeto);
  if (!e) return;
  e->iColumna = iColumna;
  e->iFila = iFila;
  e->bGirado = bGirado ? 1 : 0;
}

const TInfoObjeto* CCuadriculaInv::ObjetoEn(int32_t c, int32_t r) const {
  for (auto* n = m_Entradas.Primero(); n; n = m_Entradas.Siguiente(n))
    if (Cubre(*n->m_Elemento, c, r)) return n->m_Elemento;
  return nullptr;
}

const TInfoObjeto* CCuadriculaInv::ObjetoEnExcepto(int32_t c, int32_t r, const CBicho* pObjeto) const {
  for (auto* n = m_Entradas.Primero(); n; n = m_Entradas.Siguiente(n))
    if (n->m_Elemento->pObjeto != pObjeto && Cubre(*n->m_Elemento, c, r)) return n->m_Elemento;
  return nullptr;
}

bool CCuadriculaInv::CabeEn(const CBicho* pObjeto, int32_t c, int32_t r, bool bGirado,
                            const TInfoObjeto*& pBloqueo) const {
  pBloqueo = nullptr;
  int32_t w = 0, h = 0;
  Huella(pObjeto, w, h);
  if (bGirado) std::swap(w, h);
  // A negative cell lies outside the grid as surely as one past its far edge (the sums below are
  // of small non-negative numbers then).
  if (c < 0 || r < 0 || int64_t(c) + w - 1 >= m_iAncho || int64_t(r) + h - 1 >= m_iAlto) return false;
  for (int32_t y = r; y < r + h; ++y)
    for (int32_t x = c; x < c + w; ++x) {
      // The object's own entry is left out, so it can shift to a place that overlaps where it lies
      // now.
      const TInfoObjeto* e = ObjetoEnExcepto(x, y, pObjeto);
      if (!e) continue;
      // The first blocker is remembered; meeting it again in other cells is fine, while a second,
      // different object refuses the place.
      if (!pBloqueo)
        pBloqueo = e;
      else if (e->pObjeto != pBloqueo->pObjeto)
        return false;
    }
  return true;
}

bool CCuadriculaInv::BuscaHueco(const CBicho* pObjeto, int32_t& iColumna, int32_t& iFila, bool&) const {
  for (int32_t r = 0; r < m_iAlto; ++r)
    for (int32_t c = 0; c < m_iAncho; ++c) {
      // A top-left cell covered by another object can be skipped cheaply. CabeEn alone is not
      // enough after that, because it also accepts a place with one blocker.
      const TInfoObjeto* e = ObjetoEn(c, r);
      if (e && e->pObjeto != pObjeto) continue;
      const TInfoObjeto* pBloqueo = nullptr;
      if (CabeEn(pObjeto, c, r, false, pBloqueo) && !pBloqueo) {
        iColumna = c;
        iFila = r;
        return true;
      }
    }
  return false;
}
