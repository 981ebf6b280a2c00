/*
 * Drives two cursors over one table of sequences and copies what they show into the pose state.
 * Starting a sequence or a cursor reporting a change goes through Refresca, which fetches tracks,
 * loop bit, frame count and frame again; a plain step copies only the frame. Two clocks run
 * independently: Avanza moves the cursors, while AvanzaMezcla counts the cross-fade and ends it.
 * SetDatos has to come first, since it gives the cursors their table.
 */
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"

#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Modelo3D.h"

GEModelo3D* GEReproductorAnimacion::SetDatos(GEDatosAnimacion3d* pDatos) {
  Reset();
  GETablaSecuencias* tabla = pDatos ? &pDatos->GetTablaSecuencias() : nullptr;
  m_CursorActual.Init(tabla);
  m_CursorMezcla.Init(tabla);
  m_bAvanzaMezcla = m_bSincronizado = false;
  m_iLargoMezcla = 0;
  m_uContadorMezcla = 0;
  // Init comes before the fields below because it would overwrite them. The loop bits start clear
  // and are first worked out by a refresh.
  m_Estado.Init();
  m_Estado.m_pPistasActual = pDatos ? pDatos->GetTablaPistas(0) : nullptr;
  m_Estado.m_uFlagsPose = 0;
  m_Estado.m_fPesoMezcla = 0;
  m_pDatos = pDatos;
  m_pModelo = tabla ? tabla->GetModelo() : nullptr;
  m_uModo = 0;
  m_bAsignado = true;
  return m_pModelo;
}

void GEReproductorAnimacion::Reset() {
  if (!m_bAsignado) return;
  m_pDatos = nullptr;
  m_bAsignado = false;
}

void GEReproductorAnimacion::Refresca(const GECursorAnimacion& c, const GETablaPistas*& pTabla, uint32_t uBit,
                                      float& fNumFrames, float& fFrame) {
  const int32_t i = c.GetIndice();
  const uint32_t indice = i < 0 ? 0u : uint32_t(i);
  pTabla = m_pDatos ? m_pDatos->GetTablaPistas(indice) : nullptr;
  const GESecuenciaAnimacion* s = c.m_pTabla ? c.m_pTabla->GetSecuencia(indice) : nullptr;
  const bool loop = s && (s->m_uFlags & GESecuenciaAnimacion::FLAG_LOOP);
  // Only the caller's bit changes (1 for the current cursor, 2 for the blend cursor), so
  // refreshing one leaves the other's loop state alone.
  m_Estado.m_uFlagsPose = loop ? (m_Estado.m_uFlagsPose | uBit) : (m_Estado.m_uFlagsPose & ~uBit);
  fNumFrames = float(c.GetNumFrames());
  fFrame = c.GetFrame();
}

void GEReproductorAnimacion::RefrescaActual() {
  Refresca(m_CursorActual, m_Estado.m_pPistasActual, 1u, m_Estado.m_fNumFramesActual, m_Estado.m_fFrameActual);
}

void GEReproductorAnimacion::RefrescaMezcla() {
  Refresca(m_CursorMezcla, m_Estado.m_pPistasMezcla, 2u, m_Estado.m_fNumFramesMezcla, m_Estado.m_fFrameMezcla);
}

int32_t GEReproductorAnimacion::PlaySecuenciaIndice(int32_t iIndice, float fFrame, bool bAdelante) {
  // A refused index returns before the pose state is touched, so the sequence shown and a running
  // blend carry on.
  if (const int32_t r = m_CursorActual.PlaySecuenciaIndice(iIndice, fFrame, bAdelante)) return r;
  m_Estado.m_pPistasActual = m_Estado.m_pPistasMezcla = nullptr;
  m_Estado.m_fFrameActual = m_Estado.m_fFrameMezcla = 0;
  RefrescaActual();
  m_Estado.m_fPesoMezcla = 0;
  m_Estado.m_pPistasMezcla = nullptr;
  m_uModo &= ~MODO_MEZCLANDO;
  return 0;
}

int32_t GEReproductorAnimacion::PlaySecuencia(const char* szNombre, float fFrame, bool bAdelante) {
  const int32_t i = m_pDatos ? m_pDatos->GetTablaSecuencias().BuscaIndice(szNombre) : -1;
  return PlaySecuenciaIndice(i < 0 ? 0 : i, fFrame, bAdelante);
}

int32_t GEReproductorAnimacion::PlayConMezcla(int32_t iIndice, int32_t iLargo, int32_t iModo, float fFrame,
                                              bool bAdelante) {
  if (iLargo == 0 || iIndice == -1) {
    PlaySecuenciaIndice(iIndice, fFrame, bAdelante);
    m_uModo &= ~MODO_MEZCLANDO;
    return iIndice == -1 ? 1 : 0;
  }
  m_uModo |= MODO_MEZCLANDO;
  // The copy must be made before the current cursor starts the new sequence. A call during a
  // running fade drops the older sequence: the fade restarts from the one that was current.
  m_CursorMezcla = m_CursorActual;
  RefrescaMezcla();
  const GETablaSecuencias* tabla = m_CursorActual.m_pTabla;
  const GESecuenciaAnimacion* s = tabla && iIndice >= 0 ? tabla->GetSecuencia(uint32_t(iIndice)) : nullptr;
  if (iModo == MEZCLA_SINCRONIZADA && s) {
    // A blended sequence without frames has no phase: the new one starts at its beginning.
    const float n = m_Estado.m_fNumFramesMezcla;
    // Uses the values RefrescaMezcla has just stored and replaces the caller's frame: frame 10 of
    // 40 is phase 0.25, so a new sequence of 20 frames starts at 5.
    fFrame = n > 0 ? m_Estado.m_fFrameMezcla / n * float(s->m_uNumFrames) : 0.0f;
  }
  m_CursorActual.PlaySecuenciaIndice(iIndice, fFrame, bAdelante);
  RefrescaActual();
  m_iLargoMezcla = iLargo;
  m_uContadorMezcla = 0;
  m_Estado.m_fPesoMezcla = 0;
  // A mode value other than these two freezes the old sequence.
  m_bAvanzaMezcla = iModo == MEZCLA_AVANZA || iModo == MEZCLA_SINCRONIZADA;
  m_bSincronizado = iModo == MEZCLA_SINCRONIZADA;
  return 0;
}

int32_t GEReproductorAnimacion::PlayConMezclaNombre(const char* szNombre, int32_t iLargo, int32_t iModo, float fFrame,
                                                    bool bAdelante) {
  const int32_t i = m_pDatos ? m_pDatos->GetTablaSecuencias().BuscaIndice(szNombre) : -1;
  return PlayConMezcla(i, iLargo, iModo, fFrame, bAdelante);
}

void GEReproductorAnimacion::Avanza(float fPaso) {
  m_CursorActual.Avanza(fPaso);
  m_Estado.m_fFrameActual = m_CursorActual.GetFrame();
  if (m_CursorActual.HaCambiado()) RefrescaActual();
  if (!EstaMezclando()) return;
  // A frozen blend takes a step of 0 rather than being skipped, so its frame and any change are
  // still copied to the pose state.
  m_CursorMezcla.Avanza(m_bAvanzaMezcla ? fPaso : 0.0f);
  m_Estado.m_fFrameMezcla = m_CursorMezcla.GetFrame();
  if (m_CursorMezcla.HaCambiado()) RefrescaMezcla();
}

void GEReproductorAnimacion::SetFrame(float fFrame) {
  m_CursorActual.m_fFrame = fFrame;
  m_Estado.m_fFrameActual = fFrame;
  // The zero step reads the frame back from the cursor, so the pose state ends with the cursor's
  // own value.
  Avanza(0.0f);
}

void GEReproductorAnimacion::SetFase(float fFase) {
  // Phase 1 is the last frame, not one past it: with 21 frames, 0.5 gives frame 10 and 1 gives
  // frame 20. The count is the one stored by the latest refresh.
  m_CursorActual.m_fFrame = m_Estado.m_fFrameActual = (m_Estado.m_fNumFramesActual - 1.0f) * fFase;
  if (EstaMezclando() && m_bSincronizado)
    m_CursorMezcla.m_fFrame = m_Estado.m_fFrameMezcla = fFase * (m_Estado.m_fNumFramesMezcla - 1.0f);
  Avanza(0.0f);
}

void GEReproductorAnimacion::AvanzaMezcla() {
  if (!EstaMezclando()) return;
  const uint32_t c = m_uContadorMezcla++;
  m_Estado.m_fPesoMezcla = float(c) / float(m_iLargoMezcla);
  // With length 4 the calls give 0, 0.25 and 0.5, and the fourth ends the fade. The 64-bit sum
  // keeps the comparison signed, so a negative length ends on the first call instead of turning
  // into a huge unsigned one.
  if (int64_t(c) + 1 >= m_iLargoMezcla) {
    m_Estado.m_fPesoMezcla = 0;
    m_uModo &= ~MODO_MEZCLANDO;
    m_Estado.m_pPistasMezcla = nullptr;
  }
}

bool GEReproductorAnimacion::TransformaFrame(int32_t iSecuencia, float fFrame, uint32_t uFlagsPose, uint32_t uMascara0,
                                             uint32_t uMascara1, GEDatosRenderModelo& datos,
                                             GEControladorHuesos* pControlador, float fNumFrames) const {
  // Reset leaves m_pModelo set, so this test is what stops a pose on the model of forgotten data.
  if (!m_bAsignado) return false;
  // A local state keeps the player's own pose state, and any blend in it, out of this pose.
  GEEstadoModelo3D e;
  e.Init();
  const GESecuenciaAnimacion* s =
      m_pDatos && iSecuencia >= 0 ? m_pDatos->GetTablaSecuencias().GetSecuencia(uint32_t(iSecuencia)) : nullptr;
  e.m_pPistasActual = m_pDatos && iSecuencia >= 0 ? m_pDatos->GetTablaPistas(uint32_t(iSecuencia)) : nullptr;
  e.m_fFrameActual = fFrame;
  e.m_uFlagsPose = uFlagsPose;
  // A positive argument overrides the sequence's count; without either, the count is 0.
  e.m_fNumFramesActual = fNumFrames > 0 ? fNumFrames : s ? float(s->m_uNumFrames) : 0.0f;
  e.m_aMascaraHuesos[0] = uMascara0, e.m_aMascaraHuesos[1] = uMascara1;
  if (m_pModelo) m_pModelo->TransformaMallas(&e, datos, pControlador, -1);
  return true;
}
