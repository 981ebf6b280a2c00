/*
 * Decides whether a unit may use a sector and step from it into the next one. Two constant tables
 * are indexed by mobility type: step heights in one, forbidden sector flags and a water rule in
 * the other. PasoTransitable finds the crossed side through the from node, then asks
 * EsSectorTransitable about the destination and ChequeaAlturaPaso about the floors, and applies
 * the shore rule last. No state is kept between calls. The two geometry tests at the end use
 * neither table.
 */
#include "Juego/Mundo/Movilidad.h"

#include <cmath>

#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/Geometria.h"

namespace {

// The position of a row is the mobility type, so the order must match TIPOS below. A limit of
// 10000 leaves the step height practically free.
constexpr TParamsMovilidad PARAMS_MOVILIDAD[NUM_TIPOS_MOVILIDAD] = {
    {10, 10, 12},       {10000, 10000, 12}, {10, 10, 12}, {10, 10, 12}, {10, 10, 12}, {0, 0, 12},
    {10, 10, 12},       {10, 10, 12},       {10000, 10000, 12}, {10, 10, 12}, {10, 10, 12},
    {10000, 10000, 50},
};

enum TRegla : uint8_t { SIN_AGUA_PROFUNDA, SOLO_AGUA, CUALQUIERA, SIN_AGUA_NI_ZONA_EXTRA };
struct TReglasMovilidad {
  uint32_t uProhibidos;  // must be clear unless the conditions already name them
  TRegla eRegla;
};
constexpr uint32_t TODOS = SECTOR_SOLOAGACHADO | SECTOR_ALAMBRADA | SECTOR_SOLO_CANIJOS;
constexpr uint32_t SIN_AGACHADO = SECTOR_ALAMBRADA | SECTOR_SOLO_CANIJOS;
constexpr TReglasMovilidad TIPOS[NUM_TIPOS_MOVILIDAD] = {
    {TODOS, SIN_AGUA_PROFUNDA},    {TODOS, SOLO_AGUA}, {TODOS, SOLO_AGUA}, {SIN_AGACHADO, SIN_AGUA_PROFUNDA},
    {TODOS, CUALQUIERA},           {SIN_AGACHADO, CUALQUIERA}, {0, CUALQUIERA}, {TODOS, SIN_AGUA_NI_ZONA_EXTRA},
    {TODOS, SOLO_AGUA},            {TODOS, SOLO_AGUA}, {TODOS, CUALQUIERA}, {TODOS, SOLO_AGUA},
};

bool CumpleRegla(TRegla eRegla, const CSector* s) {
  switch (eRegla) {
    case SIN_AGUA_PROFUNDA:
      return !s->EsAguaProfunda();
    case SOLO_AGUA:
      return s->EsAcuatico();
    case CUALQUIERA:
      return true;
    case SIN_AGUA_NI_ZONA_EXTRA:
      return !s->EsAguaProfunda() && s->m_uZonaExtra == 0;
  }
  return false;
}

// Signed side of q relative to the line a-b (positive to the left).
inline float Lado(const TVector2& a, const TVector2& b, const TVector2& q) {
  return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
}

}  // namespace

const TParamsMovilidad* GetParamsMovilidad(int32_t iMovilidad) { return &PARAMS_MOVILIDAD[iMovilidad]; }

bool EsSectorTransitable(int32_t iMovilidad, const CSector* pSector, const TCondicionesSector* pCondiciones,
                         bool bPermiteNoTransitable, bool bPermiteFueraMapa) {
  // The range test must come before TIPOS is indexed below.
  if (iMovilidad < 0 || iMovilidad >= NUM_TIPOS_MOVILIDAD || !pSector || pSector->m_pBloqueo != 0) return false;
  if (!bPermiteNoTransitable && !pSector->EsTransitable()) return false;
  if (!bPermiteFueraMapa && pSector->EsFueraMapa()) return false;
  const TReglasMovilidad& tipo = TIPOS[iMovilidad];
  const uint32_t uMencionados = pCondiciones ? pCondiciones->m_uMencionados : 0;
  const uint32_t uPorDefecto = tipo.uProhibidos & ~uMencionados;
  if (pSector->m_uFlags & uPorDefecto) return false;
  if (pCondiciones && !pCondiciones->Cumple(pSector->m_uFlags)) return false;
  return CumpleRegla(tipo.eRegla, pSector);
}

namespace {

bool EsNodoSector(const TNodoCamino* p) {
  return p->m_eTipo == NODO_SECTOR || p->m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO;
}

}  // namespace

bool ChequeaAlturaPaso(int32_t iMovilidad, const CSector* pDe, const CSector* pA, const CLadoSector* pLado) {
  if (iMovilidad < 0 || iMovilidad >= NUM_TIPOS_MOVILIDAD || !pDe || !pA || !pLado) return false;
  const TVector2& a = *pLado->m_pPunto1;
  const TVector2& b = *pLado->m_pPunto2;
  constexpr float MINIMO = 1.1754944e-38f;
  // The heights are compared crosswise, so a slope along the side counts too: floors both at 0 at
  // a and 6 at b give d1 = 6 and d2 = -6, and the tie takes d1.
  float d1 = pA->GetAltura(b.x, b.y) - pDe->GetAltura(a.x, a.y);
  // A level d1 becomes a tiny drop, so h is never zero. Type 5, whose limits are both 0, therefore
  // fails even between level floors.
  if (std::fabs(d1) <= MINIMO) d1 = -MINIMO;
  const float d2 = pA->GetAltura(a.x, a.y) - pDe->GetAltura(b.x, b.y);
  const float h = std::fabs(d1) >= std::fabs(d2) ? d1 : d2;
  const TParamsMovilidad& p = PARAMS_MOVILIDAD[iMovilidad];
  return h >= 0.0f ? h <= p.fSubida : -h <= p.fBajada;
}

bool PasoTransitable(int32_t iMovilidad, const TNodoCamino* pDe, const TNodoCamino* pA,
                     const TCondicionesSector* pCondiciones, bool bPermiteNoTransitable, bool bPermiteFueraMapa) {
  if (!pDe || !pA || !EsNodoSector(pDe) || !EsNodoSector(pA)) return true;
  const CSector* f = pDe->m_pSector;
  const CSector* t = pA->m_pSector;
  // The exit side indexes the from sector's own sides, so it is checked against that sector's
  // count before use.
  if (!f || !t || pDe->m_iLadoConexion < 0 || uint32_t(pDe->m_iLadoConexion) >= f->m_nLados) return false;
  const CLadoSector* s = &f->m_pLados[pDe->m_iLadoConexion];
  if (!EsSectorTransitable(iMovilidad, t, pCondiciones, bPermiteNoTransitable, bPermiteFueraMapa)) return false;
  if (!ChequeaAlturaPaso(iMovilidad, f, t, s)) return false;
  if ((iMovilidad != 4 && iMovilidad != 10) || (!f->EsAcuatico() && !t->EsAcuatico())) return true;
  // Amphibious walkers change between land and water only over a shore.
  if (!f->EsAcuatico()) return t->EsOrilla();
  // The from sector is water here: a shore leads anywhere, other water only to more water.
  if (f->EsOrilla()) return true;
  return t->EsAcuatico();
}

bool EsPasoOrilla(const TNodoCamino* pDe, const TNodoCamino* pA) {
  if (!pDe || !pA || !EsNodoSector(pDe) || !EsNodoSector(pA) || !pDe->m_pSector || !pA->m_pSector) return false;
  const CSector* a = pDe->m_pSector;
  const CSector* b = pA->m_pSector;
  return (a->EsOrilla() && b->EsAguaProfunda()) || (b->EsOrilla() && a->EsAguaProfunda());
}

// Goes from the cheapest test to the dearest, and each stage relies on the failure of the one
// before.
bool RectanguloTocaPoligono(const TVector2& vMin, const TVector2& vMax, const TVector2* pPuntos, uint32_t n) {
  if (n == 0) return false;
  for (uint32_t i = 0; i < n; ++i)
    if (pPuntos[i].x >= vMin.x && pPuntos[i].x <= vMax.x && pPuntos[i].y >= vMin.y && pPuntos[i].y <= vMax.y)
      return true;
  const TVector2 esquinas[4] = {vMin, {vMax.x, vMin.y}, vMax, {vMin.x, vMax.y}};
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2& a = pPuntos[i];
    const TVector2& b = pPuntos[i + 1 < n ? i + 1 : 0];
    for (int k = 0; k < 4; ++k)
      if (SegmentosSeTocan(a, b, esquinas[k], esquinas[(k + 1) & 3])) return true;
  }
  // With no vertex inside and no edges touching, the rectangle is either wholly inside the polygon
  // or wholly outside, so one corner settles it. A negative side means outside only for
  // counter-clockwise points.
  for (uint32_t i = 0; i < n; ++i)
    if (Lado(pPuntos[i], pPuntos[i + 1 < n ? i + 1 : 0], vMin) < 0.0f) return false;
  return true;
}

int32_t PasoRejilla(const TVector2& p1, const TVector2& p2, const TVector2& o, const TVector2& d) {
  // Corners in order, each with the edge that follows it.
  const TVector2 esquinas[4] = {{p1.x, p1.y}, {p1.x, p2.y}, {p2.x, p2.y}, {p2.x, p1.y}};
  struct TBorde {
    int32_t iPaso;
    bool (*fnSale)(const TVector2& d);
  };
  static constexpr TBorde BORDES[4] = {
      {PASO_IZQUIERDA, [](const TVector2& v) { return v.x < 0.0f; }},
      {PASO_ARRIBA, [](const TVector2& v) { return v.y > 0.0f; }},
      {PASO_DERECHA, [](const TVector2& v) { return v.x > 0.0f; }},
      {PASO_ABAJO, [](const TVector2& v) { return v.y < 0.0f; }},
  };
  // Tells on which side of the infinite line a corner lies; a zero direction puts every corner on
  // the same side and ends in PASO_FIN.
  auto lado = [&](const TVector2& q) { return d.x * (q.y - o.y) - d.y * (q.x - o.x) >= 0.0f; };
  bool bAnterior = lado(esquinas[0]);
  for (int k = 0; k < 4; ++k) {
    const bool bActual = lado(esquinas[(k + 1) & 3]);
    // The line cuts an edge whose two corners differ in side, and the direction tells the exit
    // from the entry. For the square 0..10 with o = (5, 5) and d = (1, 0), the left and right
    // edges both change side, but only the right one accepts x > 0.
    if (bActual != bAnterior && BORDES[k].fnSale(d)) return BORDES[k].iPaso;
    bAnterior = bActual;
  }
  return PASO_FIN;
}
