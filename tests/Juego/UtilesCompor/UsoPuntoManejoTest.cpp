// The handling-point user: points by usage kind and descriptor, arrival, a moving target, the
// turn on arrival, failures, the panel and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/UsoPuntoManejo.h"
#include "PathToolPrueba.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Turns as the test says, and takes standing only where the test's rule says.
struct MotorGiro final : Motor {
  void Gira(uint32_t a) override {
    giros.push_back(a);
    m_eEstadoOrden = estado;
  }
  bool PuedeAdoptarEstadoFisicoEn(TEstadoFisico, intptr_t iPunto, CSector*) const override {
    return acepta && acepta(*reinterpret_cast<const TVector3*>(iPunto));
  }
  std::vector<uint32_t> giros;
  int32_t estado = EJECUTANDO;
  std::function<bool(const TVector3&)> acepta;
};

// A lift's motor: where it stands between its stops.
struct MotorAscensor final : Motor {
  float GetParamMovimiento() const override { return fParam; }
  float fParam = 0.0f;
};

// What the target is for a case.
enum TObjetivo { SOLO, PUERTA, VENTANA, ESCALA_FIJA, ESCALA_ENROLLADA, ESCALA_DESENROLLADA, ESCALA_SOBRE_VALLA,
                 ASCENSOR_ABAJO, ASCENSOR_ARRIBA, ASCENSOR_MEDIO, CABINA };

struct PuntoManejo : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;
  std::unique_ptr<CMapasSectores> mapas;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  CBicho yo, objetivo;
  Cilindro cilYo, cilObj;
  MotorGiro motor;
  MotorAscensor motorAscensor;
  PathToolPrueba pt;
  CUsoPuntoManejo u;
  TInfoPuerta puerta;
  TInfoVentana ventana;
  TInfoEscala escala{};
  CMapaSectores* m = nullptr;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 20, 0));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    cilYo.Init(1.8f, 0.3f);
    cilObj.Init(2, 1);
    yo.SetToken("SOLDADO");
    yo.m_Pos = {{4, 10, 0}, m->GetSector2D(4, 10)};
    yo.m_pVolColision = &cilYo;
    yo.m_pMotor = &motor;
    yo.m_eEstadoFisico = FST_ANDANDO;
    yo.m_fRadioExtraManejo = 0.5f;
    objetivo.SetToken("CAJA");
    objetivo.m_Pos = {{10, 10, 0}, m->GetSector2D(10, 10)};
    objetivo.m_pVolColision = &cilObj;
    ASSERT_EQ(u.SetBicho(&yo), 0);
    u.SetPathTool(&pt);
  }
  void TearDown() override {
    yo.m_pVolColision = objetivo.m_pVolColision = nullptr;
    yo.m_pMotor = objetivo.m_pMotor = nullptr;
    objetivo.m_pInfoEspecial = nullptr;
    delete objetivo.m_pPuntoManejo;
    objetivo.m_pPuntoManejo = nullptr;
    delete objetivo.m_pHabitaculo;
    objetivo.m_pHabitaculo = nullptr;
  }
  int32_t Ve(int32_t iUso, uint8_t bGirar = 0) { return u.Ve(&objetivo, iUso, 2.0f, 0, 0, 0.0f, 1, 43, bGirar); }
  void Descriptor(int32_t iTipo, float fGrados = 0) {
    delete objetivo.m_pPuntoManejo;
    objetivo.m_pPuntoManejo = nullptr;
    if (!iTipo) return;
    objetivo.m_pPuntoManejo = new CPuntoManejo();
    objetivo.m_pPuntoManejo->m_iTipo = iTipo;
    objetivo.m_pPuntoManejo->m_aAngulo = det::angle_from_degrees(fGrados);
    objetivo.m_pPuntoManejo->m_vAbajo = {-3, 0, 0};
    objetivo.m_pPuntoManejo->m_vArriba = {3, 0, 0};
    objetivo.m_pPuntoManejo->m_Puntos = {{{-4, 0, 0}, 0}, {{0, 4, 0}, 1}, {{0, -4, 0}, 2}};
    objetivo.m_pPuntoManejo->m_bInicializado = 1;
  }
  CSector* S(float x, float y) const { return m->GetSector2D(x, y); }
  // A cabin of three seats: the driver's (0) at the centre, 1 north and 2 south of it.
  CHabitaculo& Cabina() {
    delete objetivo.m_pHabitaculo;
    objetivo.m_pHabitaculo = new CHabitaculo();
    mundo_prueba::Documento d(
        "[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND ) ] [ .XYZ_DENTRO ( 0 1 0 ) ] [ .XYZ_DENTRO ( 0 -1 0 ) ] ) ]");
    EXPECT_EQ(objetivo.m_pHabitaculo->Init(&objetivo, d.Raiz()), 0);
    return *objetivo.m_pHabitaculo;
  }
  void Prepara(TObjetivo t) {
    objetivo.m_eTipoInfoEspecial = INFO_ESPECIAL_NINGUNO;
    objetivo.m_pInfoEspecial = nullptr;
    objetivo.m_pMotor = nullptr;
    delete objetivo.m_pHabitaculo;
    objetivo.m_pHabitaculo = nullptr;
    escala = TInfoEscala{};
    switch (t) {
      case PUERTA:
        puerta.m_PuntoParaAbrir = {{10, 14, 0}, S(10, 14)};
        objetivo.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
        objetivo.m_pInfoEspecial = &puerta;
        break;
      case VENTANA:
        ventana.m_pPropia = &objetivo;
        ventana.m_vEmpiezaSalto = {16, 10, 0};
        ventana.m_bTieneEmpiezaSalto = 1;
        objetivo.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
        objetivo.m_pInfoEspecial = &ventana;
        break;
      case ESCALA_FIJA:
      case ESCALA_ENROLLADA:
      case ESCALA_DESENROLLADA:
      case ESCALA_SOBRE_VALLA:
        escala.bPortatil = t != ESCALA_FIJA;
        escala.bDesenrollada = t == ESCALA_DESENROLLADA || t == ESCALA_SOBRE_VALLA;
        escala.bSobreValla = t == ESCALA_SOBRE_VALLA;
        escala.PuntoAlto = {15, 15, 0};
        escala.pSecAlto = S(15, 15);
        escala.posEnrollada = {12, 3, 0, S(12, 3), det::angle_from_degrees(45)};
        objetivo.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA_PORTATIL;
        objetivo.m_pInfoEspecial = &escala;
        break;
      case ASCENSOR_ABAJO:
      case ASCENSOR_ARRIBA:
      case ASCENSOR_MEDIO:
        motorAscensor.fParam = t == ASCENSOR_ABAJO ? 0.2f : t == ASCENSOR_ARRIBA ? 0.8f : 0.5f;
        objetivo.m_pMotor = &motorAscensor;
        break;
      case CABINA:
        Cabina();
        break;
      default:
        break;
    }
  }
};

// Every rule of the first computation, by usage kind and descriptor kind, on a target 1 in radius
// at (10 10) facing east and an owner west of it at (4 10). Approach: the target's outline toward
// the owner pushed out by 0.01; the solid point: the two radii apart. The descriptor's entries:
// (-4 0) for seat 0, (0 4) for seat 1, (0 -4) for seat 2; a lift's stops 3 west and 3 east.
TEST_F(PuntoManejo, PointsByUsageAndDescriptor) {
  constexpr int32_t NINGUNO = 0;
  struct Caso {
    const char* nombre;
    int32_t iUso, iDescriptor;
    TObjetivo eObjetivo;
    bool bPunto;
    float x, y;
    int32_t iGrados = -1;  // the point angle asked for, when the rule gives one
  };
  using CP = CPuntoManejo;
  const Caso casos[] = {
      {"0: own position", 0, NINGUNO, SOLO, true, 10, 10},
      {"0: solid point", 0, CP::SOLIDO_SIMPLE, SOLO, true, 8.7f, 10},
      {"0: position", 0, CP::SOLIDO_SIMPLE_ASEGURA_LLEGADA, SOLO, true, 10, 10},
      {"0: position and the descriptor's angle", 0, CP::SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO, SOLO, true, 10, 10},
      {"0: approach without line test", 0, CP::APROXIMACION_A_PELO, SOLO, true, 8.99f, 10},
      {"0: approach with line test", 0, CP::APROXIMACION, SOLO, true, 8.99f, 10},
      {"0: a boat's seat", 0, CP::ZODIAC, CABINA, true, 10, 11.01f},
      {"0: the nearest entry", 0, CP::PRECONFIGURADO, SOLO, true, 6, 10},
      {"0: a cabin's seat", 0, CP::PRECONFIGURADO_HABITACULO, CABINA, true, 10, 11.01f},
      {"0: a seat without a cabin", 0, CP::PRECONFIGURADO_HABITACULO, SOLO, false, 0, 0},
      {"0: the lift below half way", 0, CP::ASCENSOR, ASCENSOR_ABAJO, true, 7, 10},
      {"0: the lift above half way", 0, CP::ASCENSOR, ASCENSOR_ARRIBA, true, 13, 10},
      {"0: the lift exactly half way", 0, CP::ASCENSOR, ASCENSOR_MEDIO, false, 0, 0},
      {"0: no ladder point", 0, CP::ESCALA_DESENROLLABLE, ESCALA_DESENROLLADA, false, 0, 0},
      {"0: no window point", 0, CP::VENTANA, VENTANA, false, 0, 0},
      {"1: nothing without descriptor", 1, NINGUNO, SOLO, false, 0, 0},
      {"1: a seat placed with its own angle", 1, CP::PRECONFIGURADO_HABITACULO, CABINA, true, 10, 14},
      {"1: no plain position", 1, CP::SOLIDO_SIMPLE_ASEGURA_LLEGADA, SOLO, false, 0, 0},
      {"2: approach with line test", 2, NINGUNO, SOLO, true, 8.99f, 10},
      {"2: a seat is approached (from 4 12)", 2, CP::PRECONFIGURADO_HABITACULO, CABINA, true, 9.0418f, 10.3194f},
      {"2: a ladder is approached", 2, CP::ESCALA_DESENROLLABLE, ESCALA_DESENROLLADA, true, 8.99f, 10},
      {"2: a window's position", 2, CP::VENTANA, VENTANA, true, 10, 10},
      {"3: the door's opening point, facing it", 3, NINGUNO, PUERTA, true, 10, 14, 180},
      {"3: the same with a descriptor", 3, CP::APROXIMACION, PUERTA, true, 10, 14, 180},
      {"3: no door", 3, NINGUNO, SOLO, false, 0, 0},
      {"4: own position", 4, NINGUNO, SOLO, true, 10, 10},
      {"4: the nearest entry", 4, CP::PRECONFIGURADO, SOLO, true, 6, 10},
      {"4: nothing else", 4, CP::SOLIDO_SIMPLE_ASEGURA_LLEGADA, SOLO, false, 0, 0},
      {"5: approach with line test", 5, NINGUNO, SOLO, true, 8.99f, 10},
      {"5: position", 5, CP::SOLIDO_SIMPLE, SOLO, true, 10, 10},
      {"5: no approach descriptor", 5, CP::APROXIMACION, SOLO, false, 0, 0},
      {"6: approach with line test", 6, NINGUNO, SOLO, true, 8.99f, 10},
      {"6: a rolled rope ladder is approached", 6, CP::ESCALA_DESENROLLABLE, ESCALA_ENROLLADA, true, 8.99f, 10},
      {"6: an unrolled one where it lies rolled up", 6, CP::ESCALA_DESENROLLABLE, ESCALA_DESENROLLADA, true, 12, 3, 45},
      {"6: one over a fence at its far end", 6, CP::ESCALA_DESENROLLABLE, ESCALA_SOBRE_VALLA, true, 15, 15},
      {"6: not a rope ladder", 6, CP::ESCALA_DESENROLLABLE, ESCALA_FIJA, false, 0, 0},
      {"6: no window point", 6, CP::VENTANA, VENTANA, false, 0, 0},
      {"7: facing the window", 7, CP::VENTANA, VENTANA, true, 10, 10, 180},
      {"7: nothing without the window's descriptor", 7, NINGUNO, VENTANA, false, 0, 0},
      {"8: the jump's start (no jump sequence)", 8, CP::VENTANA, VENTANA, true, 16, 10, 180},
      {"9: the jump's start", 9, CP::VENTANA, VENTANA, true, 16, 10, 180},
      {"10: facing the window", 10, CP::VENTANA, VENTANA, true, 10, 10, 180},
      {"11: the window's point", 11, CP::VENTANA, VENTANA, true, 10, 10, 180},
      {"11: no window record", 11, CP::VENTANA, SOLO, false, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Prepara(c.eObjetivo);
    Descriptor(c.iDescriptor);
    yo.m_Pos.vPos = {4, c.eObjetivo == CABINA ? 12.0f : 10.0f, 0};
    pt.pedidos.clear();
    u.m_aPunto = 0;
    ASSERT_EQ(Ve(c.iUso), c.bPunto ? 0 : 1);
    if (!c.bPunto) {
      EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
      EXPECT_TRUE(pt.pedidos.empty());
      continue;
    }
    ASSERT_EQ(pt.pedidos.size(), 1u);
    EXPECT_NEAR(pt.pedidos[0].x, c.x, 1e-4f);
    EXPECT_NEAR(pt.pedidos[0].y, c.y, 1e-4f);
    if (c.iGrados >= 0) { EXPECT_EQ(u.m_aPunto, det::angle_from_degrees(c.iGrados)); }
  }
}

// Recomputation: kinds 0, 1, 3, 4 and 7 to 11 need a change of the target (or of its cabin's
// occupancy for seats), 2, 5 and 6 recompute anyway; usage 0 knows no approach or lift
// descriptor and usage 2 no ladder; a street jump's window point is found from where the window
// stands.
TEST_F(PuntoManejo, RecomputationNeedsAChangeWhereTheTableSaysSo) {
  using CP = CPuntoManejo;
  struct Caso {
    const char* nombre;
    int32_t iUso, iDescriptor;
    TObjetivo eObjetivo;
    enum { QUIETO, MOVIDO, ASIENTO_OCUPADO } eCambio;
    bool bPunto;
    float x, y;
  };
  const Caso casos[] = {
      {"0 unchanged", 0, 0, SOLO, Caso::QUIETO, false, 0, 0},
      {"0 moved", 0, 0, SOLO, Caso::MOVIDO, true, 11, 10},
      {"0 approach moved", 0, CP::APROXIMACION, SOLO, Caso::MOVIDO, false, 0, 0},
      {"0 lift moved", 0, CP::ASCENSOR, ASCENSOR_ABAJO, Caso::MOVIDO, false, 0, 0},
      {"0 seat unchanged", 0, CP::PRECONFIGURADO_HABITACULO, CABINA, Caso::QUIETO, false, 0, 0},
      {"0 seat taken meanwhile", 0, CP::PRECONFIGURADO_HABITACULO, CABINA, Caso::ASIENTO_OCUPADO, true, 10, 8.99f},
      {"2 unchanged", 2, 0, SOLO, Caso::QUIETO, true, 8.99f, 10},
      {"2 ladder moved", 2, CP::ESCALA_DESENROLLABLE, ESCALA_DESENROLLADA, Caso::MOVIDO, false, 0, 0},
      {"3 door unchanged", 3, 0, PUERTA, Caso::QUIETO, false, 0, 0},
      {"5 unchanged", 5, 0, SOLO, Caso::QUIETO, true, 8.99f, 10},
      {"6 unchanged", 6, 0, SOLO, Caso::QUIETO, true, 8.99f, 10},
      {"7 window moved", 7, CP::VENTANA, VENTANA, Caso::MOVIDO, true, 11, 10},
      {"9 window unchanged", 9, CP::VENTANA, VENTANA, Caso::QUIETO, false, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Prepara(c.eObjetivo);
    Descriptor(c.iDescriptor);
    objetivo.m_Pos.vPos = {10, 10, 0};
    yo.m_Pos.vPos = {4, c.eObjetivo == CABINA ? 12.0f : 10.0f, 0};
    ASSERT_EQ(Ve(c.iUso), 0);
    if (c.eCambio == Caso::MOVIDO) objetivo.m_Pos.vPos.x = 11;
    // Another unit takes the seat the owner was going to.
    CBicho otro;
    if (c.eCambio == Caso::ASIENTO_OCUPADO) {
      objetivo.m_pHabitaculo->GetAsiento(0)->bUsado = 1;
      ASSERT_NE(objetivo.m_pHabitaculo->MeteBicho(&otro, FST_ANDANDO), nullptr);
    }
    TVector3 v{0, 0, 0};
    CSector* pSector = nullptr;
    ASSERT_EQ(u.CalculaPunto(true, &v, &pSector), c.bPunto);
    if (c.eCambio == Caso::ASIENTO_OCUPADO) objetivo.m_pHabitaculo->SacaBicho(&otro, FST_ANDANDO, false);
    if (!c.bPunto) continue;
    EXPECT_NE(pSector, nullptr);
    EXPECT_NEAR(v.x, c.x, 1e-4f);
    EXPECT_NEAR(v.y, c.y, 1e-4f);
  }
}

// The seat choice on the three-seat cabin, the owner at (4 12): the nearest reachable free seat
// boards at the cabin's outline in its entry's direction and is reserved; the driver's seat only
// when nothing else is free, or at once for a unit already aboard; an entry out of reach is
// brought back to where a line from its seat reaches; a motor that refuses some entries sorts
// them, a taken entry it takes standing in for a free one it refuses.
TEST_F(PuntoManejo, SeatChoiceTakesTheNearestReachableFreeSeat) {
  using CP = CPuntoManejo;
  struct Caso {
    const char* nombre;
    int32_t iDescriptor;
    std::vector<int32_t> ocupados;
    bool bDentro;               // the owner rides in seat 2
    bool bFueraDeAlcance;       // seat 1's entry lies beyond the map's edge
    bool bMotorSoloAlSur;       // the owner's motor takes only entries south of the cabin's centre
    bool bPunto;
    float x, y;
    int32_t iReservado;
  };
  const Caso casos[] = {
      {"nearest reachable", CP::PRECONFIGURADO_HABITACULO, {}, false, false, false, true, 10, 11.01f, 1},
      {"the next one when it is taken", CP::PRECONFIGURADO_HABITACULO, {1}, false, false, false, true, 10, 8.99f, 2},
      {"the driver's when nothing else is free", CP::PRECONFIGURADO_HABITACULO, {1, 2}, false, false, false, true,
       8.99f, 10, 0},
      {"all taken", CP::PRECONFIGURADO_HABITACULO, {0, 1, 2}, false, false, false, false, 0, 0, -1},
      {"the driver's at once for one aboard", CP::PRECONFIGURADO_HABITACULO, {}, true, false, false, true, 8.99f, 10,
       0},
      {"nothing free for one aboard", CP::PRECONFIGURADO_HABITACULO, {0, 1}, true, false, false, false, 0, 0, -1},
      {"out of reach: brought in", CP::PRECONFIGURADO_HABITACULO, {0, 2}, false, true, false, true, 10, 19.8f, 1},
      {"mixed: the free entry the motor takes", CP::ZODIAC, {}, false, false, true, true, 10, 8.99f, 2},
      {"mixed: a taken one stands in for a refused free one", CP::ZODIAC, {2}, false, false, true, true, 10, 8.99f,
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CHabitaculo& h = Cabina();
    Descriptor(c.iDescriptor);
    if (c.bFueraDeAlcance) objetivo.m_pPuntoManejo->m_Puntos[1].vPos = {0, 15, 0};
    // Entries in the order seat 1, seat 0, seat 2: an owner aboard stops at seat 0's.
    std::swap(objetivo.m_pPuntoManejo->m_Puntos[0], objetivo.m_pPuntoManejo->m_Puntos[1]);
    if (c.bDentro) {
      h.GetAsiento(0)->bUsado = h.GetAsiento(1)->bUsado = 1;
      ASSERT_NE(h.MeteBicho(&yo, FST_ANDANDO), nullptr);
      h.GetAsiento(0)->bUsado = h.GetAsiento(1)->bUsado = 0;
    }
    for (int32_t i : c.ocupados) h.GetAsiento(i)->bUsado = 1;
    motor.acepta = nullptr;
    if (c.bMotorSoloAlSur) motor.acepta = [](const TVector3& p) { return p.y < 10.0f; };
    yo.m_Pos = {{4, 12, 0}, S(4, 12)};
    pt.pedidos.clear();
    ASSERT_EQ(Ve(0), c.bPunto ? 0 : 1);
    if (c.bDentro) h.SacaBicho(&yo, FST_ANDANDO, false);
    if (!c.bPunto) continue;
    ASSERT_EQ(pt.pedidos.size(), 1u);
    EXPECT_NEAR(pt.pedidos[0].x, c.x, 0.25f);
    EXPECT_NEAR(pt.pedidos[0].y, c.y, 0.25f);
    ASSERT_EQ(h.GetReservas().Num(), 1);
    EXPECT_EQ(h.GetReservas().Primero()->m_Elemento->pBicho, &yo);
    EXPECT_EQ(h.GetReservas().Primero()->m_Elemento->iAsiento, c.iReservado);
  }
}

TEST_F(PuntoManejo, ArrivesWithinReachAndFollowsAMovingTarget) {
  ASSERT_EQ(Ve(0), 0);
  pt.estado = PathTool::EJECUTANDO;
  u.Run();
  EXPECT_EQ(pt.pedidos.size(), 1u) << "nothing changed: no new request";
  // The target moves every tick: the straight request goes out again each time.
  for (int i = 1; i <= 3; ++i) {
    objetivo.m_Pos.vPos.x = 10.0f + float(i);
    u.Run();
    ASSERT_EQ(pt.pedidos.size(), size_t(1 + i));
    EXPECT_EQ(pt.pedidos.back().x, 10.0f + float(i));
    EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::EJECUTANDO);
  }
  // Within reach (0.5 from the owner's outline to the target's centre): done, path tool stopped.
  yo.m_Pos.vPos.x = 12.4f;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
  EXPECT_NE(pt.traza.find("Para;"), std::string::npos);
}

TEST_F(PuntoManejo, AWalkEndingOutOfReachOfAStillTargetFails) {
  ASSERT_EQ(Ve(0), 0);
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
  // A failed walk fails too.
  ASSERT_EQ(Ve(2), 0);
  pt.estado = PathTool::FALLADO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
  pt.rechaza = true;
  EXPECT_EQ(Ve(0), 1) << "a refused path";
}

TEST_F(PuntoManejo, TurnsToThePointAngleOnArrival) {
  // Kind 3: the target's own position with the descriptor's angle; arrival is the path tool's.
  Descriptor(CPuntoManejo::SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO, 90);
  objetivo.m_aAngulo = det::angle_from_degrees(30);
  ASSERT_EQ(Ve(0, 1), 0);
  EXPECT_TRUE(motor.giros.empty());
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  ASSERT_EQ(motor.giros.size(), 1u);
  EXPECT_EQ(motor.giros[0], det::angle_from_degrees(30) + det::angle_from_degrees(90));
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::EJECUTANDO);
  EXPECT_EQ(u.m_bGirando, 1);
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::EJECUTANDO);
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
  // A turn the motor fails at once fails the user.
  motor.estado = Motor::FALLADO;
  ASSERT_EQ(Ve(0, 1), 0);
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
}

TEST_F(PuntoManejo, BrakeStopPanelAndRecord) {
  ASSERT_EQ(Ve(2), 0);
  u.Frena();
  EXPECT_EQ(u.m_bFrenando, 1);
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO) << "a braked walk that ended is done";

  DebugTraceList traza;
  traza.Init();
  ASSERT_TRUE(u.DebugInfo(&traza));
  EXPECT_STREQ(traza.GetTitulo(0), "CUsoPuntoManejo: ");
  EXPECT_STREQ(traza.GetBody(0), "Estado del modo sencillo: CUMPLIDO");

  TablaBichos tabla;
  tabla.Anota(&yo);
  tabla.Anota(&objetivo);
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria s;
  ASSERT_EQ(u.grabacarga(true, &s, &pt), 0);
  CUsoPuntoManejo v;
  ASSERT_EQ(v.grabacarga(false, &s, &pt), 0);
  EXPECT_EQ(v.m_pObjetivo, &objetivo);
  EXPECT_EQ(v.m_pPathTool, &pt);
  EXPECT_EQ(v.m_iUso, 2);
  StreamMemoria t;
  ASSERT_EQ(v.grabacarga(true, &t, &pt), 0);
  EXPECT_EQ(t.datos, s.datos);
  // A usage kind outside the table is refused.
  u.m_iUso = 12;
  StreamMemoria roto;
  ASSERT_EQ(u.grabacarga(true, &roto, &pt), 0);
  CUsoPuntoManejo w;
  EXPECT_EQ(w.grabacarga(false, &roto, &pt), 1);
  EXPECT_EQ(w.m_bInicializado, 0);
  StreamMemoria corto;
  corto.datos.assign(s.datos.begin(), s.datos.end() - 3);
  EXPECT_EQ(w.grabacarga(false, &corto, &pt), 1);
  u.Para();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
}

}  // namespace

}  // namespace VELTA_UNICO
