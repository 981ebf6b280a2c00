// The facade's walks for climbing units, against geometry worked by hand: round a window and over
// a low rectangle, sideways to a corner or a continuous neighbour, up to the top and its element,
// back onto the face, and the element a unit on top or a click gets onto.
#include <gtest/gtest.h>

#include <string>

#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/ZonaFachada.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Utils/Angulos.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// A: base (0 0 0)-(100 0 0) facing -y, sides 80 (left) and 60 (right) high, top through (50 0 90);
// map u = x, v = z; outline (0 0) (100 0) (100 60) (50 90) (0 80). A window (u 20..40, v 20..50),
// an exit on the top's left edge (edge 1, from (50 90) to (0 80)), a low rectangle (u 60..80, v
// 0..40). Its right side joins B (base (100 0 0)-(100 100 0), a 90 degree corner) or C (base
// (100 0 0)-(200 0 0), in line).
std::string FachadaA(int32_t iVecina) {
  return "[ .ID 1 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] .LADOIZQ [ .ALTURAREAL 80 ] "
         ".LADODER [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA " +
         std::to_string(iVecina) +
         " ] ) ] .PUNTOS_INTERMEDIOS ( ( 50 0 90 ) ) "
         ".ELEMENTOS_SOBRE_FACHADA ( [ .ELEMENTO S .TIPO SALIDA .ARISTA 3 ] ) "
         ".RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 20 0 50 ) .INFERIOR_DERECHA ( 40 0 20 ) ] "
         "[ .SUPERIOR_IZQUIERDA ( 60 0 40 ) .INFERIOR_DERECHA ( 80 0 0 ) .BAJO 1 ] ) ]";
}
const char* kB =
    "[ .ID 2 .ESC CASA .BASE [ .BASEIZQ ( 100 0 0 ) .BASEDER ( 100 100 0 ) ] "
    ".LADOIZQ [ .ALTURAREAL 70 .CONEXIONES ( [ .FACHADA 1 ] ) ] .LADODER [ .ALTURAREAL 70 ] .RECTANGULOS ( ) ]";
const char* kC =
    "[ .ID 3 .ESC CASA .BASE [ .BASEIZQ ( 100 0 0 ) .BASEDER ( 200 0 0 ) ] "
    ".LADOIZQ [ .ALTURAREAL 70 .CONEXIONES ( [ .FACHADA 1 ] ) ] .LADODER [ .ALTURAREAL 70 ] .RECTANGULOS ( ) ]";

struct RecorridosFachada : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;

  void SetUp() override {
    auto* g = new GestorEscenariosFalso();
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "CASA";
    w.m_pGestorEscenarios = g;
  }
  Fachada* Lee(const std::string& texto) {
    Documento d(texto);
    auto* f = new Fachada();
    EXPECT_EQ(f->Init(d.Raiz()), 0) << texto;
    // No unit is tied to these rectangles: the map is compiled at once, as the world's PostInit
    // would.
    EXPECT_EQ(f->GetMapa()->Compila(), 0);
    w.m_lFachadas.Anade(f);
    return f;
  }
  // A joined to its neighbour (2: the corner B, 3: C in line), linked as the world does it.
  Fachada* Unidas(int32_t iVecina) {
    Fachada* a = Lee(FachadaA(iVecina));
    Lee(iVecina == 2 ? kB : kC);
    w.PasadaPostInit();
    return a;
  }
};

void ExpectPunto(const TVector3& p, float x, float y, float z, const char* szCaso) {
  EXPECT_NEAR(p.x, x, 1e-3f) << szCaso;
  EXPECT_NEAR(p.y, y, 1e-3f) << szCaso;
  EXPECT_NEAR(p.z, z, 1e-3f) << szCaso;
}

TEST_F(RecorridosFachada, PartialPointsGoRoundTheRectanglesInTheWay) {
  Fachada* a = Lee(FachadaA(2));
  struct Caso {
    const char* szCaso;
    TVector3 desde, hasta;
    int32_t iResultado;
    TVector3 esperado;  // 12 in front of the face (y -12)
  };
  const Caso casos[] = {
      // Free straight move: the destination itself.
      {"free", {10, 0, 70}, {90, 0, 70}, 0, {90, -12, 70}},
      // Across the window at v 30: its farthest corners are 20 above and 10 below; the nearer
      // side wins, one unit past the lower-left corner (20 20): (20 19).
      {"window", {10, 0, 30}, {55, 0, 30}, 0, {20, -12, 19}},
      // Across the low rectangle, which cannot be passed under: over its top-left corner (60 40).
      {"low", {50, 0, 10}, {90, 0, 10}, 0, {60, -12, 41}},
  };
  for (const Caso& c : casos) {
    TVector3 out{};
    EXPECT_EQ(a->PuntoParcial(c.desde, c.hasta, out), c.iResultado) << c.szCaso;
    ExpectPunto(out, c.esperado.x, c.esperado.y, c.esperado.z, c.szCaso);
  }
  // From just under the low rectangle straight up: the only corner on the far side keeps pointing
  // back into it, so the walk gives up after 100 steps with the destination.
  test_support::LogCapture log;
  TVector3 out{};
  EXPECT_EQ(a->PuntoParcial({70, 0, -3}, {70, 0, 60}, out), 1);
  ExpectPunto(out, 70, -12, 60, "gives up");
  EXPECT_TRUE(log.contains(
      "ERR: CalcPuntoParcial del mapa de la fachada de Id 1 ha llegado a las 100 iteraciones\n"))
      << log.text;
}

TEST_F(RecorridosFachada, SidewaysToACornerOrToARectangle) {
  Fachada* a = Unidas(2);
  auto* b = dynamic_cast<Fachada*>(w.GetFachada(2));
  TVector3 p1{}, p2{};
  Fachada* vecina = nullptr;
  bool bEsquina = false, bDetras = true;
  const TVector3 p{85, 0, 30};
  ASSERT_EQ(a->BuscaEsquina(&p, true, &p1, &p2, &vecina, &bEsquina, &bDetras), 0);
  EXPECT_EQ(vecina, b);
  EXPECT_TRUE(bEsquina);
  // 12 in front of A and 12 back from the edge (100 0 30); 12 in front of B (+x) and 12 along it.
  ExpectPunto(p1, 88, -12, 30, "corner, on A");
  ExpectPunto(p2, 112, 12, 30, "corner, on B");
  EXPECT_FALSE(bDetras);
  // From closer to the edge than 12, the corner point lies behind.
  const TVector3 cerca{95, 0, 30};
  a->BuscaEsquina(&cerca, true, &p1, &p2, &vecina, &bEsquina, &bDetras);
  EXPECT_TRUE(bDetras);
  // Above the shared edge (B is 70 high, A's right side 60): no neighbour spans the height.
  const TVector3 alto{85, 0, 65};
  a->BuscaEsquina(&alto, true, &p1, &p2, &vecina, &bEsquina, &bDetras);
  EXPECT_EQ(vecina, nullptr);
  EXPECT_FALSE(bEsquina);
  // Leftwards the low rectangle stops the walk 0.1 short of its right edge; no neighbour.
  a->BuscaEsquina(&p, false, &p1, &p2, &vecina, &bEsquina, &bDetras);
  ExpectPunto(p1, 80.1f, -12, 30, "stopped by the low rectangle");
  EXPECT_EQ(vecina, nullptr);
  // Any null argument answers 1.
  EXPECT_EQ(a->BuscaEsquina(nullptr, true, &p1, &p2, &vecina, &bEsquina, &bDetras), 1);
  EXPECT_EQ(a->BuscaEsquina(&p, true, &p1, nullptr, &vecina, &bEsquina, &bDetras), 1);
}

TEST_F(RecorridosFachada, SidewaysToANeighbourInLine) {
  // C continues A's face: no corner, the reached edge point 12 in front.
  Fachada* a = Unidas(3);
  TVector3 p1{}, p2{};
  Fachada* vecina = nullptr;
  bool bEsquina = true, bDetras = true;
  const TVector3 p{90, 0, 30};
  ASSERT_EQ(a->BuscaEsquina(&p, true, &p1, &p2, &vecina, &bEsquina, &bDetras), 0);
  EXPECT_EQ(vecina, w.GetFachada(3));
  EXPECT_FALSE(bEsquina);
  ExpectPunto(p1, 100, -12, 30, "in line");
}

TEST_F(RecorridosFachada, UpToTheTopAndItsElementOrDownToTheBase) {
  Fachada* a = Lee(FachadaA(2));
  struct Caso {
    const char* szCaso;
    TVector3 p;
    bool bArriba;
    TVector3 esperado;
    int32_t iTipo;
    bool bBase, bEncima;
  };
  const Caso casos[] = {
      // The top over u 30 is the exit's edge at v 86; a unit gets out 44.29 below it.
      {"to the exit", {30, 0, 60}, true, {30, -12, 86 - 44.29f}, Fachada::ELEM_SALIDA, false, true},
      // Under the window: stopped 0.1 below its bottom.
      {"under the window", {30, 0, 10}, true, {30, -12, 19.9f}, 0, false, false},
      // The top's right edge at u 90 carries nothing: v 60 + 30 x 10 / 50 = 66.
      {"bare top", {90, 0, 30}, true, {90, -12, 66}, 0, false, false},
      // Down: 12.74 above the base.
      {"down", {90, 0, 30}, false, {90, -12, 12.74f}, 0, true, true},
  };
  for (const Caso& c : casos) {
    TVector3 out{};
    int32_t iTipo = -1;
    const Fachada::TElemento* e = nullptr;
    bool bBase = false, bEncima = false;
    EXPECT_EQ(a->SubeHastaBorde(nullptr, c.p, c.bArriba, out, iTipo, e, bBase, bEncima), 0) << c.szCaso;
    ExpectPunto(out, c.esperado.x, c.esperado.y, c.esperado.z, c.szCaso);
    EXPECT_EQ(iTipo, c.iTipo) << c.szCaso;
    EXPECT_EQ(e != nullptr, c.iTipo != 0) << c.szCaso;
    EXPECT_EQ(bBase, c.bBase) << c.szCaso;
    EXPECT_EQ(bEncima, c.bEncima) << c.szCaso;
  }
}

TEST_F(RecorridosFachada, ElementsLowerTheStandingPointByKind) {
  CBicho alto;
  Cilindro cil;
  cil.Init(40.0f, 5.0f);
  alto.m_pVolColision = &cil;
  Fachada::TElemento valla, canalon, salida;
  valla.iTipo = Fachada::ELEM_VALLA;
  canalon.iTipo = Fachada::ELEM_CANALON;
  salida.iTipo = Fachada::ELEM_SALIDA;
  // Without the sequence to leave a wall over a fence, a unit climbs onto it from the facade.
  EXPECT_FLOAT_EQ(Fachada::DescensoElemento(valla, &alto), 33.0f);
  EXPECT_FLOAT_EQ(Fachada::DescensoElemento(canalon, &alto), 40.0f);
  EXPECT_FLOAT_EQ(Fachada::DescensoElemento(canalon, nullptr), 0.0f);
  EXPECT_FLOAT_EQ(Fachada::DescensoElemento(salida, nullptr), 44.29f);
  alto.m_pVolColision = nullptr;
}

TEST_F(RecorridosFachada, ExitPointsAreBroughtOntoTheFace) {
  Fachada* a = Lee(FachadaA(2));
  struct Caso {
    const char* szCaso;
    TVector3 p, esperado;
    int32_t iTipo;
  };
  const Caso casos[] = {
      // In the window, nearer its left side and top (5 each): out by the side, 0.1 beyond.
      {"in the window", {25, 0, 45}, {19.9f, -12, 45.1f}, 0},
      // In the window, nearer its bottom (5) than any side (10): out below it.
      {"window bottom", {30, 0, 25}, {30.1f, -12, 19.9f}, 0},
      // In the low rectangle, nearer the right side (3) than its top (30): out by the side.
      {"low rectangle", {77, 0, 10}, {80.1f, -12, 10.1f}, 0},
      // Above the top: onto the exit's edge, lowered to where a unit gets out.
      {"above the exit", {30, 0, 120}, {30, -12, 86 - 44.29f}, Fachada::ELEM_SALIDA},
      {"below the base", {90, 0, -20}, {90, -12, 0}, 0},
      {"past the right end", {150, 0, 30}, {100, -12, 30}, 0},
      // Free face: the point itself.
      {"free face", {90, 0, 30}, {90, 0, 30}, 0},
  };
  for (const Caso& c : casos) {
    TVector3 out{};
    int32_t iTipo = -1;
    const Fachada::TElemento* e = nullptr;
    a->AjustaPuntoSalida(nullptr, c.p, out, iTipo, e);
    ExpectPunto(out, c.esperado.x, c.esperado.y, c.esperado.z, c.szCaso);
    EXPECT_EQ(iTipo, c.iTipo) << c.szCaso;
  }
}

TEST_F(RecorridosFachada, AUnitOnTopGetsOntoTheElementOfTheEdgeItCrosses) {
  Fachada* a = Lee(FachadaA(2));
  TVector3 out{};
  // The short segment along the outward normal crosses the exit's edge at x 30: (30 0 86).
  const Fachada::TElemento* e = a->CruceBordeSuperior({30, 0.5f}, out);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->iTipo, Fachada::ELEM_SALIDA);
  ExpectPunto(out, 30, 0, 86, "exit edge");
  // The bare edge at x 70: the nearest end of the exit's edge, (50 0 90).
  e = a->CruceBordeSuperior({70, 0.5f}, out);
  ASSERT_NE(e, nullptr);
  ExpectPunto(out, 50, 0, 90, "nearest end");
  // Too far behind the face to cross anything.
  EXPECT_EQ(a->CruceBordeSuperior({70, 5}, out), nullptr);
}

TEST_F(RecorridosFachada, AClickOnTheTopGivesItsElementAndTheStandingPointPastIt) {
  static TEntradaRegistro<ZonaSeleccion> filas[] = {
      {"Fachada", [] { return static_cast<ZonaSeleccion*>(new ZonaFachada()); }}};
  const auto anteriores = g_RegistroZonasSeleccion.GetFilas();
  g_RegistroZonasSeleccion.SetFilas(filas);
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(-50, -100, 200, 0));
  ASSERT_TRUE(mapas);
  w.m_pMapasSectores = mapas.get();
  Fachada* a = Lee(FachadaA(2));
  AreaFachada area;
  ASSERT_EQ(area.InitConFachada(a), 0);
  GECamara cam;
  cam.Init(0, ANG_60, {0, 0, 0});
  TVector3 v{};
  const Fachada::TElemento* e = nullptr;
  int32_t iTipo = 0;
  CSector* pSector = nullptr;
  // Under the exit's edge: the crossing, 4.71 inside (+y), on the floor.
  ASSERT_TRUE(area.PuntoElementoSuperior(cam.MundoAPantallaEntero({30, 0, 30}), cam, v, e, iTipo, &pSector));
  EXPECT_EQ(iTipo, Fachada::ELEM_SALIDA);
  EXPECT_NEAR(v.x, 30.0f, 1.0f);
  EXPECT_NEAR(v.y, 4.71f, 1e-3f);
  EXPECT_EQ(v.z, 0.0f);
  EXPECT_NE(pSector, nullptr);
  // Under the bare edge an exit is no fallback: only fences and drainpipes are.
  EXPECT_FALSE(area.PuntoElementoSuperior(cam.MundoAPantallaEntero({90, 0, 30}), cam, v, e, iTipo, &pSector));
  w.m_pMapasSectores = nullptr;
  g_RegistroZonasSeleccion.SetFilas(anteriores);
}

}  // namespace

}  // namespace VELTA_UNICO
