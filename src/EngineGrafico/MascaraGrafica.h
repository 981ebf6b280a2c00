#pragma once
// GEMascaraGrafica: the abstract base of the graphic (occlusion) masks of the 3D background. A
// mask answers, row by row, which pixels of a drawing are visible (code 0), half hidden (1) or
// hidden (2); the derived masks of the background fill those rows.
// STAND-IN(subsystem 5): the drawing context's mask base; the background's mask classes derive from it.
#include <cstdint>

#include "EngineGrafico/Rect.h"

class GEMascaraGrafica {
 public:
  static constexpr int32_t TAM_BUFFER_FILA = 4096;  // the row buffer every masked draw uses

  GEMascaraGrafica() = default;
  virtual ~GEMascaraGrafica() { m_bActiva = false; }
  GEMascaraGrafica(const GEMascaraGrafica&) = delete;
  GEMascaraGrafica& operator=(const GEMascaraGrafica&) = delete;

  // Releases the derived data; the base clears the active flag.
  virtual void Libera() { m_bActiva = false; }
  // Clips the mask rectangle against `clip` into the visible rectangle and the skipped columns
  // and rows; the visible position ends relative to the clip rectangle. 0.
  virtual int32_t Recorta(const TRect& clip);
  // Fills `cuenta` codes of row `fila` from column `columna` (the mask's own coordinates) into
  // `buffer` (TAM_BUFFER_FILA bytes) at the given level. True: nothing written (the row is not
  // masked); false: the buffer holds the codes.
  virtual bool LlenaFila(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer, int32_t nivel) = 0;
  // Called once before a masked graphic draw.
  virtual void PreparaDibujo() {}

  // Used by the derived masks once their data exist: releases, then marks active and ready. 0.
  int32_t Prepara();

  bool EsActiva() const { return m_bActiva; }
  int32_t GetNivel() const { return m_iNivel; }
  void SetNivel(int32_t nivel) { m_iNivel = nivel; }
  void SetRect(const TRect& r) { m_RectMascara = r; }
  const TRect& GetRectVisible() const { return m_RectVisible; }
  const TPunto& GetSalto() const { return m_Salto; }

 protected:
  TRect m_RectMascara;
  TRect m_RectVisible;
  TPunto m_Salto;  // columns and rows cut by the last clip
  int32_t m_iNivel = 0;
  bool m_bActiva = false;
  bool m_bLista = false;
};
