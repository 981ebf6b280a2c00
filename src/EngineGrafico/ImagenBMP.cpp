// BMP reader: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE8 and RLE4.
#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Imagenes_local.h"

using namespace imagenes;

namespace {

// Checks a BMP header, then fills the caller's buffers with an RGB palette and with pixels, top
// row first and without row padding. Pictures under 8 bits are widened to one byte per pixel;
// deeper ones keep the file's byte order. Header values decide between the plain and the
// run-length decoder, and both write over a cleared picture, so data that ends early leaves zeros.
// A caller can pass null pixels to learn the size first, then call again with a buffer.
constexpr size_t TAM_CABECERA_FICHERO = 14;
constexpr size_t TAM_INFO = 40;

// Header fields in use, valid once LeeCabecera has returned true; bpp() counts output bytes per
// pixel, so 1 and 4 bits give 1 and 24 bits give 3.
struct InfoBMP {
  uint32_t offBits, tamInfo;
  int32_t ancho, alto;  // alto already made positive
  bool deArriba;        // rows stored top first
  uint16_t bitCount;
  uint32_t compresion, clrUsed;
  uint32_t bpp() const { return (bitCount + 7u) / 8u; }
};

bool LeeCabecera(std::span<const uint8_t> d, InfoBMP& info) {
  // The two sizes add up to 54 bytes, which covers the fixed offsets read below, the last ending
  // at byte 50.
  if (d.size() < TAM_CABECERA_FICHERO + TAM_INFO || d[0] != 'B' || d[1] != 'M') return false;
  info.offBits = u32le(d, 10);
  info.tamInfo = u32le(d, 14);
  info.ancho = static_cast<int32_t>(u32le(d, 18));
  int32_t alto = static_cast<int32_t>(u32le(d, 22));
  info.bitCount = u16le(d, 28);
  info.compresion = u32le(d, 30);
  info.clrUsed = u32le(d, 46);
  info.deArriba = alto < 0;
  // Negated in 64 bits because the lowest 32-bit height has no positive counterpart in 32.
  int64_t altoAbs = alto < 0 ? -int64_t{alto} : alto;
  static constexpr uint16_t kBits[] = {1, 4, 8, 16, 24, 32};
  bool bitsOk = std::find(std::begin(kBits), std::end(kBits), info.bitCount) != std::end(kBits);
  if (info.tamInfo < TAM_INFO || !bitsOk || !TamanoValido(info.ancho, altoAbs)) {
    GLOG("ERR: BMP: cabecera no valida (%dx%lld, %u bits, info %u)\n", info.ancho,
         static_cast<long long>(altoAbs), info.bitCount, info.tamInfo);
    return false;
  }
  if ((info.compresion == 1 && info.bitCount != 8) || (info.compresion == 2 && info.bitCount != 4)) {
    GLOG("ERR: BMP: compresion %u con %u bits\n", info.compresion, info.bitCount);
    return false;
  }
  info.alto = static_cast<int32_t>(altoAbs);
  return true;
}

void LeePaleta(std::span<const uint8_t> d, const InfoBMP& info, uint8_t* paleta) {
  std::memset(paleta, 0, 768);
  if (info.compresion == 3 || info.bitCount > 8) return;
  // A count of 0 stands for the full table, 2 to the power of the bit depth; the cap at 256
  // protects the 768-byte output.
  uint32_t n = info.clrUsed ? info.clrUsed : (1u << info.bitCount);
  n = std::min<uint32_t>(n, 256);
  uint64_t base = TAM_CABECERA_FICHERO + uint64_t{info.tamInfo};
  for (uint32_t i = 0; i < n && base + 4 * i + 3 < d.size(); ++i) {
    size_t at = static_cast<size_t>(base + 4 * i);
    // Entries take 4 bytes in blue, green, red order, so the channels are swapped on the way out.
    paleta[3 * i + 0] = d[at + 2];
    paleta[3 * i + 1] = d[at + 1];
    paleta[3 * i + 2] = d[at + 0];
  }
}

// Output row of the i-th stored row.
int32_t FilaSalida(const InfoBMP& info, int32_t i) { return info.deArriba ? i : info.alto - 1 - i; }

void DecodificaSinCompresion(std::span<const uint8_t> d, const InfoBMP& info, uint8_t* px) {
  // File rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes in the
  // file but 15 in the output.
  const uint64_t filaFichero = ((uint64_t{uint32_t(info.ancho)} * info.bitCount + 31) / 32) * 4;
  const size_t filaSalida = size_t(info.ancho) * info.bpp();
  for (int32_t i = 0; i < info.alto; ++i) {
    uint64_t inicio = info.offBits + filaFichero * uint64_t(i);
    if (inicio >= d.size()) break;  // short file: the rest stays cleared
    std::span<const uint8_t> fila = d.subspan(size_t(inicio));
    uint8_t* out = px + size_t(FilaSalida(info, i)) * filaSalida;
    if (info.bitCount < 8) {
      const int porByte = 8 / info.bitCount;
      const uint8_t mascara = uint8_t((1u << info.bitCount) - 1);
      for (int32_t x = 0; x < info.ancho; ++x) {
        size_t at = size_t(x / porByte);
        if (at >= fila.size()) break;
        // At 4 bits, x = 0 shifts by 4 and x = 1 by 0, so the high half comes first.
        int desplaza = 8 - info.bitCount * (x % porByte + 1);  // most significant first
        out[x] = uint8_t((fila[at] >> desplaza) & mascara);
      }
    } else {
      std::memcpy(out, fila.data(), std::min(filaSalida, fila.size()));
    }
  }
}

// RLE8 and RLE4: runs, escapes and deltas, every write clipped to the picture.
void DecodificaRLE(std::span<const uint8_t> d, const InfoBMP& info, uint8_t* px) {
  const bool rle4 = info.compresion == 2;
  Cursor c{d, info.offBits};
  int64_t x = 0, y = 0;  // y counts stored rows
  // x advances even when the pixel is clipped, keeping the position in step with the stream.
  auto pon = [&](int valor) {
    if (x >= 0 && x < info.ancho && y >= 0 && y < info.alto)
      px[size_t(FilaSalida(info, int32_t(y))) * size_t(info.ancho) + size_t(x)] = uint8_t(valor);
    ++x;
  };
  while (!c.fin() && y < info.alto) {
    int cuenta = c.byte(), valor = c.byte();
    if (valor < 0) break;
    if (cuenta > 0) {
      // In RLE4 the value holds two alternating pixels: count 3 with 0x3A writes 3, 10, 3.
      for (int k = 0; k < cuenta && x < info.ancho; ++k)
        pon(rle4 ? ((k & 1) ? (valor & 0xF) : (valor >> 4)) : valor);
      continue;
    }
    if (valor == 0) { x = 0; ++y; continue; }
    if (valor == 1) break;
    if (valor == 2) {
      int dx = c.byte(), dy = c.byte();
      // Checking dy is enough: if the data ended at dx, dy is missing too.
      if (dy < 0) break;
      x += dx;
      y += dy;
      continue;
    }
    const int n = valor;  // absolute run
    const int bytes = rle4 ? (n + 1) / 2 : n;
    int par = 0;
    // Reads all n pixels even past the right edge, so the next code is found at its proper place.
    for (int k = 0; k < n; ++k) {
      if (rle4 && (k & 1)) {
        pon(par & 0xF);
        continue;
      }
      par = c.byte();
      if (par < 0) return;
      pon(rle4 ? par >> 4 : par);
    }
    // Absolute runs are padded to an even length: 5 pixels in RLE4 take 3 bytes plus one of
    // padding.
    if (bytes & 1) c.byte();
  }
}

}  // namespace

int DecodificaBMP(std::span<const uint8_t> d, uint8_t* pixels, uint8_t* paleta, int32_t* ancho,
                  int32_t* alto, int32_t* bits) {
  InfoBMP info{};
  if (!LeeCabecera(d, info)) return 0;
  // Reports the output depth, so 1- and 4-bit files are announced as 8 bits.
  Informa(ancho, alto, bits, info.ancho, info.alto, int32_t(info.bpp() * 8));
  if (paleta) LeePaleta(d, info, paleta);
  if (!pixels) return 1;
  // Needed because the decoders skip pixels that deltas jump over or short data lacks.
  std::memset(pixels, 0, size_t(info.ancho) * size_t(info.alto) * info.bpp());
  if (info.compresion == 0)
    DecodificaSinCompresion(d, info, pixels);
  else if (info.compresion == 1 || info.compresion == 2)
    DecodificaRLE(d, info, pixels);
  return 1;  // bit fields and other codings decode nothing: the picture stays cleared
}

// Loads the whole file, then decodes it from memory; 0 also when it cannot be read.
int LeeBMP(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits) {
  std::vector<uint8_t> datos;
  if (!LeeFicheroDisco(fichero, datos)) return 0;
  return DecodificaBMP(datos, pixels, paleta, ancho, alto, bits);
}
