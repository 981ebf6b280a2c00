// Registering one collider: the sectors its outline overlaps, the crossings of its outline with
// their sides; then each crossed side's stretches and each new sector's free areas.
#include <algorithm>
#include <cmath>

#include "Base/ArrayDin.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"

namespace {

// Below this a side's squared length counts as none.
constexpr float MAX_FLOTANTE = 3.4028235e38f;

// Distance in plan only, height ignored, and left squared so that it can be compared with the
// squared radius without a root.
float Distancia2(const TVector2& a, const TVector3& c) {
  const float dx = a.x - c.x, dy = a.y - c.y;
  return dx * dx + dy * dy;
}

// Where the segment A-B crosses the side's line, as a parameter along the side (kept in [0, 1]).
float ParametroEnLado(const CLadoSector& lado, const TVector2& a, const TVector2& b) {
  const TVector2& p1 = *lado.m_pPunto1;
  const float dx = lado.m_pPunto2->x - p1.x, dy = lado.m_pPunto2->y - p1.y;
  const float ex = b.x - a.x, ey = b.y - a.y;
  // This is zero when the segment and the side are parallel or one has no length; the middle of
  // the side then stands in. For a side from (0, 0) to (10, 0) and a segment from (4, -1) to (4,
  // 1) it is 20, and the result is 8 / 20 = 0.4, the point x = 4.
  const float den = dx * ey - dy * ex;
  if (den == 0.0f) return 0.5f;
  const float s = ((a.x - p1.x) * ey - (a.y - p1.y) * ex) / den;
  return std::clamp(s, 0.0f, 1.0f);
}

// Stable: crossings at one parameter keep the order they were found in. The lists are short, so
// an insertion sort, which needs no buffer.
void OrdenaCortes(std::vector<TCorteLado>& cortes) {
  // The strict comparison is what keeps equal parameters in their order.
  for (size_t i = 1; i < cortes.size(); ++i)
    for (size_t k = i; k > 0 && cortes[k].fParametro < cortes[k - 1].fParametro; --k) std::swap(cortes[k], cortes[k - 1]);
}

// A polygon collider's outline edge k (vertex k to k + 1) at its current place; false for a
// cylinder or an edge it no longer has.
bool AristaDe(const TCorteLado& c, float (&v)[4], bool bInvertida) {
  const CVolumenColision* vol = c.chocable.GetVolColision();
  if (c.iArista < 0 || !vol || vol->m_eTipo != CVolumenColision::VOL_POLIGONO) return false;
  const CPoligono2DAristas& o =
      static_cast<const Poligono*>(vol)->EnPosicion(c.chocable.GetPosicionConSector(), c.chocable.GetAngulo());
  const uint32_t n = o.GetNumPuntos();
  if (static_cast<uint32_t>(c.iArista) >= n) return false;
  const auto& p0 = o[static_cast<uint32_t>(c.iArista)];
  // The wrap joins the last vertex to the first: in a polygon of 4, edge 3 runs from vertex 3 to
  // vertex 0.
  const auto& p1 = o[(static_cast<uint32_t>(c.iArista) + 1) % n];
  if (bInvertida) {
    v[0] = p1.x, v[1] = p1.y, v[2] = p0.x, v[3] = p0.y;
  } else {
    v[0] = p0.x, v[1] = p0.y, v[2] = p1.x, v[3] = p1.y;
  }
  return true;
}

// Without a crossing the stretch begins at the side's own end point and its collider stays empty.
// For a cylinder the collider is set but the edge index stays -1.
void PonInicio(TTramoPared& t, float x, float y, const TCorteLado* c) {
  t.fX0 = x, t.fY0 = y;
  if (!c) return;
  t.chocableInicio = c->chocable;
  if (AristaDe(*c, t.fAristaInicio, false)) t.iAristaInicio = c->iArista;
}

// Asks for the edge reversed, so the vertices come in the opposite order to those of PonInicio.
void PonFin(TTramoPared& t, float x, float y, const TCorteLado* c) {
  t.fX1 = x, t.fY1 = y;
  if (!c) return;
  t.chocableFin = c->chocable;
  if (AristaDe(*c, t.fAristaFin, true)) t.iAristaFin = c->iArista;
}

}  // namespace

// ---- crossings ----

void CTramosPared::AnadeCorte(CLadoSector* pLado, float fParametro, uint8_t bSale, int32_t iArista) {
  auto anade = [this, iArista](CLadoSector* l, float p, uint8_t s) {
    // A side's mark means that it has a list in this run, so the search is skipped for a side met
    // for the first time. Registra must have started the side pass before.
    std::vector<TCorteLado>* v = l->Visitado() ? ListaDeCortes(l) : nullptr;
    if (!v) {
      l->MarcaVisitado();
      if (m_nCortes == m_Cortes.size()) m_Cortes.emplace_back();
      m_Cortes[m_nCortes].pLado = l;
      m_Cortes[m_nCortes].cortes.clear();
      // Taken only after emplace_back, which may move the pairs.
      v = &m_Cortes[m_nCortes++].cortes;
    }
    v->push_back({p, s, m_Chocable, iArista});
  };
  anade(pLado, fParametro, bSale);
  // The twin runs the other way, so both position and sense flip: leaving at 0.25 here is entering
  // at 0.75 there.
  if (pLado->m_pGemelo) anade(pLado->m_pGemelo, 1.0f - fParametro, bSale ? 0 : 1);
}

// A side wholly inside the collider: no part of it is free, nor of its twin.
void CTramosPared::VaciaLado(CLadoSector& lado) {
  // An empty list and a missing one differ: NumeraAreas gives a side without a list one
  // full-length stretch, while an empty list says that nothing is free.
  if (!lado.m_pTramos) lado.m_pTramos = NuevaListaTramos();
  if (CLadoSector* g = lado.m_pGemelo) {
    if (!g->m_pTramos) g->m_pTramos = NuevaListaTramos();
    // The twin's sector may not be reached by the caller's own search, so it is queued and
    // registered at the end.
    m_Gemelos.push_back(g->m_pSector);
  }
}

// ---- cylinders ----

void CTramosPared::RegistraCilindro() {
  // Floods outwards from the collider's own sector, passing to a neighbour when the circle touches
  // the side between them. m_Cola grows while it is walked, hence the index loop.
  const float r = static_cast<const Cilindro*>(m_Chocable.GetVolColision())->m_fRadio;
  const float r2 = r * r;
  const TVector3& c = m_Chocable.GetPosicionConSector();
  m_Cola.clear();
  m_Gemelos.clear();
  m_Cola.push_back(m_Chocable.GetSector());
  for (size_t i = 0; i < m_Cola.size(); ++i) {
    CSector* s = m_Cola[i];
    // Sectors are marked when taken from the queue, not when put in, so one may be queued several
    // times.
    if (s->Visitado()) continue;
    s->MarcaVisitado();
    MeteEnSector(s);
    for (uint32_t k = 0; k < s->m_nLados; ++k) {
      CLadoSector& lado = s->m_pLados[k];
      const TVector2& p1 = *lado.m_pPunto1;
      const TVector2& p2 = *lado.m_pPunto2;
      const float v = Distancia2(p1, c);
      if (v <= r2 && Distancia2(p2, c) <= r2) VaciaLado(lado);
      const float dx = p2.x - p1.x, dy = p2.y - p1.y;
      const float u = dx * dx + dy * dy;
      const float a = dx * (p1.x - c.x) + dy * (p1.y - c.y);
      bool bToca = false;
      float t1 = 0.0f, t2 = 1.0f;
      // A side with practically no length would make the divisions below overflow; it is treated
      // as a point, touched when its first end lies inside the circle.
      if (r >= u * MAX_FLOTANTE) {
        bToca = v < r2;
      } else {
        // d is the squared half chord that the circle cuts from the side's line. For a side from
        // (0, 0) to (10, 0), centre (5, 3) and radius 5: a = -50, u = 100, v = 34, so d = 25 + 25
        // - 34 = 16, q = 0.4, and the circle covers 0.1 to 0.9. A line that is only tangent gives
        // 0 and does not count.
        const float d = a * a / u + r2 - v;
        if (d > 0.0f) {
          const float q = std::sqrt(d / u);
          t1 = -a / u - q;
          t2 = -a / u + q;
          bToca = t2 >= 0.0f && t1 < 1.0f;
        }
      }
      CSector* pVecino = lado.m_pVecino;
      // A visited neighbour has already tested this side from its own end, and AnadeCorte wrote
      // the crossings to both twins then; adding them again would double them.
      if (!bToca || !pVecino || pVecino->Visitado()) continue;
      // Only crossings within the side are kept. With t1 = -0.2 and t2 = 0.5 the side starts
      // inside the circle, and a single leaving crossing at 0.5 remains.
      if (t1 > 0.0f) AnadeCorte(&lado, t1, 0, -1);
      if (t2 < 1.0f) AnadeCorte(&lado, t2, 1, -1);
      m_Cola.push_back(pVecino);
    }
  }
  // These sectors are registered without flooding on from them.
  for (CSector* s : m_Gemelos)
    if (!s->Visitado()) {
      s->MarcaVisitado();
      MeteEnSector(s);
    }
}

// ---- polygons ----

void CTramosPared::TrataSectorPoligono(CSector* pSector) {
  // Many edges can lead to the same sector; the mark makes it register the collider only once.
  if (pSector->Visitado()) return;
  pSector->MarcaVisitado();
  const auto& o = static_cast<const Poligono*>(m_Chocable.GetVolColision())
                      ->EnPosicion(m_Chocable.GetPosicionConSector(), m_Chocable.GetAngulo());
  for (uint32_t k = 0; k < pSector->m_nLados; ++k) {
    CLadoSector& lado = pSector->m_pLados[k];
    if (o.PuntoDentro(*lado.m_pPunto1) && o.PuntoDentro(*lado.m_pPunto2)) VaciaLado(lado);
  }
  MeteEnSector(pSector);
}

void CTramosPared::CaminaArista(const TVector2& a, const TVector2& b, CSector* pInicio, uint8_t bSale,
                                int32_t iArista) {
  CTraceLine tl;
  // A non-zero result means that the walk has no sector or that its start point is not inside it;
  // the edge then adds no crossing.
  if (tl.Inicia2D(a, b, pInicio) != 0) return;
  while (tl.Avanza()) {
    // After a successful step m_pLadoSalida is the side just crossed and m_pSector the sector
    // entered, so the crossing belongs to the first and the registration to the second.
    AnadeCorte(tl.m_pLadoSalida, ParametroEnLado(*tl.m_pLadoSalida, a, b), bSale, iArista);
    TrataSectorPoligono(tl.m_pSector);
  }
  // A border side stops the edge: the outline crosses it all the same.
  if (tl.m_bBloqueado && tl.m_pLadoSalida && !tl.m_pLadoSalida->m_pVecino)
    AnadeCorte(tl.m_pLadoSalida, ParametroEnLado(*tl.m_pLadoSalida, a, b), bSale, iArista);
}

void CTramosPared::RegistraPoligono() {
  const auto* pol = static_cast<const Poligono*>(m_Chocable.GetVolColision());
  const TVector3& vPos = m_Chocable.GetPosicionConSector();
  const CPoligono2DAristas& o = pol->EnPosicion(vPos, m_Chocable.GetAngulo());
  CSector* pPropio = m_Chocable.GetSector();
  const uint32_t n = o.GetNumPuntos();
  m_Gemelos.clear();
  m_SectoresVertice.resize(n);
  const TVector2 vCentro = {vPos.x, vPos.y};
  for (uint32_t k = 0; k < n; ++k) m_SectoresVertice[k] = BuscaSectorRecorriendo(vCentro, {o[k].x, o[k].y}, pPropio);
  for (uint32_t k = 0; k < n; ++k) {
    // The edge handled in round k ends at vertex k and carries the index of its first vertex: with
    // 4 vertices, round 0 handles edge 3.
    const uint32_t kPrevio = (k + n - 1) % n;
    const TVector2 a = {o[kPrevio].x, o[kPrevio].y};
    const TVector2 b = {o[k].x, o[k].y};
    if (CSector* sa = m_SectoresVertice[kPrevio]) {
      TrataSectorPoligono(sa);
      CaminaArista(a, b, sa, 1, static_cast<int32_t>(kPrevio));
    } else if (CSector* sb = m_SectoresVertice[k]) {
      TrataSectorPoligono(sb);
      CaminaArista(b, a, sb, 0, static_cast<int32_t>(kPrevio));
    }
  }
  // Covers the case where no edge passes through the collider's own sector, as when the outline
  // encloses it entirely.
  TrataSectorPoligono(pPropio);
  for (CSector* s : m_Gemelos)
    if (!s->Visitado()) {
      s->MarcaVisitado();
      MeteEnSector(s);
    }
}

// ---- stretches and areas ----

void CTramosPared::ConstruyeTramos(CLadoSector& lado, std::vector<TCorteLado>& cortes) {
  OrdenaCortes(cortes);
  if (lado.m_pTramos)
    while (lado.m_pTramos->Num() > 0) lado.m_pTramos->Borra(lado.m_pTramos->Num() - 1);
  else
    lado.m_pTramos = NuevaListaTramos();
  CArrayDin<TTramoPared>& tramos = *lado.m_pTramos;
  const TVector2& p1 = *lado.m_pPunto1;
  const TVector2& p2 = *lado.m_pPunto2;
  const float dx = p2.x - p1.x, dy = p2.y - p1.y;
  auto nuevo = [&tramos]() -> TTramoPared* {
    const int32_t i = tramos.Anade();
    return i < 0 ? nullptr : &tramos[i];
  };
  // If the first crossing enters a collider, the side's beginning is free. With crossings at 0.1
  // (entering) and 0.9 (leaving) on a side of length 10, this makes the stretch 0 to 1 and the
  // loop below adds 9 to 10.
  if (!cortes.empty() && cortes[0].bSale == 0)
    if (TTramoPared* t = nuevo()) {
      PonInicio(*t, p1.x, p1.y, nullptr);
      PonFin(*t, p1.x + cortes[0].fParametro * dx, p1.y + cortes[0].fParametro * dy, &cortes[0]);
    }
  for (size_t i = 0; i < cortes.size(); ++i) {
    if (!cortes[i].bSale) continue;
    TTramoPared* t = nuevo();
    if (!t) break;
    PonInicio(*t, p1.x + cortes[i].fParametro * dx, p1.y + cortes[i].fParametro * dy, &cortes[i]);
    // The stretch ends at the next crossing of either kind, or at the side's end point when there
    // is none.
    if (i + 1 < cortes.size())
      PonFin(*t, p1.x + cortes[i + 1].fParametro * dx, p1.y + cortes[i + 1].fParametro * dy, &cortes[i + 1]);
    else
      PonFin(*t, p2.x, p2.y, nullptr);
  }
  cortes.clear();
}

void CTramosPared::NumeraAreas(CSector& sector) {
  // m_Ciclo points into the sides' stretch arrays, so these must not change until ConstruyeAreas
  // is done. A side's pointers are taken only once its list is complete.
  m_Ciclo.clear();
  for (uint32_t k = 0; k < sector.m_nLados; ++k) {
    CLadoSector& lado = sector.m_pLados[k];
    if (!lado.m_pTramos) {
      lado.m_pTramos = NuevaListaTramos();
      const int32_t i = lado.m_pTramos->Anade();
      if (i >= 0) {
        TTramoPared& t = (*lado.m_pTramos)[i];
        t.fX0 = lado.m_pPunto1->x, t.fY0 = lado.m_pPunto1->y;
        t.fX1 = lado.m_pPunto2->x, t.fY1 = lado.m_pPunto2->y;
      }
    }
    for (int32_t i = 0; i < lado.m_pTramos->Num(); ++i) m_Ciclo.push_back(&(*lado.m_pTramos)[i]);
  }
  const size_t n = m_Ciclo.size();
  // The stretches keep number 0 here, which makes them one single area.
  if (n == 0 || !sector.m_pChocables) return;
  // Positions round the cycle step by wrapping, not by division (this runs for every stretch).
  const auto siguiente = [n](size_t i) { return i + 1 == n ? 0 : i + 1; };
  auto buscaInicio = [this, n, &siguiente](size_t desde, const CElementoChocable& e) -> size_t {
    for (size_t k = 0, i = desde; k < n; ++k, i = siguiente(i))
      if (m_Ciclo[i]->chocableInicio == e) return i;
    return n;
  };
  int32_t iContador = 1;
  for (auto* nodo = sector.m_pChocables->Primero(); nodo; nodo = sector.m_pChocables->Siguiente(nodo)) {
    const CElementoChocable& e = *nodo->m_Elemento;
    const size_t iPrimero = buscaInicio(0, e);
    // A collider at which no stretch starts cannot split the boundary.
    if (iPrimero == n) continue;
    size_t i = iPrimero;
    // Each round numbers one free part; a collider starts at most n of them.
    for (size_t nRondas = 0; nRondas < n; ++nRondas) {
      // Takes the stretches from where the boundary leaves the collider to where it next meets it.
      // If one collider cuts across a square through two opposite sides, the cycle has 6
      // stretches; those at 1, 2, 3 get number 1 and those at 4, 5, 0 get number 2.
      const int32_t iIdPrimero = m_Ciclo[i]->iArea;
      size_t j = i;
      for (size_t nPasos = 0; nPasos < n; ++nPasos, j = siguiente(j)) {
        TTramoPared* t = m_Ciclo[j];
        // Only stretches that share the first one's old number change, so parts already separated
        // by another collider are not merged again.
        if (t->iArea == iIdPrimero) t->iArea = iContador;
        if (t->chocableFin == e) break;
      }
      ++iContador;
      i = buscaInicio(siguiente(j), e);
      if (i == n || i == iPrimero) break;
    }
  }
}

void CTramosPared::ConstruyeAreas(CSector& sector) {
  const size_t n = m_Ciclo.size();
  m_Ids.clear();
  for (const TTramoPared* t : m_Ciclo)
    if (std::find(m_Ids.begin(), m_Ids.end(), t->iArea) == m_Ids.end()) m_Ids.push_back(t->iArea);
  if (sector.m_pAreas)
    GuardaAreas(*sector.m_pAreas);
  else
    sector.m_pAreas = NuevaListaAreas();
  std::vector<TAristaArea>& aristas = m_Aristas;
  for (int32_t iId : m_Ids) {
    size_t iPrimero = 0;
    while (m_Ciclo[iPrimero]->iArea != iId) ++iPrimero;
    aristas.clear();
    const TTramoPared* pAnterior = m_Ciclo[iPrimero];
    // Runs to k = n so that the first stretch comes round again and the outline is closed.
    for (size_t k = 1, j = iPrimero; k <= n; ++k) {
      j = j + 1 == n ? 0 : j + 1;
      const TTramoPared* t = m_Ciclo[j];
      if (t->iArea != iId) continue;
      // Neighbouring stretches that meet at the same point need no edge; a gap means that a
      // collider lies between them, and a straight edge bridges it. In the square example each
      // area gets exactly one.
      if (pAnterior->fX1 != t->fX0 || pAnterior->fY1 != t->fY0)
        aristas.push_back({pAnterior->fX1, pAnterior->fY1, t->fX0, t->fY0});
      pAnterior = t;
    }
    const int32_t i = sector.m_pAreas->Anade();
    if (i < 0) break;
    TAreaSector& area = (*sector.m_pAreas)[i];
    area.m_iId = iId;
    area.m_nAristas = static_cast<int32_t>(aristas.size());
    if (!aristas.empty()) {
      area.m_pAristas = NuevasAristas(aristas.size());
      std::copy(aristas.begin(), aristas.end(), area.m_pAristas);
    }
    area.m_uMarcaPasada = sector.m_pMapa ? sector.m_pMapa->m_uPasada : 0;
  }
}
