// veltatool ate: the scenario thumbnail cache of the developer tools' shortcut window (.ATE).
//   ate build OUT.ATE FILE:NAME[:PICTURE.BMP]...   one record per scenario, in order: its file name
//       without extension, its name, and its icon from an 8-bit BMP, or (without one) a test
//       pattern of diagonal bands in a colour of its own, so that the thumbnails tell apart
//   ate dump FILE.ATE    the header and each record's names and first pixels, or why it is refused
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Juego/AtajoEscenarios/FicheroAtajo.h"
#include "veltatool/Command.h"

namespace veltatool {
namespace {

bool lee(const char* ruta, std::vector<uint8_t>& bytes) {
  std::ifstream in(ruta, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

uint16_t rgb565(uint32_t r, uint32_t g, uint32_t b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }

// Bands of 16 shades of the record's own colour on a dark ground, a light frame around.
TIconoAtajo patron(size_t i) {
  static const uint32_t kColores[][3] = {{80, 200, 60}, {220, 140, 60}, {90, 120, 230}, {210, 70, 200}, {230, 220, 80}};
  const uint32_t* c = kColores[i % std::size(kColores)];
  TIconoAtajo ic;
  for (uint32_t k = 0; k < 256; ++k) {
    const uint32_t s = k & 15;
    ic.aPaleta[k] = k < 16 ? rgb565(c[0] * (s + 4) / 20, c[1] * (s + 4) / 20, c[2] * (s + 4) / 20) : rgb565(250, 250, 250);
  }
  for (int32_t y = 0; y < TAMY_ICONITOS_ESC; ++y)
    for (int32_t x = 0; x < TAMX_ICONITOS_ESC; ++x) {
      const bool borde = x < 3 || y < 3 || x >= TAMX_ICONITOS_ESC - 3 || y >= TAMY_ICONITOS_ESC - 3;
      ic.pixeles[size_t(y) * TAMX_ICONITOS_ESC + size_t(x)] = borde ? 16 : uint8_t(((x + y) / 12) & 15);
    }
  return ic;
}

int build(std::span<char*> args) {
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: veltatool ate build OUT.ATE FILE:NAME[:PICTURE.BMP]...\n");
    return 2;
  }
  std::vector<TRegistroAtajo> regs;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string a = args[i];
    const size_t p1 = a.find(':'), p2 = p1 == std::string::npos ? p1 : a.find(':', p1 + 1);
    if (p1 == std::string::npos || p1 == 0 || p1 + 1 == a.size()) {
      std::fprintf(stderr, "veltatool ate: %s is not FILE:NAME[:PICTURE.BMP]\n", a.c_str());
      return 2;
    }
    TRegistroAtajo r;
    r.sFichero = a.substr(0, p1);
    r.sNombre = a.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
    if (p2 == std::string::npos) {
      r.icono = patron(regs.size());
    } else {
      std::vector<uint8_t> bytes;
      TImagenAtajo im;
      std::string error;
      if (!lee(a.substr(p2 + 1).c_str(), bytes) || !LeeBmpAtajo(bytes.data(), bytes.size(), im, error)) {
        std::fprintf(stderr, "veltatool ate: %s: %s\n", a.substr(p2 + 1).c_str(), error.empty() ? "cannot read" : error.c_str());
        return 1;
      }
      r.icono = HazIconoAtajo(im);
    }
    regs.push_back(std::move(r));
  }
  const std::vector<uint8_t> bytes = EscribeAtajo(regs);
  std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
  if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
    std::fprintf(stderr, "veltatool ate: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

int dump(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool ate dump FILE.ATE\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!lee(args[1], bytes)) {
    std::fprintf(stderr, "veltatool ate: cannot read %s\n", args[1]);
    return 1;
  }
  const TLecturaAtajo r = LeeAtajo(bytes.data(), bytes.size(), nullptr);
  if (r.error != EErrorAtajo::ninguno) {
    std::printf("refused: error %d, value %d\n", int(r.error), r.iValor);
    return 1;
  }
  std::printf("version %d %dx%d records %zu\n", VER_FILE_ATE, TAMX_ICONITOS_ESC, TAMY_ICONITOS_ESC, r.registros.size());
  for (const TRegistroAtajo& g : r.registros)
    std::printf("%s %s colour0 %04x pixel0 %u\n", g.sFichero.c_str(), g.sNombre.c_str(), g.icono.aPaleta[0],
                unsigned(g.icono.pixeles[0]));
  return 0;
}

int ate(std::span<char*> args) {
  if (!args.empty() && std::string(args[0]) == "build") return build(args);
  if (!args.empty() && std::string(args[0]) == "dump") return dump(args);
  std::fprintf(stderr, "usage: veltatool ate build|dump ...\n");
  return 2;
}

Registro registro("ate", "ate build OUT.ATE FILE:NAME[:PICTURE.BMP]... | ate dump FILE.ATE (scenario thumbnails)", ate);

}  // namespace
}  // namespace veltatool
