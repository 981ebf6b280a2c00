// The movement manager: tables, stepping loop, orders, control handlers and the GMOV record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "../../Support/CapturaLog.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "PathToolPrueba.h"

namespace VELTA_UNICO {

namespace {

// Points to the newest tool handed to a manager, which is the one that must be scripted. It is a
// separate variable from the one of the same name in the other test, as both are in unnamed
// namespaces.
PathToolPrueba* g_pUltima = nullptr;
PathTool* CreaPrueba() { return g_pUltima = new PathToolPrueba; }
void DestruyePrueba(PathTool* p) { delete p; }

// Joins a manager to a unit with a recording motor and a scripted path tool. Nothing moves by
// itself: a test sets what the tool or motor reports, calls Run, and checks the state and the
// recorded calls.
struct GestorMovimientoPrueba : ::testing::Test {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = CreaPrueba;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePrueba;
    bicho.SetToken("SOLDADO");
    bicho.m_pMotor = &motor;
    ASSERT_EQ(g.Init(nullptr), 0);
    ASSERT_EQ(g.SetBicho(&bicho), 0);
    pt = g_pUltima;
  }
  // The manager is shut down while the test services and the motor are still attached. The motor
  // is then taken off the unit because it is destroyed before it, and the services are restored
  // last.
  void TearDown() override {
    g.Termina();
    g.Libera();
    bicho.m_pMotor = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  const char* Primitiva() const { return GestorMovimiento::Primitivas()[g.IndicePrimitivaActual()].szNombre; }

  TServiciosMovimiento anterior;
  CBicho bicho;
  MotorOrdenes motor;
  GestorMovimiento g;
  PathToolPrueba* pt = nullptr;
  const TDescriptorPos destino = {{10.0f, 20.0f, 0.0f}, nullptr};
};

// A sequence is a list of bytes, each an index into the primitive table. Checking every byte
// against NUM_PRIMITIVAS keeps the stepping loop from indexing outside that table, and the closing
// 0 is the index of Nula.
TEST(TablasMovimiento, SequenceLengthsAndNames) {
  // One length per sequence number, 0 to 23, with the closing Nula counted. The first, of length
  // 1, is therefore Nula alone. A new sequence needs its entry here, or the loop reads past the
  // array.
  const int32_t kLongitudes[] = {1, 2, 13, 15, 17, 19, 13, 21, 20, 16, 7, 3, 7, 10, 5, 11, 4, 15, 4, 4, 3, 11, 3, 3};
  for (int32_t i = 0; i < GestorMovimiento::NUM_SECUENCIAS; ++i) {
    EXPECT_EQ(GestorMovimiento::LongitudSecuencia(i), kLongitudes[i]) << GestorMovimiento::NombreSecuencia(i);
    const uint8_t* p = GestorMovimiento::Secuencia(i);
    const int32_t n = GestorMovimiento::LongitudSecuencia(i);
    EXPECT_EQ(p[n - 1], 0) << "every list ends in Nula";
    for (int32_t k = 0; k < n; ++k) EXPECT_LT(p[k], GestorMovimiento::NUM_PRIMITIVAS);
  }
  EXPECT_STREQ(GestorMovimiento::NombreSecuencia(24), "Desconocida");
  EXPECT_STREQ(GestorMovimiento::NombreEstado(0), "Inactivo");
  EXPECT_STREQ(GestorMovimiento::NombreEstado(9), "Desconocido");
  const GestorMovimiento::TPrimitiva* t = GestorMovimiento::Primitivas();
  EXPECT_STREQ(t[0].szNombre, "Nula");
  EXPECT_STREQ(t[41].szNombre, "Cumple");
  EXPECT_STREQ(t[52].szNombre, "EsperaFrenadaPM");
  int32_t iPisadas = 0;
  for (int32_t i = 0; i < GestorMovimiento::NUM_PRIMITIVAS; ++i) iPisadas += t[i].bPisadas;
  EXPECT_EQ(iPisadas, 4);
}

// The per-tick step-sound test reads a mask of each sequence: it must answer as the primitive table
// does at every position, past a sequence's end and with no sequence (Nula's answer).
TEST(TablasMovimiento, StepSoundMaskAnswersAsThePrimitiveTable) {
  // A bare manager is enough, since the answer depends only on m_iSecuencia and on m_uFlags, whose
  // low byte is the position within the sequence.
  GestorMovimiento g;
  const GestorMovimiento::TPrimitiva* t = GestorMovimiento::Primitivas();
  int32_t iConPisadas = 0;
  // Two numbers below the valid range and two above it, 24 being the first invalid one, are tried
  // before the real sequences are added.
  std::vector<int32_t> secuencias = {-1000, -1, GestorMovimiento::NUM_SECUENCIAS, 1000};
  for (int32_t i = 0; i < GestorMovimiento::NUM_SECUENCIAS; ++i) secuencias.push_back(i);
  for (int32_t iSecuencia : secuencias) {
    for (uint32_t uOtros : {0u, 0xABCD00u})  // the flag bits above the position play no part
      for (uint32_t uPosicion = 0; uPosicion < 256; ++uPosicion) {
        g.m_iSecuencia = iSecuencia;
        g.m_uFlags = uOtros | uPosicion;
        // The reference answer takes the long way, from sequence and position to primitive and
        // then to its flag. The quick test must agree with it for all 256 positions.
        const bool bTabla = t[g.IndicePrimitivaActual()].bPisadas != 0;
        EXPECT_EQ(g.PrimitivaActualConPisadas(), bTabla) << "sequence " << iSecuencia << " position " << uPosicion;
        iConPisadas += bTabla;
      }
  }
  // Puts the manager back to sequence 0 and no flags before it is destroyed, as the loop leaves
  // arbitrary values in both.
  g.m_iSecuencia = 0;
  g.m_uFlags = 0;
  // Without this the comparison could pass with both sides false everywhere and prove nothing.
  EXPECT_GT(iConPisadas, 0) << "no walking primitive was reached";
}

// A new manager has no sequence to go on with, so resuming it does not leave it running for ever:
// the next Run ends it as failed.
TEST_F(GestorMovimientoPrueba, PausedBeforeTheFirstOrderAndResumeFails) {
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::PAUSADO);
  g.Reanuda();
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::FALLADO);
}

// The scripted states are reported in turn. RUTA_ALTERADA is not a failure: it sends the order
// back to request the same walk again, which gives the second entry in pedidos, and only CUMPLIDO
// ends it.
TEST_F(GestorMovimientoPrueba, IrAPuntoWalksThroughBlockBAndEndsDone) {
  pt->estados = {PathTool::EJECUTANDO, PathTool::RUTA_ALTERADA, PathTool::EJECUTANDO, PathTool::CUMPLIDO};
  EXPECT_EQ(g.IrAPunto(destino, 2.0f, 0, 0, 0, 7, 43), 0);
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
  EXPECT_STREQ(Primitiva(), "EsperaPathTool");
  ASSERT_EQ(pt->pedidos.size(), 1u);
  EXPECT_FLOAT_EQ(pt->pedidos[0].x, 10.0f);
  g.Run();  // still executing
  g.Run();  // route altered: asked again
  EXPECT_EQ(pt->pedidos.size(), 2u);
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
  g.Run();
  g.Run();  // done
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  EXPECT_TRUE(g.HaTerminado());
  g.Run();  // a finished order steps nothing
  EXPECT_EQ(pt->pedidos.size(), 2u);
}

// The refusal shows in the return value and the state straight after the call, so a caller need
// not wait for a Run to learn of it.
TEST_F(GestorMovimientoPrueba, RefusedPathFailsAtOnce) {
  pt->rechaza = true;
  EXPECT_EQ(g.IrAPunto(destino, 2.0f, 0, 0, 0, 7, 43), 1);
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::FALLADO);
}

// The unit's physical state decides how a walk starts. Two states end it with a log line of their
// own, one first makes the motor leave the wall, and crouching lets it go ahead.
TEST_F(GestorMovimientoPrueba, UnfitPhysicalStatesFailWithTheirLine) {
  const struct {
    TEstadoFisico e;
    int32_t iEstado;
    const char* szLinea;
    const char* szMotor;
  } kCasos[] = {
      {FST_BUSCANDO_EN_VENTANA, GestorMovimiento::FALLADO, "estado fisico desconocido", ""},
      {FST_ENFACHADA, GestorMovimiento::FALLADO, "estado fisico inadecuado", ""},
      {FST_PEGADO_PARED, GestorMovimiento::EJECUTANDO, nullptr, "Despegate;"},
      {FST_AGACHADO, GestorMovimiento::EJECUTANDO, nullptr, ""},
  };
  for (const auto& c : kCasos) {
    // A fresh capture for each case, so a line logged by the previous one cannot satisfy this
    // check.
    test_support::LogCapture log;
    bicho.m_eEstadoFisico = c.e;
    motor.traza.clear();
    motor.m_eEstadoOrden = Motor::EJECUTANDO;
    g.IrAPunto(destino, 2.0f, 0, 0, 0, 7, 43);
    EXPECT_EQ(g.GetEstado(), c.iEstado) << c.e;
    if (c.szLinea) {
      EXPECT_TRUE(log.contains(c.szLinea)) << log.text;
    }
    // Searching for an empty string succeeds at position 0, so the cases with "" put no demand on
    // the motor's trace.
    EXPECT_NE(motor.traza.find(c.szMotor), std::string::npos) << c.e;
  }
}

// Esperar(3) is still running after the call and after two Runs, and is done on the third. A count
// of zero or less has nothing to wait for and ends within the call, as -5 shows.
TEST_F(GestorMovimientoPrueba, WaitCountsDownAndNonPositiveIsDone) {
  g.Esperar(3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
    g.Run();
  }
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  g.Esperar(-5);
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
}

// The trace is compared whole, so the turn must reach the motor exactly once. The order then
// follows the motor's state and ends on the first Run after it reports done.
TEST_F(GestorMovimientoPrueba, TurnWaitsForTheMotor) {
  g.Girar(0x40000000u, 1);
  EXPECT_EQ(motor.traza, "Gira(1073741824,1);");
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
}

TEST_F(GestorMovimientoPrueba, BrakeAndStopHandlers) {
  // Braking a walk brakes the path tool and ends done when it reports done.
  pt->estados = {PathTool::CUMPLIDO};
  g.IrAPunto(destino, 2.0f, 0, 0, 0, 7, 43);
  // Braking replaces the walk with the FRENAR sequence and does not end it on the spot. The order
  // is done only when a later Run sees the path tool finish.
  EXPECT_EQ(g.Frena(), 0);
  EXPECT_EQ(pt->traza, "Frena;");
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::FRENAR);
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  // Braking a turn ends failed.
  g.Girar(5, 0);
  // What a brake does depends on the step in progress: a turn has no gradual stop, so here the
  // call itself returns 1.
  EXPECT_EQ(g.Frena(), 1);
  // Stop while walking stops the path tool and ends done through SECPARAR.
  pt->traza.clear();
  g.IrAPunto(destino, 2.0f, 0, 0, 0, 7, 43);
  // Unlike the brake, a stop needs no Run: the new sequence is already finished when Para returns.
  g.Para();
  EXPECT_EQ(pt->traza, "Para;");
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::SECPARAR);
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  // Stop on a finished order runs no handler.
  pt->traza.clear();
  g.Para();
  EXPECT_EQ(pt->traza, "");
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
}

// Pausing tells the motor as well as the manager. A Run during the pause must not advance the
// order, and resuming returns it to the executing state it had before.
TEST_F(GestorMovimientoPrueba, PauseAndResumeGoThroughTheMotor) {
  g.IrAPunto(destino, 2.0f, 0, 0, 0, 7, 43);
  g.Pausa();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::PAUSADO);
  EXPECT_EQ(motor.traza, "Pausa;");
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::PAUSADO);
  g.Reanuda();
  EXPECT_EQ(motor.traza, "Pausa;Reanuda;");
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
}

// Sets the sequence, target and counter by hand and then steps it, with the counter at 0 so that
// the first step plans at once.
TEST_F(GestorMovimientoPrueba, FollowingCloseBehindNeverEndsDone) {
  CBicho objetivo;
  objetivo.m_Pos = {{100.0f, 0.0f, 0.0f}, nullptr};
  objetivo.m_aAngulo = 0;
  g.m_pObjetivo = &objetivo;
  g.CambiaSecuencia(GestorMovimiento::PEGARSE_A_CULO);
  g.m_iContador = 0;
  g.Ejecuta();
  ASSERT_EQ(pt->pedidos.size(), 1u);
  // The goal lies 25 units behind the target along its facing. At angle 0 that is along x, so a
  // target at 100 gives 100 - 25 = 75.
  EXPECT_FLOAT_EQ(pt->pedidos[0].x, 75.0f);
  EXPECT_FLOAT_EQ(pt->velocidades[0], 10.0f);
  // Twenty steps outlast the countdown more than once, so the single request comes from the target
  // standing still and not from the counter still running.
  for (int i = 0; i < 20; ++i) g.Run();
  EXPECT_EQ(pt->pedidos.size(), 1u) << "a still target is not planned again";
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
}

// A loaded counter may hold any value: one at or below zero plans at once and starts the countdown
// again, without stepping below the smallest int.
TEST_F(GestorMovimientoPrueba, FollowingCloseBehindTakesAnyLoadedCounter) {
  CBicho objetivo;
  objetivo.m_aAngulo = 0;
  g.m_pObjetivo = &objetivo;
  const struct {
    int32_t iContador;
    size_t nPedidos;
    int32_t iDespues;
  } kCasos[] = {{INT32_MIN, 1, 6}, {-1, 1, 6}, {0, 1, 6}, {3, 0, 2}, {INT32_MAX, 0, INT32_MAX - 1}};
  float x = 100.0f;
  for (const auto& k : kCasos) {
    // The target moves 10 units for each case, starting at 110. A still target is not planned
    // again, so without the move a later case could make no request for the wrong reason.
    objetivo.m_Pos = {{x += 10.0f, 0.0f, 0.0f}, nullptr};
    const size_t nAntes = pt->pedidos.size();
    g.CambiaSecuencia(GestorMovimiento::PEGARSE_A_CULO);
    g.m_iContador = k.iContador;
    g.Ejecuta();
    EXPECT_EQ(pt->pedidos.size() - nAntes, k.nPedidos) << k.iContador;
    EXPECT_EQ(g.m_iContador, k.iDespues) << k.iContador;
    EXPECT_STREQ(Primitiva(), "PegateACulo") << k.iContador;
  }
  // Subtracting one from INT32_MIN would be signed overflow, which is undefined. The wait must
  // test the counter before it counts down, and so leaves the value as it was.
  g.Esperar(INT32_MIN);
  EXPECT_EQ(g.m_iContador, INT32_MIN) << "a spent wait is not counted down";
}

TEST_F(GestorMovimientoPrueba, HistoryKeepsFifteenLinesOldestFirst) {
  // Sixteen orders are one more than the history holds, so one line has to be dropped. They are
  // counted below by their "Sec: " prefix.
  for (int i = 0; i < 16; ++i) g.Esperar(100 + i);
  const std::string s = g.TextoDebug();
  size_t n = 0;
  for (size_t p = s.find("Sec: "); p != std::string::npos; p = s.find("Sec: ", p + 1)) ++n;
  EXPECT_EQ(n, 15u);
  EXPECT_NE(s.find("Estado: Ejecutando\nSecuencia actual: ESPERAR\nPrimitiva actual: EsperaTiempo\n"),
            std::string::npos);
}

TEST_F(GestorMovimientoPrueba, GmovRoundTripsAndRefusesBadTables) {
  // The owner is restored through this table, so the unit must be entered in it before the record
  // is loaded into h.
  TablaBichos tabla;
  tabla.Anota(&bicho);
  ScopedMundoGrabacarga servicio(tabla);
  g.IrAPunto(destino, 2.0f, 1, 0, 0, 7, 43);
  StreamMemoria s;
  ASSERT_EQ(g.grabacarga(&s, true), 0);
  EXPECT_EQ(std::memcmp(s.datos.data() + 1, "GMOV", 4), 0);
  GestorMovimiento h;
  ASSERT_EQ(h.grabacarga(&s, false), 0);
  EXPECT_EQ(h.m_pBicho, &bicho);
  EXPECT_EQ(h.m_iSecuencia, GestorMovimiento::IR_A_PUNTO);
  StreamMemoria t;
  // Saving the loaded manager again and comparing all the bytes also covers saved fields that have
  // no check of their own here.
  ASSERT_EQ(h.grabacarga(&t, true), 0);
  EXPECT_EQ(t.datos, s.datos);

  // Offset of the flags, 1 + 4 + 12 + 4 = 21. The transfer count sits just before it at 17 and the
  // sequence number just after it at 25, and the cases below overwrite these. A change in the
  // owner's token or the record layout moves them all.
  const size_t kFlags = 1 + 4 + 12 + 4;  // byte, tag, owner "SOLDADO", no transfers
  // Writes the value lowest byte first, so 24 becomes the bytes 24, 0, 0, 0.
  auto Escribe = [](std::vector<uint8_t>& d, size_t i, uint32_t v) {
    for (int k = 0; k < 4; ++k) d[i + size_t(k)] = uint8_t(v >> (8 * k));
  };
  const struct {
    const char* szNombre;
    std::function<void(std::vector<uint8_t>&)> fnRompe;
  } kCasos[] = {
      {"etiqueta", [](std::vector<uint8_t>& d) { d[1] = 'X'; }},
      {"secuencia 24", [&](std::vector<uint8_t>& d) { Escribe(d, kFlags + 4, 24); }},
      {"primitiva fuera", [&](std::vector<uint8_t>& d) { Escribe(d, kFlags, 0x80000000u | 13); }},
      {"transfers enormes", [&](std::vector<uint8_t>& d) { Escribe(d, kFlags - 4, 0x10000000); }},
      {"cortado", [](std::vector<uint8_t>& d) { d.resize(d.size() - 3); }},
  };
  for (const auto& c : kCasos) {
    StreamMemoria roto;
    // Each case damages its own copy of the good record, so a refusal comes from that one change
    // alone.
    roto.datos = s.datos;
    c.fnRompe(roto.datos);
    GestorMovimiento k;
    EXPECT_EQ(k.grabacarga(&roto, false), 1) << c.szNombre;
    // A refused record must also leave the manager marked as not initialized, so it cannot be
    // taken for a loaded one.
    EXPECT_EQ(k.m_bInicializado, 0) << c.szNombre;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
