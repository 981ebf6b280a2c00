// veltatool grl list FILE and grl render FILE NAME OUT.ppm: a graphic library read by the game's
// loader. The listing gives what the loader read of each palette and graphic; the rendering draws
// one graphic with the game's drawing context in copy mode over black (translucent pixels at half
// strength) and writes its RGB565 pixels widened back to 8 bits.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DisplayBackend.h"
#include "Platform/DisplaySurface.h"
#include "veltatool/dumps.h"
#include "veltatool/game_reader.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

constexpr uint32_t kModoCopia = 1;

// The game's load (Carga: the file's tables, then the library built from them), keeping the
// reader for the palettes' names. False with the loader's lines on standard error.
bool load(const char* path, const GameFiles& juego, LectorGRL& lector, GELibreriaGrafica& lib) {
  if (lector.AbreFichero(juego.name(0)) != 0 || lib.Construye(lector) != 0) {
    refused("grl", path, "reason above");
    return false;
  }
  return true;
}

uint8_t widen(uint32_t v, int bits) { return uint8_t((v << (8 - bits)) | (v >> (2 * bits - 8))); }

}  // namespace

int grl_list(std::span<char*> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: veltatool grl list FILE.GRL\n");
    return 2;
  }
  GameFiles juego({args[0]});
  LectorGRL lector;
  GELibreriaGrafica lib;
  if (!juego.ok() || !load(args[0], juego, lector, lib)) return 1;
  std::printf("%u graphics, %u palettes\n", lib.GetNumGraficos(), lib.GetNumPaletas());
  for (uint32_t i = 0; i < lib.GetNumPaletas(); ++i) {
    TInfoPaleta info;
    lector.GetInfoPaleta(i, info);
    std::printf("palette %.32s %u colours\n", info.szNombre, lib.GetPaletaIndice(i)->GetNumColores());
  }
  for (uint32_t i = 0; i < lib.GetNumGraficos(); ++i) {
    const TInfoGrafico& g = *lib.GetInfoGrafico(i);
    std::printf("graphic %.32s %ux%u hot %d,%d palette %d kind 0x%X\n", g.szNombre, g.uAncho, g.uAlto, g.iHotX,
                g.iHotY, g.iPaleta, g.uTipo);
  }
  return 0;
}

int grl_render(std::span<char*> args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: veltatool grl render FILE.GRL NAME OUT.ppm\n");
    return 2;
  }
  GameFiles juego({args[0]});
  LectorGRL lector;
  GELibreriaGrafica lib;
  if (!juego.ok() || !load(args[0], juego, lector, lib)) return 1;
  const GEGrafico* g = lib.GetGrafico(args[1]);
  if (!g) {
    std::fprintf(stderr, "veltatool grl: no graphic %s in %s\n", args[1], args[0]);
    return 1;
  }
  if (!g->m_pPaleta) {
    std::fprintf(stderr, "veltatool grl: graphic %s has no palette of its own\n", args[1]);
    return 1;
  }
  lib.CalculaPaletas(g_FormatoPixel565);
  const auto pantalla = platform::create_headless_display_backend();
  GESuperficieDD sup;
  if (sup.CreaOffscreen(pantalla.get(), g->m_uAncho, g->m_uAlto, true, 16, 0xF800, 0x07E0, 0x001F) != 0) {
    std::fprintf(stderr, "veltatool grl: no surface of %ux%u\n", g->m_uAncho, g->m_uAlto);
    return 1;
  }
  platform::DisplaySurface& s = *sup.GetSuperficieDD();
  for (uint32_t y = 0; y < g->m_uAlto; ++y)
    std::fill_n(s.data() + size_t(y) * size_t(s.pitch()), g->m_uAncho * 2, uint8_t(0));
  GEContextoGrafico ctx;
  ctx.Init(&sup);
  ctx.DibujaGrafico(g->m_iHotX, g->m_iHotY, g, 0, nullptr, kModoCopia, 32, nullptr, 0);
  std::vector<uint8_t> rgb;
  for (uint32_t y = 0; y < g->m_uAlto; ++y)
    for (uint32_t x = 0; x < g->m_uAncho; ++x) {
      const uint8_t* p = s.data() + size_t(y) * size_t(s.pitch()) + size_t(x) * 2;
      const uint32_t v = uint32_t(p[0] | p[1] << 8);
      rgb.insert(rgb.end(), {widen(v >> 11, 5), widen((v >> 5) & 63, 6), widen(v & 31, 5)});
    }
  return write_ppm(args[2], int(g->m_uAncho), int(g->m_uAlto), rgb) ? 0 : 1;
}

}  // namespace veltatool
