/*
 * Drives a vehicle from orders, keys and impacts, and keeps its engine state, animation,
 * passengers and damage in step. Init reads the block and builds the managers, Liga ties them to
 * the unit, and from then on RecibeMensaje changes gear and state while Run compares that state
 * with the real motion once a tick. The managers share m_Estados, so a change made there reaches
 * animation and passengers too. m_bConfigurado opens the way to both messages and the driving part
 * of the tick; it is set at the end of Init and cleared on destruction. The CComporWillis variants
 * replace the test for motion and the handling of gear keys.
 */
#include "Juego/Comportamientos/ComporCamion.h"

#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Comportamientos/QuietudVehiculo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using E = GestorEstadosVehiculo;

// Relies on the moving states being consecutive in the enum, with ST_MOVIENDOSE first and
// ST_MOVIENDOSE_SUPER_RAPIDO last; a state inserted between them would count as moving.
bool EstadoEnMarcha(int32_t e) { return e >= E::ST_MOVIENDOSE && e <= E::ST_MOVIENDOSE_SUPER_RAPIDO; }

// The engine state of a gear under keys.
int32_t EstadoMarcha(int32_t iMarcha) {
  return iMarcha == 1 ? E::ST_MOVIENDOSE_RAPIDO : iMarcha == 2 ? E::ST_MOVIENDOSE_SUPER_RAPIDO : E::ST_MOVIENDOSE;
}

}  // namespace

CComporCamion::~CComporCamion() { Libera(); }

// Afterwards the three pointers are null, which is why most methods test them before use.
// m_Estados is a member by value, so it is emptied instead of deleted.
void CComporCamion::Libera() {
  m_Estados.Libera();
  m_pImpactos.reset();
  m_pAnim.reset();
  m_pPasajeros.reset();
}

void CComporCamion::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// ---- Set-up ----

void CComporCamion::LeeClavesPropias(const CMsb* p) {
  m_iTicksPeticion = p->GetIntDef("TICKS_PETICION_LARGA_A_CORTA", 0);
  // Read as a number, so any value other than 0 puts the vehicle on rails.
  m_bRailes = p->GetIntDef("RAILES", 0) != 0 ? 1 : 0;
  m_bComienzaArrancado = p->GetBoolDef("COMIENZAARRANCADO", false) ? 1 : 0;
  m_bEstropeado = p->GetBoolDef("ESTROPEADO", false) ? 1 : 0;
}

int32_t CComporCamion::Init(const CMsb* pMsb) {
  // Lets go of an earlier set-up first, because Init may be called again on the same object.
  Desactiva();
  m_fVelNormal = m_fVelRapida = m_fVelSuperRapida = 0;
  m_aGiro = 0;
  m_bControlTeclas = m_bMarchaAtras = m_bPeticionArmada = m_bRetrocedeANormal = m_bConfigurado = 0;
  m_iMarcha = m_iTipoImpactos = m_iContadorPeticion = m_iTicksPeticion = m_iEstadoGuardado = 0;
  m_bMarchaAtrasGuardada = m_bRailes = m_bComienzaArrancado = m_bContadorQuietud = m_bCacheado = m_bEstropeado = 0;
  m_iContadorQuietud = 0;
  m_Info = TInfoVehiculo();
  // A null block fails here, so the readers below can use the pointer without testing it.
  if (CComportamiento::Init(pMsb) != 0 || !pMsb) return 1;
  m_Info.SetTipo(TipoInfo());
  LeeClavesPropias(pMsb);
  if (InitBloque(pMsb) != 0) {
    Desactiva();
    return 1;
  }
  // Set last, after every part has been read, so a vehicle whose Init failed neither drives nor
  // answers messages.
  m_bConfigurado = 1;
  return 0;
}

// The common vehicle block from VEL onwards.
int32_t CComporCamion::InitBloque(const CMsb* p) {
  const CMsb* pVel = p->GetTagged("VEL");
  // The VEL block is required, but a speed missing inside it just becomes 0.
  if (!pVel) return 1;
  m_fVelNormal = pVel->GetFloatDef("NORMAL", 0);
  m_fVelRapida = pVel->GetFloatDef("RAPIDA", 0);
  m_fVelSuperRapida = pVel->GetFloatDef("SUPER_RAPIDA", 0);
  m_aGiro = det::angle_from_degrees(pVel->GetFloatDef("GIRO", 0));
  char sz[100] = {};
  p->GetStringDef("TIPO_RECEPCION_IMPACTO", sz, int32_t(sizeof sz), "");
  m_pImpactos.reset(CreaGestorImpactos(sz));
  if (!m_pImpactos || m_pImpactos->Init(p->GetTagged("RECEPTOR_IMPACTOS")) != 0) return 1;
  // The kind is kept as a number because grabacarga needs it to create the same sort of impact
  // manager when loading.
  m_iTipoImpactos = m_pImpactos->m_iTipoRecepcion;
  if (m_Estados.Init(p->GetTagged("GESTOR_ESTADOS")) != 0) return 1;
  m_pAnim = std::make_unique<CGestorAnimVehiculo>();
  if (m_pAnim->Init(p->GetTagged("GESTOR_ANIMACIONES")) != 0) return 1;
  m_pPasajeros = std::make_unique<CGestorPasajerosVehiculo>();
  return m_pPasajeros->Init(p->GetTagged("GESTOR_PASAJEROS"));
}

// Links the managers in dependency order: passengers come last because they receive both the
// animation and the states. The flag decides whether the states are linked before or after the
// animation; Liga here asks for after. The first failure stops the chain with 1.
int32_t CComporCamion::LigaGestores(bool bEstadosAntesQueAnimacion) {
  if (!m_pImpactos || !m_pAnim || !m_pPasajeros) return 1;
  if (m_pImpactos->SetBicho(m_pBicho) != 0) return 1;
  if (bEstadosAntesQueAnimacion && m_Estados.Liga(m_pBicho) != 0) return 1;
  if (m_pAnim->Liga(m_pBicho, &m_Estados) != 0) return 1;
  if (!bEstadosAntesQueAnimacion && m_Estados.Liga(m_pBicho) != 0) return 1;
  return m_pPasajeros->Liga(m_pBicho, m_pAnim.get(), &m_Estados);
}

int32_t CComporCamion::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
  m_pBicho->m_iTipoTraza = 2;
  m_pBicho->m_iTipoTrazaAux = SubtipoTraza();
  m_Info.SetPropietario(m_pBicho);
  return LigaGestores(false);
}

void CComporCamion::Desliga() {
  // The published record is withdrawn first, while m_pBicho is still at hand for the call.
  if (m_pBicho) PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
  if (m_pImpactos) m_pImpactos->QuitaBicho();
  if (m_pAnim) m_pAnim->Desliga();
  if (m_pPasajeros) m_pPasajeros->Desliga();
  m_Estados.Desliga();
}

void CComporCamion::PostInit() {
  // A vehicle that begins started goes through ST_ARRANCANDO, as if a driver had started it, and
  // not straight to idling.
  if (m_bComienzaArrancado) m_Estados.SetEstado(E::ST_ARRANCANDO);
  if (m_pAnim) m_pAnim->TomaPosicionAnterior();
}

// ---- Driver ----

bool CComporCamion::HayConductor() const {
  return m_pBicho && m_pBicho->m_pHabitaculo && m_pBicho->m_pHabitaculo->GetConductor();
}
int32_t CComporCamion::SecuenciaDelante() const {
  // The -1 for a missing cabin does no harm in ConductorJuega, which finds no driver in that case
  // and plays nothing.
  return m_pBicho && m_pBicho->m_pHabitaculo ? m_pBicho->m_pHabitaculo->m_iAnimConducirDelante : -1;
}
int32_t CComporCamion::SecuenciaAtras() const {
  return m_pBicho && m_pBicho->m_pHabitaculo ? m_pBicho->m_pHabitaculo->m_iAnimConducirAtras : -1;
}

void CComporCamion::ConductorJuega(int32_t iSecuencia) const {
  const TPasajeroHabitaculo* p = HayConductor() ? m_pBicho->m_pHabitaculo->GetConductor() : nullptr;
  // The driver is animated just in seats marked bPintable; in the others the request is dropped.
  if (p && p->pBicho && p->pAsiento && p->pAsiento->bPintable) p->pBicho->Anim_PonSecuencia(iSecuencia, -1.0f, 1.0f);
}

// ---- One tick ----

bool CComporCamion::SeMueve() const { return m_pBicho->m_pMotor && m_pBicho->m_pMotor->GetVelocidad() != 0.0f; }
// Here motion depends on the motor holding the initiative, not on a speed other than 0, so the
// stop branch of Run waits until the motor gives it up.
bool CComporWillis::SeMueve() const { return m_pBicho->m_pMotor && m_pBicho->m_pMotor->TengoIniciativaMovimiento(); }

void CComporCamion::Run() {
  if (!m_pBicho) return;
  if (m_bConfigurado) {
    const float fVel = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetVelocidad() : 0.0f;
    // Taken before anything in this tick changes the state, so the branches below judge the state
    // the vehicle arrived with.
    const bool bEnMarcha = EstadoEnMarcha(m_Estados.GetEstado());
    if (SeMueve()) {
      const uint8_t bAtras = fVel < 0.0f ? 1 : 0;
      // On rails the direction flag and the driver's pose are left alone, both here and in the
      // stop branch.
      if (!m_bRailes && bAtras != m_bMarchaAtras) {
        if (bEnMarcha) {
          m_bMarchaAtras = bAtras;
          ConductorJuega(bAtras ? SecuenciaAtras() : SecuenciaDelante());
        } else if (HayConductor()) {
          // Rolling while the engine state is not a moving one: the driver takes the reversing
          // pose, but a return to forward only updates the flag.
          m_bMarchaAtras = bAtras;
          if (bAtras) ConductorJuega(SecuenciaAtras());
        }
      }
    } else if (!m_bRailes && bEnMarcha) {
      // The vehicle has stopped although its state still says moving. With a driver it drops to
      // idling, and the pending gear request is cancelled, since its countdown would otherwise put
      // a standing vehicle back into a moving state.
      if (HayConductor()) {
        m_Estados.SetEstado(E::ST_RALENTI);
        m_bPeticionArmada = 0;
        // Called before the flag is cleared below, because it needs to know whether the vehicle
        // was reversing.
        AlPararse(m_bMarchaAtras != 0);
      }
      m_bMarchaAtras = 0;
    }
    if (m_pPasajeros) m_pPasajeros->Run();
    if (m_pAnim) {
      // The gear is handed over before the animation runs, so this tick already uses it.
      m_pAnim->SetMarcha(m_iMarcha);
      m_pAnim->Run();
    }
    m_Estados.Run();
    AvanzaPeticion();
    TrasPeticion();
  }
  // Outside the configured block on purpose of coverage: a destroyed vehicle has m_bConfigurado at
  // 0 but still goes through the stillness check.
  PasoQuietud();
}

void CComporCamion::AlPararse(bool bEraAtras) {
  // After driving forward the pose is already the right one, so only a stop from reverse changes
  // it.
  if (bEraAtras) ConductorJuega(SecuenciaDelante());
}

void CComporCamion::AvanzaPeticion() {
  if (!m_bPeticionArmada) return;
  // Counts down once per tick and acts on reaching 0. With a count of 3 it goes 2, 1, 0 and fires
  // on the third call; with 0 it becomes -1 and fires on the first.
  if (--m_iContadorPeticion > 0) return;
  // Steps down one gear: from fast to normal when m_bRetrocedeANormal is 1, from super-fast to
  // fast when it is 0.
  m_Estados.SetEstado(m_bRetrocedeANormal ? E::ST_MOVIENDOSE : E::ST_MOVIENDOSE_RAPIDO);
  m_bPeticionArmada = 0;
}

void CComporCamion::PasoQuietud() {
  // Still means exactly the same position and angle as on the last tick, animation at rest, nobody
  // getting in or out, and the engine stopped or idling. The comparison is exact, so the smallest
  // move breaks it.
  const bool bQuieto = m_pBicho->m_Pos.vPos.x == m_vUltimaPos.x && m_pBicho->m_Pos.vPos.y == m_vUltimaPos.y &&
                       m_pBicho->m_Pos.vPos.z == m_vUltimaPos.z && m_pBicho->m_aAngulo == m_aUltimoAngulo &&
                       (!m_pAnim || m_pAnim->EstaQuieto()) && (!m_pPasajeros || m_pPasajeros->NadieEnTransito()) &&
                       m_Estados.ParadoORalenti();
  // Stored after the comparison; if this came first, the vehicle would compare equal to itself and
  // always seem unmoved.
  m_vUltimaPos = m_pBicho->m_Pos.vPos;
  m_aUltimoAngulo = m_pBicho->m_aAngulo;
  m_pBicho->SetCacheAnim(TQuietudVehiculo::Paso(bQuieto, m_bContadorQuietud, m_iContadorQuietud, m_bCacheado));
}

// ---- Messages ----

void CComporCamion::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Nothing is handled before a successful Init or after destruction, impacts included.
  if (!m_bConfigurado || !m_pBicho) return;
  // A broken-down vehicle refuses destinations, stops, keys and MSG_PILOTO_INFORMA. It still takes
  // impacts, passengers, starting, switching off and the beginning or end of key control.
  const bool bIntacto = !m_bEstropeado;
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO: Impacto(reinterpret_cast<const TMensajeImpacto*>(iParam)); break;
    case MSG_PILOTO_GOTO:
      if (bIntacto && iParam) Conduce(*reinterpret_cast<const TDestinoPiloto*>(iParam));
      break;
    case MSG_PILOTO_PARA:
      if (bIntacto) Para();
      break;
    case MSG_PILOTO_BEG_CONTROL:
      // Accepted even when broken down, so if the repair arrives while the keys are in control,
      // the next key message already drives.
      m_bControlTeclas = 1;
      if (m_pBicho->m_pMotor)
        m_pBicho->m_pMotor->EmpiezaControlPorTeclado(m_aGiro, m_fVelNormal, m_fVelRapida, m_fVelSuperRapida, 0);
      break;
    case MSG_PILOTO_INFO_CONTROL:
      if (bIntacto && iParam) Teclas(reinterpret_cast<const uint8_t*>(iParam));
      break;
    case MSG_PILOTO_END_CONTROL:
      m_bControlTeclas = 0;
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->TerminaControlPorTeclado();
      break;
    case MSG_PILOTO_INFORMA:
      if (bIntacto && iParam) Informa(*reinterpret_cast<const int32_t*>(iParam));
      break;
    case MSG_PILOTO_ARRANCAR: {
      const CHabitaculo* h = m_pBicho->m_pHabitaculo;
      // Starting needs a unit that may drive this cabin and an engine in ST_INACTIVO, so repeating
      // the message on a running engine does nothing.
      if (h && h->PuedeConducirlo(reinterpret_cast<const CBicho*>(iParam)) && m_Estados.GetEstado() == E::ST_INACTIVO)
        m_Estados.SetEstado(E::ST_ARRANCANDO);
      break;
    }
    case MSG_PILOTO_APAGAR: {
      const CHabitaculo* h = m_pBicho->m_pHabitaculo;
      const auto* p = reinterpret_cast<const TPasajeroHabitaculo*>(iParam);
      // Only the present driver can switch off: the passenger record sent must be the very one the
      // cabin gives as its driver, compared by address.
      if (h && p && h->GetConductor() == p && m_Estados.GetEstado() != E::ST_INACTIVO)
        m_Estados.SetEstado(E::ST_APAGANDO);
      break;
    }
    case MSG_REPARA_VEHICULO: m_bEstropeado = 0; break;
    case MSG_PASAJERO_RECIENENTRADO:
    case MSG_PASAJERO_RECIENENTRADO_POST_CARGA:
    case MSG_PASAJERO_RECIENENTRADO_POST_INIT:
      // The three entry messages, in play, after a load and after set-up, are treated alike.
      if (m_pPasajeros) m_pPasajeros->PasajeroEntra(reinterpret_cast<const TMensajePasajeroEntrado*>(iParam));
      break;
    case MSG_PASAJERO_RECIENSALIDO:
      if (m_pPasajeros) m_pPasajeros->PasajeroSale(reinterpret_cast<const TMensajePasajeroSalido*>(iParam));
      break;
    default: break;
  }
}

void CComporCamion::Para() {
  // Stopping applies to a vehicle in a moving state; one that is idling, starting or switching off
  // keeps its state.
  if (!EstadoEnMarcha(m_Estados.GetEstado())) return;
  m_iMarcha = 0;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
  if (HayConductor()) {
    m_Estados.SetEstado(E::ST_RALENTI);
    ConductorJuega(SecuenciaDelante());
  }
  m_bMarchaAtras = 0;
}

// A speed kind out of 0..2 drives at the normal speed: no sender makes one.
static int32_t MarchaDeTipo(int32_t iTipo) { return iTipo >= 0 && iTipo <= 2 ? iTipo : 0; }

void CComporCamion::Conduce(const TDestinoPiloto& d) {
  // No destination is taken while someone is getting in or out, nor with the engine off or
  // switching off.
  if ((m_pPasajeros && !m_pPasajeros->NadieEnTransito()) || m_Estados.GetEstado() == E::ST_INACTIVO ||
      m_Estados.GetEstado() == E::ST_APAGANDO)
    return;
  m_iMarcha = MarchaDeTipo(d.iTipoVelocidad);
  // Gear 2 gives m_fVelSuperRapida, the flag 1 and, below, ST_MOVIENDOSE_RAPIDO. A kind of 7 is
  // first turned into 0 and so drives at m_fVelNormal in ST_MOVIENDOSE.
  const float fVel = m_iMarcha == 0 ? m_fVelNormal : m_iMarcha == 1 ? m_fVelRapida : m_fVelSuperRapida;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->GotoVelocidad(d.vDestino, fVel, m_iMarcha != 0 ? 1 : 0);
  // The super-fast gear drives faster but sounds as the fast one.
  m_Estados.SetEstado(m_iMarcha == 0 ? E::ST_MOVIENDOSE : E::ST_MOVIENDOSE_RAPIDO);
}

// Under keys gear 2 does get its own state, ST_MOVIENDOSE_SUPER_RAPIDO, unlike in Conduce.
void CComporCamion::PideEstadoDeMarcha() { m_Estados.SetEstado(EstadoMarcha(m_iMarcha)); }

// Changes gear in two steps: the first key message arms a request, and a second one that finds it
// armed applies the current gear and disarms it. Suppose the state is fast and the fast key is
// released: the first message notes a return to normal, and the next sets ST_MOVIENDOSE. If no
// second message comes, AvanzaPeticion makes the same change when the count runs out.
void CComporCamion::PideMarchaTeclas(const uint8_t* k) {
  // Read before the flag is raised two lines below, as it would otherwise always be 1.
  const bool bArmada = m_bPeticionArmada != 0;
  m_iContadorPeticion = m_iTicksPeticion;
  m_bPeticionArmada = 1;
  if (bArmada) {
    PideEstadoDeMarcha();
    m_bPeticionArmada = 0;
    return;
  }
  const int32_t e = m_Estados.GetEstado();
  if (!k[TECLA_RAPIDA] && e == E::ST_MOVIENDOSE_RAPIDO)
    m_bRetrocedeANormal = 1;
  else if (!k[TECLA_SUPER_RAPIDA] && e == E::ST_MOVIENDOSE_SUPER_RAPIDO)
    m_bRetrocedeANormal = 0;
}

void CComporWillis::PideMarchaTeclas(const uint8_t* k) {
  const int32_t e = m_Estados.GetEstado();
  // Before the vehicle moves, the direction is taken from the keys, so the flag is right from the
  // start. Teclas calls this with exactly one of the two keys pressed, so the order of the tests
  // does not matter.
  if (!EstadoEnMarcha(e)) {
    if (k[TECLA_ATRAS])
      m_bMarchaAtras = 1;
    else if (k[TECLA_ADELANTE])
      m_bMarchaAtras = 0;
  }
  // Messages that arrive during a countdown neither restart it nor change the state; the count
  // started by the first one runs to its end.
  if (m_bPeticionArmada) return;
  m_bPeticionArmada = 1;
  m_iContadorPeticion = m_iTicksPeticion;
  // Only the release of a fast key waits for the countdown; any other change is at once.
  if (!k[TECLA_RAPIDA] && e == E::ST_MOVIENDOSE_RAPIDO) {
    m_bRetrocedeANormal = 1;
  } else if (!k[TECLA_SUPER_RAPIDA] && e == E::ST_MOVIENDOSE_SUPER_RAPIDO) {
    m_bRetrocedeANormal = 0;
  } else {
    // Not a release of a fast key, so the request armed above is withdrawn and the gear applied at
    // once.
    m_bPeticionArmada = 0;
    PideEstadoDeMarcha();
  }
}

void CComporCamion::Teclas(const uint8_t* k) {
  // Packs the keys into the motor's control bits: 1 forward, 2 back, 4 and 8 for turning. Forward
  // with the fast key ends as 1 | 0x40 = 0x41 once the gear bit is added below.
  uint8_t w = uint8_t((k[TECLA_GIRO_A] ? 4 : 0) | (k[TECLA_GIRO_B] ? 8 : 0) | (k[TECLA_ADELANTE] ? 1 : 0) |
                      (k[TECLA_ATRAS] ? 2 : 0));
  // Speed keys alone do nothing, as they are not among these four bits.
  if (!w) return;
  if ((m_pPasajeros && !m_pPasajeros->NadieEnTransito()) || m_Estados.GetEstado() == E::ST_APAGANDO) return;
  // With both speed keys held, the fast one wins over the super-fast one.
  m_iMarcha = k[TECLA_RAPIDA] ? 1 : k[TECLA_SUPER_RAPIDA] ? 2 : 0;
  // A gear is requested when just one of forward and back is pressed. With both, or with turning
  // alone, the state stays as it is, but the bits still reach the motor.
  if ((k[TECLA_ATRAS] != 0) != (k[TECLA_ADELANTE] != 0)) PideMarchaTeclas(k);
  if (m_iMarcha == 1) w |= 0x40;
  if (m_iMarcha == 2) w |= 0x80;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AplicaTeclasControl(w);
}

// Lets the pilot impose the engine state by number. 0 and 1 set normal and fast motion, 3 idles, 4
// idles after saving state and direction, and 5 restores what 4 saved. Any other number is
// ignored.
void CComporCamion::Informa(int32_t i) {
  switch (i) {
    case 0: m_Estados.SetEstado(E::ST_MOVIENDOSE); break;
    case 1: m_Estados.SetEstado(E::ST_MOVIENDOSE_RAPIDO); break;
    case 3:
      m_Estados.SetEstado(E::ST_RALENTI);
      ConductorJuega(SecuenciaDelante());
      break;
    case 4:
      // Saved before idling is set, otherwise 5 would bring back the idling state and not the
      // earlier one.
      m_iEstadoGuardado = m_Estados.GetEstado();
      // The direction comes from the sign of the motor's speed and not from m_bMarchaAtras;
      // without a motor it counts as forward.
      m_bMarchaAtrasGuardada = m_pBicho->m_pMotor && m_pBicho->m_pMotor->GetVelocidad() < 0.0f ? 1 : 0;
      m_Estados.SetEstado(E::ST_RALENTI);
      ConductorJuega(SecuenciaDelante());
      break;
    case 5:
      m_Estados.SetEstado(m_iEstadoGuardado);
      ConductorJuega(m_bMarchaAtrasGuardada ? SecuenciaAtras() : SecuenciaDelante());
      break;
    default: break;
  }
}

void CComporCamion::Impacto(const TMensajeImpacto* pAviso) {
  if (!pAviso || !m_pImpactos) return;
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  // With invulnerability on, an allied vehicle ignores hits if it has no cabin or carries at least
  // one ally. An allied vehicle whose cabin holds no allies is still damaged.
  if (g_pJuego && g_pJuego->GetInvulnerable() && m_pBicho->m_eBando == ALIADO &&
      (!h || h->CuentaPasajerosAliados() > 0))
    return;
  m_pImpactos->RecibeImpacto(*pAviso);
  if (!m_bConfigurado || !m_pImpactos->EstaDestruido()) return;
  // Cleared before the destruction starts, so messages that reach the vehicle meanwhile are
  // dropped and Destruido cannot run a second time through another impact.
  m_bConfigurado = 0;
  Destruido();
}

// Turns the unit into a wreck without removing it: the cabin is destroyed, the unit is marked
// dead, animation and motor are told, and it leaves the selection and visibility lists as a
// neutral. The managers are not released, as PasoQuietud goes on using them each tick.
void CComporCamion::Destruido() {
  CBicho& b = *m_pBicho;
  if (b.m_pHabitaculo) b.m_pHabitaculo->Destruye();
  if (b.m_pEncuesta) b.m_pEncuesta->SetNoDisparable();
  b.m_uFlagsBicho |= FL_BICHO_MUERTO;
  if (m_pAnim) m_pAnim->Destruye();
  if (b.m_pMotor) b.m_pMotor->Muerete();
  m_Estados.SetEstado(E::ST_INACTIVO);
  if (g_pMundo) g_pMundo->SacaBichoDeListas(&b, FL_LISTA_SELE | FL_LISTA_VISI);
  b.m_eBando = NEUTRAL;
}

// ---- Panel ----

void CComporCamion::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_pBicho) return;
  TVector3 v{0, 0, 0};
  if (HayConductor()) {
    const CBicho* c = m_pBicho->m_pHabitaculo->GetConductor()->pBicho;
    // A plain difference of world positions, not turned to the vehicle's own angle; it stays at
    // 0,0,0 without a driver.
    if (c) v = {c->m_Pos.vPos.x - m_pBicho->m_Pos.vPos.x, c->m_Pos.vPos.y - m_pBicho->m_Pos.vPos.y,
                c->m_Pos.vPos.z - m_pBicho->m_Pos.vPos.z};
  }
  const float fVel = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetVelocidad() : 0.0f;
  const int32_t e = m_Estados.GetEstado();
  static const char* const kMarchas[] = {"NORMAL", "TURBO", "SUPERTURBO"};
  char sz[800];
  std::snprintf(sz, sizeof sz,
                "Estropeado:                   %s\nCache:                        %s\nPos Conductor local:          "
                "%f,%f,%f\nControl por teclas:           %s\nVelocidad:                    %s\nMovi\xe9ndose:  "
                "                 %s\nRetrocediendo:                %s\nDireccion antigua es avance   %s\nVel "
                "deseada:                  %f\n",
                m_bEstropeado ? "SI" : "NO", m_bCacheado ? "ACTIVA" : "NO ACTIVA", double(v.x), double(v.y),
                double(v.z), m_bControlTeclas ? "SI" : "NO", m_iMarcha >= 0 && m_iMarcha <= 2 ? kMarchas[m_iMarcha] : "",
                e == E::ST_MOVIENDOSE || e == E::ST_MOVIENDOSE_RAPIDO ? "SI" : "NO", fVel < 0 ? "SI" : "NO",
                m_bMarchaAtras ? "SI" : "NO", double(fVel));
  pTraza->AddEntry(Titulo(), "GENERAL", sz);
  // The boat shows no animation panel.
  if (m_pAnim && TipoInfo() != TInfoVehiculo::ZODIAC) m_pAnim->DebugInfo(pTraza);
  if (m_pImpactos) m_pImpactos->DebugInfo(pTraza);
  m_Estados.DebugInfo(pTraza);
}

// ---- Saved game ----

bool CComporCamion::GrabaCargaTrasCache(CCampoGrabacarga& /*c*/, CStreamGrabacarga* /*pStream*/) { return true; }

// Saves and loads with the same sequence of calls, the direction being fixed in c, so the order of
// the fields is the saved layout. Adding or moving a field shifts everything behind it.
int32_t CComporCamion::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  // An inactive or unlinked vehicle adds nothing to the base save, and that is not an error.
  if (!m_bActivo || !m_pBicho) return 0;
  // Any failure ends here: the managers are released and the behaviour is deactivated, so no
  // half-loaded vehicle goes on running.
  auto falla = [&] {
    GLOG("ERR: %s: cuerpo guardado no valido (%s)\n", Titulo(), m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  CCampoGrabacarga c(bGraba, s);
  c.Etiqueta(Etiqueta(), false);
  c.F32(m_fVelNormal), c.F32(m_fVelRapida), c.F32(m_fVelSuperRapida), c.U32(m_aGiro);
  c.Byte(m_bControlTeclas), c.I32(m_iMarcha), c.I32(m_iTipoImpactos), c.Byte(m_bMarchaAtras);
  // Tells whether an animation manager follows. When loading, it decides whether a new one is
  // created to read that part or none is kept; the passengers below work the same way.
  uint32_t uAnim = m_pAnim ? 1 : 0;
  c.U32(uAnim);
  // A gear outside 0..2 marks the body as invalid, before any manager is replaced.
  if (!c.Bien() || m_iMarcha < 0 || m_iMarcha > 2) return falla();
  if (!bGraba) m_pAnim.reset(uAnim ? new CGestorAnimVehiculo : nullptr);
  if (m_pAnim && m_pAnim->grabacarga(bGraba, s) != 0) return falla();
  c.Vector(m_vUltimaPos), c.U32(m_aUltimoAngulo);
  uint32_t uPas = m_pPasajeros ? 1 : 0;
  c.U32(uPas);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pPasajeros.reset(uPas ? new CGestorPasajerosVehiculo : nullptr);
  if (m_pPasajeros && m_pPasajeros->grabacarga(bGraba, s) != 0) return falla();
  if (m_Estados.grabacarga(bGraba, s) != 0) return falla();
  c.I32(m_iContadorPeticion), c.I32(m_iTicksPeticion), c.Byte(m_bPeticionArmada), c.Byte(m_bRetrocedeANormal);
  c.Byte(m_bConfigurado), c.I32(m_iEstadoGuardado), c.Byte(m_bMarchaAtrasGuardada);
  // GuardaRailes must answer the same when saving and when loading, or this byte would be missing
  // or extra and the rest would be read out of place.
  if (GuardaRailes()) c.Byte(m_bRailes);
  if (!c.Bien() || m_Info.GrabaCarga(bGraba, s) != 0) return falla();
  c.Byte(m_bContadorQuietud), c.I32(m_iContadorQuietud), c.Byte(m_bCacheado);
  // Place for fields that a derived class adds, between the stillness cache and m_bEstropeado; the
  // base version adds none.
  if (!c.Bien() || !GrabaCargaTrasCache(c, s)) return falla();
  c.Byte(m_bEstropeado);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // Created from the kind read above, and before the call below that loads its contents.
    m_pImpactos.reset(CreaGestorImpactos(m_iTipoImpactos));
    if (!m_pImpactos) return falla();
    // Addresses cannot come from a save, so the new managers are pointed again at this object's
    // states and animation, and the record is published again with its owner.
    if (m_pPasajeros) m_pPasajeros->SetEstados(&m_Estados), m_pPasajeros->SetAnimacion(m_pAnim.get());
    if (m_pAnim) m_pAnim->SetEstados(&m_Estados);
    m_Info.SetPropietario(m_pBicho);
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
  }
  if (!m_pImpactos || m_pImpactos->GrabaCarga(bGraba, s) != 0) return falla();
  // The label that opened the body also closes it, as a last check that the reading ended in the
  // right place.
  c.Etiqueta(Etiqueta(), false);
  if (!c.Bien()) return falla();
  return 0;
}
