// The group move's formation on maps written by veltatool's sector-map writer: the table's rows,
// who takes which offset, the points pulled back by walls and unsuitable sectors, units aboard a
// cabin, and the group that moves nobody when one unit finds no place.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Interfaz/Cursores/FormacionGrupo.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/MundoPrueba.h"
#include "Juego/PruebaSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

struct TEnvio {
  TOrdenUsuario orden;
  CursorLogicoMulti::TVia eVia;
  IBicho* pBicho;
};
std::vector<TEnvio> g_Envios;

class Formacion : public ::testing::Test {
 protected:
  void SetUp() override {
    CursorLogicoMulti::s_fnDestino = [](const TOrdenUsuario& o, CursorLogicoMulti::TVia eVia, IBicho* pBicho) {
      g_Envios.push_back({o, eVia, pBicho});
    };
    g_Envios.clear();
  }
  void TearDown() override {
    CursorLogicoMulti::s_fnDestino = nullptr;
    for (CBicho& b : bichos) b.m_pHabitaculoDentro = nullptr;
  }
  void Carga(const std::string& texto) {
    mapas = prueba::CargaTexto(texto);
    ASSERT_TRUE(mapas);
    mapa = mapas->GetMapa(0);
  }
  CBicho* Unidad(float x, float y) {
    CBicho& b = bichos.emplace_back();
    b.m_Pos = {{x, y, 0}, mapa->GetSector2D(x, y)};
    seleccion.Anade(&b);
    return &b;
  }
  TInfoPickVisor Click(float x, float y) const {
    TInfoPickVisor p;
    p.vMundo = {x, y, 0};
    p.pSector = mapa->GetSector2D(x, y);
    return p;
  }
  // The point each unit was sent to, by unit.
  TVector3 Destino(const CBicho* b) const {
    for (const TEnvio& e : g_Envios)
      if (e.pBicho == b) return e.orden.u.pos.vPos;
    ADD_FAILURE() << "no order for a unit";
    return {};
  }

  mundo_prueba::EntornoMundo entorno;
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* mapa = nullptr;
  std::deque<CBicho> bichos;
  TListaSeleccion seleccion;
};

TEST_F(Formacion, EveryRowHoldsItsSizeOfOffsetsAndTheLastGivesTheTenthToTheLeft) {
  for (int32_t n = 1; n <= MAX_FORMACION; ++n) ASSERT_NE(FilaFormacion(n), nullptr) << n;
  EXPECT_EQ(FilaFormacion(0), nullptr);
  EXPECT_EQ(FilaFormacion(11), nullptr);
  EXPECT_EQ(FilaFormacion(10)[8].x, 64.0f);
  EXPECT_EQ(FilaFormacion(10)[9].x, -64.0f);
  EXPECT_EQ(FilaFormacion(10)[9].y, 0.0f);
  // Repeated offsets stay: row 7 gives (0, 20) twice.
  EXPECT_EQ(FilaFormacion(7)[4].y, FilaFormacion(7)[6].y);
  EXPECT_EQ(FilaFormacion(7)[4].x, FilaFormacion(7)[6].x);
}

// One unit goes to the point; two along x keep their sides; four stand on the corners of a 40 by
// 40 square round the click; every order goes to its own unit, with the run flag.
TEST_F(Formacion, OneTwoAndFourUnitsTakeThePointTheirSidesAndTheSquaresCorners) {
  Carga(prueba::Cuadrado(0, 0, 400, 0));
  CBicho* solo = Unidad(50, 50);
  ASSERT_TRUE(MueveEnGrupo(Click(200, 200), seleccion, 1, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  ASSERT_EQ(g_Envios.size(), 1u);
  EXPECT_EQ(g_Envios[0].eVia, CursorLogicoMulti::DIRECTA);
  EXPECT_EQ(g_Envios[0].orden.eVerbo, V_VETE_A_PUNTO);
  EXPECT_EQ(g_Envios[0].orden.iSubtipo, 1);
  EXPECT_EQ(g_Envios[0].orden.u.pos.pSector, mapa->GetSector2D(200, 200));
  EXPECT_EQ(Destino(solo).x, 200.0f);
  EXPECT_EQ(Destino(solo).y, 200.0f);

  seleccion.Vacia(), bichos.clear(), g_Envios.clear();
  CBicho* derecha = Unidad(260, 200);
  CBicho* izquierda = Unidad(100, 200);  // the farther one chooses first, the nearer entry
  ASSERT_TRUE(MueveEnGrupo(Click(200, 200), seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  ASSERT_EQ(g_Envios.size(), 2u);
  EXPECT_EQ(g_Envios[0].pBicho, izquierda) << "farthest first";
  EXPECT_EQ(Destino(izquierda).x, 184.0f);
  EXPECT_EQ(Destino(derecha).x, 216.0f);

  seleccion.Vacia(), bichos.clear(), g_Envios.clear();
  std::vector<CBicho*> cuatro;
  for (auto [x, y] : {std::pair{150.0f, 150.0f}, {250.0f, 150.0f}, {150.0f, 250.0f}, {250.0f, 250.0f}})
    cuatro.push_back(Unidad(x, y));
  ASSERT_TRUE(MueveEnGrupo(Click(200, 200), seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  ASSERT_EQ(g_Envios.size(), 4u);
  const float esperado[4][2] = {{180, 180}, {220, 180}, {180, 220}, {220, 220}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Destino(cuatro[i]).x, esperado[i][0]) << i;
    EXPECT_EQ(Destino(cuatro[i]).y, esperado[i][1]) << i;
  }
}

// Equal distances keep the list's order, so the first of two equidistant units takes the entry
// both find nearest; a unit aboard a cabin is sent to the centre and still uses up its entry.
TEST_F(Formacion, TiesKeepTheListOrderAndAUnitAboardACabinGoesToTheCentre) {
  Carga(prueba::Cuadrado(0, 0, 400, 0));
  CBicho* primero = Unidad(200, 100);
  CBicho* segundo = Unidad(200, 300);
  ASSERT_TRUE(MueveEnGrupo(Click(200, 200), seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  EXPECT_EQ(g_Envios[0].pBicho, primero);
  EXPECT_EQ(Destino(primero).x, 184.0f) << "the first free entry wins the tie";
  EXPECT_EQ(Destino(segundo).x, 216.0f);

  seleccion.Vacia(), bichos.clear(), g_Envios.clear();
  CBicho vehiculo;
  CBicho* conductor = Unidad(100, 200);
  CBicho* andante = Unidad(300, 200);
  conductor->m_pHabitaculoDentro = &vehiculo;
  ASSERT_TRUE(MueveEnGrupo(Click(200, 200), seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  EXPECT_EQ(Destino(conductor).x, 200.0f) << "the centre";
  EXPECT_EQ(Destino(andante).x, 216.0f) << "the other entry: the driver's is used";
}

// A formation point beyond a wall: the unit goes where its line from the centre stops; a point
// on a sector unfit for it, or off the map: the centre.
TEST_F(Formacion, PointsBeyondAWallOrOffTheMapArePulledBackTowardTheCentre) {
  // Ground west of x = 100, a wall strip to 105, ground again beyond it; and further west.
  const std::string muro = "SECTOR\n FLAGS\n ALTURA 0\n V 100 0\n V 105 0\n V 105 100\n V 100 100\nFIN\n";
  Carga(prueba::Cuadrado(0, 0, 100, 0) + muro + "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 105 0\n V 205 0\n V 205 100\n"
        " V 105 100\nFIN\n" + prueba::Cuadrado(-100, 0, 100, 0));
  CBicho* este = Unidad(50, 20);
  CBicho* oeste = Unidad(-60, 50);
  ASSERT_TRUE(MueveEnGrupo(Click(95, 50), seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  ASSERT_EQ(g_Envios.size(), 2u);
  // West is farther and takes (79, 50); the east one's (111, 50) lies beyond the wall.
  EXPECT_EQ(Destino(oeste).x, 79.0f);
  EXPECT_NEAR(Destino(este).x, 100.0f, 1.0f) << "stopped at the wall";
  EXPECT_LE(Destino(este).x, 100.0f);
  EXPECT_EQ(Destino(este).y, 50.0f);

  // In the wall itself: the centre.
  seleccion.Vacia(), bichos.clear(), g_Envios.clear();
  este = Unidad(50, 20);
  oeste = Unidad(-60, 50);
  ASSERT_TRUE(MueveEnGrupo(Click(86, 50), seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  EXPECT_EQ(Destino(este).x, 86.0f) << "(102, 50) is in the wall";

  // Past the map's edge at y < 0: the centre too; every point lies on the map.
  seleccion.Vacia(), bichos.clear(), g_Envios.clear();
  std::vector<CBicho*> v;
  for (auto [x, y] : {std::pair{20.0f, 40.0f}, {80.0f, 40.0f}, {20.0f, 90.0f}, {80.0f, 90.0f}}) v.push_back(Unidad(x, y));
  ASSERT_TRUE(MueveEnGrupo(Click(50, 10), seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS));
  ASSERT_EQ(g_Envios.size(), 4u);
  EXPECT_EQ(Destino(v[0]).x, 50.0f);
  EXPECT_EQ(Destino(v[0]).y, 10.0f);
  for (CBicho* b : v) {
    const TVector3 d = Destino(b);
    EXPECT_NE(mapa->GetSector2D(d.x, d.y), nullptr) << d.x << " " << d.y;
  }
}

// A unit that finds no valid position near the click: nobody moves; the move cursor logs the
// first such unit, the sensitive cursor every one.
TEST_F(Formacion, AUnitWithNoPlaceNearTheClickMovesNobody) {
  Carga(prueba::Cuadrado(0, 0, 100, 0));
  Unidad(20, 20);
  Unidad(40, 20);
  // The click lies on another map's lone sector that no unit may stand on.
  std::unique_ptr<CMapasSectores> otro = prueba::CargaTexto(prueba::Cuadrado(500, 500, 50, 0, ""));
  ASSERT_TRUE(otro);
  TInfoPickVisor p;
  p.vMundo = {520, 520, 0};
  p.pSector = otro->GetMapa(0)->GetSector2D(520, 520);
  ASSERT_NE(p.pSector, nullptr);
  for (auto [eRevision, iLineas] : {std::pair{TRevisionFormacion::HASTA_EL_PRIMERO, 1}, {TRevisionFormacion::TODOS, 2}}) {
    test_support::LogCapture log;
    EXPECT_FALSE(MueveEnGrupo(p, seleccion, 0, V_VETE_A_PUNTO, eRevision));
    EXPECT_TRUE(g_Envios.empty());
    int32_t n = 0;
    for (size_t i = log.text.find("ERR: No se pudo encontrar posici\xF3n v\xE1lida en m\xFAltiple"); i != std::string::npos;
         i = log.text.find("ERR: No se pudo", i + 1))
      ++n;
    EXPECT_EQ(n, iLineas);
  }
  TInfoPickVisor nada;
  EXPECT_FALSE(MueveEnGrupo(nada, seleccion, 0, V_VETE_A_PUNTO, TRevisionFormacion::TODOS)) << "no sector";
}

}  // namespace

}  // namespace VELTA_UNICO
