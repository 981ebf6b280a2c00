// The scenario thumbnail cache: written and read back byte for byte, matched to the mission's
// scenarios in order, every broken variant refused with its reason and never read past its
// bytes; the 8-bit source pictures checked before use and scaled into 256 x 192 icons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Juego/AtajoEscenarios/FicheroAtajo.h"

namespace VELTA_UNICO {

namespace {

TRegistroAtajo Registro(const char* szFichero, const char* szNombre, uint8_t uSemilla) {
  TRegistroAtajo r;
  r.sFichero = szFichero, r.sNombre = szNombre;
  for (int c = 0; c < 256; ++c) r.icono.aPaleta[c] = uint16_t(c * 257 + uSemilla);
  for (size_t i = 0; i < TAM_PIXELES_ATE; ++i) r.icono.pixeles[i] = uint8_t(i * 7 + uSemilla);
  return r;
}

const std::vector<TRegistroAtajo> kRegistros = {Registro("patio", "PATIO", 1), Registro("casa", "CASA", 2),
                                               Registro("cuartel", "CUARTEL", 3), Registro("cabina", "CABINA", 4)};

void PonU32(std::vector<uint8_t>& v, size_t i, uint32_t u) {
  for (int k = 0; k < 4; ++k) v[i + size_t(k)] = uint8_t(u >> (8 * k));
}

TEST(FicheroAtajo, WritesAndReadsBackByteForByte) {
  const std::vector<uint8_t> bytes = EscribeAtajo(kRegistros);
  const TLecturaAtajo r = LeeAtajo(bytes.data(), bytes.size(), nullptr);
  ASSERT_EQ(r.error, EErrorAtajo::ninguno);
  ASSERT_EQ(r.registros.size(), kRegistros.size());
  for (size_t i = 0; i < kRegistros.size(); ++i) {
    EXPECT_EQ(r.registros[i].sFichero, kRegistros[i].sFichero);
    EXPECT_EQ(r.registros[i].sNombre, kRegistros[i].sNombre);
    EXPECT_EQ(0, std::memcmp(r.registros[i].icono.aPaleta, kRegistros[i].icono.aPaleta, TAM_PALETA_ATE));
    EXPECT_EQ(r.registros[i].icono.pixeles, kRegistros[i].icono.pixeles);
  }
  EXPECT_EQ(EscribeAtajo(r.registros), bytes);
  // The header, little-endian: version 2, 256, 192, the count; then the first name's length.
  const uint8_t kCabecera[] = {2, 0, 0, 0, 0, 1, 0, 0, 192, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 'p'};
  EXPECT_EQ(0, std::memcmp(bytes.data(), kCabecera, sizeof kCabecera));
}

TEST(FicheroAtajo, MatchesRecordsToTheScenariosInOrderSkippingOthers) {
  const std::vector<std::string> escenarios = {"patio", "Cuartel"};
  const std::vector<uint8_t> bytes = EscribeAtajo(kRegistros);
  const TLecturaAtajo r = LeeAtajo(bytes.data(), bytes.size(), &escenarios);
  ASSERT_EQ(r.error, EErrorAtajo::ninguno);
  ASSERT_EQ(r.registros.size(), 2u);
  EXPECT_EQ(r.registros[0].sNombre, "PATIO");
  EXPECT_EQ(r.registros[1].sNombre, "CUARTEL");
  EXPECT_EQ(r.registros[1].icono.pixeles, kRegistros[2].icono.pixeles);

  const std::vector<std::string> alReves = {"CASA", "PATIO"};
  EXPECT_EQ(LeeAtajo(bytes.data(), bytes.size(), &alReves).error, EErrorAtajo::faltan)
      << "a scenario passed over is not found later";

  // A name holds up to its first zero, for matching and reading alike.
  std::vector<uint8_t> conCero = bytes;
  conCero[16 + 4 + 6 + 4 + 2] = 0;  // the first record's "PATIO" becomes "PA"
  const std::vector<std::string> soloPa = {"pa"};
  const TLecturaAtajo c = LeeAtajo(conCero.data(), conCero.size(), &soloPa);
  ASSERT_EQ(c.error, EErrorAtajo::ninguno);
  ASSERT_EQ(c.registros.size(), 1u);
  EXPECT_EQ(c.registros[0].sNombre, "PA");
}

TEST(FicheroAtajo, RefusesEveryBrokenVariantWithItsReason) {
  const std::vector<uint8_t> sano = EscribeAtajo({kRegistros[0], kRegistros[1]});
  const std::vector<std::string> escenarios = {"PATIO", "CASA"};
  struct TCaso {
    const char* szQue;
    size_t uPos;      // where a 32-bit value is put (SIZE_MAX: none)
    uint32_t uValor;
    size_t uCorte;    // bytes kept (0: all)
    const std::vector<std::string>* pEscenarios;
    EErrorAtajo error;
  };
  const size_t kTodo = size_t(-1);
  const TCaso casos[] = {
      {"version 3", 0, 3, 0, nullptr, EErrorAtajo::version},
      {"width 255", 4, 255, 0, nullptr, EErrorAtajo::ancho},
      {"height 193", 8, 193, 0, nullptr, EErrorAtajo::alto},
      {"count below the scenarios", 12, 1, 0, &escenarios, EErrorAtajo::cuenta},
      {"negative count", 12, 0xFFFFFFFFu, 0, nullptr, EErrorAtajo::cuenta},
      {"count beyond the bytes", 12, 0x7FFFFFFF, 0, nullptr, EErrorAtajo::corte},
      {"name length 0", 16, 0, 0, nullptr, EErrorAtajo::nombre_vacio},
      {"name length 128", 16, 128, 0, nullptr, EErrorAtajo::nombre_largo},
      {"name length 0xFFFFFFFF", 16, 0xFFFFFFFFu, 0, nullptr, EErrorAtajo::nombre_largo},
      {"name without its terminator", 16, 5, 0, nullptr, EErrorAtajo::nombre_vacio},
      {"cut in the header", kTodo, 0, 10, nullptr, EErrorAtajo::cabecera},
      {"cut in a name", kTodo, 0, 22, nullptr, EErrorAtajo::corte},
      {"cut in an icon", kTodo, 0, 16 + 10 + 10 + 1000, nullptr, EErrorAtajo::corte},
      {"cut in the second record", kTodo, 0, sano.size() - 1, nullptr, EErrorAtajo::corte},
  };
  for (const TCaso& c : casos) {
    std::vector<uint8_t> v = sano;
    if (c.uPos != kTodo) PonU32(v, c.uPos, c.uValor);
    if (c.uCorte) v.resize(c.uCorte);
    const TLecturaAtajo r = LeeAtajo(v.data(), v.size(), c.pEscenarios);
    EXPECT_EQ(r.error, c.error) << c.szQue;
    EXPECT_TRUE(r.registros.empty()) << c.szQue;
  }
  const std::vector<std::string> conCabina = {"PATIO", "CASA", "CABINA"};
  EXPECT_EQ(LeeAtajo(sano.data(), sano.size(), &conCabina).error, EErrorAtajo::cuenta) << "a missing scenario";
  EXPECT_EQ(LeeAtajo(nullptr, 0, nullptr).error, EErrorAtajo::cabecera);
}

// An 8-bit BMP of w x h, rows bottom-up padded to 4 bytes, palette entry i = (i, i, i).
std::vector<uint8_t> Bmp(int32_t w, int32_t h, uint16_t uBits = 8) {
  const uint32_t uFila = (uint32_t(w) + 3u) & ~3u, uTam = uFila * uint32_t(h);
  std::vector<uint8_t> v(14 + 40 + 1024 + uTam, 0);
  v[0] = 'B', v[1] = 'M';
  PonU32(v, 2, uint32_t(v.size()));
  PonU32(v, 10, 14 + 40 + 1024);
  PonU32(v, 14, 40);
  PonU32(v, 18, uint32_t(w));
  PonU32(v, 22, uint32_t(h));
  v[26] = 1, v[28] = uint8_t(uBits);
  PonU32(v, 34, uTam);
  for (int i = 0; i < 256; ++i) v[54 + 4 * size_t(i)] = v[55 + 4 * size_t(i)] = v[56 + 4 * size_t(i)] = uint8_t(i);
  for (int32_t y = 0; y < h; ++y)  // the bottom row first: index = the row from the top
    for (int32_t x = 0; x < w; ++x) v[1078 + size_t(y) * uFila + size_t(x)] = uint8_t(h - 1 - y);
  return v;
}

TEST(BmpAtajo, ReadsAnEightBitPictureTopRowFirst) {
  const std::vector<uint8_t> b = Bmp(5, 3);
  TImagenAtajo im;
  std::string sError;
  ASSERT_TRUE(LeeBmpAtajo(b.data(), b.size(), im, sError)) << sError;
  EXPECT_EQ(im.iAncho, 5);
  EXPECT_EQ(im.iAlto, 3);
  EXPECT_EQ(im.pixeles[0], 0);
  EXPECT_EQ(im.pixeles[2 * 5 + 4], 2);
  EXPECT_EQ(im.aPaleta[255], 0xFFFF);
  EXPECT_EQ(im.aPaleta[0], 0);
}

TEST(BmpAtajo, RefusesWhatIsNotAnUncompressedEightBitPictureThatFits) {
  struct TCaso {
    const char* szQue;
    size_t uPos;
    uint32_t uValor;
    size_t uCorte;
  };
  const std::vector<uint8_t> sano = Bmp(16, 8);
  const TCaso casos[] = {{"24 bits", 28, 24, 0},          {"height 0", 22, 0, 0},
                         {"negative height", 22, uint32_t(-8), 0}, {"image size 0", 34, 0, 0},
                         {"offset below 1078", 10, 1000, 0},   {"offset past the end", 10, 100000, 0},
                         {"width 100000", 18, 100000, 0},      {"cut", 0, 0, 700},
                         {"compressed", 30, 1, 0},             {"cut before the headers", 0, 0, 40}};
  for (const TCaso& c : casos) {
    std::vector<uint8_t> v = sano;
    if (c.uCorte) v.resize(c.uCorte);
    else PonU32(v, c.uPos, c.uValor);
    TImagenAtajo im;
    std::string sError;
    EXPECT_FALSE(LeeBmpAtajo(v.data(), v.size(), im, sError)) << c.szQue;
    EXPECT_FALSE(sError.empty()) << c.szQue;
  }
}

TEST(BmpAtajo, IconsScaleByOneFactorAndFillWithTheDarkestColour) {
  // 512 x 256: wider than tall, scale 2; the icon's lower rows fall past the picture.
  std::vector<uint8_t> b = Bmp(512, 256);
  TImagenAtajo im;
  std::string sError;
  ASSERT_TRUE(LeeBmpAtajo(b.data(), b.size(), im, sError)) << sError;
  const TIconoAtajo ic = HazIconoAtajo(im);
  EXPECT_EQ(ic.pixeles[size_t(10) * TAMX_ICONITOS_ESC + 3], 20) << "icon row 10 is picture row 20";
  EXPECT_EQ(ic.pixeles[size_t(127) * TAMX_ICONITOS_ESC], 254);
  EXPECT_EQ(ic.pixeles[size_t(128) * TAMX_ICONITOS_ESC], 0) << "past the picture: the darkest colour, index 0";

  const TImagenAtajo blanco = ImagenAtajoEnBlanco();
  const TIconoAtajo icBlanco = HazIconoAtajo(blanco);
  EXPECT_EQ(icBlanco.aPaleta[icBlanco.pixeles[0]], 0xFFFF) << "a missing picture gives a white icon";
}

// Every zoom-out's pixels against a model of the rule: pixel (x, y) is the palette colour of index
// (x z, y z). Indices of every value and both halves of the palette, so that a vector path that
// picks the wrong table or interleaves the bytes wrongly shows. Every variant the processor runs,
// the chosen one and the one-by-one reference, each into a destination off an 8-byte boundary
// with guard words after it that must stay untouched.
TEST(IconoAtajo, EveryZoomOutPicksEveryZthPixelThroughThePalette) {
  TIconoAtajo ic;
  for (int c = 0; c < 256; ++c) ic.aPaleta[c] = uint16_t(c * 40503u ^ 0x5A5Au);
  for (size_t i = 0; i < TAM_PIXELES_ATE; ++i) ic.pixeles[i] = uint8_t((i * 2654435761u) >> 13);
  struct TForma {
    std::string sNombre;
    void (*pfConvierte)(const TIconoAtajo&, uint32_t, uint16_t*);
  };
  std::vector<TForma> formas = {{"chosen", IconoARgb565}, {"one by one", IconoARgb565SinVectores}};
  ASSERT_FALSE(VariantesIconoAtajo().empty());
  for (const TVarianteIconoAtajo& v : VariantesIconoAtajo()) formas.push_back({v.szNombre, v.pfConvierte});
  constexpr size_t kDesfase = 1, kGuarda = 16;
  constexpr uint16_t kMarca = 0xDEAD;
  for (uint32_t z : {1u, 2u, 4u, 8u}) {
    const uint32_t w = TAMX_ICONITOS_ESC / z, h = TAMY_ICONITOS_ESC / z;
    for (const TForma& f : formas) {
      std::vector<uint16_t> d(kDesfase + size_t(w) * h + kGuarda, kMarca);
      f.pfConvierte(ic, z, d.data() + kDesfase);
      int fallos = 0;
      for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
          const uint16_t esperado = ic.aPaleta[ic.pixeles[size_t(y * z) * TAMX_ICONITOS_ESC + x * z]];
          if (d[kDesfase + size_t(y) * w + x] != esperado && fallos++ < 5)
            ADD_FAILURE() << f.sNombre << ", zoom-out " << z << " at " << x << "," << y;
        }
      EXPECT_EQ(d[0], kMarca) << f.sNombre << ", zoom-out " << z << ": wrote before the destination";
      for (size_t g = 0; g < kGuarda; ++g)
        EXPECT_EQ(d[kDesfase + size_t(w) * h + g], kMarca) << f.sNombre << ", zoom-out " << z << ": wrote past the end";
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
