/*
 * Turns messages and ticks into the life of a rideable animal. Key messages become motor key
 * control plus gait requests to the animator, hit messages go to a damage receiver, and passenger
 * messages go to the passenger manager. Init builds these helpers from the behaviour's node, Liga
 * binds them to the unit, Desliga unbinds them and Libera frees them; loading a game rebuilds them
 * in grabacarga instead. m_bConfigurado gates the work: it rises once the helpers are ready and
 * falls when a hit kills the animal.
 */
#include "Juego/Comportamientos/ComporMontura.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Comportamientos/QuietudVehiculo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/MotorAnimal.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
// The sight kinds ELEFANTE (bit 34) and CABALLO (bit 35): the second word's bits 2 and 3.
constexpr uint32_t FV2_ELEFANTE = 0x4, FV2_CABALLO = 0x8;
// 22 degrees as the animal animator's turn.
constexpr uint32_t GIRO_TECLA = 262470223u;
}  // namespace

// ---- CGestorAnimAnimal ----

int32_t CGestorAnimAnimal::Init(const CMsb* p) {
  // The flag stays 0 on every early return, and grabacarga then stores that single byte and
  // nothing else. A null node matches neither kind and so also ends with 1.
  m_bInicializado = 0;
  m_fVx = m_fVy = m_fModulo = m_fVelocidad = 0;
  m_iLimpio = m_iGiro = 0;
  char sz[51] = {};
  if (p) p->GetStringDef("TIPO", sz, int32_t(sizeof sz), "DESCONOCIDO");
  if (std::strcmp(sz, "ELEFANTE") == 0)
    m_iTipo = ELEFANTE;
  else if (std::strcmp(sz, "CABALLO") == 0)
    m_iTipo = CABALLO;
  else
    return 1;
  for (const char* c : {"ELF1", "ELF2", "ELF3"})
    if (const int32_t r = PrecargaSonido(CodigoFli(c)); r != 0) return r;
  m_bInicializado = 1;
  return 0;
}

int32_t CGestorAnimAnimal::Liga(CBicho* b) {
  if (!b || m_pBicho || !b->m_pAnimador) return 1;
  m_pBicho = b;
  return 0;
}

// Without a motor the snapshot keeps its last values, but the riders are still carried.
void CGestorAnimAnimal::Run() {
  if (!m_pBicho) return;
  if (const Motor* m = m_pBicho->m_pMotor) {
    const TVector2& v = *m->GetVectorVelocidad();
    m_fVx = v.x, m_fVy = v.y;
    m_fModulo = m->GetVelocidadActual();
    m_fVelocidad = m->GetVelocidad();
    // Kept signed because DebugInfo reads the direction from the sign: negative shows DERECHA,
    // positive IZQUIERDA.
    m_iGiro = int32_t(m->GetVelAngular());
  }
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (!h) return;
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    CBicho* u = n->m_Elemento->pBicho;
    // Only passengers in state 0 are carried; one in another state keeps its own position here.
    if (!u || n->m_Elemento->uEstado) continue;
    // The rider takes exactly the animal's position and angle, with no seat offset. Position is
    // written straight into the unit, so the pending mark is cleared and the unit flagged as
    // moved.
    u->m_Pos.vPos = m_pBicho->m_Pos.vPos;
    u->m_aAngulo = m_pBicho->m_aAngulo;
    u->m_bPosPendiente = 0;
    u->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
}

void CGestorAnimAnimal::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  char sz[200];
  // m_fModulo decides whether there is movement and the sign of m_fVelocidad gives its direction:
  // 2 with -2 shows RETROCESO.
  std::snprintf(sz, sizeof sz, "Giro:                      %s\nMovimiento:                %s\n",
                m_iGiro == 0 ? "NO HAY GIRO" : m_iGiro < 0 ? "DERECHA" : "IZQUIERDA",
                m_fModulo == 0 ? "NO HAY MOVIMIENTO" : m_fVelocidad > 0 ? "AVANCE" : "RETROCESO");
  pTraza->AddEntry("GESTOR ANIM ANIMAL: ", "GENERAL", sz);
}

// Writes the flag byte, then, if it is set, a tag, the unit, the block and the tag again. Loading
// takes the unit from the stream, so no Liga follows, and Liga would refuse a second unit anyway.
// The failure returns use the comma operator: they clear the flag and then return 1.
int32_t CGestorAnimAnimal::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  CCampoGrabacarga c(bGraba, s);
  if (!bGraba) m_pBicho = nullptr;
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  if (!m_bInicializado) return 0;
  c.Etiqueta("GEST", false);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, s) != 0 || (!bGraba && !m_pBicho)) return m_bInicializado = 0, 1;
  // The seven fields take bytes 0 to 27 of the 68; the other 40 hold no field.
  uint8_t img[TAM_BLOQUE] = {};
  if (GrabaCargaBloque(bGraba, img, s, [&](CBloqueCrudo& b) {
        b.I32(0, m_iTipo), b.F32(4, m_fVx), b.F32(8, m_fVy), b.I32(12, m_iLimpio), b.F32(16, m_fModulo),
            b.F32(20, m_fVelocidad), b.I32(24, m_iGiro);
      }) != 0)
    return m_bInicializado = 0, 1;
  c.Etiqueta("GEST", false);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  return 0;
}

// ---- The animal behaviour ----

uint32_t CComporElefante::BitVisibilidad() const { return FV2_ELEFANTE; }
uint32_t CComporCaballo::BitVisibilidad() const { return FV2_CABALLO; }

void CComporElefante::Libera() {
  m_pImpactos.reset();
  m_pAnim.reset();
  m_pPasajeros.reset();
}

// m_bActivo is tested before the base call, which has its own say over the active state.
void CComporElefante::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// Starts by dropping what an earlier Init built, so it can be called again on the same object.
int32_t CComporElefante::Init(const CMsb* p) {
  Desactiva();
  m_fVelAtras = m_fVelNormal = 0;
  m_aGiro = 0;
  m_bControlTeclas = m_bMoviendose = m_bParandose = m_bConfigurado = m_bContadorQuietud = m_bCacheado = 0;
  m_iTipoImpactos = m_iContadorQuietud = 0;
  m_Info = TInfoMontura();
  if (CComportamiento::Init(p) != 0 || !p) return 1;
  m_Info.iTipo = Tipo();
  // Undoes a half-built behaviour and turns a result of 0 into 1, so a failure can't be taken for
  // success.
  auto falla = [this](int32_t r) {
    Desactiva();
    return r ? r : 1;
  };
  const CMsb* pVel = p->GetTagged("VEL");
  if (!pVel) return falla(1);
  m_fVelAtras = pVel->GetFloatDef("MARCHA_ATRAS", 0);
  m_fVelNormal = pVel->GetFloatDef("NORMAL", 0);
  m_aGiro = det::angle_from_degrees(pVel->GetFloatDef("GIRO", 0));
  char sz[100] = {};
  p->GetStringDef("TIPO_RECEPCION_IMPACTO", sz, int32_t(sizeof sz), "");
  // A name the factory gives no receiver for makes Init fail; the animal can't exist without one.
  m_pImpactos.reset(CreaGestorImpactos(sz));
  if (!m_pImpactos) return falla(1);
  if (const int32_t r = m_pImpactos->Init(p->GetTagged("RECEPTOR_IMPACTOS")); r != 0) return falla(r);
  // The numeric kind is kept because the name isn't saved: grabacarga recreates the receiver from
  // this number.
  m_iTipoImpactos = m_pImpactos->m_iTipoRecepcion;
  m_pAnim = std::make_unique<CGestorAnimAnimal>();
  if (const int32_t r = m_pAnim->Init(p->GetTagged("GESTOR_ANIMACIONES")); r != 0) return falla(r);
  m_pPasajeros = std::make_unique<CGestorPasajeros>();
  if (const int32_t r = m_pPasajeros->Init(p->GetTagged("GESTOR_PASAJEROS")); r != 0) return falla(r);
  // Set last, so messages and Run's work stay shut off until all three helpers are ready.
  m_bConfigurado = 1;
  return 0;
}

// The unit is handed the address of m_Info, a member of this object, so Desliga has to withdraw it
// before the object goes.
int32_t CComporElefante::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_MONTURA, &m_Info);
  m_pBicho->m_uFlagsVisibilidad[1] |= BitVisibilidad();
  m_Info.pBicho = m_pBicho;
  if (!m_pImpactos || !m_pPasajeros || !m_pAnim) return 1;
  if (m_pImpactos->SetBicho(m_pBicho) != 0 || m_pPasajeros->Liga(m_pBicho) != 0 || m_pAnim->Liga(m_pBicho) != 0)
    return 1;
  return 0;
}

// The published info is withdrawn first, while m_pBicho is still at hand. The helpers are unbound
// but not freed, so a later Liga can bind them again; CGestorAnimAnimal would refuse that if it
// still held a unit.
void CComporElefante::Desliga() {
  if (m_pBicho) PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
  if (m_pImpactos) m_pImpactos->QuitaBicho();
  if (m_pAnim) m_pAnim->Desliga();
  if (m_pPasajeros) m_pPasajeros->Desliga();
}

// After a fatal hit clears m_bConfigurado no message gets through, so a dead animal can't be
// steered or killed twice.
void CComporElefante::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bConfigurado || !m_pBicho) return;
  Motor* m = m_pBicho->m_pMotor;
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO: Impacto(reinterpret_cast<const TMensajeImpacto*>(iParam)); break;
    case MSG_PILOTO_BEG_CONTROL:
      // NORMAL fills all three of the plain speed arguments.
      m_bControlTeclas = 1;
      // The reverse speed travels in the last word.
      if (m) m->EmpiezaControlPorTeclado(m_aGiro, m_fVelNormal, m_fVelNormal, m_fVelNormal, MotorAnimal::PalabraVelocidad(m_fVelAtras));
      break;
    case MSG_PILOTO_INFO_CONTROL:
      if (iParam) Teclas(reinterpret_cast<const uint8_t*>(iParam));
      break;
    case MSG_PILOTO_END_CONTROL:
      m_bControlTeclas = 0;
      if (m) m->TerminaControlPorTeclado();
      break;
    case MSG_PASAJERO_RECIENENTRADO:
    case MSG_PASAJERO_RECIENENTRADO_POST_CARGA:
    case MSG_PASAJERO_RECIENENTRADO_POST_INIT:
      if (m_pPasajeros) m_pPasajeros->PasajeroEntra(reinterpret_cast<const TMensajePasajeroEntrado*>(iParam));
      break;
    case MSG_PASAJERO_RECIENSALIDO:
      if (m_pPasajeros) m_pPasajeros->PasajeroSale(reinterpret_cast<const TMensajePasajeroSalido*>(iParam));
      break;
    default: break;
  }
}

// Handles one key record: sets the gait through the animator and passes the key word to the motor.
// It needs at least four readable bytes.
void CComporElefante::Teclas(const uint8_t* k) {
  // The key record of the vehicles: turning keys 0 and 1, forward 2, backward 3.
  const bool bGiroA = k[0] != 0, bGiroB = k[1] != 0, bAdelante = k[2] != 0, bAtras = k[3] != 0;
  // Bits: 1 forward, 2 backward, 4 and 8 the turning keys. Keys 0 and 3 together give 4 | 2 = 6.
  uint8_t w = uint8_t((bGiroA ? 4 : 0) | (bGiroB ? 8 : 0) | (bAdelante ? 1 : 0) | (bAtras ? 2 : 0));
  // While somebody is getting on or off, the keys are dropped before they reach animator or motor.
  if (!w || (m_pPasajeros && !m_pPasajeros->NadieEnTransito())) return;
  Animador* a = m_pBicho->m_pAnimador;
  // Opposite keys cancel out: forward with backward alone changes no gait, though the word 3 still
  // goes to the motor. Forward with turning key 0 gives 5, which is cut to 1 below.
  if (bAdelante != bAtras || bGiroA != bGiroB) {
    // Going forward the animal does not turn.
    if (bAdelante) w &= uint8_t(~(4 | 8));
    m_bMoviendose = 1;
    m_bParandose = 0;
    // Lifts the static animation cache that Run sets once the animal has come to rest.
    m_pBicho->Anim_AnulaCache();
    if (a) {
      if (bAtras && !bAdelante) {
        // The turn mode is zeroed because the backward gait itself includes the turn: with key 0
        // AvanceAtras gives 2 for the elephant and 5 for the horse.
        a->SetModoGiroAnimal(0, 0);
        a->SetModoAvanceAnimal(AvanceAtras(bGiroA, bGiroB));
      } else if (bAdelante && !bAtras) {
        a->SetModoGiroAnimal(0, 0);
        a->SetModoAvanceAnimal(7);
      } else {
        // GIRO_TECLA counts a full circle as 2^32: 22 / 360 * 4294967296 = 262470223.6, cut to
        // 262470223.
        a->SetModoGiroAnimal(bGiroA ? 1 : 2, GIRO_TECLA);
      }
    }
  }
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AplicaTeclasControl(w);
}

// Passes the hit to the receiver and, once that reports destruction, carries out the death.
void CComporElefante::Impacto(const TMensajeImpacto* pAviso) {
  if (!pAviso || !m_pImpactos) return;
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  // In invulnerable mode an allied animal ignores hits if it has no cabin or carries an ally; an
  // allied one with an empty cabin can still be hurt.
  if (g_pJuego && g_pJuego->GetInvulnerable() && m_pBicho->m_eBando == ALIADO &&
      (!h || h->CuentaPasajerosAliados() > 0))
    return;
  m_pImpactos->RecibeImpacto(*pAviso);
  if (!m_bConfigurado || !m_pImpactos->EstaDestruido()) return;
  // Cleared before the death steps, so they run once.
  m_bConfigurado = 0;
  CBicho& b = *m_pBicho;
  if (b.m_pHabitaculo) b.m_pHabitaculo->Destruye();
  if (b.m_pEncuesta) b.m_pEncuesta->SetNoDisparable();
  b.m_uFlagsBicho |= FL_BICHO_MUERTO;
  if (b.m_pMotor) b.m_pMotor->Muerete();
  m_bMoviendose = 0;
  if (g_pMundo) g_pMundo->SacaBichoDeListas(&b, FL_LISTA_SELE | FL_LISTA_VISI);
  b.m_eBando = NEUTRAL;
}

// Stopping takes two steps: when the motor gives up the initiative the animal is marked as
// stopping, and on a later tick, once slow enough, it gets its quiet pose. The slowness test
// stands first, so the pose comes one tick after the mark at the earliest.
void CComporElefante::Run() {
  if (!m_pBicho) return;
  if (m_bConfigurado) {
    Motor* m = m_pBicho->m_pMotor;
    Animador* a = m_pBicho->m_pAnimador;
    // A missing motor counts as standing still, so the stop can't hang.
    if (m_bParandose && (!m || m->GetVelocidadActual() <= 0.1f)) {
      m_bParandose = 0;
      if (a) {
        a->SetModoAvanceAnimal(0);
        a->SetModoGiroAnimal(0, 0);
        a->SetModoQuietoAnimal(1);
      }
      m_pBicho->Anim_SetCacheEstatico();
    }
    if (!(m && m->TengoIniciativaMovimiento()) && m_bMoviendose && !m_bParandose) {
      m_bMoviendose = 0;
      m_bParandose = 1;
    }
    if (m_pPasajeros) m_pPasajeros->Run();
    if (m_pAnim) m_pAnim->Run();
  }
  // Rest means exactly the same position and angle as last tick, no movement under way and nobody
  // in transit. This part also runs for a dead animal, being outside the m_bConfigurado test.
  const bool bQuieto = m_pBicho->m_Pos.vPos.x == m_vUltimaPos.x && m_pBicho->m_Pos.vPos.y == m_vUltimaPos.y &&
                       m_pBicho->m_Pos.vPos.z == m_vUltimaPos.z && m_pBicho->m_aAngulo == m_aUltimoAngulo &&
                       !m_bMoviendose && (!m_pPasajeros || m_pPasajeros->NadieEnTransito());
  m_vUltimaPos = m_pBicho->m_Pos.vPos;
  m_aUltimoAngulo = m_pBicho->m_aAngulo;
  TQuietudVehiculo::Paso(bQuieto, m_bContadorQuietud, m_iContadorQuietud, m_bCacheado);
  // An animal's animation is never frozen.
  m_pBicho->SetCacheAnim(false);
}

// The driver's offset is a plain difference of world positions, not turned by the animal's angle.
// It is zero without a driver, and also just after Run has carried a seated one.
void CComporElefante::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_pBicho) return;
  TVector3 v{0, 0, 0};
  const TPasajeroHabitaculo* c = m_pBicho->m_pHabitaculo ? m_pBicho->m_pHabitaculo->GetConductor() : nullptr;
  if (c && c->pBicho)
    v = {c->pBicho->m_Pos.vPos.x - m_pBicho->m_Pos.vPos.x, c->pBicho->m_Pos.vPos.y - m_pBicho->m_Pos.vPos.y,
         c->pBicho->m_Pos.vPos.z - m_pBicho->m_Pos.vPos.z};
  char sz[400];
  std::snprintf(sz, sizeof sz,
                "Cache:                        %s\nPos Conductor local:          %f,%f,%f\nControl por teclas:       "
                "    %s\nVel deseada:                  %f\n",
                m_bCacheado ? "ACTIVA" : "NO ACTIVA", double(v.x), double(v.y), double(v.z),
                m_bControlTeclas ? "SI" : "NO", double(m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetVelocidad() : 0.0f));
  pTraza->AddEntry(Titulo(), "GENERAL", sz);
  if (m_pAnim) m_pAnim->DebugInfo(pTraza);
  if (m_pImpactos) m_pImpactos->DebugInfo(pTraza);
}

// Saves and loads with the same sequence of calls, so the order of the fields is the format. An
// inactive or unbound behaviour ends after the base part.
int32_t CComporElefante::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  // Logs first, because the message reads the unit's token, then frees the helpers and
  // deactivates.
  auto falla = [&] {
    GLOG("ERR: %s: cuerpo guardado no valido (%s)\n", Titulo(), m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  CCampoGrabacarga c(bGraba, s);
  c.Etiqueta("ELEF", false);
  c.F32(m_fVelAtras), c.F32(m_fVelNormal), c.U32(m_aGiro);
  c.Byte(m_bControlTeclas), c.Byte(m_bMoviendose), c.Byte(m_bParandose);
  c.I32(m_iTipoImpactos);
  // A presence word tells the loader whether the helper's body follows. It is checked for a short
  // read before it decides on creating the object.
  uint32_t uAnim = m_pAnim ? 1 : 0;
  c.U32(uAnim);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pAnim.reset(uAnim ? new CGestorAnimAnimal : nullptr);
  if (m_pAnim && m_pAnim->grabacarga(bGraba, s) != 0) return falla();
  c.Vector(m_vUltimaPos), c.U32(m_aUltimoAngulo);
  uint32_t uPas = m_pPasajeros ? 1 : 0;
  c.U32(uPas);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pPasajeros.reset(uPas ? new CGestorPasajeros : nullptr);
  if (m_pPasajeros && m_pPasajeros->grabacarga(bGraba, s) != 0) return falla();
  // Of m_Info only the kind is stored; its unit pointer is filled in again below.
  c.Byte(m_bConfigurado), c.I32(m_Info.iTipo), c.Byte(m_bContadorQuietud), c.I32(m_iContadorQuietud),
      c.Byte(m_bCacheado);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // The receiver must exist before its own data is read, and its kind was read further up. It
    // has no presence word: a null one fails the whole call.
    m_pImpactos.reset(CreaGestorImpactos(m_iTipoImpactos));
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_MONTURA, &m_Info);
    m_Info.pBicho = m_pBicho;
  }
  if (!m_pImpactos || m_pImpactos->GrabaCarga(bGraba, s) != 0) return falla();
  c.Etiqueta("ELEF", false);
  return c.Bien() ? 0 : falla();
}
