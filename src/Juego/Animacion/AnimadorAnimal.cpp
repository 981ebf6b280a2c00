/*
 * Turns requests for a free sequence, a turn, an advance or standing still into the sequence an
 * animal plays. Each kind of request is remembered separately, and they rank in that order: a
 * request starts its state at once if nothing higher holds the animal, and otherwise is only
 * stored. Withdrawing the request behind the current state, or the end of a one-shot free
 * sequence, marks the state undefined; playback then stands still until another request call
 * chooses a state, as stored requests are not resumed by themselves. In each tick, turns and
 * advances take their frames from how far the animal really turned or moved, while the other two
 * run at a set speed or by manual advance.
 */
#include "Juego/Animacion/AnimadorAnimal.h"

#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Animacion/MovimientoTick.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TransicionesEstados.h"
#include "Utils/CampoGrabacarga.h"

namespace {

using A = AnimadorAnimal;

const char* const kNombresEstado[] = {"LIBRE", "GIRO", "AVANCE", "QUIETO"};
const char* const kNombresEstadoIndef[] = {"LIBRE  (Indef)", "GIRO   (Indef)", "AVANCE (Indef)", "QUIETO (Indef)"};
const char* const kNombresAvance[] = {"NINGUNO", "AVANZANDO", "AVANZANDO_IZQ", "AVANZANDO_DER",
                                      nullptr,   nullptr,     nullptr,         "RETROCEDIENDO"};
const char* const kNombresGiro[] = {"NINGUNO", "PARADO_22_IZ", "PARADO_22_DER"};
const char* const kNombresQuieto[] = {"NINGUNO", "DE_PIE"};

// Covers both an index outside the table and a hole in it: advance mode 5 is in range but its
// entry is null, so it gives DESCONOCIDO just as 8 does.
template <size_t N>
const char* Nombre(const char* const (&a)[N], int32_t i) {
  return i >= 0 && size_t(i) < N && a[i] ? a[i] : "DESCONOCIDO";
}

// Each row opens with the old mode and the new one. Mode 7 is paired only with 1 and 4, in both
// directions; a change such as 2 to 7 has no row.
const TFilaTransicion kAvanceAAvance[] = {
    {1, 2, 5, true}, {1, 3, 5, true}, {1, 7, 5, true}, {1, 4, 5, true}, {1, 5, 5, true}, {1, 6, 5, true},
    {2, 1, 5, true}, {2, 3, 5, true}, {2, 4, 5, true}, {2, 5, 5, true}, {2, 6, 5, true},
    {3, 1, 5, true}, {3, 2, 5, true}, {3, 4, 5, true}, {3, 5, 5, true}, {3, 6, 5, true},
    {7, 1, 5, true}, {7, 4, 5, true},
    {4, 5, 5, true}, {4, 6, 5, true}, {4, 7, 5, true}, {4, 1, 5, true}, {4, 2, 5, true}, {4, 3, 5, true},
    {5, 4, 5, true}, {5, 6, 5, true}, {5, 1, 5, true}, {5, 2, 5, true}, {5, 3, 5, true},
    {6, 4, 5, true}, {6, 5, 5, true}, {6, 1, 5, true}, {6, 2, 5, true}, {6, 3, 5, true},
};

// All rows lead to quiet mode 1, the one mode for which PonQuieto starts a sequence. Mode 7 has 20
// like the running modes 4 to 6, although it plays the walking sequence.
const TFilaTransicion kAvanceAQuieto[] = {
    {1, 1, 15, true}, {2, 1, 15, true}, {3, 1, 15, true},
    {4, 1, 20, true}, {5, 1, 20, true}, {6, 1, 20, true}, {7, 1, 20, true},
};

// No row of these tables has the sentinel key (0 for modes, -1 for sequences), so reading them
// whole gives what stopping at a sentinel would.
std::span<const TTablaTransicion> Transiciones() {
  // Static because the returned span only views the array, which must outlive the call.
  static const TTablaTransicion kTablas[] = {
      {A::LIBRE, A::LIBRE, TablaLibreALibre()},
      {A::AVANCE, A::AVANCE, kAvanceAAvance},
      {A::AVANCE, A::QUIETO, kAvanceAQuieto},
  };
  return kTablas;
}

}  // namespace

const char* AnimadorAnimal::NombreEstado(int32_t iEstado, bool bIndefinido) {
  return bIndefinido ? Nombre(kNombresEstadoIndef, iEstado) : Nombre(kNombresEstado, iEstado);
}
const char* AnimadorAnimal::NombreModoAvance(int32_t iModo) { return Nombre(kNombresAvance, iModo); }
const char* AnimadorAnimal::NombreModoGiro(int32_t iModo) { return Nombre(kNombresGiro, iModo); }
const char* AnimadorAnimal::NombreModoQuieto(int32_t iModo) { return Nombre(kNombresQuieto, iModo); }

// A free sequence uses -1 for none, since 0 is a valid sequence number; turn and advance use 0.
// Quiet starts at mode 1, the state to fall back on.
void AnimadorAnimal::ReiniciaAnimal() {
  m_iEstado = QUIETO;
  m_uReservado = 0;
  m_bIndefinido = false;
  m_iPeticionLibre = -1;
  m_fInicioLibre = -1.0f;
  m_fVelocidadLibre = 1.0f;
  m_iPeticionGiro = 0;
  m_aAnguloGiro = m_aGiroAnimacion = 0;
  m_iPeticionAvance = 0;
  m_iPeticionQuieto = 1;
  m_iLibreActual = -1;
  m_iGiroActual = m_iAvanceActual = 0;
  m_iQuietoActual = 1;
}

int32_t AnimadorAnimal::Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) {
  Libera();
  ReiniciaAnimal();
  if (szToken && pRegistro) Animador::Init(szToken, pRegistro, iEscenario, bSombraSeparada);
  // Success is read from the flag rather than from the base call, so a null token or record also
  // ends here.
  return m_bInicializado ? 0 : 1;
}

void AnimadorAnimal::Libera() {
  if (m_bInicializado || GetCtrlAnim()) Animador::Libera();
}

void AnimadorAnimal::Aviso(int32_t iEstado) const {
  GLOG("WAR: %20s Esta en Estado Indefinido, Se intenta poner en Estado %s pero hay otro estado pedido con mas "
       "prioridad que este\n",
       m_szPropietario ? m_szPropietario : "", NombreEstado(iEstado, true));
}

// The key of what is playing now, read by the lookup in each Pon method. It must be taken before
// the state or the current modes change: going from advance mode 2 to quiet mode 1 has to search
// AVANCE to QUIETO with 2 and 1, which finds the row with 15.
int32_t AnimadorAnimal::ClaveActual() const {
  switch (m_iEstado) {
    case LIBRE: return m_iLibreActual;
    case GIRO: return m_iGiroActual;
    case AVANCE: return m_iAvanceActual;
    default: return m_iQuietoActual;
  }
}

// ---- Requests ----

void AnimadorAnimal::SetSecLibre(int32_t iSecuencia, float fInicio, float fVelocidad) {
  if (iSecuencia == -1) {
    GLOG("ERR:%20s %14s Llamaron Anim_SetSecLibre Con Sec ERRONEO\n", m_szPropietario ? m_szPropietario : "",
         NombreEstado(m_iEstado, m_bIndefinido));
    return;
  }
  m_iPeticionLibre = iSecuencia;
  m_fInicioLibre = fInicio;
  m_fVelocidadLibre = fVelocidad;
  // Free sequences rank highest, so no state is checked, and PonLibre has no test for repeats:
  // asking for the same sequence again restarts it.
  PonLibre(iSecuencia, fInicio);
}

void AnimadorAnimal::SetVelocidadSecLibre(float fVelocidad) {
  m_fVelocidadLibre = fVelocidad >= 0 ? fVelocidad : 0.0f;  // NaN compares false: 0
}

void AnimadorAnimal::QuitaSecLibre() {
  m_iPeticionLibre = -1;
  m_fInicioLibre = -1.0f;
  // m_iLibreActual is left alone so that the next state can still look up its transition from this
  // sequence.
  if (m_iEstado == LIBRE) m_bIndefinido = true;
}

void AnimadorAnimal::SetModoGiroAnimal(int32_t iModo, uint32_t aAngulo) {
  m_aAnguloGiro = int32_t(aAngulo);
  if (iModo == 0) {
    m_iPeticionGiro = 0;
    if (m_iEstado == GIRO) m_bIndefinido = true;
    return;
  }
  if (m_iEstado != LIBRE)
    PonGiro(iModo, aAngulo);
  else if (m_bIndefinido && m_iPeticionLibre == -1)
    PonGiro(iModo, aAngulo);
  else if (m_bIndefinido)
    Aviso(GIRO);
  // Stored after PonGiro, which compares the new mode with the old request to spot a repeat.
  // Stored earlier, a change from mode 1 to 2 would compare 2 with 2 and be ignored. The advance
  // and quiet setters keep the same order.
  m_iPeticionGiro = iModo;
}

void AnimadorAnimal::SetModoAvanceAnimal(int32_t iModo) {
  if (iModo == 0) {
    m_iPeticionAvance = 0;
    if (m_iEstado == AVANCE) m_bIndefinido = true;
    return;
  }
  if (m_iEstado == AVANCE || m_iEstado == QUIETO)
    PonAvance(iModo);
  else if (m_bIndefinido && m_iPeticionLibre == -1 && m_iPeticionGiro == 0)
    PonAvance(iModo);
  else if (m_bIndefinido)
    Aviso(AVANCE);
  m_iPeticionAvance = iModo;
}

void AnimadorAnimal::SetModoQuietoAnimal(int32_t iModo) {
  // Quiet does not interrupt a defined higher state. To stop a walking animal, call
  // SetModoAvanceAnimal(0) first, which makes the state undefined, and then this; in the reverse
  // order the request is only stored and the animal freezes undefined.
  if (m_iEstado == QUIETO)
    PonQuieto(iModo);
  else if (m_bIndefinido && m_iPeticionLibre == -1 && m_iPeticionGiro == 0 && m_iPeticionAvance == 0)
    PonQuieto(iModo);
  else if (m_bIndefinido)
    Aviso(QUIETO);
  m_iPeticionQuieto = iModo;
}

// ---- Starting sequences ----

void AnimadorAnimal::PonLibre(int32_t iSecuencia, float fInicio) {
  const TTransicion t = BuscaTransicion(Transiciones(), m_iEstado, LIBRE, ClaveActual(), iSecuencia);
  m_iEstado = LIBRE;
  m_iLibreActual = iSecuencia;
  m_bIndefinido = false;
  if (iSecuencia == -1) return;
  PonSecuencia(iSecuencia, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, fInicio, true);
  EventosNodosHasta(fInicio);
  if (EsAvanceManual()) AplicaAvanceManual();
}

void AnimadorAnimal::PonGiro(int32_t iModo, uint32_t aAngulo) {
  if (m_iEstado == GIRO && !m_bIndefinido && iModo == m_iPeticionGiro) return;
  const TTransicion t = BuscaTransicion(Transiciones(), m_iEstado, GIRO, ClaveActual(), iModo);
  m_iEstado = GIRO;
  m_bIndefinido = false;
  m_iGiroActual = iModo;
  // Gives the size of the turn: values from 2^31 up are negative angles in two's complement, so
  // 0xF0000000 becomes 0x10000000.
  const uint32_t aAbsoluto = aAngulo >= (uint32_t(1) << 31) ? uint32_t(0) - aAngulo : aAngulo;
  if (iModo == 1 || iModo == 2) {
    m_aGiroAnimacion = GIRO_ANIMACION;
    PonSecuencia(SEC_ANDAR, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, -1.0f, true);
  }
  m_aAnguloGiro = int32_t(aAbsoluto);
}

void AnimadorAnimal::PonAvance(int32_t iModo) {
  if (m_iEstado == AVANCE && !m_bIndefinido && iModo == m_iPeticionAvance) {
    m_iAvanceActual = iModo;
    return;
  }
  const TTransicion t = BuscaTransicion(Transiciones(), m_iEstado, AVANCE, ClaveActual(), iModo);
  m_iEstado = AVANCE;
  m_iAvanceActual = iModo;
  m_bIndefinido = false;
  int32_t iSecuencia = -1;
  // Modes 4 to 6 run, while 1 to 3 and 7 walk. Any other mode changes the state but leaves the
  // playing sequence as it is.
  if (iModo >= 4 && iModo <= 6)
    iSecuencia = SEC_CORRER;
  else if ((iModo >= 1 && iModo <= 3) || iModo == 7)
    iSecuencia = SEC_ANDAR;
  if (iSecuencia != -1) PonSecuencia(iSecuencia, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, -1.0f, true);
}

void AnimadorAnimal::PonQuieto(int32_t iModo) {
  if (m_iEstado == QUIETO && !m_bIndefinido && iModo == m_iPeticionQuieto) return;
  const TTransicion t = BuscaTransicion(Transiciones(), m_iEstado, QUIETO, ClaveActual(), iModo);
  m_iEstado = QUIETO;
  m_iQuietoActual = iModo;
  m_bIndefinido = false;
  if (iModo == 0)
    GLOG("ERR: Se Esta lanzando Quieto y esta en modo NINGUNO %s\n", m_szPropietario ? m_szPropietario : "");
  else if (iModo == 1)
    PonSecuencia(SEC_QUIETO_DE_PIE, t.bDada, t.bMezcla, t.iTicks, t.bSincronizada, -1.0f, true);
}

// ---- The tick ----

void AnimadorAnimal::Run() {
  if (m_bIndefinido || m_bPuestaEsteTick) return;
  switch (m_iEstado) {
    case LIBRE:
      if (EsAvanceManual())
        AplicaAvanceManual();
      else
        Avanza(m_fVelocidadLibre);
      AvanzaMezcla();
      // Ends a one-shot sequence with the same effect as QuitaSecLibre, so that lower requests are
      // accepted again.
      if (EsPonerYOlvidar() && HaTerminado()) {
        m_iPeticionLibre = -1;
        m_fInicioLibre = -1.0f;
        m_bIndefinido = true;
      }
      break;
    case GIRO: {
      CorrigeAnguloGiro(uint32_t(m_aGiroAnimacion), uint32_t(m_aAnguloGiro));
      float fFrames = 0;
      const double fGrados = std::fabs(det::degrees_from_angle(uint32_t(m_aAnguloGiro)));
      // Spreads the whole sequence over the whole turn: with a length of 30 and a turn of 90
      // degrees, turning 3 degrees in a tick plays 30 / 90 * 3 = 1 frame. A zero angle would
      // divide by zero, so it plays none.
      if ((m_iGiroActual == 1 || m_iGiroActual == 2) && fGrados > 0)
        fFrames = float(std::fabs(double(m_fLongitud) / fGrados) * GradosGiroTick(m_aAngulo, m_aAnguloAnterior));
      AvanzaYMezcla(fFrames);
      break;
    }
    case AVANCE: {
      float fFrames = 0;
      const int32_t iModo = m_iAvanceActual;
      if (iModo >= 1 && iModo <= 7 && m_pSecuencia) {
        const float fPasoSec = GetPasoAvance();
        const bool bLado = iModo == 2 || iModo == 3 || iModo == 5 || iModo == 6;
        // Distance covered by one pass of the sequence, with a default when the sequence gives
        // none. Moving 4 units with a length of 20 plays 4 / 80 * 20 = 1 frame forwards, or about
        // 1.33 sideways with 60. An animal that did not move plays none.
        const double fPaso = fPasoSec > 0 ? fPasoSec : (bLado ? 60.0 : 80.0);
        const TMovimientoTick mov = MovimientoTick(m_vPosicionAnterior, m_vPosicion, m_aAnguloAnterior, m_aAngulo);
        fFrames = float(mov.fHorizontal / fPaso * m_fLongitud);
      }
      AvanzaYMezcla(fFrames);
      break;
    }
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

// ---- Debug and saving ----

bool AnimadorAnimal::DebugInfo(DebugTraceList* pTraza) {
  Animador::DebugInfo(pTraza);
  if (!pTraza) return false;
  char sz[512];
  // The name can be null, and a null must not reach %s, so it is replaced below.
  const char* szLibre = GetGlobalSequenceName(m_iPeticionLibre);
  std::snprintf(sz, sizeof sz,
                "Estado = %s\nModoQuieto = %s\nModoAvance = %s\nModoGiro = %s\nPasoAnimActualAvance = %g\n"
                "Secuencia Libre = %s (%d)\n",
                NombreEstado(m_iEstado, m_bIndefinido), NombreModoQuieto(m_iPeticionQuieto),
                NombreModoAvance(m_iPeticionAvance), NombreModoGiro(m_iPeticionGiro), double(m_fLongitud),
                szLibre ? szLibre : "", m_iPeticionLibre);
  pTraza->AddEntry("AnimadorAnimal", "", sz);
  return true;
}

// Range check for loaded values. Sequences may be -1, meaning none, but states and modes start at
// 0.
bool AnimadorAnimal::CampoValido() const {
  auto secuencia = [](int32_t i) { return i >= -1 && i < NUM_SECUENCIAS_GLOBALES; };
  auto en = [](int32_t i, int32_t n) { return i >= 0 && i < n; };
  return en(m_iEstado, NUM_ESTADOS) && secuencia(m_iPeticionLibre) && secuencia(m_iLibreActual) &&
         en(m_iPeticionGiro, NUM_MODOS_GIRO) && en(m_iGiroActual, NUM_MODOS_GIRO) &&
         en(m_iPeticionAvance, NUM_MODOS_AVANCE) && en(m_iAvanceActual, NUM_MODOS_AVANCE) &&
         en(m_iPeticionQuieto, NUM_MODOS_QUIETO) && en(m_iQuietoActual, NUM_MODOS_QUIETO);
}

int32_t AnimadorAnimal::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) ReiniciaAnimal();
  if (Animador::grabacarga(bGraba, pStream) != 0) return 1;
  // Nothing follows the base record for an animator that was not initialised, and saving and
  // loading both stop here, which keeps the stream aligned.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  uint8_t aBytes[4] = {m_uReservado, uint8_t(m_bIndefinido ? 1 : 0), 0, 0};
  c.Bytes(aBytes, 4);
  c.I32(m_iPeticionLibre);
  c.F32(m_fInicioLibre);
  c.F32(m_fVelocidadLibre);
  // The order of this list is the record format, so moving an entry would make existing saves load
  // into the wrong fields.
  for (int32_t* p : {&m_iPeticionGiro, &m_aAnguloGiro, &m_aGiroAnimacion, &m_iPeticionAvance, &m_iPeticionQuieto,
                     &m_iLibreActual, &m_iGiroActual, &m_iAvanceActual, &m_iQuietoActual})
    c.I32(*p);
  if (!bGraba) {
    m_uReservado = aBytes[0];
    m_bIndefinido = aBytes[1] != 0;
  }
  // The flag byte must be exactly 0 or 1: a 2 would already have been read as true above, but here
  // it rejects the record.
  if (c.Bien() && (bGraba || (aBytes[1] <= 1 && CampoValido()))) return 0;
  if (!bGraba) {
    GLOG("ERR: AnimadorAnimal: registro grabado no valido (%s)\n", c.Bien() ? "valores fuera de rango" : "cortado");
    ReiniciaAnimal();
    Libera();
  }
  return 1;
}
