#pragma once
// A cached animation frame: a graphic whose rows are runs of RGB565 pixels. Each run starts
// with a 16-bit header whose low byte is its length; kinds cycle 0 transparent, 1 translucent,
// 2 opaque, 3 translucent from the row's first run. The renderer's frame caches encode them.
// STAND-IN(subsystem 4): the frame caches that encode these graphics come with the scene renderer.
#include <cstdint>

#include "EngineGrafico/Grafico.h"

class GEGraficoRLEAnim : public GEGrafico {
 public:
  ~GEGraficoRLEAnim() override { GEGraficoRLEAnim::Libera(); }
  // Storage for the row table and `tamDatos` bytes of runs; the encoder fills both.
  int Crea(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  void Libera() override;
  // Null for an empty graphic and for modes 0 and above 5; the alpha is ignored.
  SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const override;
};

extern const EntradaSpanGrafico TablaSpansRLEAnim[4 * 6];
