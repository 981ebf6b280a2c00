/*
 * Puts the state shared by visuals at its starting values and answers rectangle queries per view;
 * GetRect fills its output even when it answers false for an empty rectangle, GetRectEscalado only
 * on success.
 */
#include "EngineGrafico/Visual.h"

int32_t GEVisual::Init() {
  m_uFlags = FLAG_INICIALIZADO;
  m_iTipo = 0;
  m_bFlag1 = m_bFlag2 = 0;
  m_pContorno = nullptr;
  for (int v = 0; v < NUM_VISTAS; ++v) m_aRectVista[v] = m_aRectEscalado[v] = TRectVista{};
  return 0;
}

bool GEVisual::GetRect(TRectVista& rect, int32_t iVista) const {
  if (iVista < 0 || iVista >= NUM_VISTAS) return false;
  rect = m_aRectVista[iVista];
  return rect.w >= 1;
}

bool GEVisual::GetRectEscalado(TRectVista& rect, int32_t iVista) const {
  if (!EstaInicializado() || iVista < 0 || iVista >= NUM_VISTAS || m_aRectEscalado[iVista].w <= 0) return false;
  rect = m_aRectEscalado[iVista];
  return true;
}
