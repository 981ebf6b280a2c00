/*
 * Holds what armed vehicles share: reading their data, binding the impact, state and passenger
 * managers, the steps of a tick, the pilot's messages and part of the saved game. Orders arrive
 * through MensajeComun or Conduce, which change the motor and the state manager; PasoMotor later
 * brings the state into line with the real speed. Destruction starts in Impacto, continues in
 * PasoDestruido while the explosion animation runs, and ends in PasoSalida, which takes the
 * vehicle off the execution list. The flags m_bFuncional, m_bLigado and m_bSacarDeEjecucion make
 * each of those stages happen once.
 */
#include "Juego/Comportamientos/VehiculoArmado.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Comportamientos/QuietudVehiculo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using EV = GestorEstadosVehiculo;

// Tests a range, so it relies on the moving states being consecutive in the enum from
// ST_MOVIENDOSE to ST_MOVIENDOSE_SUPER_RAPIDO.
bool EnMarchaArmado(int32_t e) { return e >= EV::ST_MOVIENDOSE && e <= EV::ST_MOVIENDOSE_SUPER_RAPIDO; }

}  // namespace

void CVehiculoArmado::LiberaComun() {
  m_Estados.Libera();
  m_pImpactos.reset();
  m_pPasajeros.reset();
}

void CVehiculoArmado::LimpiaComun() {
  m_vPivote = m_vPuntoApuntado = m_vPosDisparo = m_vPosQuieta = {0, 0, 0};
  m_fUmbral = 1.0f;
  m_fVelNormal = m_fVelRapida = m_fVelSuperRapida = 0;
  m_aGiro = m_aRumboDisparo = m_aRumboQuieto = 0;
  m_bControlTeclas = m_bMarchaAtras = m_bMoviendoseSinUso = m_bPeticionArmada = m_bRetrocedeANormal = 0;
  m_iMarcha = m_iTipoImpactos = m_iSinUso1 = m_iSinUso2 = m_iContadorPeticion = m_iEsperaDisparo = 0;
  m_iTicksPeticion = m_iTicksNuevoDisparo = m_iPalabraSinUso = m_iEstadoGuardado = m_iContadorQuietud = 0;
  m_pSonidoSinUso1 = m_pSonidoSinUso2 = nullptr;
  m_bAutocentrado = m_bPeticionDisparo = m_bFuncional = m_bMarchaAtrasGuardada = m_bRailes = 0;
  m_bComienzaArrancado = m_bContadorQuietud = m_bCacheado = m_bEstropeado = m_bLigado = m_bSacarDeEjecucion = 0;
  m_fMinDist = 70.0f;
  m_Info = TInfoVehiculo();
}

// Returns 1 when VEL or TORRETA is missing. By then the top-level keys are already stored, but the
// speeds, the turret values and *ppTorreta are untouched.
int32_t CVehiculoArmado::LeeClaves(const CMsb* p, const CMsb** ppTorreta) {
  m_iTicksPeticion = p->GetIntDef("TICKS_PETICION_LARGA_A_CORTA", 0);
  m_bAutocentrado = p->GetIntDef("AUTOCENTRADO", 0) != 0 ? 1 : 0;
  m_bRailes = p->GetIntDef("RAILES", 0) != 0 ? 1 : 0;
  m_iTicksNuevoDisparo = p->GetIntDef("TICKS_NUEVO_DISPARO", 0);
  m_bComienzaArrancado = p->GetBoolDef("COMIENZAARRANCADO", false) ? 1 : 0;
  m_bEstropeado = p->GetBoolDef("ESTROPEADO", false) ? 1 : 0;
  const CMsb* pVel = p->GetTagged("VEL");
  const CMsb* pTorreta = p->GetTagged("TORRETA");
  if (!pVel || !pTorreta) return 1;
  m_fVelNormal = pVel->GetFloatDef("NORMAL", 0);
  m_fVelRapida = pVel->GetFloatDef("RAPIDA", 0);
  m_fVelSuperRapida = pVel->GetFloatDef("SUPER_RAPIDA", 0);
  // The data gives degrees, while headings are kept as binary angles.
  m_aGiro = det::angle_from_degrees(pVel->GetFloatDef("GIRO", 0));
  pTorreta->GetVector3Def("XYZ", m_vPivote, 0, 0, 0);
  m_fUmbral = pTorreta->GetFloatDef("UMBRAL_DISPARO", 1.0f);
  m_fMinDist = pTorreta->GetFloatDef("MIN_DIST_DISPARO_CANION", 70.0f);
  *ppTorreta = pTorreta;
  return 0;
}

int32_t CVehiculoArmado::InitImpactosYEstados(const CMsb* p) {
  char sz[100] = {};
  p->GetStringDef("TIPO_RECEPCION_IMPACTO", sz, int32_t(sizeof sz), "");
  m_pImpactos.reset(CreaGestorImpactos(sz));
  // The text key selects the class of impact manager; an unmade manager or a failed Init stops
  // before the states are initialised.
  if (!m_pImpactos || m_pImpactos->Init(p->GetTagged("RECEPTOR_IMPACTOS")) != 0) return 1;
  m_iTipoImpactos = m_pImpactos->m_iTipoRecepcion;
  return m_Estados.Init(p->GetTagged("GESTOR_ESTADOS"));
}

int32_t CVehiculoArmado::InitPasajeros(const CMsb* p) {
  m_pPasajeros = std::make_unique<CGestorPasajerosVehiculo>();
  return m_pPasajeros->Init(p->GetTagged("GESTOR_PASAJEROS"));
}

void CVehiculoArmado::Publica() {
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
  m_pBicho->m_iTipoTraza = 2;
  m_pBicho->m_iTipoTrazaAux = 1;
  m_Info.SetPropietario(m_pBicho);
}

// Needs InitImpactosYEstados and InitPasajeros to have run. The passengers are bound last because
// they receive the state manager, and the first failure ends the chain, leaving earlier bindings
// for DesligaGestores to undo.
int32_t CVehiculoArmado::LigaGestores(IAnimacionPasajeros* pAnim) {
  if (!m_pImpactos || !m_pPasajeros || m_pImpactos->SetBicho(m_pBicho) != 0) return 1;
  if (m_Estados.Liga(m_pBicho) != 0) return 1;
  return m_pPasajeros->Liga(m_pBicho, pAnim, &m_Estados);
}

void CVehiculoArmado::DesligaGestores() {
  // The published pointer leads into this object, so it is withdrawn first, while m_pBicho is
  // still known.
  if (m_pBicho) PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
  if (m_pImpactos) m_pImpactos->QuitaBicho();
  if (m_pPasajeros) m_pPasajeros->Desliga();
  m_Estados.Desliga();
}

// Renews the pointers that other objects hold to this one: the passengers' state manager and
// animation, and the info record published for the unit.
void CVehiculoArmado::Rebinda(IAnimacionPasajeros* pAnim) {
  if (m_pPasajeros) m_pPasajeros->SetEstados(&m_Estados), m_pPasajeros->SetAnimacion(pAnim);
  m_Info.SetPropietario(m_pBicho);
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
}

// ---- Driver ----

bool CVehiculoArmado::HayConductor() const {
  return m_pBicho && m_pBicho->m_pHabitaculo && m_pBicho->m_pHabitaculo->GetConductor();
}

void CVehiculoArmado::ConductorJuega(bool bAtras) const {
  const CHabitaculo* h = m_pBicho ? m_pBicho->m_pHabitaculo : nullptr;
  const TPasajeroHabitaculo* p = h ? h->GetConductor() : nullptr;
  // The driving animation is played only for a driver whose seat is drawn.
  if (p && p->pBicho && p->pAsiento && p->pAsiento->bPintable)
    p->pBicho->Anim_PonSecuencia(bAtras ? h->m_iAnimConducirAtras : h->m_iAnimConducirDelante, -1.0f, 1.0f);
}

// ---- One tick ----

void CVehiculoArmado::PasoMotor() {
  const float fVel = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetVelocidad() : 0.0f;
  // A vehicle on rails does not take its state from the motor's speed.
  if (m_bRailes) return;
  const bool bEnMarcha = EnMarchaArmado(m_Estados.GetEstado());
  if (fVel == 0.0f) {
    if (!bEnMarcha) return;
    // A stopped vehicle goes to idle only with a driver. This also cancels a pending speed change,
    // which would otherwise put it back into a moving state.
    if (HayConductor()) {
      m_Estados.SetEstado(EV::ST_RALENTI);
      m_bPeticionArmada = 0;
      if (m_bMarchaAtras) ConductorJuega(false);
    }
    m_bMarchaAtras = 0;
    return;
  }
  const uint8_t bAtras = fVel < 0.0f ? 1 : 0;
  if (bEnMarcha) {
    // The driver's animation changes only when the direction does, so it is not restarted on each
    // tick.
    if (bAtras != m_bMarchaAtras) ConductorJuega(bAtras != 0);
    m_bMarchaAtras = bAtras;
  } else if (HayConductor()) {
    // Outside the moving states only the start of reversing plays an animation; a return to
    // forward just updates the flag.
    if (bAtras && !m_bMarchaAtras) ConductorJuega(true);
    m_bMarchaAtras = bAtras;
  }
}

void CVehiculoArmado::AvanzaPeticion() {
  // Counts before testing: a counter of 3 changes the state on the third call. The flag
  // m_bRetrocedeANormal picks whether that is a drop to normal speed or a rise to fast.
  if (m_bPeticionArmada && --m_iContadorPeticion <= 0) {
    m_Estados.SetEstado(m_bRetrocedeANormal ? EV::ST_MOVIENDOSE : EV::ST_MOVIENDOSE_RAPIDO);
    m_bPeticionArmada = 0;
  }
  if (m_iEsperaDisparo != 0) --m_iEsperaDisparo;
}

void CVehiculoArmado::PasoDestruido() {
  m_Estados.Run();
  if (!m_pImpactos || !m_pImpactos->EstaDestruido()) return;
  // Sampled before AnimRun so that the end of the explosion can be noticed in the very tick it
  // happens.
  const bool bExplotaba = AnimExplotando();
  if (bExplotaba) AnimRun();
  CBicho& b = *m_pBicho;
  // A wreck whose motor is still executing an order keeps its place in the lists and its side
  // until the order ends. Clearing m_bLigado makes this happen once.
  if (m_bLigado && (!b.m_pMotor || b.m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO)) {
    if (g_pMundo) g_pMundo->SacaBichoDeListas(&b, ListasRestos());
    b.m_eBando = NEUTRAL;
    m_bLigado = 0;
  }
  // Both conditions must meet in one tick: the animation has just finished and the state is
  // already inactive. The removal itself is left to PasoSalida.
  if (bExplotaba && !AnimExplotando() && m_Estados.GetEstado() == EV::ST_INACTIVO) {
    m_bSacarDeEjecucion = 1;
    RestosFinales();
  }
}

void CVehiculoArmado::PasoQuietud() {
  // Once removal is pending, the cache setting is left to PasoSalida.
  if (m_bSacarDeEjecucion) return;
  const CBicho& b = *m_pBicho;
  const bool bGiros = GirosQuietos();
  // Position and heading are compared exactly with those of the previous call, so the smallest
  // movement counts as not quiet. Turning parts, animation, passengers in transit and the
  // vehicle's state can each veto it too.
  const bool bQuieto = b.m_Pos.vPos.x == m_vPosQuieta.x && b.m_Pos.vPos.y == m_vPosQuieta.y &&
                       b.m_Pos.vPos.z == m_vPosQuieta.z && b.m_aAngulo == m_aRumboQuieto && bGiros && AnimQuieta() &&
                       (!m_pPasajeros || m_pPasajeros->NadieEnTransito()) && m_Estados.ParadoORalenti();
  // Stored after the comparison; the other way round the vehicle would always seem not to have
  // moved.
  m_vPosQuieta = b.m_Pos.vPos;
  m_aRumboQuieto = b.m_aAngulo;
  m_pBicho->SetCacheAnim(TQuietudVehiculo::Paso(bQuieto, m_bContadorQuietud, m_iContadorQuietud, m_bCacheado));
}

// Carries out the removal requested by PasoDestruido, so within a tick it belongs after it. The
// request is cleared first and thus served once.
void CVehiculoArmado::PasoSalida() {
  if (!m_bSacarDeEjecucion) return;
  m_bSacarDeEjecucion = 0;
  m_pBicho->SetCacheAnim(true);
  if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_EJEC);
}

// ---- Messages ----

bool CVehiculoArmado::MensajeComun(int32_t iMensaje, intptr_t iParam) {
  const bool bIntacto = !m_bEstropeado;
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO: Impacto(reinterpret_cast<const TMensajeImpacto*>(iParam)); return true;
    case MSG_PILOTO_INFORMA:
      if (bIntacto && iParam) Informa(*reinterpret_cast<const int32_t*>(iParam));
      return true;
    case MSG_PILOTO_ARRANCAR: {
      const CHabitaculo* h = m_pBicho->m_pHabitaculo;
      // Starting needs someone the cabin accepts as driver and a vehicle that is fully inactive,
      // so a repeated order does not restart it.
      if (h && h->PuedeConducirlo(reinterpret_cast<const CBicho*>(iParam)) && m_Estados.GetEstado() == EV::ST_INACTIVO)
        m_Estados.SetEstado(EV::ST_ARRANCANDO);
      return true;
    }
    case MSG_PILOTO_APAGAR: {
      const CHabitaculo* h = m_pBicho->m_pHabitaculo;
      const auto* p = reinterpret_cast<const TPasajeroHabitaculo*>(iParam);
      // The parameter is the passenger record, not the unit, and only the record of the current
      // driver may switch the engine off.
      if (h && p && h->GetConductor() == p && m_Estados.GetEstado() != EV::ST_INACTIVO)
        m_Estados.SetEstado(EV::ST_APAGANDO);
      return true;
    }
    case MSG_PASAJERO_RECIENENTRADO:
    case MSG_PASAJERO_RECIENENTRADO_POST_INIT:
      if (m_pPasajeros) m_pPasajeros->PasajeroEntra(reinterpret_cast<const TMensajePasajeroEntrado*>(iParam));
      return true;
    case MSG_PASAJERO_RECIENENTRADO_POST_CARGA: {
      // After a load the passenger stays as the save had him: one leaning out of the hatch is
      // seen and faces his own way, not the seat's.
      const auto* a = reinterpret_cast<const TMensajePasajeroEntrado*>(iParam);
      CBicho* b = a && a->pPasajero ? a->pPasajero->pBicho : nullptr;
      // Position, heading and visibility are copied before PasajeroEntra, which seats the
      // passenger, and written back after it.
      const TVector3 v = b ? b->m_Pos.vPos : TVector3{0, 0, 0};
      const uint32_t ang = b ? b->m_aAngulo : 0;
      const bool bVisible = b && b->m_bVisible;
      if (m_pPasajeros) m_pPasajeros->PasajeroEntra(a);
      if (!b) return true;
      b->m_Pos.vPos = v, b->m_aAngulo = ang;
      b->SetVisible(bVisible);
      return true;
    }
    default: return false;
  }
}

void CVehiculoArmado::Para() {
  if (!EnMarchaArmado(m_Estados.GetEstado())) return;
  m_iMarcha = 0;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
  // Without a driver the motor is stopped but the state stays a moving one.
  if (HayConductor()) {
    m_Estados.SetEstado(EV::ST_RALENTI);
    ConductorJuega(false);
  }
  m_bMarchaAtras = 0;
}

void CVehiculoArmado::Conduce(const TDestinoPiloto& d, bool bParaConInactivo) {
  const int32_t e = m_Estados.GetEstado();
  // Orders are dropped while someone is getting in or out or the engine is shutting down;
  // bParaConInactivo extends this to an inactive vehicle.
  if ((m_pPasajeros && !m_pPasajeros->NadieEnTransito()) || e == EV::ST_APAGANDO ||
      (bParaConInactivo && e == EV::ST_INACTIVO))
    return;
  // A speed kind out of 0..2 drives at the normal speed: no sender makes one.
  m_iMarcha = d.iTipoVelocidad >= 0 && d.iTipoVelocidad <= 2 ? d.iTipoVelocidad : 0;
  // Kinds 1 and 2 differ only in the speed handed to the motor: both pass 1 as its last argument
  // and both enter ST_MOVIENDOSE_RAPIDO.
  const float fVel = m_iMarcha == 0 ? m_fVelNormal : m_iMarcha == 1 ? m_fVelRapida : m_fVelSuperRapida;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->GotoVelocidad(d.vDestino, fVel, m_iMarcha != 0 ? 1 : 0);
  m_Estados.SetEstado(m_iMarcha == 0 ? EV::ST_MOVIENDOSE : EV::ST_MOVIENDOSE_RAPIDO);
}

void CVehiculoArmado::Informa(int32_t i) {
  switch (i) {
    case 0: m_Estados.SetEstado(EV::ST_MOVIENDOSE); break;
    case 1: m_Estados.SetEstado(EV::ST_MOVIENDOSE_RAPIDO); break;
    case 4:
      // Saved before the shared code below switches to idle, so that notice 5 can restore it. A
      // vehicle reversing at the fast state goes idle on 4, and on 5 returns to that state with
      // the reversing animation.
      m_iEstadoGuardado = m_Estados.GetEstado();
      m_bMarchaAtrasGuardada = m_bMarchaAtras;
      [[fallthrough]];
    case 3:
      m_Estados.SetEstado(EV::ST_RALENTI);
      ConductorJuega(false);
      break;
    case 5:
      m_Estados.SetEstado(m_iEstadoGuardado);
      ConductorJuega(m_bMarchaAtrasGuardada != 0);
      break;
    default: break;
  }
}

void CVehiculoArmado::Impacto(const TMensajeImpacto* pAviso) {
  if (!pAviso || !m_pImpactos) return;
  CBicho& b = *m_pBicho;
  const CHabitaculo* h = b.m_pHabitaculo;
  // Invulnerability covers allied vehicles only, and one with a cabin must also carry at least one
  // allied passenger.
  const bool bInvulnerable = g_pJuego && g_pJuego->GetInvulnerable() && b.m_eBando == ALIADO &&
                             (!h || h->CuentaPasajerosAliados() > 0);
  if (!bInvulnerable) m_pImpactos->RecibeImpacto(*pAviso);
  // m_bFuncional falls on the first hit that finds the vehicle destroyed, so later hits on the
  // wreck do not repeat the cabin's destruction or the death state.
  if (m_bFuncional && m_pImpactos->EstaDestruido()) {
    m_bFuncional = 0;
    if (b.m_pHabitaculo) b.m_pHabitaculo->Destruye();
    if (b.m_pEncuesta) b.m_pEncuesta->SetNoDisparable();
    b.m_uFlagsBicho |= FL_BICHO_MUERTO;
    AnimDestruye();
    m_Estados.SetEstado(EstadoAlDestruirse());
  }
  // Runs for invulnerable vehicles as well: an explosion shakes them without damage, unless such
  // an animation is already playing.
  if (!AnimCanonazo() && pAviso->pImpacto && pAviso->pImpacto->iTipo == TImpacto::TIPO_EXPLOSION)
    AnimRecibeCanonazo({pAviso->x, pAviso->y, pAviso->z});
}

// Works in plan only and ignores height. The polygon is first moved and turned to the vehicle's
// place; a unit with no volume or another kind contains nothing.
bool CVehiculoArmado::DentroDeSiMismo(const TVector3& v) const {
  const CVolumenColision* pVol = m_pBicho->m_pVolColision;
  if (!pVol) return false;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  if (pVol->m_eTipo == CVolumenColision::VOL_POLIGONO)
    return static_cast<const Poligono*>(pVol)->EnPosicion(p, m_pBicho->m_aAngulo).PuntoDentro({v.x, v.y});
  if (pVol->m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float r = static_cast<const Cilindro*>(pVol)->m_fRadio;
    const float dx = v.x - p.x, dy = v.y - p.y;
    // Compares squares to avoid a root, with the rim outside: for radius 50, an offset of (30, 40)
    // gives 2500 < 2500, which is false.
    return dx * dx + dy * dy < r * r;
  }
  return false;
}

void CVehiculoArmado::AvisoGiro(const GestorGiros& g, int32_t eEstadoAntes, uint8_t bSentidoAntes) {
  // Goes on only when the turret was still before or its direction has changed, so a steady turn
  // does not touch the extra state again.
  if (eEstadoAntes != GestorGiros::ST_PARADO && bSentidoAntes == g.m_bSentido) return;
  m_Estados.DesactivaExtra(GestorEstadosVehiculo::STX_GIRATORRETA);
  if (g.m_eEstado != GestorGiros::ST_PARADO) m_Estados.ActivaExtra(GestorEstadosVehiculo::STX_GIRATORRETA);
}

// ---- Saved game ----

bool CVehiculoArmado::GrabaCargaSinUso(CCampoGrabacarga& c, CStreamGrabacarga* s) {
  // Each number is followed by its sound reference, and this order is the stream's layout. The
  // references use the stream directly, so the field helper is checked before each one.
  const int32_t g = c.Graba() ? 1 : 0;
  c.I32(m_iSinUso1);
  if (!c.Bien() || GrabaCargaEventoSonidoRef(g, &m_pSonidoSinUso1, s) != 0) return false;
  c.I32(m_iSinUso2);
  return c.Bien() && GrabaCargaEventoSonidoRef(g, &m_pSonidoSinUso2, s) == 0;
}

// Saving and loading share this sequence, so reordering or adding a field changes the saved
// format. It includes a pending removal, which thus survives a load.
void CVehiculoArmado::GrabaCargaFinal(CCampoGrabacarga& c) {
  c.Byte(m_bContadorQuietud), c.I32(m_iContadorQuietud), c.Byte(m_bCacheado), c.Byte(m_bEstropeado);
  c.Byte(m_bLigado), c.Byte(m_bSacarDeEjecucion);
}
