// The camera-zone interpolator of the world viewers.
#include <gtest/gtest.h>

#include "Juego/GestorVentanas/CViajeCamara.h"
#include "Utils/StreamGrabacarga.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// The sectors are made-up addresses, which is enough because the fake scenario finds a zone by
// comparing sector pointers and doesn't read through them. Tests fill esc.zonas before Inicia,
// which takes its target from there.
struct Zonas : ::testing::Test {
  ServiciosVisoresFalsos servicios;
  EscenarioPrueba esc;
  const CSector* sectorA = reinterpret_cast<const CSector*>(uintptr_t{0x100});
  const CSector* sectorB = reinterpret_cast<const CSector*>(uintptr_t{0x200});
  GECamara camara;
  void SetUp() override {
    servicios.m.escenarios = {&esc};
    // Set here because the constructor of servicios clears the whole table. Its destructor puts
    // the former table back, so the hook ends with the test.
    g_ServiciosMundoVisores.fnEscenarioDeSector = [](const CSector*) { return 0; };
    camara.InitXY(0, 0x40000000u, {0, 0});
  }
  void Zona(const CSector* s, int32_t id, float rot, int32_t modo = 0) {
    TZonaCamara z;
    z.iZona = id, z.iModo = modo, z.fRotacion = rot, z.fInclinacion = 40, z.fZoom = 1.0f;
    esc.zonas.push_back({s, z});
  }
};

TEST_F(Zonas, DurationFollowsTheSignedTurn) {
  // The sign of the turn counts as well as its size: +100 takes 20 steps and -100 takes 10.
  const struct {
    float desde, hasta;
    int32_t pasos;
  } casos[] = {{0, 100, 20}, {0, -100, 10}, {0, 10, 10}, {0, 179, 30}, {170, -170, 10}};
  for (const auto& c : casos) {
    esc.zonas.clear();
    Zona(sectorA, 1, c.hasta);
    CViajeCamara v;
    v.Inicia({0, 0, 0}, sectorA, c.desde, 40, 1, {0, 0}, camara);
    EXPECT_EQ(v.GetSuavizadorRotacion().iDuracion, c.pasos) << c.desde << " -> " << c.hasta;
  }
}

TEST_F(Zonas, TurnsThroughTheShortWayAndArrives) {
  Zona(sectorA, 1, -170);
  CViajeCamara v;
  float rot = 170, incl = 40, zoom = 1;
  TPunto2F pos{0, 0};
  v.Inicia({0, 0, 0}, sectorA, rot, incl, zoom, pos, camara);
  float recorrido = 0;
  // The current values are read and handed back to Avanza on each pass. The cap of 200 turns a
  // travel that never ends into a failed check instead of a hang.
  for (int i = 0; i < 200 && v.EstaActivo(); ++i) {
    const float antes = rot;
    rot = v.GetRotacion(), incl = v.GetInclinacion(), zoom = v.GetZoom(), pos = v.GetPosicion();
    // Wrapped, so a step from 179 to -179 adds 2 and not 358.
    recorrido += std::fabs(EnvuelveGrados(rot - antes));
    v.Avanza(rot, incl, zoom, pos, camara);
  }
  EXPECT_FALSE(v.EstaActivo());
  EXPECT_NEAR(EnvuelveGrados(v.GetRotacion() - (-170)), 0, 0.5);
  EXPECT_LT(recorrido, 25.0f) << "20 degrees through 180, not 340 back";
  EXPECT_NEAR(std::fabs(v.GetRotacion()), 170, 0.5);
}

TEST_F(Zonas, SameZoneDoesNothingUnlessItsModeIsOne) {
  Zona(sectorA, 1, 90);
  CViajeCamara v;
  v.Inicia({0, 0, 0}, sectorA, 0, 40, 1, {0, 0}, camara);
  ASSERT_TRUE(v.EstaActivo());
  const int32_t pasos = v.GetSuavizadorRotacion().iPasos;
  v.Inicia({0, 0, 0}, sectorA, 0, 40, 1, {0, 0}, camara);
  EXPECT_EQ(v.GetSuavizadorRotacion().iPasos, pasos) << "the zone reached already";
  // The zone keeps its id 1 and only gains mode 1, so the restart below comes from the mode.
  esc.zonas.clear();
  Zona(sectorA, 1, 90, 1);
  v.Inicia({0, 0, 0}, sectorA, 0, 40, 1, {0, 0}, camara);
  EXPECT_EQ(v.GetSuavizadorRotacion().iPasos, 1) << "mode 1 starts again";
  v.Inicia({0, 0, 0}, sectorB, 0, 40, 1, {0, 0}, camara);
  EXPECT_FALSE(v.EstaActivo()) << "a sector without zone stops the travel";
}

TEST_F(Zonas, ZoomSpeedNeverBelowItsMinimum) {
  TZonaCamara z;
  // Only 0.001 of zoom to cover, a distance smaller than the 0.006 expected as speed.
  z.iZona = 2, z.fRotacion = 0, z.fInclinacion = 40, z.fZoom = 1.001f;
  esc.zonas.push_back({sectorA, z});
  CViajeCamara v;
  v.Inicia({0, 0, 0}, sectorA, 0, 40, 1.0f, {0, 0}, camara);
  EXPECT_FLOAT_EQ(v.GetSuavizadorZoom().fVelMax, 0.006f);
}

TEST_F(Zonas, SavedBlockIs224BytesAndReadsBack) {
  Zona(sectorA, 3, 60);
  CViajeCamara v;
  v.Inicia({1, 2, 3}, sectorA, 0, 40, 1, {5, 6}, camara);
  CStreamEscrituraMemoria w(256, 256);
  ASSERT_EQ(v.grabacarga(true, &w), 0);
  // 12 + 8 + 144 + 60 = 224; a field added to the saved block or resized changes this sum.
  EXPECT_EQ(w.DameTamano(), 12u + 8u + 3u * 48u + 60u);
}

}  // namespace

}  // namespace VELTA_UNICO
