// The invasion map's graph, its game-view editing and overlay, and its three dialogs.
#include "EditorMisiones/MapaInvasionEditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogosRutas.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EntornoRutasMundo.h"
#include "EditorMisiones/MissionEditor.h"

namespace {

// 16-bit colours with 5 bits of red, 6 of green and 5 of blue: 0x07E0 sets just the green bits,
// 0xF800 just the red ones.
constexpr uint16_t kVerdeInv = 0x07E0, kAmarilloInv = 0xFFE0, kRojoInv = 0xF800, kBlancoInv = 0xFFFF;
constexpr int32_t kInfoAlambrada = 32;

float DistanciaInv(const TPunto2F& a, const TPunto2F& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The key's text, or "" when the block, the key or its text is missing. Callers cannot tell a
// missing key from an empty one, and the save methods leave out most empty texts.
std::string TextoInv(const EditorNode* b, const char* szClave) {
  const EditorNode* v = b ? b->GetByKey(szClave) : nullptr;
  const char* sz = v ? v->GetText(nullptr, 0) : nullptr;
  return sz ? sz : "";
}

std::unique_ptr<EditorValueNode> ValorInv(const std::string& s) { return std::make_unique<EditorValueNode>(s); }

// Whole-number text, cut toward zero: 12.9 gives "12" and -3.7 gives "-3". Values of 2.0e9 or more
// in size, and NaN, which fails the comparison, give "0" instead of reaching the cast.
std::string EnteroInv(float f) {
  return std::to_string(std::fabs(f) < 2.0e9f ? static_cast<int64_t>(f) : 0);
}

// The next id: one past the largest read (and past 0); kept when the list is absent.
int32_t Siguiente(const EditorNode* pLista, int32_t iMaximo, int32_t iActual) {
  // A largest id of 7 gives 8; an empty list, whose maximum is still -1, gives 1.
  return pLista ? std::max(0, iMaximo) + 1 : iActual;
}

// Each static text gets an id of its own (3000 on): controls that share an id share one slot.
void RegistraInv(const char* szNombre, TPlantillaDialogo d) {
  int32_t iEstatico = 3000;
  for (TControlPlantilla& c : d.controles)
    if (c.iId == -1) c.iId = iEstatico++;
  // Every dialog constructor here comes through this function, so a name that is already
  // registered keeps its first template.
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

}  // namespace

// Edges name their ends by id, so this lookup is how they reach their nodes. The first match wins,
// and an id without a node gives null, which callers must test. The nodes are held by unique_ptr,
// so the pointer outlives growth of the vector but not the node's erasure.
EditorInvasionNode* EdicionInvasion::Nodo(int32_t iId) {
  for (auto& n : m_Nodos)
    if (n->iId == iId) return n.get();
  return nullptr;
}

const EditorInvasionNode* EdicionInvasion::Nodo(int32_t iId) const {
  // The non-const search modifies nothing, so casting const away here changes no node.
  return const_cast<EdicionInvasion*>(this)->Nodo(iId);
}

// Reads both lists into the graph. It appends to what is there, so it expects an empty graph.
// Either list may be null, which leaves that part empty and its next id unchanged.
void EdicionInvasion::Carga(const EditorNode* pNodos, const EditorNode* pAristas, EntornoRutas& e) {
  int32_t iMaximo = -1;
  for (int32_t i = 0; pNodos && i < pNodos->GetCount(); ++i) {
    const EditorNode* b = pNodos->GetChild(i);
    auto n = std::make_unique<EditorInvasionNode>();
    n->iId = b ? b->GetKeyInt("ID") : 0;
    // The scenery's text is kept beside its index so that GuardaNodos can write it back when the
    // index has no name.
    n->escCargado = TextoInv(b, "ESC");
    n->iEscenario = e.IndiceEscenario(n->escCargado.c_str());
    float v[3] = {0, 0, 0};
    if (b) b->GetKeyVector3("POS", v);
    n->vPos = {v[0], v[1], v[2]};
    n->token = TextoInv(b, "TOKEN");
    iMaximo = std::max(iMaximo, n->iId);
    m_Nodos.push_back(std::move(n));
  }
  // The view moves to the first node, so the map opens on the stored route.
  if (!m_Nodos.empty()) e.VeA(e.NombreEscenario(m_Nodos[0]->iEscenario), m_Nodos[0]->vPos);
  m_iSiguienteNodo = Siguiente(pNodos, iMaximo, m_iSiguienteNodo);
  // Nodes and edges number their ids separately, so the maximum starts over.
  iMaximo = -1;
  for (int32_t i = 0; pAristas && i < pAristas->GetCount(); ++i) {
    const EditorNode* b = pAristas->GetChild(i);
    auto a = std::make_unique<EditorInvasionEdge>();
    if (b) {
      a->iId = b->GetKeyInt("ID");
      a->iNodoA = b->GetKeyInt("NODO_A");
      a->iNodoB = b->GetKeyInt("NODO_B");
      // A direction is closed when its key is present, whatever it says.
      a->bIda = !b->HasKey("IDA");
      a->bVuelta = !b->HasKey("VUELTA");
    }
    a->alambradaIda = TextoInv(b, "ALAMBRADA_IDA");
    a->alambradaVuelta = TextoInv(b, "ALAMBRADA_VUELTA");
    a->transfer = TextoInv(b, "TRANSFER");
    a->token = TextoInv(b, "TOKEN");
    const EditorNode* pEsperas = b ? b->GetByKey("TOKENSESPERA") : nullptr;
    for (int32_t k = 0; pEsperas && k < pEsperas->GetCount(); ++k) {
      const char* sz = pEsperas->GetChild(k)->GetText(nullptr, 0);
      if (sz) a->tokensEspera.emplace_back(sz);
    }
    iMaximo = std::max(iMaximo, a->iId);
    m_Aristas.push_back(std::move(a));
  }
  m_iSiguienteArista = Siguiente(pAristas, iMaximo, m_iSiguienteArista);
}

// Rebuilds the whole list from the graph; keys that Carga does not read are not carried over.
// Coordinates are written as whole numbers, so a node dragged to x = 12.9 is stored at 12.
std::unique_ptr<EditorListNode> EdicionInvasion::GuardaNodos(const EntornoRutas& e) const {
  auto l = std::make_unique<EditorListNode>();
  for (const auto& n : m_Nodos) {
    auto b = std::make_unique<EditorBlockNode>();
    if (!n->token.empty()) b->Append("TOKEN", ValorInv(n->token));
    b->Append("ID", ValorInv(std::to_string(n->iId)));
    auto pos = std::make_unique<EditorListNode>();
    for (float f : {n->vPos.x, n->vPos.y, n->vPos.z}) pos->Append(ValorInv(EnteroInv(f)));
    b->Append("POS", std::move(pos));
    const char* sz = e.NombreEscenario(n->iEscenario);
    b->Append("ESC", ValorInv(sz ? sz : n->escCargado));
    l->Append(std::move(b));
  }
  return l;
}

std::unique_ptr<EditorListNode> EdicionInvasion::GuardaAristas() const {
  auto l = std::make_unique<EditorListNode>();
  for (const auto& a : m_Aristas) {
    auto b = std::make_unique<EditorBlockNode>();
    if (!a->token.empty()) b->Append("TOKEN", ValorInv(a->token));
    b->Append("NODO_A", ValorInv(std::to_string(a->iNodoA)));
    b->Append("NODO_B", ValorInv(std::to_string(a->iNodoB)));
    if (!a->transfer.empty()) b->Append("TRANSFER", ValorInv(a->transfer));
    b->Append("ID", ValorInv(std::to_string(a->iId)));
    if (!a->alambradaIda.empty()) b->Append("ALAMBRADA_IDA", ValorInv(a->alambradaIda));
    if (!a->alambradaVuelta.empty()) b->Append("ALAMBRADA_VUELTA", ValorInv(a->alambradaVuelta));
    // Only a closed direction is written. Carga looks at the key's presence and not its value, so
    // writing IDA for an open direction too would close it on the next load.
    if (!a->bIda) b->Append("IDA", ValorInv("0"));
    if (!a->bVuelta) b->Append("VUELTA", ValorInv("0"));
    if (!a->tokensEspera.empty()) {
      auto t = std::make_unique<EditorListNode>();
      for (const std::string& s : a->tokensEspera) t->Append(ValorInv(s));
      b->Append("TOKENSESPERA", std::move(t));
    }
    l->Append(std::move(b));
  }
  return l;
}

// Edges are compared without regard to direction: an edge 3-5 also counts as 5-3.
bool EdicionInvasion::EdgeExists(int32_t a, int32_t b) const {
  for (const auto& x : m_Aristas)
    if ((x->iNodoA == a && x->iNodoB == b) || (x->iNodoA == b && x->iNodoB == a)) return true;
  return false;
}

// Joins two nodes by id, with a new edge placed last in m_Aristas. A pair already joined is left
// alone and uses up no id.
void EdicionInvasion::AddEdge(int32_t a, int32_t b) {
  if (EdgeExists(a, b)) return;
  auto x = std::make_unique<EditorInvasionEdge>();
  x->iId = m_iSiguienteArista++;
  x->iNodoA = a;
  x->iNodoB = b;
  m_Aristas.push_back(std::move(x));
}

EditorInvasionNode* EdicionInvasion::NuevoNodo(int32_t iEscenario, const TVector3& p) {
  auto n = std::make_unique<EditorInvasionNode>();
  n->iId = m_iSiguienteNodo++;
  n->iEscenario = iEscenario;
  n->vPos = p;
  m_Nodos.push_back(std::move(n));
  return m_Nodos.back().get();
}

// The new node becomes both the hovered and the current one. Without a sector under the cursor
// nothing is created and m_pActual keeps its value, possibly null, so a caller that goes on to use
// m_pActual must check bSector first.
void EdicionInvasion::AddNodeAtCursor(const CursorRutas& c) {
  if (!c.bSector) return;
  m_pNodoHover = m_pActual = NuevoNodo(c.sector.iEscenario, c.vMundo);
}

void EdicionInvasion::OnMouseMove(const CursorRutas& c, const EntornoRutas& e) {
  // During a drag the hovered node follows the cursor and the search below is skipped; otherwise a
  // fast movement could leave the node behind or pick up another one.
  if (m_bArrastre && m_pNodoHover) {
    m_pNodoHover->vPos = c.vMundo;
    return;
  }
  // All three hovers are cleared and at most one is set again, nodes first, then doors, then
  // edges. OnLeftDown and OnRightDouble act on what is found here.
  m_pNodoHover = nullptr;
  m_pAristaHover = nullptr;
  m_PuertaHover.reset();
  const int32_t iVista = c.iEscenarioVista;
  for (auto& n : m_Nodos) {
    // Only nodes of the scenery in view count, and the first one closer than DIST_NODO wins, even
    // if a later one is nearer.
    if (n->iEscenario != iVista || DistanciaInv(e.AVisor(n->vPos), c.vVisor) >= DIST_NODO) continue;
    m_pNodoHover = n.get();
    break;
  }
  if (m_pNodoHover) return;
  for (const PuertaRuta& p : e.Puertas(iVista))
    if (DistanciaInv(e.AVisor(p.vPos), c.vVisor) < DIST_PUERTA) m_PuertaHover = p;
  if (m_PuertaHover) return;
  for (auto& a : m_Aristas) {
    const EditorInvasionNode* na = Nodo(a->iNodoA);
    const EditorInvasionNode* nb = Nodo(a->iNodoB);
    // An edge whose end names no existing node cannot be placed, so it is never hovered.
    if (!na || !nb) continue;
    if (na->iEscenario == iVista && nb->iEscenario == iVista) {
      if (EdicionRutas::DistanciaSegmento(c.vVisor, e.AVisor(na->vPos), e.AVisor(nb->vPos)) < DIST_ARISTA) m_pAristaHover = a.get();
    } else if (na->iEscenario != nb->iEscenario && !a->transfer.empty()) {
      PuertaRuta p;
      if (!e.Puerta(a->transfer.c_str(), p)) continue;
      if (EdicionRutas::DistanciaSegmento(c.vVisor, e.AVisor(na->vPos), e.AVisor(p.vPos)) < DIST_PUERTA ||
          EdicionRutas::DistanciaSegmento(c.vVisor, e.AVisor(p.vDestino), e.AVisor(nb->vPos)) < DIST_PUERTA)
        m_pAristaHover = a.get();
    }
    if (m_pAristaHover) break;
  }
}

// Over a door the view jumps to the door's far side and the current node stays, neither selected
// anew nor dragged. Elsewhere the hovered node becomes the current one; on empty ground that is
// null, so the next left click starts a separate route.
void EdicionInvasion::OnRightDown(EntornoRutas& e) {
  if (m_PuertaHover) return e.VeA(e.NombreEscenario(m_PuertaHover->iEscenarioDestino), m_PuertaHover->vDestino);
  m_bArrastre = true;
  m_pActual = m_pNodoHover;
}

// Handles a click by what is hovered: a door carries the route into another scenery, an edge is
// split, a node is joined to the current one, and empty ground gets a new node. The sector test
// comes first because the branches that call AddNodeAtCursor use m_pActual right after it.
void EdicionInvasion::OnLeftDown(const CursorRutas& c, EntornoRutas& e) {
  if (!c.bSector) return;
  if (m_PuertaHover) {
    const PuertaRuta p = *m_PuertaHover;
    // A door can only continue a route whose current node lies in the door's own scenery;
    // otherwise the click does nothing.
    if (!m_pActual || m_pActual->iEscenario != p.iEscenario) return;
    // With node 4 current and 9 as the next id, node 9 appears at the door's destination, edge 4-9
    // gets the door's token as its transfer, and node 9 becomes current.
    const int32_t iDesde = m_pActual->iId;
    EditorInvasionNode* n = NuevoNodo(p.iEscenarioDestino, p.vDestino);
    AddEdge(iDesde, n->iId);
    // This relies on AddEdge having just appended: the node's id is newly issued, so no edge is
    // expected to join the pair already.
    m_Aristas.back()->transfer = p.token;
    m_pActual = n;
    e.VeA(e.NombreEscenario(p.iEscenarioDestino), p.vDestino);
    return;
  }
  if (m_pAristaHover) {
    if (!m_pAristaHover->transfer.empty()) return;
    // The ends are copied before the erase destroys the edge they are read from. Splitting 3-5
    // with a new node 9 leaves 3-9 and 9-5, in the same order of ends.
    const int32_t a = m_pAristaHover->iNodoA, b = m_pAristaHover->iNodoB;
    m_Aristas.erase(std::find_if(m_Aristas.begin(), m_Aristas.end(), [&](const auto& x) { return x.get() == m_pAristaHover; }));
    m_pAristaHover = nullptr;
    AddNodeAtCursor(c);
    AddEdge(a, m_pActual->iId);
    AddEdge(m_pActual->iId, b);
    return;
  }
  if (m_pNodoHover) {
    // Clicking nodes one after another chains them, since the clicked node then becomes current.
    // The id test prevents an edge from a node to itself.
    if (m_pActual && m_pActual->iId != m_pNodoHover->iId) AddEdge(m_pActual->iId, m_pNodoHover->iId);
    m_pActual = m_pNodoHover;
    return;
  }
  // AddNodeAtCursor overwrites m_pActual, so the previous node is saved first. The two are joined
  // only within one scenery; crossing to another takes a door.
  EditorInvasionNode* pAntes = m_pActual;
  AddNodeAtCursor(c);
  if (pAntes && pAntes->iEscenario == m_pActual->iEscenario) AddEdge(pAntes->iId, m_pActual->iId);
}

void EdicionInvasion::OnKeyDown(int32_t iTecla) {
  if (iTecla != EdicionRutas::TECLA_SUPR) return;
  if (m_pNodoHover) {
    // The id is copied before the node goes, and its edges are removed with it so that none is
    // left naming a missing node. The current node is cleared as well, since it may be the one
    // deleted.
    const int32_t id = m_pNodoHover->iId;
    std::erase_if(m_Aristas, [id](const auto& a) { return a->iNodoA == id || a->iNodoB == id; });
    std::erase_if(m_Nodos, [this](const auto& n) { return n.get() == m_pNodoHover; });
    m_pNodoHover = m_pActual = nullptr;
    return;
  }
  if (!m_pAristaHover) return;
  const int32_t a = m_pAristaHover->iNodoA, b = m_pAristaHover->iNodoB;
  const auto it = std::find_if(m_Aristas.begin(), m_Aristas.end(), [&](const auto& x) { return x->iNodoA == a && x->iNodoB == b; });
  if (it != m_Aristas.end()) m_Aristas.erase(it);
  m_pAristaHover = nullptr;
}

// Hands out the hovered node or, failing that, the hovered edge, and clears both hovers. The
// output that does not apply is null, and the returned action tells the caller which dialog to
// open.
EdicionInvasion::Accion EdicionInvasion::OnRightDouble(EditorInvasionNode*& pNodo, EditorInvasionEdge*& pArista) {
  pNodo = m_pNodoHover;
  pArista = pNodo ? nullptr : m_pAristaHover;
  m_pNodoHover = nullptr;
  m_pAristaHover = nullptr;
  return pNodo ? Accion::abreNodo : pArista ? Accion::abreArista : Accion::ninguna;
}

// Draws edges first, then doors, then nodes, so that the squares lie over the line ends.
void EdicionInvasion::Dibuja(const CursorRutas& c, const EntornoRutas& e, LienzoRutas& l) const {
  const int32_t iVista = c.iEscenarioVista;
  for (const auto& a : m_Aristas) {
    const EditorInvasionNode* na = Nodo(a->iNodoA);
    const EditorInvasionNode* nb = Nodo(a->iNodoB);
    if (!na || !nb) continue;
    // Hovered is green; otherwise white means that both directions share one state, both open or
    // both closed, and yellow means one-way.
    const uint16_t col = a.get() == m_pAristaHover ? kVerdeInv : a->bIda == a->bVuelta ? kBlancoInv : kAmarilloInv;
    if (a->transfer.empty()) {
      if (na->iEscenario == iVista) l.Linea(na->vPos, nb->vPos, col);
    } else if (PuertaRuta p; e.Puerta(a->transfer.c_str(), p)) {
      // An edge through a door is drawn as two stretches, from node A to the door and from the
      // door's destination to node B, each only while its own scenery is in view.
      if (na->iEscenario == iVista) l.Linea(na->vPos, p.vPos, col);
      if (nb->iEscenario == iVista) l.Linea(p.vDestino, nb->vPos, col);
    }
    const TVector3 m{(na->vPos.x + nb->vPos.x) * 0.5f, (na->vPos.y + nb->vPos.y) * 0.5f, (na->vPos.z + nb->vPos.z) * 0.5f};
    if (!a->token.empty()) l.Texto(m, kBlancoInv, a->token.c_str());
    if (a->bIda != a->bVuelta) {
      // The arrow follows the one open direction: with IDA closed it runs from B to A.
      if (a->bIda) l.Flecha(na->vPos, nb->vPos, kVerdeInv);
      else l.Flecha(nb->vPos, na->vPos, kVerdeInv);
    }
  }
  for (const PuertaRuta& p : e.Puertas(iVista)) {
    // The hovered door is a copy and not a pointer into the list, so it is recognised by its
    // token.
    const bool bHover = m_PuertaHover && m_PuertaHover->token == p.token;
    l.Cuadrado(p.vPos, 12, bHover ? kAmarilloInv : kVerdeInv);
    if (!bHover) continue;
    const TPunto2F s = e.AVisor(p.vPos);
    l.TextoVisor({s.x + 20, s.y}, kBlancoInv, p.token.c_str());
  }
  for (const auto& n : m_Nodos) {
    if (n->iEscenario != iVista) continue;
    l.Cuadrado(n->vPos, 5, n.get() == m_pNodoHover ? kVerdeInv : n.get() == m_pActual ? kAmarilloInv : kRojoInv);
    if (!n->token.empty()) l.Texto({n->vPos.x + 10, n->vPos.y, n->vPos.z}, kBlancoInv, n->token.c_str());
  }
  // The dotted line previews the edge that a left click on the hovered node would add, which is
  // why joined pairs and the current node itself are left out.
  if (m_pNodoHover && m_pActual && m_pNodoHover->iEscenario == iVista && m_pActual->iEscenario == iVista &&
      !EdgeExists(m_pActual->iId, m_pNodoHover->iId) && m_pActual != m_pNodoHover)
    l.LineaPunteada(m_pActual->vPos, m_pNodoHover->vPos, kBlancoInv);
}

// --- The dialogs ------------------------------------------------------------------------------

void RegistraPlantillasInvasion() {
  using T = TControlPlantilla::Tipo;
  RegistraInv("IDD_MAPAINVASION",
              {"Mapa de invasi\xF3n", 320, 240,
               {{-1, T::texto,
                 "  Haga clicks con el bot\xF3n izquierdo en el mapa para trazar una ruta de invasi\xF3n. Los nodos se "
                 "seleccionan pulsando con el bot\xF3n derecho sobre ellos. Tambi\xE9n se pueden arrastar con dicho bot\xF3n.",
                 {8, 8, 304, 70}},
                {-1, T::texto,
                 "  Puede borrar puntos y trayectorias coloc\xE1ndose encima de \xE9stos y pulsando SUPR. Tambi\xE9n puede "
                 "insertar puntos en una arista existente.",
                 {8, 82, 304, 54}},
                {-1, T::texto,
                 "  Las propiedades disponibles de trayectorias y puntos se editan haciendo doble click con el bot\xF3n "
                 "derecho sobre ellos.",
                 {8, 140, 304, 54}},
                {IDOK, T::boton, "OK", {172, 206, 60, 24}, EST_POR_DEFECTO},
                {IDCANCEL, T::boton, "Cancel", {244, 206, 60, 24}}}});
  RegistraInv("IDD_INVNODEPROPS",
              {"Rutas de invasi\xF3n, propiedades del nodo", 280, 100,
               {{-1, T::texto, "Escriba un token para este nodo", {8, 8, 264, 20}},
                {InvasionNodeDialog::ID_TOKEN, T::edicion, "", {8, 30, 264, 22}, EST_MAYUSCULAS},
                {IDOK, T::boton, "OK", {132, 66, 60, 24}, EST_POR_DEFECTO},
                {IDCANCEL, T::boton, "Cancel", {204, 66, 60, 24}}}});
  using D = InvasionEdgeDialog;
  RegistraInv("IDD_INVEDGEPROPS",
              {"Rutas de invasi\xF3n, propiedades de la arista", 320, 330,
               {{-1, T::texto, "Token de la arista", {8, 8, 120, 20}},
                {D::ID_TOKEN, T::edicion, "", {130, 8, 180, 22}, EST_MAYUSCULAS},
                {D::ID_IDA, T::check, "Ida", {8, 36, 80, 20}},
                {D::ID_VUELTA, T::check, "Vuelta", {96, 36, 80, 20}},
                {D::ID_TERMINAL, T::check, "Arista terminal", {184, 36, 130, 20}},
                {-1, T::texto, "Alambrada de ida", {8, 62, 120, 20}},
                {D::ID_ALAMBRADA_IDA, T::combo, "", {130, 62, 180, 24}, EST_ORDENADA},
                {-1, T::texto, "Alambrada de vuelta", {8, 90, 120, 20}},
                {D::ID_ALAMBRADA_VUELTA, T::combo, "", {130, 90, 180, 24}, EST_ORDENADA},
                {-1, T::texto, "Tokens de espera", {8, 120, 120, 20}},
                {D::ID_ESPERAS, T::lista, "", {8, 142, 180, 100}},
                {D::ID_NUEVA, T::edicion, "", {196, 142, 116, 22}, EST_MAYUSCULAS},
                {D::ID_ANADE, T::boton, "+", {196, 170, 26, 22}},
                {D::ID_QUITA, T::boton, "-", {228, 170, 26, 22}},
                {D::ID_OTRA, T::lista, "", {196, 198, 116, 44}},
                {IDOK, T::boton, "OK", {172, 296, 60, 24}, EST_POR_DEFECTO},
                {IDCANCEL, T::boton, "Cancel", {244, 296, 60, 24}}}});
}

// The comma expression registers the templates before the base constructor receives the name to
// build from.
InvasionMapDialog::InvasionMapDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasInvasion(), "IDD_MAPAINVASION"), pHandle, pDocumento) {}

void InvasionMapDialog::LoadFromNode() {
  // The environment is built anew for each call around the dialog concerned; the graph in
  // m_Edicion is what lasts between events.
  EntornoRutasMundo e(*this);
  m_Edicion.Carga(m_pHandle ? m_pHandle->GetByKey("NODOS") : nullptr, m_pHandle ? m_pHandle->GetByKey("ARISTAS") : nullptr, e);
}

// Replaces both lists whole. The new trees are temporaries destroyed at the end of each statement,
// so ReplaceNode must not keep the pointers.
void InvasionMapDialog::SaveToNode() {
  if (!m_pHandle) return;
  EntornoRutasMundo e(*this);
  m_pHandle->ReplaceNode("NODOS", m_Edicion.GuardaNodos(e).get());
  m_pHandle->ReplaceNode("ARISTAS", m_Edicion.GuardaAristas().get());
}

// Draws this dialog's graph through whichever dialog is passed, so the node and edge dialogs can
// keep the map on show while they are open.
void InvasionMapDialog::DibujaEn(CEditorDlg& d) {
  EntornoRutasMundo e(d);
  m_Edicion.Dibuja(CursorDibujo(d), e, *LienzoDe(d));
}

int32_t InvasionMapDialog::DrawOverlay() {
  DibujaEn(*this);
  return 0;
}

void InvasionMapDialog::OnLeftDown() {
  EntornoRutasMundo e(*this);
  m_Edicion.OnLeftDown(CursorRutasDe(*this), e);
}

void InvasionMapDialog::OnRightDown() {
  EntornoRutasMundo e(*this);
  // No cursor is passed: the press acts on what the last mouse move left hovered.
  m_Edicion.OnRightDown(e);
}

void InvasionMapDialog::OnMouseMove() {
  EntornoRutasMundo e(*this);
  m_Edicion.OnMouseMove(CursorRutasDe(*this), e);
}

// The opened dialog holds a reference to the node or edge itself, which therefore must not be
// erased while that dialog is open. The case with nothing hovered returns early, so d is set after
// the switch.
void InvasionMapDialog::OnRightDouble() {
  EditorInvasionNode* n = nullptr;
  EditorInvasionEdge* a = nullptr;
  CEditorDlg* d = nullptr;
  switch (m_Edicion.OnRightDouble(n, a)) {
    case EdicionInvasion::Accion::abreNodo: d = new InvasionNodeDialog(*n, *this); break;
    case EdicionInvasion::Accion::abreArista: d = new InvasionEdgeDialog(*a, *this); break;
    case EdicionInvasion::Accion::ninguna: return;
  }
  d->SetParentDlg(this);
  Open(d, nullptr);
}

// It has no handle or document of its own: edits go straight into the graph's node and reach the
// document only through the map dialog's SaveToNode.
InvasionNodeDialog::InvasionNodeDialog(EditorInvasionNode& n, InvasionMapDialog& padre)
    : CEditorDlg((RegistraPlantillasInvasion(), "IDD_INVNODEPROPS"), nullptr, nullptr), m_Nodo(n), m_Padre(padre) {}

void InvasionNodeDialog::LoadFromNode() { SetText(ID_TOKEN, m_Nodo.token.c_str()); }

// Each command from the edit box copies its text into the node, so the overlay shows the token as
// it is typed.
int32_t InvasionNodeDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_TOKEN) return 0;
  char sz[TAM_TEXTO] = {};
  GetText(ID_TOKEN, sz, sizeof sz);
  m_Nodo.token = sz;
  return 1;
}

int32_t InvasionNodeDialog::DrawOverlay() {
  m_Padre.DibujaEn(*this);
  return 0;
}

InvasionEdgeDialog::InvasionEdgeDialog(EditorInvasionEdge& a, InvasionMapDialog& padre)
    : CEditorDlg((RegistraPlantillasInvasion(), "IDD_INVEDGEPROPS"), nullptr, nullptr), m_Arista(a), m_Padre(padre) {}

// Preselects the "no fence" entry in both combos. LoadFromNode changes the selection only for a
// fence that is set, so this has to run before it.
void InvasionEdgeDialog::InitControls() {
  for (int32_t id : {ID_ALAMBRADA_IDA, ID_ALAMBRADA_VUELTA}) {
    FillUnitCombo(id, kInfoAlambrada);
    ComboAdd(id, SIN_ALAMBRADA);
    // The combos are sorted, so the entry's place is looked up and not assumed to be the last.
    ComboSetCurSel(id, ComboFindExact(id, -1, SIN_ALAMBRADA));
  }
}

void InvasionEdgeDialog::LoadFromNode() {
  SetText(ID_TOKEN, m_Arista.token.c_str());
  Check(ID_IDA, m_Arista.bIda ? 1 : 0);
  Check(ID_VUELTA, m_Arista.bVuelta ? 1 : 0);
  if (!m_Arista.alambradaIda.empty())
    ComboSetCurSel(ID_ALAMBRADA_IDA, ComboFindExact(ID_ALAMBRADA_IDA, -1, m_Arista.alambradaIda.c_str()));
  if (!m_Arista.alambradaVuelta.empty())
    ComboSetCurSel(ID_ALAMBRADA_VUELTA, ComboFindExact(ID_ALAMBRADA_VUELTA, -1, m_Arista.alambradaVuelta.c_str()));
  ListReset(ID_ESPERAS);
  for (const std::string& s : m_Arista.tokensEspera) ListAdd(ID_ESPERAS, s.c_str());
}

// Only the waiting tokens are collected here, because "+" and "-" change just the list control.
// OnCommand has already stored the other fields in the edge.
void InvasionEdgeDialog::SaveToNode() {
  m_Arista.tokensEspera.clear();
  char sz[TAM_TEXTO];
  for (int i = 0; i < ListGetCount(ID_ESPERAS); ++i) {
    ListGetText(ID_ESPERAS, i, sz, sizeof sz);
    m_Arista.tokensEspera.emplace_back(sz);
  }
}

int32_t InvasionEdgeDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  char sz[TAM_TEXTO] = {};
  switch (iId) {
    case ID_TOKEN:
      GetText(ID_TOKEN, sz, sizeof sz);
      // Blanks become underscores, so "MI TOKEN" is stored as "MI_TOKEN".
      ReplaceBlanks(sz, '_');
      m_Arista.token = sz;
      return 1;
    case ID_IDA: m_Arista.bIda = IsChecked(ID_IDA); return 1;
    case ID_VUELTA: m_Arista.bVuelta = IsChecked(ID_VUELTA); return 1;
    case ID_ALAMBRADA_IDA:
    case ID_ALAMBRADA_VUELTA: {
      if (iCodigo != CBN_SELCHANGE) return 1;
      const int i = ComboGetCurSel(iId);
      if (i >= 0) ComboGetText(iId, i, sz, sizeof sz);
      // The comparison comes before ReplaceBlanks alters sz, or an entry with blanks in it would
      // no longer match. No fence is stored as an empty text, for which GuardaAristas writes no
      // key.
      const bool bNinguna = i < 0 || std::strcmp(sz, SIN_ALAMBRADA) == 0;
      ReplaceBlanks(sz, '_');
      (iId == ID_ALAMBRADA_IDA ? m_Arista.alambradaIda : m_Arista.alambradaVuelta) = bNinguna ? "" : sz;
      return 1;
    }
    case ID_ANADE:
      GetText(ID_NUEVA, sz, sizeof sz);
      if (!sz[0]) return 1;
      ReplaceBlanks(sz, '_');
      ListAdd(ID_ESPERAS, sz);
      SetText(ID_NUEVA, "");
      return 1;
    case ID_QUITA: {
      const int i = ListGetCurSel(ID_ESPERAS);
      if (i >= 0) ListDelete(ID_ESPERAS, i);
      // The selection returns to the first line, so pressing "-" repeatedly empties the list from
      // the top.
      ListSetCurSel(ID_ESPERAS, 0);
      return 1;
    }
    default: return 0;
  }
}

int32_t InvasionEdgeDialog::DrawOverlay() {
  m_Padre.DibujaEn(*this);
  return 0;
}
