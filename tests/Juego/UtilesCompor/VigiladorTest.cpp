// The watcher as tick traces: looking to the sides, scanning, looking around with no free
// diagonal, its settings record, state queries and a dying unit; its angle conversions against
// the double-precision reference.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "PathToolPrueba.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Keeps whatever the watcher sets and hands it back through the getters, so a test can read head
// angle, aperture and range directly. Angles are unsigned 32-bit fractions of a turn, with 2^32
// standing for 360 degrees.
struct VistaGrabada : Vista {
  uint32_t aCabeza = 0, aAmplitud = 0, uSubtipo = 0;
  float fRango = 0.0f;
  void SetAnguloCabeza(uint32_t a) override { aCabeza = a; }
  uint32_t GetAnguloCabeza() const override { return aCabeza; }
  void SetAmplitud(uint32_t a) override { aAmplitud = a; }
  uint32_t GetAmplitud() const override { return aAmplitud; }
  void SetRangoMaximo(float f) override { fRango = f; }
  float GetRangoMaximo() const override { return fRango; }
  void SetSubtipo(uint32_t u) override { uSubtipo = u; }
};

// Degrees times 2^32 / 360, cut to whole units. 45 degrees is exact, but 12 degrees is
// 143165576.53 and loses its fraction, so five G12 steps end 2 units short of G60, and fifteen G3
// steps end 2 units short of G45.
constexpr uint32_t G3 = 0x2222222, G12 = 0x8888888, G45 = 0x20000000, G60 = 0x2AAAAAAA;

// A unit with a recording view and a watcher attached to it. Members are destroyed in reverse
// order, so v goes before the unit it works on.
struct Escena {
  CBicho bicho;
  // Keeps the derived type so that tests can reach the recorded values; bicho.m_pVista points at
  // this same object.
  VistaGrabada* vista = new VistaGrabada();
  Vigilador v;
  Escena() {
    // The watcher puts this token in its error lines, and the log checks below match on it.
    bicho.SetToken("VIGIA");
    bicho.m_pVista = vista;
    v.Init(nullptr);
    // The view must already be in place here: attaching the unit is what raises the view's flag
    // and sets its aperture and range.
    v.SetBicho(&bicho);
  }
  // Entry i is the head angle after tick i + 1. Nothing is reset, so a second call carries on from
  // where the last one stopped.
  std::vector<uint32_t> Cabezas(int n) {
    std::vector<uint32_t> r;
    for (int i = 0; i < n; ++i) {
      v.Run();
      r.push_back(v.GetAnguloCabeza());
    }
    return r;
  }
};

TEST(Vigilador, SidesOnceAndTwice) {
  Escena e;
  // No tick has run yet, so these three values come from Init and SetBicho alone. 0x1C71C71C is 40
  // degrees.
  EXPECT_EQ(e.vista->m_uFlags & 1u, 1u);
  EXPECT_EQ(e.vista->aAmplitud, 0x1C71C71Cu);
  EXPECT_FLOAT_EQ(e.vista->fRango, 600.0f);
  e.v.MiraALosLados(1);
  // Up to +60 in 12-degree steps (the last one snaps onto it), nine ticks at the side (the hold
  // timer of 8 run out), back in five, done.
  std::vector<uint32_t> esperado = {G12, 2 * G12, 3 * G12, 4 * G12};
  // After four steps G12 + 2 units remain, and the fifth step takes them all. The nine entries are
  // that arrival plus eight ticks of holding; 4 + 9 + 5 gives the 18 ticks run.
  esperado.insert(esperado.end(), 9, G60);
  for (uint32_t a : {G60 - G12, G60 - 2 * G12, G60 - 3 * G12, G60 - 4 * G12, 0u}) esperado.push_back(a);
  EXPECT_EQ(e.Cabezas(18), esperado);
  EXPECT_EQ(e.v.GetEstadoEjecucion(), Vigilador::CUMPLIDO_MIRAR_LADOS);
  EXPECT_EQ(e.v.GetEstado(), 1);
  EXPECT_EQ(e.vista->aCabeza, 0u);

  Escena d;
  d.v.MiraALosLados(2);
  const std::vector<uint32_t> c = d.Cabezas(40);
  EXPECT_EQ(c[4], G60);
  EXPECT_EQ(c[12], G60);
  EXPECT_EQ(c[13], G60 - G12);
  // Ten steps to the other side, nine ticks there, five back to the front.
  EXPECT_EQ(c[21], G60 - 9 * G12);
  // Angles left of the front wrap below zero, so -60 degrees is 0u - G60. The swing is 2 * G60 =
  // 1431655764 units and ten G12 steps cover 1431655760, so the tenth step is 4 units longer.
  EXPECT_EQ(c[22], 0u - G60);
  EXPECT_EQ(c[30], 0u - G60);
  EXPECT_EQ(c[31], 0u - G60 + G12);
  EXPECT_EQ(c[35], 0u);
  // The front was reached at c[35]; the four ticks after it must leave the head there and not
  // start another round.
  EXPECT_EQ(c[39], 0u);
  EXPECT_EQ(d.v.GetEstadoEjecucion(), Vigilador::CUMPLIDO_MIRAR_LADOS);
}

TEST(Vigilador, ScansBetweenTheDefaultEndsForever) {
  Escena e;
  e.v.EscaneaPorDefecto();
  // 78 ticks are 15 up to +45, 30 down to -45, 30 up again and 3 down, which leaves the scan on a
  // downward leg for the repeated order below.
  const std::vector<uint32_t> c = e.Cabezas(78);
  // 3-degree steps; each end is reached by a step a few binary units longer.
  EXPECT_EQ(c[0], G3);
  EXPECT_EQ(c[13], 14 * G3);
  EXPECT_EQ(c[14], G45);
  EXPECT_EQ(c[15], G45 - G3);
  EXPECT_EQ(c[44], 0u - G45);
  EXPECT_EQ(c[45], 0u - G45 + G3);
  EXPECT_EQ(c[74], G45);
  EXPECT_EQ(c[77], G45 - 3 * G3);
  // The angular difference is used because a plain subtraction would wrap where the head crosses
  // zero. The upper bound comes from the full sweep: 2^30 units less 30 * G3 leaves 4 for the last
  // step.
  for (size_t i = 1; i < c.size(); ++i) {
    EXPECT_GE(DiferenciaAngular(c[i], c[i - 1]), G3) << i;
    EXPECT_LE(DiferenciaAngular(c[i], c[i - 1]), G3 + 4) << i;
  }
  e.v.EscaneaPorDefecto();  // the same scan, on its way down: nothing changes
  e.v.Run();
  EXPECT_EQ(e.v.GetAnguloCabeza(), c.back() - G3);
  EXPECT_EQ(e.v.GetEstadoEjecucion(), Vigilador::ESCANEANDO);
  // A scan has no finished state of its own: it reports 0 while it runs, where the completed look
  // to the sides reports 1.
  EXPECT_EQ(e.v.GetEstado(), 0);
}

TEST(Vigilador, LookingAroundWithNoFreeDiagonalOnlyWaits) {
  TServiciosUnidades s;
  // Each probe is reported as blocked, so no bit of the composition can be set.
  s.fnLineaDespejada = [](const TVector3&, CSector*, const TVector3&, CBicho*, CBicho*) { return false; };
  test_support::ScopedValue<TServiciosUnidades> conServicios{g_ServiciosUnidades, s};
  Escena e;
  e.v.MiraAlrededor();
  EXPECT_EQ(e.v.GetComposicionLugar(), 0);
  int ticks = 0;
  // The cap of 100 turns a script that never ends into a failed tick count instead of a hanging
  // test.
  while (e.v.GetEstadoEjecucion() == Vigilador::MIRANDO_ALREDEDOR && ticks < 100) {
    e.v.Run();
    ++ticks;
    EXPECT_EQ(e.v.GetAnguloCabeza(), 0u);
  }
  // Start the wait, count 8 down to 0, end the step, end the script.
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(e.v.GetEstadoEjecucion(), Vigilador::CUMPLIDO_MIRAR_ALREDEDOR);

  // Only b, the far end of the probed line, decides the answer, so the diagonals on the +y side
  // are open and the other two are blocked.
  s.fnLineaDespejada = [](const TVector3&, CSector*, const TVector3& b, CBicho*, CBicho*) { return b.y > 0; };
  test_support::ScopedValue<TServiciosUnidades> conOtros{g_ServiciosUnidades, s};
  e.v.MiraAlrededor();  // facing +x: the diagonals at 45 and 135 degrees are free
  // 0x6 has bits 1 and 2 set, one bit for each open diagonal.
  EXPECT_EQ(e.v.GetComposicionLugar(), 0x6);
}

TEST(Vigilador, SettingsRecordStatesAndDying) {
  CGestorMsb msb;
  msb.Init();
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  // Names only three settings, so the checks below cover both values that are read and values that
  // keep their defaults.
  mundo_prueba::Documento doc("[ .AMPL_NORMAL 90 .LONG_CORTA 250 .MAX_ANG_BARRIDO 30 ]");
  Escena e;
  e.v.Init(doc.Raiz());
  const Vigilador::TConfiguracion& c = e.v.Configuracion();
  EXPECT_EQ(c.aAmplNormal, 0x40000000u);
  // Absent from the record, so it stays at the default of 40 degrees; fLongLarga likewise stays at
  // 601.
  EXPECT_EQ(c.aAmplCorta, 0x1C71C71Cu);
  EXPECT_EQ(c.aMaxBarrido, Vigilador::GradosABinario(30.0f));
  EXPECT_FLOAT_EQ(c.fLongCorta, 250.0f);
  EXPECT_FLOAT_EQ(c.fLongLarga, 601.0f);

  e.v.SetBicho(&e.bicho);
  test_support::LogCapture log;
  e.v.FijaEnPunto({{1, 1, 0}, nullptr}, 0);
  EXPECT_EQ(e.v.GetEstadoEjecucion(), Vigilador::FALLADO_FIJANDO_EN_PUNTO);
  // State 2 is the failed one. Freeing the head afterwards takes it to 1, so a failure does not
  // stick to the watcher.
  EXPECT_EQ(e.v.GetEstado(), 2);
  EXPECT_TRUE(log.contains("ERR: Vigilador de VIGIA: Se ha intentado operar sobre una posicion con sector nulo"));
  e.v.SetCabezaLibre();
  EXPECT_EQ(e.v.GetEstado(), 1);
  EXPECT_FALSE(e.v.VeoTargetAhora(nullptr));
  EXPECT_TRUE(log.contains("Se ha pasado un target nulo"));

  e.v.MiraALosLados(3);
  // Three ticks leave the head at 3 * G12, still on its way out, so the death below has to cut
  // short an order in progress.
  e.Cabezas(3);
  e.bicho.m_uFlagsBicho |= FL_BICHO_MURIENDO;
  e.v.Run();
  EXPECT_EQ(e.v.GetEstadoEjecucion(), Vigilador::HACIENDO_NADA);
  // Bit 0 of the view's flags, raised when the unit was attached, is dropped in the same tick that
  // abandons the order.
  EXPECT_EQ(e.vista->m_uFlags & 1u, 0u);
}

// Fixing on a point, facing it and approaching it, in the test world: a point of the unit's own
// scenario starts the order with the direction to it; one of the other scenario is refused.
TEST(Vigilador, PointOrdersTakeTheirOwnScenarioAndRefuseTheOther) {
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado m;
  mundo_prueba::Documento doc(mundo_prueba::Fixture("MUNDO_PRUEBA.MSB"));
  ASSERT_EQ(m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
  CSector* patio = m.mundo.GetMapaSectores(0)->GetSector(100, 120, 0);
  CSector* casa = m.mundo.GetMapaSectores(1)->GetSector(20, 20, 0);
  ASSERT_NE(patio, nullptr);
  ASSERT_NE(casa, nullptr);
  // One order with the state expected right after it, for a point in the unit's scenario and for
  // one in the other. The lambdas give orders with different signatures a common shape.
  struct Caso {
    const char* szOrden;
    void (*fnOrden)(Vigilador&, const TDescriptorPos&);
    int32_t eEnMio, eEnOtro;
  };
  const Caso casos[] = {
      {"fix", [](Vigilador& v, const TDescriptorPos& p) { v.FijaEnPunto(p, 0); }, Vigilador::PREPARANDO_FIJANDO_EN_PUNTO,
       Vigilador::FALLADO_FIJANDO_EN_PUNTO},
      {"face", [](Vigilador& v, const TDescriptorPos& p) { v.Encara(p); }, Vigilador::PREPARANDO_ENCARANDO,
       Vigilador::FALLADO_ENCARANDO},
      {"approach", [](Vigilador& v, const TDescriptorPos& p) { v.AproximaAPunto(p, 0); },
       Vigilador::APROX_A_PUNTO_SIEMPRE, Vigilador::HACIENDO_NADA},
  };
  for (const Caso& c : casos) {
    Escena e;
    e.bicho.m_Pos = {{100, 80, 0}, m.mundo.GetMapaSectores(0)->GetSector(100, 80, 0)};
    e.bicho.m_iEscenario = 0;
    // From (100, 80) to (100, 120) the direction is (0, 40), a quarter turn from +x, hence
    // 0x40000000. No tick is run, so the states are those the order itself leaves.
    c.fnOrden(e.v, {{100, 120, 0}, patio});
    EXPECT_EQ(e.v.GetEstadoEjecucion(), c.eEnMio) << c.szOrden;
    if (c.eEnMio != Vigilador::APROX_A_PUNTO_SIEMPRE) {
      // Due north, to the single-precision conversion's few dozen binary units.
      EXPECT_LE(DiferenciaAngular(e.v.GetAnguloDeseado(), 0x40000000u), 64u) << c.szOrden;
    }
    test_support::LogCapture log;
    // Given while the first order is still pending, so the refusal must also replace that order's
    // state. Approaching falls back to doing nothing; the other two have failed states of their
    // own.
    c.fnOrden(e.v, {{20, 20, 0}, casa});
    EXPECT_EQ(e.v.GetEstadoEjecucion(), c.eEnOtro) << c.szOrden;
    EXPECT_EQ(e.v.GetAnguloCabeza(), 0u) << c.szOrden;
    EXPECT_TRUE(log.contains("ERR: Vigilador de VIGIA: Se ha intentado operar sobre una posicion de otro escenario"))
        << c.szOrden;
  }
}

// The body turn toward a fixed point: the window order at a low window, the cabin order when
// seated in a vehicle, else the plain turn.
TEST(Vigilador, TheBodyTurnsByTheWindowTheCabinOrThePlainOrder) {
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado m;
  mundo_prueba::Documento doc(mundo_prueba::Fixture("MUNDO_PRUEBA.MSB"));
  ASSERT_EQ(m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
  CSector* patio = m.mundo.GetMapaSectores(0)->GetSector(100, 120, 0);
  ASSERT_NE(patio, nullptr);
  // Starts from the current services and replaces only the path tool pair, so the rest stay as
  // they were. It is in force before any movement manager is set up.
  TServiciosMovimiento s = g_ServiciosMovimiento;
  s.fnCreaPathTool = []() -> PathTool* { return new PathToolPrueba; };
  s.fnDestruyePathTool = [](PathTool* p) { delete p; };
  test_support::ScopedValue<TServiciosMovimiento> conMovimiento{g_ServiciosMovimiento, s};
  // The last row sets both conditions at once and fixes the priority: the window order wins over
  // the cabin order.
  struct Caso {
    const char* szQue;
    bool bVentanaAbajo, bEnCabina;
    int32_t iSecuencia;
  };
  const Caso casos[] = {
      {"standing", false, false, GestorMovimiento::GIRAR},
      {"at a low window", true, false, GestorMovimiento::GIRAR_DESDE_VENTANA},
      {"seated in a vehicle", false, true, GestorMovimiento::GIRAR_DESDE_HABITACULO},
      {"at a low window inside a vehicle", true, true, GestorMovimiento::GIRAR_DESDE_VENTANA},
  };
  for (const Caso& c : casos) {
    // Declared first, so destroyed last: the motor, vehicle, window and managers below all die
    // before the unit and watcher that point at them.
    Escena e;
    MotorOrdenes motor;
    CBicho vehiculo, ventana;
    TInfoVentana info;
    ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    ventana.m_pInfoEspecial = &info;
    GestorEstadosLogicos gel;
    e.bicho.m_Pos = {{100, 80, 0}, m.mundo.GetMapaSectores(0)->GetSector(100, 80, 0)};
    e.bicho.m_iEscenario = 0;
    e.bicho.m_pMotor = &motor;
    ASSERT_EQ(gel.Init(nullptr), 0);
    gel.SetBicho(&e.bicho);
    e.bicho.m_pGEL = &gel;
    GestorMovimiento g;
    ASSERT_EQ(g.Init(nullptr), 0);
    ASSERT_EQ(g.SetBicho(&e.bicho), 0);
    // Must come before the order, because fixing on the point already issues the body turn;
    // m_iSecuencia is read without a single tick.
    e.v.SetGestorMovimiento(&g);
    {
      test_support::LogCapture log;
      if (c.bVentanaAbajo) gel.SetEstado(EL_VENTANA_ABAJO, &ventana);
    }
    if (c.bEnCabina) e.bicho.m_pHabitaculoDentro = &vehiculo;
    e.v.FijaEnPunto({{100, 120, 0}, patio}, 0);
    EXPECT_EQ(e.v.GetEstadoEjecucion(), Vigilador::PREPARANDO_FIJANDO_EN_PUNTO) << c.szQue;
    EXPECT_EQ(g.m_iSecuencia, c.iSecuencia) << c.szQue;
    // The watcher lets go of the manager before it is shut down, and the unit's pointers are
    // cleared before the objects they refer to leave scope.
    e.v.QuitaGestorMovimiento();
    g.Termina();
    g.Libera();
    e.bicho.m_pHabitaculoDentro = nullptr;
    e.bicho.m_pGEL = nullptr;
    e.bicho.m_pMotor = nullptr;
  }
}

// Looking around seated in a vehicle: the probes start from the sector the vehicle's map gives at
// the unit's place, not from the sector the unit last stood on.
TEST(Vigilador, LookingAroundInAVehicleFindsTheSectorInTheVehiclesMap) {
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado m;
  mundo_prueba::Documento doc(mundo_prueba::Fixture("MUNDO_PRUEBA.MSB"));
  ASSERT_EQ(m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
  CMapaSectores* patio = m.mundo.GetMapaSectores(0);
  CSector* bajoVehiculo = patio->GetSector(100, 80, 0);
  CSector* bajoUnidad = patio->GetSector(300, 80, 0);  // across the fence from the vehicle's
  CSector* casa = m.mundo.GetMapaSectores(1)->GetSector(20, 20, 0);
  ASSERT_NE(bajoVehiculo, nullptr);
  ASSERT_NE(bajoUnidad, nullptr);
  // If both places shared a sector, the vehicle row could not tell the vehicle's place from the
  // unit's.
  ASSERT_NE(bajoVehiculo, bajoUnidad);
  ASSERT_NE(casa, nullptr);
  // Static, so the lambda can use it without a capture. It outlives the test body, hence the
  // clearing here and before each order.
  static std::vector<CSector*> desde;
  desde.clear();
  TServiciosUnidades s;
  // Records the sector each probe starts from and reports the line as free, so all four diagonals
  // are probed and counted.
  s.fnLineaDespejada = [](const TVector3&, CSector* pA, const TVector3&, CBicho*, CBicho*) {
    desde.push_back(pA);
    return true;
  };
  test_support::ScopedValue<TServiciosUnidades> conServicios{g_ServiciosUnidades, s};
  struct Caso {
    const char* szQue;
    bool bEnVehiculo;
    CSector* pSectorVehiculo;
    CSector* pEsperado;
  };
  // On foot the stored sector is used even though it is stale. In a vehicle, its sector only leads
  // to the map, which is then asked at the unit's (300, 80). Without a vehicle sector the probes
  // still run, from null.
  const Caso casos[] = {
      {"on foot: its own sector", false, bajoVehiculo, casa},
      {"in a vehicle: the vehicle's map at its place", true, bajoVehiculo, bajoUnidad},
      {"in a vehicle without a sector: none", true, nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    Escena e;
    CBicho vehiculo;
    vehiculo.m_Pos = {{100, 80, 0}, c.pSectorVehiculo};
    e.bicho.m_Pos = {{300, 80, 0}, casa};  // stale: the sector it stood on in the other scenario
    if (c.bEnVehiculo) e.bicho.m_pHabitaculoDentro = &vehiculo;
    desde.clear();
    e.v.MiraAlrededor();
    EXPECT_EQ(e.v.GetComposicionLugar(), 0xF) << c.szQue;
    // Looking around sends exactly four probes, and all of them must start from the same sector.
    EXPECT_EQ(desde, std::vector<CSector*>(4, c.pEsperado)) << c.szQue;
    // vehiculo is destroyed before e, so the unit must not keep pointing at it.
    e.bicho.m_pHabitaculoDentro = nullptr;
  }
}

// The conversions against tools/fixtures/make_vigilador_angulos.py.
TEST(Vigilador, AnglesMatchTheDoublePrecisionReference) {
  // A line holds a kind, one number for "grados" or two for a direction, a separator word and the
  // expected binary angle.
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/vigilador/angulos.txt");
  ASSERT_TRUE(in.good());
  std::string linea;
  int n = 0;
  while (std::getline(in, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream ss(linea);
    std::string tipo, igual;
    double a = 0, b = 0;
    uint64_t esperado = 0;
    ss >> tipo >> a;
    if (tipo == "grados") {
      ss >> igual >> esperado;
      // The inputs are narrowed to float because that is what the conversions work on. The results
      // must match to the unit, without the margin allowed for directions above.
      EXPECT_EQ(Vigilador::GradosABinario(float(a)), uint32_t(esperado)) << linea;
    } else {
      ss >> b >> igual >> esperado;
      EXPECT_EQ(Vigilador::AnguloDireccion(float(a), float(b)), uint32_t(esperado)) << linea;
    }
    ++n;
  }
  // Guards against a cut or empty fixture, which would otherwise pass with few or no comparisons.
  EXPECT_EQ(n, 32);
}

}  // namespace

}  // namespace VELTA_UNICO
