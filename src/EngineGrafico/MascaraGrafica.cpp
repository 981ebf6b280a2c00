/*
 * Keeps a private copy of a run-length mask and answers row requests from it. Drawing and
 * combining share Fila, which finds the row through the offset table and walks its runs from mask
 * column 0, writing only where they overlap the asked columns.
 */
#include "EngineGrafico/MascaraGrafica.h"

#include <algorithm>
#include <cstring>
#include <new>

int32_t GEMascaraGrafica::Carga(const TRectVista& r, const uint8_t* pDatos, uint32_t uTam) {
  Inicializa();
  // Data at least as long as the row table keep m_uTam - tamTabla in Fila from wrapping below
  // zero.
  if (r.w <= 0 || r.h <= 0 || !pDatos || uint64_t(uTam) < uint64_t(r.h) * 4) {
    Libera();
    return 1;
  }
  m_pDatos.reset(new (std::nothrow) uint8_t[uTam]);
  if (!m_pDatos) {
    Libera();
    return 1;
  }
  std::memcpy(m_pDatos.get(), pDatos, uTam);
  m_uTam = uTam;
  SetRect(r);
  return 0;
}

void GEMascaraGrafica::Libera() {
  m_pDatos.reset();
  m_uTam = 0;
  GEMascara::Libera();
}

int32_t GEMascaraGrafica::DibujaFila(int32_t, int32_t fila, int32_t x, int32_t n, uint8_t* out) {
  return Fila(fila, x, n, out, false);
}

int32_t GEMascaraGrafica::CombinaFila(int32_t, int32_t fila, int32_t x, int32_t n, uint8_t* out) {
  return Fila(fila, x, n, out, true);
}

int32_t GEMascaraGrafica::Fila(int32_t fila, int32_t x, int32_t n, uint8_t* out, bool bCombina) {
  if (n <= 0) return EsValida() ? 0 : 1;
  // Cleared before the checks, so an invalid mask or a missed row still draws as free.
  if (!bCombina) std::memset(out, 0, size_t(n));
  if (!EsValida() || !m_pDatos) return 1;
  TTramoFila t;
  if (!TramoFila(fila, x, n, t)) return 0;
  static constexpr uint8_t VALORES[4] = {0, 1, 2, 1};
  const uint8_t* tabla = m_pDatos.get();
  const uint32_t tamTabla = uint32_t(h) * 4;
  const uint8_t* p = tabla + 4 * t.filaMascara;
  const uint32_t off = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  if (off >= m_uTam - tamTabla) return 0;
  const uint8_t* run = tabla + tamTabla + off;
  const uint8_t* fin = tabla + m_uTam;
  // Mask columns [a, b) go to out[t.ini ...].
  const int64_t a = t.columnaMascara, b = a + (t.fin - t.ini);
  int64_t pos = 0;
  // Runs 3, 2, 4 with a = 2, b = 7 give 0, 1, 1, 2, 2. Runs that end before b leave the remaining
  // columns untouched.
  for (uint32_t k = 0; run < fin && pos < b; ++run, k = (k + 1) & 3) {
    const int64_t ini = pos, fn = pos + *run;
    pos = fn;
    const uint8_t v = VALORES[k];
    const int64_t i0 = std::max(ini, a), i1 = std::min(fn, b);
    if (i0 >= i1 || (bCombina && v == 0)) continue;
    uint8_t* o = out + t.ini + (i0 - a);
    if (!bCombina) std::memset(o, v, size_t(i1 - i0));
    else
      for (int64_t i = 0; i < i1 - i0; ++i) o[i] = std::max(o[i], v);
  }
  return 0;
}
