/*
 * Turns a sector search result into a walkable path of crossing points, and saves and loads it.
 * Construye either retraces a straight walk sector by sector, or cuts the node list into walkable
 * runs joined by transitions such as ladders, doors and fences. Each run is pulled taut by a
 * funnel in TensaTramo, whose points go through ColocaCruce to be kept off corners and given a
 * height; PuntoDeTransicion supplies the points between runs. MarcaOrillas comes last because it
 * reads finished crossings. Path node 0 is m_Inicio and node i is m_Nodos[i - 1], an offset that
 * the indices below depend on.
 */
#include "Juego/UtilesCompor/Path.h"

#include <cmath>
#include <new>

#include "Base/ArrayDin.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CunaAngular.h"
#include "Juego/Unidades/Puerta.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/Geometria.h"
#include "Utils/GrabaCarga.h"

namespace {

float Dist3(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Turns a side pointer into its index by its place in the sector's array; null, or a side of
// another sector, gives -1, which LadoDeNodo later reads as no side.
int32_t IndiceDeLado(const CSector* pSector, const CLadoSector* pLado) {
  if (!pSector || !pLado || pLado < pSector->m_pLados || pLado >= pSector->m_pLados + pSector->m_nLados) return -1;
  return int32_t(pLado - pSector->m_pLados);
}

CLadoSector* LadoDeNodo(const TNodoCamino& n) {
  if (!n.m_pSector || n.m_iLadoConexion < 0 || uint32_t(n.m_iLadoConexion) >= n.m_pSector->m_nLados) return nullptr;
  return &n.m_pSector->m_pLados[n.m_iLadoConexion];
}

// NODO_SECTOR_AUTOTRANSFERIDO is left out on purpose of the run scan: such a node can start a run
// but ends the one before it.
bool EsCaminable(int32_t eTipo) { return eTipo == NODO_SECTOR || eTipo == NODO_ENCARAMARSE; }

// Twice the signed area of a-b-c, negative when c lies left of a->b (the funnel's convention).
float Area2(const TVector2& a, const TVector2& b, const TVector2& c) {
  // With a = (0,0) and b = (0,1), c = (1,0) gives 1 and c = (-1,0) gives -1; the funnel's
  // comparisons depend on this sign.
  return (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
}

// The limit is on the squared distance, so points closer than 0.001 count as one. The funnel uses
// this to tell that a side of it has not opened yet.
bool Iguales(const TVector2& a, const TVector2& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-6f;
}

// The stretch of the side that a portal spans: a wall stretch, or the whole side (t = -1).
struct TPortal {
  TVector2 dch, izq;  // the ends on the right and on the left seen from inside the sector
  const TTramoPared* pTramo = nullptr;
};
// An index of -1 or past the list gives null, and PortalDe then falls back to the whole side.
const TTramoPared* TramoDe(const CLadoSector* l, int32_t t) {
  return l && l->m_pTramos && t >= 0 && t < l->m_pTramos->Num() ? &(*l->m_pTramos)[t] : nullptr;
}
TPortal PortalDe(const CLadoSector& l, int32_t t) {
  if (const TTramoPared* p = TramoDe(&l, t)) return {{p->fX0, p->fY0}, {p->fX1, p->fY1}, p};
  return {*l.m_pPunto1, *l.m_pPunto2, nullptr};
}

// The parameter along the side of a point on it.
float ParametroEnLado(const CLadoSector& l, const TVector2& p) {
  // Projects the point on the side: 0 at m_pPunto1, 1 at the far end. For a side from (2,0) with
  // delta (4,0), the point (3,5) gives 4 / 16 = 0.25. A side of no length gives 0 instead of a
  // division by zero.
  const float dd = l.m_fDx * l.m_fDx + l.m_fDy * l.m_fDy;
  return dd > 0.0f ? ((p.x - l.m_pPunto1->x) * l.m_fDx + (p.y - l.m_pPunto1->y) * l.m_fDy) / dd : 0.0f;
}
TVector2 PuntoEnLado(const CLadoSector& l, float s) {
  return {l.m_pPunto1->x + s * l.m_fDx, l.m_pPunto1->y + s * l.m_fDy};
}

// Where the line through a and b meets the side, clamped to the portal; the portal's midpoint
// when they are parallel.
TVector2 CruceConLado(const CLadoSector& lado, const TPortal& portal, const TVector2& a, const TVector2& b) {
  // The right end has the smaller parameter, as portals run from m_pPunto1 to m_pPunto2. For a
  // portal from 0.2 to 0.6, a meeting at 0.9 is clamped to 0.6 and parallel lines give 0.4.
  const float s0 = ParametroEnLado(lado, portal.dch), s1 = ParametroEnLado(lado, portal.izq);
  TVector2 c;
  float s = 0;
  if (!InterseccionRectas2D(*lado.m_pPunto1, *lado.m_pPunto2, a, b, &c, &s)) return PuntoEnLado(lado, (s0 + s1) * 0.5f);
  s = s < s0 ? s0 : (s > s1 ? s1 : s);
  return PuntoEnLado(lado, s);
}

// The point the ray from the apex must pass to clear the element at one end of a gap: the
// tangent point of a cylinder on the gap's side, or the polygon's vertex farthest round on that
// side; the end itself when the element gives none.
TVector2 PuntoDeRodeo(const CElementoChocable& e, const TVector2& apice, const TVector2& extremo, bool bDerecha) {
  const CVolumenColision* v = e.GetVolColision();
  if (!v) return extremo;
  const TVector3& pos = e.GetPosicion();
  const TVector2 c{pos.x, pos.y};
  const float dx = c.x - apice.x, dy = c.y - apice.y, D = std::sqrt(dx * dx + dy * dy);
  if (v->m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float R = static_cast<const Cilindro*>(v)->m_fRadio;
    // From inside the cylinder or on its rim there is no tangent to turn to, and asin would get a
    // ratio of 1 or more.
    if (!(R > 0.0f) || !(D > R)) return extremo;
    // Passed on the gap's side: the element of the right-hand end stays on the ray's right.
    const double th = det::asin(double(R / D)) * (bDerecha ? 1.0 : -1.0);
    // The tangent length comes from the right triangle of D and R. With the apex at (0,0), the
    // centre at (5,0) and R = 3, L is 4, the sine 0.6 and the cosine 0.8, so the right-hand end
    // gives (3.2, 2.4), exactly 3 from the centre.
    const float L = std::sqrt(D * D - R * R);
    const float ux = dx / D * L, uy = dy / D * L, cs = float(det::cos(th)), sn = float(det::sin(th));
    return {apice.x + cs * ux - sn * uy, apice.y + sn * ux + cs * uy};
  }
  if (v->m_eTipo != CVolumenColision::VOL_POLIGONO || !(D > 0.0f)) return extremo;
  const CPoligono2DAristas& pol = static_cast<const Poligono*>(v)->EnPosicion(pos, e.GetAngulo());
  const TVector2 u{dx / D, dy / D};
  // Lies below any cosine and so marks that no vertex has been taken yet; the first one that
  // passes the side test is accepted whatever its angle.
  float fMejor = -2.0f;
  TVector2 mejor = extremo;
  for (uint32_t i = 0; i < pol.GetNumPuntos(); ++i) {
    const TVector2 q{pol[i].x - apice.x, pol[i].y - apice.y};
    const float fLado = u.x * q.y - u.y * q.x, l = std::sqrt(q.x * q.x + q.y * q.y);
    // Keeps the vertices on the gap's side of the apex-to-position ray; one exactly on the ray
    // counts for the left end alone. Vertices nearer than 0.5 are skipped, which also keeps the
    // division by l away from zero.
    if ((bDerecha ? !(fLado > 0.0f) : fLado > 0.0f) || l < 0.5f) continue;
    // The largest turn from the apex-to-position direction is the smallest cosine.
    const float fCos = (q.x * u.x + q.y * u.y) / l;
    if (fMejor < -1.5f || fCos < fMejor) fMejor = fCos, mejor = {pol[i].x, pol[i].y};
  }
  return mejor;
}

// The portal end as the apex sees it: where the ray bent round the element at that end of the
// gap crosses the side, when the element hides part of the gap; the whole gap hidden closes the
// portal onto its other end.
TVector2 ExtremoDoblado(const CLadoSector& lado, const TPortal& portal, const TVector2& apice, bool bDerecha) {
  const TVector2& extremo = bDerecha ? portal.dch : portal.izq;
  if (!portal.pTramo) return extremo;
  const CElementoChocable& e = bDerecha ? portal.pTramo->chocableInicio : portal.pTramo->chocableFin;
  if (!e.EsValido()) return extremo;
  const TVector2 t = PuntoDeRodeo(e, apice, extremo, bDerecha);
  CCunaAngular cuna;
  // The wedge spans the gap as the apex sees it. When it cannot be defined the end stays unbent.
  if (!cuna.DefinePorPuntos(apice, portal.izq, portal.dch, false)) return extremo;
  const int32_t c = cuna.ClasificaPunto(t);
  // In this class the bend point lies past the gap's opposite edge, so the function returns the
  // opposite end and the portal shrinks to a point there. Outside the gap on the near side, the
  // element hides nothing and the end stays.
  const int32_t iTapa = bDerecha ? CCunaAngular::CUNA_TRAS_B : CCunaAngular::CUNA_TRAS_A;
  if (c == iTapa) return bDerecha ? portal.izq : portal.dch;
  if (c != CCunaAngular::CUNA_DENTRO) return extremo;
  TVector2 x;
  // The bend point belongs to the element and need not lie on the side, so the ray through it is
  // carried on to the side; CruceConLado needs ends that can be measured along it.
  if (!InterseccionRectas2D(*lado.m_pPunto1, *lado.m_pPunto2, apice, t, &x)) return extremo;
  return x;
}

// The fence crossing of the sector's list at the index.
const TCruceValla* CruceValla(const CSector* pSector, int32_t i) {
  if (!pSector || !pSector->m_pTransfers || i < 0 || i >= pSector->m_pTransfers->Num()) return nullptr;
  return &(*pSector->m_pTransfers)[i];
}

}  // namespace

void CPath::Vacia() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<TNodoPath>().swap(m_Nodos);
  m_bInicializado = 0;
  m_Inicio = TNodoPath{};
  m_Inicio.m_iTramoConexion = -1;
  m_vInicio = m_vDestino = {0, 0, 0};
  m_nNodos = 0;
  m_bPararPrimero = m_bHayTramos = m_bDirecto = 0;
}

void CPath::Init() {
  Vacia();
  m_bInicializado = 1;
}

int32_t CPath::Reserva(int32_t nNodosBusqueda) {
  // Construye sets the flag before the builders call here, and Vacia clears it, so it is carried
  // across.
  const uint8_t bInicializado = m_bInicializado;
  Vacia();
  m_bInicializado = bInicializado;
  if (nNodosBusqueda < 2) return 0;
  try {
    TNodoPath n{};
    n.m_pSector = nullptr;
    n.m_bCambioModo = 0;
    n.m_iTramoConexion = -1;
    m_Nodos.assign(size_t(nNodosBusqueda - 1), n);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  // Set after the allocation has succeeded, so a failure leaves a count of 0 that matches the
  // empty array. Five search nodes give four entries, the first being m_Inicio.
  m_nNodos = uint32_t(nNodosBusqueda - 1);
  return 0;
}

float CPath::Longitud() const {
  // Without nodes the walk is one straight piece. With a single crossing at (3,4,0), a start at
  // (0,0,0) and a goal at (3,4,2), the sum below is 5 + 2 = 7.
  if (m_nNodos == 0) return Dist3(m_vInicio, m_vDestino);
  float f = Dist3(m_vInicio, m_Nodos[0].m_vPuntoCruce);
  for (uint32_t i = 1; i < m_nNodos; ++i)
    if (m_Nodos[i - 1].m_eTipo != NODO_TRANSFER) f += Dist3(m_Nodos[i - 1].m_vPuntoCruce, m_Nodos[i].m_vPuntoCruce);
  if (m_Nodos[m_nNodos - 1].m_eTipo != NODO_TRANSFER) f += Dist3(m_Nodos[m_nNodos - 1].m_vPuntoCruce, m_vDestino);
  return f;
}

int32_t CPath::CuentaTransfers() const {
  if (!m_bInicializado) return 0;
  int32_t n = 0;
  // The bound is inclusive because node 0 is m_Inicio and the array holds nodes 1 to m_nNodos.
  for (uint32_t i = 0; i <= m_nNodos; ++i) n += Nodo(i).m_eTipo == NODO_TRANSFER ? 1 : 0;
  return n;
}

int32_t CPath::Construye(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad, uint32_t uFlags) {
  // Stays set when the build fails, so the return value, not this flag, tells whether the path was
  // built.
  m_bInicializado = 1;
  return camino.m_bDirecto ? ConstruyeDirecto(camino, fRadio, iMovilidad, uFlags)
                           : ConstruyeDesdeNodos(camino, fRadio, iMovilidad, uFlags);
}

int32_t CPath::ConstruyeDirecto(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad, uint32_t uFlags) {
  CTraceLine traza;
  // The trace is run twice: this pass counts the sides crossed so that the array can be sized, and
  // the second fills it. Both must start from the same points and sector to give the same steps.
  int32_t nSectores = 0;
  if (traza.Inicia(camino.m_vOrigen, camino.m_vDestino, camino.m_pSectorOrigen) == 0)
    while (traza.Avanza()) ++nSectores;
  traza.Libera();
  // Reserva clears the start node, the end points and the flags, so they are filled in after it.
  if (Reserva(nSectores + 1)) return 1;
  m_Inicio.m_eTipo = NODO_SECTOR;
  m_Inicio.m_pSector = camino.m_pSectorOrigen;
  m_Inicio.m_iIndice = m_Inicio.m_iLadoConexion = 0;
  m_vInicio = camino.m_vOrigen;
  m_vDestino = camino.m_vDestino;
  m_bPararPrimero = camino.m_bDesdeEscala;
  m_bDirecto = 1;
  if (nSectores == 0) {
    MarcaOrillas();
    return 0;
  }
  traza.Inicia(camino.m_vOrigen, camino.m_vDestino, camino.m_pSectorOrigen);
  for (uint32_t i = 1; i <= m_nNodos && traza.Avanza(); ++i) {
    TNodoPath& n = m_Nodos[i - 1];
    TNodoPath& previo = Nodo(i - 1);
    n.m_eTipo = NODO_SECTOR;
    n.m_iIndice = n.m_iLadoConexion = 0;
    n.m_pSector = traza.m_pSector;
    n.m_pLadoCruce = traza.m_pLadoSalida;
    n.m_iTramoCruce = -1;
    // The exit side belongs to the node being left. It must be known before ColocaCruce, which
    // finds the side through this index.
    previo.m_iLadoConexion = IndiceDeLado(previo.m_pSector, traza.m_pLadoSalida);
    const TVector2 p{traza.m_vOrigen.x + traza.m_fT * traza.m_fDx, traza.m_vOrigen.y + traza.m_fT * traza.m_fDy};
    ColocaCruce(i - 1, p, fRadio, iMovilidad, uFlags);
    // Must follow ColocaCruce, which overwrites the stretch with the one named by the previous
    // node, here -1. The stretch is looked up for the whole straight walk, not for the step
    // between two crossings.
    n.m_iTramoCruce = traza.m_pLadoSalida ? BuscaTramoCruzado(*traza.m_pLadoSalida, m_vInicio, m_vDestino) : -1;
    if (n.m_iTramoCruce != -1) m_bHayTramos = 1;
  }
  traza.Libera();
  MarcaOrillas();
  return 0;
}

int32_t CPath::ConstruyeDesdeNodos(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad,
                                   uint32_t uFlags) {
  if (!camino.m_pNodos || camino.m_nNodos == 0) return 1;
  if (Reserva(int32_t(camino.m_nNodos))) return 1;
  m_bDirecto = 0;
  // Copies just the search part of the node; the crossing fields keep the values Reserva gave them
  // until a run or transition sets them.
  static_cast<TNodoCamino&>(m_Inicio) = camino.m_pNodos[0];
  for (uint32_t i = 1; i < camino.m_nNodos; ++i) static_cast<TNodoCamino&>(m_Nodos[i - 1]) = camino.m_pNodos[i];
  m_vInicio = camino.m_vOrigen;
  m_vDestino = camino.m_vDestino;
  m_bPararPrimero = camino.m_bDesdeEscala;
  const uint32_t n = camino.m_nNodos;
  uint32_t e = 0;
  TVector3 vInicioTramo = m_vInicio;
  // Node e is where the next piece starts. For sector, sector, ladder, sector the first pass pulls
  // nodes 0 and 1 and enters the ladder node at its boarding point; the second sets the crossing
  // of node 3 where the ladder is left, and the loop ends.
  while (e + 1 < n) {
    const TNodoPath& nodo = Nodo(e);
    if (nodo.m_eTipo == NODO_SECTOR || nodo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO || nodo.m_eTipo == NODO_ENCARAMARSE) {
      uint32_t siguiente = e + 1;
      while (siguiente < n && EsCaminable(Nodo(siguiente).m_eTipo)) ++siguiente;
      // A run after a transition starts where that transition lets the unit off. A local point is
      // used so that a failed lookup leaves vInicioTramo unchanged.
      if (e > 0 && nodo.m_eTipo != NODO_SECTOR_AUTOTRANSFERIDO) {
        TVector3 v;
        CSector* s = nullptr;
        if (PuntoDeTransicion(Nodo(e - 1), nodo, true, &v, &s)) vInicioTramo = v;
      } else if (e > 0) {
        vInicioTramo = nodo.m_pSector ? nodo.m_pSector->m_vCentro : vInicioTramo;
      }
      TVector3 vFin = m_vDestino;
      if (siguiente < n) {
        const TNodoPath& despues = Nodo(siguiente);
        // Before an autotransferred sector there is no boarding point to ask for, so the run ends
        // at the centre of its last sector.
        if (despues.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO) {
          const TNodoPath& ultimo = Nodo(siguiente - 1);
          if (ultimo.m_pSector) vFin = ultimo.m_pSector->m_vCentro;
        } else {
          CSector* s = nullptr;
          // Resets vFin on failure because PuntoDeTransicion may have written the point before it
          // found that the sector is null.
          if (!PuntoDeTransicion(despues, Nodo(siguiente - 1), false, &vFin, &s)) vFin = m_vDestino;
        }
      }
      TensaTramo(e, siguiente, vInicioTramo, vFin, fRadio, iMovilidad, uFlags);
      e = siguiente;
      continue;
    }
    // m_Nodos[e] is path node e + 1, the one the transition leads to; the loop condition keeps it
    // inside the array.
    TNodoPath& destino = m_Nodos[e];
    CSector* s = nullptr;
    TVector3 v = m_vInicio;
    if (PuntoDeTransicion(nodo, destino, true, &v, &s)) destino.m_vPuntoCruce = v;
    destino.m_pLadoCruce = nullptr;
    destino.m_iTramoCruce = -1;
    ++e;
  }
  MarcaOrillas();
  return 0;
}

void CPath::ColocaCruce(uint32_t j, TVector2 p, float fRadio, int32_t iMovilidad, uint32_t uFlags) {
  // Node j is being left and m_Nodos[j], path node j + 1, is entered, so j must be below m_nNodos.
  TNodoPath& nodo = Nodo(j);
  TNodoPath& despues = m_Nodos[j];
  CLadoSector* pLado = LadoDeNodo(nodo);
  // The point is moved before the height is taken, because the floor height depends on x and y.
  if (pLado) AlejaDeExtremos(*pLado, &p, fRadio, iMovilidad);
  float z = nodo.m_pSector ? nodo.m_pSector->GetAltura(p.x, p.y) : 0.0f;
  // On a step from a floor at 2 to one at 3 the crossing gets z = 3; without the flag it gets 2,
  // the floor being left.
  if ((uFlags & CONSTRUYE_SUELO_ALTO) && pLado && pLado->m_pVecino) {
    const float zv = pLado->m_pVecino->GetAltura(p.x, p.y);
    if (zv > z) z = zv;
  }
  despues.m_vPuntoCruce = {p.x, p.y, z};
  // The side is recorded between two plain sectors, or when either node is a climb; other pairs
  // get null.
  despues.m_pLadoCruce = (nodo.m_eTipo == NODO_SECTOR && despues.m_eTipo == NODO_SECTOR) ? pLado : nullptr;
  if (nodo.m_eTipo == NODO_ENCARAMARSE || despues.m_eTipo == NODO_ENCARAMARSE) despues.m_pLadoCruce = pLado;
  despues.m_iTramoCruce = nodo.m_iTramoConexion;
  if (despues.m_iTramoCruce != -1) m_bHayTramos = 1;
}

// The funnel over the run's portals: portal 0 and the last are the run's two end points, portal
// k in between is the exit side of node a + k - 1, or the wall stretch of it the node names.
// Corners of the pulled string sit on portal ends; every other portal is crossed where the
// straight piece between two corners meets it. A stretch's end that an avoidable element closes
// is seen from the apex where the ray bent round the element crosses the side.
void CPath::TensaTramo(uint32_t a, uint32_t siguiente, const TVector3& vIni, const TVector3& vFin, float fRadio,
                       int32_t iMovilidad, uint32_t uFlags) {
  // A run of nodes 2 to 4 (a = 2, siguiente = 5) has two crossings inside it. The two extra
  // portals below are its start and end.
  const uint32_t nPortales = siguiente - a - 1;  // sides crossed inside the run
  const TVector2 ini{vIni.x, vIni.y}, fin{vFin.x, vFin.y};
  std::vector<TPortal> portales(nPortales + 2);
  std::vector<const CLadoSector*> lados(nPortales + 2, nullptr);
  portales[0] = {ini, ini, nullptr};
  portales[nPortales + 1] = {fin, fin, nullptr};
  for (uint32_t k = 1; k <= nPortales; ++k) {
    const TNodoPath& n = Nodo(a + k - 1);
    lados[k] = LadoDeNodo(n);
    portales[k] = lados[k] ? PortalDe(*lados[k], n.m_iTramoConexion) : TPortal{ini, ini, nullptr};
  }
  // The portal's ends seen from the apex.
  const auto extremos = [&](uint32_t k, const TVector2& apice, TVector2& l, TVector2& r) {
    l = portales[k].izq, r = portales[k].dch;
    // Whole sides and the two end points have no stretch, so their ends look the same from any
    // apex.
    if (!lados[k] || !portales[k].pTramo) return;
    r = ExtremoDoblado(*lados[k], portales[k], apice, true);
    l = ExtremoDoblado(*lados[k], portales[k], apice, false);
  };
  struct TEsquina {
    TVector2 p;
    uint32_t k;
  };
  std::vector<TEsquina> esquinas{{ini, 0}};
  // The funnel is the apex with a left and a right point, and iIzq and iDch name the portals those
  // came from. It starts closed on the apex, which the Iguales tests below recognise.
  TVector2 apice = ini, pizq = ini, pdch = ini;
  uint32_t iApice = 0, iIzq = 0, iDch = 0;
  for (uint32_t i = 1; i < nPortales + 2; ++i) {
    TVector2 l, r;
    // Asked again with the current apex on each pass, because the ends of a stretch shift as the
    // apex moves.
    extremos(i, apice, l, r);
    // The right point moves when r does not widen the funnel and is still right of the left ray.
    // When r has crossed over the left ray, the string must bend at the left point, which becomes
    // a corner and the new apex.
    if (Area2(apice, pdch, r) <= 0.0f) {
      if (Iguales(apice, pdch) || Area2(apice, pizq, r) > 0.0f) {
        pdch = r;
        iDch = i;
      } else {
        esquinas.push_back({pizq, iIzq});
        apice = pizq;
        iApice = iIzq;
        pdch = pizq = apice;
        iDch = iIzq = iApice;
        // The loop's increment then resumes at the portal after the corner: a corner on portal 2
        // found while testing portal 5 goes back to 3. Portals between them must be measured again
        // from the new apex.
        i = iApice;
        continue;
      }
    }
    // The mirror image for the left point, with the signs reversed: l crossing over the right ray
    // makes the right point the corner.
    if (Area2(apice, pizq, l) >= 0.0f) {
      if (Iguales(apice, pizq) || Area2(apice, pdch, l) < 0.0f) {
        pizq = l;
        iIzq = i;
      } else {
        esquinas.push_back({pdch, iDch});
        apice = pdch;
        iApice = iDch;
        pdch = pizq = apice;
        iDch = iIzq = iApice;
        i = iApice;
        continue;
      }
    }
  }
  // The goal's portal number is above every k in the loop below, so there is a corner after c for
  // each crossing.
  esquinas.push_back({fin, nPortales + 1});
  size_t c = 0;
  for (uint32_t k = 1; k <= nPortales; ++k) {
    while (c + 1 < esquinas.size() && esquinas[c + 1].k < k) ++c;
    TVector2 p;
    // With three portals and one corner on portal 2, portal 1 is crossed by the piece from start
    // to corner, portal 2 at the corner itself, and portal 3 by the piece from corner to goal.
    if (c + 1 < esquinas.size() && esquinas[c + 1].k == k) {
      p = esquinas[c + 1].p;
    } else if (lados[k]) {
      TPortal visto = portales[k];
      // The ends are taken from the corner that starts this piece, since the final apex of the
      // funnel may be a different one.
      extremos(k, esquinas[c].p, visto.izq, visto.dch);
      p = CruceConLado(*lados[k], visto, esquinas[c].p, esquinas[c + 1].p);
    } else {
      p = ini;
    }
    ColocaCruce(a + k - 1, p, fRadio, iMovilidad, uFlags);
  }
  // When a node follows the run, it is entered at the run's end point. A run that reaches the goal
  // has no such node.
  if (siguiente <= m_nNodos) {
    TNodoPath& n = m_Nodos[siguiente - 1];
    n.m_vPuntoCruce = vFin;
    const TNodoPath& previo = Nodo(siguiente - 1);
    n.m_pLadoCruce = (previo.m_eTipo == NODO_SECTOR && n.m_eTipo == NODO_SECTOR) ? LadoDeNodo(previo) : nullptr;
  }
}

// Puts the mode change midway through the shore sector, between where it is entered and left. A
// shore entered at (0,0,0) and left at (10,4,2) gets (5,2,1). Type 0 marks shore to water, type 1
// water to shore.
void CPath::MarcaOrillas() {
  for (uint32_t i = 0; i < m_nNodos; ++i) {
    TNodoPath& a = Nodo(i);
    TNodoPath& b = Nodo(i + 1);
    if (a.m_eTipo != NODO_SECTOR || b.m_eTipo != NODO_SECTOR || !a.m_pSector || !b.m_pSector) continue;
    // The start node has no crossing of its own; it is entered at the path's start.
    const TVector3& pa = i == 0 ? m_vInicio : a.m_vPuntoCruce;
    if (a.m_pSector->EsOrilla() && (b.m_pSector->EsAgua() || b.m_pSector->EsSubmarino())) {
      a.m_bCambioModo = 1;
      a.m_uTipoCambioModo = 0;
      a.m_vPuntoCambioModo = {(pa.x + b.m_vPuntoCruce.x) / 2, (pa.y + b.m_vPuntoCruce.y) / 2,
                              (pa.z + b.m_vPuntoCruce.z) / 2};
    } else if ((a.m_pSector->EsAgua() || a.m_pSector->EsSubmarino()) && b.m_pSector->EsOrilla()) {
      // The shore is left at the next crossing, or at the goal when it is the last node.
      const TVector3& pc = i + 2 <= m_nNodos ? Nodo(i + 2).m_vPuntoCruce : m_vDestino;
      b.m_bCambioModo = 1;
      b.m_uTipoCambioModo = 1;
      b.m_vPuntoCambioModo = {(b.m_vPuntoCruce.x + pc.x) / 2, (b.m_vPuntoCruce.y + pc.y) / 2,
                              (b.m_vPuntoCruce.z + pc.z) / 2};
    }
  }
}

bool PuntoDeTransicion(const TNodoCamino& transicion, const TNodoCamino& sector, bool bSaliendo, TVector3* pPunto,
                       CSector** ppSector) {
  CSector* s = transicion.m_pSector;
  switch (transicion.m_eTipo) {
    case NODO_ESCALA: {
      const CLadoSector* l = s && transicion.m_iIndice >= 0 && uint32_t(transicion.m_iIndice) < s->m_nLados
                                 ? &s->m_pLados[transicion.m_iIndice]
                                 : nullptr;
      const TInfoEscala* e = l && l->TieneEscala() ? InfoEscalaDe(l->m_pEscala) : nullptr;
      if (!e) return false;
      // A ladder within one scenario takes the end that lies in the neighbour's sector. One that
      // leads to another scenario is left at the far point and boarded at the opposite end: one
      // going up is boarded at its foot.
      if (!e->pSectorSubidaOtroEscenario && !e->pSectorBajadaOtroEscenario) {
        *pPunto = sector.m_pSector == e->pSecAlto ? e->PuntoAlto : e->PuntoBajo;
        *ppSector = sector.m_pSector;
      } else if (bSaliendo) {
        *pPunto = e->pSectorSubidaOtroEscenario ? e->puntosubida : e->puntobajada;
        *ppSector = e->pSectorSubidaOtroEscenario ? e->pSectorSubidaOtroEscenario : e->pSectorBajadaOtroEscenario;
      } else {
        *pPunto = e->pSectorSubidaOtroEscenario ? e->PuntoBajo : e->PuntoAlto;
        *ppSector = e->pSectorSubidaOtroEscenario ? e->pSecBajo : e->pSecAlto;
      }
      return *ppSector != nullptr;
    }
    case NODO_ACCESO_ESCALA: {
      IBicho* pAcceso = g_pMundo ? g_pMundo->BuscaEscalaDeAcceso(s, transicion.m_iIndice) : nullptr;
      if (!pAcceso) return false;
      if (!bSaliendo) {
        *pPunto = pAcceso->m_Pos.vPos;
        *ppSector = pAcceso->m_Pos.pSector;
        return *ppSector != nullptr;
      }
      *ppSector = ExtremoDeAcceso(pAcceso, pPunto);
      return *ppSector != nullptr;
    }
    case NODO_PUERTA_SECTOR: {
      // The direction is not needed here: the neighbour's sector picks the point of the door.
      const TVector3* q = PuntoDePuertaEn(InfoPuertaSectorDe(PuertaDeSector(s)), sector.m_pSector);
      if (!q) return false;
      *pPunto = *q;
      *ppSector = sector.m_pSector;
      return true;
    }
    case NODO_VALLA: {
      const TCruceValla* v = CruceValla(s, transicion.m_iIndice);
      if (!v) return false;
      *pPunto = bSaliendo ? v->vAterrizaje : v->vDespegue;
      *ppSector = bSaliendo ? v->pSectorAterrizaje : sector.m_pSector;
      return true;
    }
    case NODO_TRANSFER: {
      IBicho* t = s ? s->m_pTransfer : nullptr;
      if (!t) return false;
      if (!bSaliendo) {
        *pPunto = t->m_Pos.vPos;
        *ppSector = s;
        return true;
      }
      // The type must be checked before the cast, as m_pInfoEspecial carries no type of its own.
      // Boarding needs no record, just the unit's position.
      if (!t->m_pInfoEspecial || t->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA) return false;
      const auto* d = static_cast<const TInfoPuerta*>(t->m_pInfoEspecial);
      *pPunto = d->m_vDestino;
      *ppSector = d->m_pSectorDestino;
      return d->m_pSectorDestino != nullptr;
    }
    default:
      return false;
  }
}

CSector* ExtremoDeAcceso(const IBicho* pAcceso, TVector3* pPunto, const TInfoEscala** ppEscala) {
  const TInfoAccesoEscala* a = InfoAccesoEscalaDe(pAcceso);
  const TInfoEscala* e = a ? InfoEscalaDe(a->m_pEscala) : nullptr;
  if (!e) return nullptr;
  if (ppEscala) *ppEscala = e;
  if (a->m_bArriba) {
    *pPunto = e->pSectorBajadaOtroEscenario ? e->puntobajada : e->PuntoBajo;
    return e->pSectorBajadaOtroEscenario ? e->pSectorBajadaOtroEscenario : e->pSecBajo;
  }
  *pPunto = e->pSectorSubidaOtroEscenario ? e->puntosubida : e->PuntoAlto;
  return e->pSectorSubidaOtroEscenario ? e->pSectorSubidaOtroEscenario : e->pSecAlto;
}

int32_t BuscaTramoCruzado(const CLadoSector& lado, const TVector3& vInicio, const TVector3& vFin) {
  if (!lado.m_pSector || !lado.m_pSector->HayBichosEsquivables() || !lado.m_pTramos) return -1;
  const float dx = vFin.x - vInicio.x, dy = vFin.y - vInicio.y;
  // For a walk from (0,0) to (10,0), the point (5,2) gives 5 * 0 - 2 * 10 = -20, which is left.
  // With stretches from (5,-3) to (5,-1) and from (5,1) to (5,3) the result is 1, though the walk
  // passes between them.
  const auto aLaIzquierda = [&](float x, float y) { return (x - vInicio.x) * dy - (y - vInicio.y) * dx < 0.0f; };
  for (int32_t t = 0; t < lado.m_pTramos->Num(); ++t) {
    const TTramoPared& p = (*lado.m_pTramos)[t];
    if (aLaIzquierda(p.fX0, p.fY0) || aLaIzquierda(p.fX1, p.fY1)) return t;
  }
  return -1;
}

bool HayObstaculoCerca(int32_t iMovilidad, CSector* pSector, const TVector2& p, float fRadio) {
  if (!pSector) return true;
  // The queue is read by index while it grows, so nothing is removed; vistos keeps a sector from
  // being queued twice when sectors border each other in a ring.
  std::vector<CSector*> cola{pSector};
  std::vector<CSector*> vistos{pSector};
  constexpr size_t MAX_COLA = 1000;
  const float r2 = fRadio * fRadio;
  for (size_t i = 0; i < cola.size(); ++i) {
    CSector* s = cola[i];
    bool bObstaculo = false;
    for (uint32_t k = 0; k < s->m_nLados; ++k) {
      const CLadoSector& l = s->m_pLados[k];
      TVector2 q;
      ProyectaPuntoEnLado(p, l, &q);
      // A side beyond the radius neither counts as an obstacle nor lets the flood through, which
      // keeps the search local.
      if ((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) > r2) continue;
      CSector* v = l.m_pVecino;
      if (!v || !EsSectorTransitable(iMovilidad, v, nullptr, false, true)) {
        bObstaculo = true;
        continue;
      }
      bool bVisto = false;
      for (CSector* w : vistos) bVisto = bVisto || w == v;
      if (bVisto) continue;
      vistos.push_back(v);
      // Once the queue is full further sectors are dropped, so an obstacle that only they would
      // show is not reported.
      if (cola.size() < MAX_COLA) cola.push_back(v);
    }
    if (bObstaculo) return true;
  }
  return false;
}

void AlejaDeExtremos(const CLadoSector& lado, TVector2* pPunto, float fRadio, int32_t iMovilidad) {
  // The segment that bounds the point: the stretch whose span holds it, or the side itself.
  TVector2 a = *lado.m_pPunto1, b = *lado.m_pPunto2;
  const TTramoPared* pTramo = nullptr;
  if (lado.m_pTramos && lado.m_pTramos->Num() > 0) {
    const TVector2 normal{-lado.m_fDy, lado.m_fDx};
    for (int32_t t = 0; t < lado.m_pTramos->Num() && !pTramo; ++t) {
      const TTramoPared& q = (*lado.m_pTramos)[t];
      const TVector2 q0{q.fX0, q.fY0}, q1{q.fX1, q.fY1};
      // A point belongs to a stretch when the test along the side's normal meets it, or when it
      // lies within 0.5 of an end (0.25 squared), which allows for rounding at the ends.
      if (InterseccionSegmentos2D(q0, q1, *pPunto, normal, nullptr) || DistanciaCuadrado2D(*pPunto, q0) <= 0.25f ||
          DistanciaCuadrado2D(*pPunto, q1) <= 0.25f)
        pTramo = &q;
    }
    if (!pTramo) {
      GLOG("ERR: No encontrado el tramo asociado a un punto de la pared\n");
      return;
    }
    a = {pTramo->fX0, pTramo->fY0}, b = {pTramo->fX1, pTramo->fY1};
  }
  const float fLong = Distancia2D(a, b);
  // A segment of no length has no direction to move along, and the division below would be by
  // zero.
  if (fLong <= 0.0f) return;
  const TVector2 u{(b.x - a.x) / fLong, (b.y - a.y) / fLong};
  float t = (pPunto->x - a.x) * u.x + (pPunto->y - a.y) * u.y;
  t = t < 0.0f ? 0.0f : (t > fLong ? fLong : t);
  const float fDesde1 = t, fDesde2 = fLong - t;
  // An element closing the stretch at an end is an obstacle there as a wall is.
  const bool bElemento1 = pTramo && pTramo->chocableInicio.EsValido() && fDesde1 < fRadio;
  const bool bElemento2 = pTramo && pTramo->chocableFin.EsValido() && fDesde2 < fRadio;
  if (bElemento1 || bElemento2 || HayObstaculoCerca(iMovilidad, lado.m_pSector, *pPunto, fRadio)) {
    if (fDesde1 >= fRadio && fDesde2 >= fRadio) return;
    // The shift is capped at half the segment so that it cannot pass the middle. With radius 3, a
    // point at 1 on a length of 10 moves to 3 and one at 9 to 7; on a length of 4 it goes to 2.
    const float d = fRadio < fLong / 2 ? fRadio : fLong / 2;
    t = fDesde1 < fRadio ? d : fLong - d;
  } else if (fDesde1 <= 0.01f) {
    // With no obstacle near, a point on an end moves in by 1% of the length: 0.2 on a segment of
    // 20.
    t = fLong * 0.01f;
  } else if (fDesde2 <= 0.01f) {
    t = fLong * 0.99f;
  } else {
    return;
  }
  *pPunto = {a.x + t * u.x, a.y + t * u.y};
}

int32_t CPath::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Vacia();
  CCampoGrabacarga c(bGraba, pStream);
  auto falla = [&]() {
    Vacia();
    return 1;
  };
  // One routine serves both directions, so the order of these calls is the record's layout. The
  // start node passes bCruce false because it has no crossing to store.
  auto nodo = [&](TNodoPath& n, bool bCruce) {
    c.I32(n.m_eTipo);
    if (!c.Bien() || GrabaCargaSector(bGraba, &n.m_pSector, pStream)) return false;
    c.I32(n.m_iIndice);
    c.I32(n.m_iLadoConexion);
    c.Byte(n.m_bCambioModo);
    c.U32(n.m_uTipoCambioModo);
    c.Vector(n.m_vPuntoCambioModo);
    if (!c.Bien()) return false;
    // The type selects how a node is treated everywhere else, so a loaded value outside the range
    // is refused here.
    if (!bGraba && (n.m_eTipo < NODO_SECTOR || n.m_eTipo > NODO_ENCARAMARSE)) {
      GLOG("ERR: CPath: tipo de nodo %d fuera de 0..8\n", n.m_eTipo);
      return false;
    }
    if (!bCruce) return true;
    if (GrabaCargaLadoSectorRef(bGraba, &n.m_pLadoCruce, pStream)) return false;
    c.I32(n.m_iTramoCruce);
    c.Vector(n.m_vPuntoCruce);
    return c.Bien();
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  if (!nodo(m_Inicio, false)) return falla();
  c.Vector(m_vInicio);
  c.Vector(m_vDestino);
  c.U32(m_nNodos);
  uint32_t uPresencia = m_Nodos.empty() ? 0 : 1;
  c.U32(uPresencia);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // Node count against the bytes left: a node takes at least 45 bytes.
    if (uPresencia && (m_nNodos == 0 || !c.CuentaCabe(int32_t(m_nNodos & 0x7FFFFFFF), 45) || m_nNodos > 0x7FFFFFFF)) {
      GLOG("ERR: CPath: %u nodos no caben en lo que queda\n", m_nNodos);
      return falla();
    }
    // Reserva resets m_nNodos, so the loaded count is kept for the allocation; it takes search
    // nodes, hence n + 1 to get n entries.
    const uint32_t n = m_nNodos;
    if (!uPresencia && n != 0) {
      GLOG("ERR: CPath: %u nodos sin lista\n", n);
      return falla();
    }
    // The node array comes after the start node and the two points: its allocation clears them.
    const TNodoPath inicio = m_Inicio;
    const TVector3 vInicio = m_vInicio, vDestino = m_vDestino;
    if (uPresencia && Reserva(int32_t(n) + 1)) return falla();
    m_Inicio = inicio;
    m_vInicio = vInicio;
    m_vDestino = vDestino;
    m_bInicializado = 1;
  }
  for (uint32_t i = 0; i < m_Nodos.size(); ++i) {
    if (!nodo(m_Nodos[i], true)) return falla();
    // The position is not in the record; it follows from the index, with 0 for the start node.
    if (!bGraba) m_Nodos[i].m_iPosicion = int32_t(i + 1);
  }
  // Read after the nodes because Reserva, called above on load, clears these three flags.
  c.Byte(m_bPararPrimero);
  c.Byte(m_bHayTramos);
  c.Byte(m_bDirecto);
  return c.Bien() ? 0 : falla();
}
