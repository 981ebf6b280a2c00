/*
 * Turns measured run, draw and flip times into two decisions: how long a frame waits and which
 * frames go undrawn. In a frame, DecideActivo comes first, then DecideSalto, TiempoDibujo if the
 * frame is drawn, CuentaDibujo, Ritmo and Estadisticas. The running averages feed Recalcula, whose
 * interval DecideSalto then counts through. Pacing and statistics each keep their own clock stamp,
 * so neither disturbs the other's measurement.
 */
#include "GestionAplicacion/RitmoFrames.h"

#include "Base/Log.h"



void RitmoFrames::Init(FuncContador contador, uint64_t ticksPorSegundo, FuncDuerme duerme) {
  // The limit from SetMaximoSinPintar survives the reset. Everything else returns to its default,
  // m_bLimiteFrames included, so that flag has to be cleared after Init.
  const float fMinimo = m_fIntervaloMinimo;
  *this = RitmoFrames{};  // all fields to their initial values
  m_fIntervaloMinimo = fMinimo;
  m_Contador = std::move(contador);
  m_Duerme = std::move(duerme);
  m_uTicksPorSegundo = ticksPorSegundo ? ticksPorSegundo : 1;
  m_fMsPorTick = 1000.0f / static_cast<float>(m_uTicksPorSegundo);
  const uint64_t ahora = m_Contador ? m_Contador() : 0;
  m_uSelloRitmo = ahora;
  m_uSelloEstadisticas = ahora;
}

void RitmoFrames::SetMaximoSinPintar(int32_t N) {
  if (N < 1) N = 1;
  // An interval of 1 + 1/N skips N frames out of N + 1: N = 4 gives 1.25, so counts 1, 2, 3 and 5
  // are skipped and 4 is drawn. Above N = 24 the floor applies.
  const float fIntervalo = 1.0f + 1.0f / static_cast<float>(N);
  m_fIntervaloMinimo = fIntervalo < INTERVALO_MINIMO ? INTERVALO_MINIMO : fIntervalo;
}

void RitmoFrames::DecideActivo(bool bActivo) {
  // Only the change from inactive to active resets the interval, so skipping cannot start before
  // the next Recalcula.
  if (bActivo && !m_bActivo) {
    m_fIntervaloSalto = INTERVALO_SIN_SALTOS;
    m_fFpsDibujables = 25.0f;
    m_fSiguienteSalto = INTERVALO_SIN_SALTOS;
    m_iContadorSalto = 0;
  }
  m_bActivo = bActivo;
}

bool RitmoFrames::DecideSalto() {
  m_bFrameDibujado = true;
  if (!m_bActivo || m_fIntervaloSalto >= INTERVALO_SIN_SALTOS) return false;
  ++m_iContadorSalto;
  // The target keeps its fraction, so rounding does not pile up: an interval of 2.5 skips counts
  // 2, 5, 7 and 10.
  if (m_iContadorSalto != static_cast<int32_t>(m_fSiguienteSalto)) return false;
  m_bFrameDibujado = false;
  m_fSiguienteSalto += m_fIntervaloSalto;
  return true;
}

void RitmoFrames::TiempoDibujo(uint64_t antes, uint64_t despues) {
  const float fTicks = static_cast<float>(despues - antes) + static_cast<float>(m_uTiempoFlip);
  m_fUltimoDibujo = fTicks * m_fMsPorTick;
  m_fMediaDibujo = m_fMediaDibujo == 0.0f ? m_fUltimoDibujo : (m_fMediaDibujo + m_fUltimoDibujo) / 2.0f;
}

void RitmoFrames::Recalcula() {
  const float fRun = m_fMediaRun < 1.0f ? 1.0f : m_fMediaRun;
  const float fDibujo = m_fMediaDibujo < 1.0f ? 1.0f : m_fMediaDibujo;
  // 25 runs are taken out of each second and the rest is shared among draws: a run of 20 ms and a
  // draw of 25 ms leave 20 drawable frames, 5 short of 25, so every fifth frame is skipped (25 /
  // 5).
  m_fFpsDibujables = (1000.0f - 25.0f * fRun) / fDibujo;
  if (25.0f - m_fFpsDibujables >= 1.0f) {
    m_fIntervaloSalto = 25.0f / (25.0f - m_fFpsDibujables);
    if (m_fIntervaloSalto < m_fIntervaloMinimo) m_fIntervaloSalto = m_fIntervaloMinimo;
  } else {
    m_fIntervaloSalto = INTERVALO_SIN_SALTOS;
  }
  m_iContadorSalto = 0;
  m_fSiguienteSalto = m_fIntervaloSalto;
}

void RitmoFrames::CuentaDibujo() {
  ++m_iNumDibujos;
  if (m_iNumDibujos % 25 != 0) return;
  if (m_bActivo) Recalcula();
  m_bMarcaRecalculo = true;
}

void RitmoFrames::AnotaFlip(uint64_t ticks) {
  const uint32_t uTicks = static_cast<uint32_t>(ticks);
  m_uTiempoFlip = m_uTiempoFlip == 0 ? uTicks : static_cast<uint32_t>((static_cast<uint64_t>(m_uTiempoFlip) + uTicks) / 2);
}

void RitmoFrames::ArrancaCheck() {
  m_iModoCheck = CHECK_EN_CURSO;
  m_fSumaCheck = 0.0f;
  m_iFramesCheck = 0;
  m_iClaseProcesador = 0;
}

RitmoFrames::TResultadoCheck RitmoFrames::ClasificaMedia(float fMedia) {
  if (fMedia < 39.0f) return {3, 2};
  if (fMedia < 49.0f) return {2, 1};
  return {1, 0};
}

bool RitmoFrames::CuentaCheck(float fTranscurrido, TResultadoCheck* pResultado) {
  // The first 51 calls are left out of the sum. Calls 52 to 500 are added, and the factor, about
  // 1/450, turns their total into a mean in ms.
  if (m_iFramesCheck > 50) m_fSumaCheck += fTranscurrido;
  ++m_iFramesCheck;
  if (m_iFramesCheck < FRAMES_CHECK) return false;
  m_iModoCheck = CHECK_TERMINADO;
  const float fMedia = m_fSumaCheck * 0.0022222223f;
  GLOG("Media Check CPU %f\n", static_cast<double>(fMedia));
  const TResultadoCheck r = ClasificaMedia(fMedia);
  m_iClaseProcesador = r.iClase;
  if (pResultado) *pResultado = r;
  return true;
}

bool RitmoFrames::Ritmo(const TEntradaRitmo& e, TResultadoCheck* pResultado) {
  const int32_t iTasa = e.iTicksPorSegundo > 0 ? e.iTicksPorSegundo : 25;
  const float fPeriodo = 1000.0f / static_cast<float>(iTasa);
  // The stamp is read after the wait: a stamp from before it would count the wait into the next
  // frame's time, which then would not wait at all (half the frames paced, twice the speed).
  const auto espera = [&](float fTranscurrido, uint64_t ahora) {
    if (m_bLimiteFrames && fTranscurrido < fPeriodo && m_Duerme) {
      m_Duerme(static_cast<uint32_t>(fPeriodo - fTranscurrido));
      if (m_Contador) ahora = m_Contador();
    }
    m_uSelloRitmo = ahora;
  };
  if (m_bActivo) {
    // With skipping active this branch always returns, so the processor check does not advance; it
    // waits only when the frame was drawn and no skip interval is in force.
    if (!m_bFrameDibujado || m_fIntervaloSalto < INTERVALO_SIN_SALTOS) return false;
    const uint64_t ahora = m_Contador ? m_Contador() : 0;
    espera(static_cast<float>(ahora - m_uSelloRitmo) * m_fMsPorTick, ahora);
    return false;
  }
  if (!e.bGestorInput) return false;
  if (e.bReproduciendo && e.piContadorReproduccion) {
    int32_t& contador = *e.piContadorReproduccion;
    // Fast playback paces one frame in 25, when the counter reaches 25 and restarts; the others
    // return before the clock is read.
    const bool bSigue = !e.bReproduccionRapida || contador == 25;
    if (bSigue) contador = 0;
    ++contador;
    if (!bSigue) return false;
  }
  const uint64_t ahora = m_Contador ? m_Contador() : 0;
  const float fTranscurrido = static_cast<float>(ahora - m_uSelloRitmo) * m_fMsPorTick;
  bool bFinCheck = false;
  if (m_iModoCheck == CHECK_EN_CURSO) bFinCheck = CuentaCheck(fTranscurrido, pResultado);
  if (m_bActivo) return bFinCheck;
  espera(fTranscurrido, ahora);
  return bFinCheck;
}

void RitmoFrames::Estadisticas() {
  const uint64_t ahora = m_Contador ? m_Contador() : 0;
  m_uUltimoPeriodo = ahora - m_uSelloEstadisticas;
  m_uSelloEstadisticas = ahora;
  const float fPeriodo = static_cast<float>(m_uUltimoPeriodo);
  const float fTicksSeg = static_cast<float>(m_uTicksPorSegundo);
  if (!m_bActivo) {
    if (m_uUltimoPeriodo) m_fFps = fTicksSeg / fPeriodo;
    return;
  }
  // A skipped frame has no draw time of its own to subtract, so it gives no run sample.
  if (m_bFrameDibujado) {
    float fRun = (fPeriodo - static_cast<float>(m_uTiempoFlip)) * m_fMsPorTick - m_fUltimoDibujo;
    if (fRun <= 0.0f) fRun = 0.0f;
    m_fUltimoRun = fRun;
    m_fMediaRun = m_fMediaRun == 0.0f ? fRun : (m_fMediaRun + fRun) / 2.0f;
  }
  if (!m_bMarcaRecalculo) {
    m_fSumaPeriodos += fPeriodo;
    ++m_iNumPeriodos;
    return;
  }
  // The rate is the mean over the periods gathered since the last mark from CuentaDibujo; the
  // current period opens the next series.
  if (m_iNumPeriodos > 0 && m_fSumaPeriodos > 0.0f)
    m_fFps = fTicksSeg / (m_fSumaPeriodos / static_cast<float>(m_iNumPeriodos));
  m_fSumaPeriodos = fPeriodo;
  m_iNumPeriodos = 1;
  m_bMarcaRecalculo = false;
}
