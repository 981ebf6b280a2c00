// IFF PBM reader (chunky 8-bit pictures): BMHD, CMAP and BODY, raw or ByteRun1.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Imagenes_local.h"

using namespace imagenes;

namespace {

constexpr uint32_t MIN_TAM_FORM = 808;  // a FORM of 807 bytes or less cannot hold a picture

struct InfoPBM {
  bool cabecera = false;
  int32_t ancho = 0, alto = 0;
  bool comprimido = false;
};

// Does no bounds check; the caller must make sure that four bytes exist at `at`.
bool Id(std::span<const uint8_t> d, size_t at, const char* id) { return std::memcmp(&d[at], id, 4) == 0; }

bool LeeBMHD(std::span<const uint8_t> chunk, InfoPBM& info) {
  // A second BMHD is refused, so the size cannot change once a BODY has been decoded with it.
  if (info.cabecera || chunk.size() != 20 || chunk[8] != 8) {
    GLOG("ERR: PBM: BMHD no valido\n");
    return false;
  }
  info.ancho = u16be(chunk, 0);
  info.alto = u16be(chunk, 2);
  info.comprimido = chunk[10] != 0;
  if (!TamanoValido(info.ancho, info.alto)) {
    GLOG("ERR: PBM: tamano %dx%d no valido\n", info.ancho, info.alto);
    return false;
  }
  // Set last, so a header that fails its checks does not count as read.
  info.cabecera = true;
  return true;
}

// One row into `fila` (even-rounded width); false when the data ends inside it.
bool LeeFila(Cursor& c, bool comprimido, std::vector<uint8_t>& fila) {
  size_t n = 0;
  while (n < fila.size()) {
    int control = c.byte();
    if (control < 0) return false;
    if (!comprimido) {
      fila[n++] = uint8_t(control);
      continue;
    }
    // The control byte is signed: 0x02 copies the next 3 bytes, 0xFE (-2) repeats the next byte 1
    // + 2 = 3 times, and 0x80 is skipped.
    const int8_t sc = int8_t(control);
    if (sc == -128) continue;  // no operation
    if (sc >= 0) {
      for (int k = 0; k <= sc; ++k) {
        int b = c.byte();
        if (b < 0) return false;
        // Literals beyond the row are still consumed, which keeps the cursor on the next control
        // byte.
        if (n < fila.size()) fila[n++] = uint8_t(b);
      }
    } else {
      int b = c.byte();
      if (b < 0) return false;
      for (int k = 0; k < 1 - sc && n < fila.size(); ++k) fila[n++] = uint8_t(b);
    }
  }
  return true;
}

bool LeeBODY(std::span<const uint8_t> chunk, const InfoPBM& info, uint8_t* px) {
  if (!info.cabecera) {
    GLOG("ERR: PBM: BODY antes de BMHD\n");
    return false;
  }
  Cursor c{chunk};
  // Stored rows have an even length: a picture 321 wide has rows of 322 bytes, and the last byte
  // is dropped when copying to px.
  std::vector<uint8_t> fila(size_t(info.ancho + (info.ancho & 1)));
  for (int32_t y = 0; y < info.alto; ++y) {
    if (!LeeFila(c, info.comprimido, fila)) {
      GLOG("ERR: PBM: datos cortados en la fila %d\n", y);
      return false;
    }
    std::memcpy(px + size_t(y) * size_t(info.ancho), fila.data(), size_t(info.ancho));
  }
  return true;
}

}  // namespace

int DecodificaPBM(std::span<const uint8_t> d, uint8_t* pixels, uint8_t* paleta, int32_t* ancho,
                  int32_t* alto, int32_t* bits) {
  if (d.size() < 12 || !Id(d, 0, "FORM") || !Id(d, 8, "PBM ")) return 0;
  // IFF pads odd sizes to even, so 809 becomes 810. The sum is done in 64 bits so the largest
  // 32-bit size does not wrap to 0.
  const uint64_t tamForm = (uint64_t{u32be(d, 4)} + 1) & ~uint64_t{1};
  if (u32be(d, 4) < MIN_TAM_FORM) {
    GLOG("ERR: PBM: FORM de %llu bytes\n", static_cast<unsigned long long>(tamForm));
    return 0;
  }
  // A FORM that claims more than the file holds is walked just to the file's end.
  const uint64_t finForm = std::min<uint64_t>(8 + tamForm, d.size());
  InfoPBM info;
  bool cuerpo = false;
  // Cleared first, so colours missing from a short or absent CMAP stay 0.
  if (paleta) std::memset(paleta, 0, 768);
  // The condition guarantees the 8 bytes of identifier and size that Id and u32be read below.
  for (uint64_t at = 12; at + 8 <= finForm;) {
    const uint64_t tam = u32be(d, size_t(at + 4));
    const uint64_t datos = at + 8;
    // Must precede subspan, which needs its range to lie inside the data.
    if (datos + tam > d.size()) {
      GLOG("ERR: PBM: trozo fuera del fichero\n");
      return 0;
    }
    std::span<const uint8_t> chunk = d.subspan(size_t(datos), size_t(tam));
    if (Id(d, size_t(at), "BMHD")) {
      if (!LeeBMHD(chunk, info)) return 0;
    } else if (Id(d, size_t(at), "CMAP") && paleta) {
      std::memcpy(paleta, chunk.data(), std::min<size_t>(chunk.size(), 768));
    } else if (Id(d, size_t(at), "BODY") && pixels) {
      if (!LeeBODY(chunk, info, pixels)) return 0;
      cuerpo = true;
    }
    // Moves past the padding byte of odd chunks: a 20-byte chunk at 12 leads to 40, and a 5-byte
    // one there to 26.
    at = datos + ((tam + 1) & ~uint64_t{1});
  }
  // Without a pixel buffer BMHD alone is enough, so a caller can ask for the size first and
  // allocate afterwards.
  if (!info.cabecera || (pixels && !cuerpo)) {
    GLOG("ERR: PBM: falta %s\n", info.cabecera ? "BODY" : "BMHD");
    return 0;
  }
  Informa(ancho, alto, bits, info.ancho, info.alto, 8);
  return 1;
}

int LeePBM(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits) {
  std::vector<uint8_t> datos;
  if (!LeeFicheroDisco(fichero, datos)) return 0;
  return DecodificaPBM(datos, pixels, paleta, ancho, alto, bits);
}
