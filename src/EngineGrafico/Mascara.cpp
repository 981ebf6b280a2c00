/*
 * Clips the mask rectangle one axis at a time, in 64-bit sums clamped back to 32 bits, and leaves
 * target-relative positions and skip counts for TramoFila to read.
 */
#include "EngineGrafico/Mascara.h"

#include <algorithm>

namespace {

// One axis of the clip: visible start and length, and what was skipped at the start.
void RecortaEje(int32_t m, int32_t largo, int32_t c, int32_t largoC, int32_t& pos, int32_t& visible, int32_t& salto) {
  // With m = 10, largo = 50, c = 30, largoC = 15: pos 30, salto 20, visible 30, then cut to 15.
  if (m < c) {
    pos = c, salto = int32_t(std::clamp<int64_t>(int64_t(c) - m, INT32_MIN, INT32_MAX));
    visible = int32_t(std::clamp<int64_t>(int64_t(largo) - salto, INT32_MIN, INT32_MAX));
  } else {
    pos = m, visible = largo, salto = 0;
  }
  const int64_t fin = int64_t(c) + largoC;
  if (int64_t(pos) + visible > fin) visible = int32_t(std::clamp<int64_t>(fin - pos, INT32_MIN, INT32_MAX));
}

}  // namespace

void GEMascara::Recorta(const TRectVista& c) {
  m_iVisibleAlto = 0;
  m_iSaltoY = 0;
  RecortaEje(x, w, c.x, c.w, m_iVisibleX, m_iVisibleAncho, m_iSaltoX);
  m_iVisibleY = y;
  // With no visible columns the height stays 0, so TramoFila rejects every row.
  if (m_iVisibleAncho > 0) RecortaEje(y, h, c.y, c.h, m_iVisibleY, m_iVisibleAlto, m_iSaltoY);
  m_iVisibleX = int32_t(std::clamp<int64_t>(int64_t(m_iVisibleX) - c.x, INT32_MIN, INT32_MAX));
  m_iVisibleY = int32_t(std::clamp<int64_t>(int64_t(m_iVisibleY) - c.y, INT32_MIN, INT32_MAX));
}
