// GRL libraries from arbitrary bytes; every graphic that loads is decoded and drawn once, and a
// library with the sound-ring frames ("ONDA_00D"...) goes through the ring painter.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/PintorOndas.h"
#include "Platform/DebugOutput.h"
#include "fuzz/Lienzo.h"
#include "fuzz/StreamMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Lienzo lienzo;
  StreamMemoria s(data, size);
  GELibreriaGrafica lib;
  if (lib.CargaDeStream(&s) != 0) return 0;
  lib.CalculaPaletas(g_FormatoPixel565);
  for (uint32_t i = 0; i < lib.GetNumGraficos() && i < 16; ++i) {
    const GEGrafico* g = lib.GetGraficoIndice(i);
    lienzo.Dibuja(g);
  }
  SoundWavePainter ondas;
  if (ondas.Load(&lib) == 0) {
    ondas.BuildMaps();
    for (float escala : {1.0f, 0.6f}) ondas.Paint(&lienzo.ctx, 5, 40, 25, escala);
  }
  return 0;
}
