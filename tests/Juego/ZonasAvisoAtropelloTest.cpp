// The run-over warning zones: what their definition must hold (and which gap is logged), and the
// escape point a unit is given: clamped to the edge's middle 80%, the nearer edge (the first on a
// tie), at the floor where the step aside is free and at height 0 where it is not.
#include <gtest/gtest.h>

#include <string>

#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/ZonasAvisoAtropello.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

constexpr const char* kDelante = ".ZONA_AVISO_ATROPELLO_DELANTE ( ( 10 -30 ) ( 60 -30 ) ( 60 30 ) ( 10 30 ) ) ";
constexpr const char* kDetras = ".ZONA_AVISO_ATROPELLO_DETRAS ( ( -10 -30 ) ( -60 -30 ) ( -60 30 ) ( -10 30 ) ) ";
constexpr const char* kAristasDelante = ".ARISTAS_ESCAPE_DELANTE ( ( 0 1 ) ( 2 3 ) ) ";
constexpr const char* kAristasDetras = ".ARISTAS_ESCAPE_DETRAS ( ( 0 1 ) ( 2 3 ) ) ";

TEST(ZonasAvisoAtropello, ADefinitionNeedsBothZonesAndTheirEdges) {
  mundo_prueba::EntornoMundo entorno;
  struct Caso {
    std::string claves;
    const char* szLinea;  // the line logged, null for none
    bool bValido = false;
  };
  const std::string d = kDelante, t = kDetras, ad = kAristasDelante, at = kAristasDetras;
  const Caso casos[] = {
      {d + t + ad + at, nullptr, true},
      {t + ad + at, nullptr},
      {".ZONA_AVISO_ATROPELLO_DELANTE ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ) " + t + ad + at,
       "Un bicho no tiene definida una zona de aviso de atropello delantera de 4 vertices"},
      {d + ad + at, "Un bicho no tiene definida una zona de aviso de atropello trasera"},
      {d + ".ZONA_AVISO_ATROPELLO_DETRAS ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ( 0 1 ) ( 0 2 ) ) " + ad + at,
       "Un bicho no tiene definida una zona de aviso de atropello trasera de 4 vertices"},
      {d + t + at, "Un bicho tiene zona de aviso de atropello pero no tiene aristas de escape delanteras"},
      {d + t + ".ARISTAS_ESCAPE_DELANTE ( ( 0 1 ) ) " + at, "Un bicho no tiene definidas 2 aristas de escape delanteras"},
      {d + t + ad, "Un bicho tiene zona de aviso de atropello pero no tiene aristas de escape traseras"},
      {d + t + ad + ".ARISTAS_ESCAPE_DETRAS ( ( 0 1 ) ( 2 3 ) ( 1 2 ) ) ",
       "Un bicho no tiene definidas 2 aristas de escape traseras"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.claves);
    mundo_prueba::Documento doc("[ " + c.claves + "]");
    ZonasAvisoAtropello z;
    test_support::LogCapture log;
    EXPECT_EQ(z.Init(doc.Raiz()), c.bValido ? 0 : 1);
    EXPECT_EQ(z.m_bValido, c.bValido ? 1 : 0);
    if (c.szLinea)
      EXPECT_TRUE(log.contains(c.szLinea)) << log.text;
    else
      EXPECT_EQ(log.text, "") << "no line";
  }
}

// Walkable ground at height 5 west of x 100, a closed room east of it. The front zone placed at
// (20 50) facing east spans x 30..80 with its escape edges along y 80 (west to east) and y 20
// (east to west); the rear zone placed at (160 50) has its first edge along y 80 from x 150 back to
// 100, in the closed room.
TEST(ZonasAvisoAtropello, TheEscapePointLiesOnTheNearerEdgeWithinItsMiddle) {
  mundo_prueba::EntornoMundo entorno;
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 5) + prueba::Cuadrado(100, 0, 100, 5, "OCLUSOR"));
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  mundo_prueba::Documento doc(std::string("[ ") + kDelante + kDetras + kAristasDelante + kAristasDetras + "]");
  ZonasAvisoAtropello z;
  ASSERT_EQ(z.Init(doc.Raiz()), 0);
  z.ColocaDelante({20, 50, 0}, 0);
  z.ColocaDetras({160, 50, 0}, 0);
  struct Caso {
    const char* nombre;
    bool bDetras;
    float x, y;
    TVector3 vEsperado;
  };
  const Caso casos[] = {
      {"beyond the edge's end: at 0.9", false, 95, 70, {75, 80, 5}},
      {"before its start: at 0.1", false, 20, 75, {35, 80, 5}},
      {"on the start itself: at 0.1", false, 30, 70, {35, 80, 5}},
      {"a tie takes the first edge", false, 50, 50, {50, 80, 5}},
      {"the nearer second edge", false, 50, 30, {50, 20, 5}},
      {"a blocked step aside keeps height 0", true, 95, 70, {105, 80, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TVector3 v{-1, -1, -1};
    const TVector3 yo{c.x, c.y, 5};
    if (c.bDetras)
      z.PuntoEscapeDetras(yo, m->GetSector2D(c.x, c.y), &v);
    else
      z.PuntoEscapeDelante(yo, m->GetSector2D(c.x, c.y), &v);
    EXPECT_NEAR(v.x, c.vEsperado.x, 1e-3f);
    EXPECT_NEAR(v.y, c.vEsperado.y, 1e-3f);
    EXPECT_EQ(v.z, c.vEsperado.z);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
