#include "Juego/AtajoEscenarios/FicheroAtajo.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#if defined(__x86_64__)
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12's AVX-512 headers build their undefined vectors from themselves, which its own
// uninitialised-use check then reports (fixed in GCC 13).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>
#endif

#include "Base/Texto.h"
#include "Platform/CpuVariants.h"

namespace {

// A cursor over the bytes that never reads past them.
struct TLector {
  const uint8_t* p;
  size_t n, i = 0;
  bool Quedan(size_t k) const { return k <= n - i; }
  bool U32(uint32_t& v) {
    if (!Quedan(4)) return false;
    v = uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16 | uint32_t(p[i + 3]) << 24;
    i += 4;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = int32_t(u);
    return true;
  }
  // A name: its length counting the terminator, then the bytes, the last a zero. The name is
  // left in the bytes (up to its first zero): a record that is skipped makes no string.
  EErrorAtajo Nombre(const char*& s) {
    uint32_t l = 0;
    if (!U32(l)) return EErrorAtajo::corte;
    if (l >= TAM_MAX_NOMBRE_ATE) return EErrorAtajo::nombre_largo;
    if (l == 0) return EErrorAtajo::nombre_vacio;
    if (!Quedan(l)) return EErrorAtajo::corte;
    if (p[i + l - 1] != 0) return EErrorAtajo::nombre_vacio;
    s = reinterpret_cast<const char*>(p + i);
    i += l;
    return EErrorAtajo::ninguno;
  }
};

void PonU32(std::vector<uint8_t>& v, uint32_t u) {
  for (int k = 0; k < 4; ++k) v.push_back(uint8_t(u >> (8 * k)));
}

void PonNombre(std::vector<uint8_t>& v, const std::string& s) {
  const std::string c = s.substr(0, TAM_MAX_NOMBRE_ATE - 1);
  PonU32(v, uint32_t(c.size() + 1));
  v.insert(v.end(), c.begin(), c.end());
  v.push_back(0);
}

uint32_t LeeU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t LeeU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

TIconoAtajo::TIconoAtajo(const uint8_t* pPaleta, const uint8_t* pPixeles) : pixeles(pPixeles, pPixeles + TAM_PIXELES_ATE) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(aPaleta, pPaleta, TAM_PALETA_ATE);
  } else {
    for (int c = 0; c < 256; ++c) aPaleta[c] = LeeU16(pPaleta + 2 * size_t(c));
  }
}

TLecturaAtajo LeeAtajo(const uint8_t* pDatos, size_t uTam, const std::vector<std::string>* pEscenarios) {
  TLecturaAtajo r;
  TLector l{pDatos, pDatos ? uTam : 0};
  int32_t iVersion = 0, iAncho = 0, iAlto = 0, iNum = 0;
  if (!l.I32(iVersion) || !l.I32(iAncho) || !l.I32(iAlto) || !l.I32(iNum)) {
    r.error = EErrorAtajo::cabecera;
    return r;
  }
  auto refusa = [&r](EErrorAtajo e, int32_t v) {
    r.error = e, r.iValor = v;
    r.registros.clear();
    return r;
  };
  if (iVersion != VER_FILE_ATE) return refusa(EErrorAtajo::version, iVersion);
  if (iAncho != TAMX_ICONITOS_ESC) return refusa(EErrorAtajo::ancho, iAncho);
  if (iAlto != TAMY_ICONITOS_ESC) return refusa(EErrorAtajo::alto, iAlto);
  r.iNumFichero = iNum;
  const size_t nEscenarios = pEscenarios ? pEscenarios->size() : 0;
  if (iNum < 0 || (pEscenarios && size_t(iNum) < nEscenarios)) return refusa(EErrorAtajo::cuenta, iNum);
  // Each record takes at least its two lengths, two terminators and the icon: a count beyond the
  // bytes is cut short by the reads below, and room is made only for the records the bytes can hold.
  constexpr size_t kMinRegistro = 2 * (4 + 1) + TAM_PALETA_ATE + TAM_PIXELES_ATE;
  r.registros.reserve(std::min(pEscenarios ? nEscenarios : size_t(iNum), (l.n - l.i) / kMinRegistro));
  size_t k = 0;
  for (int32_t i = 0; i < iNum && (!pEscenarios || k < nEscenarios); ++i) {
    const char* szFichero = nullptr;
    const char* szNombre = nullptr;
    EErrorAtajo e = l.Nombre(szFichero);
    if (e == EErrorAtajo::ninguno) e = l.Nombre(szNombre);
    if (e != EErrorAtajo::ninguno) return refusa(e, i);
    if (!l.Quedan(TAM_PALETA_ATE + TAM_PIXELES_ATE)) return refusa(EErrorAtajo::corte, i);
    if (!pEscenarios || IgualesSinCaso(szNombre, (*pEscenarios)[k].c_str())) {
      r.registros.push_back({szFichero, szNombre, TIconoAtajo(pDatos + l.i, pDatos + l.i + TAM_PALETA_ATE)});
      ++k;
    }
    l.i += TAM_PALETA_ATE + TAM_PIXELES_ATE;
  }
  if (pEscenarios && k < nEscenarios) return refusa(EErrorAtajo::faltan, int32_t(k));
  return r;
}

std::vector<uint8_t> EscribeAtajo(const std::vector<TRegistroAtajo>& registros) {
  std::vector<uint8_t> v;
  v.reserve(16 + registros.size() * (TAM_PALETA_ATE + TAM_PIXELES_ATE + 64));
  PonU32(v, uint32_t(VER_FILE_ATE));
  PonU32(v, uint32_t(TAMX_ICONITOS_ESC));
  PonU32(v, uint32_t(TAMY_ICONITOS_ESC));
  PonU32(v, uint32_t(registros.size()));
  for (const TRegistroAtajo& r : registros) {
    PonNombre(v, r.sFichero);
    PonNombre(v, r.sNombre);
    for (uint16_t c : r.icono.aPaleta) v.push_back(uint8_t(c)), v.push_back(uint8_t(c >> 8));
    v.insert(v.end(), r.icono.pixeles.begin(), r.icono.pixeles.end());
  }
  return v;
}

bool LeeBmpAtajo(const uint8_t* p, size_t n, TImagenAtajo& imagen, std::string& sError) {
  constexpr size_t kCabeceras = 14 + 40, kPaleta = 1024;
  if (!p || n < kCabeceras || p[0] != 'B' || p[1] != 'M') return sError = "no es un BMP", false;
  const uint32_t uOffset = LeeU32(p + 10);
  const int32_t iAncho = int32_t(LeeU32(p + 18)), iAlto = int32_t(LeeU32(p + 22));
  const uint16_t uBits = LeeU16(p + 28);
  const uint32_t uCompresion = LeeU32(p + 30), uTamImagen = LeeU32(p + 34);
  if (uBits != 8 || uCompresion != 0) return sError = "no es de 8 bits sin comprimir", false;
  if (iAncho <= 0 || iAlto <= 0) return sError = "tamano no valido", false;
  if (uOffset < kCabeceras + kPaleta || uOffset > n) return sError = "desplazamiento de pixeles no valido", false;
  const uint32_t uFila = uTamImagen / uint32_t(iAlto);
  if (uTamImagen == 0 || uFila < uint32_t(iAncho) || uint64_t(uFila) * uint64_t(iAlto) > n - uOffset)
    return sError = "tamano de imagen no valido", false;
  imagen.iAncho = iAncho, imagen.iAlto = iAlto;
  const uint8_t* pal = p + uOffset - kPaleta;
  for (int c = 0; c < 256; ++c) {
    const uint8_t b = pal[4 * c], g = pal[4 * c + 1], r = pal[4 * c + 2];
    imagen.aPaleta[c] = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
  }
  imagen.pixeles.resize(size_t(iAncho) * size_t(iAlto));
  // Rows are stored bottom-up.
  for (int32_t y = 0; y < iAlto; ++y)
    std::memcpy(&imagen.pixeles[size_t(iAlto - 1 - y) * size_t(iAncho)], p + uOffset + size_t(y) * uFila, size_t(iAncho));
  return true;
}

TImagenAtajo ImagenAtajoEnBlanco() {
  TImagenAtajo i;
  i.iAncho = TAMX_ICONITOS_ESC, i.iAlto = TAMY_ICONITOS_ESC;
  i.aPaleta[0] = 0xFFFF;
  i.pixeles.assign(TAM_PIXELES_ATE, 0);
  return i;
}

namespace {

void IconoARgb565Portable(const TIconoAtajo& ic, uint32_t z, uint16_t* p) {
  const uint32_t w = TAMX_ICONITOS_ESC / z, h = TAMY_ICONITOS_ESC / z;
  const uint16_t* pal = ic.aPaleta;
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* fila = ic.pixeles.data() + size_t(y * z) * TAMX_ICONITOS_ESC;
    // Four at a time (every width is a multiple of 4): the loads of one group do not wait on the
    // stores of the last, which could alias the palette.
    for (uint32_t x = 0; x < w; x += 4, p += 4) {
      const uint8_t* q = fila + size_t(x) * z;
      const uint16_t a = pal[q[0]], b = pal[q[z]], c = pal[q[2 * z]], d = pal[q[3 * z]];
      p[0] = a, p[1] = b, p[2] = c, p[3] = d;
    }
  }
}

// The palette as four tables of 64-bit words, each colour already at one of the word's four 16-bit
// places (little-endian: the first pixel lowest): four pixels are four loads ORed into one store.
struct TPaletaEnPalabras {
  uint64_t a[4][256];
};

void HazPaletaEnPalabras(const uint16_t* pal, TPaletaEnPalabras& t) {
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 256; ++c) t.a[k][c] = uint64_t(pal[c]) << (16 * k);
}

// 32-bit indices: with 64-bit ones GCC 12 turns the loops below into emulated vector gathers of more
// than twice the instructions.
uint64_t CuatroPixeles(const TPaletaEnPalabras& t, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return t.a[0][a] | t.a[1][b] | t.a[2][c] | t.a[3][d];
}

template <typename T>
T LeeNativo(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Byte k of a word read in native (little-endian) order.
uint32_t Byte(uint64_t v, int k) { return uint32_t(v >> (8 * k) & 0xFF); }

void PonOcho(uint16_t* p, uint64_t a, uint64_t b) {
  std::memcpy(p, &a, 8);
  std::memcpy(p + 4, &b, 8);
}

// Eight pixels a step at zoom-out 1 and 2, two steps a turn (the loop's own count and pointers cost
// half as much). Six (or four) of the eight indices come out of wider loads by shifts and the rest
// by byte loads: the processor's load ports and its ALUs share the work, where byte loads alone (or
// shifts alone) leave one kind idle and the other the bottleneck.
void IconoARgb565Palabras(const TIconoAtajo& ic, uint32_t z, uint16_t* p) {
  if (std::endian::native != std::endian::little || (z != 1 && z != 2)) return IconoARgb565Portable(ic, z, p);
  alignas(64) TPaletaEnPalabras t;
  HazPaletaEnPalabras(ic.aPaleta, t);
  const uint8_t* q = ic.pixeles.data();
  if (z == 1) {  // every row whole: the icon is one run of indices
    for (size_t x = 0; x < TAM_PIXELES_ATE; x += 16, q += 16, p += 16)
      for (size_t k = 0; k < 16; k += 8) {
        // Widened to 64 bits before the shifts: the compiler then adds no zero-extension per index.
        const uint64_t v = LeeNativo<uint32_t>(q + k), u = LeeNativo<uint16_t>(q + k + 4);
        PonOcho(p + k, CuatroPixeles(t, Byte(v, 0), Byte(v, 1), Byte(v, 2), Byte(v, 3)),
                CuatroPixeles(t, Byte(u, 0), Byte(u, 1), q[k + 6], q[k + 7]));
      }
    return;
  }
  for (int32_t y = 0; y < TAMY_ICONITOS_ESC / 2; ++y, q += 2 * TAMX_ICONITOS_ESC) {
    const uint8_t* f = q;
    for (int32_t x = 0; x < TAMX_ICONITOS_ESC / 2; x += 16, f += 32, p += 16)
      for (size_t k = 0; k < 16; k += 8) {
        const uint64_t v = LeeNativo<uint64_t>(f + 2 * k);
        PonOcho(p + k, CuatroPixeles(t, Byte(v, 0), Byte(v, 2), Byte(v, 4), Byte(v, 6)),
                CuatroPixeles(t, f[2 * k + 8], f[2 * k + 10], f[2 * k + 12], f[2 * k + 14]));
      }
  }
}

#if defined(__x86_64__)
#define VELTA_AVX512_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// The palette as eight 64-byte tables, four of the words' low bytes and four of their high bytes;
// 64 indices a step are looked up with byte permutes (two tables of 128 each, the top bit choosing)
// and the two byte halves interleaved into 64 words. Zoom-out 1 and 2 (the others go one by one):
// their indices come whole or as every second byte of 128.
VELTA_AVX512_VBMI void IconoARgb565Avx512(const TIconoAtajo& ic, uint32_t z, uint16_t* p) {
  if (z != 1 && z != 2) return IconoARgb565Portable(ic, z, p);
  alignas(64) uint8_t bajos[256], altos[256];
  for (int c = 0; c < 256; ++c) bajos[c] = uint8_t(ic.aPaleta[c]), altos[c] = uint8_t(ic.aPaleta[c] >> 8);
  const __m512i b0 = _mm512_load_si512(bajos), b1 = _mm512_load_si512(bajos + 64);
  const __m512i b2 = _mm512_load_si512(bajos + 128), b3 = _mm512_load_si512(bajos + 192);
  const __m512i a0 = _mm512_load_si512(altos), a1 = _mm512_load_si512(altos + 64);
  const __m512i a2 = _mm512_load_si512(altos + 128), a3 = _mm512_load_si512(altos + 192);
  alignas(64) uint8_t pares[64], mezclaBaja[64], mezclaAlta[64];
  for (int i = 0; i < 64; ++i) {
    pares[i] = uint8_t(2 * i);                                   // every second byte of two vectors
    mezclaBaja[i] = uint8_t((i & 1) ? 64 + i / 2 : i / 2);       // words 0-31: low byte, high byte
    mezclaAlta[i] = uint8_t((i & 1) ? 64 + 32 + i / 2 : 32 + i / 2);  // words 32-63
  }
  const __m512i vPares = _mm512_load_si512(pares);
  const __m512i vMezclaBaja = _mm512_load_si512(mezclaBaja), vMezclaAlta = _mm512_load_si512(mezclaAlta);
  const uint32_t w = TAMX_ICONITOS_ESC / z, h = TAMY_ICONITOS_ESC / z;
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* fila = ic.pixeles.data() + size_t(y * z) * TAMX_ICONITOS_ESC;
    for (uint32_t x = 0; x < w; x += 64, p += 64) {
      __m512i idx;
      if (z == 1) {
        idx = _mm512_loadu_si512(fila + x);
      } else {
        const uint8_t* q = fila + size_t(x) * 2;
        idx = _mm512_permutex2var_epi8(_mm512_loadu_si512(q), vPares, _mm512_loadu_si512(q + 64));
      }
      const __mmask64 arriba = _mm512_movepi8_mask(idx);
      const __m512i lo = _mm512_mask_blend_epi8(arriba, _mm512_permutex2var_epi8(b0, idx, b1),
                                                _mm512_permutex2var_epi8(b2, idx, b3));
      const __m512i hi = _mm512_mask_blend_epi8(arriba, _mm512_permutex2var_epi8(a0, idx, a1),
                                                _mm512_permutex2var_epi8(a2, idx, a3));
      _mm512_storeu_si512(p, _mm512_permutex2var_epi8(lo, vMezclaBaja, hi));
      _mm512_storeu_si512(p + 32, _mm512_permutex2var_epi8(lo, vMezclaAlta, hi));
    }
  }
  _mm256_zeroupper();
}
#endif

std::vector<TVarianteIconoAtajo> CreaVariantesIcono() {
  using namespace platform;
  // The word tables hold little-endian words: elsewhere the portable form is the only one.
  if constexpr (std::endian::native != std::endian::little) return {{"portable", IconoARgb565Portable}};
  return choose_variants<TVarianteIconoAtajo>(
      {VELTA_X86_64_ONLY({kAvx512f | kAvx512bw | kAvx512vbmi, {"avx512vbmi", IconoARgb565Avx512}}, )
       {0, {"palabras", IconoARgb565Palabras}}},
      {"portable", IconoARgb565Portable});
}

}  // namespace

std::span<const TVarianteIconoAtajo> VariantesIconoAtajo() {
  static const std::vector<TVarianteIconoAtajo> variantes = CreaVariantesIcono();
  return variantes;
}

void IconoARgb565(const TIconoAtajo& ic, uint32_t z, uint16_t* p) {
  static const auto pfElegida = VariantesIconoAtajo().front().pfConvierte;
  pfElegida(ic, z, p);
}

void IconoARgb565SinVectores(const TIconoAtajo& ic, uint32_t z, uint16_t* p) { IconoARgb565Portable(ic, z, p); }

TIconoAtajo HazIconoAtajo(const TImagenAtajo& im) {
  TIconoAtajo ic;
  std::copy(std::begin(im.aPaleta), std::end(im.aPaleta), std::begin(ic.aPaleta));
  uint8_t uFondo = 0;
  for (int c = 1; c < 256; ++c)
    if (im.aPaleta[c] < im.aPaleta[uFondo]) uFondo = uint8_t(c);
  const float fEscala = im.iAncho < im.iAlto ? float(im.iAlto) / float(TAMY_ICONITOS_ESC)
                                             : float(im.iAncho) / float(TAMX_ICONITOS_ESC);
  for (int32_t i = 0; i < TAMY_ICONITOS_ESC; ++i)
    for (int32_t j = 0; j < TAMX_ICONITOS_ESC; ++j) {
      const int64_t x = int64_t(fEscala * float(j)), y = int64_t(fEscala * float(i));
      ic.pixeles[size_t(i) * TAMX_ICONITOS_ESC + size_t(j)] =
          x < im.iAncho && y < im.iAlto ? im.pixeles[size_t(y) * size_t(im.iAncho) + size_t(x)] : uFondo;
    }
  return ic;
}
