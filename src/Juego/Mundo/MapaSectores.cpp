/*
 * Holds one map's sectors, sides, points and zones, and answers which sector contains a point.
 * Monta takes the arrays over, works out the bounds and starts the unit grids, and Libera undoes
 * it all; the sector grid the lookups ask is emptied by Libera and not filled by Monta. A lookup
 * either asks that grid or walks from a known sector through neighbouring sides, which also finds
 * sectors by connection rather than by height. Walks that must not repeat a sector or side rely on
 * pass counters: raising the counter makes old marks stale without touching them. Solid walls are
 * marked first and then numbered in groups. CMapasSectores owns several maps and links each to the
 * set, so that their counters advance together.
 */
#include "Juego/Mundo/MapaSectores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "Base/ArrayDin.h"
#include "Base/Lista.h"
#include "Base/Texto.h"
#include "Juego/Mundo/TraceLine.h"

namespace {

constexpr float COS_ANGULO_GRUPO = 0.8660254f;  // the wall-group angle, 30 degrees
// Also stamped on a candidate in GetSectorCerca once it has been tried, so a squared distance this
// large or larger is not picked.
constexpr float SIN_DISTANCIA = 1e8f;

// Every map of the pass: the map's set, or the map alone.
template <class F>
void ParaCadaMapa(CMapaSectores* pMapa, F&& f) {
  if (pMapa->m_pConjunto) {
    for (uint32_t i = 0; i < pMapa->m_pConjunto->m_nMapas; ++i) f(pMapa->m_pConjunto->m_pMapas[i]);
  } else {
    f(*pMapa);
  }
}

// The dot product is compared with the cosine times both lengths, so neither vector needs
// normalising. With (10,0) and (10,5) it is 100 against about 96.8, the same direction; with
// (10,6) it is 100 against about 101, a different one. Opposite directions fail, and a side of
// zero length matches nothing, so it ends a group.
bool MismaDireccion(const CLadoSector& a, const CLadoSector& b) {
  const float la = a.m_fDx * a.m_fDx + a.m_fDy * a.m_fDy, lb = b.m_fDx * b.m_fDx + b.m_fDy * b.m_fDy;
  if (la <= 0.0f || lb <= 0.0f) return false;
  return (a.m_fDx * b.m_fDx + a.m_fDy * b.m_fDy) >= COS_ANGULO_GRUPO * std::sqrt(la * lb);
}

// The side next to `pLado` round one of its vertices: the previous side of its sector (backwards,
// round the start point) or the next one (forwards, round the end point).
CLadoSector* Contiguo(const CLadoSector* pLado, bool bAdelante) {
  return pLado->m_pSector->GetLadoContiguo(pLado, bAdelante ? pLado->m_pPunto2 : pLado->m_pPunto1);
}

// The candidate that continues a solid wall from `pActual` round one vertex; null ends the walk.
CLadoSector* CandidatoPared(const CLadoSector* pActual, bool bAdelante, uint32_t nLimite) {
  // Turns round the shared vertex: while the side met is open, it crosses to the twin and takes
  // that sector's next side at the same vertex, since twins run in opposite directions. Coming
  // back to pActual means a full turn without finding a wall. A side already visited gives null,
  // so a walk cannot enter a numbered group, and nLimite bounds the turn if the links do not
  // close.
  CLadoSector* x = Contiguo(pActual, bAdelante);
  for (uint32_t n = 0; n < nLimite; ++n) {
    if (x->EsSolida()) return x->Visitado() ? nullptr : x;
    CLadoSector* g = x->m_pGemelo;
    if (!g || g == pActual || !g->m_pSector->EsTransitable() || g->m_fSalto > 10.0f) return nullptr;
    if (g->EsSolida()) return g->Visitado() ? nullptr : g;
    x = Contiguo(g, bAdelante);
  }
  return nullptr;
}

}  // namespace

// ---- set-up and release ----

bool CMapaSectores::Monta(CSector* pSectores, uint32_t nSectores1, uint32_t nSectores2, TPuntoSector* pPuntos,
                          uint32_t nPuntos, CLadoSector* pLados, uint32_t nLados, CZonaSectores* pZonas,
                          uint32_t nZonas, TPuntoSector* pVertices, const float* pCaja) {
  // The arrays belong to the map from here on, even when the answer is false, because Libera
  // deletes them. They must come from new[] and must not be the ones the map already holds, which
  // this first call frees.
  Libera();
  m_pSectores1 = pSectores;
  m_nSectores1 = nSectores1;
  // Both groups share one block, the second straight after the first. Loops over GetNumSectores
  // therefore index m_pSectores1 for both, and only that pointer is deleted.
  m_pSectores2 = pSectores + nSectores1;
  m_nSectores2 = nSectores2;
  m_pPuntos = pPuntos;
  m_nPuntos = nPuntos;
  m_pLados = pLados;
  m_nLados = nLados;
  m_pVerticesLados = pVertices;
  m_pZonas = pZonas;
  m_nZonas = nZonas;
  m_nZonasUsadas = nZonas;
  m_nZonasLibres = 0;
  if (nSectores1 == 0 || nPuntos == 0) {
    Libera();
    return false;
  }
  // The box order is x min, y min, x max, y max, then z min and z max.
  if (pCaja) {
    m_fXMin = pCaja[0];
    m_fYMin = pCaja[1];
    m_fXMax = pCaja[2];
    m_fYMax = pCaja[3];
    m_fZMin = pCaja[4];
    m_fZMax = pCaja[5];
  } else {
    // Relies on the inverted bounds left by Libera, minimums at 1e8 and maximums at -10000, so
    // that the first sector replaces them. Heights come from the first end of each side.
    for (uint32_t i = 0; i < GetNumSectores(); ++i) {
      const CSector& s = m_pSectores1[i];
      if (s.m_fXMin < m_fXMin) m_fXMin = s.m_fXMin;
      if (s.m_fYMin < m_fYMin) m_fYMin = s.m_fYMin;
      if (s.m_fXMax > m_fXMax) m_fXMax = s.m_fXMax;
      if (s.m_fYMax > m_fYMax) m_fYMax = s.m_fYMax;
      for (uint32_t j = 0; j < s.m_nLados; ++j) {
        const float z = s.m_pLados[j].m_fAltura1;
        if (z < m_fZMin) m_fZMin = z;
        if (z > m_fZMax) m_fZMax = z;
      }
    }
  }
  // Counters start at 1 because a mark of 0 means not visited in any pass.
  m_uPasada = m_uPasadaLados = 1;
  // Written as a negated "fits" test so that a NaN bound is refused too. Init answers nonzero on
  // failure, and either grid failing releases the whole map.
  if (!(m_fXMax - m_fXMin <= EXTENSION_MAXIMA && m_fYMax - m_fYMin <= EXTENSION_MAXIMA) ||
      m_HashBichos.Init(m_fXMin, m_fYMin, m_fXMax, m_fYMax, 24.0f) ||
      m_HashBichosVisibles.Init(m_fXMin, m_fYMin, m_fXMax, m_fYMax, 255.0f)) {
    Libera();
    return false;
  }
  m_bCargado = 1;
  return true;
}

void CMapaSectores::Libera() {
  // The sectors' own lists go first, while the array that holds them still exists.
  for (uint32_t i = 0; m_pSectores1 && i < GetNumSectores(); ++i) m_pSectores1[i].LiberaListas();
  delete[] m_pSectores1;
  delete[] m_pLados;
  delete[] m_pVerticesLados;
  delete[] m_pPuntos;
  delete[] m_pZonas;
  m_pSectores1 = m_pSectores2 = nullptr;
  m_pLados = nullptr;
  m_pVerticesLados = nullptr;
  m_pPuntos = nullptr;
  m_pZonas = nullptr;
  m_nSectores1 = m_nSectores2 = m_nPuntos = m_nLados = m_nZonas = m_nZonasUsadas = m_nZonasLibres = 0;
  m_HashSectores.Libera();
  m_HashBichos.Libera();
  m_HashBichosVisibles.Libera();
  m_fXMin = m_fYMin = m_fZMin = 1e8f;
  m_fXMax = m_fYMax = m_fZMax = -10000.0f;
  m_bCargado = 0;
  m_bParedesPreparadas = 0;
}

// ---- accessors and zones ----

uint32_t CMapaSectores::IndiceEnGrupo(const CSector* pSector) const {
  // Counts from the start of the sector's own group: with 100 sectors in the first, element 105 of
  // the block gives 5. The same number can name a sector of each group, so the caller must know
  // which one it means. The pointer must belong to this map.
  if (pSector >= m_pSectores2 && pSector < m_pSectores2 + m_nSectores2) return uint32_t(pSector - m_pSectores2);
  return static_cast<uint32_t>(pSector - m_pSectores1);
}

int32_t CMapaSectores::BuscaZona(const char* szNombre) const {
  for (uint32_t i = 0; szNombre && i < m_nZonas; ++i)
    if (m_pZonas[i].m_bUsada && std::strcmp(m_pZonas[i].m_szNombre, szNombre) == 0) return int32_t(i);
  return -1;
}

CZonaSectores* CMapaSectores::BuscaZonaPorNombre(const char* szNombre) const {
  const int32_t i = BuscaZona(szNombre);
  return i < 0 ? nullptr : &m_pZonas[i];
}

int32_t CMapaSectores::IndiceDeZona(const CZonaSectores* pZona) const {
  if (!m_pZonas || pZona < m_pZonas || pZona >= m_pZonas + m_nZonas) return -1;
  return int32_t(pZona - m_pZonas);
}

CSector* CMapaSectores::BuscaSectorPorNombre(const char* szNombre) const {
  for (uint32_t i = 0; szNombre && i < GetNumSectores(); ++i)
    if (m_pSectores1[i].m_szNombre && std::strcmp(m_pSectores1[i].m_szNombre, szNombre) == 0) return &m_pSectores1[i];
  return nullptr;
}

bool CMapaSectores::AmpliaZonas(uint32_t n) {
  if (n == 0) return true;
  // A zone's index is its bit in the sectors' m_uZonas, hence the ceiling of 128. Testing n alone
  // first keeps the sum from wrapping round for a huge n.
  if (n > 128 || m_nZonas + n > 128) return false;
  CZonaSectores* p = new (std::nothrow) CZonaSectores[m_nZonas + n];
  if (!p) return false;
  for (uint32_t i = 0; i < m_nZonas; ++i) p[i] = m_pZonas[i];
  // The zones move to a new array, so any CZonaSectores pointer taken earlier is dangling after
  // this; indices stay valid.
  delete[] m_pZonas;
  m_pZonas = p;
  m_nZonas += n;
  m_nZonasLibres += n;
  return true;
}

int32_t CMapaSectores::AnadeZona(const char* szNombre) {
  // Zones given to Monta all count as used, so room must first be made with AmpliaZonas. With 3
  // zones and AmpliaZonas(2), the next calls return 3, 4 and then -1. Repeated names are accepted,
  // and BuscaZona finds the first.
  if (m_nZonasLibres == 0 || m_nZonasUsadas >= m_nZonas) return -1;
  CZonaSectores& z = m_pZonas[m_nZonasUsadas];
  CopiaCortada(z.m_szNombre, sizeof(z.m_szNombre), szNombre);
  z.m_bUsada = 1;
  --m_nZonasLibres;
  return int32_t(m_nZonasUsadas++);
}

void CMapaSectores::MarcaZonaEnPoligono(const char* szZona, const CPoligono2DAristas& poligono) {
  const int32_t k = BuscaZona(szZona);
  if (k < 0) return;
  for (uint32_t i = 0; i < GetNumSectores(); ++i) m_pSectores1[i].MarcaZonaSiSolapa(k, poligono);
}

void CMapaSectores::MarcaZonaEnTodos(const char* szZona) {
  const int32_t k = BuscaZona(szZona);
  if (k < 0 || k >= 128) return;
  // Zone 37, for instance, is bit 5 of word 1.
  for (uint32_t i = 0; i < GetNumSectores(); ++i) m_pSectores1[i].m_uZonas[k >> 5] |= 1u << (k & 31);
}

// ---- solid walls ----

void CMapaSectores::MarcaParedesSolidas(bool bBorde, bool bGolpeable) {
  for (uint32_t i = 0; i < GetNumSectores(); ++i) {
    CSector& s = m_pSectores1[i];
    if (!s.EsTransitable() || s.EsAguaProfunda()) continue;
    for (uint32_t j = 0; j < s.m_nLados; ++j) {
      CLadoSector& l = s.m_pLados[j];
      if (l.m_uFlags & LADO_SIN_SOLIDA) continue;
      if (l.m_pGemelo && l.m_pVecino) {
        if (l.m_pVecino->EsAguaProfunda()) continue;
        // The twin runs the other way, so its second end faces this side's first. Both ends must
        // rise by more than 50: rises of 80 and 50 leave the side open. The difference is signed,
        // so a drop is not a wall when seen from the upper sector.
        const float d1 = l.m_pGemelo->m_fAltura2 - l.m_fAltura1, d2 = l.m_pGemelo->m_fAltura1 - l.m_fAltura2;
        if (!(d1 > 50.0f && d2 > 50.0f)) continue;
      } else if (!bBorde) {
        continue;
      }
      l.m_uFlags |= LADO_SOLIDA;
      if (bGolpeable) l.m_uFlags |= LADO_GOLPEABLE;
    }
  }
}

void CMapaSectores::PreparaParedes() {
  // Runs once per load, as Libera clears the flag. The border and hittable settings must be in
  // place before the call, and marking must precede numbering, which looks only at solid sides.
  if (!m_bCargado || m_bParedesPreparadas) return;
  MarcaParedesSolidas(m_bParedesFinMundo != 0, m_bParedesGolpeables != 0);
  NumeraGruposParedes();
  m_bParedesPreparadas = 1;
}

void CMapaSectores::NumeraGruposParedes() {
  NuevaPasadaLados();
  int16_t nGrupo = 0;
  for (uint32_t i = 0; i < m_nLados; ++i) {
    CLadoSector& l = m_pLados[i];
    if (!l.m_pSector || !l.EsSolida() || l.Visitado()) continue;
    NumeraGrupoPared(&l, nGrupo++);
  }
}

void CMapaSectores::NumeraGrupoPared(CLadoSector* pLado, int16_t nGrupo) {
  pLado->m_nGrupo = nGrupo;
  pLado->MarcaVisitado();
  // Grows the group from the first side backwards, then forwards. Each candidate is compared with
  // the side before it, not with the first, so a ring of 18 walls turning 20 degrees each is a
  // single group.
  for (bool bAdelante : {false, true}) {
    const CLadoSector* pActual = pLado;
    for (uint32_t n = 0; n < m_nLados; ++n) {
      CLadoSector* c = CandidatoPared(pActual, bAdelante, m_nLados);
      if (!c || !MismaDireccion(*c, *pActual)) break;
      c->m_nGrupo = nGrupo;
      c->MarcaVisitado();
      pActual = c;
    }
  }
}

// ---- lookups ----

CSector* CMapaSectores::GetSector2D(float x, float y) const {
  return DentroCaja(x, y) ? m_HashSectores.BuscaSector2D(x, y) : nullptr;
}

CSector* CMapaSectores::GetSector2DSinDobles(float x, float y) const {
  return DentroCaja(x, y) ? m_HashSectores.BuscaSector2DInferior(x, y) : nullptr;
}

CSector* CMapaSectores::GetSector2DFiltrado(const TVector2& p, bool (*fnPredicado)(const CSector*)) const {
  return DentroCaja(p.x, p.y) ? m_HashSectores.BuscaSector2DCon(p.x, p.y, fnPredicado) : nullptr;
}

CSector* CMapaSectores::GetSector(float x, float y, float z) const {
  return DentroCaja(x, y) ? m_HashSectores.BuscaSector(x, y, z) : nullptr;
}

CSector* CMapaSectores::GetSectorCerca(CSector* pSector, float x, float y) {
  const TVector2 p{x, y};
  if (!pSector) return GetSector2D(x, y);
  if (pSector->ContienePunto2D(p)) return pSector;
  // Starting a pass makes the current sector marks stale, so this must not be called in the middle
  // of another walk that depends on them.
  NuevaPasadaSectores(this);
  // Depth first over the neighbours, nearest centre first.
  struct TCandidato {
    float d;
    CSector* s;
  };
  struct TMarco {
    size_t inicio, fin;
  };
  // One stack holds the candidates of every open sector, and each frame is a range of it, the top
  // frame's being last. Being static, both vectors keep their memory between calls, and the
  // function must not run on two threads at once.
  static std::vector<TCandidato> candidatos;
  static std::vector<TMarco> marcos;
  candidatos.clear();
  marcos.clear();
  auto entra = [&](CSector* s) {
    s->MarcaVisitado();
    const size_t inicio = candidatos.size();
    for (uint32_t i = 0; i < s->m_nLados; ++i) {
      CSector* v = s->m_pLados[i].m_pVecino;
      if (!v || v->Visitado()) continue;
      const float dx = v->m_vCentro.x - x, dy = v->m_vCentro.y - y;
      candidatos.push_back({dx * dx + dy * dy, v});
    }
    marcos.push_back({inicio, candidatos.size()});
  };
  entra(pSector);
  while (!marcos.empty()) {
    const TMarco m = marcos.back();
    size_t iMejor = m.fin;
    for (size_t i = m.inicio; i < m.fin; ++i)
      if (candidatos[i].d < SIN_DISTANCIA && (iMejor == m.fin || candidatos[i].d < candidatos[iMejor].d)) iMejor = i;
    // Nothing left to try from this sector: its candidates are cut off the end and the walk goes
    // back to the sector before it.
    if (iMejor == m.fin) {
      candidatos.resize(m.inicio);
      marcos.pop_back();
      continue;
    }
    CSector* v = candidatos[iMejor].s;
    candidatos[iMejor].d = SIN_DISTANCIA;
    // It may have been entered by another route since it was listed.
    if (v->Visitado()) continue;
    if (v->ContienePunto2D(p)) return v;
    entra(v);
  }
  // The connected sectors were exhausted, so the point may lie in a part of the map that cannot be
  // reached from pSector.
  return GetSector2D(x, y);
}

CSector* CMapaSectores::BuscaSectorDesde(const TVector3& vInicio, float x, float y, float z, CSector* pInicio) const {
  // The walk looks at x and y only, so where sectors overlap it gives the one connected to the
  // start. The height z counts only in the fallback.
  if (CSector* s = BuscaSectorRecorriendo({vInicio.x, vInicio.y}, {x, y}, pInicio)) return s;
  return GetSector(x, y, z);
}

CSector* CMapaSectores::BuscaSectorDesde2D(const TVector2& vInicio, float x, float y, CSector* pInicio) const {
  if (CSector* s = BuscaSectorRecorriendo(vInicio, {x, y}, pInicio)) return s;
  return GetSector2D(x, y);
}

CSector* CMapaSectores::BuscaSectorFueraMundo(float x, float y) const {
  for (uint32_t i = 0; i < GetNumSectores(); ++i) {
    CSector* s = &m_pSectores1[i];
    if (s->EsFueraMundo() && s->ContienePunto2D({x, y})) return s;
  }
  return nullptr;
}

void CMapaSectores::GetLimitesHash(TVector2* pMin, TVector2* pMax) const {
  const float x0 = m_HashSectores.GetOrigenX(), y0 = m_HashSectores.GetOrigenY();
  if (pMin) *pMin = {x0, y0};
  if (pMax)
    *pMax = {x0 + CRejillaSectores::LADO * float(m_HashSectores.GetColumnas()),
             y0 + CRejillaSectores::LADO * float(m_HashSectores.GetFilas())};
}

// ---- passes ----

void NuevaPasadaSectores(CMapaSectores* pMapa) {
  if (!pMapa) return;
  // Normally one increment per map is enough. When the counter is about to wrap, marks are zeroed
  // and it restarts at 1; otherwise a mark left by a very old pass could equal the new value and
  // pass for a visit. Areas and transfers are cleared with the sectors.
  if (pMapa->m_uPasada != 0xFFFFFFFFu) {
    ParaCadaMapa(pMapa, [](CMapaSectores& m) { ++m.m_uPasada; });
    return;
  }
  ParaCadaMapa(pMapa, [](CMapaSectores& m) {
    for (uint32_t i = 0; i < m.GetNumSectores(); ++i) {
      CSector& s = m.m_pSectores1[i];
      s.m_uMarcaPasada = 0;
      if (s.m_pAreas)
        for (int32_t a = 0; a < s.m_pAreas->Num(); ++a) (*s.m_pAreas)[a].m_uMarcaPasada = 0;
      if (s.m_pTransfers)
        for (int32_t t = 0; t < s.m_pTransfers->Num(); ++t) (*s.m_pTransfers)[t].uMarcaPasada = 0;
    }
    for (uint32_t i = 0; i < m.m_nLados; ++i) m.m_pLados[i].m_uMarcaPasada = 0;
    m.m_uPasada = 1;
  });
}

void CMapaSectores::NuevaPasadaLados() {
  // Sides have a counter of their own, so a pass over them leaves the sector marks valid.
  if (m_uPasadaLados != 0xFFFFFFFFu) {
    ParaCadaMapa(this, [](CMapaSectores& m) { ++m.m_uPasadaLados; });
    return;
  }
  ParaCadaMapa(this, [](CMapaSectores& m) {
    for (uint32_t i = 0; i < m.m_nLados; ++i) m.m_pLados[i].m_uMarcaPasada = 0;
    m.m_uPasadaLados = 1;
  });
}

// ---- walking ----

CSector* BuscaSectorRecorriendo(const TVector2& vInicio, const TVector2& vDestino, CSector* pInicio) {
  if (!pInicio) return nullptr;
  if (pInicio->ContienePunto2D(vDestino)) return pInicio;
  // d is not normalised, so a parameter of 1 is the destination itself. From x 0 to 10 across
  // sectors 4 wide, the exits come at 0.4, 0.8 and 1.2, and the third sector is the answer.
  const TVector2 d{vDestino.x - vInicio.x, vDestino.y - vInicio.y};
  CLadoSector* pLado;
  float t = DistanciaASalidaSector(pInicio, vInicio, d, &pLado);
  if (!pLado) return nullptr;
  CSector* s = pLado->m_pVecino;
  // The start sector has already been found not to hold the destination, so an exit at 1 or beyond
  // is settled in favour of the neighbour, which is null at the map's edge.
  if (t >= 1.0f) return s;
  // Each step moves on by at least a sector; a walk longer than the map, or whose parameter goes
  // back, has lost its way.
  const uint32_t nLimite = pInicio->m_pMapa ? pInicio->m_pMapa->GetNumSectores() : 0;
  for (uint32_t n = 0; t != 0.0f && s; ++n) {
    if (n >= nLimite) return nullptr;
    const float tn = DistanciaASalidaSector(s, vInicio, d, &pLado);
    if (tn >= 1.0f) return s;
    if (tn < t) return nullptr;
    t = tn;
    if (t != 0.0f) s = pLado ? pLado->m_pVecino : nullptr;
  }
  return s;
}

CSector* BuscaSectorTransitableEnDireccion(const TVector2& p, const TVector2& vDireccion, CSector* pInicio,
                                           TVector3* pPunto) {
  if (!pInicio) return nullptr;
  CSector* s = pInicio;
  TVector2 q = p;
  const uint32_t nLimite = pInicio->m_pMapa ? pInicio->m_pMapa->GetNumSectores() : 0;
  // Each exit parameter is measured from p, not from the last crossing, so q is rebuilt from p
  // every time. If the start sector is already walkable, q stays at p. Leaving the map or crossing
  // more sides than the map has sectors gives null, with pPunto untouched.
  for (uint32_t n = 0; !s->EsTransitable(); ++n) {
    CLadoSector* pLado;
    const float t = DistanciaASalidaSector(s, p, vDireccion, &pLado);
    if (!pLado || !pLado->m_pVecino || n >= nLimite) return nullptr;
    s = pLado->m_pVecino;
    q = {p.x + t * vDireccion.x, p.y + t * vDireccion.y};
  }
  // q lies on the edge between two sectors, so it is moved inside the one found.
  if (pPunto) *pPunto = PuntoHaciaCentro(s, q);
  return s;
}

TVector3 PuntoHaciaCentro(const CSector* s, TVector2 q) {
  const float dx = s->m_vCentro.x - q.x, dy = s->m_vCentro.y - q.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d > 0.0f) {
    // Moves 0.2 towards the centre, or half the way when the centre is nearer than that, so it
    // does not overshoot: at 0.1 away the step is 0.05. A point already on the centre stays put,
    // which also avoids dividing by zero.
    const float fPaso = d < 0.2f ? d * 0.5f : 0.2f;
    q = {q.x + dx / d * fPaso, q.y + dy / d * fPaso};
  }
  return {q.x, q.y, s->GetAltura(q.x, q.y)};
}

// ---- the set of maps ----

int32_t CMapasSectores::Init(uint32_t n, CMapaSectores* pMapas) {
  Fin();
  // An array passed in becomes the set's and must come from new[] with at least n maps, as Fin
  // deletes it. The answer is 0 on success and 1 when there is no memory, which leaves the set
  // empty.
  if (!pMapas) pMapas = new (std::nothrow) CMapaSectores[n];
  if (!pMapas) return 1;
  m_pMapas = pMapas;
  m_nMapas = n;
  m_bInicializado = 1;
  // This link is what lets a pass started on one map advance the counters of all the others.
  for (uint32_t i = 0; i < n; ++i) m_pMapas[i].m_pConjunto = this;
  return 0;
}

int32_t CMapasSectores::GetIndice(const CMapaSectores* pMapa) const {
  if (!m_pMapas || pMapa < m_pMapas || pMapa >= m_pMapas + m_nMapas) return -1;
  return int32_t(pMapa - m_pMapas);
}

CMapaSectores* CMapasSectores::BuscaPorNombre(const char* szNombre) const {
  for (uint32_t i = 0; szNombre && i < m_nMapas; ++i)
    if (std::strcmp(m_pMapas[i].m_szNombre, szNombre) == 0) return &m_pMapas[i];
  return nullptr;
}

uint32_t CMapasSectores::GetMaxNumSectores() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_nMapas; ++i) n = std::max(n, m_pMapas[i].GetNumSectores());
  return n;
}

void CMapasSectores::Fin() {
  if (!m_bInicializado) return;
  delete[] m_pMapas;
  m_pMapas = nullptr;
  m_nMapas = 0;
  m_bInicializado = 0;
}
