#pragma once
// GEMascara: the base of the scenery masks of a camera view. A mask is a rectangle of picture
// pixels holding 2-bit values (0 free, 1 soft edge, 2 covered). Prepara clips it against a target
// rectangle; the rows asked afterwards are rows of that target.
#include <algorithm>
#include <cstdint>

#include "EngineGrafico/Visual.h"

class GEMascara {
 public:
  GEMascara() = default;
  virtual ~GEMascara() = default;
  GEMascara(const GEMascara&) = delete;
  GEMascara& operator=(const GEMascara&) = delete;

  // Frees the data; the mask is no longer valid.
  virtual void Libera() { m_bValida = 0; }
  // Clips against the target rectangle (the base clip); `iSlot` is the caller's cache slot. 0.
  virtual int32_t Prepara(int32_t iSlot, const TRectVista& clip) {
    (void)iSlot;
    Recorta(clip);
    return 0;
  }
  // `n` values of target row `fila` from target column x: 0 outside the mask. 0 when valid.
  virtual int32_t DibujaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) = 0;
  // The same folded into `out` by maximum; columns outside the mask are left alone.
  virtual int32_t CombinaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) = 0;

  // Set-up: release, then valid and active.
  void Inicializa() {
    Libera();
    m_bValida = 1;
    m_bActiva = 1;
  }
  // The base clip: the visible part relative to the target and the mask columns and rows skipped.
  void Recorta(const TRectVista& clip);

  bool EsValida() const { return m_bValida != 0; }
  bool EsActiva() const { return m_bActiva != 0; }
  void SetActiva(bool b) { m_bActiva = b ? 1 : 0; }
  TRectVista GetRect() const { return {x, y, w, h}; }
  void SetRect(const TRectVista& r) { x = r.x, y = r.y, w = r.w, h = r.h; }

  int32_t x = 0, y = 0, w = 0, h = 0;  // in picture pixels
  // Results of the last clip.
  int32_t m_iVisibleX = 0, m_iVisibleY = 0, m_iVisibleAncho = 0, m_iVisibleAlto = 0;
  int32_t m_iSaltoX = 0, m_iSaltoY = 0;
  uint8_t m_bValida = 0;
  uint8_t m_bActiva = 0;

 protected:
  // Common frame of DibujaFila and CombinaFila: the target columns [ini, fin) that hold mask
  // pixels of `fila`, with the mask row and first mask column; false when the row misses it.
  struct TTramoFila {
    int32_t ini, fin, filaMascara, columnaMascara;
  };
  bool TramoFila(int32_t fila, int32_t x, int32_t n, TTramoFila& t) const;
};

// Inline: it runs for every row of every mask.
inline bool GEMascara::TramoFila(int32_t fila, int32_t x0, int32_t n, TTramoFila& t) const {
  if (n <= 0 || m_iVisibleAncho <= 0 || m_iVisibleAlto <= 0) return false;
  if (fila < m_iVisibleY || int64_t(fila) >= int64_t(m_iVisibleY) + m_iVisibleAlto) return false;
  const int64_t ini = std::max<int64_t>(x0, m_iVisibleX);
  const int64_t fin = std::min<int64_t>(int64_t(x0) + n, int64_t(m_iVisibleX) + m_iVisibleAncho);
  if (ini >= fin) return false;
  t.ini = int32_t(ini - x0);
  t.fin = int32_t(fin - x0);
  t.filaMascara = fila - m_iVisibleY + m_iSaltoY;
  t.columnaMascara = int32_t(int64_t(m_iSaltoX) + (ini - m_iVisibleX));
  return true;
}
