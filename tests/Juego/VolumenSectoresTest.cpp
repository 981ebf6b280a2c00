// Floods of a collision volume over a strip of sectors: the sectors it covers, the step limit,
// the map's border, point volumes, and the nearest border side.
#include <gtest/gtest.h>

#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "PruebaSectores.h"

namespace {

using namespace prueba;

struct Tira : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  Cilindro cil;
  Poligono caja;
  Punto punto;
  void Carga(float zTercero, const char* szFlagsMedio = "TRANSITABLE") {
    mapas = CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0, szFlagsMedio) + Cuadrado(200, 0, 100, zTercero));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
  }
  void SetUp() override {
    Carga(0.0f);
    cil.Init(20, 20);
    CPoligono2D contorno;
    contorno.SetNumPuntos(4);
    contorno[0] = {-10, -10};
    contorno[1] = {-10, 10};
    contorno[2] = {10, 10};
    contorno[3] = {10, -10};
    caja.InitDePuntos(20, contorno);
  }
  CSector* En(float x) { return m->GetSector2D(x, 50); }
};

bool Transitable(const CSector* s) { return s->EsTransitable(); }

TEST_F(Tira, SectorsUnderAVolumeStartWithItsOwn) {
  struct Caso {
    CVolumenColision* v;
    float x;
    std::vector<float> esperados;  // x inside each expected sector, in order
  } casos[] = {
      {&cil, 95, {50, 150}},   {&cil, 150, {150}},     {&cil, 185, {150, 250}},
      {&caja, 195, {150, 250}}, {&caja, 50, {50}},      {&punto, 95, {}},
  };
  for (const Caso& c : casos) {
    CArraySectores s;
    SectoresBajoVolumen(*c.v, {c.x, 50, 0}, En(c.x), 0, s);
    std::vector<CSector*> esperados;
    for (float x : c.esperados) esperados.push_back(En(x));
    EXPECT_EQ(s, esperados) << c.x;
  }
  CArraySectores s;
  SectoresBajoVolumen(cil, {95, 50, 0}, nullptr, 0, s);
  EXPECT_TRUE(s.empty());
}

TEST_F(Tira, StepsAndTheBorderBlock) {
  EXPECT_FALSE(VolumenSobreSectoresValidos(cil, {10, 50, 0}, En(10), 0, Transitable, 0.2f)) << "the map's border";
  EXPECT_TRUE(VolumenSobreSectoresValidos(cil, {150, 50, 0}, En(150), 0, Transitable, 0.2f));
  EXPECT_TRUE(VolumenSobreSectoresValidos(punto, {10, 50, 0}, En(10), 0, Transitable, 0.2f)) << "a point never spreads";
  for (auto [z, bPasa] : {std::pair{0.2f, true}, {0.21f, false}}) {
    Carga(z);
    CArraySectores s;
    EXPECT_EQ(SectoresBajoVolumenTransitables(cil, {195, 50, 0}, En(195), 0, s), bPasa) << z;
    EXPECT_EQ(s.size(), bPasa ? 2u : 0u);
    EXPECT_EQ(VolumenSobreSectoresValidos(cil, {195, 50, 0}, En(195), 0, Transitable, 0.2f), bPasa);
    EXPECT_EQ(VolumenSobreSectoresValidos(caja, {195, 50, 0}, En(195), 0, Transitable, 0.2f), bPasa);
  }
}

TEST_F(Tira, APredicateRefusesACoveredSector) {
  Carga(0.0f, "OCLUSOR");
  EXPECT_FALSE(VolumenSobreSectoresValidos(cil, {95, 50, 0}, En(95), 0, Transitable, 0.2f));
  CLadoSector* pLado = nullptr;
  ASSERT_TRUE(LadoFronteraMasCercano(cil, {95, 50, 0}, En(95), Transitable, &pLado, 100.0f));
  EXPECT_EQ(pLado->m_pPunto1->x, 100.0f);
  EXPECT_EQ(pLado->m_pPunto2->x, 100.0f);
  EXPECT_FALSE(LadoFronteraMasCercano(cil, {50, 50, 0}, En(50), Transitable, &pLado, 100.0f));
}

}  // namespace
