/*
 * Sets up a 64x48 surface, a context and a palette once, then draws a given graphic through the
 * context by whole-pixel and by scaled calls. The context draws to the surface made from the
 * backend, so that order of set-up matters.
 */
#pragma once
// A small headless surface that fuzz targets draw what they loaded into, in a few modes and scales.
#include <memory>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DebugOutput.h"
#include "Platform/DisplayBackend.h"

struct Lienzo {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD s;
  GEContextoGrafico ctx;
  GEPaleta paleta;
  Lienzo() {
    platform::set_debug_output_sink([](std::string_view) {});
    s.CreaOffscreen(dd.get(), 64, 48, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&s);
    paleta.Crea(16, 1);
  }
  void Dibuja(const GEGrafico* g) {
    // Sides over 4096 are skipped, which bounds the work one input can cause.
    if (!g || g->m_uAncho > 4096 || g->m_uAlto > 4096) return;
    for (uint32_t modo : {1u, 2u, 5u, 0x101u}) ctx.DibujaGrafico(3, 2, g, 0, &paleta, modo, 32, nullptr, 0);
    for (float e : {0.7f, 1.9f}) ctx.DibujaGraficoF(-1.3f, 0.6f, e, g, 0, &paleta, 1, 32, nullptr, 0);
  }
};
