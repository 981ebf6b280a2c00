// The facade path finder: A* over the facade graph with a fixed node pool and the facades' visit
// stamps, the open list kept sorted by f (a new node goes before the first one whose f is not
// smaller, so ties expand the newest first); then the layout of the climbing positions.
#include "Juego/Navegacion/FachadaPathFinder.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "Base/Log.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/Geometria.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr float kSeparacionCamino = 12.0f;
constexpr int64_t kEsquinaCamino = 357913941;  // 30 degrees as a binary angle

// A search node. Its links are indices into the pool, -1 for none: iPadre leads back to the start,
// iAnterior and iSiguiente chain the open list. iProfundidad counts the nodes from the start,
// which is itself 1.
struct TNodoFachada {
  float g = 0, h = 0;
  int32_t iPadre = -1, iAnterior = -1, iSiguiente = -1;
  int32_t iProfundidad = 1;
  Fachada* pFachada = nullptr;
};

// The one state that all searches and layouts share, so two searches cannot be interleaved.
// iFallos only numbers the log lines and outlives Libera.
struct TBuscador {
  std::vector<TNodoFachada> nodos;
  int32_t nUsados = 0;
  int32_t iCabeza = -1;
  std::vector<TVector2> portales;  // the layout's work array: two ends per connection
  bool bActivo = false;
  int32_t iFallos = 0;
};
TBuscador g_Buscador;

float Distancia3(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The connection record of facade a that leads to b, searched in the second list first.
const Fachada::TConexion* Conexion(const Fachada& a, const Fachada* b, bool* pDerecha = nullptr) {
  // A neighbour present in both lists is reported as right. When nothing is found, *pDerecha is
  // left as it was.
  for (int32_t i = 0; i < a.GetNumConexionesDer(); ++i)
    if (a.GetConexionDer(i)->pVecina == b) {
      if (pDerecha) *pDerecha = true;
      return a.GetConexionDer(i);
    }
  for (int32_t i = 0; i < a.GetNumConexionesIzq(); ++i)
    if (a.GetConexionIzq(i)->pVecina == b) {
      if (pDerecha) *pDerecha = false;
      return a.GetConexionIzq(i);
    }
  return nullptr;
}

TVector3 Medio(const Fachada::TConexion& c) {
  return {(c.vInferior.x + c.vSuperior.x) * 0.5f, (c.vInferior.y + c.vSuperior.y) * 0.5f,
          (c.vInferior.z + c.vSuperior.z) * 0.5f};
}

// g and h must be set before the call and stay fixed while the node is linked, since the order
// rests on them. Inserting f = 7 into 5, 7, 9 gives 5, new 7, old 7, 9.
void InsertaAbierto(int32_t i) {
  auto& n = g_Buscador.nodos;
  const float f = n[size_t(i)].g + n[size_t(i)].h;
  int32_t iAnterior = -1, k = g_Buscador.iCabeza;
  while (k >= 0 && n[size_t(k)].g + n[size_t(k)].h < f) iAnterior = k, k = n[size_t(k)].iSiguiente;
  n[size_t(i)].iAnterior = iAnterior;
  n[size_t(i)].iSiguiente = k;
  if (k >= 0) n[size_t(k)].iAnterior = i;
  if (iAnterior >= 0)
    n[size_t(iAnterior)].iSiguiente = i;
  else
    g_Buscador.iCabeza = i;
}

// Needs a list that is not empty. The node leaves the list but stays in the pool, because its
// children refer to it by index.
void QuitaCabeza() {
  auto& n = g_Buscador.nodos;
  const int32_t i = g_Buscador.iCabeza;
  g_Buscador.iCabeza = n[size_t(i)].iSiguiente;
  if (g_Buscador.iCabeza >= 0) n[size_t(g_Buscador.iCabeza)].iAnterior = -1;
}

// A facade counts as visited while its stamp equals the world's current pass, so a new pass number
// spares clearing the stamps one by one.
bool Visitada(const Fachada* f) { return g_pMundo && f->m_iPasada == g_pMundo->m_iPasadaFachadas; }
void Visita(Fachada* f) {
  if (g_pMundo) f->m_iPasada = g_pMundo->m_iPasadaFachadas;
}

// The nodes of the chain, start excluded, into the path's points.
bool EscribeCadena(int32_t iFin, CCaminoFachada& camino) {
  const auto& n = g_Buscador.nodos;
  // A chain start, A, B has depth 3 and gives 2 points. When start and goal are the same facade
  // the depth is 1, and the path is valid with no points.
  const int32_t nPuntos = n[size_t(iFin)].iProfundidad - 1;
  if (!camino.Reserva(uint32_t(nPuntos))) {
    GLOG("<%s/%d> No hay memoria para inicializar el Path de destino\n", "Juego/FachadaPathFinder", 207);
    return false;
  }
  // Parents lead from the goal backwards, so the points are filled from the last to the first; i
  // runs out just before the start node.
  for (int32_t k = iFin, i = nPuntos - 1; k >= 0 && i >= 0; k = n[size_t(k)].iPadre, --i)
    camino.m_Puntos[size_t(i)].pFachada = n[size_t(k)].pFachada;
  return true;
}

}  // namespace

// ---- The path ----

bool CCaminoFachada::Reserva(uint32_t n) {
  try {
    m_Puntos.assign(n, TPuntoCaminoFachada{});
  } catch (const std::bad_alloc&) {
    m_Puntos.clear();
    return false;
  }
  return true;
}

int32_t CCaminoFachada::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  const auto falla = [this]() {
    m_Puntos.clear();
    m_bInicializado = 0;
    return 1;
  };
  c.Byte(m_bInicializado);
  c.I32(m_iEscenario);
  if (!c.Bien() || GrabaCargaFachadaRef(bGraba, &m_pInicio, pStream) != 0) return falla();
  c.Vector(m_vInicio);
  c.Vector(m_vObjetivo);
  int32_t n = int32_t(m_Puntos.size());
  int32_t bPresentes = n > 0 ? 1 : 0;
  c.I32(n);
  c.I32(bPresentes);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // Each point takes at least its facade reference and its 40 bytes.
    if (!c.CuentaCabe(n, 44)) {
      GLOG("ERR: Camino de fachadas: %d puntos no caben en lo que queda\n", n);
      return falla();
    }
    // A zero presence word gives an empty path whatever the count says, and the loop below then
    // reads nothing.
    if (!Reserva(bPresentes ? uint32_t(n) : 0u)) return falla();
  }
  for (TPuntoCaminoFachada& p : m_Puntos) {
    if (GrabaCargaFachadaRef(bGraba, &p.pFachada, pStream) != 0) return falla();
    // The flag, these three filler bytes and three vectors of 12 bytes make up the 40 bytes
    // counted above.
    uint8_t relleno[3] = {0, 0, 0};
    c.Byte(p.bEsquina);
    c.Bytes(relleno, 3);
    c.Vector(p.vAntesEsquina);
    c.Vector(p.vTrasEsquina);
    c.Vector(p.vPosicion);
    if (!c.Bien()) return falla();
  }
  return 0;
}

// ---- The finder ----

int32_t FachadaPathFinder::Reserva(int32_t iCapacidad) {
  // The old pool goes first, so a refused capacity or a failed allocation leaves the finder
  // inactive.
  Libera();
  if (iCapacidad <= 0) return 1;
  try {
    g_Buscador.nodos.assign(size_t(iCapacidad), TNodoFachada{});
    // Room for 10 connections; ExtiendeCaminoFachada enlarges it for longer paths.
    g_Buscador.portales.assign(20, TVector2{0, 0});
  } catch (const std::bad_alloc&) {
    Libera();
    return 1;
  }
  // Set last: BuscaCamino takes it as proof that the pool has at least one node, and writes node 0
  // without a test.
  g_Buscador.bActivo = true;
  return 0;
}

void FachadaPathFinder::Libera() {
  std::vector<TNodoFachada>().swap(g_Buscador.nodos);
  std::vector<TVector2>().swap(g_Buscador.portales);
  g_Buscador.nUsados = 0;
  g_Buscador.iCabeza = -1;
  g_Buscador.bActivo = false;
}

bool FachadaPathFinder::Activo() { return g_Buscador.bActivo; }
int32_t FachadaPathFinder::NodosUsados() { return g_Buscador.nUsados; }

int32_t FachadaPathFinder::BuscaCamino(const TVector3& vInicio, Fachada* pInicio, const TVector3& vObjetivo,
                                       Fachada* pObjetivo, CCaminoFachada& camino) {
  if (!g_Buscador.bActivo || !g_pMundo || !pInicio || !pObjetivo || !pInicio->EsValida() || !pObjetivo->EsValida())
    return 1;
  // These fields are written before the search, while m_Puntos changes only once the goal is
  // reached. After a 1 the points may still be those of an earlier path, so the caller has to go
  // by the result.
  camino.m_iEscenario = pInicio->GetIndiceEscenario();
  camino.m_pInicio = pInicio;
  camino.m_vInicio = vInicio;
  camino.m_vObjetivo = vObjetivo;
  camino.m_bInicializado = 1;
  g_Buscador.nUsados = 0;
  g_Buscador.iCabeza = -1;
  // Has to come before the start is stamped, or the start would carry the stamp of the previous
  // pass.
  g_pMundo->NuevaPasadaFachadas();
  auto& n = g_Buscador.nodos;
  n[0] = TNodoFachada{};
  n[0].pFachada = pInicio;
  g_Buscador.nUsados = 1;
  Visita(pInicio);
  InsertaAbierto(0);
  while (g_Buscador.iCabeza >= 0) {
    const int32_t i = g_Buscador.iCabeza;
    const TNodoFachada actual = n[size_t(i)];
    // The goal is recognised when it becomes the head of the open list, not when it is first seen,
    // so cheaper open nodes are expanded before it.
    if (actual.pFachada == pObjetivo) return EscribeCadena(i, camino) ? 0 : 1;
    QuitaCabeza();
    const Fachada& f = *actual.pFachada;
    // Where the climber reached this facade: the start, or the connection from the parent.
    TVector3 vLlegada = vInicio;
    if (actual.iPadre >= 0)
      if (const Fachada::TConexion* c = Conexion(*n[size_t(actual.iPadre)].pFachada, actual.pFachada))
        vLlegada = Medio(*c);
    for (int32_t iLista = 0; iLista < 2; ++iLista) {
      const int32_t nCon = iLista == 0 ? f.GetNumConexionesIzq() : f.GetNumConexionesDer();
      for (int32_t k = 0; k < nCon; ++k) {
        const Fachada::TConexion* c = iLista == 0 ? f.GetConexionIzq(k) : f.GetConexionDer(k);
        Fachada* v = c->pVecina;
        if (!v || !v->EsValida() || Visitada(v)) continue;
        // The test comes before the stamp, so a dropped facade stays unvisited. Nodes already open
        // are still expanded, and the search can fail for lack of nodes.
        if (g_Buscador.nUsados >= int32_t(n.size())) continue;  // the pool is full: dropped
        // Stamped on entering the open list, not on leaving it: each facade gets one node at most,
        // and its first parent and cost stand.
        Visita(v);
        const int32_t j = g_Buscador.nUsados++;
        TNodoFachada& nuevo = n[size_t(j)];
        nuevo = TNodoFachada{};
        nuevo.pFachada = v;
        nuevo.iPadre = i;
        nuevo.iProfundidad = actual.iProfundidad + 1;
        const Fachada::TConexion* pSalida = Conexion(f, v);
        // The cost runs between the midpoints of the connections: arriving at (0, 0, 0) and
        // leaving at (30, 40, 0) adds 50. The stretch from the last connection to vObjetivo is not
        // counted.
        nuevo.g = actual.g + Distancia3(pSalida ? Medio(*pSalida) : vLlegada, vLlegada);
        // The estimate is the straight line between facade centres; the exact goal position plays
        // no part in it.
        nuevo.h = Distancia3(v->GetCentro(), pObjetivo->GetCentro());
        InsertaAbierto(j);
      }
    }
  }
  GLOG("INF: *<%d>* No se ha encontrado camino desde la fachada <%d> hasta la fachada <%d>\n", ++g_Buscador.iFallos,
       pInicio->GetId(), pObjetivo->GetId());
  return 1;
}

// ---- The layout ----

int32_t ExtiendeCaminoFachada(CCaminoFachada& camino) {
  // Works in two passes: the first unfolds the facades into one plane and writes nothing to the
  // path, the second follows a line towards the goal across each connection and turns every
  // crossing into climbing positions.
  const size_t n = camino.m_Puntos.size();
  if (!camino.m_pInicio || !camino.m_pInicio->GetMapa()) return 1;
  if (g_Buscador.portales.size() < 2 * n) {
    try {
      std::vector<TVector2>().swap(g_Buscador.portales);
      g_Buscador.portales.assign(2 * n, TVector2{0, 0});
    } catch (const std::bad_alloc&) {
      return 1;
    }
  }
  // Flat: each facade's coordinates shifted by the offsets of the connections before it.
  std::vector<TVector2> desplazamientos(n + 1, TVector2{0, 0});
  std::vector<const Fachada::TConexion*> conexiones(n, nullptr);
  std::vector<uint8_t> derechas(n, 0);
  TVector2 d{0, 0};
  const Fachada* P = camino.m_pInicio;
  for (size_t i = 0; i < n; ++i) {
    const Fachada* F = camino.m_Puntos[i].pFachada;
    bool bDerecha = false;
    const Fachada::TConexion* c = F ? Conexion(*P, F, &bDerecha) : nullptr;
    // Consecutive facades must be connected and have a map; the second pass uses both without
    // testing again.
    if (!c || !F->GetMapa()) return 1;
    conexiones[i] = c;
    derechas[i] = bDerecha ? 1 : 0;
    // The ends are in the coordinates of P, the facade being left, so they take the offset summed
    // before this connection: the lower end at the even index, the upper at the odd one.
    g_Buscador.portales[2 * i] = {c->uInf + d.x, c->vInf + d.y};
    g_Buscador.portales[2 * i + 1] = {c->uSup + d.x, c->vSup + d.y};
    desplazamientos[i] = d;
    // With du of 100 and then 50 the offsets are 0, 100 and 150, so u = 20 on the third facade
    // lies at 170 in the plane.
    d = {d.x + c->du, d.y + c->dv};
    P = F;
  }
  desplazamientos[n] = d;
  TVector2 S{0, 0}, G{0, 0};
  camino.m_pInicio->GetMapa()->DistanciaABase(camino.m_vInicio, S.x, S.y);
  // P is now the last facade, or the start when there are no points, and d is its offset.
  P->GetMapa()->DistanciaABase(camino.m_vObjetivo, G.x, G.y);
  G = {G.x + d.x, G.y + d.y};
  P = camino.m_pInicio;
  for (size_t i = 0; i < n; ++i) {
    TPuntoCaminoFachada& pt = camino.m_Puntos[i];
    const Fachada& F = *pt.pFachada;
    const TVector2 &a = g_Buscador.portales[2 * i], &b = g_Buscador.portales[2 * i + 1];
    float u = 0, t = 0;
    TVector2 x{0, 0};
    TVector2 tomado;
    // Without a cut the crossing moves to one end of the connection. For u not negative the sign
    // of t decides: 1.3 takes b, -0.2 takes a.
    if (CorteSegmentos2D(S, G, a, b, u, t, &x)) {
      tomado = x;
    } else if (u >= 0.0f) {
      tomado = t >= 0.0f ? b : a;
    } else {
      // For a negative u, end a is taken if its height lies between those of S and G: with 2 and
      // 8, a height of 5 takes a and 9 takes b.
      const float vMin = std::fmin(S.y, G.y), vMax = std::fmax(S.y, G.y);
      tomado = a.y >= vMin && a.y <= vMax ? a : b;
    }
    // The next line starts from the point just taken, so the connections have to be handled in
    // path order.
    S = tomado;
    TVector3 w{};
    // Taking off the offset of P returns from the plane to the coordinates its own map expects.
    P->GetMapa()->AMundoEnFachada(tomado.x - desplazamientos[i].x, tomado.y - desplazamientos[i].y, w);
    // The outward normal of a base, 12 long, and the base's direction in plan.
    const auto normal = [](const Fachada& f) {
      TVector2 l{}, r{};
      f.GetPuntosBase2D(&l, &r);
      const float dx = r.x - l.x, dy = r.y - l.y, L = std::sqrt(dx * dx + dy * dy);
      // A base from (0, 0) to (10, 0) gives (0, -12). A base without length gives no shift instead
      // of a division by zero.
      return L > 0.0f ? TVector2{kSeparacionCamino * dy / L, -kSeparacionCamino * dx / L} : TVector2{0, 0};
    };
    const auto base = [](const Fachada& f, bool bDeIzquierda) {
      TVector2 l{}, r{};
      f.GetPuntosBase2D(&l, &r);
      const float dx = r.x - l.x, dy = r.y - l.y, L = std::sqrt(dx * dx + dy * dy);
      const float k = L > 0.0f ? (bDeIzquierda ? kSeparacionCamino : -kSeparacionCamino) / L : 0.0f;
      return TVector2{dx * k, dy * k};
    };
    const TVector2 nP = normal(*P);
    // The 32-bit cast wraps the difference to the shorter turn, so 350 and 10 degrees are 20
    // apart. The absolute value is taken in 64 bits because a half turn has no positive 32-bit
    // form.
    const int64_t iGiro = std::llabs(int64_t(int32_t(F.GetAnguloFuera() - P->GetAnguloFuera())));
    pt.bEsquina = iGiro > kEsquinaCamino ? 1 : 0;
    if (pt.bEsquina) {
      // Before: on P, 12 along its base towards the corner; after: on F, 12 away from it. P holds
      // the connection in its right list when the corner is at its right end.
      const bool bDer = derechas[i] != 0;
      const TVector2 bP = base(*P, bDer), bF = base(F, bDer), nF = normal(F);
      // With P from (0, 0) to (100, 0), F from (100, 0) to (100, 100) and the crossing at the
      // shared corner, the climber goes from (112, -12) to (112, 12), clear of both walls.
      pt.vAntesEsquina = {w.x + nP.x + bP.x, w.y + nP.y + bP.y, w.z};
      pt.vTrasEsquina = {w.x + nF.x + bF.x, w.y + nF.y + bF.y, w.z};
    } else {
      // A path point fills either this position or the two corner ones, and bEsquina tells which
      // to read.
      pt.vPosicion = {w.x + nP.x, w.y + nP.y, w.z};
    }
    // Moved on only at the end, because the position, the normal and the turn above all need the
    // facade being left.
    P = &F;
  }
  return 0;
}
