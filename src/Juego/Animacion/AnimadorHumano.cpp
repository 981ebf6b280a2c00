/*
 * Turns the requests made to a human unit (wound, free sequence, turn, advance, still posture)
 * into the one sequence it plays. The states are ordered by priority, the lowest number being the
 * strongest, and a request that cannot take over is remembered. The Set methods record a request
 * and, if Admite allows it, a Pon method looks up the transition from the current state and starts
 * the sequence. Each tick Run advances that sequence by time, by distance moved or by degrees
 * turned. A state that ends or loses its request is marked indefinite, Run then leaves it alone,
 * and FinTick starts the strongest request still pending.
 */
#include "Juego/Animacion/AnimadorHumano.h"

#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Animacion/AnimadorHumano_local.h"
#include "Juego/Animacion/AvancePaso_local.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/MovimientoTick.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TickAnimador_local.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// The position in each of these tables is the state or mode number, so entries cannot be
// reordered. The null entries, advance modes 14, 15 and 38, hold the place of numbers without a
// name.
const char* const kNombresEstadoHumano[] = {"HERIDO", "LIBRE", "GIRO", "AVANCE", "QUIETO"};
const char* const kNombresEstadoIndefHumano[] = {"HERIDO (Indef)", "LIBRE  (Indef)", "GIRO   (Indef)", "AVANCE (Indef)",
                                           "QUIETO (Indef)"};
const char* const kNombresAvanceHumano[] = {
    "NINGUNO", "ANDANDO", "ANDANDO_SUBIR_ESCALON", "ANDANDO_LINTERNA", "ANDANDO_DETECTOR", "ANDANDO_AMENAZANTE",
    "ANDANDO_IZQ", "ANDANDO_DER", "ANDANDO_LADO_IZQ", "ANDANDO_LADO_DER", "PEGADO_PARED_DRH", "PEGADO_PARED_IZQ",
    "ANDANDO_BAJAR_ESCALERAS", "ANDANDO_SUBIR_ESCALERAS", nullptr, nullptr, "ANDANDO_CON_CADAVER",
    "ANDANDO_ARRASTRANDO_CADAVER", "ANDANDO_CON_CAJA", "ANDANDO_CON_BIDON", "ANDANDO_AGUA", "ANDANDO_SIGILOSO",
    "CORRIENDO", "CORRIENDO_LINTERNA", "CORRIENDO_DETECTOR", "CORRIENDO_AMENAZANTE", "CORRIENDO_IZQ", "CORRIENDO_DER",
    "CORRIENDO_FRENAR", "CORRIENDO_AGUA", "ARRASTRANDO", "ESCALANDO_SUBIR", "ESCALANDO_SUBIR_MURO",
    "ESCALANDO_BAJAR", "ESCALANDO_BAJAR_MURO", "ESCALANDO_ANTIGUO", "PASANDO_CABLE", "SUBIR_PALO", nullptr,
    "NADANDO", "NADANDO_RAPIDO", "BUCEANDO", "BUCEANDO_RAPIDO", "ENCORVADO", "ENCORVADO_CORRIENDO", "PEGADO_PARED",
    "SUBIENDO_POR_FACHADA", "BAJANDO_POR_FACHADA", "MOV_POR_FACHADA_HACIA_DERECHA", "MOV_POR_FACHADA_HACIA_IZQUIERDA",
};
const char* const kNombresGiroHumano[] = {
    "NINGUNO", "PARADO_90", "PARADO_180", "ARRASTRANDOSE_90", "ARRASTRANDOSE_180", "ANDANDO_90", "ANDANDO_180",
    "CON_DETECTOR_90", "CON_DETECTOR_180", "AMENAZANTE_90", "AMENAZANTE_180", "BARRA_180", "CON_CADAVER_90",
    "CON_CADAVER_180", "ARRASTRANDO_CADAVER_90", "ARRASTRANDO_CADAVER_180", "CON_CAJA_90", "CON_CAJA_180",
    "CON_BIDON_90", "CON_BIDON_180",
};
const char* const kNombresQuietoHumano[] = {
    "NINGUNO", "DE_PIE", "DE_PIE_CON_LINTERNA", "DE_PIE_DETECTOR", "DE_PIE_AMENAZANTE", "CUERPO_A_TIERRA",
    "PEGADO_PARED", "SIGILOSO", "NADANDO", "BUCEANDO", "ESCALANDO", "ESCALANDO_MURO", "PASANDO_CABLE",
    "PASANDO_CABLE_ULTIMO_FRAME", "ENCORVADO", "ARRODILLADO", "VENTANA_LATERAL", "VENTANA_ABAJO", "VIGILANDO_VENTANA",
    "TUMBADO", "PARAPETADO_ABAJO", "APO_ALT_QUIETO", "PARAPETADO_LATERAL", "LLEVAR_MUERTO_QUIETO",
    "ARRASTRANDO_MUERTO_QUIETO", "LLEVAR_CAJA_QUIETO", "LLEVAR_BIDON_QUIETO", "MEDIA_ALTURA", "FACHADA", "POSTE",
};
const char* const kNombresHerido[] = {"NINGUNO", "ESTATICO", "ANDANDO", "CORRIENDO", "FACHADA", "ESTANDAR"};

template <size_t N>
const char* NombreHumano(const char* const (&a)[N], int32_t i) {
  // Covers negative numbers, numbers past the end and null entries alike: advance mode 38 and mode
  // 50 both give DESCONOCIDO.
  return i >= 0 && size_t(i) < N && a[i] ? a[i] : "DESCONOCIDO";
}

// Angles use the full 32-bit range for one turn, so 2^30 is 90 degrees and 2^31 is 180, and
// unsigned arithmetic wraps as the angle does.
constexpr int32_t kCuartoDeVuelta = int32_t(1) << 30;
constexpr uint32_t kMediaVuelta = uint32_t(1) << 31;

}  // namespace

const char* AnimadorHumano::NombreEstado(int32_t iEstado, bool bIndefinido) {
  return bIndefinido ? NombreHumano(kNombresEstadoIndefHumano, iEstado) : NombreHumano(kNombresEstadoHumano, iEstado);
}
const char* AnimadorHumano::NombreModoAvance(int32_t iModo) { return NombreHumano(kNombresAvanceHumano, iModo); }
const char* AnimadorHumano::NombreModoGiro(int32_t iModo) { return NombreHumano(kNombresGiroHumano, iModo); }
const char* AnimadorHumano::NombreModoQuieto(int32_t iModo) { return NombreHumano(kNombresQuietoHumano, iModo); }
const char* AnimadorHumano::NombreModoHerido(int32_t iModo) { return NombreHumano(kNombresHerido, iModo); }

// Chooses how a wound shows in a unit that moves this way: 1 standing, 2 walking, 3 running, 5 no
// wound sequence at all, only extra blood. Mode 22 gives 3 and mode 30 gives 5. Modes 28 and 45
// and those out of range give -1, which AplicaHerido turns into 1.
int32_t AnimadorHumano::ClaseHeridoDeAvance(int32_t iModo) {
  switch (iModo) {
    case 0: return 0;
    case 1: case 2: case 6: case 7: case 12: case 13: case 20: case 21: case 43: return 2;
    case 8: case 9: case 10: case 11: return 1;
    case 14: case 15: case 22: case 26: case 27: case 29: case 44: return 3;
    case 28: case 45: return -1;
    default: return iModo > 0 && iModo < NUM_MODOS_AVANCE ? 5 : -1;
  }
}

// ---- Life ----

void AnimadorHumano::ReiniciaHumano() {
  // Requests and current keys are reset together, because a stale key would choose the wrong
  // transition at the next change. -1 means no sequence, 0 no mode, and the resting state is still
  // mode 1.
  m_iEstado = QUIETO;
  m_fVelocidadLibre = 1.0f;
  m_bIndefinido = false;
  m_iClaseHerido = 0;
  m_iPeticionHerido = m_iPeticionLibre = -1;
  m_fInicioLibre = -1.0f;
  m_iPeticionGiro = 0;
  m_aAnguloGiro = 0;
  m_iPeticionAvance = 0;
  m_iPeticionQuieto = 1;
  m_aGiroAnimacion = 0;
  m_iUltimaClaseHerido = 0;
  m_iLibreActual = -1;
  m_iGiroActual = m_iAvanceActual = 0;
  m_iQuietoActual = 1;
}

int32_t AnimadorHumano::Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) {
  // The previous life is released before the fields are reset, and both come before the base
  // starts the new one.
  Libera();
  ReiniciaHumano();
  return Animador::Init(szToken, pRegistro, iEscenario, bSombraSeparada);
}

void AnimadorHumano::Libera() {
  // Skips the base's release when there is neither an initialised animator nor a controller, so
  // repeated calls do nothing.
  if (m_bInicializado || GetCtrlAnim()) Animador::Libera();
}

// ---- Admission ----

bool AnimadorHumano::PuedeReemplazar(int32_t iEstado) const {
  // Decides whether a state that has ended may be replaced by iEstado, given what is still
  // pending. With a turn pending (2), an advance (3) is refused because 3 < 3 is false, while a
  // free sequence (1) passes. FinTick will start the turn, so letting the advance in would show it
  // for a moment. A pending wound is not looked at.
  if (!m_bIndefinido) return false;
  bool b;
  if (m_iPeticionLibre != -1)
    b = iEstado < GIRO;
  else if (m_iPeticionGiro == 0)
    b = m_iPeticionAvance == 0 || iEstado < QUIETO;
  else
    b = iEstado < AVANCE;
  if (!b)
    GLOG("WAR:%20s Esta en Estado Indefinido, Se intenta poner en Estado %s pero hay otro estado pedido con mas "
         "prioridad que este \n",
         m_szPropietario ? m_szPropietario : "", NombreEstado(iEstado, true));
  return b;
}

bool AnimadorHumano::Admite(int32_t iEstado) const {
  // A request enters if it is at least as strong as the current state: over an advance (3) a turn
  // (2) enters and a still posture (4) does not. A wound enters over everything.
  return iEstado == HERIDO || m_iEstado >= iEstado || PuedeReemplazar(iEstado);
}

void AnimadorHumano::Indefine(int32_t iEstado) {
  // Withdrawing a request ends the state only when that state is the one playing. Otherwise just
  // the pending request is gone and the current sequence goes on.
  if (m_iEstado == iEstado) m_bIndefinido = true;
}

int32_t AnimadorHumano::ClaveActual() const {
  // The sequence or mode being left, half of the key for the transition lookup. The Pon methods
  // must call this before they change m_iEstado or the current mode. A wound has no key, and they
  // skip the lookup for it.
  switch (m_iEstado) {
    case LIBRE: return m_iLibreActual;
    case GIRO: return m_iGiroActual;
    case AVANCE: return m_iAvanceActual;
    case QUIETO: return m_iQuietoActual;
    default: return -1;
  }
}

// ---- Requests ----

void AnimadorHumano::SetSecHerido(int32_t iSecuencia) {
  m_iPeticionHerido = iSecuencia;
  AplicaHerido(iSecuencia);
}

void AnimadorHumano::QuitaSecHerido() {
  m_iPeticionHerido = -1;
  Indefine(HERIDO);
}

void AnimadorHumano::SetSecLibre(int32_t iSecuencia, float fInicio, float fVelocidad) {
  if (iSecuencia == -1) {
    GLOG("ERR:%20s %14s Llamaron Anim_SetSecLibre Con Sec ERRONEO\n", m_szPropietario ? m_szPropietario : "",
         NombreEstado(m_iEstado, m_bIndefinido));
    return;
  }
  // The request is stored before it is tested, so one refused now, during a wound for example, is
  // started by ReevaluaEstado with its own start and speed.
  m_fInicioLibre = fInicio;
  m_iPeticionLibre = iSecuencia;
  m_fVelocidadLibre = fVelocidad;
  if (Admite(LIBRE)) PonLibre(iSecuencia, fInicio);
}

void AnimadorHumano::SetVelocidadSecLibre(float fVelocidad) {
  // NaN is tested explicitly because it compares false with 0 and would slip past the second test.
  m_fVelocidadLibre = (std::isnan(fVelocidad) || fVelocidad < 0) ? 0.0f : fVelocidad;
}

void AnimadorHumano::QuitaSecLibre() {
  m_iPeticionLibre = -1;
  m_fInicioLibre = -1.0f;
  Indefine(LIBRE);
}

void AnimadorHumano::SetModoGiro(int32_t iModo, uint32_t aAngulo) {
  // A real turn cuts a wound short. The wound has to become indefinite first, since Admite would
  // otherwise refuse everything but another wound.
  if (m_iEstado == HERIDO && iModo != 0) {
    m_iPeticionHerido = -1;
    m_bIndefinido = true;
  }
  // The raw angle is kept with its side for a turn that must wait. If the turn starts now, PonGiro
  // replaces it with the absolute angle.
  m_aAnguloGiro = int32_t(aAngulo);
  if (iModo == 0) {
    m_iPeticionGiro = 0;
    Indefine(GIRO);
    return;
  }
  if (Admite(GIRO)) PonGiro(iModo, aAngulo);
  m_iPeticionGiro = iModo;
}

uint8_t AnimadorHumano::SetModoAvance(int32_t iModo) {
  // Wounds of class 2 and 3 have walking and running sequences of their own, so they play on while
  // the unit advances; the other classes are cut short.
  if (m_iEstado == HERIDO && m_iClaseHerido != 2 && m_iClaseHerido != 3 && iModo != 0) {
    m_iPeticionHerido = -1;
    m_bIndefinido = true;
  }
  if (iModo == 0) {
    m_iPeticionAvance = 0;
    Indefine(AVANCE);
    return uint8_t(m_iEstado);
  }
  // Returns 0 for a request that has to wait and 1 for one in force; withdrawing returns the
  // current state's number instead.
  if (!Admite(AVANCE)) {
    m_iPeticionAvance = iModo;
    return 0;
  }
  const uint8_t r = PonAvance(iModo);
  // Stored after PonAvance, which compares the new mode with the previous request. Stored earlier,
  // every change of mode would look like a repetition and start nothing.
  m_iPeticionAvance = iModo;
  return r;
}

void AnimadorHumano::SetModoQuieto(int32_t iModo) {
  // A standing wound (class 1) already suits a still unit, so it is left to finish; the moving
  // ones are cut short.
  if (m_iEstado == HERIDO && m_iClaseHerido != 1 && iModo != 0) {
    m_iPeticionHerido = -1;
    m_bIndefinido = true;
  }
  if (Admite(QUIETO)) PonQuieto(iModo);
  // Also stored after the Pon call, for the same comparison. The still request has no withdrawal
  // of its own, as it is what the unit falls back to.
  m_iPeticionQuieto = iModo;
}

void AnimadorHumano::ReevaluaEstado() {
  // Takes the pending requests from strongest to weakest. With a turn and an advance both pending
  // the turn starts, and the advance waits until the turn is withdrawn.
  if (m_iPeticionLibre != -1)
    PonLibre(m_iPeticionLibre, m_fInicioLibre);
  else if (m_iPeticionGiro != 0)
    PonGiro(m_iPeticionGiro, uint32_t(m_aAnguloGiro));
  else if (m_iPeticionAvance != 0)
    PonAvance(m_iPeticionAvance);
  else
    PonQuieto(m_iPeticionQuieto);
}

void AnimadorHumano::FinTick() {
  // Runs after the tick's requests and Run, so several changes in one tick end in a single choice
  // of state.
  if (m_bIndefinido && m_bInicializado) ReevaluaEstado();
}

void AnimadorHumano::ActualizaVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken) {
  // A walking unit's advance inline; every other state through Run, which tests again.
  auto run = [this] {
    // RunAvance tests neither flag, so the conditions that Run checks are repeated here before
    // going straight to it.
    if (m_iEstado == AVANCE && !m_bIndefinido && !m_bPuestaEsteTick)
      RunAvance();
    else
      AnimadorHumano::Run();
  };
  TickVisible(pSector, aAngulo, x, y, z, szToken, run, [this] { AnimadorHumano::FinTick(); });
}

// ---- Starting sequences ----

void AnimadorHumano::PonLibre(int32_t iSecuencia, float fInicio) {
  const TTransicion t = m_iEstado == HERIDO ? TTransicion{}
                                             : BuscaTransicion(humano::Transiciones(), m_iEstado, LIBRE,
                                                               ClaveActual(), iSecuencia);
  // The transition above needed the old state and key; from here on the fields describe the new
  // one. Leaving a wound uses a default transition, as wounds have no key.
  m_iEstado = LIBRE;
  m_iLibreActual = iSecuencia;
  m_bIndefinido = false;
  if (iSecuencia == -1) return;
  PonSecuencia(iSecuencia, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, fInicio, true);
  EventosNodosHasta(fInicio);
  if (EsAvanceManual()) AplicaAvanceManual();
}

void AnimadorHumano::PonGiro(int32_t iModo, uint32_t aAngulo) {
  const TTransicion t = m_iEstado == HERIDO ? TTransicion{}
                                             : BuscaTransicion(humano::Transiciones(), m_iEstado, GIRO,
                                                               ClaveActual(), iModo);
  m_iEstado = GIRO;
  m_bIndefinido = false;
  m_iGiroActual = iModo;
  // Angles from half a turn up mean a turn to the right. 270 degrees is 0xC0000000; its negation
  // wraps to 0x40000000, a right turn of 90.
  const bool bDerecha = aAngulo >= kMediaVuelta;
  const uint32_t aAbsoluto = bDerecha ? uint32_t(0) - aAngulo : aAngulo;
  if (iModo > 0 && iModo < NUM_MODOS_GIRO) {
    const humano::TGiro& g = humano::Giro(iModo);
    // The angle the chosen animation covers, a half or a quarter turn, whatever was asked for. Run
    // hands both to CorrigeAnguloGiro.
    m_aGiroAnimacion = g.bMedia ? int32_t(kMediaVuelta) : kCuartoDeVuelta;
    PonSecuencia(bDerecha ? g.iDerecha : g.iIzquierda, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, -1.0f, true);
  }
  // From here on the angle has no side, which is what Run needs to spread the sequence's frames
  // over the turn.
  m_aAnguloGiro = int32_t(aAbsoluto);
}

uint8_t AnimadorHumano::PonAvance(int32_t iModo) {
  // Asking again for the mode already playing must not restart its sequence. An indefinite state
  // skips this test, because ReevaluaEstado passes the stored request itself and it has to start.
  if (m_iEstado == AVANCE && !m_bIndefinido) {
    if (iModo == m_iPeticionAvance) return 1;
    // Modes 41 and 42 swap without touching the sequence. The caller then stores the new mode, and
    // RunAvance takes its step from there.
    if ((iModo == 41 && m_iPeticionAvance == 42) || (iModo == 42 && m_iPeticionAvance == 41)) {
      m_iAvanceActual = iModo;
      return 1;
    }
  }
  const TTransicion t = m_iEstado == HERIDO ? TTransicion{}
                                             : BuscaTransicion(humano::Transiciones(), m_iEstado, AVANCE,
                                                               ClaveActual(), iModo);
  m_iEstado = AVANCE;
  m_bIndefinido = false;
  m_iAvanceActual = iModo;
  const int32_t iSecuencia = humano::SecuenciaAvance(iModo);
  // A mode without a sequence still becomes the state, and the previous sequence stays in place.
  // Mode 33 starts at frame 21; the rest pass -1.
  if (iSecuencia != -1)
    PonSecuencia(iSecuencia, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, iModo == 33 ? 21.0f : -1.0f, true);
  return 1;
}

void AnimadorHumano::PonQuieto(int32_t iModo) {
  // As in PonAvance, a repeated mode is left playing unless the state is indefinite.
  if (m_iEstado == QUIETO && !m_bIndefinido && iModo == m_iPeticionQuieto) return;
  TTransicion t;
  if (m_iEstado == HERIDO)
    t = TTransicion{true, true, 5, false};
  else
    t = BuscaTransicion(humano::Transiciones(), m_iEstado, QUIETO, ClaveActual(), iModo);
  m_iEstado = QUIETO;
  m_bIndefinido = false;
  m_iQuietoActual = iModo;
  if (iModo == 0) {
    GLOG("ERR: Se Esta lanzando Quieto y esta en modo NINGUNO %s\n", m_szPropietario ? m_szPropietario : "");
    return;
  }
  const int32_t iSecuencia = humano::SecuenciaQuieto(iModo);
  if (iSecuencia == -1) return;
  // Mode 13 holds the end of its sequence: with 30 frames it starts at frame 29.
  const float fInicio = iModo == 13 ? float(GetNumFrames(iSecuencia) - 1) : -1.0f;
  PonSecuencia(iSecuencia, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, fInicio, true);
}

// ---- Wounds ----

int32_t AnimadorHumano::GetModoHerido() const {
  // Works out the class from what the unit would be doing without the wound. During a wound or a
  // free sequence the pending requests tell; with no advance pending it is 1, or 0 if there is no
  // still mode either.
  switch (m_iEstado) {
    case HERIDO:
    case LIBRE:
      if (m_iPeticionAvance == 0) return m_iPeticionQuieto != 0 ? 1 : 0;
      return ClaseHeridoDeAvance(m_iPeticionAvance);
    case AVANCE: return ClaseHeridoDeAvance(m_iPeticionAvance);
    case GIRO:
    case QUIETO: return 1;
    default: return 0;
  }
}

bool AnimadorHumano::SoportaModoHerido(int32_t iClase) const {
  // Classes 2 and 3 need sequences that not every definition has. Classes 4 and -1 are not
  // supported, so AplicaHerido shows them as 1.
  switch (iClase) {
    case 0: case 1: case 5: return true;
    case 2: return TieneSecuencia(SEC_ANDAR_HERIDO);
    case 3: return TieneSecuencia(SEC_CORRER_HERIDO);
    default: return false;
  }
}

void AnimadorHumano::AplicaHerido(int32_t iSecuencia) {
  // The old class is kept because a wound already playing is replaced only when it was a standing
  // one and the unit now has an advance pending.
  const int32_t iViejo = m_iClaseHerido;
  m_iClaseHerido = GetModoHerido();
  if (!SoportaModoHerido(m_iClaseHerido)) m_iClaseHerido = 1;
  switch (m_iEstado) {
    case HERIDO:
      // The unit now moves in a way that shows no wound sequence, so the wound ends and FinTick
      // resumes the movement.
      if (m_iClaseHerido == 5) {
        m_iPeticionHerido = -1;
        m_bIndefinido = true;
      } else if (iViejo == 1 && m_iPeticionAvance != 0 && iSecuencia != -1) {
        PonHerido(iSecuencia, true, true, 10, false);
      }
      break;
    case AVANCE:
    case QUIETO:
      // A wound cuts into an advance or a still posture at once, but blends for 4 ticks out of a
      // free sequence or a turn.
      if (iSecuencia != -1) PonHerido(iSecuencia, false, false, 0, false);
      break;
    case LIBRE:
    case GIRO:
      if (iSecuencia != -1) PonHerido(iSecuencia, false, true, 4, false);
      break;
    default: break;
  }
}

void AnimadorHumano::PonHerido(int32_t iSecuencia, bool bDada, bool bMezcla, int32_t iTicks, bool bSincronizada) {
  m_bIndefinido = false;
  // From here m_iClaseHerido is 0, 1, 2, 3 or 5, since AplicaHerido replaces the others. Classes 2
  // and 3 ignore the sequence asked for and play their own.
  m_iUltimaClaseHerido = m_iClaseHerido;
  int32_t iPoner = -1;
  switch (m_iClaseHerido) {
    case 0:
    case 1:
      m_iEstado = HERIDO;
      GLOG("ERR: Intentando poner secuencia invalida de Herido. A algun bicho le falta una secuencia de herido.\n");
      iPoner = iSecuencia;
      break;
    case 2:
      m_iEstado = HERIDO;
      iPoner = SEC_ANDAR_HERIDO;
      break;
    case 3:
      m_iEstado = HERIDO;
      iPoner = SEC_CORRER_HERIDO;
      break;
    case 5:
      // No wound sequence is set: the state is the advance, and the extra blood alone shows the
      // hit.
      m_iEstado = AVANCE;
      PonSangreExtra(true);
      break;
    default: break;
  }
  // Wound sequences start at frame 3.
  if (iPoner != -1) PonSecuencia(iPoner, bDada, bMezcla, iTicks, bSincronizada, 3.0f, true);
}

// ---- The tick ----

void AnimadorHumano::Run() {
  // An indefinite state waits for FinTick, and a sequence set during this tick keeps its starting
  // frame until the next one.
  if (m_bIndefinido || m_bPuestaEsteTick) return;
  // A walking unit's tick, the most common, goes straight on (and needs nothing kept for after).
  if (m_iEstado == AVANCE) return RunAvance();
  switch (m_iEstado) {
    case HERIDO: RunHerido(); break;
    case LIBRE:
      if (EsAvanceManual())
        AplicaAvanceManual();
      else
        Avanza(m_fVelocidadLibre);
      AvanzaMezcla();
      // Only a sequence of this kind withdraws its own request on ending; the others last until
      // QuitaSecLibre or a stronger request.
      if (EsPonerYOlvidar() && HaTerminado()) {
        m_iPeticionLibre = -1;
        m_fInicioLibre = -1.0f;
        Indefine(LIBRE);
      }
      break;
    case GIRO: {
      CorrigeAnguloGiro(uint32_t(m_aGiroAnimacion), uint32_t(m_aAnguloGiro));
      float fFrames = 0;
      const bool bAmenazante = m_iGiroActual == 9 || m_iGiroActual == 10;
      // The frames follow the degrees really turned, so the sequence ends with the turn: 30 frames
      // over 90 degrees, with 6 turned this tick, advance 2. The tests below keep a zero angle out
      // of the division, and modes 9 and 10 get 0 frames. A turn does not end here; it lasts until
      // SetModoGiro(0).
      const double fGrados = std::fabs(det::degrees_from_angle(uint32_t(m_aAnguloGiro)));
      if (m_iGiroActual > 0 && m_iGiroActual < NUM_MODOS_GIRO && !bAmenazante && m_aAnguloGiro != 0 && fGrados > 0)
        fFrames = float(double(m_fLongitud) / fGrados * GradosGiroTick(m_aAngulo, m_aAnguloAnterior));
      AvanzaYMezcla(fFrames);
      break;
    }
    case AVANCE: RunAvance(); break;
    case QUIETO:
      if (EsAvanceManual())
        AplicaAvanceManual();
      else
        Avanza(1.0f);
      AvanzaMezcla();
      break;
    default: break;
  }
}

void AnimadorHumano::RunHerido() {
  // Passing -1 only works out the class again, without starting a sequence. A unit hit while
  // turning gets class 1; if advance mode 22 was pending, it becomes 3 here when the running wound
  // exists.
  if (m_iClaseHerido == 1 && m_iPeticionAvance != 0) AplicaHerido(-1);
  const TMovimientoTick mov = MovimientoTick(m_vPosicionAnterior, m_vPosicion, m_aAnguloAnterior, m_aAngulo);
  const float fPasoSec = GetPasoAvance();
  switch (m_iClaseHerido) {
    case 1:
      // Without a still posture to return to, a standing wound is ended at once.
      if (m_iPeticionQuieto == 0) {
        m_iPeticionHerido = -1;
        Indefine(HERIDO);
        return;
      }
      [[fallthrough]];
    case 0:
      AvanzaYMezcla(1.0f);
      break;
    case 2:
    case 3: {
      if (!m_pSecuencia) break;
      const bool bAndando = m_iClaseHerido == 2;
      // The turn counts as distance too, so a unit wounded while turning on the spot keeps
      // stepping: 90 degrees add 12.5 units walking and 20 running.
      const double fDistancia = bAndando ? mov.fHorizontal + mov.fGrados * 5.0 / 36.0 : mov.fEspacial + mov.fGrados * 2.0 / 9.0;
      // Without a step in the sequence, 52 units walking or 120 running stand for its whole
      // length: 5.2 units walked with 20 frames advance 2.
      const double fPaso = fPasoSec > 0 ? fPasoSec : (bAndando ? 52.0 : 120.0);
      float fFrames = float(fDistancia / fPaso * m_fLongitud);
      // A unit that hardly moves still gets one frame, otherwise the wound would never reach its
      // end and release the state.
      if (fFrames < 0.5f) fFrames = 1.0f;
      AvanzaYMezcla(fFrames);
      break;
    }
    default: break;
  }
  // The wound's request goes with it, and FinTick then returns to the strongest pending one.
  if (HaTerminado()) {
    m_iPeticionHerido = -1;
    Indefine(HERIDO);
  }
}

namespace {

using humano::EDistancia;

// The tick's move as an advance mode measures it, without the turn's part. Each measure converts
// only the coordinates it reads.
inline double Distancia(const Animador& a, EDistancia e) {
  // The subtraction is done in double, so a small move far from the origin loses no further
  // precision.
  const auto d = [&a](float TVector3::*c) { return double(a.m_vPosicion.*c) - a.m_vPosicionAnterior.*c; };
  if (e == EDistancia::VERTICAL) {
    const double dz = d(&TVector3::z);
    return dz < 0 ? -dz : dz;
  }
  const double dx = d(&TVector3::x), dy = d(&TVector3::y);
  if (e == EDistancia::HORIZONTAL_GIRO || e == EDistancia::HORIZONTAL) return RaizDeCuadrados(dx * dx + dy * dy);
  const double dz = d(&TVector3::z);
  return RaizDeCuadrados(dx * dx + dy * dy + dz * dz);
}

// Frames to advance for a distance: over the step (the sequence's own when the mode takes it)
// at the model's scale, times the sequence's length.
inline float Frames(const Animador& a, const humano::TPasoAvance& p, double fDistancia) {
  // The sequence must not be null here; RunAvance has checked it before calling.
  const float fPasoSec = a.m_pSecuencia->m_fPasoAvance;
  const double fPaso = p.bPasoSecuencia && fPasoSec > 0 ? fPasoSec : p.fPaso;
  const double fEscala = a.GetCtrlAnim() ? a.GetCtrlAnim()->GetEscala() : 1.0;
  // A move of 4 units with a step of 80, scale 1 and 40 frames advances 2 frames; at scale 2 the
  // step covers 160 and it advances 1. A zero step or scale gives no frames instead of a division
  // by zero.
  return fPaso * fEscala != 0 ? float(fDistancia / (fPaso * fEscala) * a.m_fLongitud) : 0.0f;
}

// A turning unit of a mode that counts the turn: the tick's degrees times 5/36 (horizontal) or
// 11/36 (spatial) are added to the distance. Out of line, so that the straight walk's tick keeps
// no registers across a call.
[[gnu::noinline]] void AvanzaGirando(AnimadorHumano& a, const humano::TPasoAvance& p) {
  // RunAvance sends only the two measures that count the turn, so whatever is not the horizontal
  // one is the spatial one.
  const double fFactor = p.eDistancia == EDistancia::HORIZONTAL_GIRO ? 5.0 : 11.0;
  const double fDistancia = Distancia(a, p.eDistancia) + GradosGiroTick(a.m_aAngulo, a.m_aAnguloAnterior) * fFactor / 36.0;
  a.AvanzaYMezcla(Frames(a, p, fDistancia));
}

}  // namespace

void AnimadorHumano::RunAvance() {
  // The step comes from the requested mode, not from m_iAvanceActual. A mode without a distance,
  // or a missing sequence, advances 0 frames.
  const humano::TPasoAvance& p = humano::PasoAvance(m_iPeticionAvance);
  if (p.eDistancia == EDistancia::NADA || !m_pSecuencia) return AvanzaYMezcla(0.0f);
  // Without a turn the turn's part is +0, which adds nothing to a distance: spare its division.
  if (m_aAngulo != m_aAnguloAnterior &&
      (p.eDistancia == EDistancia::HORIZONTAL_GIRO || p.eDistancia == EDistancia::ESPACIAL_GIRO))
    return AvanzaGirando(*this, p);
  // AvanzaYMezcla, inline: the straight walk's tick.
  AvanzaPaso(Frames(*this, p, Distancia(*this, p.eDistancia)), true);
}

// ---- Debug and saving ----

bool AnimadorHumano::DebugInfo(DebugTraceList* pTraza) {
  Animador::DebugInfo(pTraza);
  // The base has already been called with the same pointer; without a list there is nothing to add
  // and the result is false.
  if (!pTraza) return false;
  char sz[512];
  const char* szLibre = GetGlobalSequenceName(m_iPeticionLibre);
  std::snprintf(sz, sizeof sz,
                "Estado = %s\nModoQuieto = %s\nModoAvance = %s\nModoGiro = %s\nModoHerido = %s\n"
                "PasoAnimActualAvance = %g\nSecuencia Libre = %s (%d)\n",
                NombreEstado(m_iEstado, m_bIndefinido), NombreModoQuieto(m_iPeticionQuieto),
                NombreModoAvance(m_iPeticionAvance), NombreModoGiro(m_iPeticionGiro), NombreModoHerido(m_iClaseHerido),
                double(m_fLongitud), szLibre ? szLibre : "", m_iPeticionLibre);
  pTraza->AddEntry("AnimadorHumano", "", sz);
  return true;
}

bool AnimadorHumano::CampoValido() const {
  // Sequences may be -1, meaning none, but modes may not, because they index tables. Angles and
  // speeds are not checked here.
  auto secuencia = [](int32_t i) { return i >= -1 && i < NUM_SECUENCIAS_GLOBALES; };
  auto en = [](int32_t i, int32_t n) { return i >= 0 && i < n; };
  return en(m_iEstado, NUM_ESTADOS) && en(m_iClaseHerido, NUM_MODOS_HERIDO) && en(m_iUltimaClaseHerido, NUM_MODOS_HERIDO) &&
         secuencia(m_iPeticionHerido) && secuencia(m_iPeticionLibre) && secuencia(m_iLibreActual) &&
         en(m_iPeticionGiro, NUM_MODOS_GIRO) && en(m_iGiroActual, NUM_MODOS_GIRO) &&
         en(m_iPeticionAvance, NUM_MODOS_AVANCE) && en(m_iAvanceActual, NUM_MODOS_AVANCE) &&
         en(m_iPeticionQuieto, NUM_MODOS_QUIETO) && en(m_iQuietoActual, NUM_MODOS_QUIETO);
}

int32_t AnimadorHumano::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // The reset comes before the base's load, so an uninitialised record, which ends two lines
  // below, leaves the default requests.
  if (!bGraba) ReiniciaHumano();
  if (Animador::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  c.F32(m_fVelocidadLibre);
  // The flag takes four bytes, and a load accepts only 0 or 1 in the first.
  uint8_t aIndef[4] = {uint8_t(m_bIndefinido ? 1 : 0), 0, 0, 0};
  c.Bytes(aIndef, 4);
  for (int32_t* p : {&m_iClaseHerido, &m_iPeticionHerido, &m_iPeticionLibre}) c.I32(*p);
  c.F32(m_fInicioLibre);
  // Both the requests and the current keys are saved: the first decide what follows, the second
  // which transition leads there. Their order is the format.
  for (int32_t* p : {&m_iPeticionGiro, &m_aAnguloGiro, &m_iPeticionAvance, &m_iPeticionQuieto, &m_aGiroAnimacion,
                     &m_iUltimaClaseHerido, &m_iLibreActual, &m_iGiroActual, &m_iAvanceActual, &m_iQuietoActual})
    c.I32(*p);
  if (!bGraba) m_bIndefinido = aIndef[0] != 0;
  if (c.Bien() && (bGraba || (aIndef[0] <= 1 && CampoValido()))) return 0;
  // A cut record or a value out of range drops the whole animator, base part included, so that no
  // bad mode is left to index a table later.
  if (!bGraba) {
    GLOG("ERR: AnimadorHumano: registro grabado no valido (%s)\n", c.Bien() ? "valores fuera de rango" : "cortado");
    ReiniciaHumano();
    Libera();
  }
  return 1;
}
