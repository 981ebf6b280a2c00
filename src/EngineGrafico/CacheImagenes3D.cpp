/*
 * Serves the image requests of a model visual from a list that grows only on misses. Crea makes
 * and initialises the cache; Busca then builds each request's key in one scratch element, looks
 * for an equal element, and otherwise recycles or appends one. Both searches resume from positions
 * kept between calls, so the element recycled depends on earlier requests.
 */
#include "EngineGrafico/CacheImagenes3D.h"

#include <new>

#include "EngineGrafico/VisualModelo3D.h"

GECacheImagenes3D::~GECacheImagenes3D() { GECacheImagenes3D::Libera(); }

void GECacheImagenes3D::Libera() {
  if (!m_bValida) return;
  for (int32_t i = 0; i < m_iNum; ++i) {
    GEImagenCache3D& e = *m_aElementos[i];
    if (e.ClaveValida() && --e.m_iUsos <= 0) e.LiberaImagen();
  }
  m_aElementos.reset();
  m_pTemporal.reset();
  m_iNum = 0;
  m_bValida = false;
}

int32_t GECacheImagenes3D::Init(int32_t iMaximo, int32_t iPaso, int32_t iValor, bool bPrefiereReemplazo) {
  Libera();
  // Set before the allocations because Libera returns at once on an invalid cache, and the failure
  // path below relies on it to clean up.
  m_bValida = true;
  m_iCursor = m_iInicioBusqueda = 0;
  m_iValor = iValor;
  m_bPrefiereReemplazo = bPrefiereReemplazo;
  m_iPaso = bPrefiereReemplazo || iPaso < 1 ? 1 : iPaso;
  int64_t maximo = iMaximo < 0 ? 0 : iMaximo;
  // The least k·s − 1 not below the maximum: a stride walk then visits every slot.
  if (!bPrefiereReemplazo) maximo = (maximo + m_iPaso) / m_iPaso * m_iPaso - 1;
  // A maximum of 10 with stride 4 has become (10 + 4) / 4 * 4 - 1 = 11, which shares no factor
  // with 4; with 12 slots the walk would see only 0, 4 and 8.
  m_iMaximo = int32_t(maximo);
  m_aElementos.reset(new (std::nothrow) std::unique_ptr<GEImagenCache3D>[size_t(m_iMaximo) + 1]);
  m_pTemporal = NuevoElemento();
  if (!m_aElementos || !m_pTemporal) {
    Libera();
    return 1;
  }
  return 0;
}

GEImagenCache3D* GECacheImagenes3D::BuscaIgual(const GEImagenCache3D& t) {
  for (int32_t n = 0; n < m_iNum; ++n) {
    GEImagenCache3D& e = *m_aElementos[m_iInicioBusqueda];
    // Advanced before the test, so a hit leaves the start one past it and requests repeated in the
    // same order match at the first comparison.
    m_iInicioBusqueda = (m_iInicioBusqueda + 1) % m_iNum;
    if (e.m_iHash != 0 && t.m_iHash != 0 && e.Tipo() == t.Tipo() && e.m_iHash == t.m_iHash && e.Igual(t)) return &e;
  }
  return nullptr;
}

GEImagenCache3D* GECacheImagenes3D::BuscaReutilizable() {
  if (m_iNum == 0) return nullptr;
  if (m_iCursor >= m_iNum) m_iCursor = 0;
  const int32_t inicio = m_iCursor;
  int32_t hallado = -1;
  if (m_aElementos[m_iCursor]->Reutilizable()) {
    hallado = m_iCursor;
    // The cursor moves past this hit, whereas the loop below leaves it on the slot found, which
    // the next call tests first.
    m_iCursor = (m_iCursor + m_iPaso) % m_iNum;
  } else {
    do {
      m_iCursor = (m_iCursor + m_iPaso) % m_iNum;
      if (m_aElementos[m_iCursor]->Reutilizable()) hallado = m_iCursor;
    } while (hallado < 0 && m_iCursor != inicio);
  }
  if (hallado < 0) return nullptr;
  m_iInicioBusqueda = hallado;
  return m_aElementos[hallado].get();
}

GEImagenCache3D* GECacheImagenes3D::Busca(const TPeticionImagen3D& p) {
  if (!m_bValida) return nullptr;
  GEImagenCache3D& t = *m_pTemporal;
  GEImagenCache3D* r = nullptr;
  if (t.Construye(p, m_iValor, true)) {
    r = BuscaIgual(t);
    if (!r && ((m_bPrefiereReemplazo && m_iNum > 0) || m_iNum >= m_iMaximo)) {
      r = BuscaReutilizable();
      if (r) r->Asigna(t);
    }
    // Also reached when prefer-replacement found nothing reusable; a full cache without a reusable
    // element answers null.
    if (!r && m_iNum < m_iMaximo) {
      std::unique_ptr<GEImagenCache3D> nuevo = NuevoElemento();
      if (nuevo) {
        nuevo->Construye(p, m_iValor, false);
        m_iInicioBusqueda = m_iNum;
        r = nuevo.get();
        m_aElementos[m_iNum++] = std::move(nuevo);
      }
    }
  }
  if (r && r->ClaveValida()) ++r->m_iUsos;
  t.LiberaImagen();
  return r;
}

std::unique_ptr<GECacheImagenes3D> GECacheImagenes3D::NuevaDeModo(int32_t iModo) {
  switch (iModo) {
    case GEVisualModelo3D::EFECTO_PRIMERO: return std::unique_ptr<GECacheImagenes3D>(new (std::nothrow) GECacheImagenes3DDe<GEImagenCache3DEfecto>);
    case GEVisualModelo3D::EFECTO_ALTERNO: return std::unique_ptr<GECacheImagenes3D>(new (std::nothrow) GECacheImagenes3DDe<GEImagenCache3DEstado>);
    case GEVisualModelo3D::EFECTO_NINGUNO: return std::unique_ptr<GECacheImagenes3D>(new (std::nothrow) GECacheImagenes3DDe<GEImagenCache3DAngulos>);
    default: return nullptr;
  }
}

int32_t GECacheImagenes3D::Crea(GEVisualModelo3D& v) {
  v.m_iCuentaDesuso = TICKS_DESUSO;
  if (!v.m_pCache) {
    v.m_pCache = NuevaDeModo(v.m_iModoEfecto);
    // A cache whose Init fails is dropped, so the next call tries again.
    if (v.m_pCache &&
        v.m_pCache->Init(v.m_aParametrosCache[0], 1, v.m_aParametrosCache[1], v.m_iModoEfecto == GEVisualModelo3D::EFECTO_NINGUNO) != 0)
      v.m_pCache.reset();
  }
  return v.m_pCache && v.m_pCache->EsValida() ? 0 : 1;
}

void GECacheImagenes3D::TickDesuso(GEVisualModelo3D& v) {
  if (v.m_iCuentaDesuso <= 0) return;
  if (--v.m_iCuentaDesuso > 0) return;
  // Cleared before the reset, which destroys the elements the cache owns.
  for (GEImagenCache3D*& e : v.m_apElementos) e = nullptr;
  v.m_pCache.reset();
}
