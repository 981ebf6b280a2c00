/*
 * Drives a child unit as a state machine: it plays, keeps near its owner, drops to the ground at
 * shots, avoids explosives, and reports a seen ally to a soldier. Init reads the settings and Liga
 * ties the behaviour to its unit, but the named owner and playmate are looked up later, by
 * Prepara. Each Run moves the helpers on, then makes the checks in order of priority, and only if
 * none of them acts does PasoEstado advance the current state. EntraEstado does the entry work of
 * a state, for the tick and for messages alike. Movement goes through m_pGestor, whose progress
 * the states poll.
 */
#include "Juego/Comportamientos/ComporNino.h"

#include <cmath>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

using GM = GestorMovimiento;

// Visibility kinds (first word).
constexpr uint32_t kVisSoldado = 1u << 0;
constexpr uint32_t kVisAliado = 1u << 1;
// Put on the child's own visibility flags in Liga. The ally and corpse bits around it go into the
// mask of what the child can see, and kVisSoldado picks the soldiers in EligeJapones.
constexpr uint32_t kVisNino = 1u << 15;
constexpr uint32_t kVisCadaverReciente = 1u << 20;
constexpr uint32_t kVisCadaverViejo = 1u << 21;
// The motor flag bit a child sets on its motor.
constexpr uint32_t kMotorNino = 0x4;
// Tried first for most moves; PuntoCercaDueno and AlConfinamiento fall back to kMovilidadBase when
// this one gives nothing.
constexpr int32_t kMovilidadCorrer = 7;
constexpr int32_t kMovilidadBase = 0;
constexpr int32_t kPosturaAgachado = 5;  // EL_AGACHADO
constexpr int32_t kPosturaNormal = 0;    // EL_NORMAL
// The two default speeds replace a missing or zero VELANDAR or VELCORRER.
constexpr float kVelAndarDefecto = 2.0f;
constexpr float kVelCorrerDefecto = 5.5f;
constexpr float kDistanciaDueno2 = 160000.0f;  // 400 units
// Squared like the one above, so 1000 units; EligeJapones compares it with a distance in x and y
// only.
constexpr float kDistanciaJapones2 = 1000000.0f;

// Degrees as a binary angle, truncated (2^31 for 180 degrees).
uint32_t Binario(double fGrados) {
  // 90 degrees gives 1073741824, a quarter of the 32-bit range. A negative angle, or 360 degrees
  // and more, does not fit and gives 0.
  const double a = fGrados * 2147483648.0 / 180.0;
  return a >= 0.0 && a < 4294967296.0 ? uint32_t(a) : 0u;
}

// Left squared, so callers compare it with a squared radius and need no root.
float Distancia2_3D(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

CComporNino::CComporNino() = default;

CComporNino::~CComporNino() { Libera(); }

// The movement manager is told to end before it is destroyed. Both pointers are null afterwards,
// so a second call does nothing, and the null tests in the other methods cover the time without
// helpers.
void CComporNino::Libera() {
  if (m_pGestor) m_pGestor->Termina();
  m_pGestor.reset();
  m_pVigilador.reset();
}

void CComporNino::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// Puts every run-time value back to its start. A null m_pDueno makes Run go through Prepara again,
// and the zeroed check counters make each periodic check fire the first time it is reached, since
// it counts down before it tests.
void CComporNino::Limpia() {
  m_vCentroDeJuego = {0.0f, 0.0f, 0.0f};
  m_nAnguloVueltas = m_nIncAnguloVueltas = 0;
  m_MsgDelata = TMsgDelata{};
  m_PosConfinamiento = m_PosJapones = m_PosPeligro = m_PosDestino = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_pDueno = m_pBichoJaponesAlQueVoyAChivarme = m_pBichoMuertoQueHeVisto = m_pCompanero = nullptr;
  m_ListaTransfers.clear();
  m_bEstoyConMisionero = 0;
  m_eEstado = ST_JUGANDO_PARADO;
  m_nTipoPuntoDeCentroDeJuego = CENTRO_JUEGO_NINO;
  std::memset(m_szMisionero, 0, sizeof m_szMisionero);
  std::memset(m_szCompanero, 0, sizeof m_szCompanero);
  std::memset(m_szZonaHuida, 0, sizeof m_szZonaHuida);
  std::memset(m_szZonaConfinamiento, 0, sizeof m_szZonaConfinamiento);
  m_bEstoyJugando = m_bElMisioneroHaDichoQueLosAliadosSonAmigos = m_bQuedateDondeEstas = 0;
  // -1 stands for "no zone"; EnZona answers false for it.
  m_iZonaHuida = m_iZonaConfinamiento = -1;
  m_bEstoyEnZonaDeHuida = m_bEstoyEnZonaDeLaQueNoPuedoSalir = 0;
  m_bVeoMuerto = m_bVeoAliado = m_bElJapones_AlQueVoyAChivarme_NoPuedeAtendermeAhora = 0;
  m_bCorre = m_bPuntoOpuesto = m_bNuevaOrdenMovimiento = 0;
  m_iReservado160 = m_iEscenarioConfinamiento = 0;
  m_nTiempo_ST_JUGANDO_PARADO = m_nTiempo_ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO = 0;
  m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO = m_nTiempoNegandome = 0;
  m_nTiempo_ST_HUYENDO_DE_ZONA_PELIGROSA = m_nTiempo_ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN = 0;
  m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO = m_nTiempoJuntoAMisionero = 0;
  m_nTiempo_ST_CORRIENDO_DESPAVORIDO = m_nTiempo_ST_DELATANDO_POSICION_DE_ALIADO = 0;
  m_nCuentaDueno = m_nCuentaMirada = m_iReservado216 = m_nCuentaExplosivos = 0;
  m_fRadioVueltas = m_fVelAndar = m_fVelCorrer = 0.0f;
  m_Aleatorio.Reset();
}

// ---- Set-up ----

int32_t CComporNino::Init(const CMsb* pMsb) {
  // Desactiva frees the helpers only while the behaviour is active, so Libera follows to drop
  // those left by an earlier Init that was never activated. Limpia must come before the settings
  // are read, because it blanks the same members.
  Desactiva();
  Libera();
  Limpia();
  if (const int32_t r = CComportamiento::Init(pMsb); r != 0) return r;
  if (!pMsb) return 1;
  pMsb->GetStringDef("MISIONERO", m_szMisionero, sizeof m_szMisionero, "");
  pMsb->GetStringDef("COMPANEROJUEGO", m_szCompanero, sizeof m_szCompanero, "");
  m_bEstoyConMisionero = pMsb->GetBoolDef("EMPIEZOCONMISIONERO", false) ? 1 : 0;
  m_fVelAndar = pMsb->GetFloatDef("VELANDAR", 0.0f);
  m_fVelCorrer = pMsb->GetFloatDef("VELCORRER", 0.0f);
  if (m_fVelAndar == 0.0f) m_fVelAndar = kVelAndarDefecto;
  if (m_fVelCorrer == 0.0f) m_fVelCorrer = kVelCorrerDefecto;
  // The confinement point is mandatory: it is where the child runs when it finds no other way out.
  // Init therefore fails if the tag is missing or if the point lies in no sector of the named map.
  const CMsb* pConf = pMsb->GetTagged("POS_CONFINAMIENTO");
  if (!pConf) return 1;
  char szEscenario[32] = {};
  pConf->GetVector3Def("XYZ", m_PosConfinamiento.vPos, 0.0f, 0.0f, 0.0f);
  pConf->GetStringDef("ESC", szEscenario, sizeof szEscenario, "");
  m_iEscenarioConfinamiento = g_pMundo ? g_pMundo->GetIndiceEscenario(szEscenario) : -1;
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEscenario) : nullptr;
  m_PosConfinamiento.pSector = pMapa ? pMapa->GetSector2D(m_PosConfinamiento.vPos.x, m_PosConfinamiento.vPos.y) : nullptr;
  if (!m_PosConfinamiento.pSector) return 1;
  pMsb->GetStringDef("ZONA_HUIDA", m_szZonaHuida, sizeof m_szZonaHuida, "");
  pMsb->GetStringDef("ZONA_DE_LA_QUE_NO_PUEDO_SALIR", m_szZonaConfinamiento, sizeof m_szZonaConfinamiento, "");
  if (const int32_t r = PrecargaSonido(SECodigo("PER1")); r != 0) return r;
  if (const int32_t r = PrecargaSonido(SECodigo("PER2")); r != 0) return r;
  // Both helpers are created here but stay unconnected until Liga, which gives them the unit and
  // gives the watcher its movement manager.
  m_pVigilador = std::make_unique<Vigilador>();
  if (const int32_t r = m_pVigilador->Init(pMsb->GetTagged("VIGILADOR")); r != 0) return r;
  m_pGestor = std::make_unique<GestorMovimiento>();
  m_pGestor->Init(pMsb->GetTagged("GESTOR_MOVIMIENTO"));
  return 0;
}

int32_t CComporNino::Liga(CBicho* pBicho) {
  int32_t r = CComportamiento::Liga(pBicho);
  // The address of the flag is handed over, not its present value, so m_bEstoyConMisionero has to
  // stay a member of this object.
  if (pBicho) PublicaInfoEspecial(pBicho, INFO_ESPECIAL_NINO, &m_bEstoyConMisionero);
  // The random generator is seeded from the unit's token, so the token determines the draws. The
  // watcher is connected only if the base link and the seeding succeed; the unit flags further
  // down are set for any non-null unit, whatever r holds.
  if (r == 0 && m_pBicho && m_Aleatorio.SeedFromString(m_pBicho->m_szToken) == 0 && m_pVigilador) {
    r = m_pVigilador->SetBicho(m_pBicho);
    m_pVigilador->SetGestorMovimiento(m_pGestor.get());
    m_pVigilador->SetCabezaLibre();
    if (m_pBicho->m_pVista) m_pBicho->m_pVista->m_auPuedeVer[0] |= kVisAliado | kVisCadaverReciente | kVisCadaverViejo;
  }
  if (!pBicho) return r;
  if (m_pGestor) m_pGestor->SetBicho(pBicho);
  pBicho->m_uFlagsVisibilidad[0] |= kVisNino;
  if (g_pMundo) g_pMundo->MeteAliadoScript(pBicho);
  if (pBicho->m_pMotor) pBicho->m_pMotor->m_uFlags |= kMotorNino;
  pBicho->m_uFlagsBicho |= FL_CANIJO_PARA_VISTA;
  // Brings the unit's flag into line with EMPIEZOCONMISIONERO before any state has been entered.
  PonIgnorable();
  return r;
}

void CComporNino::Desliga() {
  if (m_pVigilador) {
    m_pVigilador->QuitaBicho();
    m_pVigilador->QuitaGestorMovimiento();
  }
  CComportamiento::Desliga();
}

// ---- Helpers ----

float CComporNino::Velocidad() const { return m_bCorre ? m_fVelCorrer : m_fVelAndar; }

// Returns 0 when the order is accepted and something else when it is not; without a movement
// manager the answer is 1, so callers take their failure path.
int32_t CComporNino::Ve(const TDescriptorPos& pos, float fVel, uint8_t bCorrer, int32_t iMovilidad) {
  return m_pGestor ? m_pGestor->IrAPunto(pos, fVel, bCorrer, 0, 0, iMovilidad, 0) : 1;
}

// True for a failed move as well as a completed one. States that must tell the two apart read
// GetEstado themselves.
bool CComporNino::Termino() const { return !m_pGestor || m_pGestor->GetEstado() != GM::EJECUTANDO; }

// Sets or clears the flag from m_bEstoyConMisionero alone. EntraEstado calls it first and some
// states then add the flag on top, so going on to another state takes that extra flag away again.
void CComporNino::PonIgnorable() {
  if (!m_pBicho) return;
  if (m_bEstoyConMisionero)
    m_pBicho->m_uFlagsBicho |= FL_BICHO_IGNORABLE;
  else
    m_pBicho->m_uFlagsBicho &= ~FL_BICHO_IGNORABLE;
}

// Emptying the seen list along with the flag keeps Mira from acting on units seen before the view
// was switched off. EnciendeVista is the counterpart.
void CComporNino::ApagaVista() {
  if (!m_pBicho || !m_pBicho->m_pVista) return;
  m_pBicho->m_pVista->m_uFlags &= ~Vista::FL_VISTA_ACTIVA;
  m_pBicho->m_pVista->VaciaVistos();
}

void CComporNino::EnciendeVista() {
  if (m_pBicho && m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(true);
}

bool CComporNino::EnZona(int32_t iZona) const { return iZona >= 0 && m_pBicho && m_pBicho->EstaEnZonaIntendencia(iZona); }

// Null when there is no world, no unit or no map, and when the map finds no sector for the point;
// callers must test it before ordering a move.
CSector* CComporNino::SectorEnMiEscenario(float x, float y) const {
  const CMapaSectores* pMapa = g_pMundo && m_pBicho ? g_pMundo->GetMapaSectores(m_pBicho->m_iEscenario) : nullptr;
  return pMapa ? pMapa->GetSector2D(x, y) : nullptr;
}

// The movement line test, bound to the confinement zone while the child plays inside it.
bool CComporNino::LineaLibre(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad,
                             CSector** ppSector, TVector3* pPunto) const {
  // The flag comes from Prepara, MSG_VETE and MSG_QUEDATE_DONDE_ESTAS, and is cleared when the
  // child is told to follow or to go to the confinement point. If the zone service is not
  // installed, the ordinary test below is used.
  if (m_bEstoyEnZonaDeLaQueNoPuedoSalir && g_ServiciosUnidades.fnSectorEnZonaIntendencia)
    return TrazaLineaMovimientoIntendencia(g_ServiciosUnidades.fnSectorEnZonaIntendencia, m_iZonaConfinamiento,
                                           iMovilidad, a, b, pSector, ppSector, pPunto, nullptr, m_pBicho);
  return TrazaLineaMovimiento(a, b, pSector, iMovilidad, ppSector, pPunto, nullptr, m_pBicho);
}

// ---- One tick ----

void CComporNino::Run() {
  if (!m_bActivo || !m_pBicho) return;
  // The helpers run before the checks and the state step, so these see the movement result of this
  // same tick.
  if (m_pGestor) m_pGestor->Run();
  if (m_pVigilador) m_pVigilador->Run();
  // The checks and states below use m_pDueno without testing it, so nothing past this line runs
  // until it is set.
  if (!m_pDueno) return Prepara();
  if (m_iZonaHuida != -1) m_bEstoyEnZonaDeHuida = EnZona(m_iZonaHuida) ? 1 : 0;
  // The order is the priority: explosives, shots, distance to the owner, then sight. The first
  // check that changes state ends the tick, and the later ones do not count down their timers on
  // that tick.
  if (CompruebaExplosivos() || CompruebaDisparo() || CompruebaDueno() || Mira()) return;
  PasoEstado();
}

// Repeated every tick until the owner exists.
void CComporNino::Prepara() {
  // Turns the configured names into zone indices and units. An empty zone name gives -1, which is
  // a valid setting for the escape zone and simply switches its test off.
  IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
  m_iZonaHuida = pInt && m_szZonaHuida[0] ? pInt->BuscaZona(m_szZonaHuida) : -1;
  m_iZonaConfinamiento = pInt && m_szZonaConfinamiento[0] ? pInt->BuscaZona(m_szZonaConfinamiento) : -1;
  if (m_iZonaConfinamiento == -1)
    GLOG("Ni\xF1o <%s> no tiene definida la Zona de la que no puede salir jugando.\n", m_pBicho->m_szToken);
  m_pDueno = g_pMundo ? static_cast<CBicho*>(g_pMundo->GetBicho(m_szMisionero, true)) : nullptr;
  if (m_pDueno) {
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetBichoNoEmpujadoPorMi(m_pDueno);
  } else {
    GLOG("ERR: A Ni\xF1o no se le ha asignado un due\xF1o v\xE1lido.\n");
  }
  // Looked up again on each call, but the last call is the one that finds the owner. A playmate
  // that does not exist by then stays null, and EligeCentro skips it.
  m_pCompanero = g_pMundo && m_szCompanero[0] ? static_cast<CBicho*>(g_pMundo->GetBicho(m_szCompanero, true)) : nullptr;
  m_bEstoyEnZonaDeLaQueNoPuedoSalir = EnZona(m_iZonaConfinamiento) ? 1 : 0;
}

bool CComporNino::CompruebaExplosivos() {
  // Lets the work through on one call in five: after being set to 5 the counter passes 4, 3, 2 and
  // 1 and acts at 0.
  if (--m_nCuentaExplosivos > 0) return false;
  m_nCuentaExplosivos = 5;
  // A child already refusing or fleeing is left alone, since entering the state again would
  // restart its timer.
  if (m_eEstado == ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA || m_eEstado == ST_HUYENDO_DE_ZONA_PELIGROSA) return false;
  if (!g_pMundo) return false;
  // The list is copied first, so that the orders and state changes in the loop below are not made
  // while walking the world's own list.
  std::vector<CBicho*> explosivos;
  for (auto* n = g_pMundo->m_lExplosivos.Primero(); n; n = g_pMundo->m_lExplosivos.Siguiente(n))
    explosivos.push_back(static_cast<CBicho*>(n->m_Elemento));
  for (CBicho* e : explosivos) {
    // Explosives inside a compartment are passed over.
    if (!e || e->m_pHabitaculoDentro) continue;
    const TInfoExplosivo* pInfo = InfoExplosivoDe(e);
    const float R = pInfo ? pInfo->GetRadio() : 0.0f;
    const float d2 = Distancia2_3D(m_pBicho->m_Pos.vPos, e->m_Pos.vPos);
    // Two rings surround the explosive. With a run speed of 5.5 and a radius of 80 the outer one
    // is 27.5 + 80 + 100 = 207.5: at 80 or less the child flees, between the two it refuses to go
    // on, and from 207.5 outwards it takes no notice. An explosive without information counts as
    // radius 0.
    const float fFuera = 5.0f * m_fVelCorrer + R + 100.0f;
    if (d2 <= R * R) {
      m_PosPeligro = e->m_Pos;
      GLOG("INF: ESTO NO DEBE OCURRIR NUNCA: Hay un NI\xD1O dentro del radio de explosi\xF3n de una BOMBA\n");
      EntraEstado(ST_HUYENDO_DE_ZONA_PELIGROSA);
      return true;
    }
    if (d2 >= fFuera * fFuera) continue;
    const bool bRecorre = m_eEstado == ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO ||
                          m_eEstado == ST_YENDO_A_PUNTO_DE_CONFINAMIENTO ||
                          m_eEstado == ST_YENDO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION;
    // A child on its way somewhere has the move to m_PosDestino ordered again; if it is accepted,
    // the child carries on and the next explosive is examined. In other states the order is not
    // given and the child stops. This is why the methods that start such journeys record
    // m_PosDestino.
    if (bRecorre && Ve(m_PosDestino, Velocidad(), m_bCorre, kMovilidadCorrer) == 0) continue;
    m_PosPeligro = e->m_Pos;
    EntraEstado(ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA);
    return true;
  }
  return false;
}

// Looks for the sound code DISP among the sounds heard and stops at the first one.
bool CComporNino::CompruebaDisparo() {
  if (!m_pBicho->m_pOido) return false;
  const auto& oidos = m_pBicho->m_pOido->GetOidos();
  bool bDisparo = false;
  for (auto* n = oidos.Primero(); n && !bDisparo; n = oidos.Siguiente(n))
    bDisparo = n->m_Elemento && n->m_Elemento->m_uCodigo == SECodigo("DISP");
  if (!bDisparo) return false;
  // Set before the state test so that a further shot prolongs the wait of a child already lying
  // down, to 120 to 130 ticks from now. The false returned in that case lets the state step go on.
  m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO = 120 + Azar() % 11;
  if (m_eEstado == ST_TIRANDOME_AL_SUELO || m_eEstado == ST_ESPERANDO_TIRADO_AL_SUELO) return false;
  EntraEstado(ST_TIRANDOME_AL_SUELO);
  return true;
}

bool CComporNino::CompruebaDueno() {
  // The child keeps its distance only while it accompanies the owner and is free to move; a
  // transfer in progress must not be cut short by a new run.
  if (!m_bEstoyConMisionero || m_bEstoyEnZonaDeHuida || m_bQuedateDondeEstas || m_eEstado == ST_PASANDO_POR_TRANSFER)
    return false;
  if (--m_nCuentaDueno > 0) return false;
  // The next comparison comes 18 to 22 checks later. While the child is still too far away, the
  // state is entered again each time, which draws a new point around the owner's present position.
  m_nCuentaDueno = 18 + Azar() % 5;
  if (DistanciaCuadradoPos(m_pBicho->m_Pos, m_pDueno->m_Pos) <= kDistanciaDueno2) return false;
  EntraEstado(ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO);
  return true;
}

// The look at the seen units, away from the missionary only.
bool CComporNino::Mira() {
  // In these states the child is frightened, lying down, being scolded or already carrying out a
  // run, and a new sighting must not interrupt it.
  switch (m_eEstado) {
    case ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO: case ST_TIRANDOME_AL_SUELO: case ST_ESPERANDO_TIRADO_AL_SUELO:
    case ST_LEVANTANDOME_DEL_SUELO: case ST_CORRIENDO_DESPAVORIDO: case ST_CORRIENDO_A_JAPONES_MAS_PROXIMO:
    case ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN: case ST_SIENDO_REGANADO: case ST_PASANDO_POR_TRANSFER:
      return false;
    default:
      break;
  }
  if (m_bEstoyEnZonaDeHuida || m_bEstoyConMisionero) return false;
  if (--m_nCuentaMirada > 0) return false;
  m_nCuentaMirada = 5;
  m_bVeoMuerto = m_bVeoAliado = 0;
  const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
  // The first dead unit or ally in the list decides and ends the search, so list order counts when
  // both are in view. The null test covers references that no longer lead to a unit.
  for (int32_t i = 0, n = pVistos ? pVistos->Num() : 0; i < n; ++i) {
    CBicho* p = (*pVistos)[i].ref.Get();
    if (!p) continue;
    if (p->m_uFlagsBicho & FL_BICHO_MUERTO) {
      m_bVeoMuerto = 1;
      m_pBichoMuertoQueHeVisto = p;
      break;
    }
    if (p->m_eBando == ALIADO) {
      m_bVeoAliado = 1;
      // Fills the message that ST_DELATANDO_POSICION_DE_ALIADO will deliver. The position is the
      // one at the moment of sighting and is not updated during the run to the soldier.
      m_MsgDelata.pBichoDelator = m_pBicho;
      m_MsgDelata.BichoVistoADelatar.pBicho = p;
      m_MsgDelata.BichoVistoADelatar.Pos = p->m_Pos;
      break;
    }
  }
  if (m_bVeoMuerto) {
    EntraEstado(ST_CORRIENDO_DESPAVORIDO);
    return true;
  }
  if (!m_bVeoAliado) return false;
  // 0 means that no soldier could be chosen. EntraEstado has then already turned towards the
  // confinement point; entering that state properly also sets the ignorable flag.
  if (EntraEstado(ST_CORRIENDO_A_JAPONES_MAS_PROXIMO) == 0) EntraEstado(ST_YENDO_A_PUNTO_DE_CONFINAMIENTO);
  return true;
}

// Rule P: the next play state.
void CComporNino::ReglaP() {
  // A child told to stay, or one in the escape zone, only stands; the moving games are left out.
  if (m_bQuedateDondeEstas || m_bEstoyEnZonaDeHuida) {
    EntraEstado(ST_JUGANDO_PARADO);
    return;
  }
  // One draw in five stands still, two run about and two go round in circles.
  switch (Azar() % 5) {
    case 0: EntraEstado(ST_JUGANDO_PARADO); return;
    case 1: case 2: EntraEstado(ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO); return;
    default: EntraEstado(ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO); return;
  }
}

// The play centre is drawn until a draw's condition holds; after so many failed draws the child
// plays around itself, so that a missing owner and playmate cannot keep it drawing for ever.
void CComporNino::EligeCentro() {
  // Draws the side of the circle, a step of 10 to 20 degrees and the radius; an Azar01 of 0.5
  // gives a radius of 60.
  m_bPuntoOpuesto = uint8_t(Azar() & 1);
  m_nIncAnguloVueltas = Binario(double(10 + Azar() % 11));
  m_fRadioVueltas = 40.0f + 40.0f * Azar01();
  m_nTipoPuntoDeCentroDeJuego = -1;
  for (int32_t i = 0; i < MAX_SORTEOS_CENTRO && m_nTipoPuntoDeCentroDeJuego == -1; ++i) {
    switch (Azar() % 5) {
      case 0:
        m_nTipoPuntoDeCentroDeJuego = CENTRO_JUEGO_NINO;
        break;
      // The owner is drawn twice in five but counts only while the child is with it. The playmate,
      // also twice in five, needs a sector in the child's scenario and a free line to it.
      case 1: case 2:
        if (m_bEstoyConMisionero && m_pDueno) m_nTipoPuntoDeCentroDeJuego = CENTRO_JUEGO_MISIONERO;
        break;
      default: {
        if (!m_pCompanero) break;
        const TVector3& v = m_pCompanero->m_Pos.vPos;
        if (SectorEnMiEscenario(v.x, v.y) &&
            LineaLibre(m_pBicho->m_Pos.vPos, v, m_pBicho->m_Pos.pSector, kMovilidadBase, nullptr, nullptr))
          m_nTipoPuntoDeCentroDeJuego = CENTRO_JUEGO_COMPANERO_DE_JUEGO;
        break;
      }
    }
  }
  if (m_nTipoPuntoDeCentroDeJuego == -1) m_nTipoPuntoDeCentroDeJuego = CENTRO_JUEGO_NINO;
  // The child's own position is the base value; RefrescaCentro replaces it if the centre is the
  // owner or the playmate.
  m_vCentroDeJuego = m_pBicho->m_Pos.vPos;
  RefrescaCentro();
}

// Moves the centre along with the owner or playmate. When the child is its own centre nothing
// changes, so the circle stays where it was drawn and does not drift with the child.
void CComporNino::RefrescaCentro() {
  if (m_nTipoPuntoDeCentroDeJuego == CENTRO_JUEGO_MISIONERO && m_pDueno) m_vCentroDeJuego = m_pDueno->m_Pos.vPos;
  if (m_nTipoPuntoDeCentroDeJuego == CENTRO_JUEGO_COMPANERO_DE_JUEGO && m_pCompanero)
    m_vCentroDeJuego = m_pCompanero->m_Pos.vPos;
}

void CComporNino::Vueltas() {
  // A new point is ordered only when the last move has ended or the state has just been entered;
  // otherwise only the timer below runs.
  if (m_bNuevaOrdenMovimiento || !m_pGestor || m_pGestor->GetEstado() != GM::EJECUTANDO) {
    RefrescaCentro();
    // The step is added after the angle has been read, so this point uses the old angle. A full
    // turn is 2^32, and a value of 2^30 becomes pi/2 radians.
    const uint32_t a = m_nAnguloVueltas;
    m_nAnguloVueltas += m_nIncAnguloVueltas;
    const double fRad = double(a) * 3.14159265358979323846 / 2147483648.0;
    const float ox = m_fRadioVueltas * float(det::cos(fRad)), oy = m_fRadioVueltas * float(det::sin(fRad));
    // With the centre at (100, 100), radius 50 and angle 0, the target is (150, 100), or (50, 100)
    // for the opposite side.
    const TVector3 p = m_bPuntoOpuesto ? TVector3{m_vCentroDeJuego.x - ox, m_vCentroDeJuego.y - oy, m_vCentroDeJuego.z}
                                       : TVector3{m_vCentroDeJuego.x + ox, m_vCentroDeJuego.y + oy, m_vCentroDeJuego.z};
    // If the point lies in no sector, no move is ordered and m_bNuevaOrdenMovimiento keeps its
    // value; the angle has already advanced, so a later tick tries another point.
    if (CSector* pSector = SectorEnMiEscenario(p.x, p.y)) {
      CSector* pParada = nullptr;
      TVector3 vParada = p;
      if (LineaLibre(m_pBicho->m_Pos.vPos, p, m_pBicho->m_Pos.pSector, kMovilidadBase, &pParada, &vParada)) {
        Ve({p, pSector}, Velocidad(), m_bCorre, kMovilidadCorrer);
      } else {
        // When the line is blocked, the child goes as far as the line test reached, and the angle
        // is drawn afresh so that the next point need not lie behind the same obstacle.
        Ve({vParada, pParada}, Velocidad(), m_bCorre, kMovilidadCorrer);
        m_nAnguloVueltas = Binario(360.0 * double(Azar01()));
      }
      m_bNuevaOrdenMovimiento = 0;
    }
  }
  if (m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO > 0)
    --m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO;
  else
    ReglaP();
}

// True means that a point passed the line test, even if the move to it was refused; m_PosDestino
// changes only when it was accepted. False means that five draws found no usable point.
bool CComporNino::PuntoCercaDueno(float fMin, float fMax, int32_t iMovilidad) {
  if (!m_pDueno || !g_pMundo) return false;
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(m_pDueno->m_iEscenario);
  const TVector3& o = m_pDueno->m_Pos.vPos;
  for (int32_t i = 0; i < 5; ++i) {
    // Each axis gets its own offset and sign. With 10 and 100 the point therefore lies between
    // about 14 and 141 units from the owner, not between 10 and 100.
    float dx = fMin + (fMax - fMin) * Azar01();
    float dy = fMin + (fMax - fMin) * Azar01();
    if (Azar() & 1) dx = -dx;
    if (Azar() & 1) dy = -dy;
    const TVector3 p{o.x + dx, o.y + dy, o.z};
    CSector* pSector = pMapa ? pMapa->GetSector2D(p.x, p.y) : nullptr;
    // The line starts at the owner, in the owner's sector and scenario, which keeps the point from
    // falling behind a wall as seen from the owner.
    if (!pSector || !TrazaLineaMovimiento(o, p, m_pDueno->m_Pos.pSector, iMovilidad, nullptr, nullptr, nullptr, m_pDueno))
      continue;
    if (Ve({p, pSector}, Velocidad(), m_bCorre, iMovilidad) == 0) m_PosDestino = {p, pSector};
    return true;
  }
  return false;
}

void CComporNino::PuntoCercaDueno(float fMin, float fMax) {
  // The second mobility is tried only when no point was found with the first.
  if (!PuntoCercaDueno(fMin, fMax, kMovilidadCorrer)) PuntoCercaDueno(fMin, fMax, kMovilidadBase);
}

// Tries a run first, then the base mobility at the current speed. The destination is recorded
// whatever the result, because CompruebaExplosivos orders this journey again from it.
void CComporNino::AlConfinamiento() {
  if (Ve(m_PosConfinamiento, m_fVelCorrer, 1, kMovilidadCorrer) != 0)
    Ve(m_PosConfinamiento, Velocidad(), m_bCorre, kMovilidadBase);
  m_PosDestino = m_PosConfinamiento;
}

void CComporNino::Huye(const TVector3& vPeligro, float fMin, float fSpan, bool bAnotaDestino) {
  m_bCorre = 1;
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // Points from the danger to the child. With the danger at (0, 0) and the child at (30, 40) the
  // length is 50 and the direction (0.6, 0.8), so a distance of 100 leads to (90, 120).
  TVector3 dir{v.x - vPeligro.x, v.y - vPeligro.y, v.z - vPeligro.z};
  const float fLong = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
  // Guards the division when the child stands exactly on the danger point.
  if (fLong > 0.0f) dir = {dir.x / fLong, dir.y / fLong, dir.z / fLong};
  // Each try draws another distance in the same direction, because a point may fall off the map or
  // be refused. After five failures the child runs to the confinement point instead.
  for (int32_t i = 0; i < 5; ++i) {
    const float d = fMin + fSpan * Azar01();
    const TVector3 p{v.x + d * dir.x, v.y + d * dir.y, v.z + d * dir.z};
    CSector* pSector = SectorEnMiEscenario(p.x, p.y);
    if (!pSector) continue;
    const int32_t r = Ve({p, pSector}, m_fVelCorrer, m_bCorre, kMovilidadCorrer);
    // Recorded before the result is looked at, so it holds the last point tried even if that move
    // was refused.
    if (bAnotaDestino) m_PosDestino = {p, pSector};
    if (r == 0) return;
  }
  AlConfinamiento();
}

// The soldier to tell: the five nearest enemy soldiers of the collision list, and of those the
// one with the shortest path.
bool CComporNino::EligeJapones() {
  if (!g_pMundo || !m_pGestor) return false;
  // An empty slot has a null unit and a huge distance, so the first candidates fill the empty
  // slots before any real one is displaced.
  struct THueco {
    CBicho* p = nullptr;
    float d2 = 1e10f;
  } huecos[NUM_CERCANOS];
  int32_t nCandidatos = 0;
  const CLista<IBicho*>& l = g_pMundo->m_lBichosChoc.m_Lista;
  // The walk ends once MAX_CANDIDATOS soldiers have qualified; later ones in the list are not
  // considered, however near.
  for (auto* n = l.Primero(); n && nCandidatos < MAX_CANDIDATOS; n = l.Siguiente(n)) {
    auto* p = static_cast<CBicho*>(n->m_Elemento);
    if (!p || p->m_eBando != ALEMAN || p->m_iEscenario != m_pBicho->m_iEscenario ||
        !(p->m_uFlagsVisibilidad[0] & kVisSoldado))
      continue;
    const float dx = p->m_Pos.vPos.x - m_pBicho->m_Pos.vPos.x, dy = p->m_Pos.vPos.y - m_pBicho->m_Pos.vPos.y;
    const float d2 = dx * dx + dy * dy;
    if (d2 >= kDistanciaJapones2) continue;
    ++nCandidatos;
    // Finds the slot with the greatest distance and overwrites it if the new soldier is nearer,
    // which keeps the nearest ones without sorting.
    int32_t iMayor = 0;
    for (int32_t k = 1; k < NUM_CERCANOS; ++k)
      if (huecos[k].d2 > huecos[iMayor].d2) iMayor = k;
    if (d2 < huecos[iMayor].d2) huecos[iMayor] = {p, d2};
  }
  if (nCandidatos == 0) return false;
  std::vector<TDescriptorPos> puntos;
  std::vector<CBicho*> soldados;
  // The two vectors grow together, so the index returned for a point also names its soldier.
  for (const THueco& h : huecos)
    if (h.p) puntos.push_back(h.p->m_Pos), soldados.push_back(h.p);
  int32_t iElegido = -1;
  if (m_pGestor->EligePuntoAlcanzable(puntos, &iElegido, m_fVelCorrer, 1, 0, kMovilidadCorrer, 0) != 0 ||
      iElegido < 0 || iElegido >= int32_t(soldados.size()))
    return false;
  m_pBichoJaponesAlQueVoyAChivarme = soldados[size_t(iElegido)];
  m_PosJapones = m_pBichoJaponesAlQueVoyAChivarme->m_Pos;
  // Follows the unit rather than the stored position, since the soldier may move while the child
  // is running.
  m_pGestor->SigueABicho(m_pBichoJaponesAlQueVoyAChivarme, m_fVelCorrer, 1, 0, 0, kMovilidadCorrer, 0);
  return true;
}

// Drops the unit pointers once the report is over or has failed, so that none is kept for a unit
// that may later disappear.
void CComporNino::OlvidaJapones() {
  m_pBichoJaponesAlQueVoyAChivarme = nullptr;
  m_MsgDelata.pBichoDelator = nullptr;
  m_MsgDelata.BichoVistoADelatar.pBicho = nullptr;
}

// ---- States ----

int32_t CComporNino::EntraEstado(int32_t e) {
  // Makes a state current and starts its timers and moves. The result is 1, except when no soldier
  // can be chosen for the report, which gives 0. Entering the current state again is allowed and
  // restarts it.
  PonIgnorable();
  // Must be tested before m_eEstado is overwritten: leaving the scolding makes the motor yield to
  // others again.
  if (m_eEstado == ST_SIENDO_REGANADO && m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  m_eEstado = e;
  const auto Para = [this] {
    if (m_pGestor) m_pGestor->Para();
  };
  const auto Ignorable = [this] {
    if (m_pBicho) m_pBicho->m_uFlagsBicho |= FL_BICHO_IGNORABLE;
  };
  const auto Apartable = [this](bool b) {
    if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(b);
  };
  switch (e) {
    case ST_JUGANDO_PARADO:
      m_bCorre = 0;
      m_nTiempo_ST_JUGANDO_PARADO = 75;
      Para();
      m_bNuevaOrdenMovimiento = 1;
      break;
    case ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO:
      m_bCorre = 1;
      EligeCentro();
      // 150, 175 or 200 ticks.
      m_nTiempo_ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO = 25 * (6 + Azar() % 3);
      break;
    case ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO:
      m_bCorre = 1;
      EligeCentro();
      m_bNuevaOrdenMovimiento = 1;
      m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO = 25 * (6 + Azar() % 3);
      break;
    case ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO:
      m_bCorre = 1;
      PuntoCercaDueno(10.0f, 100.0f);
      break;
    case ST_YENDO_A_PUNTO_DE_CONFINAMIENTO:
      Ignorable();
      m_bCorre = 1;
      AlConfinamiento();
      break;
    case ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA:
      Para();
      m_bCorre = 0;
      m_bNuevaOrdenMovimiento = 1;
      m_nTiempoNegandome = 50;
      break;
    case ST_HUYENDO_DE_ZONA_PELIGROSA:
      // Flees 50 to 1000 units from the explosive. The destination is not recorded here, unlike in
      // the flight from a corpse.
      Huye(m_PosPeligro.vPos, 50.0f, 950.0f, false);
      m_nTiempo_ST_HUYENDO_DE_ZONA_PELIGROSA = 250;
      break;
    case ST_TIRANDOME_AL_SUELO:
      Ignorable();
      ApagaVista();
      Para();
      m_bNuevaOrdenMovimiento = 1;
      if (m_pGestor) m_pGestor->CambiarPostura(kPosturaAgachado, nullptr);
      break;
    case ST_ESPERANDO_TIRADO_AL_SUELO:
      Ignorable();
      m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO = 120 + Azar() % 11;
      break;
    case ST_LEVANTANDOME_DEL_SUELO:
      Ignorable();
      if (m_pGestor) m_pGestor->CambiarPostura(kPosturaNormal, nullptr);
      break;
    case ST_YENDO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION:
      m_bCorre = 1;
      PuntoCercaDueno(20.0f, 60.0f);
      break;
    case ST_CORRIENDO_DESPAVORIDO:
      m_nTiempo_ST_CORRIENDO_DESPAVORIDO = 150;
      if (m_pBichoMuertoQueHeVisto) Huye(m_pBichoMuertoQueHeVisto->m_Pos.vPos, 600.0f, 1400.0f, true);
      break;
    case ST_CORRIENDO_A_JAPONES_MAS_PROXIMO:
      if (EligeJapones()) {
        Ignorable();
        ApagaVista();
        return 1;
      }
      m_bCorre = 1;
      AlConfinamiento();
      // The state is written directly, not through another EntraEstado, and the 0 tells Mira that
      // the run to a soldier did not start.
      m_eEstado = ST_YENDO_A_PUNTO_DE_CONFINAMIENTO;
      return 0;
    case ST_DELATANDO_POSICION_DE_ALIADO:
      Ignorable();
      m_nTiempo_ST_DELATANDO_POSICION_DE_ALIADO = 50;
      break;
    case ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN:
      Apartable(false);
      Ignorable();
      Para();
      m_bCorre = 0;
      m_bNuevaOrdenMovimiento = 1;
      m_nTiempo_ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN = 250;
      break;
    case ST_SIENDO_REGANADO:
      Ignorable();
      break;
    case ST_PASANDO_POR_TRANSFER: {
      m_bCorre = 1;
      Apartable(true);
      Para();
      m_bNuevaOrdenMovimiento = 1;
      // Takes one transfer from the front of the queue on each entry; PasoEstado enters the state
      // again for the next. With an empty queue the child is left stopped.
      if (m_ListaTransfers.empty()) break;
      CBicho* pTransfer = m_ListaTransfers.front();
      m_ListaTransfers.erase(m_ListaTransfers.begin());
      if (m_pGestor) m_pGestor->PasarPorTransfer(pTransfer, m_fVelCorrer, 1, 0, 0, kMovilidadCorrer, 0);
      break;
    }
    default:
      break;
  }
  return 1;
}

void CComporNino::PasoEstado() {
  switch (m_eEstado) {
    case ST_JUGANDO_PARADO:
      if (m_nTiempo_ST_JUGANDO_PARADO > 0)
        --m_nTiempo_ST_JUGANDO_PARADO;
      else
        ReglaP();
      return;
    case ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO:
      RefrescaCentro();
      return ReglaP();
    case ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO:
      return Vueltas();
    case ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO:
    case ST_HUYENDO_DE_ZONA_PELIGROSA:
      if (Termino()) ReglaP();
      return;
    case ST_YENDO_A_PUNTO_DE_CONFINAMIENTO:
      if (Termino()) EntraEstado(ST_JUGANDO_PARADO);
      return;
    case ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA:
      if (m_nTiempoNegandome > 0)
        --m_nTiempoNegandome;
      else
        EntraEstado(ST_JUGANDO_PARADO);
      return;
    case ST_TIRANDOME_AL_SUELO:
      // The child counts as lying down only when the posture change has ended; without a movement
      // manager there is nothing to wait for.
      if (!m_pGestor || !m_pGestor->EsperandoPostura()) EntraEstado(ST_ESPERANDO_TIRADO_AL_SUELO);
      return;
    case ST_ESPERANDO_TIRADO_AL_SUELO:
      if (m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO > 0)
        --m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO;
      else
        EntraEstado(ST_LEVANTANDOME_DEL_SUELO);
      return;
    case ST_LEVANTANDOME_DEL_SUELO:
      if (m_pGestor && m_pGestor->EsperandoPostura()) return;
      // Only a child that accompanies the owner and is free to move runs back to it; the others
      // get their sight back and play on the spot.
      if (m_bEstoyConMisionero && !m_bEstoyEnZonaDeHuida && !m_bQuedateDondeEstas) {
        EntraEstado(ST_YENDO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION);
      } else {
        EnciendeVista();
        EntraEstado(ST_JUGANDO_PARADO);
      }
      return;
    case ST_YENDO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION:
      if (!Termino()) return;
      EntraEstado(m_bQuedateDondeEstas ? ST_JUGANDO_PARADO
                                       : ST_JUGANDO_JUNTO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION);
      return;
    case ST_JUGANDO_JUNTO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION:
      if (m_nTiempoJuntoAMisionero > 0)
        --m_nTiempoJuntoAMisionero;
      else
        EntraEstado(ST_JUGANDO_PARADO);
      return;
    case ST_CORRIENDO_DESPAVORIDO:
      if (m_nTiempo_ST_CORRIENDO_DESPAVORIDO <= 0 || Termino()) EntraEstado(ST_JUGANDO_PARADO);
      --m_nTiempo_ST_CORRIENDO_DESPAVORIDO;
      return;
    case ST_CORRIENDO_A_JAPONES_MAS_PROXIMO: {
      // A missing movement manager counts as a failed move, so the state cannot hang.
      const int32_t iGestor = m_pGestor ? m_pGestor->GetEstado() : GM::FALLADO;
      if (iGestor == GM::EJECUTANDO) return;
      CBicho* p = m_pBichoJaponesAlQueVoyAChivarme;
      // The soldier may have died during the run, so reaching it is not enough to make the report.
      if (iGestor == GM::CUMPLIDO && p && !p->EstaMuerto()) {
        EntraEstado(ST_DELATANDO_POSICION_DE_ALIADO);
        return;
      }
      OlvidaJapones();
      EnciendeVista();
      EntraEstado(ST_JUGANDO_PARADO);
      return;
    }
    case ST_DELATANDO_POSICION_DE_ALIADO:
      if (m_pBichoJaponesAlQueVoyAChivarme)
        m_pBichoJaponesAlQueVoyAChivarme->RecibeMensaje(MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO,
                                                        reinterpret_cast<intptr_t>(&m_MsgDelata));
      --m_nTiempo_ST_DELATANDO_POSICION_DE_ALIADO;
      OlvidaJapones();
      EnciendeVista();
      EntraEstado(ST_JUGANDO_PARADO);
      return;
    case ST_PASANDO_POR_TRANSFER: {
      const int32_t iGestor = m_pGestor ? m_pGestor->GetEstado() : GM::FALLADO;
      if (iGestor == GM::CUMPLIDO) {
        // Goes through the queued transfers one by one and returns to play when none is left.
        if (!m_ListaTransfers.empty()) EntraEstado(ST_PASANDO_POR_TRANSFER);
        else ReglaP();
      } else if (iGestor == GM::FALLADO) {
        GLOG("ERR: GMov fall\xF3 en CComporNino::Run_ST_PASANDO_POR_TRANSFER()\n");
        // A failed transfer is given up, but the ones queued after it are still tried.
        EntraEstado(m_ListaTransfers.empty() ? ST_JUGANDO_PARADO : ST_PASANDO_POR_TRANSFER);
      }
      return;
    }
    default:
      return;
  }
}

// ---- Messages ----

void CComporNino::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  const auto Apartable = [this] {
    if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  };
  switch (iMensaje) {
    case MSG_ESTATE_QUIETO:
      m_bQuedateDondeEstas = 0;
      EntraEstado(ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN);
      return;
    case MSG_TE_ESTOY_REGANANDO:
      m_bQuedateDondeEstas = 0;
      EntraEstado(ST_SIENDO_REGANADO);
      return;
    case MSG_VE_A_PUNTO_DE_CONFINAMIENTO:
      // The zone limit is lifted first, since the child has to be able to leave its present area
      // to reach the point.
      m_bEstoyEnZonaDeLaQueNoPuedoSalir = 0;
      m_bEstoyConMisionero = 0;
      if (m_pBicho) m_pBicho->m_uFlagsBicho |= FL_BICHO_IGNORABLE;
      m_bQuedateDondeEstas = 0;
      Apartable();
      EntraEstado(ST_YENDO_A_PUNTO_DE_CONFINAMIENTO);
      return;
    case MSG_SIGUEME:
      // Inside the escape zone the call to follow is ignored, and no flag changes.
      if (m_bEstoyEnZonaDeHuida) return;
      m_bEstoyEnZonaDeLaQueNoPuedoSalir = 0;
      m_bQuedateDondeEstas = 0;
      m_bEstoyConMisionero = 1;
      Apartable();
      EntraEstado(ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO);
      return;
    case MSG_VETE:
      m_bEstoyConMisionero = 0;
      m_bQuedateDondeEstas = 0;
      Apartable();
      // Dismissed children are bound to the confinement zone only if they stand in it now;
      // elsewhere the line test stays unrestricted.
      m_bEstoyEnZonaDeLaQueNoPuedoSalir = EnZona(m_iZonaConfinamiento) ? 1 : 0;
      if (m_bEstoyEnZonaDeHuida) {
        EntraEstado(ST_JUGANDO_PARADO);
        return;
      }
      // Unlike ReglaP this leaves out standing still: two draws in five run about and three go in
      // circles, so the child visibly moves off.
      switch (Azar() % 5) {
        case 1: case 2: EntraEstado(ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO); return;
        default: EntraEstado(ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO); return;
      }
    case MSG_QUEDATE_DONDE_ESTAS:
      m_bQuedateDondeEstas = 1;
      m_bEstoyEnZonaDeLaQueNoPuedoSalir = EnZona(m_iZonaConfinamiento) ? 1 : 0;
      EntraEstado(ST_JUGANDO_PARADO);
      return;
    case MSG_ME_HE_METIDO_POR_UN_TRANSFER: {
      auto* pTransfer = reinterpret_cast<CBicho*>(iParam);
      if (!m_bEstoyConMisionero || !pTransfer) return;
      // Leftovers of an earlier chain are thrown away before a new one begins. If a transfer is
      // already under way, the new one only joins the queue and PasoEstado takes it in turn, so
      // the crossing is not interrupted.
      if (m_eEstado != ST_PASANDO_POR_TRANSFER) m_ListaTransfers.clear();
      m_ListaTransfers.push_back(pTransfer);
      if (m_eEstado != ST_PASANDO_POR_TRANSFER) EntraEstado(ST_PASANDO_POR_TRANSFER);
      return;
    }
    default:
      return;
  }
}
