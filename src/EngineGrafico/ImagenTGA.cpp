// TGA reader (version 2 files): colour-mapped and true-colour pictures, raw or run-length.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Imagenes_local.h"

using namespace imagenes;

namespace {

constexpr size_t TAM_CABECERA_TGA = 18;
constexpr size_t TAM_PIE = 26;
constexpr char FIRMA[] = "TRUEVISION-XFILE.";  // with its NUL: 18 bytes at footer offset 8

struct InfoTGA {
  uint8_t largoId, tipoMapa, tipo, tamEntrada, profundidad;
  uint16_t largoMapa;
  int32_t ancho, alto;
  bool deArriba;
  // Bits are rounded up to whole bytes, so 15-bit pixels take 2.
  size_t bpp() const { return (profundidad + 7u) / 8u; }
  size_t inicioMapa() const { return TAM_CABECERA_TGA + largoId; }
  // Pixels follow the header, the identifier and the colour map, if there is one: with no
  // identifier and 256 entries of 24 bits they start at 18 + 768 = 786.
  size_t inicioPixels() const {
    return inicioMapa() + (tipoMapa == 1 ? size_t(largoMapa) * ((tamEntrada + 7u) / 8u) : 0);
  }
};

bool LeeCabecera(std::span<const uint8_t> d, InfoTGA& info) {
  // The size check comes first, so that the footer offset cannot wrap below zero. Files without
  // the footer signature are refused without a log line.
  if (d.size() < TAM_CABECERA_TGA + TAM_PIE ||
      std::memcmp(&d[d.size() - TAM_PIE + 8], FIRMA, sizeof FIRMA) != 0)
    return false;
  info.largoId = d[0];
  info.tipoMapa = d[1];
  info.tipo = d[2];
  info.largoMapa = u16le(d, 5);
  info.tamEntrada = d[7];
  info.ancho = u16le(d, 12);
  info.alto = u16le(d, 14);
  info.profundidad = d[16];
  // This descriptor bit says that the first stored row is the top one; FilaSalida uses it.
  info.deArriba = (d[17] & 0x20) != 0;
  if (info.profundidad == 0 || info.profundidad > 32 || !TamanoValido(info.ancho, info.alto)) {
    GLOG("ERR: TGA: cabecera no valida (%dx%d, %u bits)\n", info.ancho, info.alto, info.profundidad);
    return false;
  }
  return true;
}

bool LeePaleta(std::span<const uint8_t> d, const InfoTGA& info, uint8_t* paleta) {
  std::memset(paleta, 0, 768);
  const size_t tam = (info.tamEntrada + 7u) / 8u;
  if (info.tipoMapa != 1 || tam < 2 || tam > 4) {
    GLOG("ERR: TGA: mapa de color no valido (tipo %u, %u bits)\n", info.tipoMapa, info.tamEntrada);
    return false;
  }
  // The output has room for 256 colours; further map entries are ignored.
  const size_t n = std::min<size_t>(info.largoMapa, 256);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = info.inicioMapa() + i * tam;
    // A map cut by the file's end keeps the colours already read, and the rest stay 0.
    if (at + tam > d.size()) break;
    uint8_t* rgb = paleta + 3 * i;
    if (tam == 2) {
      // Five bits per channel with red highest. The shift leaves the low three bits at 0, so full
      // intensity 31 becomes 248.
      const uint16_t w = u16le(d, at);
      rgb[0] = uint8_t(((w >> 10) & 0x1F) << 3);
      rgb[1] = uint8_t(((w >> 5) & 0x1F) << 3);
      rgb[2] = uint8_t((w & 0x1F) << 3);
    } else {
      // Entries are stored blue first and are swapped to red, green, blue; a fourth byte is
      // ignored.
      rgb[0] = d[at + 2];
      rgb[1] = d[at + 1];
      rgb[2] = d[at];
    }
  }
  return true;
}

// Output row of the i-th stored row: bottom-up unless the descriptor says top-left origin.
size_t FilaSalida(const InfoTGA& info, int32_t i) { return size_t(info.deArriba ? i : info.alto - 1 - i); }

void DecodificaCrudo(std::span<const uint8_t> d, const InfoTGA& info, uint8_t* px) {
  // Pixels keep the file's width and byte order, unlike the palette, so the caller's buffer needs
  // bpp() bytes per pixel.
  const size_t fila = size_t(info.ancho) * info.bpp();
  for (int32_t i = 0; i < info.alto; ++i) {
    const size_t at = info.inicioPixels() + size_t(i) * fila;
    if (at >= d.size()) break;  // short file: the rest stays cleared
    // The last available row may be partial, and the min copies just what the file holds.
    std::memcpy(px + FilaSalida(info, i) * fila, &d[at], std::min(fila, d.size() - at));
  }
}

// Run-length 8-bit: packets decoded as one stream over the rows, cut at the picture's end.
void DecodificaRLE(std::span<const uint8_t> d, const InfoTGA& info, uint8_t* px) {
  Cursor c{d, info.inicioPixels()};
  const size_t total = size_t(info.ancho) * size_t(info.alto);
  size_t n = 0;
  // Turns the running pixel count into a stored row and column, which lets a packet cross row
  // ends: with width 100, pixel 250 is column 50 of stored row 2.
  auto pon = [&](int v) {
    const size_t y = n / size_t(info.ancho), x = n % size_t(info.ancho);
    px[FilaSalida(info, int32_t(y)) * size_t(info.ancho) + x] = uint8_t(v);
    ++n;
  };
  while (n < total) {
    const int p = c.byte();
    if (p < 0) return;
    // The low seven bits hold the length minus one: 0x83 repeats the next byte 4 times, while 0x03
    // is followed by 4 literal bytes.
    const int cuenta = (p & 0x7F) + 1;
    const int repetido = (p & 0x80) ? c.byte() : 0;
    for (int k = 0; k < cuenta && n < total; ++k) {
      const int v = (p & 0x80) ? repetido : c.byte();
      // Covers both packet forms: a repeat whose value byte is missing stops here before anything
      // is written.
      if (v < 0) return;
      pon(v);
    }
  }
}

}  // namespace

int DecodificaTGA(std::span<const uint8_t> d, uint8_t* pixels, uint8_t* paleta, int32_t* ancho,
                  int32_t* alto, int32_t* bits) {
  InfoTGA info{};
  if (!LeeCabecera(d, info)) return 0;
  // Size and depth are reported before the palette and type checks, so they are filled in even
  // when those fail.
  Informa(ancho, alto, bits, info.ancho, info.alto, info.profundidad);
  // For pictures deeper than 8 bits the caller's palette is left untouched.
  if (paleta && info.profundidad <= 8 && !LeePaleta(d, info, paleta)) return 0;
  if (!pixels) return 1;
  // Run-length data is accepted at 8 bits alone, because DecodificaRLE writes one byte per pixel.
  const bool rle8 = info.tipo == 9 && info.profundidad == 8;
  if (info.tipo != 1 && info.tipo != 2 && !rle8) {
    GLOG("ERR: TGA: tipo de imagen %u con %u bits no soportado\n", info.tipo, info.profundidad);
    return 0;
  }
  // Both decoders stop quietly when the data runs out, so the buffer is cleared first and the
  // missing pixels read as 0.
  std::memset(pixels, 0, size_t(info.ancho) * size_t(info.alto) * info.bpp());
  if (rle8)
    DecodificaRLE(d, info, pixels);
  else
    DecodificaCrudo(d, info, pixels);
  return 1;
}

int LeeTGA(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits) {
  std::vector<uint8_t> datos;
  if (!LeeFicheroDisco(fichero, datos)) return 0;
  return DecodificaTGA(datos, pixels, paleta, ancho, alto, bits);
}
