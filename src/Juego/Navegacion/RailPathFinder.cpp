/*
 * Finds a route over the rail graph with a best-first search whose nodes are edges travelled in
 * one direction, not graph nodes. BuscaCamino puts the start edge in an open list sorted by cost
 * so far plus estimate, then keeps taking the head: Alcanzado tests it, PasoPermitido filters the
 * edges it can roll onto and Expande adds them. Rellena walks the parent links back to write the
 * path. All searches share one node pool, so Reserva must come first and two searches cannot
 * overlap; the visited stamps live on the edges themselves.
 */
#include "Juego/Navegacion/RailPathFinder.h"

#include <cfloat>
#include <cmath>
#include <new>
#include <vector>

#include "Base/Log.h"
#include "Base/VariablesGenerales.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Navegacion/CurvaArista.h"
#include "Juego/Navegacion/GrafoRuta.h"

namespace {

constexpr int32_t NINGUNO = -1;
// 0.94 allows about 20 degrees between two tangents. The upper bound leaves room for a cosine that
// rounds to slightly over 1.
constexpr float kCosenoMin = 0.94f, kCosenoMax = 1.06f;
constexpr float kIncrementoCoste = 0.25f;

// Links are indices into the pool. A node stays there after leaving the open list, so the parent
// chain can be followed at the end.
struct TNodoRail {
  float g = 0.0f;
  float h = 0.0f;
  float fParam = 0.0f;  // where the edge is entered
  uint8_t bSentido = 0;  // 1 towards the edge's second node
  int32_t iPadre = NINGUNO;
  int32_t iAnterior = NINGUNO, iSiguiente = NINGUNO;  // in the open list
  // Edges from the start up to this one, the start edge included; Rellena sizes the path with it.
  int32_t iProfundidad = 1;
  uint8_t bPorNodo1 = 0;  // entered at the edge's second node
  TAristaRuta* pArista = nullptr;
};

// n only grows during a search and goes back to 0 at the next. nFallos runs on through all
// searches and through Reserva and Libera.
struct TPoolRail {
  std::vector<TNodoRail> nodos;
  int32_t n = 0;
  int32_t iAbierta = NINGUNO;  // head of the open list
  int32_t nFallos = 0;
};
TPoolRail g_PoolRail;

float Dist3(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TVector2 Menos(const TVector2& v) { return {-v.x, -v.y}; }

// The edge's point at 0.5 with the higher node's height, then the floor height of the sector found
// walking there from the start; false when no sector is found.
bool PuntoMedio(const TAristaRuta& a, const TVector3& vInicio, CSector* pSectorInicio, TVector3* pPunto) {
  CCurvaHermite c;
  if (!DefineArista(a, c)) return false;
  TVector2 p;
  c.EvaluaEn(0.5f, &p, nullptr);
  const float z = std::fmax(a.pNodo0->vPos.z, a.pNodo1->vPos.z);
  // Without a start sector there is no map to ask, so no midpoint and no estimate either.
  const CMapaSectores* pMapa = pSectorInicio ? pSectorInicio->m_pMapa : nullptr;
  CSector* s = pMapa ? pMapa->BuscaSectorDesde(vInicio, p.x, p.y, z, pSectorInicio) : nullptr;
  if (!s) return false;
  *pPunto = {p.x, p.y, s->GetAltura(p.x, p.y)};
  return true;
}

// The search's constant parts: its start, goal and flags, and the goal's midpoint.
struct TBusqueda {
  TAristaRuta* pInicio;
  TAristaRuta* pDestino;
  float fParamDestino;
  TVector3 vPosInicio;
  CSector* pSectorInicio;
  int32_t iFlags;
  bool bMedioDestino;
  TVector3 vMedioDestino;
};

// Keeps the list in rising order of g + h, so the head is the next to expand. With 3, 5, 5 in it,
// a new 5 goes right after the 3.
void MeteEnAbierta(int32_t i) {
  TNodoRail& n = g_PoolRail.nodos[size_t(i)];
  const float f = n.g + n.h;
  int32_t iAntes = NINGUNO, k = g_PoolRail.iAbierta;
  // Before the first of greater or equal f: of equals, the newest is expanded first.
  while (k != NINGUNO && g_PoolRail.nodos[size_t(k)].g + g_PoolRail.nodos[size_t(k)].h < f) {
    iAntes = k;
    k = g_PoolRail.nodos[size_t(k)].iSiguiente;
  }
  n.iAnterior = iAntes;
  n.iSiguiente = k;
  if (k != NINGUNO) g_PoolRail.nodos[size_t(k)].iAnterior = i;
  if (iAntes != NINGUNO)
    g_PoolRail.nodos[size_t(iAntes)].iSiguiente = i;
  else
    g_PoolRail.iAbierta = i;
}

// Only unlinks the node; its pool entry must stay, as its children name it as parent.
void SacaDeAbierta(int32_t i) {
  TNodoRail& n = g_PoolRail.nodos[size_t(i)];
  if (n.iAnterior != NINGUNO)
    g_PoolRail.nodos[size_t(n.iAnterior)].iSiguiente = n.iSiguiente;
  else
    g_PoolRail.iAbierta = n.iSiguiente;
  if (n.iSiguiente != NINGUNO) g_PoolRail.nodos[size_t(n.iSiguiente)].iAnterior = n.iAnterior;
  n.iAnterior = n.iSiguiente = NINGUNO;
}

// A new node (NINGUNO when the pool is full: the node is dropped).
int32_t NuevoNodo() { return g_PoolRail.n < int32_t(g_PoolRail.nodos.size()) ? g_PoolRail.n++ : NINGUNO; }

// Whether a unit on E (entered at its second node when bPorNodo1) may go on to N at their shared
// node K: both tangents point the same way there, and K is not the node behind it.
bool PasoPermitido(const TAristaRuta& e, const TAristaRuta& nAr, const TNodoRuta* k, bool bPorNodo1, int32_t iFlags) {
  if (!e.pNodo0 || !e.pNodo1 || !nAr.pNodo0 || !nAr.pNodo1) return false;
  // Tangents point from first node to second, so the heading is reversed when leaving through the
  // first node, and likewise below when entering N through its second. Going from vR4 = (10, 0) to
  // vR1 = (5, 0) gives cosine 1 and passes; to (0, 5) it gives 0 and is refused. An edge found in
  // its own node's list gives -1, so a unit cannot turn round on the spot.
  const TVector2 llegada = k == e.pNodo0 ? Menos(e.vR1) : e.vR4;
  const TVector2 salida = k == nAr.pNodo0 ? nAr.vR1 : Menos(nAr.vR4);
  const float fLargos = std::sqrt(llegada.x * llegada.x + llegada.y * llegada.y) *
                        std::sqrt(salida.x * salida.x + salida.y * salida.y);
  // Written as a negation so that NaN is refused along with zero-length tangents.
  if (!(fLargos > 0.0f)) return false;
  const float fCoseno = (llegada.x * salida.x + llegada.y * salida.y) / fLargos;
  if (!(fCoseno >= kCosenoMin && fCoseno <= kCosenoMax)) return false;
  // The node behind is the one the edge was entered by; the flag lets the unit leave through it
  // too.
  const TNodoRuta* pDetras = bPorNodo1 ? e.pNodo1 : e.pNodo0;
  return (iFlags & RailPathFinder::FLAG_CUALQUIER_PARAMETRO) || k != pDetras;
}

// The node of the step from the parent onto N at K; dropped when the pool is full.
void Expande(const TBusqueda& b, int32_t iPadre, TAristaRuta* pN, const TNodoRuta* k) {
  const TNodoRail padre = g_PoolRail.nodos[size_t(iPadre)];
  const bool bEnNodo0 = k == pN->pNodo0;
  // Leaving by a second node onto an edge whose first node is K keeps direction 1; if K is that
  // edge's second node as well, the direction flips to 0.
  const bool bIgualesExtremos = (k == padre.pArista->pNodo0) == bEnNodo0;
  const uint8_t bSentido = bIgualesExtremos ? uint8_t(!padre.bSentido) : padre.bSentido;
  const bool bNueva = !pN->Visitada(bSentido != 0) && pN->bHabilitada;
  // The way back onto the start edge, when it is also the goal: the loop closes there.
  const bool bVuelta = !bNueva && pN == b.pInicio && pN == b.pDestino;
  if (!bNueva && !bVuelta) return;
  const int32_t i = NuevoNodo();
  if (i == NINGUNO) return;
  TNodoRail& n = g_PoolRail.nodos[size_t(i)];
  n = TNodoRail{};
  n.pArista = pN;
  n.iPadre = iPadre;
  n.iProfundidad = padre.iProfundidad + 1;
  n.bSentido = bSentido;
  n.bPorNodo1 = bEnNodo0 ? 0 : 1;
  n.fParam = bEnNodo0 ? 0.0f : 1.0f;
  // Stamped when created, not when expanded, so apart from the closing loop a direction gets one
  // node per pass and no open node needs its cost changed. A node dropped for lack of room leaves
  // no stamp.
  pN->MarcaVisitada(bSentido != 0);
  if (bVuelta) {
    n.g = padre.g;
    n.h = 0.0f;
    // Entering at the goal's own parameter makes Alcanzado true in either direction.
    n.fParam = b.fParamDestino;
  } else {
    // The cost counts what lies behind K, not the new edge. Starting 30 from the first node, with
    // a next edge 100 long, the second edge has g = 30 and the third g = 130. The start edge
    // counts by straight distance, as the unit stands somewhere along it.
    n.g = padre.g + (padre.iPadre == NINGUNO ? Dist3(b.vPosInicio, k->vPos)
                                              : LongitudArista(*padre.pArista, kIncrementoCoste));
    TVector3 vMedio;
    // Without both midpoints the node sorts behind those with an estimate but can still be
    // expanded. Adding an ordinary g to FLT_MAX changes nothing, so such nodes tie and the newest
    // goes first.
    n.h = b.bMedioDestino && PuntoMedio(*pN, b.vPosInicio, b.pSectorInicio, &vMedio) ? Dist3(vMedio, b.vMedioDestino)
                                                                                    : FLT_MAX;
  }
  MeteEnAbierta(i);
}

bool Alcanzado(const TBusqueda& b, const TNodoRail& n) {
  if (n.pArista != b.pDestino) return false;
  if (b.iFlags & RailPathFinder::FLAG_CUALQUIER_PARAMETRO) return true;
  // The goal must lie ahead of the entry point. Entered at 0.3 in direction 1, a goal at 0.7 is
  // reached and one at 0.2 is not; on the start edge that second case needs a loop back.
  return n.bSentido ? b.fParamDestino >= n.fParam : b.fParamDestino <= n.fParam;
}

void Vuelca(const CaminoRutas& c) {
  GLOG("INF: -----------------------------------------------------------\n");
  GLOG("INF: 'RailPath' ...\n");
  for (uint32_t i = 0; i < c.NumNodos(); ++i) {
    const TNodoRuta* n = c.m_Nodos[i];
    GLOG("INF:    -----------\n");
    GLOG("INF:    Nodo %d (Id = %d)\n", static_cast<int>(i), n ? static_cast<int>(n->iId) : -1);
  }
  GLOG("INF: -----------------------------------------------------------\n");
}

// The route from the start node to the goal node: its edges, then its nodes.
int32_t Rellena(int32_t iFinal, CaminoRutas* pCamino) {
  const int32_t nAristas = g_PoolRail.nodos[size_t(iFinal)].iProfundidad;
  try {
    pCamino->m_Aristas.assign(size_t(nAristas), -1);
  } catch (const std::bad_alloc&) {
    GLOG("RailPathFinder --> Error en \"RAILPF_FindPath\". No hay memoria para inicializar el \"RailPath\" de destino\n");
    return 1;
  }
  // Parents lead from goal to start, so the ids are written from the back.
  int32_t k = nAristas;
  for (int32_t i = iFinal; i != NINGUNO && k > 0; i = g_PoolRail.nodos[size_t(i)].iPadre)
    pCamino->m_Aristas[size_t(--k)] = g_PoolRail.nodos[size_t(i)].pArista->iId;
  // The nodes are worked out from the edge ids, so these have to be complete first.
  if (pCamino->CalculaNodos() != 0) {
    GLOG("RailPathFinder --> Error en \"RAILPF_FindPath\". No hay memoria para inicializar el \"RailPath\" de destino\n");
    return 1;
  }
  if (GetVarBool("DUMP_TO_CONSOLE")) Vuelca(*pCamino);
  return 0;
}

// Returns 1 so that callers can log and fail in one statement; a null edge is logged as -1.
int32_t Fallo(const TAristaRuta* pInicio, const TAristaRuta* pDestino) {
  GLOG("INF: <%d>No se ha encontrado camino desde la arista <%d> hasta la arista <%d>\n", ++g_PoolRail.nFallos,
       pInicio ? static_cast<int>(pInicio->iId) : -1, pDestino ? static_cast<int>(pDestino->iId) : -1);
  return 1;
}

}  // namespace

// The capacity limits the nodes of one search. With no pool even the start node finds no room and
// every search fails.
int32_t RailPathFinder::Reserva(int32_t iCapacidad) {
  Libera();
  if (iCapacidad <= 0) return 1;
  try {
    g_PoolRail.nodos.assign(size_t(iCapacidad), TNodoRail{});
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

void RailPathFinder::Libera() {
  std::vector<TNodoRail>().swap(g_PoolRail.nodos);
  // Count and head go with the nodes, so no index is left pointing into the released pool.
  g_PoolRail.n = 0;
  g_PoolRail.iAbierta = NINGUNO;
}

int32_t RailPathFinder::Capacidad() { return int32_t(g_PoolRail.nodos.size()); }

int32_t RailPathFinder::BuscaCamino(TAristaRuta* pInicio, float fParamInicio, uint8_t bSentidoInicio,
                                    const TVector3& vPosInicio, CSector* pSectorInicio, TAristaRuta* pDestino,
                                    float fParamDestino, const TVector3& vPosDestino, CSector* /*pSectorDestino*/,
                                    CaminoRutas* pCamino, int32_t iFlags) {
  // Refused before Reset, so the caller's path keeps what it had.
  if (!pInicio || !pInicio->pNodo0 || !pInicio->pNodo1 || !pDestino || !pCamino) return Fallo(pInicio, pDestino);
  pCamino->Reset();
  pCamino->m_iEscenario = pInicio->pNodo0->iEscenario;
  pCamino->m_vInicio = vPosInicio;
  pCamino->m_vDestino = vPosDestino;
  pCamino->m_fParamInicio = fParamInicio;
  pCamino->m_fParamDestino = fParamDestino;
  // Must precede the first stamp, or edges visited by the last search would look visited in this
  // one.
  if (CGrafoRuta* g = pInicio->pNodo0->pGrafo) g->NuevaPasada();
  g_PoolRail.n = 0;
  g_PoolRail.iAbierta = NINGUNO;
  TBusqueda b{pInicio, pDestino, fParamDestino, vPosInicio, pSectorInicio, iFlags, false, {0, 0, 0}};
  // Worked out once, as every estimate measures to it. If it fails, all nodes but a closing loop
  // get FLT_MAX.
  b.bMedioDestino = pDestino->pNodo0 && pDestino->pNodo1 && PuntoMedio(*pDestino, vPosInicio, pSectorInicio, &b.vMedioDestino);
  const int32_t iRaiz = NuevoNodo();
  if (iRaiz == NINGUNO) return Fallo(pInicio, pDestino);
  TNodoRail& raiz = g_PoolRail.nodos[size_t(iRaiz)];
  raiz = TNodoRail{};
  raiz.fParam = fParamInicio;
  raiz.bSentido = bSentidoInicio ? 1 : 0;
  // A unit heading for the second node has the first behind it, as if it had entered there.
  raiz.bPorNodo1 = bSentidoInicio ? 0 : 1;
  raiz.pArista = pInicio;
  pInicio->MarcaVisitada(raiz.bSentido != 0);
  MeteEnAbierta(iRaiz);
  while (g_PoolRail.iAbierta != NINGUNO) {
    const int32_t i = g_PoolRail.iAbierta;
    // The goal is tested when it reaches the head, not when it is created, so cheaper open nodes
    // are expanded before it is accepted.
    if (Alcanzado(b, g_PoolRail.nodos[size_t(i)])) return Rellena(i, pCamino) == 0 ? 0 : 1;
    SacaDeAbierta(i);
    TAristaRuta* e = g_PoolRail.nodos[size_t(i)].pArista;
    const bool bPorNodo1 = g_PoolRail.nodos[size_t(i)].bPorNodo1 != 0;
    // Both ends are tried, and PasoPermitido turns down the one behind unless the flag allows it.
    for (const TNodoRuta* k : {e->pNodo0, e->pNodo1}) {
      if (!k) continue;
      for (TAristaRuta* pN : k->aristas)
        if (PasoPermitido(*e, *pN, k, bPorNodo1, iFlags)) Expande(b, i, pN, k);
    }
  }
  // The open list ran out. The path keeps its start and goal data, but no edges were written to
  // it.
  return Fallo(pInicio, pDestino);
}
