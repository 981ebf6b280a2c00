// The curve graph's editing rules, its reading and writing, and its picking and drawing. Pick
// distances are in viewer pixels; heights come from the sector map, never from the curves.
#include "EditorMisiones/GrafoCurvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/MatematicaDet.h"
#include "Base/Log.h"
#include "EditorMisiones/EditorNodes.h"
#include "Juego/Navegacion/CurvaHermite.h"

namespace {

// Straight distance in viewer pixels; the picking tests compare it with DIST_PICK using a strict
// less-than, so a point exactly 10 away is missed.
float DistVisor(const TPunto2F& a, const TPunto2F& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// The 16-byte buffer is sized for a "%d" of a 32-bit integer: the longest, -2147483648, takes 12
// bytes with its terminator. A wider format would be cut short by snprintf.
std::unique_ptr<EditorNode> ValorEntero(const char* szFormato, int32_t i) {
  char sz[16];
  std::snprintf(sz, sizeof sz, szFormato, i);
  return std::make_unique<EditorValueNode>(sz);
}

// Coordinates and tangents are floats in memory but integers in the document, so a saved graph
// loses its fractions: a node at x 12.7 reads back as 12.
std::unique_ptr<EditorNode> ListaEnteros(std::initializer_list<float> valores) {
  auto l = std::make_unique<EditorListNode>();
  for (float f : valores) l->Append(ValorEntero("%d", det::to_int32(f)));
  return l;
}

TVector3 Resta(const TVector3& a, const TVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVector3 Suma(const TVector3& a, const TVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TVector3 Escala(const TVector3& a, float f) { return {a.x * f, a.y * f, a.z * f}; }
float Modulo(const TVector3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Both the edge and which of its ends must match, because an edge's R1 and R4 are separate
// tangents.
bool Contiene(const std::vector<TTangenteCurva>& v, const TTangenteCurva& t) {
  return std::any_of(v.begin(), v.end(), [&](const TTangenteCurva& o) { return o.pArista == t.pArista && o.bEntrante == t.bEntrante; });
}

// The sample's point at the floor of the sector under it (0 off the map).
TVector3 SobreSuelo(const TVector2& p, const EntornoCurvas& e) {
  const CSector* s = e.Sector2D(p.x, p.y);
  return {p.x, p.y, s ? e.AlturaSector(s, p.x, p.y) : 0.0f};
}

}  // namespace

// Returns a reference into the edge itself, so writing through it reshapes the curve at once. The
// edge must still be alive, which is why BorraArista strips an edge's tangents from the handles
// before freeing it.
TVector3& TTangenteCurva::Vector() const { return bEntrante ? pArista->vR4 : pArista->vR1; }

// Only x and y are passed on: the curve is planar, and the z kept in nodes and tangents has no
// effect on its shape.
void GrafoCurvas::Curva(const CAristaCurva& a, float fDensidad, CCurvaHermite& c) {
  c.Init(fDensidad);
  c.Define({a.pNodo0->vPos.x, a.pNodo0->vPos.y}, {a.pNodo1->vPos.x, a.pNodo1->vPos.y}, {a.vR1.x, a.vR1.y},
           {a.vR4.x, a.vR4.y});
}

// Linear search in list order; with duplicate IDs the first node wins, and Carga resolves NODO0
// and NODO1 by this rule. Null when no node matches.
CNodoCurva* GrafoCurvas::Nodo(int32_t iId) const {
  for (const auto& n : m_Nodos)
    if (n->iId == iId) return n.get();
  return nullptr;
}

CAristaCurva* GrafoCurvas::Arista(int32_t iId) const {
  for (const auto& a : m_Aristas)
    if (a->iId == iId) return a.get();
  return nullptr;
}

// --- Editing --------------------------------------------------------------------------------

CNodoCurva* GrafoCurvas::CreaNodo(const TVector3& p) {
  // The node is owned through a unique_ptr, so the returned pointer stays valid while m_Nodos
  // grows and until BorraNodo or Carga destroys it. The control repeats the node's position and
  // the two must move together, as in MueveNodo.
  auto n = std::make_unique<CNodoCurva>();
  n->iId = m_iSigNodo++;
  n->vPos = p;
  n->control.vPos = p;
  n->control.fEscala = ESCALA_CONTROL;
  m_Nodos.push_back(std::move(n));
  return m_Nodos.back().get();
}

// The first tangent on a side places its handle; later ones join without moving it. With scale 3
// and a node at (0, 0), a leaving R1 of (300, 0) puts the handle at (100, 0), while an entering R4
// of (300, 0) puts it at (-100, 0). EnUso has to be tested before the push, since the push is what
// makes the side count as used.
void GrafoCurvas::Engancha(CControlCurva& c, int32_t i, const TTangenteCurva& t) {
  if (!c.EnUso(i)) c.vH[i] = Suma(c.vPos, Escala(t.Vector(), t.Signo() / c.fEscala));
  if (!Contiene(c.tangentes[i], t)) c.tangentes[i].push_back(t);
}

// Rejects null ends, a node joined to itself and a pair already joined in either direction.
// HazArista makes none of these checks.
CAristaCurva* GrafoCurvas::Une(CNodoCurva* a, CNodoCurva* b) {
  if (!a || !b || a == b) return nullptr;
  for (const auto& e : m_Aristas)
    if ((e->pNodo0 == a && e->pNodo1 == b) || (e->pNodo0 == b && e->pNodo1 == a)) return nullptr;
  return HazArista(a, b);
}

// Chooses the handle for the new end. Without a reference edge it is side 0; otherwise a free
// side, or, when both are taken, the one opposite the reference so that the path runs on through
// the node. The other handle is then dragged onto its own position, which lines up both sides.
// Example: node at (0, 0), handle 0 at (-100, 0), new R1 (0, 300): its handle starts at (0, 100),
// is turned to (100, 0), and R1 becomes (300, 0).
void GrafoCurvas::EngancharExtremo(CNodoCurva* n, CAristaCurva* e, bool bEntrante, CAristaCurva* pRef) {
  CControlCurva& c = n->control;
  const TTangenteCurva t{bEntrante, e};
  if (!pRef) return Engancha(c, 0, t);
  int32_t iLado;
  if (!c.EnUso(0)) iLado = 0;
  else if (!c.EnUso(1)) iLado = 1;
  else {
    // The reference edge meets n with its entering end unless n is its node 0.
    const TTangenteCurva ref{pRef->pNodo0 != n, pRef};
    iLado = Contiene(c.tangentes[0], ref) ? 1 : 0;
  }
  Engancha(c, iLado, t);
  if (c.EnUso(1 - iLado)) Realinea(n, 1 - iLado);
}

// The references are taken from both nodes before pActual is overwritten; afterwards they would
// name the new edge itself. The edge becomes the current one at both nodes, so the next edge made
// there continues it.
CAristaCurva* GrafoCurvas::HazArista(CNodoCurva* a, CNodoCurva* b) {
  auto p = std::make_unique<CAristaCurva>();
  CAristaCurva* e = p.get();
  e->iId = m_iSigArista++;
  e->pNodo0 = a;
  e->pNodo1 = b;
  // Both tangents start as half the vector between the ends. From (0, 0) to (600, 0) they are
  // (300, 0), which puts fresh handles at x 100 and x 500, a third of the way from each end once
  // divided by 3.
  e->vR1 = e->vR4 = Escala(Resta(b->vPos, a->vPos), 0.5f);
  e->pRefOrigen = a->pActual;
  e->pRefDestino = b->pActual;
  m_Aristas.push_back(std::move(p));
  EngancharExtremo(a, e, false, e->pRefOrigen);
  EngancharExtremo(b, e, true, e->pRefDestino);
  a->aristas.push_back(e);
  a->pActual = e;
  // An edge that starts and ends at one node is listed there only once.
  if (b != a) b->aristas.push_back(e);
  b->pActual = e;
  return e;
}

// The end nodes are copied first because BorraArista frees e. The order of the two new edges
// matters: a to n becomes current at n, so n to b continues it on the opposite handle and the path
// stays smooth through n. Both halves get new IDs and default tangents.
CNodoCurva* GrafoCurvas::Divide(CAristaCurva* e, const TVector3& p) {
  CNodoCurva *a = e->pNodo0, *b = e->pNodo1;
  BorraArista(e);
  CNodoCurva* n = CreaNodo(p);
  HazArista(a, n);
  HazArista(n, b);
  return n;
}

// Null is accepted, so a failed pick can be passed straight in. Any other e must belong to this
// graph. Everything that points at the edge is cleared first and the edge is freed last.
void GrafoCurvas::BorraArista(CAristaCurva* e) {
  if (!e) return;
  for (CNodoCurva* n : {e->pNodo0, e->pNodo1}) {
    auto& l = n->aristas;
    l.erase(std::remove(l.begin(), l.end(), e), l.end());
    // The current edge falls back to the first one left, even if the deleted edge was not the
    // current one.
    n->pActual = l.empty() ? nullptr : l.front();
    for (auto& lado : n->control.tangentes)
      lado.erase(std::remove_if(lado.begin(), lado.end(), [e](const TTangenteCurva& t) { return t.pArista == e; }), lado.end());
  }
  // Other edges made after it continue it: they lose the reference rather than keep a dangling one.
  for (const auto& o : m_Aristas) {
    if (o->pRefOrigen == e) o->pRefOrigen = nullptr;
    if (o->pRefDestino == e) o->pRefDestino = nullptr;
  }
  if (m_pAristaHover == e) m_pAristaHover = nullptr;
  m_Aristas.erase(std::find_if(m_Aristas.begin(), m_Aristas.end(), [e](const auto& p) { return p.get() == e; }));
}

// Edges go first, since they hold raw pointers to the node. BorraArista shortens the very list
// being emptied, so the loop takes the front each time instead of iterating.
void GrafoCurvas::BorraNodo(CNodoCurva* n) {
  if (!n) return;
  while (!n->aristas.empty()) BorraArista(n->aristas.front());
  if (m_pSeleccionado == n) m_pSeleccionado = nullptr;
  if (m_pControlHover == n) m_pControlHover = nullptr, m_iControlHover = -1;
  // Dropped whichever node it named; the next Hover finds it again.
  m_pNodoHover = nullptr;
  m_Nodos.erase(std::find_if(m_Nodos.begin(), m_Nodos.end(), [n](const auto& p) { return p.get() == n; }));
}

// The handles shift by the same offset as the node, so their directions and distances hold and no
// tangent needs rewriting. The offset must be computed before vPos is overwritten.
void GrafoCurvas::MueveNodo(CNodoCurva* n, const TVector3& p) {
  const TVector3 d = Resta(p, n->vPos);
  n->vPos = n->control.vPos = p;
  for (TVector3& h : n->control.vH) h = Suma(h, d);
}

// Example with the node at (0, 0), scale 3 and the other handle 100 away: dragging handle i to
// (30, 40) gives l = 50 and otro = (-60, -80). A leaving tangent on side i becomes (90, 120) and
// an entering one on the other side (180, 240): same direction, so the curves join smoothly. All
// tangents on one side end up equal apart from their sign.
void GrafoCurvas::ArrastraControl(CNodoCurva* n, int32_t i, const TVector3& p) {
  CControlCurva& c = n->control;
  const TVector3 off = Resta(p, n->vPos);
  const float l = Modulo(off);
  // Written as a negation so that a NaN length is refused as well as zero, before the division by
  // l.
  if (!(l > 0.0f)) return;
  const TVector3 otro = Escala(off, -Modulo(Resta(c.vH[1 - i], n->vPos)) / l);
  for (const TTangenteCurva& t : c.tangentes[i]) t.Vector() = Escala(off, t.Signo() * c.fEscala);
  for (const TTangenteCurva& t : c.tangentes[1 - i]) t.Vector() = Escala(otro, t.Signo() * c.fEscala);
  c.vH[i] = Suma(n->vPos, off);
  c.vH[1 - i] = Suma(n->vPos, otro);
}

// --- The document ---------------------------------------------------------------------------

void GrafoCurvas::Carga(const EditorNode* pNodos, const EditorNode* pAristas, const LectorArista& fnExtra) {
  // Pointers into the old graph are cleared along with it, or selection and hover would dangle.
  m_Aristas.clear();
  m_Nodos.clear();
  m_pSeleccionado = m_pNodoHover = m_pControlHover = nullptr;
  m_pAristaHover = nullptr;
  m_iControlHover = -1;
  uint32_t uMax = 0;
  for (int32_t i = 0; pNodos && i < pNodos->GetCount(); ++i) {
    const EditorNode* b = pNodos->GetChild(i);
    float p[3] = {0, 0, 0};
    b->GetKeyVector3("POS", p);
    CNodoCurva* n = CreaNodo({p[0], p[1], p[2]});
    // Replaces the ID that CreaNodo handed out; the counter it advanced is set again after the
    // loop.
    n->iId = b->GetKeyInt("ID");
    uMax = std::max(uMax, uint32_t(n->iId));
  }
  // One past the highest ID read: IDs 3 and 7 give 8, and an empty list gives 1.
  m_iSigNodo = int32_t(uMax + 1);
  uMax = 0;
  for (int32_t i = 0; pAristas && i < pAristas->GetCount(); ++i) {
    const EditorNode* b = pAristas->GetChild(i);
    const int32_t iId = b->GetKeyInt("ID");
    CNodoCurva *n0 = Nodo(b->GetKeyInt("NODO0")), *n1 = Nodo(b->GetKeyInt("NODO1"));
    // A discarded edge is left before uMax is updated, so its ID does not raise the next edge ID.
    if (!n0 || !n1) {
      GLOG("WAR: [Editor] ARISTAS: la arista %d nombra un nodo que no existe (%d, %d), se descarta\n", iId,
           b->GetKeyInt("NODO0"), b->GetKeyInt("NODO1"));
      continue;
    }
    auto e = std::make_unique<CAristaCurva>();
    float r1[2] = {0, 0}, r4[2] = {0, 0};
    b->GetKeyVector2("R1", r1);
    b->GetKeyVector2("R4", r4);
    e->iId = iId;
    e->pNodo0 = n0;
    e->pNodo1 = n1;
    e->vR1 = {r1[0], r1[1], 0};
    e->vR4 = {r4[0], r4[1], 0};
    // Runs when the edge has its ID, ends and tangents but is not yet in the graph or in its
    // nodes' lists.
    if (fnExtra) fnExtra(*e, *b);
    uMax = std::max(uMax, uint32_t(iId));
    m_Aristas.push_back(std::move(e));
  }
  m_iSigArista = int32_t(uMax + 1);
  // Edges are listed at their nodes in file order, so the last one read becomes each node's
  // current edge.
  for (const auto& e : m_Aristas) {
    e->pNodo0->aristas.push_back(e.get());
    e->pNodo0->pActual = e.get();
    if (e->pNodo1 == e->pNodo0) continue;
    e->pNodo1->aristas.push_back(e.get());
    e->pNodo1->pActual = e.get();
  }
  // Each node's ends go to H1 when they leave the way its first edge leaves, else to H2.
  for (const auto& n : m_Nodos) {
    TVector3 vPrimera{0, 0, 0};
    bool bPrimera = true;
    for (CAristaCurva* e : n->aristas) {
      const bool bEntrante = e->pNodo0 != n.get();
      // The direction in which the curve leaves the node: an entering R4 points into it, so it is
      // negated. If the first edge leaves with (300, 0) and the second enters with R4 (300, 0),
      // the second gives (-300, 0) and goes to side 1. The comparison is exact and includes
      // length.
      const TVector3 sale = bEntrante ? Escala(e->vR4, -1) : e->vR1;
      int32_t iLado = 0;
      if (bPrimera) vPrimera = sale, bPrimera = false;
      else if (sale.x != vPrimera.x || sale.y != vPrimera.y) iLado = 1;
      // No realignment here: loading keeps the tangents as read.
      Engancha(n->control, iLado, {bEntrante, e});
    }
  }
}

// The block passed must really be an EditorBlockNode, as the cast is unchecked. A key that is none
// of the five adds nothing.
void GrafoCurvas::EscribeClave(EditorNode& bloque, const char* szClave, const CAristaCurva& e) {
  auto& b = static_cast<EditorBlockNode&>(bloque);
  const std::string k = szClave;
  if (k == "R1") b.Append(k, ListaEnteros({e.vR1.x, e.vR1.y}));
  else if (k == "R4") b.Append(k, ListaEnteros({e.vR4.x, e.vR4.y}));
  else if (k == "NODO0") b.Append(k, ValorEntero("%d", e.pNodo0->iId));
  else if (k == "NODO1") b.Append(k, ValorEntero("%d", e.pNodo1->iId));
  else if (k == "ID") b.Append(k, ValorEntero("%d", e.iId));
}

std::unique_ptr<EditorNode> GrafoCurvas::GuardaNodos() const {
  auto l = std::make_unique<EditorListNode>();
  for (const auto& n : m_Nodos) {
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("ID", ValorEntero("%d", n->iId));
    b->Append("POS", ListaEnteros({n->vPos.x, n->vPos.y, n->vPos.z}));
    l->Append(std::move(b));
  }
  return l;
}

// The writer is called for each edge with an empty block and decides its keys and their order; it
// must be set.
std::unique_ptr<EditorNode> GrafoCurvas::GuardaAristas(const std::function<void(const CAristaCurva&, EditorNode&)>& fnBloque) const {
  auto l = std::make_unique<EditorListNode>();
  for (const auto& e : m_Aristas) {
    auto b = std::make_unique<EditorBlockNode>();
    fnBloque(*e, *b);
    l->Append(std::move(b));
  }
  return l;
}

// --- The game view --------------------------------------------------------------------------

CAristaCurva* GrafoCurvas::AristaBajo(const CursorFachadas& c, const EntornoCurvas& e) const {
  CCurvaHermite h;
  for (const auto& a : m_Aristas) {
    if (!m_bAristasPickables) break;
    Curva(*a, DENSIDAD, h);
    // Tests sample points, not the segments between them, and stops one short of the last sample.
    // Writing i + 1 < n keeps the unsigned bound correct for a curve with no samples.
    for (uint32_t i = 0; i + 1 < h.m_uPasos; ++i) {
      TVector2 p;
      h.Evalua(i, &p, nullptr);
      if (DistVisor(e.AVisor(SobreSuelo(p, e)), c.vVisor) < DIST_PICK) return a.get();
    }
  }
  return nullptr;
}

// A node takes precedence and ends the search, so node and handle are not hovered together.
// Otherwise handles in use are tried, then edges. Within each kind the first in list order within
// reach wins, not the nearest.
void GrafoCurvas::Hover(const CursorFachadas& c, const EntornoCurvas& e) {
  m_pNodoHover = m_pControlHover = nullptr;
  m_iControlHover = -1;
  m_pAristaHover = nullptr;
  for (const auto& n : m_Nodos)
    if (DistVisor(e.AVisor(n->vPos), c.vVisor) < DIST_PICK) {
      m_pNodoHover = n.get();
      return;
    }
  // Handles are compared with the projection of the cursor's world point, whereas nodes and edges
  // use its viewer position.
  const TPunto2F raton = e.AVisor(c.vMundo);
  for (const auto& n : m_Nodos) {
    for (int32_t i = 0; i < 2 && !m_pControlHover; ++i)
      if (n->control.EnUso(i) && DistVisor(e.AVisor(n->control.vH[i]), raton) < DIST_PICK)
        m_pControlHover = n.get(), m_iControlHover = i;
    if (m_pControlHover) break;
  }
  m_pAristaHover = AristaBajo(c, e);
}

// A press on a handle leaves the selection alone and only starts its drag. With Ctrl, the hovered
// node is joined to the selected one and then selected itself, so Ctrl-clicking A, B and C makes
// A-B and B-C; Ctrl on empty ground clears the selection.
void GrafoCurvas::OnLeftDown(const CursorFachadas& c, const EntornoCurvas& e) {
  if (!c.bSector || m_pControlHover) return;
  if (c.bCtrl) {
    if (m_pSeleccionado && m_pNodoHover) Une(m_pSeleccionado, m_pNodoHover);
    m_pSeleccionado = m_pNodoHover;
    return;
  }
  if (m_pNodoHover) {
    m_pSeleccionado = m_pNodoHover;
    return;
  }
  CAristaCurva* a = AristaBajo(c, e);
  CNodoCurva* n = a ? Divide(a, c.vMundo) : CreaNodo(c.vMundo);
  // Marking the new node as hovered lets the same press drag it, because OnMouseMove moves the
  // hovered node while the button is down.
  m_pSeleccionado = m_pNodoHover = n;
}

void GrafoCurvas::OnMouseMove(const CursorFachadas& c, const EntornoCurvas& e) {
  // Hover is updated only with the button up, so a drag keeps its target even when the mouse
  // outruns it.
  if (!c.bIzquierdo) return Hover(c, e);
  if (m_pControlHover) ArrastraControl(m_pControlHover, m_iControlHover, c.vMundo);
  else if (m_pNodoHover) MueveNodo(m_pNodoHover, c.vMundo);
}

// Releasing over empty ground clears the selection; releasing a handle keeps it.
void GrafoCurvas::OnLeftUp() {
  if (!m_pControlHover) m_pSeleccionado = m_pNodoHover;
}

// Steps through the node's edges and wraps: with three edges and the third current, the next is
// the first. A null or unlisted current edge also restarts at the first. The choice decides which
// edge a new one will continue.
bool GrafoCurvas::OnRightDown() {
  CNodoCurva* n = m_pNodoHover;
  if (!n) return false;
  if (!n->aristas.empty()) {
    auto it = std::find(n->aristas.begin(), n->aristas.end(), n->pActual);
    n->pActual = (it == n->aristas.end() || ++it == n->aristas.end()) ? n->aristas.front() : *it;
  }
  m_pSeleccionado = n;
  return true;
}

// The edge is picked afresh under the cursor rather than taken from m_pAristaHover; with none
// there, BorraArista gets null and does nothing.
void GrafoCurvas::OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoCurvas& e) {
  if (iTecla != TECLA_SUPR) return;
  if (m_pNodoHover) BorraNodo(m_pNodoHover);
  else BorraArista(AristaBajo(c, e));
}

void GrafoCurvas::Dibuja(const EntornoCurvas& e, LienzoFachadas& l, bool bControles, const DibujoMedio& fnMedio) const {
  // Blue marks the current edge of the hovered node and of the selected one, the edges a join
  // would continue. Green for the hovered edge takes precedence.
  const CAristaCurva* pAzul1 = m_pNodoHover ? m_pNodoHover->pActual : nullptr;
  const CAristaCurva* pAzul2 = m_pSeleccionado ? m_pSeleccionado->pActual : nullptr;
  CCurvaHermite h;
  for (const auto& a : m_Aristas) {
    const uint16_t uColor = a.get() == m_pAristaHover ? VERDE : (a.get() == pAzul1 || a.get() == pAzul2) ? AZUL : BLANCO;
    Curva(*a, DENSIDAD, h);
    TVector2 p0;
    if (h.m_uPasos > 1) h.Evalua(0, &p0, nullptr);
    // The second end of a segment is the first of the next: when the fresh look-up finds the same
    // sector there, its height and projection are reused instead of computed twice.
    const CSector* pAnterior = nullptr;
    TVector3 b3{0, 0, 0};
    TPunto2F vb{0, 0};
    for (uint32_t i = 0; i + 1 < h.m_uPasos; ++i) {
      TVector2 p1;
      h.Evalua(i + 1, &p1, nullptr);
      const CSector* s0 = e.Sector2D(p0.x, p0.y);
      const CSector* s1 = s0 ? e.Sector2DDesde(p0, p1.x, p1.y, s0) : nullptr;
      // A segment is drawn only when a sector is found at both ends, so a curve that leaves the
      // map shows gaps.
      if (s1) {
        TVector3 a3 = b3;
        TPunto2F va = vb;
        // After a skipped segment pAnterior is null while s0 is not, so the stored end is never
        // reused when it was not computed.
        if (s0 != pAnterior) {
          a3 = {p0.x, p0.y, e.AlturaSector(s0, p0.x, p0.y)};
          va = e.AVisor(a3);
        }
        b3 = {p1.x, p1.y, e.AlturaSector(s1, p1.x, p1.y)};
        vb = e.AVisor(b3);
        l.LineaVisor(va, vb, uColor);
        if (fnMedio && i == h.m_uPasos / 2) fnMedio(*a, a3, b3);
      }
      pAnterior = s1;
      p0 = p1;
    }
  }
  // Nodes and handles are drawn after the edges so that they stay visible on top of them.
  for (const auto& n : m_Nodos) {
    const uint16_t uColor = n.get() == m_pNodoHover ? VERDE : n.get() == m_pSeleccionado ? BLANCO : AMARILLO;
    l.Cuadrado(n->vPos, 5, uColor);
    for (int32_t i = 0; bControles && i < 2; ++i) {
      if (!n->control.EnUso(i)) continue;
      l.Linea(n->vPos, n->control.vH[i], ROJO);
      l.Cuadrado(n->control.vH[i], 5, ROJO);
    }
  }
}
