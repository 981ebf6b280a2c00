/*
 * Plays props on one sequence at a constant rate, and vehicles and static guns on an idle cycle
 * that a free sequence can interrupt. A request stores its values and starts the sequence through
 * PonSecuencia, then Run advances it tick by tick. In AnimadorReposo m_iEstado decides how: by the
 * distance covered when idle, by the requested speed otherwise. Both Init methods release what the
 * object held before they set it up again.
 */
#include "Juego/Animacion/AnimadoresSimples.h"

#include <cmath>

#include "Base/DebugTraceList.h"
#include "Utils/CampoGrabacarga.h"
#include "Juego/Animacion/AvancePaso_local.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TickAnimador_local.h"

// ---- AnimadorSimple ----

int32_t AnimadorSimple::Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) {
  Libera();
  m_iSecuenciaSimple = -1;
  m_fInicio = -1.0f;
  m_fFramesPorTick = 0;
  return Animador::Init(szToken, pRegistro, iEscenario, bSombraSeparada);
}

void AnimadorSimple::Libera() {
  if (m_bInicializado) Animador::Libera();
}

void AnimadorSimple::SetSecLibre(int32_t iSecuencia, float fInicio, float fFramesPorTick) {
  m_fInicio = fInicio;
  m_iSecuenciaSimple = iSecuencia;
  m_fFramesPorTick = fFramesPorTick;
  // A request of -1 is stored but starts nothing, so the sequence already playing goes on.
  if (iSecuencia != -1) PonSecuencia(iSecuencia, false, true, 5, false, fInicio, true);
}

// Only the request is forgotten: the frames per tick stay, so Run keeps advancing what is playing.
void AnimadorSimple::QuitaSecLibre() {
  m_iSecuenciaSimple = -1;
  m_fInicio = -1.0f;
}

void AnimadorSimple::Run() {
  // While the flag is set the advance is skipped, so a newly put sequence is not moved off its
  // start frame at once.
  if (m_bPuestaEsteTick) return;
  AvanzaPaso(m_fFramesPorTick, true);  // AvanzaYMezcla, inline
}

void AnimadorSimple::ActualizaVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken) {
  TickVisible(pSector, aAngulo, x, y, z, szToken, [this] { AnimadorSimple::Run(); }, [] {});
}

bool AnimadorSimple::DebugInfo(DebugTraceList* pTraza) {
  Animador::DebugInfo(pTraza);
  if (pTraza) pTraza->AddEntry("AnimadorSimple", "", "nada");
  return pTraza != nullptr;
}

int32_t AnimadorSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (Animador::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (!bGraba) {
    m_iSecuenciaSimple = -1;
    m_fInicio = -1.0f;
    m_fFramesPorTick = 0;
  }
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iSecuenciaSimple);
  c.F32(m_fInicio);
  c.F32(m_fFramesPorTick);
  if (c.Bien()) return 0;
  // A failed read releases the animator; a failed write leaves it as it was.
  if (!bGraba) Libera();
  return 1;
}

// ---- Vehicles and static guns ----

int32_t AnimadorReposo::Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) {
  Libera();
  m_bEmpezado = false;
  Animador::Init(szToken, pRegistro, iEscenario, bSombraSeparada);
  // The base's return value is not used; m_bInicializado decides success.
  if (m_bInicializado) return 0;
  Libera();
  return 1;
}

void AnimadorReposo::SetSecLibre(int32_t iSecuencia, float fInicio, float fVelocidad) {
  if (iSecuencia == -1) return;
  m_fInicioLibre = fInicio;
  m_iSecuenciaLibre = iSecuencia;
  m_fVelocidad = fVelocidad;
  PonSecuencia(iSecuencia, false, false, 0, false, fInicio, true);
  m_iEstado = 0;
}

void AnimadorReposo::SetVelocidadSecLibre(float fVelocidad) {
  // NaN needs its own test, since NaN < 0 is false and it would reach the player.
  m_fVelocidad = (std::isnan(fVelocidad) || fVelocidad < 0) ? 0.0f : fVelocidad;
}

void AnimadorReposo::QuitaSecLibre() {
  m_iSecuenciaLibre = -1;
  m_fInicioLibre = -1.0f;
  PonSecuencia(SEC_QUIETO, false, false, 0, false, -1.0f, true);
  m_iEstado = 1;
}

void AnimadorReposo::Run() {
  // The idle sequence starts at the first tick, not in Init.
  if (!m_bEmpezado) {
    PonSecuencia(SEC_QUIETO, false, false, 0, false, -1.0f, true);
    m_iEstado = 1;
    m_bEmpezado = true;
  }
  if (m_iEstado == 1) {
    const float dx = m_vPosicion.x - m_vPosicionAnterior.x, dy = m_vPosicion.y - m_vPosicionAnterior.y;
    // Fifty units over the ground play one full length, as 50 * 0.02 = 1; 25 units play half.
    // Height does not count.
    AvanzaYMezcla(std::sqrt(dx * dx + dy * dy) * 0.02f * m_fLongitud);
  } else if (m_iEstado == 0) {
    Avanza(m_fVelocidad);
    // A sequence for which EsPonerYOlvidar() is false stays until QuitaSecLibre is called.
    if (EsPonerYOlvidar() && HaTerminado()) QuitaSecLibre();
  }
}

int32_t AnimadorReposo::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t r = Animador::grabacarga(bGraba, pStream);
  if (!bGraba && r == 0 && m_pCtrlAnim && m_iSecuencia == SEC_QUIETO) {
    m_iEstado = 1;
    m_bEmpezado = true;
  }
  return r;
}

bool AnimadorVehiculo::DebugInfo(DebugTraceList* pTraza) {
  Animador::DebugInfo(pTraza);
  if (pTraza) pTraza->AddEntry("AnimadorVehiculo", "", "nada");
  return pTraza != nullptr;
}

bool AnimadorVehiculoWillis::DebugInfo(DebugTraceList* pTraza) {
  AnimadorVehiculo::DebugInfo(pTraza);
  if (pTraza) pTraza->AddEntry("AnimadorVechiculoWillis: ", "GENERAL", "\n");
  return pTraza != nullptr;
}

bool AnimadorArmaEstatica::DebugInfo(DebugTraceList* pTraza) {
  Animador::DebugInfo(pTraza);
  if (pTraza) pTraza->AddEntry("AnimadorArmaEstatica", "", "nada");
  return pTraza != nullptr;
}
