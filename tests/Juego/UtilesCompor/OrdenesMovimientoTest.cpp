// The manager's orders toward units (through the handling-point user), the relative turns from a
// window or a cabin, the transfer queue and the obsolete orders.
#include <gtest/gtest.h>

#include "../../Support/CapturaLog.h"
#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "PathToolPrueba.h"

namespace VELTA_UNICO {

namespace {

// Drives a real GestorMovimiento against doubles: a path tool that records the points asked for
// and a motor that writes its orders into a trace string. A test gives an order, moves the unit by
// hand where a walk would have taken it, calls Run() and reads the state, the current primitive
// and both records. Neither double moves the unit, so arrival comes from positions the test
// writes. The manager gets its path tool through the global g_ServiciosMovimiento, which the
// fixture replaces before Init() and puts back once the manager is released.
PathToolPrueba* g_pUltima = nullptr;
// Leaves the new tool in g_pUltima so that SetUp can reach the instance the manager made. The
// pointer is only borrowed: the tool is deleted through DestruyePrueba.
PathTool* CreaPrueba() { return g_pUltima = new PathToolPrueba; }
void DestruyePrueba(PathTool* p) { delete p; }

// One flat sector with the unit at x = 5 and the target at x = 15, both at y = 20, so distances
// between them lie along x alone. The unit's cylinder has radius 0.3 and the target's 1, which the
// expected points and reaches below are worked out from.
struct Ordenes : ::testing::Test {
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 40, 0));
    ASSERT_TRUE(mapas);
    kSector = mapas->GetMapa(0)->GetSector2D(20, 20);
    anterior = g_ServiciosMovimiento;
    // The factories must be in place before g.Init() and g.SetBicho(), or pt would not point at
    // this manager's tool.
    g_ServiciosMovimiento.fnCreaPathTool = CreaPrueba;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePrueba;
    cilYo.Init(1.8f, 0.3f);
    cilObj.Init(2, 1);
    bicho.SetToken("SOLDADO");
    bicho.m_pMotor = &motor;
    bicho.m_pVolColision = &cilYo;
    bicho.m_Pos = {{5, 20, 0}, kSector};
    bicho.m_fRadioExtraManejo = 0.5f;
    objetivo.SetToken("CAJA");
    objetivo.m_pVolColision = &cilObj;
    objetivo.m_Pos = {{15, 20, 0}, kSector};
    ASSERT_EQ(g.Init(nullptr), 0);
    ASSERT_EQ(g.SetBicho(&bicho), 0);
    pt = g_pUltima;
  }
  // The manager is released while the test factories are still installed, so its tool goes back to
  // the matching destroy function. The units are declared before the cylinders and the motor and
  // therefore outlive them, hence the pointers cleared here.
  void TearDown() override {
    g.Termina();
    g.Libera();
    bicho.m_pMotor = nullptr;
    bicho.m_pVolColision = objetivo.m_pVolColision = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  // Name of the step the running sequence is at, looked up by index in the manager's static table;
  // it tells apart waits that all report EJECUTANDO.
  const char* Primitiva() const { return GestorMovimiento::Primitivas()[g.IndicePrimitivaActual()].szNombre; }

  std::unique_ptr<CMapasSectores> mapas;
  CSector* kSector = nullptr;
  TServiciosMovimiento anterior;
  CBicho bicho, objetivo;
  Cilindro cilYo, cilObj;
  MotorOrdenes motor;
  GestorMovimiento g;
  PathToolPrueba* pt = nullptr;
};

TEST_F(Ordenes, VeABichoWalksToTheTargetAndEndsWithinReach) {
  ASSERT_EQ(g.VeABicho(&objetivo, 2.0f, 1, 0, 0, 7, 43), 0);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_A_BICHO);
  EXPECT_STREQ(Primitiva(), "EsperaPuntoManejo");
  ASSERT_EQ(pt->pedidos.size(), 1u);
  EXPECT_EQ(pt->pedidos[0].x, 15.0f) << "no descriptor: the target's own position";
  EXPECT_EQ(g.m_bLlegada, 1);
  // The tool's status queue is empty, so its walk stays EJECUTANDO, and the unit is still 10 away:
  // the order goes on.
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
  // 15 - 14.4 = 0.6 between centres, less the unit's radius 0.3, leaves 0.3, under the 0.5 of
  // m_fRadioExtraManejo. The order ends by distance although the tool still reports walking.
  bicho.m_Pos.vPos.x = 14.4f;  // its outline within 0.5 of the target's centre
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
}

TEST_F(Ordenes, VeABichoFailsAtOnceWithoutAPoint) {
  EXPECT_EQ(g.VeABicho(&objetivo, 2.0f, 0, 0, 1, 7, 43), 1) << "kind 1 needs a descriptor";
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::FALLADO);
  EXPECT_EQ(g.VeABicho(nullptr, 2.0f, 0, 0, 0, 7, 43), 1);
}

// Stopping counts as CUMPLIDO, not FALLADO, for both the manager and its handling-point user, and
// the stop has to reach the path tool.
TEST_F(Ordenes, StoppingAWalkToAUnitStopsTheUser) {
  ASSERT_EQ(g.VeABicho(&objetivo, 2.0f, 0, 0, 0, 7, 43), 0);
  g.Para();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  EXPECT_EQ(g.m_UsoPuntoManejo.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
  EXPECT_NE(pt->traza.find("Para;"), std::string::npos);
}

TEST_F(Ordenes, PassingTransfersGoesToEachInTurn) {
  CBicho puerta;
  puerta.SetToken("PUERTA");
  puerta.m_Pos = {{25, 20, 0}, kSector};
  ASSERT_EQ(g.PasarPorTransfer(&objetivo, 2.0f, 0, 0, 1, 7, 43), 0);
  EXPECT_EQ(g.AnadeTransfer(&puerta), 0);
  EXPECT_STREQ(Primitiva(), "EsperaLlegaATr");
  // The target's centre 15, less its radius 1 and a gap of 0.01, on the side the unit comes from.
  EXPECT_NEAR(pt->pedidos.back().x, 13.99f, 1e-4f) << "kind 2: the approach point toward the owner";
  EXPECT_EQ(bicho.m_pTransferAUsar, &objetivo);
  // Only the added door is queued; the transfer in use is held in m_pTransferAUsar and not counted
  // here.
  EXPECT_EQ(g.m_Transfers.size(), 1u);
}

// Reached, a door or window is crossed by the motor's checked transfer to its record's destination;
// the transfer becomes the last door passed. Anything else has no destination and fails.
TEST_F(Ordenes, ATransferReachedIsCrossedToItsRecordsDestination) {
  TInfoPuerta puerta;
  puerta.m_pSectorDestino = kSector;
  puerta.m_vDestino = {30, 20, 0};
  puerta.m_iAnguloDestino = 0x40000000;
  TInfoVentana ventana;
  ventana.m_pSectorDestino = kSector;
  ventana.m_vDestino = {35, 22, 0};
  // The record keeps a signed angle and the motor takes an unsigned one: 0xC0000000 is stored as
  // -1073741824 and traced as 3221225472, the same 32 bits.
  ventana.m_iAnguloDestino = int32_t(0xC0000000u);
  TInfoPuerta sinSector;
  struct Caso {
    const char* szNombre;
    int32_t iTipo;
    void* pInfo;
    int32_t iEstadoMotor;
    int32_t iEstado;
    const char* szTransfer;  // the motor's order, or null for none
  };
  const Caso kCasos[] = {
      {"door", INFO_ESPECIAL_PUERTA, &puerta, Motor::CUMPLIDO, GestorMovimiento::CUMPLIDO, "Transfer(30,1073741824,1);"},
      {"window", INFO_ESPECIAL_VENTANA, &ventana, Motor::CUMPLIDO, GestorMovimiento::CUMPLIDO,
       "Transfer(35,3221225472,1);"},
      {"refused by the motor", INFO_ESPECIAL_PUERTA, &puerta, Motor::FALLADO, GestorMovimiento::FALLADO,
       "Transfer(30,1073741824,1);"},
      {"door without a destination sector", INFO_ESPECIAL_PUERTA, &sinSector, Motor::CUMPLIDO,
       GestorMovimiento::FALLADO, nullptr},
      {"neither door nor window", 0, nullptr, Motor::CUMPLIDO, GestorMovimiento::FALLADO, nullptr},
  };
  TUltimoPaso ultimo;
  bicho.m_pUltimoPaso = &ultimo;
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.szNombre);
    // Record, trace and position are reset for each row; otherwise the previous crossing could
    // satisfy the checks, and the unit would start already within reach.
    ultimo = {};
    motor.traza.clear();
    motor.estadoTransfer = c.iEstadoMotor;
    bicho.m_Pos.vPos.x = 5;
    objetivo.m_eTipoInfoEspecial = c.iTipo;
    objetivo.m_pInfoEspecial = c.pInfo;
    ASSERT_EQ(g.PasarPorTransfer(&objetivo, 2.0f, 0, 0, 1, 7, 43), 0);
    g.Run();
    EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO) << "on its way";
    bicho.m_Pos.vPos.x = 14.4f;  // within reach
    // The bound keeps an order that never settles from hanging the test; it then fails on the
    // state check instead.
    for (int i = 0; i < 10 && g.GetEstado() == GestorMovimiento::EJECUTANDO; ++i) g.Run();
    EXPECT_EQ(g.GetEstado(), c.iEstado);
    const size_t iTransfer = motor.traza.find("Transfer(");
    if (c.szTransfer) {
      ASSERT_NE(iTransfer, std::string::npos) << motor.traza;
      EXPECT_EQ(motor.traza.substr(iTransfer, std::string(c.szTransfer).size()), c.szTransfer);
      // This holds for the refused row too: once the motor has been asked, the transfer is noted
      // as the last one passed even though the order ends FALLADO.
      EXPECT_EQ(ultimo.pTransfer, &objetivo);
    } else {
      EXPECT_EQ(iTransfer, std::string::npos) << motor.traza;
      EXPECT_EQ(ultimo.pTransfer, nullptr);
    }
    EXPECT_EQ(bicho.m_pTransferAUsar, nullptr) << "the crossing is over";
  }
  // `ultimo` and the records are locals, while the units live on until the fixture is torn down.
  bicho.m_pUltimoPaso = nullptr;
  objetivo.m_pInfoEspecial = nullptr;
}

// Before crossing, a door whose record asks for the trapdoor dive (ANIM_ANTES_ENTRAR
// "TIRARSE_POR_TRAMPILLA", word 0) plays it as the free sequence and the crossing waits for it;
// ordinary doors (2, the default), hatches (1), windows and units without the sequence go straight on.
TEST_F(Ordenes, ATrapdoorIsDivedThroughBeforeTheCrossing) {
  test_ani::EntornoAni e;
  e.Escribe("CON.ANI", "", "[ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ] [ .SEC SALTAR_POR_TRAMPILLA .USAR Andar ]");
  e.Escribe("SIN.ANI", "", "[ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ]");
  TInfoPuerta puerta;
  puerta.m_pSectorDestino = kSector;
  puerta.m_vDestino = {30, 20, 0};
  TInfoVentana ventana;
  ventana.m_pSectorDestino = kSector;
  ventana.m_vDestino = {35, 22, 0};
  struct Caso {
    const char* szNombre;
    int32_t iTipo;
    int32_t iAnimAntes;
    const char* szAni;
    int32_t iSecLibre;
  };
  const Caso kCasos[] = {
      {"trapdoor", INFO_ESPECIAL_PUERTA, 0, "CON.ANI", SEC_SALTAR_POR_TRAMPILLA},
      {"trapdoor, unit without the dive", INFO_ESPECIAL_PUERTA, 0, "SIN.ANI", -1},
      {"hatch", INFO_ESPECIAL_PUERTA, 1, "CON.ANI", -1},
      {"ordinary door", INFO_ESPECIAL_PUERTA, 2, "CON.ANI", -1},
      {"window", INFO_ESPECIAL_VENTANA, 0, "CON.ANI", -1},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.szNombre);
    AnimadorHumano animador;
    ASSERT_EQ(animador.InitAni(0, c.szAni, 5, 20, false), 0);
    bicho.m_pAnimador = &animador;
    // In the window row this writes to a door record the target does not point at, so the 0 cannot
    // cause a dive.
    puerta.m_iAnimAntes = c.iAnimAntes;
    objetivo.m_eTipoInfoEspecial = c.iTipo;
    // The two record types share no common pointer type; casting one branch to void* lets the
    // conditional convert the other.
    objetivo.m_pInfoEspecial = c.iTipo == INFO_ESPECIAL_PUERTA ? static_cast<void*>(&puerta) : &ventana;
    motor.traza.clear();
    motor.estadoTransfer = Motor::CUMPLIDO;
    // Starts within reach, so the runs go straight to the decision between dive and crossing.
    bicho.m_Pos.vPos.x = 14.4f;
    ASSERT_EQ(g.PasarPorTransfer(&objetivo, 2.0f, 0, 0, 1, 7, 43), 0);
    for (int i = 0; i < 10 && g.GetEstado() == GestorMovimiento::EJECUTANDO; ++i) g.Run();
    EXPECT_EQ(g.m_iSecLibre, c.iSecLibre);
    if (c.iSecLibre >= 0) {
      EXPECT_STREQ(Primitiva(), "EsperaSecTr");
      EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
      EXPECT_EQ(motor.traza.find("Transfer("), std::string::npos) << "not before the dive ends";
      // The test does not advance the animator itself, so the dive is still pending; the order is
      // stopped before the animator it waits on is detached and freed.
      g.Para();
    } else {
      EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
      EXPECT_NE(motor.traza.find("Transfer("), std::string::npos) << motor.traza;
    }
    bicho.m_pAnimador = nullptr;
    animador.Libera();
  }
  objetivo.m_pInfoEspecial = nullptr;
}

TEST_F(Ordenes, RelativeTurnsFromAWindowOrACabin) {
  bicho.m_aAngulo = 1000;
  g.GirarDesdeHabitaculo(500, 1);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::GIRAR_DESDE_HABITACULO);
  EXPECT_EQ(g.m_aAngulo, 1500u);
  g.GirarDesdeVentana(700, 0);
  // 1000 + 700, not 1500 + 700: the motor double records a turn without changing m_aAngulo, so
  // both turns start from 1000.
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::GIRAR_DESDE_VENTANA);
  EXPECT_EQ(g.m_aAngulo, 1700u);
  EXPECT_NE(motor.traza.find("Gira(1700,0)"), std::string::npos);
}

// Looking through a window, a turn toward a position is measured from the window's dummy and the
// body turns by what the dummy must turn; each tick the dummy faces out of the window.
TEST_F(Ordenes, TurningTowardAPositionFromTheWindowsDummy) {
  CBicho ventana;
  ventana.m_aAngulo = 0x40000000u;
  CDummy dummy;
  dummy.m_Pos = {{10, 20, 0}, kSector};
  dummy.m_aAnguloBase = 0x10000000u;
  bicho.m_aAngulo = 0x30000000u;
  const TVector3 destino{10, 30, 0};
  // Standing: from the unit's own place.
  g.GirarHaciaPos(destino, 0);
  // From the unit at (5, 20) to (10, 30) the offset is (5, 10), and atan2 takes y first.
  EXPECT_EQ(g.m_aAngulo, det::angle_from_radians(det::atan2(10.0, 5.0)));
  bicho.m_pVentanaMirada = &ventana;
  bicho.m_pDummy = &dummy;
  // This tick sets the dummy's own angle, which the next turn order reads, so it has to come
  // before it.
  g.Run();
  // Half a turn plus the unit's facing less the window's: 0x70000000. Sums of angles wrap modulo
  // 2^32.
  EXPECT_EQ(dummy.m_aAnguloPropio, 0x80000000u + 0x30000000u - 0x40000000u);
  g.GirarHaciaPos(destino, 0);
  const uint32_t aDesdeDummy = det::angle_from_radians(det::atan2(10.0, 0.0));
  // The dummy faces 0x70000000 + 0x10000000 = 0x80000000 in all. What it lacks to reach the
  // target's direction is added to the unit's 0x30000000, giving aDesdeDummy - 0x50000000 with
  // unsigned wrap.
  EXPECT_EQ(g.m_aAngulo, aDesdeDummy + 0x30000000u - dummy.m_aAnguloPropio - 0x10000000u);
  // A dummy without a window look is not used.
  bicho.m_pVentanaMirada = nullptr;
  // An arbitrary mark: Run() must leave it as it is when no window is looked through.
  dummy.m_aAnguloPropio = 123;
  g.Run();
  EXPECT_EQ(dummy.m_aAnguloPropio, 123u);
  g.GirarHaciaPos(destino, 0);
  EXPECT_EQ(g.m_aAngulo, det::angle_from_radians(det::atan2(10.0, 5.0)));
  bicho.m_pDummy = nullptr;
}

// A posture request holds a window taken from no window, is refused by a window held already, and
// frees the window it leaves for a posture that holds none; crouching and parapet postures (5 to
// 8) neither hold nor keep one.
TEST_F(Ordenes, PostureRequestsHoldAndFreeTheirWindow) {
  // The lock lives in the window's record, not in the unit. The same set flag refuses a unit
  // coming from no window and lets through one already at a window, as the second and last rows
  // show.
  TInfoVentana info;
  info.m_wUsos = 1;  // a window to look through
  CBicho ventana;
  ventana.SetToken("VENTANA");
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana.m_pInfoEspecial = &info;
  struct Caso {
    const char* szQue;
    int32_t iActual;  // at the window when a window state
    bool bBloqueadaAntes;
    int32_t iPedida;
    bool bConVentana;
    bool bBloqueadaDespues;
    int32_t iEstadoGestor;
  };
  const int32_t E = GestorMovimiento::EJECUTANDO, F = GestorMovimiento::FALLADO;
  const Caso casos[] = {
      {"takes a free window", EL_NORMAL, false, EL_VENTANA_ABAJO, true, true, E},
      {"a held window refuses", EL_NORMAL, true, EL_VENTANA_LATERAL, true, true, F},
      {"crouching by a window holds none", EL_NORMAL, false, EL_AGACHADO, true, false, E},
      {"middle height counts as a window look", EL_NORMAL, false, EL_MEDIA_ALTURA, true, true, E},
      {"leaving for kneeling frees it", EL_VENTANA_ABAJO, true, EL_ARRODILLADO, false, false, E},
      {"leaving for a parapet frees it", EL_VENTANA_LATERAL, true, EL_PARAPETADO_ABAJO, false, false, E},
      {"another window look keeps it", EL_VENTANA_ABAJO, true, EL_VIGILANDO_VENTANA, true, true, E},
  };
  for (const Caso& c : casos) {
    GestorEstadosLogicos gel;
    ASSERT_EQ(gel.Init(nullptr), 0);
    gel.SetBicho(&bicho);
    bicho.m_pGEL = &gel;
    {
      // Captures whatever the forced state change logs; the scope ends before the order under
      // test.
      test_support::LogCapture log;
      gel.SetEstado(c.iActual, GestorEstadosLogicos::EsEstadoVentana(c.iActual) ? &ventana : nullptr);
    }
    // Written after SetEstado(), so the row's starting lock holds whatever that call did to it.
    info.m_bBloqueada = c.bBloqueadaAntes;
    motor.m_eEstadoOrden = Motor::EJECUTANDO;  // the posture change is under way
    g.CambiarPostura(c.iPedida, c.bConVentana ? &ventana : nullptr);
    EXPECT_EQ(info.m_bBloqueada != 0, c.bBloqueadaDespues) << c.szQue;
    EXPECT_EQ(g.GetEstado(), c.iEstadoGestor) << c.szQue << " " << Primitiva();
    // Ends the order while the state manager, local to this pass, is still attached to the unit.
    g.Para();
    bicho.m_pGEL = nullptr;
  }
}

// The first two obsolete calls still work, logging an error and starting the handling-point walk;
// the last one also logs, but returns 1 here. The texts are matched whole, with the unit's token
// in the last.
TEST_F(Ordenes, ObsoleteOrdersLogTheirReplacement) {
  test_support::LogCapture log;
  EXPECT_EQ(g.SigueABicho(&objetivo, 2.0f, 0, 0, 0, 7, 43), 0);
  EXPECT_TRUE(log.contains("ERR: GestorMovimiento: SigueABicho() esta obsoleta, usad VeABicho()\n"));
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_A_BICHO);
  g.VeAPosRelativaABichoSegunSecuencia(99, &objetivo, 2.0f, 0, 0, 7, 43);
  EXPECT_TRUE(log.contains("ERR: GestorMovimiento: VeAPosRelativaABichoSegunSecuencia() esta obsoleta. Usad VeABicho()\n"));
  EXPECT_EQ(g.m_iTipoManejo, 5);
  EXPECT_EQ(g.SigueRutaPropia(), 1) << "no routes";
  EXPECT_TRUE(log.contains("ERR: GestorMovimiento: SOLDADO: SigueRutaPropia() esta obsoleta\n"));
}

}  // namespace

}  // namespace VELTA_UNICO
