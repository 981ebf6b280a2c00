/*
 * Drives a tank: engine and keys, a turret and a cannon that turn separately, firing, passengers
 * and the saved game. Orders arrive through RecibeMensaje and mostly set state, which Run then
 * advances tick by tick. A shot begins in DisparaA, is aimed by Apunta, followed by PasoApuntando
 * and released by CompruebaDisparo once turret and cannon are at rest. m_Info and the animation
 * manager hold pointers to m_Torreta and m_Canion, so Init, Liga and a load each have to set the
 * ones they need.
 */
#include "Juego/Comportamientos/ComporTanque.h"

#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using EVT = GestorEstadosVehiculo;

// The cannon's range at every difficulty.
float AlcanceCanionTanque() { return GetDistCanion(0); }

}  // namespace

ComporTanque::~ComporTanque() { Libera(); }

// The animation manager goes before the turret and the cannon are released, because it was given
// pointers to both.
void ComporTanque::Libera() {
  LiberaComun();
  m_pAnim.reset();
  m_Torreta.Libera();
  m_Canion.Libera();
}

void ComporTanque::Desactiva() {
  // The resources are freed only if the tank was active, and before the base class marks it
  // otherwise.
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// ---- Set-up ----

int32_t ComporTanque::Init(const CMsb* pMsb) {
  // Whatever an earlier Init or load left is released first, so the same object can be set up
  // again.
  Desactiva();
  LimpiaComun();
  m_pBichoObjetivo = nullptr;
  m_aTorretaQuieta = m_aCanionQuieto = 0;
  m_bEsperandoBicho = m_bApuntando = m_bReserva = 0;
  for (int32_t& i : m_aSinUsoBloque) i = 0;
  m_fMaxAngInclinacion = 8.0f;
  if (CComportamiento::Init(pMsb) != 0 || !pMsb) return 1;
  m_Info.SetTipo(TInfoVehiculo::TANQUE);
  m_Info.SetDatos(&m_Torreta);
  m_Info.SetDatos2(&m_Canion);
  const CMsb* t = nullptr;
  // Every failure from here on goes through this, so a half-built tank is released before 1 is
  // returned.
  auto falla = [&] {
    Desactiva();
    return 1;
  };
  // On success t must point to the node with the turret and cannon keys; it is used below without
  // a null test.
  if (LeeClaves(pMsb, &t) != 0) return falla();
  m_fMaxAngInclinacion = t->GetFloatDef("MAX_ANG_INCLINACION_CANION", 8.0f);
  m_Torreta.Init(0);
  m_Canion.Init(0);
  m_Torreta.Configura(det::angle_from_degrees(t->GetFloatDef("ANGULO", 0)), t->GetFloatDef("GIROVEL", 0),
                      t->GetFloatDef("GIROACEL", 0), m_fUmbral);
  // The cannon takes no threshold from m_fUmbral. It gets its own speed plus 0.1, so a speed of
  // 0.5 gives 0.6 and the threshold stays above the speed.
  const float fVelCanion = t->GetFloatDef("CANIONVEL", 0);
  m_Canion.Configura(det::angle_from_degrees(t->GetFloatDef("CANIONANGULO", 0)), fVelCanion,
                     t->GetFloatDef("CANIONACEL", 0), fVelCanion + 0.1f);
  if (InitImpactosYEstados(pMsb) != 0) return falla();
  m_pAnim = std::make_unique<CGestorAnimTanque>();
  if (m_pAnim->Init(pMsb->GetTagged("GESTOR_ANIMACIONES")) != 0 || InitPasajeros(pMsb) != 0) return falla();
  // Set last: until then RecibeMensaje ignores messages and Run takes the branch for a destroyed
  // tank.
  m_bFuncional = 1;
  return 0;
}

int32_t ComporTanque::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho || !m_pAnim) return 1;
  Publica();
  // A manager bound beforehand (a figure without model, by the tests) is kept.
  if (!m_pAnim->EstaLigado() && m_pAnim->Liga(m_pBicho) != 0) return 1;
  if (LigaGestores(m_pAnim.get()) != 0) return 1;
  // The manager reads the live turret and cannon through these pointers, so it needs them before
  // its first Run.
  m_pAnim->SetGiroTorreta(&m_Torreta);
  m_pAnim->SetGiroCanion(&m_Canion);
  m_bLigado = 1;
  // This address lies inside the animation manager, so it holds only as long as m_pAnim does.
  m_Info.SetVector(&m_pAnim->HuesoTorreta());
  return 0;
}

void ComporTanque::Desliga() {
  DesligaGestores();
  if (m_pAnim) m_pAnim->Desliga();
}

void ComporTanque::PostInit() {
  if (m_bComienzaArrancado) m_Estados.SetEstado(EVT::ST_ARRANCANDO);
  if (m_pAnim) m_pAnim->TomaPosicion();
}

void ComporTanque::PostCarga() {
  if (m_pAnim) m_pAnim->BuscaAsomado();
}

// ---- One tick ----

void ComporTanque::Run() {
  if (!m_pBicho) return;
  // A destroyed tank swaps its normal tick for PasoDestruido, but the stillness and exit steps
  // below run for both.
  if (m_bFuncional)
    PorTick();
  else
    PasoDestruido();
  PasoQuietud();
  PasoSalida();
}

void ComporTanque::PorTick() {
  // Copied at the start of the tick, so a shot fired later in this same tick shows in the flag
  // only on the next one.
  m_Info.SetFlag(m_bApuntando != 0);
  PasoMotor();
  if (m_bApuntando) {
    PasoApuntando();
  } else if (m_Estados.TieneExtra(EVT::STX_GIRATORRETA)) {
    // While aiming, PasoApuntando steps the turret itself. This branch is for turns ordered
    // without a target, so the turret advances at most once per tick.
    m_Torreta.Run();
    if (m_Torreta.m_eEstado == GestorGiros::ST_PARADO) m_Estados.DesactivaExtra(EVT::STX_GIRATORRETA);
  }
  if (m_pPasajeros) m_pPasajeros->Run();
  if (m_pAnim) {
    m_pAnim->SetMarcha(m_iMarcha);
    m_pAnim->Run();
  }
  m_Estados.Run();
  AvanzaPeticion();
}

// Compares both angles with those of the previous call and then stores the new ones. A second call
// in the same tick would compare the angles with themselves and report stillness, so it must be
// called once per tick.
bool ComporTanque::GirosQuietos() {
  const bool b = m_Torreta.m_aAngulo == m_aTorretaQuieta && m_Canion.m_aAngulo == m_aCanionQuieto;
  m_aTorretaQuieta = m_Torreta.m_aAngulo;
  m_aCanionQuieto = m_Canion.m_aAngulo;
  return b;
}

uint8_t ComporTanque::ListasRestos() const {
  return FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_OCLU | FL_LISTA_ESQU;
}

void ComporTanque::RestosFinales() { m_pBicho->Anim_SetParametroVisual(1.0f); }

// ---- Aiming and firing ----

void ComporTanque::Apunta(const TVector3& vDir, float fDist) {
  const float R = AlcanceCanionTanque();
  // Elevation grows in proportion to distance. With a range of 1000, a minimum of 200 and 8
  // degrees, a target at 400 gives 400 * 8 / 800 = 4 degrees. The range must exceed the minimum
  // distance, which DisparaA checks before it aims.
  m_fElevacionPedida = fDist * m_fMaxAngInclinacion / (R - m_fMinDist);
  m_Canion.GiraA(det::angle_from_degrees(m_fElevacionPedida), true);
  // The extra state follows what GiraA decided: a cannon already at the angle stays stopped and
  // needs none.
  if (m_Canion.m_eEstado != GestorGiros::ST_PARADO)
    m_Estados.ActivaExtra(EVT::STX_INCLINACANION);
  else
    m_Estados.DesactivaExtra(EVT::STX_INCLINACANION);
  // State and sense are taken before GiraA changes them, because AvisoGiro needs the old values
  // beside the new ones.
  const int32_t eAntes = m_Torreta.m_eEstado;
  const uint8_t bSentidoAntes = m_Torreta.m_bSentido;
  // The turret angle is relative to the hull: a target bearing of 90 degrees with the hull at 30
  // asks for 60.
  m_Torreta.GiraA(det::angle_from_atan2(vDir.y, vDir.x) - m_pBicho->m_aAngulo, true);
  AvisoGiro(m_Torreta, eAntes, bSentidoAntes);
}

void ComporTanque::DisparaA(const TVector3& v) {
  CBicho& b = *m_pBicho;
  if (!PuedeDispararTanquePos(&b, v, 0)) {
    GLOG("ERR: El tanque %s intenta disparar m\xe1s lejos de lo que puede\n", b.m_szToken);
    return;
  }
  const int32_t e = m_Estados.GetEstado();
  if (e == EVT::ST_INACTIVO || e == EVT::ST_APAGANDO) return;
  // Two measures are kept apart: the distance from the unit's position decides minimum range and
  // elevation, while the direction is taken from the turret pivot.
  const float dx = v.x - b.m_Pos.vPos.x, dy = v.y - b.m_Pos.vPos.y, dz = v.z - b.m_Pos.vPos.z;
  const float fDist = std::sqrt(dx * dx + dy * dy + dz * dz);
  TVector3 d{v.x - (b.m_Pos.vPos.x + m_vPivote.x), v.y - (b.m_Pos.vPos.y + m_vPivote.y),
             v.z - (b.m_Pos.vPos.z + m_vPivote.z)};
  const float fNorma = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A point at the pivot gives no direction, and a range no farther than the minimum distance no
  // elevation: both refuse the order.
  if (fNorma == 0.0f || AlcanceCanionTanque() <= m_fMinDist) {
    GLOG("ERR: El tanque %s no puede apuntar a %.2f/%.2f/%.2f\n", b.m_szToken, double(v.x), double(v.y), double(v.z));
    return;
  }
  d = {d.x / fNorma, d.y / fNorma, d.z / fNorma};
  // A point on the tank itself or inside the minimum distance is dropped without a message, and an
  // aim already under way goes on.
  if (DentroDeSiMismo(v) || fDist < m_fMinDist) return;
  m_vPosDisparo = b.m_Pos.vPos;
  m_aRumboDisparo = b.m_aAngulo;
  m_vPuntoApuntado = v;
  m_bApuntando = m_bPeticionDisparo = 1;
  Apunta(d, fDist);
  // With turret and cannon already in line, the shot leaves within this same call; otherwise
  // PasoApuntando tries again each tick.
  CompruebaDisparo();
}

// Gives up the aim and halts both turns where they are; neither goes back to its rest angle.
void ComporTanque::ParaApuntar() {
  m_Estados.DesactivaExtra(EVT::STX_GIRATORRETA | EVT::STX_INCLINACANION);
  m_Torreta.Para();
  m_Canion.Para();
  m_bApuntando = 0;
}

void ComporTanque::PasoApuntando() {
  CBicho& b = *m_pBicho;
  const int32_t e = m_Estados.GetEstado();
  // On the move the angles go stale every tick, so direction and distance are worked out again
  // from the new hull position.
  if (e == EVT::ST_MOVIENDOSE || e == EVT::ST_MOVIENDOSE_RAPIDO) {
    // The aim follows the hull.
    m_Canion.Run();
    m_Torreta.Run();
    m_vPosDisparo = b.m_Pos.vPos;
    m_aRumboDisparo = b.m_aAngulo;
    const TVector3& u = b.m_Pos.vPos;
    TVector3 d{m_vPuntoApuntado.x - (u.x + m_vPivote.x), m_vPuntoApuntado.y - (u.y + m_vPivote.y),
               m_vPuntoApuntado.z - (u.z + m_vPivote.z)};
    const float fNorma = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (fNorma > 0.0f) d = {d.x / fNorma, d.y / fNorma, d.z / fNorma};
    const float ux = m_vPuntoApuntado.x - u.x, uy = m_vPuntoApuntado.y - u.y, uz = m_vPuntoApuntado.z - u.z;
    float fDist = std::sqrt(ux * ux + uy * uy + uz * uz);
    const float R = AlcanceCanionTanque();
    if (fDist > R) {
      // A target left out of range is pulled in along the line of fire: with a range of 1000, one
      // 1200 away is replaced by a point 1000 away. The stored point itself changes, so driving
      // closer again does not bring the first target back.
      m_vPuntoApuntado = {u.x + d.x * R, u.y + d.y * R, u.z + d.z * R};
      fDist = R;
    }
    // Too close, or with the point exactly at the pivot, there is no valid aim and the order is
    // abandoned.
    if (fDist >= m_fMinDist && fNorma > 0.0f) {
      Apunta(d, fDist);
      if (m_Torreta.m_eEstado == GestorGiros::ST_PARADO) m_Estados.DesactivaExtra(EVT::STX_GIRATORRETA);
      CompruebaDisparo();
    } else {
      ParaApuntar();
    }
    return;
  }
  if (e == EVT::ST_APAGANDO) return ParaApuntar();
  // With the hull not driving, the angles asked for by the last Apunta still hold, so both parts
  // only have to finish their turns.
  m_Torreta.Run();
  m_Canion.Run();
  if (m_Canion.m_eEstado == GestorGiros::ST_PARADO) m_Estados.DesactivaExtra(EVT::STX_INCLINACANION);
  if (m_Torreta.m_eEstado == GestorGiros::ST_PARADO) m_Estados.DesactivaExtra(EVT::STX_GIRATORRETA);
  CompruebaDisparo();
}

void ComporTanque::CompruebaDisparo() {
  // Each condition merely postpones the shot: m_bApuntando stays set, so the test is repeated on
  // the next tick. Both turns must have ended, no firing animation may be running and the reload
  // wait must be at 0.
  if (m_Canion.m_eEstado != GestorGiros::ST_PARADO || m_Torreta.m_eEstado != GestorGiros::ST_PARADO) return;
  if ((m_pAnim && m_pAnim->Disparando()) || !m_bPeticionDisparo || m_iEsperaDisparo != 0) return;
  CBicho& b = *m_pBicho;
  CSector* s = b.m_Pos.pSector;
  CSector* pSector =
      s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, m_vPuntoApuntado.x, m_vPuntoApuntado.y,
                                                     m_vPuntoApuntado.z, s)
                      : nullptr;
  // The shot is brought to the floor of the sector found, since the target may have been given at
  // another height. If no sector is found, the height stays as ordered.
  if (pSector) m_vPuntoApuntado.z = pSector->GetAltura(m_vPuntoApuntado.x, m_vPuntoApuntado.y);
  if (m_pAnim) m_pAnim->Dispara(m_vPuntoApuntado, pSector);
  DisparaTanquePos(&b, m_vPuntoApuntado, 0, 1);
  m_bApuntando = 0;
  // Starts the reload wait; no new shot passes the test above until this is back to 0.
  m_iEsperaDisparo = m_iTicksNuevoDisparo;
}

void ComporTanque::GiraTorreta(uint32_t a) {
  const int32_t e = m_Estados.GetEstado();
  if (e == EVT::ST_INACTIVO || e == EVT::ST_APAGANDO) return;
  m_Torreta.GiraA(a, true);
  // PorTick steps a turret that is not aiming only while this extra state is set; without it the
  // order would never move anything.
  m_Estados.ActivaExtra(EVT::STX_GIRATORRETA);
}

// ---- Keys ----

void ComporTanque::Teclas(const uint8_t* k) {
  // Packs the keys into the motor's bits: forward 1, back 2, turns 4 and 8. Forward with the first
  // turn gives 5, and the fast bit 0x40 added below makes it 0x45. The turret key alone gives 0
  // and ends here.
  uint8_t w = uint8_t((k[TECLA_GIRO_A] ? 4 : 0) | (k[TECLA_GIRO_B] ? 8 : 0) | (k[TECLA_ADELANTE] ? 1 : 0) |
                      (k[TECLA_ATRAS] ? 2 : 0));
  if (!w) return;
  // Keys are ignored while someone is getting in or out, and while the engine is shutting down.
  if ((m_pPasajeros && !m_pPasajeros->NadieEnTransito()) || m_Estados.GetEstado() == EVT::ST_APAGANDO) return;
  // Both fast keys select gear 1, so gear 2 is never chosen from the keys here.
  m_iMarcha = k[TECLA_RAPIDA] || k[TECLA_SUPER_RAPIDA] ? 1 : 0;
  const bool bGiro = k[TECLA_GIRO_A] || k[TECLA_GIRO_B];
  // With the turret key held, the turn keys move the turret instead of the hull. The return below
  // skips the motor, so forward and back have no effect meanwhile, and any aim is cancelled.
  if (k[TECLA_TORRETA] && bGiro) {
    const int32_t eAntes = m_Torreta.m_eEstado;
    const uint8_t bSentidoAntes = m_Torreta.m_bSentido;
    if (k[TECLA_GIRO_B])
      m_Torreta.GiraUnitarioNegativo();
    else
      m_Torreta.GiraUnitarioPositivo();
    // Switching the extra state off and on makes it begin afresh when the turret starts from rest
    // or reverses.
    if (!m_Estados.TieneExtra(EVT::STX_GIRATORRETA) || eAntes == GestorGiros::ST_PARADO ||
        bSentidoAntes != m_Torreta.m_bSentido) {
      m_Estados.DesactivaExtra(EVT::STX_GIRATORRETA);
      m_Estados.ActivaExtra(EVT::STX_GIRATORRETA);
    }
    m_bApuntando = 0;
    return;
  }
  // Opposite keys held together cancel out and do not count as a request to move.
  const bool bUnaMarcha = (k[TECLA_ADELANTE] != 0) != (k[TECLA_ATRAS] != 0);
  const bool bUnGiro = (k[TECLA_GIRO_A] != 0) != (k[TECLA_GIRO_B] != 0);
  if (bUnaMarcha || bUnGiro) {
    // A move takes two calls: the first arms the request and reloads its counter, the second finds
    // it armed, sets the moving state and disarms it. A third call arms it again.
    const bool bArmada = m_bPeticionArmada != 0;
    m_iContadorPeticion = m_iTicksPeticion;
    m_bPeticionArmada = 1;
    const int32_t e = m_Estados.GetEstado();
    if (bArmada) {
      m_Estados.SetEstado(m_iMarcha == 0 ? EVT::ST_MOVIENDOSE : EVT::ST_MOVIENDOSE_RAPIDO);
      m_bPeticionArmada = 0;
    } else if (!k[TECLA_RAPIDA] && e == EVT::ST_MOVIENDOSE_RAPIDO) {
      m_bRetrocedeANormal = 1;
    } else if (!k[TECLA_SUPER_RAPIDA] && e == EVT::ST_MOVIENDOSE_SUPER_RAPIDO) {
      m_bRetrocedeANormal = 0;
    }
  }
  if (m_iMarcha != 0) w |= 0x40;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AplicaTeclasControl(w);
}

// ---- Messages ----

void ComporTanque::Asoma() {
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (!h || !m_pAnim || m_pAnim->Asomado()) return;
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    TPasajeroHabitaculo* p = n->m_Elemento;
    // Takes the first passenger who is not the driver, has a zero uEstado and sits in an exterior
    // seat. Only one can be out at a time, as the test above returns if someone already is.
    if (p == h->GetConductor() || p->uEstado || !p->pAsiento || !p->pAsiento->bExterior) continue;
    m_pAnim->Asoma(p);
    return;
  }
}

void ComporTanque::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bFuncional || !m_pBicho) return;
  // The common handler has first choice; the switch sees only what it did not take.
  if (MensajeComun(iMensaje, iParam)) return;
  // A damaged tank refuses to drive, aim or turn its turret, yet it still accepts the end of key
  // control, the aborting of a shot and the repair that clears the damage.
  const bool bIntacto = !m_bEstropeado;
  switch (iMensaje) {
    case MSG_CALAVERA:
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
      // From here on this function returns at its first line, so no later message, repair
      // included, reaches the tank, and Run goes to PasoDestruido.
      m_bFuncional = 0;
      break;
    case MSG_PILOTO_GOTO:
      if (bIntacto && iParam) Conduce(*reinterpret_cast<const TDestinoPiloto*>(iParam), true);
      break;
    case MSG_PILOTO_PARA:
      if (bIntacto) Para();
      break;
    case MSG_PILOTO_DISPARA_BICHO:
      if (bIntacto && iParam) DisparaA(reinterpret_cast<const CBicho*>(iParam)->m_Pos.vPos);
      break;
    case MSG_PILOTO_DISPARA_PUNTO:
      // The senders pass a position with its sector; only the point is read.
      if (bIntacto && iParam) DisparaA(*reinterpret_cast<const TVector3*>(iParam));
      break;
    // Only the order is dropped. If STX_GIRATORRETA is set, PorTick lets the turret finish the
    // turn it had begun.
    case MSG_PILOTO_ABORTA_DISPARO: m_bApuntando = m_bPeticionDisparo = 0; break;
    case MSG_PILOTO_GIRA_TORRETA:
      // iParam points to the angle, which is relative to the hull like the turret's own.
      if (bIntacto && iParam) GiraTorreta(*reinterpret_cast<const uint32_t*>(iParam));
      break;
    case MSG_PILOTO_PARA_TORRETA:
      if (bIntacto && m_Estados.GetEstado() != EVT::ST_INACTIVO) {
        m_Torreta.Para();
        m_Estados.DesactivaExtra(EVT::STX_GIRATORRETA);
      }
      break;
    case MSG_PILOTO_BEG_CONTROL:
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
    case MSG_COPILOTO_ASOMA: Asoma(); break;
    case MSG_COPILOTO_ESCONDE:
      if (m_bActivo && m_pAnim && m_pAnim->Asomado()) m_pAnim->Esconde();
      break;
    case MSG_REPARA_VEHICULO: m_bEstropeado = 0; break;
    case MSG_PASAJERO_RECIENSALIDO: {
      const auto* p = reinterpret_cast<const TMensajePasajeroSalido*>(iParam);
      if (m_pPasajeros) m_pPasajeros->PasajeroSale(p);
      // If the one leaving was the passenger looking out, his figure is put away too.
      if (p && m_pAnim && m_pAnim->Asomado() && m_pAnim->GetAsomado() == p->pBicho) m_pAnim->Esconde();
      break;
    }
    default: break;
  }
}

// ---- Panel ----

void ComporTanque::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_pBicho) return;
  if (m_Torreta.m_bInicializado) m_Torreta.DebugInfo(pTraza);
  if (m_Canion.m_bInicializado) m_Canion.DebugInfo(pTraza);
  if (m_pAnim) m_pAnim->DebugInfo(pTraza);
  if (m_pImpactos) m_pImpactos->DebugInfo(pTraza);
  m_Estados.DebugInfo(pTraza);
  static const char* const kMarchas[] = {"NORMAL", "TURBO", "SUPERTURBO"};
  char sz[1200];
  // Accented letters are written as Latin-1 byte escapes. A hex escape swallows any hex digit
  // after it, so a text changed to have a letter from a to f there must be split. The turret's
  // absolute angle is its relative one plus the hull's.
  std::snprintf(sz, sizeof sz,
                "Disparando:                   %s\nVelocidad:                    %s\nEstropeado:                   "
                "%s\nCache:                        %s\n\xc1ngulo relativo y absolutos de la torreta: %f, %f\nUmbral de "
                "disparo de la torreta: %f\nVelocidad normal y r\xe1pida: %f/%f\nControl de teclas: %s\nPosici\xf3n desde "
                "la que se dispara: (%f,%f,%f)\n\xc1ngulo desde el que se dispara: %f\nMoviendose: %s\nEsperando "
                "Disparar Bicho: %s\nEsperando Disparar Punto: %s\nContadorEsperaDisparo: %d\n",
                m_Info.GetFlag() ? "SI" : "NO", m_iMarcha >= 0 && m_iMarcha <= 2 ? kMarchas[m_iMarcha] : "",
                m_bEstropeado ? "SI" : "NO", m_bCacheado ? "ACTIVA" : "NO ACTIVA",
                det::degrees_from_angle(m_Torreta.m_aAngulo),
                det::degrees_from_angle(m_Torreta.m_aAngulo + m_pBicho->m_aAngulo), double(m_fUmbral),
                double(m_fVelNormal), double(m_fVelRapida), m_bControlTeclas ? "SI" : "NO", double(m_vPosDisparo.x),
                double(m_vPosDisparo.y), double(m_vPosDisparo.z), det::degrees_from_angle(m_aRumboDisparo),
                m_bMoviendoseSinUso ? "SI" : "NO", m_bEsperandoBicho ? "SI" : "NO", m_bApuntando ? "SI" : "NO",
                m_iEsperaDisparo);
  pTraza->AddEntry("CComporTanque: ", "GENERAL", sz);
}

// ---- Saved game ----

bool ComporTanque::BloqueContadores(bool g, CStreamGrabacarga* s) {
  // The counters are saved as a fixed image with explicit offsets. It starts zeroed, so the gaps,
  // such as bytes 14 and 15, are written as zeros. Moving an offset changes the saved format.
  uint8_t img[TAM_BLOQUE] = {};
  if (::GrabaCargaBloque(g, img, s, [&](CBloqueCrudo& b) {
        b.I32(0, m_iContadorPeticion), b.I32(4, m_iEsperaDisparo), b.I32(8, m_iTicksPeticion);
        b.Byte(12, m_bPeticionArmada), b.Byte(13, m_bRetrocedeANormal), b.I32(16, m_iTicksNuevoDisparo);
        b.Byte(20, m_bAutocentrado), b.Byte(21, m_bPeticionDisparo), b.I32(24, m_iPalabraSinUso);
        b.Byte(28, m_bFuncional), b.F32(32, m_fMinDist), b.F32(36, m_fMaxAngInclinacion);
        for (size_t i = 0; i < 5; ++i) b.I32(40 + 4 * i, m_aSinUsoBloque[i]);
        b.I32(60, m_iEstadoGuardado), b.Byte(64, m_bMarchaAtrasGuardada), b.Byte(65, m_bRailes);
      }) != 0)
    return false;
  // On loading, a stored state outside the known range rejects the whole tank.
  return g || (m_iEstadoGuardado >= EVT::ST_INACTIVO && m_iEstadoGuardado <= EVT::ST_PINCHANDO);
}

int32_t ComporTanque::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  // Loading builds the sub-objects anew, so the old ones are released before anything is read.
  if (!bGraba) {
    Libera();
    LimpiaComun();
    m_pBichoObjetivo = nullptr;
  }
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  // An inactive tank has no body in the stream; saving and loading both stop here, which keeps
  // them in step.
  if (!m_bActivo || !m_pBicho) return 0;
  auto falla = [&] {
    GLOG("ERR: CComporTanque: cuerpo guardado no valido (%s)\n", m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  const int32_t g = bGraba ? 1 : 0;
  // The field helper and the sub-objects share one stream, so the order of the calls below is the
  // format. The same tag opens and closes the body, and a load that has lost its place fails
  // there.
  CCampoGrabacarga c(bGraba, s);
  c.Etiqueta("TANQ", false);
  if (!c.Bien() || m_Torreta.GrabaCarga(g, s) != 0 || m_Canion.GrabaCarga(g, s) != 0) return falla();
  c.Vector(m_vPivote), c.Vector(m_vPuntoApuntado);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pBichoObjetivo, s) != 0) return falla();
  c.F32(m_fUmbral), c.F32(m_fVelNormal), c.F32(m_fVelRapida), c.F32(m_fVelSuperRapida), c.U32(m_aGiro);
  c.Byte(m_bControlTeclas), c.I32(m_iMarcha), c.Vector(m_vPosDisparo), c.U32(m_aRumboDisparo), c.I32(m_iTipoImpactos);
  c.Byte(m_bMarchaAtras), c.Byte(m_bMoviendoseSinUso);
  if (!c.Bien() || m_iMarcha < 0 || m_iMarcha > 2 || !GrabaCargaSinUso(c, s)) return falla();
  // A presence word goes before each optional manager. On loading it decides whether the object is
  // created, which has to happen before it can read its own data.
  uint32_t uAnim = m_pAnim ? 1 : 0;
  c.U32(uAnim);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pAnim.reset(uAnim ? new CGestorAnimTanque : nullptr);
  if (m_pAnim && m_pAnim->grabacarga(bGraba, s) != 0) return falla();
  uint32_t uPas = m_pPasajeros ? 1 : 0;
  c.U32(uPas);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pPasajeros.reset(uPas ? new CGestorPasajerosVehiculo : nullptr);
  if (m_pPasajeros && m_pPasajeros->grabacarga(bGraba, s) != 0) return falla();
  c.Vector(m_vPosQuieta), c.U32(m_aRumboQuieto), c.U32(m_aTorretaQuieta), c.U32(m_aCanionQuieto);
  c.Byte(m_bEsperandoBicho), c.Byte(m_bApuntando), c.Byte(m_bReserva);
  if (!c.Bien() || m_Estados.grabacarga(bGraba, s) != 0 || !BloqueContadores(bGraba, s)) return falla();
  if (m_Info.GrabaCarga(bGraba, s) != 0) return falla();
  GrabaCargaFinal(c);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // The receiver and the bindings come back from the saved kind and the sub-objects.
    m_pImpactos.reset(CreaGestorImpactos(m_iTipoImpactos));
    if (!m_pImpactos) return falla();
    // Addresses do not survive a save, so m_Info and the animation manager are pointed again at
    // this object's turret and cannon.
    m_Info.SetDatos(&m_Torreta);
    m_Info.SetDatos2(&m_Canion);
    Rebinda(m_pAnim.get());
    if (m_pAnim) m_pAnim->SetGiroTorreta(&m_Torreta), m_pAnim->SetGiroCanion(&m_Canion);
  }
  // Comes this late because, on loading, the receiver exists only after the block above has
  // created it.
  if (m_pImpactos->GrabaCarga(g, s) != 0) return falla();
  c.Etiqueta("TANQ", false);
  if (!c.Bien()) return falla();
  return 0;
}
