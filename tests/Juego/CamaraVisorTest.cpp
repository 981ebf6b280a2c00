// The viewer camera controller: zoom levels, clamps, the picture limits of a pre-drawn view, the
// 3D limit rules and the contour rules.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Juego/GestorVentanas/Ventanas/LimitesVista.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

TEST(NivelesZoom, TableAndSearches) {
  EXPECT_EQ(NumNivelesZoom(), 10);
  const struct {
    float z;
    int32_t superior, inferior, buscado, relativo;
  } casos[] = {{1.0f, 3, 5, 4, 0}, {4.0f, -1, 1, 0, -4}, {0.5f, 5, 7, 6, 2}, {1.2f, 3, 4, -1, -1},
               {0.17f, 8, -1, 9, 5}, {0.1f, 9, -1, -1, -1}, {5.0f, -1, 0, -1, -1}};
  for (const auto& c : casos) {
    EXPECT_EQ(NivelZoomSuperior(c.z), c.superior) << c.z;
    EXPECT_EQ(NivelZoomInferior(c.z), c.inferior) << c.z;
    EXPECT_EQ(BuscaNivelZoom(c.z), c.buscado) << c.z;
    EXPECT_EQ(BuscaNivelRelativo(c.z), c.relativo) << c.z;
  }
  // 1.4 is level 3: its relative level is -1, the same as "none".
  EXPECT_EQ(BuscaNivelRelativo(1.4f), -1);
  EXPECT_EQ(GetNivelZoom(4), 1.0f);
  EXPECT_EQ(GetNivelZoom(10), 0.0f);
  EXPECT_EQ(GetNivelZoom(-1), 0.0f);
  EXPECT_EQ(NivelRelativo(9), 5);
  EXPECT_EQ(NivelRelativo(10), -1);
}

// A mission at 640 x 480 whose viewer 0 shows the 800 x 600 pre-drawn scenario.
struct Camara2D : ::testing::Test {
  MisionVisores mision;
  VentanaVisorMundo* v = nullptr;
  CamaraVisor* c = nullptr;
  void SetUp() override {
    mision.m.w = 640, mision.m.h = 480;
    ASSERT_EQ(mision.Construye(TInfoVisor{0, 0, 0, 0, 1}), 0);
    v = mision.g->GetVisor(0);
    c = v->GetCamaraVisor();
    ASSERT_EQ(v->GetRectDibujo().ancho, 640);
    ASSERT_EQ(c->GetTipoLimite(), CamaraVisor::LC_RECT2D);
  }
};

TEST_F(Camara2D, PictureLimitsRaiseTheZoomAndClampTheOrigin) {
  c->Centra({620, 440}, 1.0f, false);
  EXPECT_FLOAT_EQ(c->GetX(), 159.5f);
  EXPECT_FLOAT_EQ(c->GetY(), 119.5f);
  c->Centra({400, 300}, 0.5f, false);
  EXPECT_FLOAT_EQ(c->GetZoom(), 0.8f);
  // Zooming to the zoom in use keeps the origin, whatever the point.
  c->Centra({400, 300}, 1.0f, false);
  const float x = c->GetX(), y = c->GetY();
  c->SetZoom({10, 10}, 1.0f);
  EXPECT_EQ(c->GetX(), x);
  EXPECT_EQ(c->GetY(), y);
  // Scrolling past the left edge stops at 0; past the right at 800 - 640 - 0.5.
  float d[2] = {-500, 0};
  c->Desplaza(d, true);
  EXPECT_EQ(c->GetX(), 0.0f);
  float d2[2] = {900, 0};
  c->Desplaza(d2, true);
  EXPECT_FLOAT_EQ(c->GetX(), 159.5f);
}

TEST_F(Camara2D, ZoomIsClampedExceptForTheFreeCamera) {
  v->m_bLimites = 0;
  const struct {
    float pedido, obtenido;
  } casos[] = {{10.0f, 4.0f}, {0.0001f, 0.001f}, {2.0f, 2.0f}};
  for (const auto& k : casos) {
    c->Centra({0, 0}, k.pedido, false);
    EXPECT_FLOAT_EQ(c->GetZoom(), k.obtenido);
    c->SetZoom({0, 0}, k.pedido);
    EXPECT_FLOAT_EQ(c->GetZoom(), k.obtenido);
    c->Gira(v->GetAnguloCamara(), v->GetInclinacionCamara(), false, {0, 0, 0}, k.pedido);
    EXPECT_FLOAT_EQ(c->GetZoom(), k.obtenido);
  }
  v->m_bCamaraLibre = 1;
  c->SetZoom({0, 0}, 10.0f);
  EXPECT_FLOAT_EQ(c->GetZoom(), 10.0f);
}

TEST_F(Camara2D, WholePixelOriginOnlyAtZoomOne) {
  v->m_bLimites = 0;
  c->SetVista(10.7f, -3.2f, 1.0f);
  EXPECT_EQ(v->GetRender()->m_fOrigenX, 10.0f);
  EXPECT_EQ(v->GetRender()->m_fOrigenY, -3.0f);
  EXPECT_FLOAT_EQ(c->GetX(), 10.7f) << "the controller keeps the unrounded origin";
  c->SetVista(10.7f, -3.2f, 1.01f);
  EXPECT_FLOAT_EQ(v->GetRender()->m_fOrigenX, 10.7f);
  mision.g->m_bOrigenEntero = 0;
  c->SetVista(10.7f, -3.2f, 1.0f);
  EXPECT_FLOAT_EQ(v->GetRender()->m_fOrigenX, 10.7f);
}

TEST_F(Camara2D, PictureNarrowerThanTheViewEndsAtTheLeftEdge) {
  mision.fuente.Init();
  ASSERT_TRUE(mision.fcde.Registra(0, DescripcionGris(), VistasVacias(3, 300, 600)));
  c->RecalculaLimites();
  c->Centra({150, 300}, 1.0f, false);
  EXPECT_EQ(c->GetX(), 0.0f);
}

// --- 3D limits ------------------------------------------------------------------------------------

limites3d::TEntrada Limite3D(float z) {
  limites3d::TEntrada e;
  e.w = 640, e.h = 480, e.fZoom = z, e.q = {0, 0, 2000, 1500};
  return e;
}

TEST(Limites3D, CentringAndMinimumZoom) {
  float z = 1.0f;
  TPunto2F o = limites3d::Centra(Limite3D(1), {100, 100}, z);
  EXPECT_EQ(o.x, 0.0f);
  EXPECT_EQ(o.y, 0.0f);
  o = limites3d::Centra(Limite3D(1), {1990, 100}, z);
  EXPECT_EQ(o.x, 1360.0f);
  z = 0.25f;
  o = limites3d::Centra(Limite3D(0.25f), {700, 300}, z);
  EXPECT_FLOAT_EQ(z, 0.32f);
  EXPECT_NEAR(o.x, 0.0f, 1e-3);
  EXPECT_NEAR(o.y, 0.0f, 1e-3);
  // A limit narrower than the view with both edges inside the anchor view: always the anchor.
  limites3d::TEntrada e = Limite3D(1);
  e.q = {0, 0, 300, 1500};
  for (float px : {-500.0f, 0.0f, 900.0f}) {
    float zz = 1.0f;
    EXPECT_EQ(limites3d::Centra(e, {px, 700}, zz).x, 150.0f - 320.0f);
  }
}

TEST(Limites3D, ScrollStopsAtTheFarEdge) {
  limites3d::TEntrada e = Limite3D(1);
  e.x = 1300, e.y = 0;
  TPunto2F o = limites3d::Desplaza(e, {100, 0});
  EXPECT_EQ(o.x, 2000.0f - 640.0f);
  e.x = o.x;
  EXPECT_EQ(limites3d::Desplaza(e, {100, 0}).x, o.x);
}

TEST(Limites3D, ZoomOutTowardsThePivot) {
  limites3d::TEntrada e = Limite3D(2.0f);
  e.iTipoPivote = 1;
  e.bPuedeGirar = true;
  e.vPivote = {1000, 750};
  e.x = 500 - 160, e.y = 500 - 120;
  float z = 1.4f;
  const TPunto2F p{500, 500};
  TPunto2F o = limites3d::Zoom(e, p, z);
  const float vx = 640 / 1.4f, vy = 480 / 1.4f;
  // The new centre moved 0.6 of the way from the point to the pivot: (0.6 / 0.4 clamped to 1)...
  // (z0 - z) / (z0 - 1) = 0.6.
  EXPECT_NEAR(o.x + vx / 2, 500 + 0.6f * 500, 0.01);
  EXPECT_NEAR(o.y + vy / 2, 500 + 0.6f * 250, 0.01);
  e.fZoom = 1.4f;
  z = 1.0f;
  o = limites3d::Zoom(e, p, z);
  EXPECT_NEAR(o.x + 320, 1000, 0.01);
  EXPECT_NEAR(o.y + 240, 750, 0.01);
}

// --- contours ------------------------------------------------------------------------------------

CPoligono2D Poligono(std::vector<TVector2> p) {
  CPoligono2D c;
  c.SetNumPuntos(uint32_t(p.size()));
  for (uint32_t i = 0; i < p.size(); ++i) c[i] = p[i];
  return c;
}

TEST(Contorno, RectangleSlidesAlongItsEdge) {
  const CPoligono2D c = Poligono({{0, 0}, {1000, 0}, {1000, 800}, {0, 800}});
  float x = 100, y = 100;
  TPunto2F d{50, 0};
  EXPECT_FALSE(contorno::Desplaza(c, x, y, 200, 100, d));
  EXPECT_EQ(x, 150.0f);
  // Across the right edge: stops 0.1 short of it.
  x = 750, y = 100, d = {100, 0};
  EXPECT_TRUE(contorno::Desplaza(c, x, y, 200, 100, d));
  EXPECT_NEAR(x + 200, 999.9f, 1e-3);
  // Diagonally across it: slides down along it.
  x = 795, y = 100, d = {20, 20};
  contorno::Desplaza(c, x, y, 200, 100, d);
  EXPECT_NEAR(x + 200, 999.9f, 1e-3);
  EXPECT_NEAR(y, 120.0f, 1e-3);
  // No corner inside: the view stays and the delta comes back unchanged.
  x = 100, y = 100, d = {5000, 0};
  EXPECT_FALSE(contorno::Desplaza(c, x, y, 200, 100, d));
  EXPECT_EQ(x, 100.0f);
  EXPECT_EQ(d.x, 5000.0f);
}

TEST(Contorno, NotchFromTheTopPushesTheViewDown) {
  // A notch hanging from the top edge down to y = 150 between x = 400 and 440.
  const CPoligono2D c = Poligono({{0, 0}, {400, 0}, {420, 150}, {440, 0}, {1000, 0}, {1000, 800}, {0, 800}});
  TPunto2F m;
  ASSERT_TRUE(contorno::EmpujeMuesca(c, 300, 100, 300, 200, m));
  EXPECT_NEAR(m.y, 150 - 100 + 0.1f, 1e-3);
  EXPECT_EQ(m.x, 0.0f);
  EXPECT_TRUE(contorno::VistaValida(c, 300, 100 + m.y, 300, 200));
}

TEST(Contorno, TooSmallForTheViewZoomsIn) {
  const CPoligono2D c = Poligono({{0, 0}, {300, 0}, {300, 200}, {0, 200}});
  float z = 1.0f, x = 0, y = 0;
  contorno::Centra(c, {150, 100}, 640, 480, z, x, y);
  EXPECT_GT(z, 2.0f);
  EXPECT_TRUE(contorno::VistaValida(c, x, y, 640 / z, 480 / z));
}

// Scrolls checked against Shapely (tools/fixtures/make_contornos.py): moves well inside the
// outline are taken as they are; a corner taken across one edge is pushed back perpendicular to it.
TEST(Contorno, ScrollsMatchTheShapelyOracle) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/visores/contornos.txt");
  ASSERT_TRUE(in);
  std::string clave;
  size_t n = 0;
  in >> clave >> n;
  std::vector<TVector2> puntos(n);
  for (TVector2& p : puntos) in >> p.x >> p.y;
  const CPoligono2D c = Poligono(puntos);
  float w = 0, h = 0;
  in >> clave >> w >> h;
  int32_t libres = 0, esquinas = 0;
  while (in >> clave) {
    float x, y, dx, dy, ex = 0, ey = 0;
    in >> x >> y >> dx >> dy;
    if (clave == "esquina") in >> ex >> ey;
    TPunto2F d{dx, dy};
    contorno::Desplaza(c, x, y, w, h, d);
    if (clave == "libre") {
      ++libres;
      EXPECT_EQ(d.x, dx);
      EXPECT_EQ(d.y, dy);
    } else {
      ++esquinas;
      EXPECT_NEAR(x, ex, 2e-3) << "push of " << dx << ", " << dy;
      EXPECT_NEAR(y, ey, 2e-3) << "push of " << dx << ", " << dy;
    }
    EXPECT_TRUE(contorno::VistaValida(c, x, y, w, h));
  }
  EXPECT_EQ(libres, 120);
  EXPECT_EQ(esquinas, 120);
}

TEST(Contorno, RandomScrollAndZoomWalkNeverEndsOnABadView) {
  // An L-shaped concave outline with a notch.
  const CPoligono2D c = Poligono({{0, 0}, {1200, 0}, {1200, 500}, {700, 500}, {650, 380}, {600, 500}, {500, 500},
                                  {500, 1000}, {0, 1000}});
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> paso(-40, 40);
  float z = 1.0f, x = 0, y = 0;
  contorno::Centra(c, {250, 250}, 320, 240, z, x, y);
  ASSERT_TRUE(contorno::VistaValida(c, x, y, 320 / z, 240 / z));
  for (int i = 0; i < 3000; ++i) {
    if (i % 50 == 49) {
      const float nz = std::uniform_real_distribution<float>(0.8f, 3.0f)(rng);
      float zz = nz;
      contorno::Zoom(c, {x + 160 / z, y + 120 / z}, 320, 240, zz, x, y);
      z = zz;
    } else {
      TPunto2F d{paso(rng), paso(rng)};
      contorno::Desplaza(c, x, y, 320 / z, 240 / z, d);
    }
    ASSERT_TRUE(contorno::VistaValida(c, x, y, 320 / z, 240 / z)) << "step " << i << " at " << x << ", " << y << " z " << z;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
