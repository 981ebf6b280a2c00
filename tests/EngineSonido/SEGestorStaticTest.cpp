/*
 * Checks the manager that plays in-memory sounds on a fixed set of channels split among
 * categories. Play gives a growing id, or 0 when refused; a loop that finds no channel waits and
 * starts when one is freed, by Stop or by an update that collects an ended sound. PausaTodo and
 * ReanudaTodo push and pop whole snapshots of the sounds. Time moves only through Advance, so
 * positions and ends are exact, and an end counts only once the manager has been updated. The last
 * test covers the statistics lists alone.
 */
#include "EngineSonido/SEGestorStatic.h"

#include <gtest/gtest.h>

#include "EngineSonido/SEEstadisticasStatic.h"
#include "EngineSonido/ServiciosSonido.h"
#include "SonidoTestUtil.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

using sonido_test::EngineFixture;

namespace {

constexpr uint32_t SHRT = SECodigo("SHRT");
constexpr uint32_t LONG = SECodigo("LONG");
constexpr uint32_t LOOP = 1;

// Starts a 16-channel manager on the fixture's device and sound data. As a member of the derived
// class, st is destroyed before the base members it was given. A failed assertion in SetUp keeps
// the test body from running.
class StaticTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(st.Init(&dev, &datos, 16), 0);
  }
  int32_t play(uint32_t code, int32_t cat, uint32_t flags = 0, float vol = 1.0f) {
    return st.Play(code, cat, flags, 0.0f, vol, "test", 1.0f, 0);
  }
  SEGestorStatic st;
};

}  // namespace

// With 16 channels, MANEJADOS has 0 and 1, NO_MANEJADOS 2 and 3, AMBIENTE 4 to 7 and INDEFINIDOS
// the rest. A full category does not borrow from another, even while other channels are free.
TEST_F(StaticTest, CategoriesOwnTheirChannels) {
  EXPECT_EQ(st.Categoria(SE_CAT_INDEFINIDOS).m_uPrimero, 8u);
  EXPECT_EQ(st.Categoria(SE_CAT_INDEFINIDOS).m_uUltimo, 15u);
  EXPECT_STREQ(st.Categoria(SE_CAT_AMBIENTE).m_szNombre, "AMBIENTE");
  EXPECT_EQ(st.CategoriaDeCanal(3), SE_CAT_NO_MANEJADOS);
  const int32_t a = play(SHRT, SE_CAT_MANEJADOS), b = play(SHRT, SE_CAT_MANEJADOS);
  EXPECT_EQ(st.BuscaCanal(a), 0u);
  EXPECT_EQ(st.BuscaCanal(b), 1u);
  EXPECT_EQ(play(SHRT, SE_CAT_MANEJADOS), 0);  // one-shot, no free channel: refused
  EXPECT_EQ(st.BuscaCanal(play(SHRT, SE_CAT_NO_MANEJADOS)), 2u);
  EXPECT_EQ(st.BuscaCanal(play(SHRT, SE_CAT_INDEFINIDOS)), 8u);
  EXPECT_TRUE(st.SuenaFli(SHRT));
  EXPECT_FALSE(st.SuenaFli(LONG));
  EXPECT_EQ(play(SECodigo("MISS"), 1), 0);  // no variant loads
  EXPECT_EQ(play(SECodigo("NONE"), 1), 0);  // not registered
}

TEST_F(StaticTest, RefusesBadCategoriesAndTooFewChannels) {
  EXPECT_EQ(play(SHRT, 4), 0);
  EXPECT_EQ(play(SHRT, -1), 0);
  SEGestorStatic small;
  EXPECT_EQ(small.Init(&dev, &datos, 7), 1);
  EXPECT_EQ(small.Play(SHRT, 1, 0, 0, 1, nullptr, 1, 0), 0);
  // Eight is the least Init accepts: the other three categories use them all up, so INDEFINIDOS is
  // valid but has no channel. A one-shot is refused there, while a loop gets an id and waits.
  SEGestorStatic eight;
  ASSERT_EQ(eight.Init(&dev, &datos, 8), 0);
  EXPECT_EQ(eight.Play(SHRT, SE_CAT_INDEFINIDOS, 0, 0, 1, nullptr, 1, 0), 0);  // no channel at all
  EXPECT_NE(eight.Play(SHRT, SE_CAT_INDEFINIDOS, LOOP, 0, 1, nullptr, 1, 0), 0);  // waits
  EXPECT_EQ(eight.CantEspera(), 1u);
}

TEST_F(StaticTest, LoopsWaitForAChannelAndStartFromTheBeginning) {
  const int32_t a = play(LONG, 1, LOOP), b = play(LONG, 1, LOOP), c = play(LONG, 1, LOOP);
  EXPECT_EQ(c, b + 1);
  EXPECT_FALSE(st.EstaSonando(c));
  EXPECT_TRUE(st.Existe(c));
  EXPECT_TRUE(st.ExisteFli(LONG));
  EXPECT_EQ(st.CantEspera(), 1u);
  st.SetVolumen(c, 0.7f);  // reaches the waiting record
  // Time passes while c waits, yet c must start at 0: waiting does not move its position.
  Advance(500);
  // Stop hands the freed channel to the waiting loop at once, without an update.
  st.Stop(a);
  EXPECT_EQ(st.BuscaCanal(c), 0u);
  EXPECT_EQ(st.GetPosicion(c), 0u);
  EXPECT_FLOAT_EQ(st.Canal(0).m_Sonido.m_fVolumen, 0.7f);
  EXPECT_EQ(st.CantEspera(), 0u);
  EXPECT_GT(st.GetPosicion(b), 0u);
}

TEST_F(StaticTest, AQuietLoopGivesItsChannelUp) {
  const int32_t quiet = play(LONG, SE_CAT_AMBIENTE, LOOP, 0.05f);
  for (int i = 0; i < 3; ++i) play(LONG, SE_CAT_AMBIENTE, LOOP);
  EXPECT_EQ(st.BuscaCanal(quiet), 4u);
  // The loop at 0.05 is below the limit of 0.1, so the new sound takes its channel. The loop goes
  // back to waiting instead of ending, which is why it still exists but does not sound.
  const int32_t fresh = play(SHRT, SE_CAT_AMBIENTE);
  EXPECT_EQ(st.BuscaCanal(fresh), 4u);
  EXPECT_FALSE(st.EstaSonando(quiet));
  EXPECT_TRUE(st.Existe(quiet));

  // At exactly 0.1 a loop keeps its channel.
  SEGestorStatic other;
  ASSERT_EQ(other.Init(&dev, &datos, 16), 0);
  for (int i = 0; i < 4; ++i) other.Play(LONG, SE_CAT_AMBIENTE, LOOP, 0, i == 0 ? 0.1f : 1.0f, nullptr, 1, 0);
  EXPECT_EQ(other.Play(SHRT, SE_CAT_AMBIENTE, 0, 0, 1, nullptr, 1, 0), 0);
}

TEST_F(StaticTest, UpdateEndsOneShotsAndStartsTheWaitingLoop) {
  const int32_t a = play(SHRT, 1), b = play(LONG, 1, LOOP), c = play(LONG, 1, LOOP);
  EXPECT_EQ(st.UpdateCuenta(), 0u);
  Advance(103);  // SHRT's buffer is 208 bytes: its last frame is reached
  // The count is of sounds ended. The same call frees channel 0 and starts c there, with no second
  // update needed.
  EXPECT_EQ(st.UpdateCuenta(), 1u);
  EXPECT_FALSE(st.Existe(a));
  EXPECT_EQ(st.BuscaCanal(c), 0u);
  Advance(20000);  // the loop passes its end and goes on
  st.Update();
  EXPECT_TRUE(st.EstaSonando(b));
  EXPECT_TRUE(st.EstaSonando(c));
}

// The sound test's manager runs beside the program's on one device: each is told only of its
// own buffers whichever polls first, and their ids (both count from 1) never mix.
TEST_F(StaticTest, ManagersSharingADeviceEachEndOnlyTheirOwnSounds) {
  SEGestorStatic otro;
  ASSERT_EQ(otro.Init(&dev, &datos, 8), 0);
  const int32_t mio = play(LONG, 1);
  const int32_t suyo = otro.Play(SHRT, SE_CAT_NO_MANEJADOS, 0, 0.0f, 1.0f, nullptr, 1.0f, 0);
  ASSERT_EQ(mio, suyo);
  Advance(103);  // SHRT's last frame is reached
  EXPECT_EQ(st.UpdateCuenta(), 0u);
  EXPECT_TRUE(st.EstaSonando(mio));
  EXPECT_EQ(otro.UpdateCuenta(), 1u);
  EXPECT_FALSE(otro.Existe(suyo));
  // One buffer is left on the device, LONG's: collecting the end of the other sound released its
  // buffer.
  EXPECT_EQ(dev.CantidadStatic(), 1u);
  Advance(10000);  // now LONG ends, the other manager polling first again
  EXPECT_EQ(otro.UpdateCuenta(), 0u);
  EXPECT_EQ(st.UpdateCuenta(), 1u);
  EXPECT_FALSE(st.Existe(mio));
  EXPECT_EQ(dev.CantidadStatic(), 0u);
}

// An id is used up even if the device cannot make the buffer, so a nonzero result does not prove
// that anything sounds. A waiting loop takes its id when asked for, not when it starts.
TEST_F(StaticTest, IdsGrowAlsoForWaitingAndFailedSounds) {
  SoundDevice silent;  // never initialised: every buffer fails
  SEGestorStatic s;
  ASSERT_EQ(s.Init(&silent, &datos, 16), 0);
  const int32_t a = s.Play(SHRT, 1, 0, 0, 1, nullptr, 1, 0);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(s.Existe(a));  // the id matches nothing
  EXPECT_EQ(s.Play(SHRT, 1, 0, 0, 1, nullptr, 1, 0), 2);
  const int32_t x = play(LONG, 1, LOOP), y = play(LONG, 1, LOOP), z = play(LONG, 1, LOOP);
  EXPECT_EQ(y, x + 1);
  EXPECT_EQ(z, y + 1);
}

TEST_F(StaticTest, PauseAndResumeOneSound) {
  const int32_t a = play(LONG, 1, LOOP);
  Advance(100);
  st.Pausa(a);
  EXPECT_TRUE(st.EstaPausado(a));
  const uint32_t p = st.GetPosicion(a);
  Advance(100);
  EXPECT_EQ(st.GetPosicion(a), p);
  st.Reanuda(a);
  EXPECT_FALSE(st.EstaPausado(a));
  Advance(100);
  // Positions are in bytes: 100 frames of two bytes each move it by 200.
  EXPECT_EQ(st.GetPosicion(a), p + 200);
  st.SetPosicion(a, 1000);
  EXPECT_EQ(st.GetPosicion(a), 1000u);
  st.SetPan(a, -1.0f);
  st.SetFrecuencia(a, 0.5f);
  EXPECT_FLOAT_EQ(st.Canal(0).m_Sonido.m_fPan, -1.0f);
  // The frequency is a factor on the file's own rate: 0.5 x 22050 = 11025.
  EXPECT_EQ(dev.GetFrequency(st.Canal(0).m_pDSB), 11025u);
}

TEST_F(StaticTest, SnapshotsStackAndRestore) {
  const int32_t first = play(LONG, 1, LOOP);
  // This category has channels 8 to 15 here, so the loop sounds at once and goes into the snapshot
  // as a playing sound.
  const int32_t waiting = play(LONG, SE_CAT_INDEFINIDOS, LOOP);
  Advance(50);
  st.PausaTodo();
  EXPECT_FALSE(st.Existe(first));
  const int32_t between = play(LONG, 1, LOOP);
  st.PausaTodo();
  EXPECT_EQ(st.CantInstantaneas(), 2u);
  const int32_t last = play(LONG, 1, LOOP);
  st.ReanudaTodo();  // drops `last`, brings `between` back
  EXPECT_FALSE(st.Existe(last));
  EXPECT_TRUE(st.EstaSonando(between));
  EXPECT_FALSE(st.Existe(first));
  st.ReanudaTodo();  // drops `between`, brings `first` back where it stopped
  EXPECT_FALSE(st.Existe(between));
  EXPECT_TRUE(st.EstaSonando(first));
  EXPECT_TRUE(st.EstaSonando(waiting));
  // 50 frames of two bytes had played before the first pause.
  EXPECT_EQ(st.GetPosicion(first), 100u);
  st.ReanudaTodo();  // empty stack: stops everything
  EXPECT_FALSE(st.Existe(first));
  EXPECT_EQ(dev.CantidadStatic(), 0u);
}

TEST_F(StaticTest, AOneShotEndingInsideASnapshotDoesNotComeBack) {
  const int32_t a = play(SHRT, 1);
  Advance(103);  // the end is reached but not yet collected
  st.PausaTodo();
  st.Update();
  // The ended sound's buffer is released although it went into the snapshot, so the restore finds
  // nothing to start again.
  EXPECT_EQ(dev.CantidadStatic(), 0u);
  st.ReanudaTodo();
  EXPECT_FALSE(st.Existe(a));
}

TEST_F(StaticTest, ParaTodoYPausadosEmptiesEverything) {
  play(LONG, 1, LOOP);
  st.PausaTodo();
  play(LONG, 1, LOOP);
  st.PausaTodo();
  play(LONG, 2, LOOP);
  st.ParaTodoYPausados();
  EXPECT_EQ(st.CantInstantaneas(), 0u);
  // No buffer left on the device shows that the sounds inside both snapshots were stopped too, not
  // just dropped from the stack.
  EXPECT_EQ(dev.CantidadStatic(), 0u);
}

TEST_F(StaticTest, NoSoundStartsDuringTheProcessorCheck) {
  // Static because the lambda captures nothing, yet must see the values set later in the test.
  // States 1 and 2 refuse the sound and 3 lets it start.
  static int32_t estado = 1;
  TServiciosSonido servicios;
  servicios.fnEstadoChequeoProcesador = [] { return estado; };
  servicios.fnVueltaPrograma = [] { return 1234; };
  test_support::ScopedValue conServicios(g_ServiciosSonido, servicios);
  EXPECT_EQ(play(SHRT, 1), 0);
  estado = 2;
  EXPECT_EQ(play(SHRT, 1), 0);
  estado = 3;
  // Statistics start only here, so the history holds one entry, and its turn number comes from the
  // service function.
  st.IniciaEstadisticas();
  EXPECT_NE(play(SHRT, 1), 0);
  ASSERT_EQ(st.Estadisticas()->CantHistorial(), 1);
  EXPECT_EQ(st.Estadisticas()->Historial(0).m_iVueltaPrograma, 1234);
  EXPECT_EQ(st.Estadisticas()->Historial(0).m_uCodigo, SHRT);
}

TEST(SEEstadisticasStatic, SlowestListKeepsTwentyAndHistoryFiveHundred) {
  SEEstadisticasStatic e;
  for (int i = 0; i < 520; ++i) {
    e.NuevoActual();
    e.Actual().m_fTiempos[TS_GESTOR] = static_cast<float>(i % 100);
    e.Actual().m_iVueltaPrograma = i;
    e.Registra();
  }
  EXPECT_EQ(e.CantHistorial(), 500);
  // Of turns 0 to 519 the last 500 stay, oldest first: 20 to 519.
  EXPECT_EQ(e.Historial(0).m_iVueltaPrograma, 20);
  EXPECT_EQ(e.Historial(499).m_iVueltaPrograma, 519);
  ASSERT_EQ(e.CantTardones(), 20);
  EXPECT_EQ(e.Tardon(0).m_fTotal, 99.0f);
  EXPECT_EQ(e.Tardon(0).m_iVueltaPrograma, 99);  // equal totals keep their order
  EXPECT_EQ(e.Tardon(19).m_fTotal, 96.0f);  // five each of 99, 98, 97 and 96
  e.NuevoActual();
  e.Actual().m_fTiempos[TS_RESERVA] = 1000.0f;
  e.Registra();
  EXPECT_EQ(e.Tardon(0).m_fTotal, 1000.0f);
  EXPECT_EQ(e.Tardon(19).m_fTotal, 96.0f);
  EXPECT_EQ(e.Tardon(19).m_iVueltaPrograma, 396);  // the last 96 (496) dropped out
}

}  // namespace VELTA_UNICO
