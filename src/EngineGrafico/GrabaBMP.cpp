// The BMP writer: every picture becomes a 24-bit bottom-up BMP.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "EngineGrafico/Imagenes.h"

namespace {

// Bytes go out low one first by shifting, so the result does not depend on the host's byte order:
// 0x1234 is stored as 34 12.
void Pon16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Pon32(std::vector<uint8_t>& v, uint32_t x) {
  Pon16(v, x & 0xFFFF);
  Pon16(v, x >> 16);
}

// One pixel as blue, green, red.
void PixelBGR(const uint8_t* p, int32_t bits, const uint8_t* paleta, uint8_t* bgr) {
  switch (bits) {
    case 8:
      // Palette entries are copied in the order they lie, so they must already be blue, green,
      // red; index 2 reads bytes 6 to 8.
      bgr[0] = paleta[3 * p[0] + 0], bgr[1] = paleta[3 * p[0] + 1], bgr[2] = paleta[3 * p[0] + 2];
      return;
    case 16: {
      const uint16_t v = uint16_t(p[0] | (p[1] << 8));
      // The shifts leave the low bits at zero: a full 5-bit channel gives 31 << 3 = 248 and full
      // green 63 << 2 = 252, not 255.
      bgr[0] = uint8_t((v & 0x1F) << 3);
      bgr[1] = uint8_t(((v >> 5) & 0x3F) << 2);
      bgr[2] = uint8_t(((v >> 11) & 0x1F) << 3);
      return;
    }
    default:  // 24 and 32 bits: the low three bytes
      std::memcpy(bgr, p, 3);
  }
}

struct CierraFichero {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

int GrabaBMP(const char* fichero, const void* pixels, const uint8_t* paleta, int32_t ancho,
             int32_t alto, int32_t bits, int32_t paso) {
  const bool bitsOk = bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (!fichero || !pixels || !bitsOk || (bits == 8 && !paleta) || ancho <= 0 || alto <= 0 ||
      int64_t{ancho} * alto > MAX_PIXELES_IMAGEN) {
    GLOG("ERR: GrabaBMP: argumentos no validos (%dx%d, %d bits)\n", ancho, alto, bits);
    return 0;
  }
  const size_t bpp = size_t(bits) / 8;
  // A zero or negative paso means tightly packed source rows.
  const size_t pasoFuente = paso > 0 ? size_t(paso) : size_t(ancho) * bpp;
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  const size_t fila = (size_t(ancho) * 3 + 3) & ~size_t{3};
  const uint32_t tamImagen = uint32_t(fila * size_t(alto));
  std::vector<uint8_t> out;
  // 56 is the 54 bytes of headers plus the 2 closing bytes, which the file size field counts too.
  out.reserve(tamImagen + 56);
  out.push_back('B'), out.push_back('M');
  // In order: file size, reserved, offset of the pixels, info header size, width and height. The
  // positive height is what declares the rows bottom-up, so it must agree with the loop below.
  for (uint32_t v : {tamImagen + 56u, 0u, 54u, 40u, uint32_t(ancho), uint32_t(alto)}) Pon32(out, v);
  Pon16(out, 1), Pon16(out, 24);
  for (uint32_t v : {0u, tamImagen, 72u, 72u, 0u, 0u}) Pon32(out, v);
  const auto* base = static_cast<const uint8_t*>(pixels);
  for (int32_t y = alto - 1; y >= 0; --y) {
    const uint8_t* src = base + size_t(y) * pasoFuente;
    const size_t inicio = out.size();
    out.resize(inicio + fila, 0);
    for (int32_t x = 0; x < ancho; ++x) PixelBGR(src + size_t(x) * bpp, bits, paleta, &out[inicio + 3 * size_t(x)]);
  }
  out.resize(out.size() + 2, 0);  // the file length ends on a multiple of 4
  std::unique_ptr<std::FILE, CierraFichero> f(std::fopen(host_path(fichero).c_str(), "wb"));
  if (!f) {
    GLOG("ERR: GrabaBMP: no se puede crear %s\n", fichero);
    return 0;
  }
  return std::fwrite(out.data(), 1, out.size(), f.get()) == out.size() ? 1 : 0;
}
