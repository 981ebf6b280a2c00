// The facade map on a facade worked by hand: base (0 0 0)-(100 0 0) facing -y, both sides 60
// high, so that u = x (clamped to 0..100) and v = z. Coordinates, rectangles and their bands,
// compiling, the ways round rectangles, the walks up and down, the windows told of their facade,
// and the saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Ventana.h"
#include "MundoPrueba.h"
#include "Support/CapturaLog.h"
#include "Unidades/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

const char* kFachada =
    "[ .ID 4 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] .LADOIZQ [ .ALTURAREAL 60 ] "
    ".LADODER [ .ALTURAREAL 60 ] .RECTANGULOS ( ) ]";

struct MapaFachada : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  TablaBichos tabla;
  Fachada* f = nullptr;
  FachadaMap* mapa = nullptr;

  void SetUp() override {
    auto* g = new GestorEscenariosFalso();
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "CASA";
    w.m_pGestorEscenarios = g;
    Documento d(kFachada);
    f = new Fachada();
    ASSERT_EQ(f->Init(d.Raiz()), 0);
    w.m_lFachadas.Anade(f);
    mapa = f->GetMapa();
  }
};

TEST_F(MapaFachada, CoordinatesAreClampedToTheBaseAndComeBackTwelveInFront) {
  struct Caso {
    TVector3 p;
    float u, v;
  };
  const Caso casos[] = {
      {{40, -30, 25}, 40, 25},
      {{150, 5, 30}, 100, 30},  // past the right end: the base's length
      {{-20, -7, 10}, 0, 10},   // before the left end: 0
      {{70, 9, -4}, 70, -4},    // behind the face, below the base
  };
  for (const Caso& c : casos) {
    float u = -1, v = -1;
    mapa->DistanciaABase(c.p, u, v);
    EXPECT_FLOAT_EQ(u, c.u) << c.p.x;
    EXPECT_FLOAT_EQ(v, c.v) << c.p.x;
    // Back into the world: on the face, and 12 to the right of the base's direction (-y).
    TVector3 q{}, s{};
    mapa->AMundo(u, v, q);
    mapa->AMundoEnFachada(u, v, s);
    EXPECT_FLOAT_EQ(q.x, s.x);
    EXPECT_FLOAT_EQ(q.y, s.y - 12.0f);
    EXPECT_FLOAT_EQ(s.y, 0.0f);
    EXPECT_FLOAT_EQ(q.z, c.v);
  }
  float fAncho = 0, fAlto = 0;
  mapa->Extension(fAncho, fAlto);
  EXPECT_FLOAT_EQ(fAncho, 100.0f);
  EXPECT_FLOAT_EQ(fAlto, 60.0f);
}

TEST_F(MapaFachada, LowAndDoorRectanglesCloseTheirBandsOnceCompiled) {
  const int32_t iBajo = mapa->AnadeRectanguloBajo({60, 0, 25}, {80, 0, 0});
  EXPECT_EQ(iBajo, 0);
  struct Rechazo {
    const char* szCaso;
    TVector3 a, b;
  };
  const Rechazo rechazos[] = {
      {"overlaps the band", {70, 0, 20}, {90, 0, 0}},
      {"touches its end", {80, 0, 20}, {95, 0, 0}},
      {"no width", {10, 0, 20}, {10, 0, 0}},
      {"corners swapped", {30, 0, 20}, {20, 0, 0}},
  };
  for (const Rechazo& r : rechazos) {
    EXPECT_EQ(mapa->AnadeRectanguloBajo(r.a, r.b), -1) << r.szCaso;
    EXPECT_EQ(mapa->AnadeRectanguloPuerta(r.a, r.b), -1) << r.szCaso;
  }
  // A free-standing rectangle has no band and may lie anywhere.
  EXPECT_EQ(mapa->AnadeRectangulo({65, 0, 50}, {75, 0, 40}), 1);
  EXPECT_EQ(mapa->AnadeRectanguloPuerta({20, 0, 40}, {30, 0, 0}), 2);
  CBicho uno, otro;
  EXPECT_TRUE(mapa->AnadeBichoARectangulo(1, &uno));
  EXPECT_FALSE(mapa->AnadeBichoARectangulo(7, &uno));
  EXPECT_FALSE(mapa->AnadeBichosARectangulo(7, {&uno}));
  EXPECT_TRUE(mapa->AnadeBichosARectangulo(2, {&uno, &otro}));
  // Nothing counts before compiling.
  float u = 70;
  EXPECT_FALSE(mapa->AjustaAIntervalo(u));
  EXPECT_TRUE(mapa->GetRectangulos().empty());
  ASSERT_EQ(mapa->Compila(), 0);
  ASSERT_EQ(mapa->GetRectangulos().size(), 3u);
  EXPECT_EQ(mapa->GetRectangulos()[2].bichos.size(), 2u);
  EXPECT_FALSE(mapa->AnadeBichoARectangulo(1, &otro));
  EXPECT_FALSE(mapa->AnadeBichosARectangulo(1, {&otro}));
  EXPECT_EQ(mapa->GetRectangulos()[1].bichos.size(), 1u);
  // The bands widened by 0.1: a u in one goes to the nearer widened end, the right one on a tie.
  struct Caso {
    float u;
    bool bMovido;
    float esperado;
  };
  const Caso casos[] = {
      {70.0f, true, 80.1f},  {61.0f, true, 59.9f},  {59.95f, true, 59.9f}, {80.1f, true, 80.1f},
      {24.0f, true, 19.9f},  {85.0f, false, 85.0f}, {-1.0f, false, -1.0f},
  };
  for (const Caso& c : casos) {
    float x = c.u;
    EXPECT_EQ(mapa->AjustaAIntervalo(x), c.bMovido) << c.u;
    EXPECT_NEAR(x, c.esperado, 1e-4f) << c.u;
  }
  // Free face and the rectangles: a door or low rectangle reaches below the base.
  struct Libre {
    TVector3 p;
    bool bLibre;
  };
  const Libre libres[] = {{{50, 0, 30}, true}, {{70, 0, 45}, false}, {{70, 0, 30}, true},
                          {{70, 0, -3}, false}, {{70, 0, 20}, false}, {{25, 0, 41}, true}};
  for (const Libre& l : libres) EXPECT_EQ(mapa->LibreDeRectangulos(l.p), l.bLibre) << l.p.x << " " << l.p.z;
  // Compiling again changes nothing; later rectangles never count.
  EXPECT_EQ(mapa->AnadeRectangulo({5, 0, 10}, {8, 0, 5}), 3);
  EXPECT_EQ(mapa->Compila(), 0);
  EXPECT_EQ(mapa->GetRectangulos().size(), 3u);
}

TEST_F(MapaFachada, PartialPointsGoOverDoorsAndRoundWindows) {
  mapa->AnadeRectanguloPuerta({20, 0, 40}, {30, 0, 0});
  mapa->AnadeRectangulo({40, 0, 40}, {60, 0, 20});
  ASSERT_EQ(mapa->Compila(), 0);
  // From below-left of the door to above-right of it: no way under, so over its top-left
  // corner, one unit beyond it and farther from the line than the corner.
  TVector2 t{0, 0};
  const TVector2 desde{10, 10}, hasta{40, 50};
  ASSERT_EQ(mapa->CalcPuntoParcial(desde, hasta, t), 0);
  EXPECT_GT(t.y, 40.0f);
  EXPECT_LT(t.x, 20.0f);
  EXPECT_NEAR(std::hypot(t.x - 20.0f, t.y - 40.0f), 1.0f, 1e-4f);
  EXPECT_EQ(mapa->PrimerRectangulo(desde, t, nullptr, 0.0f), nullptr);
  // Across the window near its right end: round the right side.
  ASSERT_EQ(mapa->CalcPuntoParcial({55, 10}, {58, 50}, t), 0);
  EXPECT_GT(t.x, 60.0f);
  // A free move: the destination itself.
  ASSERT_EQ(mapa->CalcPuntoParcial({70, 10}, {90, 50}, t), 0);
  EXPECT_FLOAT_EQ(t.x, 90.0f);
  EXPECT_FLOAT_EQ(t.y, 50.0f);
}

TEST_F(MapaFachada, UpToTheTopAndDownToTwelvePointSevenFourAboveTheBase) {
  ASSERT_EQ(mapa->Compila(), 0);
  TVector2 p{0, 0};
  bool bAlcanzado = false;
  ASSERT_EQ(mapa->BordeVertical({50, 30}, false, p, nullptr, &bAlcanzado), 0);
  EXPECT_TRUE(bAlcanzado);
  EXPECT_FLOAT_EQ(p.x, 50.0f);
  EXPECT_FLOAT_EQ(p.y, 12.74f);
  int32_t iSegmento = 7;
  ASSERT_EQ(mapa->BordeVertical({50, 30}, true, p, &iSegmento, nullptr), 0);
  EXPECT_FLOAT_EQ(p.y, 60.0f);
  EXPECT_EQ(iSegmento, 0);
  // Arguments that do not fit the direction.
  EXPECT_EQ(mapa->BordeVertical({50, 30}, true, p, nullptr, nullptr), 1);
  EXPECT_EQ(mapa->BordeVertical({50, 30}, true, p, &iSegmento, &bAlcanzado), 1);
  // Near the top: above the base line, outside the outline and within 100 above the top.
  struct Caso {
    TVector3 p;
    bool bCerca;
  };
  const Caso casos[] = {{{50, 0, 70}, true}, {{50, 0, 159}, true}, {{50, 0, 161}, false}, {{50, 0, 30}, false},
                        {{50, 0, -5}, false}};
  for (const Caso& c : casos) EXPECT_EQ(mapa->CercaDeCima(c.p), c.bCerca) << c.p.z;
}

TEST_F(MapaFachada, WindowsTiedToARectangleLearnTheirFacadeWithTheirSister) {
  CBicho a, b;
  a.SetToken("VA");
  b.SetToken("VB");
  Documento d("[ .MARCO_VENTANA [ .MARCO_P1 ( 40 0 50 ) .MARCO_P2 ( 60 0 50 ) .ALTURA_MARCO 30 ] ]");
  auto* va = new C_Ventana();
  auto* vb = new C_Ventana();
  va->Init(d.Raiz());
  vb->Init(d.Raiz());
  a.m_pComportamiento = va;
  b.m_pComportamiento = vb;
  va->Liga(&a);
  vb->Liga(&b);
  a.RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(&b));
  const int32_t r = mapa->AnadeRectangulo({40, 0, 50}, {60, 0, 20});
  ASSERT_TRUE(mapa->AnadeBichoARectangulo(r, &a));
  mapa->AvisaVentanas();  // not compiled yet: nobody is told
  EXPECT_EQ(va->GetInfo().m_iFachada, -1);
  ASSERT_EQ(mapa->Compila(), 0);
  mapa->AvisaVentanas();
  EXPECT_EQ(va->GetInfo().m_iFachada, 4);
  EXPECT_EQ(vb->GetInfo().m_iFachada, 4);
}

TEST_F(MapaFachada, SavedFormRoundTripsAndRefusesUnknownKindsAndCuts) {
  auto* ventana = new CBicho();
  ventana->SetToken("VENTANA");
  w.MeteBicho(ventana);
  tabla.Anota(ventana);
  mapa->AnadeRectanguloBajo({60, 0, 25}, {80, 0, 0});
  const int32_t r = mapa->AnadeRectangulo({40, 0, 50}, {55, 0, 20});
  ASSERT_TRUE(mapa->AnadeBichoARectangulo(r, ventana));
  ASSERT_EQ(mapa->Compila(), 0);
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(mapa->GrabaCarga(true, &st), 0);
  const std::vector<uint8_t> d = st.datos;
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(LeeU32(d, 17), 4u);  // outline points
  FachadaMap leido;
  st.cursor = 0;
  ASSERT_EQ(leido.GrabaCarga(false, &st), 0);
  EXPECT_EQ(st.cursor, d.size());
  leido.SetFachada(f);
  EXPECT_TRUE(leido.EstaCompilado());
  ASSERT_EQ(leido.GetRectangulos().size(), 2u);
  EXPECT_EQ(leido.GetRectangulos()[1].bichos[0], ventana);
  float u = 70;
  EXPECT_TRUE(leido.AjustaAIntervalo(u));
  TVector3 q{};
  int32_t iSegmento = 0;
  leido.PuntoValido({50, 0, 45}, q, iSegmento);  // in the window: out by its right side
  EXPECT_NEAR(q.x, 55.1f, 1e-4f);
  StreamMemoria otra;
  ASSERT_EQ(leido.GrabaCarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);
  // The first rectangle's kind (after 20 + 4 + 32 outline bytes, 4 + 4 + 8 band bytes, 4 + 4
  // rectangle words and its id) set to 7: refused and released.
  std::vector<uint8_t> malo = d;
  const size_t iTipo = 1 + 20 + 4 + 32 + 4 + 4 + 8 + 4 + 4 + 4;
  ASSERT_EQ(LeeU32(malo, iTipo), uint32_t(FachadaMap::RECT_BAJO));
  malo[iTipo] = 7;
  {
    test_support::LogCapture log;
    StreamMemoria sm;
    sm.datos = malo;
    FachadaMap m2;
    EXPECT_EQ(m2.GrabaCarga(false, &sm), 1);
    EXPECT_FALSE(m2.EsValido());
    EXPECT_TRUE(log.contains("ERR: Mapa de fachada: rectangulo 0 de tipo 7 desconocido")) << log.text;
  }
  for (size_t n = 1; n < d.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + std::ptrdiff_t(n));
    FachadaMap m3;
    test_support::LogCapture log;
    EXPECT_EQ(m3.GrabaCarga(false, &corto), 1) << n;
    EXPECT_FALSE(m3.EsValido()) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
