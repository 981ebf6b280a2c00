#pragma once
// GEMascaraGrafica: the abstract base of the graphic masks of the 3D background. A mask answers,
// row by row, which pixels of a drawing are visible (code 0), half hidden (1) or hidden (2); the
// derived masks of the background fill those rows.
#include <cstdint>

#include "EngineGrafico/Rect.h"

// Size of the one buffer that mask rows are fetched into.
constexpr uint32_t kTamFilaMascara = 4096;

class GEMascaraGrafica {
 public:
  GEMascaraGrafica() = default;
  virtual ~GEMascaraGrafica() { m_bActiva = false; }
  GEMascaraGrafica(const GEMascaraGrafica&) = delete;
  GEMascaraGrafica& operator=(const GEMascaraGrafica&) = delete;

  // Releases the derived data; the base clears the active flag.
  virtual void Libera() { m_bActiva = false; }
  // Clips the mask rectangle against `clip` into the visible rectangle and skipped columns and
  // rows; the visible position ends relative to the clip rectangle. 0.
  virtual int32_t Recorta(const TRect& clip);
  // Writes the codes of `cuenta` positions from (columna, fila), in the mask's own coordinates,
  // into `buffer` (room for kTamFilaMascara codes) and answers false; true when it wrote none.
  virtual bool LlenaFila(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer, uint32_t nivel) = 0;
  // Whether the mask takes part in drawing.
  virtual bool EstaActiva() const { return m_bActiva; }

  // Used by the derived masks once their data exist: releases, then marks active and ready. 0.
  int32_t Prepara();

  TRect m_Rect;          // the mask rectangle
  TRect m_RectVisible;   // after Recorta
  int32_t m_iSaltoX = 0, m_iSaltoY = 0;
  bool m_bActiva = false;
  bool m_bLista = false;
  uint32_t m_uNivel = 0;  // detail level: scales the width allowed through the row buffer
};
