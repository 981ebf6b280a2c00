// veltatool fcde: the scenario picture container.
//   fcde build OUT STEM   packs STEM.YUV and every STEM_V<v>_N<n>.CEL (written by `cells`) into one
//                         container; with five views the file holds view 4 first.
//   fcde list FILE        registers FILE with the game's block source and prints what it read: the
//                         views in the game's order, each picture's zoom, size, cells and blocks.
// Layout: "FCDE", u32 0x10000, u32 kind 1, nine u32 header words (the ninth: view-table offset),
// 320-byte colour description; view table: u32 views, u32 pictures per view, the picture offsets
// view by view; each picture: u32 zoom, u32 width, u32 height, u32 spare, the u16 cell table, the
// 3592-byte blocks.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "veltatool/Command.h"
#include "veltatool/fcde_writer.h"
#include "veltatool/game_reader.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

constexpr uint32_t kDescripcion = 320;
constexpr uint32_t kBloque = 3592;

std::vector<uint8_t> Lee(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = bool(in);
  return ok ? std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}) : std::vector<uint8_t>{};
}

int build(const std::string& out, const std::string& stem) {
  bool ok = false;
  const std::vector<uint8_t> desc = Lee(stem + ".YUV", ok);
  if (!ok || desc.size() != kDescripcion) {
    std::fprintf(stderr, "veltatool fcde: %s.YUV missing or not %u bytes\n", stem.c_str(), kDescripcion);
    return 1;
  }
  // pictures[v][n]: the records of `cells`, in our view order.
  std::vector<std::vector<std::vector<uint8_t>>> vistas;
  for (int v = 0; v < 8; ++v) {
    std::vector<std::vector<uint8_t>> niveles;
    for (int n = 0; n < 10; ++n) {
      bool hay = false;
      auto r = Lee(stem + "_V" + std::to_string(v) + "_N" + std::to_string(n) + ".CEL", hay);
      if (!hay) break;
      niveles.push_back(std::move(r));
    }
    if (niveles.empty()) break;
    if (!vistas.empty() && niveles.size() != vistas[0].size()) {
      std::fprintf(stderr, "veltatool fcde: view %d has %zu pictures, view 0 %zu\n", v, niveles.size(), vistas[0].size());
      return 1;
    }
    vistas.push_back(std::move(niveles));
  }
  if (vistas.empty()) {
    std::fprintf(stderr, "veltatool fcde: no %s_V0_N0.CEL\n", stem.c_str());
    return 1;
  }
  std::string error;
  const std::vector<uint8_t> f = fcde_container(desc, vistas, error);
  if (f.empty()) {
    std::fprintf(stderr, "veltatool fcde: %s\n", error.c_str());
    return 1;
  }
  const size_t V = vistas.size(), P = vistas[0].size();
  if (!write_file(out.c_str(), f)) return 1;
  std::printf("fcde: %zu views of %zu pictures, %zu bytes\n", V, P, f.size());
  return 0;
}

// Through the game's block source: what it registers, in its view order.
int list(const std::string& path) {
  GameFiles juego({path});
  FuenteBloquesDinamica fuente;
  if (!juego.ok() || !fuente.Init()) return refused("fcde", path, "the block source could not start");
  if (!fuente.RegistraFichero(0, juego.name(0), nullptr)) return refused("fcde", path, "reason above");
  const TFicheroBloques& f = *fuente.GetFichero(0);
  const TCatalogoImagenes& c = f.Catalogo;
  std::error_code ec;
  const uint64_t tam = std::filesystem::file_size(path, ec);
  std::printf("format 0x%X kind %u views %u pictures %u view table at %u\n", TFicheroBloques::FORMATO,
              TFicheroBloques::TIPO, c.uVistas, c.uNiveles, f.aCabecera[8]);
  for (uint32_t v = 0; v < c.uVistas; ++v)
    for (uint32_t k = 0; k < c.uNiveles; ++k) {
      const TNivelCatalogo& n = *c.Nivel(int32_t(v), int32_t(k));
      const TImagenNivel& im = n.Imagen;
      uint32_t conDatos = 0, bloques = 0;
      for (uint32_t fila = 0; fila < im.uFilas; ++fila)
        for (uint32_t col = 0; col < im.uColumnas; ++col)
          if (const uint16_t b = im.Celda(col, fila); b != TImagenNivel::SIN_CELDA)
            ++conDatos, bloques = std::max<uint32_t>(bloques, b + 1u);
      std::printf("view %u picture %u: zoom %u %ux%u cells %ux%u (%u with data) blocks %u at %u", v, k, n.uZoom,
                  im.uAncho, im.uAlto, im.uColumnas, im.uFilas, conDatos, bloques, n.uOffsetDatos);
      // The game reads such blocks as failed loads, and shows those cells empty.
      const uint64_t fin = uint64_t(n.uOffsetDatos) + uint64_t(bloques) * kBloque;
      if (!ec && fin > tam) {
        const auto fuera = static_cast<unsigned long long>((fin - tam + kBloque - 1) / kBloque);
        std::printf(" (%llu past the end of the file)", fuera);
      }
      std::printf("\n");
    }
  return 0;
}

int fcde(std::span<char*> args) {
  if (args.size() == 3 && std::string(args[0]) == "build") return build(args[1], args[2]);
  if (args.size() == 2 && std::string(args[0]) == "list") return list(args[1]);
  std::fprintf(stderr, "usage: veltatool fcde build OUT STEM | fcde list FILE\n");
  return 2;
}

Registro registro("fcde", "fcde build OUT STEM | fcde list FILE (scenario picture container)", fcde);

}  // namespace
}  // namespace veltatool
