#include "EngineGrafico/MascaraGrafica.h"

namespace {

// One axis of the clip: visible start and length, and what was skipped at the start.
void RecortaEje(int32_t m, int32_t largo, int32_t c, int32_t largoC, int32_t& pos, int32_t& visible, int32_t& salto) {
  if (m < c) {
    pos = c, visible = largo - (c - m), salto = c - m;
  } else {
    pos = m, visible = largo, salto = 0;
  }
  if (int64_t(pos) + visible > int64_t(c) + largoC) visible = int32_t(int64_t(c) + largoC - pos);
}

}  // namespace

int32_t GEMascaraGrafica::Recorta(const TRect& c) {
  TRect& v = m_RectVisible;
  const TRect& m = m_RectMascara;
  RecortaEje(m.x, m.ancho, c.x, c.ancho, v.x, v.ancho, m_Salto.x);
  if (v.ancho > 0) RecortaEje(m.y, m.alto, c.y, c.alto, v.y, v.alto, m_Salto.y);
  v.x -= c.x;
  v.y -= c.y;
  return 0;
}

int32_t GEMascaraGrafica::Prepara() {
  Libera();
  m_bActiva = true;
  m_bLista = true;
  return 0;
}
