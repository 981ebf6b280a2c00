#pragma once
// GEMascaraGrafica: what a masked draw needs of the occlusion masks of the 3D background. The
// derived masks fill rows of codes 0 (visible), 1 (half hidden) and 2 (hidden).
#include <cstdint>

#include "EngineGrafico/Rect.h"

class GEMascaraGrafica {
 public:
  static constexpr int32_t TAM_BUFFER_FILA = 4096;

  GEMascaraGrafica() = default;
  virtual ~GEMascaraGrafica() { m_bActiva = false; }
  GEMascaraGrafica(const GEMascaraGrafica&) = delete;
  GEMascaraGrafica& operator=(const GEMascaraGrafica&) = delete;

  virtual void Libera() { m_bActiva = false; }
  // Called once before a masked draw.
  virtual void PreparaDibujo() {}
  // Fills `cuenta` codes of row `fila` from column `columna` into `buffer` (4096 bytes) at the
  // given level. True: the row is not drawn; false: the buffer holds the row's codes.
  virtual bool LlenaFila(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer, int32_t nivel) = 0;

  bool EsActiva() const { return m_bActiva; }
  int32_t GetNivel() const { return m_iNivel; }

 protected:
  TRect m_RectMascara;
  TRect m_RectVisible;
  TPunto m_Salto;
  int32_t m_iNivel = 0;
  bool m_bActiva = false;
  bool m_bLista = false;
};
