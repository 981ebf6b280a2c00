#pragma once
// GEMascaraGrafica: a scenery mask in the older run-length form of stage files 0 and 1. Its data
// are h little-endian u32 row offsets (relative to the run bytes), then the run bytes: each row is
// a sequence of byte run lengths whose values cycle 0, 1, 2, 1, 0, ... starting with 0 (a run of
// length 0 skips a value). The loader converts each one into a delta mask.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Mascara.h"

class GEMascaraGrafica : public GEMascara {
 public:
  GEMascaraGrafica() = default;
  ~GEMascaraGrafica() override { Libera(); }

  // Set-up with a copy of `uTam` bytes of data (row table, then runs). 0 on success; 1 when w or h
  // is not above 0, the data are shorter than the row table or cannot be held.
  int32_t Carga(const TRectVista& r, const uint8_t* pDatos, uint32_t uTam);
  void Libera() override;
  int32_t DibujaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) override;
  int32_t CombinaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) override;

 private:
  int32_t Fila(int32_t fila, int32_t x, int32_t n, uint8_t* out, bool bCombina);

  std::unique_ptr<uint8_t[]> m_pDatos;
  uint32_t m_uTam = 0;
};
