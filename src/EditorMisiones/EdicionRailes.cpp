// The rail graph's keys and its direction, manoeuvre and drawing rules.
#include "EditorMisiones/EdicionRailes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "EditorMisiones/EditorNodes.h"
#include "Juego/Navegacion/CurvaHermite.h"

namespace {

// Handles a scenario's rails through three models. The rail graph and the spline path leave nodes,
// edges and picking to GrafoCurvas and add their own keys and rules, while the route keeps a flat
// copy of the graph's edges and lays its nodes on them by edge and curve parameter. A route is
// loaded graph first, then its nodes, then Valida, which asks the environment for a way between
// neighbouring nodes and marks the edges passed. Clicks and deletions that change the route run
// Valida again, and drawing takes its colours from those marks and from m_Camino.
std::unique_ptr<EditorNode> TextoRail(const char* sz) { return std::make_unique<EditorValueNode>(sz); }

// The longest int32_t, -2147483648, takes 11 characters and a terminator, so 16 bytes hold any
// value.
std::unique_ptr<EditorNode> EnteroRail(int32_t i) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", i);
  return TextoRail(sz);
}

}  // namespace

// The direction is normalised, so the size does not depend on how far b lies from a. With a at (0,
// 0) and b at (30, 40), d is (0.6, 0.8): the tip falls on (6, 8) and the corners on (-4, 3) and
// (4, -3).
void DibujaFlechaVisor(LienzoFachadas& l, const TPunto2F& a, const TPunto2F& b, uint16_t uColor) {
  const float dx = b.x - a.x, dy = b.y - a.y, m = std::sqrt(dx * dx + dy * dy);
  // Coinciding points have no direction and would divide by zero; written this way the test also
  // rejects a NaN length.
  if (!(m > 0.0f)) return;
  const TPunto2F d{dx / m, dy / m}, p{-d.y, d.x};
  const TPunto2F punta{a.x + 10 * d.x, a.y + 10 * d.y}, c1{a.x + 5 * p.x, a.y + 5 * p.y}, c2{a.x - 5 * p.x, a.y - 5 * p.y};
  l.LineaVisor(punta, c1, uColor);
  l.LineaVisor(punta, c2, uColor);
  l.LineaVisor(c1, c2, uColor);
}

void GrafoRailes::Carga(const EditorNode& bloque) {
  m_Grafo.Carga(bloque.GetByKey("NODOS"), bloque.GetByKey("ARISTAS"), [](CAristaCurva& e, const EditorNode& b) {
    char sz[32];
    const char* t = b.GetKeyText("TIPO", sz, sizeof sz);
    e.iTipo = t && std::strcmp(t, "NORMAL") == 0 ? 1 : 0;
    e.bDobleSentido = b.GetKeyInt("SENTIDO_UNICO") == 0;
    e.bInvertida = b.GetKeyInt("SENTIDO_INVERTIDO") != 0;
    // -1 stands for no reference, so an absent key is told apart from a real id before the value
    // is read.
    e.iIdOrigen = b.HasKey("ARISTA_ORIGEN") ? b.GetKeyInt("ARISTA_ORIGEN") : -1;
    e.iIdDestino = b.HasKey("ARISTA_DESTINO") ? b.GetKeyInt("ARISTA_DESTINO") : -1;
    // Presence alone sets the flag, whatever value the key holds; GuardaAristas matches this by
    // leaving the key out when the flag is off.
    e.bManiobras = b.HasKey("MANIOBRAS");
  });
  // References are resolved in a second pass because an edge may name one that comes later in the
  // list, which the reading callback could not find yet.
  for (const auto& e : m_Grafo.Aristas()) {
    e->pRefOrigen = e->iIdOrigen == -1 ? nullptr : m_Grafo.Arista(e->iIdOrigen);
    e->pRefDestino = e->iIdDestino == -1 ? nullptr : m_Grafo.Arista(e->iIdDestino);
  }
}

std::unique_ptr<EditorNode> GrafoRailes::GuardaAristas() const {
  return m_Grafo.GuardaAristas([](const CAristaCurva& e, EditorNode& n) {
    // Append is used through the block type, so this unchecked cast relies on the graph handing
    // over block nodes.
    auto& b = static_cast<EditorBlockNode&>(n);
    b.Append("SENTIDO_UNICO", TextoRail(e.bDobleSentido ? "0" : "1"));
    b.Append("SENTIDO_INVERTIDO", TextoRail(e.bInvertida ? "1" : "0"));
    b.Append("TIPO", TextoRail("NORMAL"));
    b.Append("ID", EnteroRail(e.iId));
    // The id comes from the edge pointed to, not from the iIdOrigen read at load, and a null
    // reference writes no key.
    if (e.pRefOrigen) b.Append("ARISTA_ORIGEN", EnteroRail(e.pRefOrigen->iId));
    if (e.pRefDestino) b.Append("ARISTA_DESTINO", EnteroRail(e.pRefDestino->iId));
    for (const char* k : {"R1", "R4", "NODO0", "NODO1"}) GrafoCurvas::EscribeClave(b, k, e);
    if (e.bManiobras) b.Append("MANIOBRAS", TextoRail("1"));
  });
}

// bCiclo separates the two one-way steps. From two-way, (bDobleSentido, bInvertida, bCiclo) goes
// (1,0,0), (0,0,0), (0,1,1) and back to (1,0,0).
void GrafoRailes::AvanzaSentido(CAristaCurva& e) {
  if (e.bDobleSentido) e.bDobleSentido = false;
  else if (!e.bCiclo) e.bInvertida = e.bCiclo = true;
  else e.bDobleSentido = true, e.bInvertida = e.bCiclo = false;
}

void GrafoRailes::OnRightDown(const CursorFachadas& c, const EntornoCurvas& e) {
  // The graph's handler runs before CTRL is looked at, so CTRL holds back only the direction
  // change.
  if (m_Grafo.OnRightDown() || c.bCtrl) return;
  if (CAristaCurva* a = m_Grafo.AristaBajo(c, e)) AvanzaSentido(*a);
}

void GrafoRailes::OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoCurvas& e) {
  // This combination ends here even with no edge under the mouse, so the graph's own key handling
  // does not see it.
  if (iTecla == TECLA_MAS && c.bCtrl) {
    if (CAristaCurva* a = m_Grafo.AristaBajo(c, e)) a->bManiobras = !a->bManiobras;
    return;
  }
  m_Grafo.OnKeyDown(iTecla, c, e);
}

void GrafoRailes::Dibuja(const EntornoCurvas& e, LienzoFachadas& l, bool bControles, bool bIds) const {
  l.TextoVisor({10, 10}, GrafoCurvas::AMARILLO, TEXTO_MANIOBRAS);
  m_Grafo.Dibuja(e, l, bControles, [&](const CAristaCurva& a, const TVector3& p0, const TVector3& p1) {
    if (a.bManiobras) l.Texto(p1, GrafoCurvas::AMARILLO, "Para maniobras");
    if (a.bDobleSentido) return;
    const TPunto2F v0 = e.AVisor(p0), v1 = e.AVisor(p1);
    // For an inverted edge the target is v1 mirrored through v0, which turns the arrow round
    // without moving its base: with v0 at (100, 50) and v1 at (110, 50) it aims at (90, 50).
    DibujaFlechaVisor(l, v0, a.bInvertida ? TPunto2F{2 * v0.x - v1.x, 2 * v0.y - v1.y} : v1, GrafoCurvas::VERDE);
  });
  for (const auto& n : m_Grafo.Nodos()) {
    if (!bIds) break;
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", n->iId);
    l.Texto({n->vPos.x, n->vPos.y + 30, n->vPos.z}, GrafoCurvas::VERDE, sz);
  }
}

// --- The rail route -------------------------------------------------------------------------

namespace {

float DistRuta(const TPunto2F& a, const TPunto2F& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// Gives a plan position the height of the sector it falls in, or 0 where there is no sector.
TVector3 AlSuelo(const TVector2& p, const EntornoCurvas& e) {
  const CSector* s = e.Sector2D(p.x, p.y);
  return {p.x, p.y, s ? e.AlturaSector(s, p.x, p.y) : 0.0f};
}

}  // namespace

// The curve is laid out in plan only, so the nodes' z is dropped and heights come later from
// AlSuelo. Picking, the nodes' parameters and the colouring all build their curve here; a
// different density in one of them would make their sample indices disagree.
void RutaRailes::Curva(const TAristaRuta3& a, CCurvaHermite& c) {
  c.Init(DENSIDAD);
  c.Define({a.vNodo0.x, a.vNodo0.y}, {a.vNodo1.x, a.vNodo1.y}, a.vR1, a.vR4);
}

// Linear search; with repeated ids the first edge wins, and an unknown id gives null.
const TAristaRuta3* RutaRailes::Arista(int32_t iId) const {
  for (const TAristaRuta3& a : m_Aristas)
    if (a.iId == iId) return &a;
  return nullptr;
}

// Route nodes point into m_Aristas, so after this call the old route must not be used until
// CargaRecorrido has rebuilt it.
void RutaRailes::CargaGrafo(const EditorNode* pGrafo) {
  m_Aristas.clear();
  m_NodosGrafo.clear();
  const EditorNode* pNodos = pGrafo ? pGrafo->GetByKey("NODOS") : nullptr;
  const EditorNode* pAristas = pGrafo ? pGrafo->GetByKey("ARISTAS") : nullptr;
  std::vector<std::pair<int32_t, TVector3>> nodos;
  for (int32_t i = 0; pNodos && i < pNodos->GetCount(); ++i) {
    float p[3] = {0, 0, 0};
    pNodos->GetChild(i)->GetKeyVector3("POS", p);
    nodos.push_back({pNodos->GetChild(i)->GetKeyInt("ID"), {p[0], p[1], p[2]}});
    m_NodosGrafo.push_back(nodos.back().second);
  }
  // The pointers returned stay valid because nodos no longer grows once the edges are being read.
  const auto busca = [&](int32_t iId) -> const TVector3* {
    for (const auto& [id, p] : nodos)
      if (id == iId) return &p;
    return nullptr;
  };
  for (int32_t i = 0; pAristas && i < pAristas->GetCount(); ++i) {
    const EditorNode* b = pAristas->GetChild(i);
    TAristaRuta3 a;
    a.iId = b->GetKeyInt("ID");
    a.iNodo0 = b->GetKeyInt("NODO0");
    a.iNodo1 = b->GetKeyInt("NODO1");
    const TVector3 *p0 = busca(a.iNodo0), *p1 = busca(a.iNodo1);
    // An edge with a missing end is kept so that its id can still be found, but loading, picking
    // and drawing skip it by this flag.
    a.bNodos = p0 && p1;
    if (p0) a.vNodo0 = *p0;
    if (p1) a.vNodo1 = *p1;
    float r[2] = {0, 0};
    b->GetKeyVector2("R1", r);
    a.vR1 = {r[0], r[1]};
    b->GetKeyVector2("R4", r);
    a.vR4 = {r[0], r[1]};
    m_Aristas.push_back(a);
  }
}

TVector3 RutaRailes::Punto(const TAristaRuta3& a, float t, const EntornoCurvas& e) const {
  CCurvaHermite c;
  Curva(a, c);
  TVector2 p{0, 0};
  c.EvaluaEn(t, &p, nullptr);
  return AlSuelo(p, e);
}

void RutaRailes::CargaRecorrido(const EditorNode* pLista, const EntornoCurvas& e) {
  m_Recorrido.clear();
  // These point at nodes just freed by the clear above. The route's validity and edge marks are
  // not touched here, so Valida has to follow.
  m_pHover = m_pMarca1 = m_pMarca2 = nullptr;
  for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
    const EditorNode* b = pLista->GetChild(i);
    const TAristaRuta3* a = Arista(b->GetKeyInt("ID_ARISTA"));
    if (!a || !a->bNodos) {
      GLOG("WAR: [Editor] NODOS_RECORRIDO: la arista %d no est\xE1 en el grafo de ra\xEDles, se descarta el nodo\n",
           b->GetKeyInt("ID_ARISTA"));
      continue;
    }
    auto n = std::make_unique<CNodoRecorrido>();
    n->pArista = a;
    n->fT = b->GetKeyFloat("T");
    // The file holds only the edge and the parameter; the position is worked out again from the
    // curve and the ground.
    n->vPos = Punto(*a, n->fT, e);
    m_Recorrido.push_back(std::move(n));
  }
}

std::unique_ptr<EditorNode> RutaRailes::GuardaRecorrido() const {
  auto l = std::make_unique<EditorListNode>();
  for (const auto& n : m_Recorrido) {
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("ID_ARISTA", EnteroRail(n->pArista->iId));
    char sz[32];
    // %g keeps six significant digits, so 0.12345678 is saved as 0.123457.
    std::snprintf(sz, sizeof sz, "%g", double(n->fT));
    b->Append("T", TextoRail(sz));
    l->Append(std::move(b));
  }
  return l;
}

// Joins each pair of neighbouring nodes by a search of its own, every one leaving in the same
// bSentido. One failed pair marks the whole route invalid, yet the remaining pairs are still
// searched. With fewer than two nodes nothing is searched and the route counts as valid.
void RutaRailes::Valida(bool bSentido, const EntornoRuta& e) {
  for (TAristaRuta3& a : m_Aristas) a.bEnRuta = false, a.iUsos = 0;
  m_Camino.clear();
  m_bInvalida = false;
  for (size_t i = 0; i + 1 < m_Recorrido.size(); ++i) {
    const CNodoRecorrido &a = *m_Recorrido[i], &b = *m_Recorrido[i + 1];
    // Emptied for every pair, so afterwards it describes just the last one, which is what
    // SentidoFinal reads.
    m_Camino.clear();
    if (!e.BuscaCamino(a.pArista->iId, a.fT, bSentido, a.vPos, b.pArista->iId, b.fT, b.vPos, m_Camino)) {
      m_Camino.clear();
      m_bInvalida = true;
      continue;
    }
    // iUsos adds up over all pairs: an edge crossed by the first pair and again by the third ends
    // with 2, and Color then paints it whole.
    for (int32_t iId : m_Camino)
      if (TAristaRuta3* r = const_cast<TAristaRuta3*>(Arista(iId))) r->bEnRuta = true, ++r->iUsos;
  }
}

const TAristaRuta3* RutaRailes::AristaBajo(const CursorFachadas& c, const EntornoCurvas& e) const {
  CCurvaHermite h;
  for (const TAristaRuta3& a : m_Aristas) {
    if (!a.bNodos) continue;
    Curva(a, h);
    for (uint32_t i = 0; i + 1 < h.m_uPasos; ++i) {
      TVector2 p;
      h.Evalua(i, &p, nullptr);
      // Distances are taken to projected samples, not to the lines between them, and the first
      // edge that comes close enough is returned even if a later one is closer.
      if (DistRuta(e.AVisor(AlSuelo(p, e)), c.vVisor) < DIST_PICK) return &a;
    }
  }
  return nullptr;
}

// CTRL on a hovered node marks it; otherwise a click on an edge adds a node, at the end of the
// route or between two marked neighbours.
void RutaRailes::OnLeftDown(const CursorFachadas& c, const EntornoRuta& e, bool bSentido) {
  if (!c.bSector) return;
  if (c.bCtrl && m_pHover) {
    if (!m_pMarca1) m_pMarca1 = m_pHover;
    else if (!m_pMarca2) m_pMarca2 = m_pHover;
    // With both marks taken, a further CTRL click on a node changes nothing and still adds no
    // node.
    return;
  }
  const TAristaRuta3* a = AristaBajo(c, e);
  if (!a) return;
  CCurvaHermite h;
  Curva(*a, h);
  const TVector2 q{c.vMundo.x, c.vMundo.y};
  TVector2 cercano{0, 0};
  float t = 0;
  h.PuntoMasCercano(&q, &cercano, &t, PASO_T);
  auto n = std::make_unique<CNodoRecorrido>();
  n->pArista = a;
  n->fT = t;
  n->vPos = AlSuelo(cercano, e);
  // Two marks at positions 2 and 3 put the new node before the old 3, which becomes 4. Marks that
  // are not neighbours, or that fall on the same node, insert nothing: the new node is discarded
  // and the marks are dropped all the same.
  if (m_pMarca1 && m_pMarca2) {
    const auto indice = [&](const CNodoRecorrido* p) {
      return std::find_if(m_Recorrido.begin(), m_Recorrido.end(), [p](const auto& u) { return u.get() == p; }) - m_Recorrido.begin();
    };
    const auto i1 = indice(m_pMarca1), i2 = indice(m_pMarca2);
    m_pHover = nullptr;
    if (i1 - i2 == 1 || i2 - i1 == 1) {
      // The raw pointer is taken before the move empties n. It stays good when the vector grows,
      // since only the owning pointers are relocated.
      m_pHover = n.get();
      m_Recorrido.insert(m_Recorrido.begin() + std::max(i1, i2), std::move(n));
    }
    m_pMarca1 = m_pMarca2 = nullptr;
  } else {
    m_pHover = n.get();
    m_Recorrido.push_back(std::move(n));
  }
  Valida(bSentido, e);
}

void RutaRailes::OnMouseMove(const CursorFachadas& c, const EntornoCurvas& e) {
  m_pHover = nullptr;
  // Where several nodes overlap on screen, the earliest in the route is hovered.
  for (const auto& n : m_Recorrido)
    if (DistRuta(e.AVisor(n->vPos), c.vVisor) < DIST_PICK) {
      m_pHover = n.get();
      return;
    }
}

void RutaRailes::OnKeyDown(int32_t iTecla, const EntornoRuta& e, bool bSentido) {
  if (iTecla != GrafoCurvas::TECLA_SUPR || !m_pHover) return;
  // A mark on the deleted node would point at nothing: it goes with it.
  if (m_pMarca1 == m_pHover) m_pMarca1 = nullptr;
  if (m_pMarca2 == m_pHover) m_pMarca2 = nullptr;
  const CNodoRecorrido* p = m_pHover;
  // The hovered node has to belong to the route: for any other pointer find_if gives end(), which
  // must not be erased.
  m_Recorrido.erase(std::find_if(m_Recorrido.begin(), m_Recorrido.end(), [p](const auto& u) { return u.get() == p; }));
  m_pHover = nullptr;
  Valida(bSentido, e);
}

// Follows the last pair's edges and turns the direction round at each join of two like ends.
// Leaving an edge 1-2 towards 2 into an edge 3-2 enters at its node 1, so travel there runs
// towards node 0 and true becomes false. A join such as 1-2 into 2-3 keeps it.
bool RutaRailes::SentidoFinal(bool bSentido) const {
  for (size_t i = 0; i + 1 < m_Camino.size(); ++i) {
    const TAristaRuta3 *a = Arista(m_Camino[i]), *b = Arista(m_Camino[i + 1]);
    if (a && b && (a->iNodo0 == b->iNodo0 || a->iNodo1 == b->iNodo1)) bSentido = !bSentido;
  }
  return bSentido;
}

// Here k is the sample at which the route node stands on its edge, and i is the segment from
// sample i to i + 1.
uint16_t RutaRailes::Color(const TAristaRuta3& a, uint32_t i, uint32_t k, bool bSentido) const {
  constexpr uint16_t ROJO = GrafoCurvas::ROJO, VERDE = GrafoCurvas::VERDE;
  if (m_Recorrido.size() < 2 || m_bInvalida) return VERDE;
  const bool bPrimera = m_Recorrido.front()->pArista == &a, bUltima = m_Recorrido.back()->pArista == &a;
  // Only an end edge crossed once at most is split at its node; edges in between, or crossed
  // repeatedly, take one colour throughout.
  if (a.iUsos > 1 || (!bPrimera && !bUltima)) return a.bEnRuta ? ROJO : VERDE;
  // The first path node's edge: red from node 0 up to the node when leaving towards node 0, the
  // rest when leaving towards node 1; the last's: red from where the travel enters the edge.
  bool bRojo;
  if (bPrimera) {
    const bool s = bUltima ? SentidoFinal(bSentido) : bSentido;
    // With k at 12 and travel towards node 1, segments 12 onwards are red and 0 to 11 green;
    // towards node 0 it is the reverse.
    bRojo = s ? i >= k : i < k;
  } else {
    bRojo = SentidoFinal(bSentido) ? i < k : i >= k;
  }
  return bRojo ? ROJO : VERDE;
}

void RutaRailes::Dibuja(const EntornoCurvas& e, LienzoFachadas& l, bool bSentido, bool bAviso) const {
  CCurvaHermite h;
  const CNodoRecorrido* pPrimera = m_Recorrido.empty() ? nullptr : m_Recorrido.front().get();
  const CNodoRecorrido* pUltima = m_Recorrido.size() < 2 ? nullptr : m_Recorrido.back().get();
  for (const TAristaRuta3& a : m_Aristas) {
    if (!a.bNodos) continue;
    Curva(a, h);
    const bool bPrimera = pPrimera && pPrimera->pArista == &a, bUltima = pUltima && pUltima->pArista == &a;
    // The path node's sample on its edge: the last's when the edge holds it, else the first's.
    const CNodoRecorrido* pPropio = bUltima ? pUltima : pPrimera;
    const uint32_t k = pPropio && (bPrimera || bUltima) ? h.PasoDeParametro(pPropio->fT) : 0;
    TVector2 p0{0, 0};
    if (h.m_uPasos > 1) h.Evalua(0, &p0, nullptr);
    // Written as i + 1 < m_uPasos so that a curve of no samples or a single one draws nothing.
    for (uint32_t i = 0; i + 1 < h.m_uPasos; ++i) {
      TVector2 p1;
      h.Evalua(i + 1, &p1, nullptr);
      const CSector* s0 = e.Sector2D(p0.x, p0.y);
      // The second sector is looked up starting from the first, and a segment with either end
      // outside the sectors is left undrawn.
      const CSector* s1 = s0 ? e.Sector2DDesde(p0, p1.x, p1.y, s0) : nullptr;
      if (s1) {
        const TVector3 a3{p0.x, p0.y, e.AlturaSector(s0, p0.x, p0.y)}, b3{p1.x, p1.y, e.AlturaSector(s1, p1.x, p1.y)};
        l.Linea(a3, b3, Color(a, i, k, bSentido));
        // The label and arrow hang on one segment near the middle: with 21 samples, the one from
        // sample 10 to 11.
        if (i == h.m_uPasos / 2 && (bPrimera || bUltima)) {
          const TPunto2F v0 = e.AVisor(a3);
          if (bPrimera && pUltima && !m_bInvalida) DibujaFlechaVisor(l, v0, e.AVisor(b3), GrafoCurvas::VERDE);
          l.TextoVisor({v0.x, v0.y + 15}, GrafoCurvas::VERDE,
                       bPrimera && bUltima ? "Primera y Ultima" : bPrimera ? "Primera" : "Ultima");
        }
      }
      p0 = p1;
    }
  }
  for (const TVector3& p : m_NodosGrafo) l.Cuadrado(p, 5, GrafoCurvas::AMARILLO);
  for (size_t i = 0; i < m_Recorrido.size(); ++i) {
    const CNodoRecorrido* n = m_Recorrido[i].get();
    if (!e.Sector2D(n->vPos.x, n->vPos.y)) continue;
    const bool bMarca = n == m_pMarca1 || n == m_pMarca2;
    // Hover wins over a mark for the colour, while a marked node keeps its larger square even when
    // hovered.
    l.Cuadrado(n->vPos, bMarca ? 7 : 5, n == m_pHover ? GrafoCurvas::VERDE : bMarca ? GrafoCurvas::BLANCO : GrafoCurvas::ROJO);
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", int32_t(i));
    l.Texto({n->vPos.x + 5, n->vPos.y, n->vPos.z}, GrafoCurvas::BLANCO, sz);
  }
  if (m_bInvalida && bAviso) l.TextoVisor({20, 20}, GrafoCurvas::AMARILLO, TEXTO_INVALIDO);
}

// --- The spline path ------------------------------------------------------------------------

void CaminoSpline::SetEscenario(int32_t i) {
  m_iEscenario = i;
  m_Grafo.m_bAristasPickables = i >= 0;
}

void CaminoSpline::Carga(const EditorNode& valor, const std::function<int32_t(const char*)>& fnIndice) {
  char sz[40] = {};
  const char* t = valor.GetKeyText("ESCENARIO", sz, sizeof sz);
  // Done before the early return, so a value with no scenario name also leaves the path without
  // one.
  SetEscenario(-1);
  if (!t || !t[0]) return;
  SetEscenario(fnIndice ? fnIndice(t) : -1);
  m_Grafo.Carga(valor.GetByKey("NODOS"), valor.GetByKey("ARISTAS"));
}

std::unique_ptr<EditorNode> CaminoSpline::GuardaAristas() const {
  return m_Grafo.GuardaAristas([](const CAristaCurva& e, EditorNode& b) {
    for (const char* k : {"ID", "R1", "R4", "NODO0", "NODO1"}) GrafoCurvas::EscribeClave(b, k, e);
  });
}

void CaminoSpline::OnLeftDown(const CursorFachadas& c, const EntornoCurvas& e) {
  if (!c.bSector || m_Grafo.m_pControlHover) return;
  // The first click fixes the scenario before the graph handles it, so edge picking is already
  // enabled by then.
  if (m_iEscenario < 0) SetEscenario(c.iEscenarioSector);
  m_Grafo.OnLeftDown(c, e);
}

void CaminoSpline::OnMouseMove(const CursorFachadas& c, const EntornoCurvas& e) { m_Grafo.OnMouseMove(c, e); }

void CaminoSpline::OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoCurvas& e) {
  const bool bHabia = !m_Grafo.Nodos().empty();
  m_Grafo.OnKeyDown(iTecla, c, e);
  // The scenario is released only when this key removed the last node; the next click can then
  // start the path in another one.
  if (bHabia && m_Grafo.Nodos().empty()) SetEscenario(-1);
}

void CaminoSpline::Dibuja(const EntornoCurvas& e, LienzoFachadas& l, int32_t iEscenarioVista) const {
  if (m_iEscenario < 0 || m_iEscenario != iEscenarioVista) return;
  m_Grafo.Dibuja(e, l, true);
}
