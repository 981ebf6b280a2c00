// PCX reader: 8-bit pictures of one plane and 16-colour pictures of four 1-bit planes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Imagenes_local.h"

using namespace imagenes;

namespace {

constexpr size_t TAM_CABECERA_PCX = 128;
constexpr size_t TAM_PALETA_FINAL = 768;

struct InfoPCX {
  int32_t ancho, alto;
  uint8_t bits, planos;
  uint16_t bytesPorLinea;
};

bool LeeCabecera(std::span<const uint8_t> d, InfoPCX& info) {
  // Data that does not match the leading bytes is refused without a log line; a layout that is
  // recognised but unsupported is logged below.
  if (d.size() < TAM_CABECERA_PCX || d[0] != 10 || d[1] != 5 || d[2] != 1) return false;
  info.bits = d[3];
  info.planos = d[65];
  info.bytesPorLinea = u16le(d, 66);
  // The header stores inclusive corners, hence the + 1: 0 to 319 is 320 pixels.
  info.ancho = int32_t(u16le(d, 8)) - int32_t(u16le(d, 4)) + 1;
  info.alto = int32_t(u16le(d, 10)) - int32_t(u16le(d, 6)) + 1;
  const bool ocho = info.bits == 8 && info.planos == 1;
  const bool dieciseis = info.bits == 1 && info.planos == 4;
  // One-bit planes need the width rounded up to whole bytes, so 321 pixels take 41. A shorter line
  // would make DecodificaPixels read past its line buffer.
  const int32_t necesarios = ocho ? info.ancho : (info.ancho + 7) / 8;
  if (!(ocho || dieciseis) || !TamanoValido(info.ancho, info.alto) || info.bytesPorLinea < necesarios) {
    GLOG("ERR: PCX: formato no soportado (%dx%d, %u bits, %u planos, %u bytes por linea)\n",
         info.ancho, info.alto, info.bits, info.planos, info.bytesPorLinea);
    return false;
  }
  return true;
}

bool LeePaleta(std::span<const uint8_t> d, const InfoPCX& info, uint8_t* paleta) {
  std::memset(paleta, 0, 768);
  if (info.bits == 1) {
    // The 16 colours are in the header; the remaining 720 bytes of the palette stay 0.
    std::memcpy(paleta, d.data() + 16, 48);
    return true;
  }
  // The file must hold the header and the final palette without overlap, since the palette is
  // located by counting back from the end.
  if (d.size() < TAM_CABECERA_PCX + TAM_PALETA_FINAL) {
    GLOG("ERR: PCX: falta la paleta final\n");
    return false;
  }
  std::memcpy(paleta, d.data() + d.size() - TAM_PALETA_FINAL, TAM_PALETA_FINAL);
  return true;
}

// One plane line of bytes-per-line bytes; a run passing its end is cut.
void DecodificaLinea(Cursor& c, std::vector<uint8_t>& linea) {
  size_t n = 0;
  while (n < linea.size()) {
    int b = c.byte();
    if (b < 0) break;
    int cuenta = 1;
    // The two top bits mark a run and the low six give its length: 0xC5 0x07 writes five 7s. A
    // literal of 0xC0 or more must therefore be stored as a run of one, such as 0xC1 0xFF. A
    // length of 0 consumes its value byte and writes nothing.
    if ((b & 0xC0) == 0xC0) {
      cuenta = b & 0x3F;
      b = c.byte();
      if (b < 0) break;
    }
    for (; cuenta > 0 && n < linea.size(); --cuenta) linea[n++] = uint8_t(b);
  }
  // The buffer is reused from line to line, so when the data ends early the tail is cleared of the
  // previous line's bytes.
  std::fill(linea.begin() + ptrdiff_t(n), linea.end(), 0);
}

void DecodificaPixels(std::span<const uint8_t> d, const InfoPCX& info, uint8_t* px) {
  Cursor c{d, TAM_CABECERA_PCX};
  std::vector<uint8_t> linea(info.bytesPorLinea);
  for (int32_t y = 0; y < info.alto; ++y) {
    uint8_t* out = px + size_t(y) * size_t(info.ancho);
    // The planes are merged with OR, so the row must start at 0.
    std::memset(out, 0, size_t(info.ancho));
    for (int plano = 0; plano < info.planos; ++plano) {
      DecodificaLinea(c, linea);
      if (info.bits == 8) {
        std::memcpy(out, linea.data(), size_t(info.ancho));
        continue;
      }
      for (int32_t x = 0; x < info.ancho; ++x)  // padding bits past the width are dropped
        out[x] |= uint8_t(((linea[size_t(x) >> 3] >> (7 - (x & 7))) & 1) << plano);
    }
  }
}

}  // namespace

int DecodificaPCX(std::span<const uint8_t> d, uint8_t* pixels, uint8_t* paleta, int32_t* ancho,
                  int32_t* alto, int32_t* bits) {
  InfoPCX info{};
  if (!LeeCabecera(d, info)) return 0;
  // The size is reported before the palette is read, so it is filled in even if the palette then
  // fails.
  Informa(ancho, alto, bits, info.ancho, info.alto, info.bits);
  if (paleta && !LeePaleta(d, info, paleta)) return 0;
  // Pixel data that ends early is not a failure: the missing part reads as 0 and the result is
  // still 1.
  if (pixels) DecodificaPixels(d, info, pixels);
  return 1;
}

int LeePCX(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits) {
  std::vector<uint8_t> datos;
  if (!LeeFicheroDisco(fichero, datos)) return 0;
  return DecodificaPCX(datos, pixels, paleta, ancho, alto, bits);
}
