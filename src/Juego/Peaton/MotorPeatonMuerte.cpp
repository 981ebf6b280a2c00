// Dying and reviving: the death that fits what the unit is doing (a body on the ground drops to
// the floor, a swimmer's body drifts and sinks, a thrown unit flies and slides out), the body
// pushed or put down, the splash of a body or a jumper entering water, and the revival.
#include <cmath>
#include <cstring>

#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/EfectoSpriteTemporal.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;

namespace {

constexpr float kPasoDeriva = 0.05f;

}  // namespace

// Joins the audible sound, the logical sound and the sprite. Without a sector the sound uses the
// unit's own scenario.
void MotorPeaton::EfectoSalpicadura(const TVector3& vPos, CSector* pSector) {
  CBicho& b = *m_pBicho;
  const int32_t iEscenario = pSector ? pSector->GetIndiceEscenario() : b.m_iEscenario;
  TocaSonidoCategoria(SECodigo("ZAMB"), vPos, iEscenario, b.m_eBando == ALIADO ? 1 : 2, nullptr, 0.75f);
  EmiteSonidoLogico(SECodigo("CHP2"), vPos, pSector, &b);
  LanzaEfectoSpriteMundo(&b, vPos, pSector, "JumpSplash01");
}

// ---- Dying ----

void MotorPeaton::Muerete() {
  // m_bPalmando makes death happen once: a second call neither opens a history entry nor restarts
  // the death.
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  ComienzaOrdenHistorial("Muerete:\t\t\t\t\t\t\t");
  m_eEstadoOrden = EJECUTANDO;
  MuereSegunActividad();
}

// Sets every death mark at once, including the one for having finished, which a death in water
// leaves until PasaAMuerto.
void MotorPeaton::PasaAMuriendo() {
  SetEstadoInterno(STIN_MURIENDO);
  m_uFlags |= FL_MUERTO;
  m_bPuedeApartarse = 0;
  m_bPalmando = 1;
  m_bHaTerminadoDePalmar = 1;
}

void MotorPeaton::PasaAMuerto() {
  SetEstadoInterno(STIN_MUERTO);
  m_bPuedeApartarse = 0;
  m_bHaTerminadoDePalmar = 1;
}

void MotorPeaton::PasaAMuriendoEnAgua() {
  CBicho& b = *m_pBicho;
  b.Anim_QuitaPosicionOrden();
  SetEstadoInterno(STIN_MURIENDO_EN_AGUA);
  m_iPasoGiro = 2 * GRADO;
  // The body starts with the full current. TickMuriendoEnAgua lowers this share on the bottom and
  // raises it again while the body is off it.
  m_fMuerteAgua = 1.0f;
  m_bPuedeApartarse = 0;
  m_bPalmando = 1;
  m_fVelZ = 0;
  m_uFlags |= FL_MUERTO;
  // 1 means the body is already under water and sinks. 0 means it floats at the surface until it
  // is moved to the diving map.
  m_byMuerteAgua = b.m_Pos.pSector && b.m_Pos.pSector->EsSubmarino() ? 1 : 0;
}

void MotorPeaton::MuereSegunActividad() {
  switch (m_eActividad) {
    case ACTIVIDAD_HORIZONTAL:
      if (m_eModoHorizontal == MH_NADANDO) return PasaAMuriendoEnAgua();
      return PasaAMuriendo();
    case ACTIVIDAD_HORIZONTAL_DE_LADO:
    case ACTIVIDAD_ESQUINA:
    case ACTIVIDAD_PEGADO_PARED:
    case ACTIVIDAD_ESTATICA:
    case ACTIVIDAD_EXTERIOR_HABITACULO:
    case ACTIVIDAD_HABITACULO: return PasaAMuriendo();
    case ACTIVIDAD_ESCALANDO: return MuereEscalando();
    case ACTIVIDAD_TREPANDO_POSTE: return MuereEnPoste();
    case ACTIVIDAD_PASANDO_CABLE: return MuereEnCable();
    case ACTIVIDAD_FACHADA: return MuereFachada();
    case ACTIVIDAD_ININTERRUMPIBLE:
      // An action that cannot be interrupted goes on playing. The unit is only marked as dying,
      // and its internal state is left alone.
      if (m_eEstadoInterno != STIN_MUERTO && !m_bPalmando) {
        m_bPalmando = 1;
        m_uFlags |= FL_MUERTO;
        return;
      }
      break;
    default: break;
  }
  // The body dies on the spot.
  PasaAMuriendo();
  // PasaAMuriendo has to run first, because PasaAMuerto sets neither FL_MUERTO nor m_bPalmando.
  PasaAMuerto();
  CumpleOrden();
}

void MotorPeaton::TickMuriendo() {
  CBicho& b = *m_pBicho;
  PasoCaida();
  // PasoCaida leaves its result in m_ptActual. An invalid or blocked step is dropped, and the body
  // tries again next tick.
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return;
  CSector* s = b.m_Pos.pSector;
  const float F = s ? s->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y) : m_ptActual.vPos.z;
  // The body lands once the candidate falls below the floor: with the floor at 10 and a candidate
  // at 9.6, it is put at 10 and dies. Without a sector both heights are equal, so it does not
  // land.
  if (F > m_ptActual.vPos.z) {
    m_ptActual.vPos.z = F;
    PasaAMuerto();
    CumpleOrden();
  }
  AplicaCandidato();
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

// ---- The flight of a thrown unit ----

void MotorPeaton::EmpiezaVuelo() {
  CBicho& b = *m_pBicho;
  SetEstadoInterno(STIN_VOLANDO_POR_LOS_AIRES);
  b.Anim_Para();
  // The variant hangs on the position and the token only.
  const TVector3& p = b.m_Pos.vPos;
  uint32_t h = uint32_t(int32_t(std::floor(double(19.0f * p.z + 13.0f * p.y + 3.0f * p.x) + 0.5)));
  const int32_t n = int32_t(std::strlen(b.m_szToken));
  const int32_t c = static_cast<signed char>(b.m_szToken[0]);
  // Adds the first character times 0 + 1 + ... + (n - 1). For position (1, 2, 3) and a four-letter
  // token starting with A, h is 86 + 65 * 6 = 476, and with m_iNumExplosiones at 3 the variant is
  // 476 % 4 = 0.
  h += uint32_t(int64_t(c) * n * (n - 1) / 2);
  const uint32_t k = h % (uint32_t(m_iNumExplosiones) + 1u);
  static const int32_t kSecuencias[] = {SEC_EXPLOSION_0, SEC_EXPLOSION_1, SEC_EXPLOSION_2, SEC_EXPLOSION_3};
  // A variant of 4 or more has no entry here and keeps the death sequence already set.
  if (k < 4) m_iSecMuerte = kSecuencias[k];
  m_iTicksEstado = peaton::TicksDeFrames(b.Anim_GetNumFrames(m_iSecMuerte)) + 1;
  // Must be tested before m_bPalmando is set below, so a unit that was already dying does not ask
  // for the sequence again.
  if (!m_bPalmando) m_peticion.SetSecLibre(m_iSecMuerte);
  m_bPalmando = 1;
  m_uFlags |= FL_MUERTO;
  m_bPuedeApartarse = 0;
}

// One step of the slide: f of the flight impulse, moved only where valid and clear of all but
// the thrower.
bool MotorPeaton::PasoVuelo(float f) {
  CBicho& b = *m_pBicho;
  m_ptActual.vVel = {f * m_vImpulsoVuelo.x, f * m_vImpulsoVuelo.y};
  CandidatoPorDesplazamiento();
  if (!EsPoseValida(&m_ptActual)) return false;
  // Touching the thrower does not stop the slide, since the two may still overlap when it starts.
  // Any other collision leaves the unit in place for this step.
  if (Colisiona(m_ptActual) && m_pBichoBloqueante != m_pAtropellador) return false;
  m_vVelocidad = m_ptActual.vVel;
  m_fZAnterior = b.m_Pos.vPos.z;
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  return true;
}

void MotorPeaton::DespegaVuelo() {
  const TVector2* v = m_pAtropellador && m_pAtropellador->m_pMotor ? m_pAtropellador->m_pMotor->GetVectorVelocidad()
                                                                   : nullptr;
  // The thrower's velocity becomes the impulse. Without a thrower, its motor or a vector, the
  // unit's own velocity is used.
  m_vImpulsoVuelo = v ? *v : m_vVelocidad;
  // One more than the ticks left, so the fraction starts below 1. With 9 left the step is 0.9
  // cubed, 0.729 of the impulse, and with 4 left it is 0.4 cubed, 0.064.
  m_iTicksVuelo = int32_t(m_iTicksEstado) + 1;
  const float t = float(m_iTicksEstado);
  const float r = t / (t + 1.0f);
  PasoVuelo(r * r * r);
  SetEstadoInterno(STIN_MURIENDO_EXPLOS_ATROPELLO);
  m_bPalmando = 1;
  m_uFlags |= FL_MUERTO;
  m_bPuedeApartarse = 0;
}

void MotorPeaton::TickVolando() {
  if (m_iTicksEstado == 0) return;
  --m_iTicksEstado;
  // Take-off waits while the unit was pushed in the previous tick, but the countdown goes on, so a
  // long push shortens the slide.
  if (m_bEmpujadoTickAnterior) return;
  DespegaVuelo();
}

void MotorPeaton::TickMuriendoExplosAtropello() {
  CBicho& b = *m_pBicho;
  // The lower bound of 1 avoids dividing by zero if no flight length was set.
  const float r = float(m_iTicksEstado) / float(std::max(1, m_iTicksVuelo));
  PasoVuelo(r * r * r);
  if (m_iTicksEstado == 0) {
    const CSector* s = b.m_Pos.pSector;
    // A slide that ends in water splashes and goes on as a sinking body. On land it ends as dead
    // and the impulse is cleared.
    if (s && (s->EsAgua() || s->EsSubmarino())) {
      EfectoSalpicadura(b.m_Pos.vPos, b.m_Pos.pSector);
      PasaAMuriendoEnAgua();
    } else {
      PasaAMuerto();
      m_vImpulsoVuelo = {0, 0};
    }
  }
  if (m_iTicksEstado != 0) --m_iTicksEstado;
}

// ---- A body in water ----

void MotorPeaton::PasoHundimiento() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  TVector2 c{0, 0};
  if (b.m_Pos.pSector) b.m_Pos.pSector->GetCorriente(&c);
  m_ptActual.vVel = {c.x * m_fMuerteAgua, c.y * m_fMuerteAgua};
  m_ptActual.vPos = {p.x + m_ptActual.vVel.x, p.y + m_ptActual.vVel.y, p.z + m_fVelZ};
  CSector* s = b.m_Pos.pSector;
  CSector* n = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y,
                                                                m_ptActual.vPos.z, s)
                               : nullptr;
  // If the way is blocked only the horizontal move is dropped, so the body can still sink where it
  // is.
  if (!n || !n->EsTransitable()) {
    m_ptActual.vPos.x = p.x, m_ptActual.vPos.y = p.y;
    n = s;
  }
  // A sector without water becomes null, so the body is not carried ashore.
  m_ptActual.pSector = n && n->EsAcuatico() ? n : nullptr;
  // Only a submerged body speeds up, reaching about -1.5 after thirty ticks. The new speed counts
  // from the next step, as this one's height is already computed.
  if (m_byMuerteAgua && m_fVelZ > -1.5f) m_fVelZ -= kPasoDeriva;
}

void MotorPeaton::TickMuriendoEnAgua() {
  CBicho& b = *m_pBicho;
  const CSector* s = b.m_Pos.pSector;
  // A body floating over a diving area is moved to the top of that map at the same x and y. This
  // comes before PasoHundimiento, which starts from the unit's position.
  if (!m_byMuerteAgua && s && s->EsAgua() && g_pMundo) {
    const int32_t e = g_pMundo->GetEscenarioDestinoBuceo(s);
    CMapaSectores* m = e >= 0 ? g_pMundo->GetMapaSectores(e) : nullptr;
    const TVector3& c = m_ptActual.vPos;
    if (CSector* t = m ? m->GetSector(c.x, c.y, c.z) : nullptr) {
      ColocaEn({c.x, c.y, m->m_fZMax}, t);
      m_byMuerteAgua = 1;
    }
  }
  PasoHundimiento();
  auto muerto = [&] {
    PasaAMuerto();
    CumpleOrden();
  };
  // A blocked body dies where it is, and the candidate is not applied.
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return muerto();
  // EsPoseValida has to refuse a null sector before this line, because PasoHundimiento can leave
  // one.
  const float F = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  // On the bottom the body is held at floor height while its drift fades, and it is dead only when
  // the drift has run out.
  if (F > m_ptActual.vPos.z) {
    m_ptActual.vPos.z = F;
    if (m_fMuerteAgua > kPasoDeriva)
      m_fMuerteAgua -= kPasoDeriva;
    else
      muerto();
  } else if (!m_byMuerteAgua && m_ptActual.vPos.z > F + 3.0f) {
    m_ptActual.vPos = b.m_Pos.vPos;
    m_ptActual.pSector = b.m_Pos.pSector;
    m_ptActual.vVel = {0, 0};
    muerto();
  } else if (m_fMuerteAgua < 1.0f) {
    m_fMuerteAgua += kPasoDeriva;
  }
  if (m_byMuerteAgua) {
    const TVector3& q = b.m_Pos.vPos;
    if (b.m_Pos.pSector) b.Anim_SetPosVisualSecundario({q.x, q.y, b.m_Pos.pSector->GetAltura(q.x, q.y)});
  }
  AplicaCandidato();
}

// ---- The body moved by others ----

int32_t MotorPeaton::EmpujaCadaver(CBicho* pEmpujador, float fFuerza) {
  if (m_eEstadoInterno != STIN_MUERTO || !pEmpujador || !m_pBicho) return 0;
  TImpulsoMotor i;
  i.pOrigen = pEmpujador;
  i.vPos = m_pBicho->m_Pos.vPos;
  // Adding 0x80000000 turns the pusher's angle by half a turn before the impulse is built.
  const TVector2 u = det::heading_vector(pEmpujador->m_aAngulo + 0x80000000u);
  i.vImpulso = {u.x * fFuerza, u.y * fFuerza};
  AplicaImpulso(&i);
  return 1;
}

// The water-contact value of the body's drawing has no animator operation yet; only the sinking
// is the motor's.
void MotorPeaton::CadaverSoltado() {
  CBicho& b = *m_pBicho;
  if (!b.m_Pos.pSector || !b.m_Pos.pSector->EsAcuatico()) return;
  // The candidate is brought to the body's position because the first water tick reads its
  // coordinates before PasoHundimiento recalculates them.
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  PasaAMuriendoEnAgua();
}

// ---- Reviving ----

void MotorPeaton::Resucita() {
  if (!m_pBicho) return;
  ComienzaOrdenHistorial("Resucita:\t\t\t\t\t\t\t");
  // The history entry is already open, so reviving a unit that is not dying is recorded as a
  // failed order.
  if (!m_bPalmando) return FallaOrden();
  m_bPalmando = 0;
  SetVelocidadDeseada(0);
  m_uFlags &= ~FL_MUERTO;
  // The state is written directly, not through SetEstadoInterno, so FL_ACTIVO is matched by hand
  // to whether that state has a tick.
  m_eEstadoInterno = STIN_SIN_HACER_NADA;
  if (FilaEstado(STIN_SIN_HACER_NADA).bTieneTick)
    m_uFlags |= FL_ACTIVO;
  else
    m_uFlags &= ~FL_ACTIVO;
  PonPoseQuietoActividad();
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
  PostInit();
}
