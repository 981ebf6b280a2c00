/*
 * Plans a unit's route, hands it to a follower and reports how the walk goes. A move request
 * searches a chain of sectors, builds a CPath from it and starts m_Seguidor on that path;
 * Actualiza then drives the follower and copies its state into m_eEstado. A second track, begun
 * with PreparaCalcPath, builds candidate paths from a fixed origin just to compare their lengths.
 * Tools made by PM_CreatePathTool sit in g_Pool, through which changes to sectors, transfers and
 * ladders reach them and stop a route that still has to pass there. A tool must be initialised and
 * have a unit before it accepts a move.
 */
#include "Juego/Peaton/PathToolBuscador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Poligono2D.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Live tools fill slots 0 to n-1 without gaps, and the loops over the pool rely on that; the size
// of slots is the capacity. Both vectors share the same index.
struct TPool {
  std::vector<PathToolBuscador*> slots;
  std::vector<uint8_t> restaurado;  // a loaded tool went back into the slot
  int32_t n = 0;
  bool bCreado = false;
};
TPool g_Pool;

// -1 without a running mission: every call then counts as a new tick.
int32_t TickMision() { return g_pJuego ? int32_t(g_pJuego->GetTicks()) : -1; }

// Options of the follower's start for a request.
uint32_t OpcionesInicio(uint8_t bLlegada, int32_t iMovilidad, uint32_t uFlags, bool bBit3) {
  uint32_t u = bLlegada ? PathFollower::INICIO_BIT1_GOTO : 0;
  if (EsMovilidadAcuatica(iMovilidad) || iMovilidad == 10) u |= PathFollower::INICIO_CAMBIOS_MODO;
  if (uFlags & BUSCA_ALTURAS) u |= PathFollower::INICIO_PERFIL;
  if (bBit3) u |= PathFollower::INICIO_BIT2_GOTO;
  if (EsMovilidadSeis(iMovilidad)) u |= PathFollower::INICIO_PUERTA_SIN_ESPERA;
  return u;
}

bool MovilidadValida(int32_t iMovilidad) { return iMovilidad >= 0 && iMovilidad < NUM_TIPOS_MOVILIDAD; }

}  // namespace

// Gives the half-width that is added to the requested separation when a path is built. A cylinder
// gives its radius; a polygon gives the largest distance of a vertex from its x axis, so vertices
// with y of -3 and 2 give 3. No volume, or one of another type, gives 0, and a polygon without
// points gives -1.
float PathToolBuscador::TamanoHuella(const CBicho* pBicho) {
  const CVolumenColision* v = pBicho ? pBicho->m_pVolColision : nullptr;
  if (!v) return 0.0f;
  if (v->m_eTipo == CVolumenColision::VOL_CILINDRO) return static_cast<const Cilindro*>(v)->m_fRadio;
  if (v->m_eTipo != CVolumenColision::VOL_POLIGONO) return 0.0f;
  const CPoligono2D& p = static_cast<const Poligono*>(v)->m_Vertices;
  if (p.GetNumPuntos() == 0) return -1.0f;
  float f = 0.0f;
  for (uint32_t i = 0; i < p.GetNumPuntos(); ++i) f = std::fmax(f, std::fabs(p[i].y));
  return f;
}

// The unit is read before the follower is replaced by a fresh one and is put back afterwards, so
// it outlives the reset. m_bAsignado is cleared all the same, and CalcPath refuses to work until
// SetBicho sets it again.
int32_t PathToolBuscador::Init() {
  m_CaminoSectores.Init();
  m_Path.Init();
  CBicho* pBicho = Bicho();
  m_Seguidor = PathFollower{};
  m_Seguidor.m_pBicho = pBicho;
  m_Candidatos.clear();
  m_eEstado = PARADO;
  m_bAsignado = m_bPreparado = m_bFrenando = m_bRutaActiva = m_bReservado = 0;
  m_bLlegada = 1;
  m_nTicks = 0;
  m_iUltimoTick = 1000;
  if (!m_bEnPool) {
    GLOG("INF: NO OLVIDES CREAR LOS PATHTOOL UTILIZANDO LA FUNCION <PM_CreatePathTool> y destruirlos con "
         "<PM_DestroyPathTool>\n");
    // The literal is split after \xD1 because the A that follows is a hex digit and would
    // otherwise be read as part of the escape.
    GLOG("INF: NO OLVIDES CAMBIAR LOS <Mueve> A\xD1" "ADIENDO A LOS PAR\xC1" "MEROS UN TIPO DE MOVILIDAD\n");
  }
  m_bInicializado = 1;
  return 0;
}

// Resets the request and estimate fields only: the follower, both paths, the candidates and the
// place in the pool stay as they are.
void PathToolBuscador::Limpia() {
  m_eEstado = PARADO;
  m_iMovilidad = 0;
  m_bPreparado = m_bCorrer = m_bFrenando = m_bRutaActiva = m_bReservado = 0;
  m_bLlegada = 1;
  m_uFlagsEstimacion = 0;
  m_fVelEstimacion = m_fVelReservada = m_fSeparacion = 0;
  m_Origen = {{0, 0, 0}, nullptr};
  m_iModoInicio = 0;
  m_nTicks = 0;
  m_iUltimoTick = 1000;
}

// Returns 1 for a null unit and leaves the current binding alone.
int32_t PathToolBuscador::SetBicho(CBicho* pBicho) {
  if (!pBicho) return 1;
  // A loaded follower already knows its unit: binding it again keeps what was loaded.
  if (!(m_Seguidor.m_bInicializado && m_Seguidor.m_pBicho == pBicho)) m_Seguidor.SetBicho(pBicho);
  m_bAsignado = 1;
  return 0;
}

// Empties the route but puts the path's initialised flag back afterwards, so emptying it does not
// change whether PosicionEnRuta may look at it.
void PathToolBuscador::Vacia() {
  m_CaminoSectores.Vacia();
  const uint8_t b = m_Path.m_bInicializado;
  m_Path.Vacia();
  m_Path.m_bInicializado = b;
}

// Puts tool and follower in the same failed state. FALLADO is written after Para, so it is the
// state that remains whatever Para sets. The result is 1 so that callers can return it directly.
int32_t PathToolBuscador::Falla(bool bPara) {
  if (bPara) m_Seguidor.Para();
  m_Seguidor.m_eEstado = PathFollower::FALLADO;
  m_eEstado = FALLADO;
  return 1;
}

// Checks the request, searches the sectors, builds the path and starts the follower, in that
// order; a failure on the way stops the unit and returns 1. A result of 0 means the route was
// started, or that the unit was already there; m_eEstado tells which.
int32_t PathToolBuscador::Mueve(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad,
                                uint8_t bCorrer, int32_t iFlags, float fSeparacion, uint8_t bLlegada) {
  CBicho* b = Bicho();
  if (!m_bInicializado || !b || !b->m_Pos.pSector || !pSector) return Falla(true);
  const uint32_t uFlags = uint32_t(iFlags);
  m_bLlegada = bLlegada;
  // The comparison is exact, with no tolerance: only the very position the unit holds counts as
  // already reached, and then no path is searched.
  if (pSector == b->m_Pos.pSector && vPos.x == b->m_Pos.vPos.x && vPos.y == b->m_Pos.vPos.y &&
      vPos.z == b->m_Pos.vPos.z) {
    m_Seguidor.m_eEstado = PathFollower::CUMPLIDO;
    m_eEstado = CUMPLIDO;
    return 0;
  }
  if (!MovilidadValida(iMovilidad)) {
    GLOG("ERR: PathTool: movilidad %d fuera de 0..11\n", iMovilidad);
    return Falla(true);
  }
  uint32_t uBusca = uFlags;
  // Mobility 7 depends on how the unit is moving now: diving turns it into 8, swimming into 9. The
  // heights flag added for diving goes beyond the search: it also selects CONSTRUYE_SUELO_ALTO for
  // the path and INICIO_PERFIL for the follower's start.
  if (iMovilidad == 7 && b->m_eEstadoFisico == FST_BUCEANDO) {
    iMovilidad = 8;
    uBusca |= BUSCA_ALTURAS;
  } else if (iMovilidad == 7 && b->m_eEstadoFisico == FST_NADANDO) {
    iMovilidad = 9;
  }
  TCondicionesSector perfil;
  FijaCondicionesBicho(b, &perfil);
  // A unit that already stands in an off-map sector is treated as if the request carried
  // BUSCA_FUERA_MAPA.
  const bool bFuera = (uBusca & BUSCA_FUERA_MAPA) || b->m_Pos.pSector->EsFueraMapa();
  // The destination is tested before the search, so an impossible goal fails without searching a
  // route to it.
  if (!EsSectorTransitable(iMovilidad, pSector, &perfil, false, bFuera)) return Falla(true);
  m_iMovilidad = iMovilidad;
  m_bCorrer = bCorrer;
  const float fRadio = fSeparacion + TamanoHuella(b);
  m_CaminoSectores.Vacia();
  m_Seguidor.m_eEstado = PathFollower::FALLADO;
  if (BuscaCamino(b, b->m_Pos.pSector, b->m_Pos.vPos, pSector, vPos, &m_CaminoSectores, iMovilidad, uBusca, &perfil,
                  b->m_eBando == ALIADO) != 0)
    return Falla(true);
  if (m_Path.Construye(m_CaminoSectores, fRadio, iMovilidad, (uBusca & BUSCA_ALTURAS) ? CPath::CONSTRUYE_SUELO_ALTO : 0))
    return Falla(true);
  // Speed, running and path have to be in place before Comienza, because start kind 0 feeds the
  // motor at once and the first order already uses them.
  m_Seguidor.m_fVelocidad = fVel;
  m_Seguidor.m_bVelocidadFijada = 1;
  m_Seguidor.m_bCorrer = bCorrer;
  m_Seguidor.SetPath(&m_Path);
  m_Seguidor.Comienza(0, OpcionesInicio(bLlegada, iMovilidad, uBusca, true));
  m_bFrenando = m_Seguidor.m_bEsperando;
  m_eEstado = m_Seguidor.m_eEstado;
  return 0;
}

// Works like Mueve but asks for a direct route, takes the mobility as given and builds the path
// without the high-ground option. bOpcion decides the INICIO_BIT2_GOTO start flag, which Mueve
// sets in every case.
int32_t PathToolBuscador::MueveEnLineaRecta(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad,
                                            uint8_t bCorrer, int32_t iFlags, float fSeparacion, uint8_t bLlegada,
                                            uint8_t bFalloPara, uint8_t bOpcion) {
  CBicho* b = Bicho();
  // With bFalloPara at 0 a failure just returns 1: the follower is not stopped and neither state
  // is set to FALLADO.
  auto falla = [&]() { return bFalloPara ? Falla(true) : 1; };
  if (!m_bInicializado || !b || !b->m_Pos.pSector || !pSector) return falla();
  if (!MovilidadValida(iMovilidad)) {
    GLOG("ERR: PathTool: movilidad %d fuera de 0..11\n", iMovilidad);
    return falla();
  }
  const uint32_t uFlags = uint32_t(iFlags);
  TCondicionesSector perfil;
  FijaCondicionesBicho(b, &perfil);
  const bool bFuera = (uFlags & BUSCA_FUERA_MAPA) || b->m_Pos.pSector->EsFueraMapa();
  if (!EsSectorTransitable(iMovilidad, pSector, &perfil, false, bFuera)) return falla();
  m_iMovilidad = iMovilidad;
  m_bCorrer = bCorrer;
  m_bLlegada = bLlegada;
  m_CaminoSectores.Vacia();
  if (BuscaCaminoDirecto(b, b->m_Pos.pSector, b->m_Pos.vPos, pSector, vPos, &m_CaminoSectores, iMovilidad, uFlags,
                         &perfil, false) != 0 ||
      m_Path.Construye(m_CaminoSectores, fSeparacion + TamanoHuella(b), iMovilidad, 0))
    return falla();
  m_Seguidor.m_fVelocidad = fVel;
  m_Seguidor.m_bVelocidadFijada = 1;
  m_Seguidor.m_bCorrer = bCorrer;
  m_Seguidor.SetPath(&m_Path);
  m_Seguidor.Comienza(0, OpcionesInicio(bLlegada, iMovilidad, uFlags, bOpcion != 0));
  m_bFrenando = m_Seguidor.m_bEsperando;
  m_eEstado = m_Seguidor.m_eEstado;
  return 0;
}

// Advances the follower at most once per mission tick, so several callers in the same tick do not
// make it step twice. Without a mission TickMision gives -1 and each call goes through.
void PathToolBuscador::Actualiza() {
  const int32_t iTick = TickMision();
  if (iTick >= 0 && iTick == m_iUltimoTick) return;
  // Without a mission the previous tick is taken equal to the current one, so the gap below is 0
  // and cannot mark the route as inactive.
  const int32_t iAntes = iTick >= 0 ? m_iUltimoTick : iTick;
  m_Seguidor.Actualiza();
  m_eEstado = m_Seguidor.m_eEstado;
  m_bFrenando = m_Seguidor.m_bEsperando;
  CBicho* b = Bicho();
  // The route counts as active only while the follower runs, the unit's m_iVida is not negative
  // and updates come often enough. With a last tick of 50, an update at 59 is a gap of 9 and
  // passes; one at 60 is a gap of 10 and does not.
  m_bRutaActiva = m_eEstado == EJECUTANDO && b && b->m_iVida >= 0 && iTick - iAntes < 10 ? 1 : 0;
  m_iUltimoTick = iTick;
  ++m_nTicks;
}

// The follower only points to m_Path, so it is stopped before Vacia empties the path under it.
// Frena keeps the same order.
void PathToolBuscador::Para() {
  m_Seguidor.Para();
  m_eEstado = m_Seguidor.m_eEstado;
  m_bFrenando = m_Seguidor.m_bEsperando;
  Vacia();
}

void PathToolBuscador::Frena() {
  m_Seguidor.Frena();
  m_eEstado = m_Seguidor.m_eEstado;
  Vacia();
}

// Opens a round of estimates: it stores the settings that the CalcPath calls share and drops the
// candidates of the round before. The origin is copied here, so all candidates start from the same
// place even if the unit moves between calls.
void PathToolBuscador::PreparaCalcPath(int32_t iMovilidad, float fVel, uint8_t bCorrer, uint32_t uFlags,
                                       float fSeparacion, uint8_t bLlegada) {
  m_iMovilidad = iMovilidad;
  m_fVelEstimacion = fVel;
  m_bCorrer = bCorrer;
  m_uFlagsEstimacion = uFlags;
  m_fSeparacion = fSeparacion;
  m_bLlegada = bLlegada;
  m_bPreparado = 1;
  if (CBicho* b = Bicho()) m_Origen = b->m_Pos;
  m_iModoInicio = 0;
  m_Candidatos.clear();
  m_bReservado = 0;
}

// Adds one candidate path from m_Origen to the given point, using the settings of PreparaCalcPath;
// without that call it returns 1.
int32_t PathToolBuscador::CalcPath(CSector* pSector, const TVector3& vPos) {
  CBicho* b = Bicho();
  if (!m_bInicializado || !m_bAsignado || !m_bPreparado || !pSector || !b || !m_Origen.pSector) return 1;
  if (!MovilidadValida(m_iMovilidad)) return 1;
  TCondicionesSector perfil;
  FijaCondicionesBicho(b, &perfil);
  std::unique_ptr<CPath> p(new (std::nothrow) CPath);
  if (!p) return 1;
  p->Init();
  const bool bFuera = (m_uFlagsEstimacion & BUSCA_FUERA_MAPA) || m_Origen.pSector->EsFueraMapa();
  // The search uses its own sector list and its own CPath, so the route being walked in
  // m_CaminoSectores and m_Path is not disturbed.
  CCaminoSectores camino;
  camino.Init();
  const bool bBien = EsSectorTransitable(m_iMovilidad, pSector, &perfil, false, bFuera) &&
                     BuscaCamino(b, m_Origen.pSector, m_Origen.vPos, pSector, vPos, &camino, m_iMovilidad,
                                 m_uFlagsEstimacion, &perfil, b->m_eBando == ALIADO) == 0 &&
                     p->Construye(camino, m_fSeparacion + TamanoHuella(b), m_iMovilidad,
                                  (m_uFlagsEstimacion & BUSCA_ALTURAS) ? CPath::CONSTRUYE_SUELO_ALTO : 0) == 0;
  // A search that fails still takes an entry, a null one, which MejorCalcPath skips.
  m_Candidatos.push_back(bBien ? std::move(p) : nullptr);
  return bBien ? 0 : 1;
}

// Returns the shortest candidate, or null with index -1 when there is none. The path still belongs
// to m_Candidatos, so the pointer is good only until the candidates are cleared, by VaciaCalcPath
// or by a new PreparaCalcPath.
const CPath* PathToolBuscador::MejorCalcPath(int32_t* pIndice) const {
  const CPath* pMejor = nullptr;
  float fMejor = 0;
  if (pIndice) *pIndice = -1;
  for (size_t i = 0; i < m_Candidatos.size(); ++i) {
    const CPath* p = m_Candidatos[i].get();
    if (!p) continue;
    const float f = p->Longitud();
    // The strict comparison keeps the first of equal lengths: 12, 9 and 9 give index 1.
    if (!pMejor || f < fMejor) {
      pMejor = p;
      fMejor = f;
      if (pIndice) *pIndice = int32_t(i);
    }
  }
  return pMejor;
}

// The braking flag is cleared only when no route is active, since during a walk it mirrors the
// follower.
void PathToolBuscador::VaciaCalcPath() {
  m_Candidatos.clear();
  if (!m_bRutaActiva) m_bFrenando = 0;
}

// Runs a complete round with one candidate, so it discards candidates gathered earlier and
// overwrites the stored estimate settings.
float PathToolBuscador::LongitudCamino(CSector* pSector, const TVector3& vPos, int32_t iMovilidad, int32_t iFlags,
                                       float fSeparacion) {
  PreparaCalcPath(iMovilidad, 0, 0, uint32_t(iFlags), fSeparacion, 1);
  // back() is valid here because CalcPath returns 0 only after adding a path that is not null. The
  // length is copied before VaciaCalcPath frees that path.
  const float f = CalcPath(pSector, vPos) == 0 ? m_Candidatos.back()->Longitud() : SIN_CAMINO;
  VaciaCalcPath();
  return f;
}

// Estimates the points in order from the unit's present position and starts no movement. The
// result is -1 when no point gave a path.
int32_t PathToolBuscador::EligePunto(std::span<const TDescriptorPos> puntos, float fVel, int32_t iMovilidad,
                                     uint8_t bCorrer, int32_t iFlags, float fSeparacion) {
  PreparaCalcPath(iMovilidad, fVel, bCorrer, uint32_t(iFlags), fSeparacion, 1);
  for (const TDescriptorPos& p : puntos) CalcPath(p.pSector, p.vPos);
  int32_t i = -1;
  MejorCalcPath(&i);
  VaciaCalcPath();
  return i;
}

// Tells where something lies on the route: 0 not found, 1 already passed, 2 at the current node, 4
// still ahead. With current node 3, a match at node 2 gives 1, at node 3 gives 2 and at node 4
// gives 4. Only the first argument that is not null is looked for, in the order sector, door,
// ladder.
int32_t PathToolBuscador::PosicionEnRuta(const CSector* pSector, const IBicho* pPuerta, const IBicho* pEscala) const {
  if (!m_Path.m_bInicializado) return 0;
  const uint32_t uActual = m_Seguidor.m_uNodoActual;
  for (uint32_t i = 0; i <= m_Path.m_nNodos; ++i) {
    const TNodoPath& n = m_Path.Nodo(i);
    bool b = false;
    if (pSector)
      b = (n.m_eTipo == NODO_SECTOR || n.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO || n.m_eTipo == NODO_PUERTA_SECTOR) &&
          n.m_pSector == pSector;
    else if (pPuerta)
      b = n.m_eTipo == NODO_TRANSFER && n.m_pSector && n.m_pSector->m_pTransfer == pPuerta;
    else if (pEscala)
      b = n.m_eTipo == NODO_ESCALA && n.m_pSector && n.m_iIndice >= 0 &&
          uint32_t(n.m_iIndice) < n.m_pSector->m_nLados && n.m_pSector->m_pLados[n.m_iIndice].m_pEscala == pEscala;
    if (b) return i < uActual ? 1 : (i == uActual ? 2 : 4);
  }
  return 0;
}

// Cancels the route when the changed thing is at the current node or ahead; what has been passed
// no longer matters.
void PathToolBuscador::AvisaCambio(const CSector* pSector, const IBicho* pPuerta, const IBicho* pEscala) {
  const int32_t i = PosicionEnRuta(pSector, pPuerta, pEscala);
  if (i != 2 && i != 4) return;
  m_Seguidor.Para();
  m_eEstado = m_Seguidor.m_eEstado;
  m_bFrenando = m_Seguidor.m_bEsperando;
  Vacia();
  // Written last, so that Para does not replace it. m_eEstado still holds what Para left and takes
  // the follower's state again in Actualiza.
  m_Seguidor.m_eEstado = PathFollower::RUTA_ALTERADA;
}

// Reacts only to a change of the walkable bit; other sector flags do not affect a route.
void PathToolBuscador::AvisaFlagsSector(CSector* pSector, uint32_t uBits) {
  if (!(uBits & SECTOR_TRANSITABLE) || !pSector) return;
  // While the unit goes through a door, the door's own sector is expected to become walkable in
  // step 1 and unwalkable again in step 5. Those two changes belong to the passage and are let
  // through; without this the door opening for the unit would cancel its route.
  const CBicho* p = m_Seguidor.m_bPasoPuerta ? m_Seguidor.m_pPuerta : nullptr;
  if (p && p->m_Pos.pSector == pSector) {
    if (pSector->EsTransitable() && m_Seguidor.m_iPasoPuerta == 1) return;
    if (!pSector->EsTransitable() && m_Seguidor.m_iPasoPuerta == 5) return;
  }
  AvisaCambio(pSector, nullptr, nullptr);
}

// Saves and loads with the same sequence of calls, so the order and width of the fields are the
// format: a change here changes both directions. Returns 0 on success.
int32_t PathToolBuscador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // On failure nothing half-loaded stays usable: the paths are emptied and m_bInicializado is
  // cleared, which makes Mueve and CalcPath refuse.
  auto falla = [&]() {
    m_CaminoSectores.Vacia();
    m_Path.Vacia();
    m_Candidatos.clear();
    m_bInicializado = 0;
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  // An uninitialised tool consists of this one byte alone.
  if (!m_bInicializado) return 0;
  c.I32(m_eEstado);
  c.I32(m_iMovilidad);
  c.Byte(m_bAsignado);
  c.Byte(m_bLlegada);
  c.Byte(m_bPreparado);
  c.Byte(m_bCorrer);
  c.Byte(m_bFrenando);
  c.U32(m_uFlagsEstimacion);
  c.F32(m_fVelEstimacion);
  c.F32(m_fVelReservada);
  c.F32(m_fSeparacion);
  if (!c.Bien() || GrabaCargaPosicion(bGraba, &m_Origen, pStream)) return falla();
  // The slot and the pool flag go through local copies, because on load the tool already has a
  // real place in the pool. Overwriting m_iSlot directly would make it disagree with g_Pool.slots;
  // PM_RestorePathTool changes both together.
  int32_t iSlot = m_iSlot;
  c.I32(m_iModoInicio);
  c.Byte(m_bLiberado);
  uint8_t bEnPool = m_bEnPool;
  c.Byte(bEnPool);
  c.I32(iSlot);
  c.Byte(m_bRutaActiva);
  c.Byte(m_bReservado);
  c.I32(m_nTicks);
  c.I32(m_iUltimoTick);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    if (m_eEstado < PARADO || m_eEstado > RUTA_ALTERADA || !MovilidadValida(m_iMovilidad)) {
      GLOG("ERR: PathTool: estado %d o movilidad %d fuera de rango\n", m_eEstado, m_iMovilidad);
      return falla();
    }
    if (bEnPool && m_bEnPool && PM_RestorePathTool(iSlot, this)) return falla();
  }
  // A presence word precedes each of the three parts that follow. It is written as 1, and a 0 read
  // back makes the load fail.
  uint32_t uHay = 1;
  c.U32(uHay);
  if (!c.Bien() || !uHay || m_CaminoSectores.grabacarga(bGraba, pStream)) return falla();
  c.U32(uHay);
  if (!c.Bien() || !uHay || m_Path.grabacarga(bGraba, pStream)) return falla();
  c.U32(uHay);
  if (!c.Bien() || !uHay || m_Seguidor.grabacarga(bGraba, pStream)) return falla();
  int32_t nCandidatos = int32_t(m_Candidatos.size());
  c.I32(nCandidatos);
  // The count is checked against what is left in the stream before the loop, so a damaged count
  // cannot cause a flood of allocations.
  if (!c.Bien() || !c.CuentaCabe(nCandidatos, 1)) {
    GLOG("ERR: PathTool: %d candidatos no caben en lo que queda\n", nCandidatos);
    return falla();
  }
  if (!bGraba) m_Candidatos.clear();
  for (int32_t i = 0; i < nCandidatos; ++i) {
    if (!bGraba) m_Candidatos.push_back(std::make_unique<CPath>());
    // Stands in for a null candidate when saving, so that the entry keeps its index. On load, an
    // entry that comes back uninitialised is made null again.
    CPath vacio;
    CPath* p = m_Candidatos[size_t(i)] ? m_Candidatos[size_t(i)].get() : &vacio;
    if (p->grabacarga(bGraba, pStream)) return falla();
    if (!bGraba && !p->m_bInicializado) m_Candidatos[size_t(i)].reset();
  }
  if (!bGraba) {
    // Binding the path recounts its transfers and forgets the reservation: the loaded ones hold.
    const int32_t nTransfers = m_Seguidor.m_nTransfersRestantes;
    const uint32_t uReservado = m_Seguidor.m_uUltimoTransferReservado;
    m_Seguidor.SetPath(&m_Path);
    m_Seguidor.m_nTransfersRestantes = nTransfers;
    m_Seguidor.m_uUltimoTransferReservado = uReservado;
  }
  return 0;
}

// ---- The pool ----

int32_t PM_InitPathToolPool(int32_t iCapacidad) {
  PM_ReleasePathToolPool();
  if (iCapacidad <= 0) return 1;
  try {
    g_Pool.slots.assign(size_t(iCapacidad), nullptr);
    g_Pool.restaurado.assign(size_t(iCapacidad), 0);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  g_Pool.n = 0;
  g_Pool.bCreado = true;
  return 0;
}

// Swapping with empty vectors gives the storage back, which clear() need not do. The tools
// themselves are not deleted, so they have to be destroyed first: afterwards PM_DestroyPathTool
// finds n at 0 and ignores them.
void PM_ReleasePathToolPool() {
  std::vector<PathToolBuscador*>().swap(g_Pool.slots);
  std::vector<uint8_t>().swap(g_Pool.restaurado);
  g_Pool.n = 0;
  g_Pool.bCreado = false;
}

// The new tool takes the first slot after the live ones, which keeps them contiguous. A full pool,
// or one not yet created, returns 1 and leaves *ppTool untouched. Init is left to the caller.
int32_t PM_CreatePathTool(PathToolBuscador** ppTool) {
  if (!ppTool || g_Pool.n >= int32_t(g_Pool.slots.size())) return 1;
  auto* p = new (std::nothrow) PathToolBuscador;
  if (!p) return 1;
  p->m_iSlot = g_Pool.n;
  p->m_bEnPool = 1;
  g_Pool.slots[size_t(g_Pool.n++)] = p;
  *ppTool = p;
  return 0;
}

void PM_DestroyPathTool(PathToolBuscador** ppTool) {
  if (!ppTool || !*ppTool) return;
  PathToolBuscador* p = *ppTool;
  const int32_t i = p->m_iSlot;
  // Only a tool found in the very slot it claims is deleted; otherwise the call does nothing and
  // the caller's pointer stays as it was.
  if (!p->m_bEnPool || i < 0 || i >= g_Pool.n || g_Pool.slots[size_t(i)] != p) return;
  PathToolBuscador* ultimo = g_Pool.slots[size_t(g_Pool.n - 1)];
  // The last tool fills the gap. Destroying slot 1 of 4 moves the tool of slot 3 into slot 1,
  // nulls slot 3 and leaves n at 3. Slot numbers can therefore change whenever a tool is
  // destroyed.
  g_Pool.slots[size_t(i)] = ultimo;
  ultimo->m_iSlot = i;
  g_Pool.slots[size_t(--g_Pool.n)] = nullptr;
  // An empty pool starts the next load afresh.
  if (g_Pool.n == 0) std::fill(g_Pool.restaurado.begin(), g_Pool.restaurado.end(), uint8_t(0));
  p->m_bLiberado = 1;
  p->m_bEnPool = 0;
  delete p;
  *ppTool = nullptr;
}

int32_t PM_GetPathToolCount() { return g_Pool.n; }

PathToolBuscador* PM_GetPathTool(int32_t iSlot) {
  return iSlot >= 0 && iSlot < g_Pool.n ? g_Pool.slots[size_t(iSlot)] : nullptr;
}

// A loaded tool sits in the slot its creation gave it; it changes place with the tool in its saved
// slot, unless that one was itself restored there.
int32_t PM_RestorePathTool(int32_t iSlot, PathToolBuscador* pTool) {
  if (!pTool || iSlot < 0 || iSlot >= int32_t(g_Pool.slots.size())) {
    GLOG("ERR: PathTool: casilla %d fuera del pool\n", iSlot);
    return 1;
  }
  // Each slot can be restored once; a second loaded tool claiming the same one makes its load
  // fail.
  if (g_Pool.restaurado[size_t(iSlot)]) {
    GLOG("ERR: PathTool: casilla %d ya ocupada\n", iSlot);
    return 1;
  }
  // A slot past the tools made so far: the tool keeps the one its creation gave it.
  PathToolBuscador* otro = iSlot < g_Pool.n ? g_Pool.slots[size_t(iSlot)] : nullptr;
  if (!otro) return 0;
  const int32_t iMio = pTool->m_iSlot;
  // The two tools trade places, so no slot is lost. If a tool created in slot 0 was saved in slot
  // 2, it goes to 2, the tool there goes to 0, and slot 2 is marked as restored.
  g_Pool.slots[size_t(iMio)] = otro;
  otro->m_iSlot = iMio;
  g_Pool.slots[size_t(iSlot)] = pTool;
  pTool->m_iSlot = iSlot;
  g_Pool.restaurado[size_t(iSlot)] = 1;
  return 0;
}

// Only tools in the pool get these notices; one created outside it would go on following a route
// that has changed.
void PM_NotifySectorFlagsChanged(CSector* pSector, uint32_t uBits) {
  for (int32_t i = 0; i < g_Pool.n; ++i) g_Pool.slots[size_t(i)]->AvisaFlagsSector(pSector, uBits);
}
// A null sector matches no node, so it cancels nothing; the transfer and ladder versions behave
// alike.
void PM_NotifySectorChanged(CSector* pSector) {
  for (int32_t i = 0; i < g_Pool.n; ++i) g_Pool.slots[size_t(i)]->AvisaCambio(pSector, nullptr, nullptr);
}
void PM_NotifyTransferChanged(IBicho* pPuerta) {
  for (int32_t i = 0; i < g_Pool.n; ++i) g_Pool.slots[size_t(i)]->AvisaCambio(nullptr, pPuerta, nullptr);
}
void PM_NotifyLadderChanged(IBicho* pEscala) {
  for (int32_t i = 0; i < g_Pool.n; ++i) g_Pool.slots[size_t(i)]->AvisaCambio(nullptr, nullptr, pEscala);
}

// Creates the pool on first use with the default capacity. Returns null when the pool is full or
// memory runs out.
PathTool* PM_CreaParaServicios() {
  PathToolBuscador* p = nullptr;
  if (!g_Pool.bCreado) PM_InitPathToolPool(CAPACIDAD_POOL_PATHTOOLS);
  return PM_CreatePathTool(&p) == 0 ? p : nullptr;
}

// The cast is unchecked, so pTool has to be a PathToolBuscador, such as one from
// PM_CreaParaServicios, or null, which does nothing. Only the local copy is nulled: the caller's
// pointer must not be used afterwards.
void PM_DestruyeParaServicios(PathTool* pTool) {
  auto* p = static_cast<PathToolBuscador*>(pTool);
  PM_DestroyPathTool(&p);
}

bool PathToolBuscador::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  static const char* const kEstados[] = {"PARADO", "EJECUTANDO", "CUMPLIDO", "FALLADO", "RUTA_ALTERADA"};
  // The range test keeps an unexpected state from indexing past the table of names.
  const char* szEstado = m_eEstado >= PARADO && m_eEstado <= RUTA_ALTERADA ? kEstados[m_eEstado] : "UNKNOWN";
  const auto si = [](bool b) { return b ? "SI" : "NO"; };
  const char* szTramos = !m_bRutaActiva ? "NO HAY RUTA" : si(m_Path.m_bHayTramos != 0);
  char sz[400];
  // snprintf cuts the text to the buffer and still ends it with a zero.
  std::snprintf(sz, sizeof sz,
                "Estado:                           %s\nFrenando:                         %s\nTick:                             "
                "%d\nRuta con tramos:                  %s\nEjecutando operaci\xF3n inalterable: %s\n",
                szEstado, si(m_bFrenando), m_nTicks, szTramos, si(m_Seguidor.m_bTransicionDada));
  pTraza->AddEntry("PATH TOOL: ", "GENERAL", sz);
  return true;
}
