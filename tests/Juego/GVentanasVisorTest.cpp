// The world-viewer manager and its viewers: layouts, the active viewer, keys, the scenario check,
// views and remembered views, the picture-in-picture viewer and the drawing of a viewer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// A simulated mission supplies the screen size, keys, mouse, units and two scenarios, 0 in 2D and
// 1 in 3D, and the tests read back what the manager and its viewers do with them. GVentanasVisor
// holds six viewers and a format that decides which are in the window tree; the others stay alive
// outside it. Some calls act at once, while key scrolling, the scenario check and the closing of
// the small viewer wait for Run, so those tests set the state first and then run a frame.
struct Tam {
  int32_t w, h;
};
constexpr Tam kTamanos[] = {{640, 480}, {800, 600}, {1024, 768}};

TEST(FormatosVisores, EveryFormatTilesTheScreenAtThreeSizes) {
  InicializaFormatosVisores();
  // Viewers per format, by index. Format 9 has none, which is why the area check further down
  // stops at format 8.
  const int32_t cuentas[] = {1, 2, 2, 3, 3, 4, 4, 5, 6, 0};
  for (int32_t f = 0; f < NUM_FORMATOS_VISORES; ++f) {
    EXPECT_EQ(GetNumVisoresFormato(f), cuentas[f]) << f;
    for (const Tam& t : kTamanos) {
      int64_t area = 0;
      std::vector<TRect> rs;
      for (int32_t i = 0; i < GetNumVisoresFormato(f); ++i) rs.push_back(GetRectFormato(f, i, t.w, t.h));
      for (size_t i = 0; i < rs.size(); ++i) {
        area += int64_t(rs[i].ancho) * rs[i].alto;
        EXPECT_GE(rs[i].x, 0);
        EXPECT_LE(rs[i].x + rs[i].ancho, t.w);
        EXPECT_LE(rs[i].y + rs[i].alto, t.h);
        // No overlap, nothing past the right or bottom edge and an area equal to the screen's
        // together mean that the rectangles cover it without gaps.
        for (size_t j = i + 1; j < rs.size(); ++j) EXPECT_FALSE(RectsSolapan(rs[i], rs[j])) << f << " " << i << " " << j;
      }
      if (f < 9) {
        EXPECT_EQ(area, int64_t(t.w) * t.h) << "format " << f << " at " << t.w;
      }
    }
  }
  EXPECT_EQ(GetNumVisoresFormato(10), 0);
}

TEST(FormatosVisores, RecordsOfTheSpecifiedExamples) {
  InicializaFormatosVisores();
  auto igual = [](TRect a, TRect b) { return a.x == b.x && a.y == b.y && a.ancho == b.ancho && a.alto == b.alto; };
  // Two thirds of 640 is 426.67, cut to 426, and the right column takes the remaining 214, so no
  // pixel is lost. The same split gives 682 and 342 at 1024.
  EXPECT_TRUE(igual(GetRectFormato(3, 0, 640, 480), {0, 0, 426, 480}));
  EXPECT_TRUE(igual(GetRectFormato(3, 1, 640, 480), {426, 0, 214, 240}));
  EXPECT_TRUE(igual(GetRectFormato(2, 1, 640, 480), {0, 240, 640, 240}));
  EXPECT_TRUE(igual(GetRectFormato(8, 2, 1024, 768), {682, 0, 342, 384}));
  EXPECT_TRUE(igual(GetRectFormato(8, 5, 1024, 768), {682, 384, 342, 384}));
  EXPECT_TRUE(igual(GetRectFormato(5, 3, 800, 600), {400, 300, 400, 300}));
}

// Every test starts from a freshly built mission. v(i) dereferences without a check, so it is
// meant for the indices 0 to 5.
struct Visores : ::testing::Test {
  MisionVisores mision;
  void SetUp() override { ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0); }
  GVentanasVisor& g() { return *mision.g; }
  VentanaVisorMundo& v(int32_t i) { return *mision.g->GetVisor(i); }
};

TEST_F(Visores, BuildShowsViewerZeroActiveOnTheWholeScreen) {
  EXPECT_TRUE(g().EstaIniciado());
  EXPECT_EQ(g().GetFormato(), 0);
  EXPECT_EQ(g().GetVisorActivo(), &v(0));
  EXPECT_EQ(v(0).GetRect().ancho, 800);
  // A viewer alone on the screen has no border; the four of format 5 get 2 pixels each.
  EXPECT_EQ(v(0).m_nBorde, 0);
  EXPECT_TRUE(v(0).EnArbol());
  for (int32_t i = 1; i < 6; ++i) EXPECT_FALSE(v(i).EnArbol());
  EXPECT_EQ(v(0).GetNombre(), std::string("VISOR MUNDO"));
}

TEST_F(Visores, FormatFiveQuartersWithBordersAndBackToOne) {
  g().SetFormato(5, false, {});
  const TRect esperado[] = {{0, 0, 400, 300}, {400, 0, 400, 300}, {0, 300, 400, 300}, {400, 300, 400, 300}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(v(i).GetRect().x, esperado[i].x);
    EXPECT_EQ(v(i).GetRect().y, esperado[i].y);
    EXPECT_EQ(v(i).m_nBorde, 2);
    EXPECT_TRUE(v(i).EnArbol());
  }
  g().SetFormato(8, false, {});
  v(4).Centra({100, 100, 0});
  const TPunto2F vista4 = v(4).GetOrigen();
  const TRect r4 = v(4).GetRect();
  // Going back to one viewer only takes the others out of the tree. Viewer 4 keeps its object and
  // its view, so format 8 later shows it with the same rectangle and origin.
  g().SetFormato(0, false, {});
  for (int32_t i = 1; i < 6; ++i) EXPECT_FALSE(v(i).EnArbol()) << i;
  ASSERT_NE(g().GetVisor(4), nullptr) << "kept out of the tree";
  g().SetFormato(8, false, {});
  EXPECT_TRUE(v(4).EnArbol());
  EXPECT_EQ(v(4).GetRect().x, r4.x);
  EXPECT_EQ(v(4).GetOrigen().x, vista4.x);
  g().SetFormato(12, false, {});  // ignored
  EXPECT_EQ(g().GetFormato(), 8);
}

TEST_F(Visores, FreeDeskRectangleWinsOverTheFormat) {
  mision.m.bLibre = true;
  mision.m.rLibre = {10, 20, 300, 200};
  // Format 5 is requested, but while the free rectangle is set the manager records FORMATO_LIBRE
  // and shows one viewer.
  g().SetFormato(5, false, {});
  EXPECT_EQ(g().GetFormato(), FORMATO_LIBRE);
  EXPECT_EQ(g().GetNumVisoresFormato(), 1);
  EXPECT_EQ(v(0).GetRect().x, 10);
  EXPECT_EQ(v(0).GetRect().ancho, 300);
  EXPECT_FALSE(v(1).EnArbol());
}

TEST_F(Visores, ActivationMovesTheViewerToTheFrontOfTheRanks) {
  for (int32_t i = 0; i < 6; ++i) v(i).m_nOrden = i;
  g().SetVisorActivo(&v(2));
  // Rank 0 is the front. Viewer 2 takes it, viewers 0 and 1, which stood before it, move back one
  // place, and those behind it stay put.
  const int32_t esperado[] = {1, 2, 0, 3, 4, 5};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(v(i).m_nOrden, esperado[i]);
  EXPECT_EQ(v(0).m_bActivo, 0);
  EXPECT_EQ(v(2).m_bActivo, 1);
  // A left press on a non-active viewer only activates it; on the active one it goes on.
  EXPECT_FALSE(g().FiltraPulsacion(&v(3), EVI_LBUTTONDOWN));
  EXPECT_EQ(g().GetVisorActivo(), &v(3));
  EXPECT_TRUE(g().FiltraPulsacion(&v(3), EVI_LBUTTONDOWN));
  EXPECT_TRUE(g().FiltraPulsacion(&v(1), EVI_MOUSEMOVE));
}

TEST_F(Visores, SlowKeysWinAndEdgeScrollWaitsForFullScreen) {
  // The fast and slow modifiers are held together so that the result shows which one wins.
  mision.m.teclas = {JVK_SCROLLYZOOM_RAPIDO, JVK_SCROLLYZOOM_LENTO, JVK_SCROLL_LEFT};
  const float z = v(0).GetZoom();
  g().Run();
  // Below zoom 1 the step grows to keep the same pace on screen: at zoom 0.5 it would be 4 / 0.5 x
  // 1.5 = 12, and from zoom 1 up it is 6.
  EXPECT_FLOAT_EQ(v(0).m_fVelMaxScroll, (z >= 1.0f ? 4.0f : 4.0f / z) * 1.5f) << "the slow step, zoom " << z;
  mision.m.teclas = {};
  // The view limits are switched off so that they cannot stop the scroll; the mouse at x = 0 is on
  // the left edge.
  v(0).m_bLimites = 0;
  g().m_bScrollBorde = 1;
  mision.ventanas.e.x = 0, mision.ventanas.e.y = 300;
  const float x0 = v(0).GetOrigen().x;
  g().Run();
  EXPECT_EQ(v(0).GetOrigen().x, x0) << "windowed: no edge scroll";
  mision.m.bPantallaCompleta = true;
  g().Run();
  EXPECT_LT(v(0).GetOrigen().x, x0);
}

TEST_F(Visores, UnoccupiedViewersGoToTheFallbackView) {
  // Format 1 shows two viewers, which brings v(1) on screen.
  g().SetFormato(1, false, {});
  const float p[3] = {0, 0, 0};
  v(1).SetVista(1, p, -1, FLT_MAX, FLT_MAX, -1, nullptr, true);
  ASSERT_EQ(v(1).GetEscenario(), 1);
  BichoVisor noveno("ALIADO9", {0, 0, 0}, 1);
  // Roster slot 9 does not hold a scenario open, while slot 1, used further down, does.
  mision.m.comandos[9] = &noveno;
  g().Run();
  EXPECT_EQ(v(1).GetEscenario(), 0) << "roster unit 9 occupies nothing; EXTERIOR is the fallback";
  v(1).SetVista(1, p, -1, FLT_MAX, FLT_MAX, -1, nullptr, true);
  BichoVisor aliado("ALIADO", {0, 0, 0}, 1);
  aliado.m_uFlagsCursor = FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA;
  mision.m.aliados = {&aliado};
  g().Run();
  EXPECT_EQ(v(1).GetEscenario(), 1) << "a scripted ally flagged 0x40 occupies it";
  mision.m.aliados.clear();
  BichoVisor comando("COMANDO", {0, 0, 0}, 1);
  mision.m.comandos[1] = &comando;
  g().Run();
  EXPECT_EQ(v(1).GetEscenario(), 1);
  // Without VISOR_POR_DEFECTO and without EXTERIOR: scenario 0.
  mision.m.comandos[1] = nullptr;
  // Renaming the 2D scenario removes the name EXTERIOR that the earlier fallback relied on.
  std::snprintf(mision.esc2D.m_szNombre, 32, "PATIO");
  mision.esc2D.m_vXYZDefecto = {5, 5, 0};
  g().Run();
  EXPECT_EQ(v(1).GetEscenario(), 0);
}

TEST_F(Visores, LeavingAScenarioAndComingBackRestoresItsView) {
  // Zoom, camera and origin are all moved away from the starting view, so coming back to a default
  // would show up as a failure.
  v(0).CentraConZoom({500, 400, 0}, 2.0f);
  v(0).SetCamara(2);
  const TPunto2F origen = v(0).GetOrigen();
  const float zoom = v(0).GetZoom();
  const uint32_t rot = v(0).GetAnguloCamara();
  v(0).VeAEscenario(1);
  EXPECT_EQ(v(0).GetEscenario(), 1);
  EXPECT_EQ(v(0).GetAnguloCamara(), 0u) << "3D without CAMARAS: rotation 0";
  EXPECT_EQ(v(0).GetInclinacionCamara(), det::angle_from_degrees(40.0));
  v(0).VeAEscenario(0);
  EXPECT_EQ(v(0).GetEscenario(), 0);
  EXPECT_EQ(v(0).GetCamaraActual(), 2);
  EXPECT_EQ(v(0).GetAnguloCamara(), rot);
  EXPECT_FLOAT_EQ(v(0).GetZoom(), zoom);
  // The origin may differ by up to one unit after the round trip, whereas camera, angle and zoom
  // must match.
  EXPECT_NEAR(v(0).GetOrigen().x, origen.x, 1.0);
  EXPECT_NEAR(v(0).GetOrigen().y, origen.y, 1.0);
}

TEST_F(Visores, BaseZoomAndDrawingArea) {
  mision.esc3D.m_fZoomBase = 1.5f;
  const float p[3] = {0, 0, 0};
  // A zoom of -1 means none was given, so the scenario's base zoom of 1.5 is used.
  v(0).SetVista(1, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  EXPECT_FLOAT_EQ(v(0).GetZoom(), 1.5f);
  EXPECT_FLOAT_EQ(v(0).GetRender()->m_fEscala3D, 1.0f) << "ZOOM_GUAI off";
  v(0).m_nBorde = 2;
  v(0).SetRectVisor({100, 50, 300, 200});
  // The border is taken from all four sides: x is 100 + 2 and the width is 300 - 4 = 296.
  const TRect& d = v(0).GetRectDibujo();
  EXPECT_EQ(d.x, 102);
  EXPECT_EQ(d.y, 52);
  EXPECT_EQ(d.ancho, 296);
  EXPECT_EQ(d.alto, 196);
  // A scenario index out of range changes nothing.
  v(0).SetVista(7, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  EXPECT_EQ(v(0).GetEscenario(), 1);
}

TEST_F(Visores, TurnToAPreDrawnViewWaitsFiftyMilliseconds) {
  v(0).m_bCamaraLibre = 1;
  // 180 degrees is the angle of pre-drawn view 2, so the viewer switches to that view and asks for
  // one wait of 50. No view matches 77 degrees, so the list of waits does not grow.
  v(0).SetAngulos(det::angle_from_degrees(180.0), det::angle_from_degrees(40.0));
  EXPECT_EQ(v(0).GetCamaraActual(), 2);
  EXPECT_EQ(mision.m.esperas, std::vector<uint32_t>{50});
  v(0).SetAngulos(det::angle_from_degrees(77.0), det::angle_from_degrees(40.0));
  EXPECT_EQ(mision.m.esperas.size(), 1u) << "no matching view: no wait";
}

TEST_F(Visores, MousePositionGoesToTheClipboard) {
  v(0).m_nRatonX = 400, v(0).m_nRatonY = 300;
  g().CopiaPosRaton();
  int a, b, c;
  ASSERT_EQ(std::sscanf(mision.m.portapapeles.c_str(), "( %d %d %d )", &a, &b, &c), 3) << mision.m.portapapeles;
  EXPECT_EQ(c, 0);
}

TEST_F(Visores, PictureInPictureSizeAndClose) {
  // The small viewer's size depends on the screen: size 1 on 640 by 480 gives 320 by 240, half of
  // each side.
  mision.m.w = 640, mision.m.h = 480;
  TVistaDramatica d;
  d.iEscenario = 0, d.iTamano = 1, d.x = 400, d.y = 300;
  ASSERT_EQ(g().AbreDramatico(d), 0);
  VentanaVisorMundo* pip = g().GetVisorDramatico();
  ASSERT_NE(pip, nullptr);
  EXPECT_TRUE(g().DramaticoAbierto());
  EXPECT_EQ(pip->GetRect().x, 2);
  EXPECT_EQ(pip->GetRect().y, 45);
  EXPECT_EQ(pip->GetRect().ancho, 320);
  EXPECT_EQ(pip->GetRect().alto, 240);
  EXPECT_EQ(pip->m_nBorde, 2);
  EXPECT_TRUE(pip->EnArbol());
  EXPECT_NE(pip->GetBoton(BotonVisor::ID_CERRAR), nullptr);
  d.iTamano = 3;
  g().AbreDramatico(d);
  // Size 3 leaves the viewer open with no width. pip is still valid here, but not after
  // CierraDramatico.
  EXPECT_EQ(pip->GetRect().ancho, 0);
  g().CierraDramatico();
  EXPECT_EQ(g().GetVisorDramatico(), nullptr);
  EXPECT_FALSE(g().DramaticoAbierto());
  EXPECT_EQ(g().ActualizaDramatico(d), 0) << "nothing while closed";
}

TEST_F(Visores, CloseButtonClosesThePictureInPictureAtTheNextFrame) {
  TVistaDramatica d;
  d.iTamano = 0, d.x = 400, d.y = 300, d.bBotonesVisibles = 1;
  ASSERT_EQ(g().AbreDramatico(d), 0);
  // The button only leaves a request, and Run carries it out. The viewer therefore still exists
  // when its own button handler returns.
  g().GetVisorDramatico()->BotonPulsado(BotonVisor::ID_CERRAR);
  EXPECT_NE(g().GetVisorDramatico(), nullptr);
  g().Run();
  EXPECT_EQ(g().GetVisorDramatico(), nullptr);
}

TEST_F(Visores, UnitVisibleInSomeViewer) {
  BichoVisor cerca("A", {0, 0, 0}, 0), lejos("B", {0, 0, 0}, 1);
  const TPunto2F c = v(0).GetCentroCamara();
  cerca.m_Pos.vPos = v(0).GetRender()->m_Camara.PantallaAMundo(c, 10);  // raised by half of 20 below
  cerca.m_Pos.vPos.z = 0;
  EXPECT_TRUE(g().BichoVisible(&cerca));
  EXPECT_FALSE(g().BichoVisible(&lejos)) << "its scenario is shown nowhere";
  // The shift puts the unit far outside the picture in the same scenario, so the second refusal
  // comes from position and not from the scenario.
  cerca.m_Pos.vPos.x += 5000;
  EXPECT_FALSE(g().BichoVisible(&cerca));
}

// The manager's next-view key: a pre-drawn view steps on, a free or 3D camera starts a turn to the
// nearest allowed view at 0.5 and 5 degrees; with no active viewer nothing happens.
TEST_F(Visores, TheNextViewStepsAPreDrawnViewOrStartsATurn) {
  struct Caso {
    const char* szQue;
    int32_t iEscenario;
    bool bLibre;
    int32_t iCamaraEsperada;  // -1: a turn instead
  } casos[] = {{"2D, fixed camera", 0, false, 2}, {"2D, free camera", 0, true, -1}, {"3D", 1, false, -1}};
  const float p[3] = {0, 0, 0};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    // Each row starts from camera 1, so a step to the next pre-drawn view must give 2.
    v(0).SetVista(c.iEscenario, p, 1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
    v(0).m_bCamaraLibre = c.bLibre ? 1 : 0;
    const int32_t iAntes = v(0).GetCamaraActual();
    g().SiguienteVista();
    if (c.iCamaraEsperada >= 0) {
      EXPECT_EQ(v(0).GetCamaraActual(), c.iCamaraEsperada);
      EXPECT_EQ(v(0).GetGiro(), nullptr);
      continue;
    }
    // Starting a turn does not change the current view yet; only the turn object appears.
    EXPECT_EQ(v(0).GetCamaraActual(), iAntes);
    ASSERT_NE(v(0).GetGiro(), nullptr);
    EXPECT_FLOAT_EQ(v(0).GetGiro()->m_fAceleracion, 0.5f);
    EXPECT_FLOAT_EQ(v(0).GetGiro()->m_fVelMax, 5.0f);
    // Stops the turn so that it does not carry over into the next row.
    v(0).ParaCamara();
  }
  GVentanasVisor sinVisor;
  // A manager that was never initialised has no active viewer, and the three key handlers must
  // simply return.
  ASSERT_EQ(sinVisor.GetVisorActivo(), nullptr);
  sinVisor.SiguienteVista();
  sinVisor.CamaraGiroSiguiente();
  sinVisor.CamaraGiroAnterior();
}

// The camera-list keys turn a 3D scenario's camera to the neighbour of the entry it stands on,
// wrapping both ways; from between entries to the nearest behind (back) or the farthest (on). A
// 2D scenario's viewer does not take them.
TEST_F(Visores, TheCameraListKeysTurnThroughTheListWrappingBothWays) {
  mision.esc3D.m_aCamaras = {{0, 40}, {90, 50}, {270, 30}};
  const float p[3] = {0, 0, 0};
  // SetVista takes the inclination before the rotation, so 40, 0 is the list entry {0, 40}, where
  // the rotation comes first.
  v(0).SetVista(1, p, -1, 40, 0, -1.0f, nullptr, true);
  auto angulos = [&] {
    // Adding 360 before the remainder brings a negative angle into 0 to 359: -90 becomes 270.
    return std::pair((int(std::lround(det::degrees_from_angle(v(0).GetAnguloCamara()))) + 360) % 360,
                     int(std::lround(det::degrees_from_angle(v(0).GetInclinacionCamara()))));
  };
  // Each row goes on from where the last one stopped: on through 90 and 270 back to 0, then back
  // through 270 and 90 to 0.
  struct Caso {
    bool bSiguiente;
    std::pair<int, int> esperado;
  } casos[] = {{true, {90, 50}}, {true, {270, 30}}, {true, {0, 40}}, {false, {270, 30}}, {false, {90, 50}},
               {false, {0, 40}}};
  ASSERT_EQ(angulos(), (std::pair(0, 40)));
  for (const Caso& c : casos) {
    c.bSiguiente ? g().CamaraGiroSiguiente() : g().CamaraGiroAnterior();
    EXPECT_EQ(angulos(), c.esperado) << (c.bSiguiente ? "on" : "back");
  }
  v(0).SetAngulos(det::angle_from_degrees(120.0), det::angle_from_degrees(40.0));
  g().CamaraGiroAnterior();
  EXPECT_EQ(angulos(), (std::pair(90, 50))) << "back from between entries: the nearest behind";
  v(0).SetAngulos(det::angle_from_degrees(120.0), det::angle_from_degrees(40.0));
  g().CamaraGiroSiguiente();
  // Measured backwards from 120, entry 90 is 30 degrees behind, 0 is 120 behind and 270 is 210
  // behind, so going on picks 270. The camera is set to 120 again first because the key before
  // moved it.
  EXPECT_EQ(angulos(), (std::pair(270, 30))) << "on from between entries: the farthest behind";
  v(0).SetVista(0, p, 1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  // The 2D scenario gets the same list, so the refusal comes from its being 2D and not from an
  // empty list.
  mision.esc2D.m_aCamaras = mision.esc3D.m_aCamaras;
  const uint32_t uRotacion = v(0).GetAnguloCamara();
  g().CamaraGiroSiguiente();
  EXPECT_EQ(v(0).GetAnguloCamara(), uRotacion) << "a 2D scenario keeps its view";
}

// The camera getters read the renderer's view record and offset and the scenario's camera list.
TEST_F(Visores, TheCameraGettersReadTheRendererAndTheScenario) {
  v(0).CentraConZoom({500, 400, 0}, 2.0f);
  const TParametrosVista pos = v(0).GetPosCamara();
  const TParametrosVista r = v(0).GetRender()->GetParametrosVista();
  EXPECT_EQ((std::tuple(pos.x, pos.y, pos.zoom)), (std::tuple(r.x, r.y, r.zoom)));
  EXPECT_FLOAT_EQ(pos.zoom, 2.0f);
  // The offset is written straight into the renderer, so a getter that answered from a copy of its
  // own would be caught.
  v(0).GetRender()->m_fOffsetX = 12, v(0).GetRender()->m_fOffsetY = -7;
  const TPunto2F off = v(0).GetOffsetCamara();
  EXPECT_EQ((std::tuple(off.x, off.y)), (std::tuple(12.0f, -7.0f)));
  EXPECT_EQ(v(0).GetCamarasEscenario(), nullptr) << "EXTERIOR lists no cameras";
  EXPECT_EQ(v(0).GetNumCamarasEscenario(), 0);
  mision.esc3D.m_aCamaras = {{0, 40}, {90, 50}};
  const float p[3] = {0, 0, 0};
  v(0).SetVista(1, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  ASSERT_EQ(v(0).GetNumCamarasEscenario(), 2);
  ASSERT_NE(v(0).GetCamarasEscenario(), nullptr);
  EXPECT_EQ(v(0).GetCamarasEscenario()[1].fRotacion, 90.0f);
  EXPECT_EQ(v(0).GetCamarasEscenario()[1].fInclinacion, 50.0f);
  // A viewer without scenario or renderer answers the neutral values.
  VentanaVisorMundo suelto;
  EXPECT_EQ(suelto.GetCamarasEscenario(), nullptr);
  EXPECT_EQ(suelto.GetNumCamarasEscenario(), 0);
  const TParametrosVista vacio = suelto.GetPosCamara();
  // The neutral zoom is 1 and not 0.
  EXPECT_EQ((std::tuple(vacio.x, vacio.y, vacio.zoom)), (std::tuple(0.0f, 0.0f, 1.0f)));
  EXPECT_EQ(suelto.GetOffsetCamara().x, 0.0f);
}

}  // namespace

}  // namespace VELTA_UNICO
