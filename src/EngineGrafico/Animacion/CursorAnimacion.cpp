/*
 * Moves a fractional frame through a sequence and applies the end rules until it lands in range.
 * Avanza computes the raw new frame and Resuelve loops over it, calling FinalAdelante or
 * FinalAtras for the end that was passed; these may wrap, stop, reverse or switch sequence, and
 * the result is tested again. The table and its records are borrowed and must outlive the cursor's
 * use of them.
 */
#include "EngineGrafico/Animacion/CursorAnimacion.h"

#include <cmath>

#include "Base/Log.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"

namespace {

bool FrameEnRango(float f, uint32_t n) {
  if (n == 0) return f > -1.0f && f < 1.0f;
  return f > -1.0f && f < float(n);
}

}  // namespace

void GECursorAnimacion::Init(GETablaSecuencias* pTabla) {
  m_pTabla = pTabla;
  m_pSecuencia = pTabla ? pTabla->GetSecuencia(0) : nullptr;
  m_fFrame = 0;
  m_uFlags = 0;
}

uint32_t GECursorAnimacion::GetNumFrames() const { return m_pTabla && m_pSecuencia ? m_pSecuencia->m_uNumFrames : 0; }

const char* GECursorAnimacion::GetNombre() const { return m_pTabla && m_pSecuencia ? m_pSecuencia->m_szNombre : nullptr; }

int32_t GECursorAnimacion::GetIndice() const { return m_pTabla ? m_pTabla->IndiceDe(m_pSecuencia) : -1; }

bool GECursorAnimacion::EnRango() const { return FrameEnRango(m_fFrame, GetNumFrames()); }

void GECursorAnimacion::SetAdelante(bool bAdelante) {
  m_uFlags = bAdelante ? (m_uFlags & ~FLAG_ATRAS) : (m_uFlags | FLAG_ATRAS);
}

// The comparison is exact: with 10 frames, 9.0 counts as the end but 9.5 does not. The stop rule
// sets exactly n - 1, so a stopped cursor passes this test.
int32_t GECursorAnimacion::AlFinal() const {
  if (!m_pTabla || !m_pSecuencia) return 0;
  const float fin = EsAdelante() ? float(m_pSecuencia->m_uNumFrames) - 1.0f : 0.0f;
  return m_fFrame == fin ? 1 : 0;
}

int32_t GECursorAnimacion::AlPrincipio() const {
  if (!m_pTabla || !m_pSecuencia) return 0;
  const float inicio = EsAdelante() ? 0.0f : float(m_pSecuencia->m_uNumFrames) - 1.0f;
  return m_fFrame == inicio ? 1 : 0;
}

void GECursorAnimacion::PlaySecuencia(const GESecuenciaAnimacion* p, float fFrame, bool bAdelante) {
  if (!p || !m_pTabla || m_pTabla->IndiceDe(p) < 0) return;
  m_pSecuencia = p;
  // -1.0 is the request for the natural start, so it cannot be given as a literal frame.
  if (fFrame != -1.0f)
    m_fFrame = fFrame;
  else
    m_fFrame = bAdelante ? 0.0f : float(p->m_uNumFrames) - 1.0f;
  SetAdelante(bAdelante);
}

int32_t GECursorAnimacion::PlaySecuenciaIndice(int32_t indice, float fFrame, bool bAdelante) {
  const GESecuenciaAnimacion* p = m_pTabla && indice >= 0 ? m_pTabla->GetSecuencia(uint32_t(indice)) : nullptr;
  if (!p) return 1;
  PlaySecuencia(p, fFrame, bAdelante);
  return 0;
}

int32_t GECursorAnimacion::PlaySecuenciaNombre(const char* szNombre, float fFrame, bool bAdelante) {
  const GESecuenciaAnimacion* p = m_pTabla ? m_pTabla->BuscaSecuencia(szNombre) : nullptr;
  if (!p) {
    GLOG("ERR: el .ABI no tiene la secuencia: %s \n", szNombre ? szNombre : "");
    return 1;
  }
  PlaySecuencia(p, fFrame, bAdelante);
  return 0;
}

void GECursorAnimacion::Avanza(float fPaso) {
  if (!std::isfinite(fPaso)) return;
  float f = (m_uFlags & FLAG_ATRAS) ? m_fFrame - fPaso : m_fFrame + fPaso;
  // Cleared before Resuelve, because Cambia sets it again there when this step follows a link.
  m_uFlags &= ~FLAG_CAMBIADO;
  Resuelve(f);
  m_fFrame = f;
}

void GECursorAnimacion::Cambia(int32_t indice) {
  const GESecuenciaAnimacion* p = indice >= 0 ? m_pTabla->GetSecuencia(uint32_t(indice)) : nullptr;
  // A link outside the table, including a negative one other than -1, leads to the first sequence.
  // LargoCiclo resolves links in the same way, so its sum matches the path really taken.
  m_pSecuencia = p ? p : m_pTabla->GetSecuencia(0);
  m_uFlags |= FLAG_CAMBIADO;
}

float GECursorAnimacion::LargoCiclo(bool bAdelante) const {
  const uint32_t num = m_pTabla->GetNum();
  const GESecuenciaAnimacion* p = m_pSecuencia;
  float largo = 0;
  // At most num + 1 hops are followed. The answer is 0 when the chain ends, or when it enters a
  // cycle that does not lead back to the current sequence.
  for (uint32_t i = 0; i <= num; ++i) {
    largo += float(p->m_uNumFrames);
    const int32_t enlace = bAdelante ? p->m_iSiguiente : p->m_iAnterior;
    if (enlace == -1) return 0;
    const GESecuenciaAnimacion* q = enlace >= 0 ? m_pTabla->GetSecuencia(uint32_t(enlace)) : nullptr;
    p = q ? q : m_pTabla->GetSecuencia(0);
    if (p == m_pSecuencia) return largo;
  }
  return 0;
}

bool GECursorAnimacion::FinalAdelante(float& f, float n) {
  const GESecuenciaAnimacion& s = *m_pSecuencia;
  if (s.m_iSiguiente != -1) {
    Cambia(s.m_iSiguiente);
    // n is still the length of the sequence left: leaving one of 10 frames at 12.5 enters the next
    // at 2.5.
    f = f - n;
    return true;
  }
  if (s.m_uFlags & GESecuenciaAnimacion::FLAG_LOOP) {
    f = std::fmod(f, n);
  } else if (!(s.m_uFlags & GESecuenciaAnimacion::FLAG_REBOTE)) {
    f = n - 1.0f;
  } else {
    m_uFlags |= FLAG_ATRAS;
    // With n = 10, frame 11.5 bounces to 9 - 1.5 = 7.5 and plays backwards from there.
    f = (n - 1.0f) - std::fmod(f, n);
  }
  return false;
}

bool GECursorAnimacion::FinalAtras(float& f, float n) {
  const GESecuenciaAnimacion& s = *m_pSecuencia;
  if (s.m_iAnterior != -1) {
    Cambia(s.m_iAnterior);
    // m_pSecuencia is already the sequence entered, so -1.5 into one of 8 frames becomes 6.5.
    f = f + float(m_pSecuencia->m_uNumFrames);  // the mirror of the forward carry
    return true;
  }
  // With n = 10, -1.5 wraps to 8.5. A frame of -25 first becomes -5, and the next pass of Resuelve
  // turns that into 5.
  if (s.m_uFlags & GESecuenciaAnimacion::FLAG_LOOP) {
    // Many turns at once come down to the remainder first.
    f = f + n <= -1.0f ? std::fmod(f, n) : f + n;
  } else if (!(s.m_uFlags & GESecuenciaAnimacion::FLAG_REBOTE)) {
    f = 0.0f;
  } else {
    m_uFlags &= ~FLAG_ATRAS;
    f = -f;
  }
  return false;
}

void GECursorAnimacion::Resuelve(float& f) {
  if (!m_pTabla || !m_pSecuencia) {
    if (!FrameEnRango(f, 0)) f = 0.0f;
    return;
  }
  const uint32_t num = m_pTabla->GetNum();
  uint32_t cambios = 0;
  // Each pass either lands in range, wraps, bounces or follows a link; a cycle of links is cut
  // short below, so the bound is never reached by sound data.
  const uint64_t limite = 8ull * num + 64;
  for (uint64_t vuelta = 0;; ++vuelta) {
    // PlaySecuencia accepts any frame value, and fmod of an infinite one gives NaN, which would
    // fail every range test.
    if (std::isnan(f)) f = 0.0f;
    const uint32_t n = m_pSecuencia->m_uNumFrames;
    if (FrameEnRango(f, n)) return;
    if (vuelta >= limite) {
      GLOG("WAR: cursor de animacion sin salida en la secuencia %s\n", m_pSecuencia->m_szNombre);
      f = 0.0f;
      return;
    }
    // An empty sequence holds the cursor at frame 0: its links are not followed and any frames
    // carried into it are dropped.
    if (n == 0) {
      f = 0.0f;
      continue;
    }
    // The end that was passed picks the rule, not the playing direction, since a frame set from
    // outside can lie beyond either end.
    const bool adelante = f >= float(n);
    const bool enlazada = adelante ? FinalAdelante(f, float(n)) : FinalAtras(f, float(n));
    if (!enlazada) continue;
    // More switches than sequences: the run goes round a cycle of links.
    if (++cambios > num) {
      // Two linked sequences of 10 and 5 frames make a cycle of 15, so a frame of 1000 drops to 10
      // at once instead of being walked down link by link.
      const float largo = LargoCiclo(adelante);
      if (largo > 0) f = std::fmod(f, largo);
      cambios = 0;
    }
  }
}
