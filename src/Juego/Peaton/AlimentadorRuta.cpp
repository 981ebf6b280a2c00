/*
 * Feeds a route to the unit's motor one node at a time and mirrors the motor's progress in its own
 * state. Comienza gives the first step, and Actualiza, called repeatedly, gives the next whenever
 * the motor has fulfilled the last. The route is only pointed to, so it must outlive the journey.
 */
#include "Juego/Peaton/AlimentadorRuta.h"

#include "Base/Log.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

Motor* MotorDe(const CBicho* b) { return b ? b->m_pMotor : nullptr; }

// Any other motor state, such as SIN_HACER_NADA, counts as stopped.
int32_t ComoEstado(int32_t eMotor) {
  switch (eMotor) {
    case Motor::EJECUTANDO: return AlimentadorRuta::EJECUTANDO;
    case Motor::CUMPLIDO: return AlimentadorRuta::CUMPLIDO;
    case Motor::FALLADO: return AlimentadorRuta::FALLADO;
    default: return AlimentadorRuta::PARADO;
  }
}

}  // namespace

int32_t AlimentadorRuta::Init(CBicho* pBicho) {
  m_pRuta = nullptr;
  m_eEstado = PARADO;
  m_bEnMarcha = m_bUltimoDado = m_bPausado = 0;
  m_iSiguiente = 0;
  m_fVelocidad = 1.0f;
  m_pBicho = pBicho;
  m_bInicializado = 1;
  return 0;
}

// Unlike Init, this leaves m_bInicializado as it was.
void AlimentadorRuta::Reset() {
  m_fVelocidad = 1.0f;
  m_pBicho = nullptr;
  m_pRuta = nullptr;
  m_eEstado = PARADO;
  m_bEnMarcha = m_bUltimoDado = m_bPausado = 0;
  m_iSiguiente = 0;
}

int32_t AlimentadorRuta::EstadoMotor() const {
  const Motor* m = MotorDe(m_pBicho);
  return m ? m->GetEstadoOrden() : Motor::SIN_HACER_NADA;
}

void AlimentadorRuta::Siguiente() {
  Motor* m = MotorDe(m_pBicho);
  const int32_t n = m_pRuta ? int32_t(m_pRuta->NumNodos()) : 0;
  const int32_t i = m_iSiguiente;
  // Nothing left to give: the route cannot go on, so the loops that wait for the last step end.
  if (!m || i < 0 || i >= n) {
    m_bUltimoDado = 1;
    return;
  }
  // With 4 nodes, 1 and 2 are given as nodes with their edges; index 3 is the last and becomes a
  // move to m_fParamDestino on the final edge.
  if (i < n - 1) {
    m->GotoRailesBuscador(reinterpret_cast<intptr_t>(m_pRuta->m_Nodos[size_t(i)]),
                          reinterpret_cast<intptr_t>(m_pRuta->GetArista(uint32_t(i))), m_fVelocidad);
    ++m_iSiguiente;
    return;
  }
  m->GotoRailes(m_pRuta->m_fParamDestino, m_fVelocidad);
  m_bUltimoDado = 1;
}

void AlimentadorRuta::Comienza() {
  const Motor* m = MotorDe(m_pBicho);
  if (m && (m->m_uFlags & Motor::FL_MUERTO)) return;
  if (m_bEnMarcha) {
    m_bEnMarcha = m_bUltimoDado = 0;
    m_eEstado = PARADO;
  }
  // Node 0 is where the unit entered its own edge.
  m_iSiguiente = 1;
  if (!m_bUltimoDado) {
    // A step the motor fulfils at once is followed by the next in the same call.
    do {
      Siguiente();
    } while (!m_bUltimoDado && EstadoMotor() == Motor::CUMPLIDO);
  }
  m_bEnMarcha = 1;
  m_eEstado = ComoEstado(EstadoMotor());
}

void AlimentadorRuta::Actualiza() {
  if (!m_bEnMarcha) return;
  int32_t e = EstadoMotor();
  while (m_bEnMarcha && e != Motor::EJECUTANDO) {
    if (e == Motor::CUMPLIDO) {
      // Fulfilment ends the journey only if the last step had been given; otherwise it asks for
      // another.
      if (m_bUltimoDado)
        m_bEnMarcha = m_bUltimoDado = 0;
      else
        Siguiente();
    } else if (e == Motor::FALLADO) {
      m_bEnMarcha = m_bUltimoDado = 0;
    } else {
      break;
    }
    e = EstadoMotor();
  }
  m_eEstado = ComoEstado(e);
}

void AlimentadorRuta::Para() {
  if (m_bEnMarcha) {
    if (Motor* m = MotorDe(m_pBicho)) m->Para();
  }
  m_bEnMarcha = m_bUltimoDado = 0;
  m_eEstado = PARADO;
}

void AlimentadorRuta::Pausa() {
  if (m_bPausado) return;
  m_bPausado = 1;
  // With this at 0, Actualiza returns early and cannot overwrite PAUSADO. m_bUltimoDado is kept
  // for Reanuda.
  m_bEnMarcha = 0;
  m_eEstado = PAUSADO;
  if (Motor* m = MotorDe(m_pBicho)) m->Pausa();
}

void AlimentadorRuta::Reanuda() {
  if (!m_bPausado) return;
  m_bPausado = 0;
  m_bEnMarcha = 1;
  m_eEstado = EJECUTANDO;
  if (Motor* m = MotorDe(m_pBicho)) m->ReanudaOrdenAnterior();
}

// The route is not in the record: after a load m_pRuta is null, and until it is set Siguiente has
// nothing to give.
int32_t AlimentadorRuta::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien()) {
    m_bInicializado = 0;
    return 1;
  }
  // An uninitialised feeder's record is this single byte.
  if (!m_bInicializado) return 0;
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // A filler that rounds the three flags up to four bytes; it must stay for the record's layout to
  // match.
  uint8_t bRelleno = 0;
  c.I32(m_eEstado);
  c.Byte(m_bEnMarcha);
  c.Byte(m_bUltimoDado);
  c.Byte(m_bPausado);
  c.Byte(bRelleno);
  c.I32(m_iSiguiente);
  c.F32(m_fVelocidad);
  if (!c.Bien()) {
    m_bInicializado = 0;
    return 1;
  }
  if (!bGraba && (m_eEstado < PARADO || m_eEstado > FALLADO)) {
    GLOG("ERR: AlimentadorRuta: estado %d fuera de rango\n", m_eEstado);
    m_bInicializado = 0;
    return 1;
  }
  return 0;
}
