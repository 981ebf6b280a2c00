// The position orders (walk and hook, hook in place, hook at once), the window angle limit of the
// turns, and the walk to whichever of several points a path reaches.
#include <gtest/gtest.h>

#include <array>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/Memoria.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "PathToolPrueba.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// The latest tool built by CreaPrueba. The manager creates its path tool itself, so this pointer
// is how the fixture gets hold of the instance it scripts and inspects. It does not own the tool.
PathToolPrueba* g_pUltima = nullptr;
PathTool* CreaPrueba() { return g_pUltima = new PathToolPrueba; }
void DestruyePrueba(PathTool* p) { delete p; }

// Angles are unsigned 32-bit fractions of a turn, so 2^32 is 360 degrees and wraps by itself. 35
// degrees is 2^32 * 35 / 360 = 417566264.9, cut to a whole number, and kMedio is half a turn.
constexpr uint32_t k35 = 417566264u;
constexpr uint32_t kMedio = 0x80000000u;

// Facing out is the window's angle plus half a turn. With the window at 0xF0000000 that sum wraps
// to 0x70000000. An angle of 0x10000000 then lies 0x60000000 below it, well past the limit, so the
// result is 0x70000000 - k35.
TEST(LimiteVentana, KeepsTheAngleWithin35DegreesOfFacingOut) {
  struct Caso {
    uint32_t a, ventana, esperado;
  };
  const Caso casos[] = {
      {kMedio, 0, kMedio},                                  // straight out
      {kMedio + k35, 0, kMedio + k35},                      // at the limit
      {kMedio + k35 + 1000, 0, kMedio + k35},               // past it, clockwise
      {kMedio - k35 - 1, 0, kMedio - k35},                  // past it, the other way
      {0, 0, kMedio - k35},                                 // facing into the room: the signed difference is the most negative
      {0x70000005u, 0xF0000000u, 0x70000005u},              // window angle wrapping past zero
      {0x10000000u, 0xF0000000u, 0x70000000u - k35},        // far side of the wrap
  };
  for (const Caso& c : casos)
    EXPECT_EQ(GestorMovimiento::LimitaAnguloVentana(c.a, c.ventana), c.esperado) << c.a << " " << c.ventana;
}

// Puts the unit at x 5 and the position at x 30 in the same sector, so an order has a real walk to
// make. Members are destroyed in reverse order, so the manager goes before the motor, position,
// unit and maps it points to.
struct Enganche : ::testing::Test {
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 40, 0));
    ASSERT_TRUE(mapas);
    sector = mapas->GetMapa(0)->GetSector2D(20, 20);
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = CreaPrueba;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePrueba;
    bicho.SetToken("SOLDADO");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{5, 20, 0}, sector};
    otro.SetToken("OTRO");
    pos.SetNombre("GARITA");
    pos.m_Pos = {{30, 20, 0}, sector};
    pos.m_aAngulo = 0x40000000;
    pos.m_iEstadoLogico = EL_ARRODILLADO;
    // The test services must be in place before this point, and g_pUltima is read only after Init
    // and SetBicho have both run, when the manager has its tool.
    ASSERT_EQ(g.Init(nullptr), 0);
    ASSERT_EQ(g.SetBicho(&bicho), 0);
    pt = g_pUltima;
  }
  // The unit lets go of its position first, while both still exist, because pos is destroyed
  // before bicho. The previous services come back only after the manager is released, so its tool
  // is still deleted by DestruyePrueba.
  void TearDown() override {
    if (bicho.TienePosPredef()) bicho.Desenganchar();
    g.Termina();
    g.Libera();
    bicho.m_pMotor = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  // Names the step the current order stands on, by looking up its primitive index in the shared
  // table. Tests compare names so that a failure shows where the order stopped.
  const char* Primitiva() const { return GestorMovimiento::Primitivas()[g.IndicePrimitivaActual()].szNombre; }

  std::unique_ptr<CMapasSectores> mapas;
  CSector* sector = nullptr;
  TServiciosMovimiento anterior;
  CBicho bicho, otro;
  CPosPredef pos;
  MotorOrdenes motor;
  GestorMovimiento g;
  PathToolPrueba* pt = nullptr;
};

// Follows the whole order: walk, turn, then place the unit. The occupant is set from the start,
// and m_bReservada tells a unit on its way (1) from one that has arrived (0).
TEST_F(Enganche, WalksThereTurnsTakesThePostureAndOccupies) {
  ASSERT_EQ(g.EngancharPosicion(&pos, 2.0f, 1, 0, 7, 43), 0);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_Y_ENGANCHAR_POS);
  EXPECT_STREQ(Primitiva(), "EsperaPathTool");
  ASSERT_EQ(pt->pedidos.size(), 1u);
  EXPECT_EQ(pt->pedidos[0].x, 30.0f);
  EXPECT_EQ(g.m_bLlegada, 0);
  EXPECT_EQ(g.m_bCorrer, 1);
  EXPECT_EQ(pos.GetOcupante(), &bicho) << "reserved on the way";
  EXPECT_EQ(pos.m_bReservada, 1);
  // The finished walk does not end the order. The same Run goes on to ask the motor for the turn
  // to 0x40000000, which is 1073741824 in the trace, and then waits for it.
  pt->estados.push_back(PathTool::CUMPLIDO);
  g.Run();
  EXPECT_STREQ(Primitiva(), "EsperaMotor");
  EXPECT_NE(motor.traza.find("Gira(1073741824,0)"), std::string::npos) << motor.traza;
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  // Once the turn is done the unit is put on the position's exact x and angle, so an inexact end
  // of the walk leaves no offset.
  EXPECT_NE(motor.traza.find("Teleport(30,1073741824);"), std::string::npos) << motor.traza;
  EXPECT_EQ(pos.m_bReservada, 0) << "occupied";
  EXPECT_EQ(bicho.GetPosPredef(), &pos);
}

TEST_F(Enganche, StandingExactlyThereSkipsTheWalkAndItsPosture) {
  bicho.m_Pos = pos.m_Pos;
  // A marker value that differs from the 2.0 passed below. If the short order stored its movement
  // arguments, the 9.0 would be lost.
  g.m_fVelocidad = 9.0f;
  ASSERT_EQ(g.EngancharPosicion(&pos, 2.0f, 1, 5, 7, 43), 0);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::ENGANCHAR_POS);
  EXPECT_TRUE(pt->pedidos.empty());
  EXPECT_EQ(g.m_fVelocidad, 9.0f) << "movement arguments are kept only for the walk";
  EXPECT_EQ(g.m_iPostura, 0);
  // Another sector at the same coordinates is not the same place.
  bicho.m_Pos.pSector = nullptr;
  g.Para();
  ASSERT_EQ(g.EngancharPosicion(&pos, 2.0f, 1, 5, 7, 43), 0);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_Y_ENGANCHAR_POS);
}

// An order that cannot start reports it twice: by returning 1 and by the FALLADO state, with no
// Run needed. No path is requested, so the unit does not set off towards a place it cannot take.
TEST_F(Enganche, ATakenOrMissingPositionFailsAtOnce) {
  ASSERT_TRUE(otro.EngancharAPosPredef(&pos));
  EXPECT_EQ(g.EngancharPosicion(&pos, 2.0f, 0, 0, 7, 43), 1);
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::FALLADO);
  EXPECT_TRUE(pt->pedidos.empty());
  EXPECT_EQ(g.EngancharPos(&pos), 1);
  EXPECT_EQ(g.EngancharASaco(&pos), 1);
  otro.Desenganchar();
  EXPECT_EQ(g.EngancharPos(nullptr), 1);
  EXPECT_EQ(g.EngancharASaco(nullptr), 1);
}

// EngancharASaco finishes inside the call: teleport, posture and occupation are all checked
// without a single Run. The logical state and the motor's physical state must both change to
// kneeling.
TEST_F(Enganche, HookingAtOnceTeleportsAndSetsThePosture) {
  GestorEstadosLogicos gel;
  gel.SetBicho(&bicho);
  bicho.m_pGEL = &gel;
  g.m_iPostura = EL_TUMBADO;  // left by an earlier order
  EXPECT_EQ(g.EngancharASaco(&pos), 0);
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  EXPECT_EQ(gel.GetEstado(), EL_ARRODILLADO) << "the position's posture, made current at once";
  EXPECT_NE(motor.traza.find("Teleport(30,"), std::string::npos);
  EXPECT_NE(motor.traza.find("Instantaneo(" + std::to_string(FST_ARRODILLADO) + ")"), std::string::npos) << motor.traza;
  EXPECT_EQ(pos.GetOcupante(), &bicho);
  // Hooking again somewhere else leaves the first position.
  CPosPredef otra;
  otra.SetNombre("OTRA");
  otra.m_Pos = {{10, 20, 0}, sector};
  EXPECT_EQ(g.EngancharASaco(&otra), 0);
  EXPECT_EQ(pos.GetOcupante(), nullptr);
  EXPECT_EQ(bicho.GetPosPredef(), &otra);
  // Returns flag bits rather than a plain 0 or 1, hence the mask. Releasing here also matters for
  // the fixture: otra is local to this test, and TearDown would otherwise unhook the unit from a
  // destroyed position.
  EXPECT_EQ(g.LiberarPosicion() & GestorMovimiento::F_CUMPLIDO, GestorMovimiento::F_CUMPLIDO);
  EXPECT_FALSE(bicho.TienePosPredef());
  EXPECT_EQ(g.LiberarPosicion() & GestorMovimiento::F_FALLADO, GestorMovimiento::F_FALLADO) << "none held";
  bicho.m_pGEL = nullptr;
}

// The position's own angle of 0 points the same way as the window, into the room. The order must
// therefore bend it to the nearest allowed edge, kMedio - k35, and keep the window as the
// posture's object.
TEST_F(Enganche, APositionAtAWindowFacesOutOfIt) {
  CBicho ventana;
  ventana.SetToken("VENTANA");
  ventana.m_aAngulo = 0;
  pos.m_pTransfer = &ventana;
  pos.m_aAngulo = 0;  // into the room
  bicho.m_Pos = pos.m_Pos;
  ASSERT_EQ(g.EngancharPos(&pos), 0);
  EXPECT_EQ(g.m_pObjetoPostura, &ventana);
  EXPECT_EQ(g.m_aAngulo, kMedio - k35);
  pos.m_pTransfer = nullptr;
}

// Girar applies the same limit through m_pVentanaMirada. The window at 0x40000000 faces out at
// 0xC0000000, so a turn to 0x40000000 is exactly half a turn off and ends at 0xC0000000 - k35. The
// second argument reaches the motor unchanged.
TEST_F(Enganche, TurnsWhileLookingThroughAWindowStayWithinItsLimit) {
  CBicho ventana;
  ventana.m_aAngulo = 0x40000000;
  bicho.m_pVentanaMirada = &ventana;
  g.Girar(0x40000000, 1);  // straight into the room
  EXPECT_NE(motor.traza.find("Gira(" + std::to_string(0xC0000000u - k35) + ",1)"), std::string::npos) << motor.traza;
  motor.traza.clear();
  // Only 5 units away from facing out, so it must pass through untouched. The limit clamps angles
  // and does not snap them to the centre.
  g.Girar(0xC0000000u + 5, 0);
  EXPECT_NE(motor.traza.find("Gira(" + std::to_string(0xC0000005u) + ",0)"), std::string::npos) << motor.traza;
  bicho.m_pVentanaMirada = nullptr;
  motor.traza.clear();
  g.Girar(0x40000000, 1);
  EXPECT_NE(motor.traza.find("Gira(1073741824,1)"), std::string::npos) << "no window, no limit";
}

// The record holds the position's name, and loading looks it up in the published world's bank. The
// fixture's pos is also called GARITA but is not in that bank, so getting pGarita back proves the
// lookup was used.
TEST_F(Enganche, GmovKeepsThePositionByNameByteForByte) {
  ASSERT_EQ(InicializaBase(), 0);
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &mundo};
  mundo.m_pBancoPosiciones = new CBancoPosiciones;
  auto* pGarita = new CPosPredef;
  pGarita->SetNombre("GARITA");
  pGarita->m_Pos = pos.m_Pos;
  ASSERT_TRUE(mundo.m_pBancoPosiciones->m_lPosiciones.Anade(pGarita));
  TablaBichos tabla;
  // The unit has to be in the table for the saved reference to it to be resolved when the record
  // is read back.
  tabla.Anota(&bicho);
  ScopedMundoGrabacarga servicio(tabla);
  ASSERT_EQ(g.EngancharPosicion(pGarita, 2.0f, 0, 0, 7, 43), 0);
  StreamMemoria s;
  ASSERT_EQ(g.grabacarga(&s, true), 0);
  GestorMovimiento h;
  ASSERT_EQ(h.grabacarga(&s, false), 0);
  EXPECT_EQ(h.m_pPosicion, pGarita);
  EXPECT_EQ(h.m_iSecuencia, GestorMovimiento::IR_Y_ENGANCHAR_POS);
  StreamMemoria t;
  ASSERT_EQ(h.grabacarga(&t, true), 0);
  EXPECT_EQ(t.datos, s.datos);
  // A name the bank does not hold loads as no position.
  pGarita->SetNombre("OTRA");
  GestorMovimiento k;
  StreamMemoria u;
  // The same bytes are read again after the bank's entry was renamed. The load still succeeds, and
  // only the position pointer stays null.
  u.datos = s.datos;
  ASSERT_EQ(k.grabacarga(&u, false), 0);
  EXPECT_EQ(k.m_pPosicion, nullptr);
  // The order reserved pGarita for the fixture's unit. It must be let go here, while the local
  // world and its bank still exist, not later in TearDown.
  bicho.Desenganchar();
  h.Libera();
  k.Libera();
}

// A path tool whose path lengths depend on the point.
struct PathToolDistancias final : PathTool {
  int32_t Init() override { return 0; }
  int32_t SetBicho(CBicho*) override { return 0; }
  void QuitaBicho() override {}
  void Actualiza() override {}
  int32_t Mueve(CSector*, const TVector3& v, float, int32_t, uint8_t, int32_t, float, uint8_t) override {
    pedidos.push_back(v);
    return 0;
  }
  void Para() override {}
  void Frena() override {}
  // Never reports an end, so an accepted walk stays at its first request and the test can count
  // exactly one.
  int32_t GetEstado() const override { return EJECUTANDO; }
  // The x coordinate doubles as the path length, which lets each case state its distances directly
  // as points.
  float LongitudCamino(CSector*, const TVector3& v, int32_t, int32_t, float) override {
    return v.x < 0 ? SIN_CAMINO : v.x;  // negative x: unreachable
  }
  // Hands the choice to EligeMasCorto, passing itself as the source of lengths, so the shared
  // selection code is tested and not a copy of it.
  int32_t EligePunto(std::span<const TDescriptorPos> puntos, float, int32_t iMovilidad, uint8_t, int32_t iFlags,
                     float fSeparacion) override {
    return EligeMasCorto(*this, puntos, iMovilidad, iFlags, fSeparacion);
  }
  int32_t grabacarga(bool, CStreamGrabacarga*) override { return 0; }
  std::vector<TVector3> pedidos;
};

TEST(PuntoAlcanzable, ChoosesTheNearestReachablePointAndWalksThere) {
  struct Caso {
    std::array<float, 3> xs;
    int32_t elegido;  // -1: none reachable
  };
  // Covers a plain minimum (10 at index 1), a single reachable point (40 between two negatives),
  // no reachable point, and a tie: with 7, 7 and 9 the first of the equals wins, index 0.
  const Caso casos[] = {{{30, 10, 20}, 1}, {{-1, 40, -5}, 1}, {{-1, -2, -3}, -1}, {{7, 7, 9}, 0}};
  TServiciosMovimiento anterior = g_ServiciosMovimiento;
  for (const Caso& c : casos) {
    PathToolDistancias* pTool = nullptr;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolDistancias); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    CBicho b;
    b.SetToken("B");
    GestorMovimiento g;
    ASSERT_EQ(g.Init(nullptr), 0);
    ASSERT_EQ(g.SetBicho(&b), 0);
    // The cast holds because the factory set just above builds only this type.
    pTool = static_cast<PathToolDistancias*>(g.m_pPathTool);
    std::array<TDescriptorPos, 3> puntos;
    for (size_t i = 0; i < 3; ++i) puntos[i] = {{c.xs[i], 0, 0}, nullptr};
    int32_t iElegido = 99;
    EXPECT_EQ(g.EligePuntoAlcanzable(puntos, &iElegido, 1.0f, 0, 0, 7, 43), c.elegido < 0 ? 1 : 0);
    EXPECT_TRUE(pTool->pedidos.empty()) << "choosing does not move the unit";
    // Taken after the choice and before the order, so the comparison below shows that a refused
    // order leaves the manager's flags as they were.
    const uint32_t uAntes = g.m_uFlags;
    iElegido = 99;
    EXPECT_EQ(g.IrAlPuntoAlcanzable(puntos, &iElegido, 2.0f, 1, 0, 7, 43), c.elegido < 0 ? 1 : 0);
    if (c.elegido < 0) {
      EXPECT_EQ(g.m_uFlags, uAntes) << "no order without a path";
      EXPECT_TRUE(pTool->pedidos.empty());
    } else {
      EXPECT_EQ(iElegido, c.elegido);
      EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_A_PUNTO);
      EXPECT_EQ(g.m_bLlegada, 0);
      ASSERT_EQ(pTool->pedidos.size(), 1u);
      EXPECT_EQ(pTool->pedidos[0].x, c.xs[size_t(c.elegido)]);
    }
    // Released on each pass while the matching delete function is still installed. The previous
    // services return only after the loop.
    g.Termina();
    g.Libera();
  }
  g_ServiciosMovimiento = anterior;
}

}  // namespace

}  // namespace VELTA_UNICO
