// veltatool fcde: the scenario picture container.
//   fcde build OUT STEM   packs STEM.YUV and every STEM_V<v>_N<n>.CEL (written by `cells`) into one
//                         container; with five views the file holds view 4 first.
//   fcde list FILE        prints the header, the views and each picture's zoom, size and blocks.
// Layout: "FCDE", u32 0x10000, u32 kind 1, nine u32 header words (the ninth: view-table offset),
// 320-byte colour description; view table: u32 views, u32 pictures per view, the picture offsets
// view by view; each picture: u32 zoom, u32 width, u32 height, u32 spare, the u16 cell table, the
// 3592-byte blocks.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/fcde_writer.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

constexpr uint32_t kCabecera = 12 + 9 * 4;
constexpr uint32_t kDescripcion = 320;
constexpr uint32_t kBloque = 3592;

std::vector<uint8_t> Lee(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = bool(in);
  return ok ? std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}) : std::vector<uint8_t>{};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  if (at + 4 > b.size()) return 0;
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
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

int list(const std::string& path) {
  bool ok = false;
  const std::vector<uint8_t> f = Lee(path, ok);
  if (!ok || f.size() < kCabecera + kDescripcion || U32(f, 0) != 0x45444346) {
    std::fprintf(stderr, "veltatool fcde: %s is not a container\n", path.c_str());
    return 1;
  }
  const uint32_t tabla = U32(f, 12 + 8 * 4), V = U32(f, tabla), P = U32(f, size_t(tabla) + 4);
  std::printf("format 0x%X kind %u views %u pictures %u\n", U32(f, 4), U32(f, 8), V, P);
  if (V > 8 || P > 10) return 1;
  for (uint32_t i = 0; i < V; ++i)
    for (uint32_t k = 0; k < P; ++k) {
      const uint32_t at = U32(f, size_t(tabla) + 8 + 4 * (size_t(i) * P + k));
      const uint32_t w = U32(f, at + 4), h = U32(f, at + 8);
      const uint64_t celdas = uint64_t((w + 63) / 64) * ((h + 63) / 64);
      const uint64_t datos = at + 16 + 2 * celdas;
      uint32_t bloques = 0;
      for (uint64_t c = 0; c < celdas && at + 16 + 2 * c + 1 < f.size(); ++c) {
        const uint32_t n = uint32_t(f[at + 16 + 2 * c] | f[at + 17 + 2 * c] << 8);
        if (n != 0xFFFF && n + 1 > bloques) bloques = n + 1;
      }
      std::printf("view %u picture %u: zoom %u %ux%u cells %llu blocks %u at %llu\n", i, k, U32(f, at), w, h,
                  static_cast<unsigned long long>(celdas), bloques, static_cast<unsigned long long>(datos));
      if (datos + uint64_t(bloques) * kBloque > f.size()) {
        std::fprintf(stderr, "veltatool fcde: picture %u of view %u runs past the end\n", k, i);
        return 1;
      }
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
