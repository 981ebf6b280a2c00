/*
 * Turns one angle a step per tick under constant acceleration. Angles and speeds are 32-bit
 * fractions of a full turn, so wrap-around falls out of unsigned arithmetic. GiraA and
 * GiraUnitario choose the sense and the state, then Run calls Paso, which moves the angle before
 * it changes the speed. Init has to precede Configura, because it zeroes the top speed and
 * acceleration that Configura sets.
 */
#include "Juego/Comportamientos/GestorGiros.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"

int32_t GestorGiros::Init(uint32_t aAngulo) {
  Libera();
  Reset();
  m_aAngulo = aAngulo;
  m_bInicializado = 1;
  return 0;
}

int32_t GestorGiros::Configura(uint32_t aAngulo, float fVelMaxGrados, float fAcelGrados, float fToleranciaGrados) {
  m_aAngulo = aAngulo;
  m_aVelMax = det::angle_from_degrees(fVelMaxGrados);
  m_aAceleracion = det::angle_from_degrees(fAcelGrados);
  m_fTolerancia = fToleranciaGrados;
  return 0;
}

void GestorGiros::Reset() {
  m_eEstado = ST_PARADO;
  m_aAngulo = m_aVelAngular = m_aDestino = m_aVelMax = m_aAceleracion = 0;
  m_bDecelerando = 0;
  m_fTolerancia = 1.0f;
  m_bSentido = POSITIVO;
  m_bConmutador = 0;
}

uint8_t GestorGiros::Libera() {
  const uint8_t bEra = m_bInicializado;
  m_bInicializado = 0;
  return bEra;
}

uint32_t GestorGiros::DiferenciaAbsoluta(uint32_t a, uint32_t b) {
  const uint32_t d = a - b;
  if (int32_t(d) >= 0) return d;
  // Grados reads the value as signed, so an exact half turn left as 0x80000000 would come out as
  // -180 and pass the tolerance tests.
  return d == 0x80000000u ? 0x7FFFFFFFu : uint32_t(0) - d;
}

void GestorGiros::GiraA(uint32_t aDestino, bool bCaminoCorto) {
  if (Grados(DiferenciaAbsoluta(aDestino, m_aAngulo)) <= m_fTolerancia) {
    m_eEstado = ST_PARADO;
    return;
  }
  m_aDestino = aDestino;
  const bool bDPositiva = int32_t(aDestino - m_aAngulo) >= 0;
  // The signed difference is the short way round: from 350 to 10 degrees it is +20, so the short
  // way is positive and the long way negative.
  const uint8_t bNuevo = bCaminoCorto == bDPositiva ? POSITIVO : NEGATIVO;
  // A change of sense in mid-turn keeps the speed and leaves the braking to Paso; otherwise the
  // turn begins at one acceleration step.
  if (m_eEstado == ST_GIRANDO)
    m_bDecelerando = bNuevo != m_bSentido ? 1 : 0;
  else
    m_aVelAngular = m_aAceleracion;
  m_bSentido = bNuevo;
  m_eEstado = ST_GIRANDO;
}

void GestorGiros::GiraUnitario(uint8_t bSentido) {
  const uint8_t bAnterior = m_bSentido;
  m_bSentido = bSentido;
  if (m_eEstado == ST_GIRANDO || m_eEstado == ST_GIRANDO_UNITARIO)
    m_bDecelerando = bAnterior != bSentido ? 1 : 0;
  else
    m_aVelAngular = m_aAceleracion;
  // Clearing the toggle renews the command for two ticks, so an order repeated every tick keeps
  // the part turning and gaining speed.
  m_bConmutador = 0;
  m_eEstado = ST_GIRANDO_UNITARIO;
}

void GestorGiros::Paso() {
  if (m_bDecelerando) {
    // While braking, m_bSentido already holds the new sense, so the angle moves against it. From a
    // speed of 2a the ticks move 2a, a, 0 and -a, the last being a step in the new sense, and
    // normal turning restarts at a.
    m_aAngulo = m_bSentido == POSITIVO ? m_aAngulo - m_aVelAngular : m_aAngulo + m_aVelAngular;
    // The reversal ends one tick after the speed passed below zero.
    if (int32_t(m_aVelAngular) < 0) {
      m_bDecelerando = 0;
      m_aVelAngular = m_aAceleracion;
    } else {
      m_aVelAngular -= m_aAceleracion;
    }
    return;
  }
  m_aAngulo = m_bSentido == POSITIVO ? m_aAngulo + m_aVelAngular : m_aAngulo - m_aVelAngular;
  // The test comes before the addition, so the speed can pass the maximum by less than one step:
  // with maximum 5 and step 2 it goes 2, 4, 6 and stays at 6.
  if (m_aVelAngular < m_aVelMax) m_aVelAngular += m_aAceleracion;
}

void GestorGiros::Run() {
  switch (m_eEstado) {
    case ST_GIRANDO:
      // No braking: the part turns at full speed until it lies within the tolerance.
      if (Grados(DiferenciaAbsoluta(m_aDestino, m_aAngulo)) < m_fTolerancia) {
        m_eEstado = ST_PARADO;
        return;
      }
      Paso();
      return;
    case ST_GIRANDO_UNITARIO:
      Paso();
      if (!m_bConmutador) {
        m_bConmutador = 1;
      } else {
        m_bConmutador = 0;
        m_eEstado = ST_PARADO;
      }
      return;
    default: return;
  }
}

int32_t GestorGiros::GetVelAngularConSigno() const {
  // During a reversal the real motion is opposite to the stored sense, so the sign flips with it.
  const bool bNiega = m_bDecelerando ? m_bSentido == POSITIVO : m_bSentido == NEGATIVO;
  return bNiega ? -int32_t(m_aVelAngular) : int32_t(m_aVelAngular);
}

int32_t GestorGiros::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba != 0, pStream);
  c.Byte(m_bInicializado);
  // An uninitialised controller saves its flag alone, and a load then stops here with the values
  // Reset gave.
  if (!c.Bien() || !m_bInicializado) return 0;
  uint8_t img[TAM_BLOQUE] = {};
  GrabaCargaBloque(bGraba != 0, img, pStream, [&](CBloqueCrudo& b) {
    b.I32(0, m_eEstado);
    b.U32(4, m_aAngulo);
    b.U32(8, m_aVelAngular);
    b.Byte(12, m_bDecelerando);
    b.F32(16, m_fTolerancia);
    b.U32(20, m_aDestino);
    b.U32(24, m_aVelMax);
    b.U32(28, m_aAceleracion);
    b.Byte(32, m_bSentido);
    b.Byte(33, m_bConmutador);
  });
  return 0;
}

void GestorGiros::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  static const char* const kEstados[] = {"ST_PARADO", "ST_GIRANDO", "ST_GIRANDO_UNITARIO"};
  const char* szEstado = m_eEstado >= 0 && m_eEstado <= 2 ? kEstados[m_eEstado] : "DESCONOCIDO";
  char sz[400];
  std::snprintf(sz, sizeof sz,
                "Estado:               %s\nAngulo:               %f\nAngulo Destino:       %f\nVelAngular:           "
                "%f\nVelAngular con signo: %f\nDecelerando:          %s\nSentido giro:         %s\n",
                szEstado, Grados(m_aAngulo), Grados(m_aDestino), Grados(m_aVelAngular),
                Grados(uint32_t(GetVelAngularConSigno())), m_bDecelerando ? "SI" : "NO",
                m_bSentido == POSITIVO ? "POSITIVO" : "NEGATIVO");
  pTraza->AddEntry("GestorGiros: ", "GENERAL", sz);
}
