#pragma once
// The FX resources: the graphic library of the effects ("Data\FX\FX.GRL" or the "FXFile" switch's
// file) and the effect palettes rebuilt from it in the FX pixel format.
#include <cstdint>

#include "EngineGrafico/LibreriaGrafica.h"

struct TFormatoPixel;
// RGB565 with five significant green bits (the lowest green bit always 0).
extern const TFormatoPixel g_FormatoPixelFX;

class RecursosFX {
 public:
  // 0, or the library's error (nothing is built then).
  int Carga(const char* szFichero);
  void Libera();

  bool EstaCargado() const { return m_bCargado; }
  GELibreriaGrafica& GetLibreria() { return m_Libreria; }

 private:
  bool m_bCargado = false;
  GELibreriaGrafica m_Libreria;
};

extern RecursosFX g_RecursosFX;
