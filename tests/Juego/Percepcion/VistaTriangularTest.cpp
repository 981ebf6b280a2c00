// The triangular sight's initialisation and its saved body: the layout, round trips with its lists
// and unnamed bytes, and refusals of bad bodies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Percepcion/VistaTriangular.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Graba(VistaTriangular& v) {
  StreamMemoria s;
  EXPECT_EQ(v.grabacarga(true, &s), 0);
  return s.datos;
}

int32_t Carga(VistaTriangular& v, const Bytes& b) {
  StreamMemoria s;
  s.datos = b;
  return v.grabacarga(false, &s);
}

float LeeF32(const Bytes& b, size_t i) {
  const uint32_t u = LeeU32(b, i);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

struct Vistas : ::testing::Test {
  TablaBichos mundo;
  ScopedMundoGrabacarga servicios{mundo};
  CBicho yo, otro;
  CDummy dummy;
  void SetUp() override {
    std::strcpy(yo.m_szToken, "YO");
    std::strcpy(otro.m_szToken, "OTRO");
    mundo.Anota(&yo);
    mundo.Anota(&otro);
    dummy.m_pBicho = &otro;
    otro.m_pDummy = &dummy;
  }
  void TearDown() override {
    otro.m_pDummy = nullptr;
    dummy.m_pBicho = nullptr;
  }
};

// 1 valid + 16 state + 8 + owner "YO" (4 + 3) + four empty lists (16), then the block.
constexpr size_t kInicioBloque = 1 + 16 + 8 + 7 + 16;

TEST_F(Vistas, AFreshSightSavesOneZeroByteAndInitialisationGivesTheDefaults) {
  VistaTriangular v;
  EXPECT_EQ(Graba(v), Bytes{0});
  VistaTriangular w;
  w.m_aAmplitud = 5;
  EXPECT_EQ(Carga(w, Bytes{0}), 0);
  EXPECT_FALSE(w.m_bInicializado);
  EXPECT_EQ(w.m_aAmplitud, 0u) << "a read resets first";

  ASSERT_EQ(v.Init(nullptr, &yo), 0);
  EXPECT_EQ(v.m_iTipo, 1);
  EXPECT_EQ(v.GetAmplitud(), det::angle_from_degrees(60.0f));
  EXPECT_FLOAT_EQ(v.GetRangoMaximo(), 700.0f);
  EXPECT_FLOAT_EQ(v.GetRangoPicoObelisco(), 20.0f);
  const Bytes b = Graba(v);
  ASSERT_EQ(b.size(), kInicioBloque + VistaTriangular::TAM_BLOQUE);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1 + 8], 129) << "the first state byte after a construction";
  EXPECT_EQ(LeeU32(b, 25), 3u) << "the owner's token length";
  EXPECT_EQ(LeeU32(b, kInicioBloque + 0), det::angle_from_degrees(60.0f));
  EXPECT_EQ(LeeU32(b, kInicioBloque + 12), det::angle_from_degrees(2.0f));
  EXPECT_EQ(LeeF32(b, kInicioBloque + 68), 400.0f);
  EXPECT_EQ(LeeF32(b, kInicioBloque + 80), 490000.0f);
  for (size_t i : {16u, 40u, 77u, 98u, 143u}) EXPECT_EQ(b[kInicioBloque + i], 0) << "padding at " << i;
}

TEST_F(Vistas, ASightRoundTripsWithItsListsStateAndUnnamedBytes) {
  VistaTriangular v;
  ASSERT_EQ(v.Init(nullptr, &yo), 0);
  v.Activa(true);
  v.SetSubtipo(2);
  v.SetRangoFijo(true);
  v.m_lBichosVistosAntes.Anade(&otro);
  v.m_lDummiesVistosAntes.Anade(&dummy);
  v.m_abyBloque[20] = 0x5A;  // a stretch only perception reads
  const Bytes b = Graba(v);

  VistaTriangular w;
  ASSERT_EQ(Carga(w, b), 0);
  EXPECT_TRUE(w.m_bInicializado);
  EXPECT_TRUE(w.EstaEncendida());
  EXPECT_EQ(w.m_pBicho, &yo);
  EXPECT_EQ(w.GetSubtipo(), 2u);
  EXPECT_TRUE(w.GetRangoFijo());
  ASSERT_EQ(w.m_lBichosVistosAntes.Num(), 1);
  EXPECT_EQ(w.m_lBichosVistosAntes.Primero()->m_Elemento, &otro);
  ASSERT_EQ(w.m_lDummiesVistosAntes.Num(), 1);
  EXPECT_EQ(w.m_lDummiesVistosAntes.Primero()->m_Elemento, &dummy);
  EXPECT_EQ(w.GetBichosVistos().Num(), 0);
  EXPECT_EQ(Graba(w), b) << "byte-identical";
}

// Each bad body is refused, the sight left released and uninitialised.
TEST_F(Vistas, BadBodiesAreRefusedAndLeaveTheSightUninitialised) {
  VistaTriangular v;
  ASSERT_EQ(v.Init(nullptr, &yo), 0);
  v.m_lBichosVistosAntes.Anade(&otro);
  const Bytes buena = Graba(v);
  const size_t iLista = 1 + 16 + 8 + 7 + 4;  // the second list's count
  struct Caso {
    const char* szQue;
    Bytes b;
  };
  std::vector<Caso> casos;
  auto cambia = [&](const char* sz, size_t i, uint8_t x) {
    Bytes b = buena;
    b[i] = x;
    casos.push_back({sz, b});
  };
  cambia("unknown owner", 1 + 16 + 8 + 4, 'X');
  cambia("unknown seen unit", iLista + 4 + 4, 'X');
  cambia("huge count", iLista + 3, 0x7F);
  cambia("negative count", iLista + 3, 0xFF);
  const size_t iBloque = buena.size() - VistaTriangular::TAM_BLOQUE;
  cambia("subtype past 3", iBloque + 72, 7);
  for (size_t n : {size_t{5}, size_t{20}, iLista + 2, iBloque + 10, buena.size() - 1})
    casos.push_back({"cut", Bytes(buena.begin(), buena.begin() + std::ptrdiff_t(n))});
  {
    Bytes b = buena;
    std::memset(&b[25], 0, 4);  // an empty owner token
    b.erase(b.begin() + 29, b.begin() + 32);
    casos.push_back({"no owner", b});
  }
  for (const Caso& c : casos) {
    VistaTriangular w;
    ASSERT_EQ(w.Init(nullptr, &yo), 0);
    w.m_lBichosVistosAntes.Anade(&otro);
    EXPECT_EQ(Carga(w, c.b), 1) << c.szQue;
    EXPECT_FALSE(w.m_bInicializado) << c.szQue;
    EXPECT_EQ(w.m_lBichosVistosAntes.Num(), 0) << c.szQue;
  }
}

}  // namespace
