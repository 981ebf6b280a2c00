// The saved records of the rail patrols: the follower, its route set and each route.
#include <cstring>

#include "Base/Log.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Per waypoint at least its initialised byte; per route its fixed fields.
constexpr size_t TAM_MIN_ESCALA = 1;
constexpr size_t TAM_MIN_RUTA = 1;

// An edge is saved as a presence word and its id, since a pointer means nothing in a later run.
// Loading looks the id up in the graph of the waypoint's scenario, so m_iEscenario must be read
// first and the world's route graphs must already exist; an id that is not found fails the record.
bool GrabaCargaAristaEscalaRail(CCampoGrabacarga& c, CEscalaRail& e) {
  uint32_t uHay = e.m_pArista ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien() || !uHay) return c.Bien();
  int32_t iId = e.m_pArista ? e.m_pArista->iId : -1;
  c.I32(iId);
  if (!c.Bien() || c.Graba()) return c.Bien();
  CGrafoRuta* g = g_pMundo && g_pMundo->m_pGrafosRutas ? g_pMundo->m_pGrafosRutas->BuscaGrafo(e.m_iEscenario) : nullptr;
  e.m_pArista = g ? g->BuscaArista(iId) : nullptr;
  if (!e.m_pArista) GLOG("ERR: CRutaRail: la arista %d no esta en el grafo del escenario %d\n", iId, e.m_iEscenario);
  return e.m_pArista != nullptr;
}

bool GrabaCargaEscalaRail(CCampoGrabacarga& c, CEscalaRail& e) {
  c.Byte(e.m_bInicializado);
  // An uninitialised waypoint is this single byte and nothing more.
  if (!c.Bien() || !e.m_bInicializado) return c.Bien();
  c.I32(e.m_eTipo), c.F32(e.m_fLambda), c.I32(e.m_eVel), c.Byte(e.m_bEncaraTorreta), c.U32(e.m_aAngulo);
  c.Vector(e.m_vPunto), c.I32(e.m_iTiempo), c.I32(e.m_eEncarado), c.I32(e.m_iEscenario);
  if (!c.Bien()) return false;
  // Checked when saving as well as loading. Speed and facing may be 0, their default in a waypoint
  // that never set them.
  if (e.m_eTipo < CEscalaRail::NULA || e.m_eTipo > CEscalaRail::DISPARA || e.m_eVel < 0 ||
      e.m_eVel > CEscalaRail::VEL_TURBO || e.m_eEncarado < 0 || e.m_eEncarado > CEscalaRail::ENC_PUNTO) {
    GLOG("ERR: CRutaRail: escala de tipo %d, velocidad %d o encarado %d fuera de rango\n", e.m_eTipo, e.m_eVel,
         e.m_eEncarado);
    return false;
  }
  return GrabaCargaAristaEscalaRail(c, e);
}

// A route by name: presence word, then the name's length with its NUL (at most 32) and its bytes.
bool GrabaCargaRutaPorNombre(CCampoGrabacarga& c, RecPatrullaRail& r, CRutaRail*& pRuta) {
  // Loading finds the route by name through BuscaRuta on r, so the set's routes must be read
  // before this call.
  uint32_t uHay = pRuta ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien() || !uHay) {
    if (!c.Graba()) pRuta = nullptr;
    return c.Bien();
  }
  char sz[CRutaRail::TAM_NOMBRE] = {};
  int32_t iLong = 0;
  if (c.Graba()) {
    std::memcpy(sz, pRuta->m_szNombre, sizeof sz);
    sz[sizeof sz - 1] = '\0';
    // The NUL is counted: a name of five letters is saved as 6, and an empty one as 1.
    iLong = int32_t(std::strlen(sz)) + 1;
  }
  c.I32(iLong);
  if (!c.Bien()) return false;
  // Must come before the bytes are read: it keeps them inside sz and makes the index iLong - 1
  // below valid.
  if (iLong < 1 || iLong > CRutaRail::TAM_NOMBRE) {
    GLOG("ERR: RecPatrullaRail: nombre de ruta de %d bytes (maximo %d)\n", iLong, CRutaRail::TAM_NOMBRE);
    return false;
  }
  c.Bytes(sz, iLong);
  if (!c.Bien()) return false;
  if (!c.Graba()) {
    // The bytes read need not end in a NUL, so one is forced before the name is used as a string.
    sz[iLong - 1] = '\0';
    pRuta = r.BuscaRuta(sz);
  }
  return true;
}

}  // namespace

int32_t GrabaCargaRutaRail(bool bGraba, CRutaRail& r, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Loading starts from a default route and goes back to one on failure, so a half-read route is
  // never left behind.
  if (!bGraba) r = CRutaRail();
  c.Byte(r.m_bInicializado);
  if (!c.Bien()) return 1;
  if (!r.m_bInicializado) return 0;
  c.Bytes(r.m_szNombre, CRutaRail::TAM_NOMBRE);
  r.m_szNombre[CRutaRail::TAM_NOMBRE - 1] = '\0';
  int32_t n = r.GetNumEscalas();
  c.I32(r.m_iEscenario), c.I32(n), c.U32(r.m_uReservado);
  for (float& f : r.m_afVel) c.F32(f);
  c.I32(r.m_eVelDefecto);
  uint32_t uHay = r.m_Escalas.empty() ? 0 : 1;
  c.U32(uHay);
  bool bBien = c.Bien();
  // The count is checked before the resize, so one that CuentaCabe refuses allocates nothing. The
  // presence word must agree with it: 5 waypoints with a presence word of 0 are refused.
  if (bBien && (!c.CuentaCabe(n, TAM_MIN_ESCALA) || (n > 0) != (uHay != 0) || r.m_eVelDefecto < CEscalaRail::VEL_NORMAL ||
                r.m_eVelDefecto > CEscalaRail::VEL_TURBO)) {
    GLOG("ERR: CRutaRail: %d escalas o velocidad %d no validas\n", n, r.m_eVelDefecto);
    bBien = false;
  }
  if (bBien && !bGraba) r.m_Escalas.resize(size_t(n));
  for (size_t i = 0; bBien && i < r.m_Escalas.size(); ++i) bBien = GrabaCargaEscalaRail(c, r.m_Escalas[i]);
  if (!bBien) {
    if (!bGraba) r = CRutaRail();
    return 1;
  }
  return 0;
}

// The order of the record matters: the routes first, then the waypoint index, then the names of
// the current and default routes, which are looked up among the routes just read.
int32_t GrabaCargaRecPatrullaRail(bool bGraba, RecPatrullaRail& r, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) r = RecPatrullaRail();
  c.Byte(r.m_bInicializado);
  if (!c.Bien()) return 1;
  if (!r.m_bInicializado) return 0;
  int32_t n = int32_t(r.m_Rutas.size());
  c.I32(n);
  uint32_t uHay = r.m_Rutas.empty() ? 0 : 1;
  c.U32(uHay);
  bool bBien = c.Bien();
  if (bBien && (!c.CuentaCabe(n, TAM_MIN_RUTA) || (n > 0) != (uHay != 0))) {
    GLOG("ERR: RecPatrullaRail: %d rutas no caben en lo guardado\n", n);
    bBien = false;
  }
  if (bBien && !bGraba) r.m_Rutas.resize(size_t(n));
  for (size_t i = 0; bBien && i < r.m_Rutas.size(); ++i) bBien = GrabaCargaRutaRail(bGraba, r.m_Rutas[i], pStream) == 0;
  CCampoGrabacarga d(bGraba, pStream);
  if (bBien) d.I32(r.m_iEscala);
  bBien = bBien && d.Bien() && GrabaCargaRutaPorNombre(d, r, r.m_pRutaActual) && GrabaCargaRutaPorNombre(d, r, r.m_pRutaDefecto);
  // Both ends are valid: -1 is the index before the first waypoint, and the count itself is one
  // past the last. A route of 4 waypoints accepts -1 to 4.
  if (bBien && r.m_pRutaActual && (r.m_iEscala < -1 || r.m_iEscala > r.m_pRutaActual->GetNumEscalas())) {
    GLOG("ERR: RecPatrullaRail: escala actual %d fuera de la ruta\n", r.m_iEscala);
    bBien = false;
  }
  if (!bBien) {
    if (!bGraba) r = RecPatrullaRail();
    return 1;
  }
  return 0;
}

// The path tool and the turret controller are not in the record and loading leaves their pointers
// alone, so the owner has to set them itself.
int32_t PatrullajeRail::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) m_pRec.reset();
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  c.I32(m_eEstado), c.I32(m_eStatus), c.I32(m_iTransito);
  bool bBien = c.Bien() && GrabaCargaBicho(g, &m_pVehiculo, pStream) == 0;
  // Transit holds two flag bits, hence 0 to 3. The status values are not consecutive, so they are
  // compared one by one.
  if (bBien && (m_eEstado < ST_ERROR || m_eEstado > ST_PREPARADO || m_iTransito < 0 || m_iTransito > 3 ||
                (m_eStatus != STS_INICIAL && m_eStatus != STS_TERMINADA && m_eStatus != STS_PAUSADA))) {
    GLOG("ERR: PatrullajeRail: estado %d, status %d o transito %d fuera de rango\n", m_eEstado, m_eStatus, m_iTransito);
    bBien = false;
  }
  CCampoGrabacarga d(bGraba, pStream);
  uint32_t uRec = m_pRec ? 1 : 0;
  if (bBien) d.U32(uRec);
  bBien = bBien && d.Bien();
  // When saving, the set already exists; when loading, it was released above and is made only if
  // the presence word says so.
  if (bBien && !bGraba && uRec) m_pRec = std::make_unique<RecPatrullaRail>();
  if (bBien && m_pRec) bBien = GrabaCargaRecPatrullaRail(bGraba, *m_pRec, pStream) == 0;
  CCampoGrabacarga e(bGraba, pStream);
  if (bBien) e.Byte(m_bPausado), e.I32(m_iEspera), e.Byte(m_bApuntando), e.Vector(m_vObjetivo);
  bBien = bBien && e.Bien();
  if (!bBien) {
    GLOG("ERR: PatrullajeRail: registro guardado no valido\n");
    // A failed load drops the route set and clears the initialised byte; a failed save leaves the
    // live patrol as it was.
    if (!bGraba) {
      m_pRec.reset();
      m_bInicializado = 0;
    }
    return 1;
  }
  return 0;
}
