/*
 * Reads the route graphs, one per entry of the mission data, and links their nodes and edges by
 * plain pointers into each graph's two vectors, which must therefore keep their size once linked.
 * Prepara then groups the manoeuvre edges of each graph. Visits are recorded by stamping edges
 * with the graph's pass number, so a new pass forgets all marks without touching the edges. Saves
 * hold only the ids of disabled edges, graph by graph, and references to edges as id and scenario;
 * a load therefore needs the same graphs already read.
 */
#include "Juego/Navegacion/GrafoRuta.h"

#include <cstring>
#include <map>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/CurvaArista.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Links every NORMAL edge to the nodes its ends name, as a pass per node over the edges in file
// order would: each node lists its edges in file order (an edge that names it at both ends once),
// and an end named by several nodes of one id ends at the last of them.
void EnlazaNodos(std::vector<TNodoRuta>& nodos, std::vector<TAristaRuta>& aristas) {
  // Keeps pointers into the node vector, grouped by id in file order.
  std::map<int32_t, std::vector<TNodoRuta*>> porId;
  for (TNodoRuta& n : nodos) porId[n.iId].push_back(&n);
  // Lets the lookup return a reference even for an id that no node has; the edge's pointer then
  // stays as it was.
  const std::vector<TNodoRuta*> ninguno;
  const auto con = [&](int32_t iId) -> const std::vector<TNodoRuta*>& {
    const auto it = porId.find(iId);
    return it == porId.end() ? ninguno : it->second;
  };
  for (TAristaRuta& a : aristas) {
    if (a.iTipo != TAristaRuta::TIPO_NORMAL) continue;
    for (TNodoRuta* n : con(a.iNodo0)) {
      a.pNodo0 = n;
      n->aristas.push_back(&a);
    }
    for (TNodoRuta* n : con(a.iNodo1)) {
      a.pNodo1 = n;
      // An edge from node 5 to node 5 was already listed by the loop above.
      if (a.iNodo0 != a.iNodo1) n->aristas.push_back(&a);
    }
  }
}

}  // namespace

// Clears the graph first, so a failure leaves it empty with scenario -1. It fails when either list
// is missing or has no entries.
int32_t CGrafoRuta::Lee(const CMsb* pRegistro, int32_t iEscenario) {
  m_Nodos.clear();
  m_Aristas.clear();
  m_Deshabilitadas.clear();
  m_uPasada = 1;
  m_iEscenario = -1;
  const CMsb* pNodos = pRegistro ? pRegistro->GetTagged("NODOS") : nullptr;
  const CMsb* pAristas = pRegistro ? pRegistro->GetTagged("ARISTAS") : nullptr;
  const int32_t nNodos = pNodos ? pNodos->GetNumIndexed() : 0;
  const int32_t nAristas = pAristas ? pAristas->GetNumIndexed() : 0;
  if (nNodos <= 0 || nAristas <= 0) return 1;
  // Both vectors get their final size before anything is linked, because nodes and edges will
  // point into them.
  m_Nodos.resize(size_t(nNodos));
  m_Aristas.resize(size_t(nAristas));
  m_iEscenario = iEscenario;
  for (size_t i = 0; i < m_Nodos.size(); ++i) {
    const CMsb* p = pNodos->GetIndexed(int32_t(i));
    TNodoRuta& n = m_Nodos[i];
    n.iEscenario = iEscenario;
    // The graph must stay at this address from here on; CGrafosRutas holds each one through its
    // own pointer for that.
    n.pGrafo = this;
    // A missing entry keeps its place with default values, so indices still match the file.
    if (!p) continue;
    n.iId = p->GetIntDef("ID", 0);
    p->GetVector3Def("POS", n.vPos, 0, 0, 0);
  }
  for (size_t i = 0; i < m_Aristas.size(); ++i) {
    const CMsb* p = pAristas->GetIndexed(int32_t(i));
    TAristaRuta& a = m_Aristas[i];
    if (!p) continue;
    char szTipo[100];
    p->GetStringDef("TIPO", szTipo, sizeof szTipo, "");
    // Any other type, an absent one included, becomes 1, and EnlazaNodos leaves such an edge
    // without nodes.
    a.iTipo = std::strcmp(szTipo, "NORMAL") == 0 ? TAristaRuta::TIPO_NORMAL : 1;
    a.iId = p->GetIntDef("ID", 0);
    a.bManiobras = p->GetBoolDef("MANIOBRAS", false) ? 1 : 0;
    a.iNodo0 = p->GetIntDef("NODO0", 0);
    a.iNodo1 = p->GetIntDef("NODO1", 0);
    p->GetVector2Def("R1", a.vR1, 0, 0);
    p->GetVector2Def("R4", a.vR4, 0, 0);
  }
  // Must come before the lengths, which depend on both ends being linked.
  EnlazaNodos(m_Nodos, m_Aristas);
  // An edge without both nodes is as long as the largest float: no search goes along it.
  for (TAristaRuta& a : m_Aristas) a.fLongitud = LongitudArista(a);
  return 0;
}

// Also true for a node without edges.
bool TNodoRuta::TodasManiobras() const {
  for (const TAristaRuta* a : aristas)
    if (!a->EsManiobra()) return false;
  return true;
}

// Each direction has its own stamp, so a search can pass an edge once each way. The pass number is
// reached through the first node; an edge without one is not marked and never counts as visited.
void TAristaRuta::MarcaVisitada(bool bAdelante) {
  if (!pNodo0 || !pNodo0->pGrafo) return;
  (bAdelante ? uSelloAdelante : uSelloAtras) = pNodo0->pGrafo->m_uPasada;
}

bool TAristaRuta::Visitada(bool bAdelante) const {
  if (!pNodo0 || !pNodo0->pGrafo) return false;
  return (bAdelante ? uSelloAdelante : uSelloAtras) == pNodo0->pGrafo->m_uPasada;
}

// Starts a search with no edge visited: with the pass at 7, the edges stamped 7 stop counting once
// it is 8. At the largest value the stamps are set to 0 and the pass restarts at 1, or old stamps
// could match again; 0 is thus never a current pass.
void CGrafoRuta::NuevaPasada() {
  if (m_uPasada != 0xFFFFFFFFu) {
    ++m_uPasada;
    return;
  }
  for (TAristaRuta& a : m_Aristas) a.uSelloAdelante = a.uSelloAtras = 0;
  m_uPasada = 1;
}

// Gives manoeuvre edges that hang together the same iComponente. Groups join only through nodes
// whose edges are all manoeuvres. Take edges 1-2, 2-3 and 3-4, all manoeuvres, with an ordinary
// edge also at node 3: the first two get label 0 and the third label 1. The edges stay stamped
// afterwards, so a search needs a new pass.
void CGrafoRuta::EtiquetaManiobras() {
  NuevaPasada();
  const auto vista = [this](const TAristaRuta& a) { return a.uSelloAdelante == m_uPasada || a.uSelloAtras == m_uPasada; };
  int32_t iEtiqueta = 0;
  // A work list instead of recursion: a chain of thousands of manoeuvre edges is one group.
  std::vector<TAristaRuta*> pendientes;
  for (TAristaRuta& inicio : m_Aristas) {
    if (!inicio.EsManiobra() || vista(inicio)) continue;
    pendientes.assign(1, &inicio);
    // Stamped directly, not through MarcaVisitada, which skips an edge without a first node.
    // Stamping when an edge is queued, not when it is taken out, keeps it from being queued twice.
    inicio.uSelloAdelante = inicio.uSelloAtras = m_uPasada;
    while (!pendientes.empty()) {
      TAristaRuta* a = pendientes.back();
      pendientes.pop_back();
      a->iComponente = iEtiqueta;
      for (const TNodoRuta* n : {a->pNodo0, a->pNodo1}) {
        if (!n || !n->TodasManiobras()) continue;
        for (TAristaRuta* b : n->aristas) {
          if (b == a || vista(*b)) continue;
          b->uSelloAdelante = b->uSelloAtras = m_uPasada;
          pendientes.push_back(b);
        }
      }
    }
    ++iEtiqueta;
  }
}

// A linear search; among edges with the same id the first one wins.
TAristaRuta* CGrafoRuta::BuscaArista(int32_t iId) {
  for (TAristaRuta& a : m_Aristas)
    if (a.iId == iId) return &a;
  return nullptr;
}

TNodoRuta* CGrafoRuta::BuscaNodo(int32_t iId) {
  for (TNodoRuta& n : m_Nodos)
    if (n.iId == iId) return &n;
  return nullptr;
}

// An unknown id or an edge already disabled is ignored, so the list never holds more entries than
// there are edges, which the load relies on as a limit.
void CGrafoRuta::DeshabilitaArista(int32_t iId) {
  TAristaRuta* a = BuscaArista(iId);
  if (!a || !a->bHabilitada) return;
  a->bHabilitada = 0;
  m_Deshabilitadas.push_back(iId);
}

int32_t CGrafosRutas::Init() {
  m_Grafos.clear();
  return 0;
}

int32_t CGrafosRutas::Lee(const CMsb* pNodo) {
  m_Grafos.clear();
  const int32_t n = pNodo ? pNodo->GetNumIndexed() : 0;
  // One graph per entry, even those that end up empty, so that a graph's index matches its entry
  // in the data.
  for (int32_t i = 0; i < n; ++i) m_Grafos.push_back(std::make_unique<CGrafoRuta>());
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* p = pNodo->GetIndexed(i);
    char szEscenario[32];
    if (p)
      p->GetStringDef("ESCENARIO", szEscenario, sizeof szEscenario, "");
    else
      szEscenario[0] = 0;
    const int32_t iEscenario = g_pMundo && szEscenario[0] ? g_pMundo->GetIndiceEscenario(szEscenario) : -1;
    // Reading stops at the first graph that fails; it and those after it stay empty, and the
    // result is still 0.
    if (m_Grafos[size_t(i)]->Lee(p, iEscenario) != 0) break;
  }
  return 0;
}

void CGrafosRutas::Prepara() {
  for (const auto& g : m_Grafos) g->EtiquetaManiobras();
}

CGrafoRuta* CGrafosRutas::BuscaGrafo(int32_t iEscenario) {
  for (const auto& g : m_Grafos)
    if (g && g->m_iEscenario == iEscenario) return g.get();
  return nullptr;
}

int32_t CGrafosRutas::IndiceDeGrafo(const CGrafoRuta* pGrafo) const {
  for (size_t i = 0; i < m_Grafos.size(); ++i)
    if (m_Grafos[i].get() == pGrafo) return int32_t(i);
  return -1;
}

// Neither the number of graphs nor their scenarios are saved: the lists are matched by position
// alone. A load disables the edges listed but enables none.
int32_t CGrafosRutas::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  for (size_t i = 0; i < m_Grafos.size() && c.Bien(); ++i) {
    CGrafoRuta& g = *m_Grafos[i];
    int32_t n = int32_t(g.m_Deshabilitadas.size());
    c.I32(n);
    if (!c.Bien()) break;
    // Checked before the loop trusts the count: each id takes 4 bytes, so with 40 bytes left at
    // most 10 ids can follow.
    if (!bGraba && (n < 0 || size_t(n) > g.m_Aristas.size() || size_t(n) > c.Restantes() / 4)) {
      GLOG("ERR: Grafo de rutas %zu: %d aristas deshabilitadas con %zu bytes restantes\n", i, n, c.Restantes());
      return 1;
    }
    for (int32_t k = 0; k < n && c.Bien(); ++k) {
      int32_t iId = bGraba ? g.m_Deshabilitadas[size_t(k)] : 0;
      c.I32(iId);
      if (bGraba || !c.Bien()) continue;
      if (!g.BuscaArista(iId)) {
        GLOG("ERR: Grafo de rutas %zu: no tiene la arista deshabilitada %d\n", i, iId);
        return 1;
      }
      // Also puts the id on the graph's list again, so the next save contains it.
      g.DeshabilitaArista(iId);
    }
  }
  return c.Bien() ? 0 : 1;
}

int32_t GrabaCargaAristaRef(bool bGraba, TAristaRuta** pp, CStreamGrabacarga* pStream) {
  IGrafosRutas* pGrafos = g_pMundo ? g_pMundo->m_pGrafosRutas : nullptr;
  CCampoGrabacarga c(bGraba, pStream);
  int32_t iId = -1, iEscenario = -1;
  // The scenario is taken from the first node, so an edge without one is written like a null
  // reference, as -1 and -1.
  if (bGraba && pp && *pp && pGrafos && (*pp)->pNodo0) {
    iId = (*pp)->iId;
    iEscenario = (*pp)->pNodo0->iEscenario;
  }
  c.I32(iId);
  c.I32(iEscenario);
  if (!c.Bien()) return 1;
  // On loading an empty reference the caller's pointer is left as it was, so it should be null
  // beforehand.
  if (bGraba || iId == -1 || iEscenario == -1) return 0;
  CGrafoRuta* g = pGrafos ? pGrafos->BuscaGrafo(iEscenario) : nullptr;
  TAristaRuta* a = g ? g->BuscaArista(iId) : nullptr;
  // A reference that names an edge must find it; a missing world or graph fails the load in the
  // same way.
  if (!a) {
    GLOG("ERR: Referencia a la arista %d del escenario %d, que no existe\n", iId, iEscenario);
    return 1;
  }
  if (pp) *pp = a;
  return 0;
}
