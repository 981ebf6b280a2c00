/*
 * Exercises the section tree of CProfiler: timing, frame statistics, child limits, resets and the
 * fixed pool behind it. Begin and End add time to a section, FinDeFrame turns the accumulated time
 * into last, average and peak values, and DecaePicos ages the peaks. Some tests sleep between real
 * clock readings and compare loosely; others set the accumulators by hand to get exact figures.
 */
#include "Utils/Profiler.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/GlobalScope.h"
#include "Utils/FuentesTiempo.h"

namespace VELTA_UNICO {

namespace {

bool g_on = true;
bool profiling_on() { return g_on; }

// The profiler asks profiling_on through g_ServiciosProfiler, so a test can switch measuring on
// and off midway through g_on. SetUp turns it on again because one test's change to this global
// would reach the next.
struct ProfilerFixture : ::testing::Test {
  CProfiler prof;
  test_support::ScopedValue<TServiciosProfiler> servicios{g_ServiciosProfiler, TServiciosProfiler{profiling_on}};
  void SetUp() override {
    g_on = true;
    ASSERT_EQ(prof.Init(), 0);
  }
};

TEST_F(ProfilerFixture, NestedSectionsAccumulateWhileProfilingIsOn) {
  CSeccionPerfil* root = prof.NewRoot("FRAMES", true);
  CSeccionPerfil* outer = prof.NewSection(root, "OUTER");
  CSeccionPerfil* inner = prof.NewSection(outer, "INNER");
  ASSERT_TRUE(root && outer && inner);
  EXPECT_EQ(inner->m_pRaiz, root);
  EXPECT_EQ(outer->m_pRaiz, root);
  prof.Begin(outer);
  prof.Begin(inner);
  Duerme(2);
  prof.End(inner);
  prof.End(outer);
  EXPECT_GT(inner->m_uAcumulado, 0u);
  EXPECT_GE(outer->m_uAcumulado, inner->m_uAcumulado);
  // Closing the frame moves the accumulated time to m_uUltimo and zeroes the accumulator. The
  // first frame sets the average outright instead of blending it with zero.
  prof.FinDeFrame();
  EXPECT_EQ(inner->m_uAcumulado, 0u);
  EXPECT_GE(outer->m_uUltimo, inner->m_uUltimo);
  EXPECT_EQ(inner->m_uMedia, inner->m_uUltimo);

  g_on = false;  // off: Begin/End touch nothing
  prof.Begin(inner);
  Duerme(1);
  prof.End(inner);
  EXPECT_EQ(inner->m_uAcumulado, 0u);
  EXPECT_FALSE(inner->m_bCorriendo);
  prof.Begin(nullptr);
  prof.End(nullptr);

  g_on = true;
  root->m_bExpandida = false;  // a collapsed root stops timing its tree
  prof.Begin(inner);
  prof.End(inner);
  EXPECT_EQ(inner->m_uAcumulado, 0u);
}

// One reading ends a section and begins the next: no time falls between them, and a section that
// does not measure (its root collapsed) neither takes nor spoils the reading.
TEST_F(ProfilerFixture, ASharedReadingEndsOneSectionAndBeginsTheNext) {
  CSeccionPerfil* root = prof.NewRoot("FRAMES", true);
  CSeccionPerfil* a = prof.NewSection(root, "A");
  CSeccionPerfil* b = prof.NewSection(root, "B");
  CSeccionPerfil* apagada = prof.NewSection(prof.NewRoot("PLEGADA", false), "APAGADA");
  ASSERT_TRUE(root && a && b && apagada);
  prof.Begin(a);
  Duerme(2);
  CLecturaPerfil relevo;
  // The section that is not measuring gets the reading first, so the later equality also shows
  // that it left the reading usable for a and b.
  prof.End(apagada, relevo);
  prof.End(a, relevo);
  prof.Begin(b, relevo);
  prof.Begin(apagada, relevo);
  EXPECT_GT(a->m_uAcumulado, 0u);
  // This equality needs a to have run just once since its accumulator was zero: its start plus its
  // time is then the shared reading.
  EXPECT_EQ(b->m_uInicio, a->m_uInicio + a->m_uAcumulado);
  EXPECT_TRUE(b->m_bCorriendo);
  EXPECT_FALSE(apagada->m_bCorriendo);
  Duerme(1);
  CLecturaPerfil fin;
  prof.End(b, fin);
  EXPECT_GT(b->m_uAcumulado, 0u);
  EXPECT_FALSE(b->m_bCorriendo);
  EXPECT_EQ(apagada->m_uAcumulado, 0u);
}

TEST_F(ProfilerFixture, AveragePeakAndForcedFrames) {
  CSeccionPerfil* root = prof.NewRoot("R", true);
  CSeccionPerfil* limited = prof.NewSection(root, "LIMITED");
  limited->m_iMaxHijos = 10;
  CSeccionPerfil* a = prof.NewSection(root, "A");
  CSeccionPerfil* b = prof.NewSection(limited, "B");
  a->m_uAcumulado = 1000;
  b->m_uAcumulado = 1000;
  prof.FinDeFrame();
  EXPECT_EQ(a->m_uMedia, 1000u);
  EXPECT_EQ(a->m_uPico, 1000u);
  prof.FinDeFrame();  // nothing accumulated: forced under an unlimited parent, kept under a limited one
  EXPECT_EQ(a->m_uUltimo, 0u);
  // The average weighs the old value 199 to 1: (199 * 1000 + 0) / 200 = 995.
  EXPECT_EQ(a->m_uMedia, 995u);
  EXPECT_EQ(b->m_uUltimo, 1000u);
  // A nanosecond clock: 199 times a 100 ms average does not fit 32 bits.
  a->m_uMedia = 100'000'000;
  a->m_uAcumulado = 100'000'000;
  prof.FinDeFrame();
  // The sum is 19,900,000,000 + 100,000,000, and dividing by 200 gives the same average back.
  EXPECT_EQ(a->m_uMedia, 100'000'000u);
}

TEST_F(ProfilerFixture, PeakIsHeldForTwentyFiveFrames) {
  CSeccionPerfil* root = prof.NewRoot("R", true);
  CSeccionPerfil* a = prof.NewSection(root, "A");
  a->m_uAcumulado = 500;
  int frames = 0;
  // Only the first pass has time accumulated, so the peak is set once, to 500, and later frames do
  // not renew it. It falls to 0 on the 25th DecaePicos; the bound of 100 ends the loop if it never
  // does.
  do {
    prof.FinDeFrame();
    prof.DecaePicos();
    ++frames;
  } while (a->m_uPico != 0 && frames < 100);
  EXPECT_EQ(frames, 25);
}

TEST_F(ProfilerFixture, ChildrenLimitResetAndRemoval) {
  CSeccionPerfil* frames = prof.NewRoot("FRAMES", true);
  frames->m_iMaxHijos = 3;
  int32_t free_before = prof.SeccionesLibres();
  // The fourth child pushes out the oldest, FRAME 0, whose slot returns to the pool: four
  // creations use three slots.
  for (int i = 0; i < 4; ++i) prof.NewSection(frames, ("FRAME " + std::to_string(i)).c_str());
  ASSERT_EQ(frames->m_iNumHijos, 3);
  EXPECT_STREQ(frames->m_Hijos.front()->m_szNombre, "FRAME 1");
  EXPECT_EQ(prof.SeccionesLibres(), free_before - 3);

  CSeccionPerfil* other = prof.NewRoot("RUN BICHOS", true);
  CSeccionPerfil* keep = prof.NewSection(other, "KEEP");
  CSeccionPerfil* drop = prof.NewSection(keep, "DROPS");
  drop->m_bBorraHijosAlReiniciar = true;
  prof.NewSection(drop, "X");
  prof.NewSection(prof.NewSection(drop, "Y"), "Z");
  // The reset searches below the roots: it empties DROPS, two levels down, including the nested Z,
  // but leaves DROPS itself and the children of unflagged sections.
  prof.Reinicia();
  EXPECT_EQ(drop->m_iNumHijos, 0);
  EXPECT_EQ(keep->m_iNumHijos, 1);
  EXPECT_EQ(frames->m_iNumHijos, 3);

  int32_t free_now = prof.SeccionesLibres();
  EXPECT_TRUE(prof.QuitaSeccion("KEEP"));
  EXPECT_EQ(other->m_iNumHijos, 0);
  // Removing KEEP also frees its remaining child DROPS, hence two slots.
  EXPECT_EQ(prof.SeccionesLibres(), free_now + 2);
  EXPECT_FALSE(prof.QuitaSeccion("KEEP"));
  EXPECT_TRUE(prof.QuitaSeccion("FRAMES"));
  EXPECT_EQ(prof.Raices().size(), 1u);
}

TEST_F(ProfilerFixture, PoolExhaustionGivesNull) {
  CSeccionPerfil* root = prof.NewRoot("R", true);
  // The count starts at 1 because the root takes a pool slot too. The root must have no child
  // limit here: with one, old children would be recycled and the loop would not end.
  int created = 1;
  while (prof.NewSection(root, "S")) ++created;
  EXPECT_EQ(created, CProfiler::TAM_POOL);
  EXPECT_EQ(prof.NewRoot("MORE", true), nullptr);
  EXPECT_EQ(prof.NewSection(nullptr, "S"), nullptr);
}

TEST_F(ProfilerFixture, OrderChildrenAndRename) {
  CSeccionPerfil* root = prof.NewRoot("R", true);
  for (uint32_t v : {5u, 9u, 1u}) prof.NewSection(root, "S")->m_uUltimo = v;
  // Children are sorted by last time, largest first: 5, 9, 1 becomes 9, 5, 1.
  prof.OrdenaHijos(root);
  EXPECT_EQ(root->m_Hijos[0]->m_uUltimo, 9u);
  EXPECT_EQ(root->m_Hijos[2]->m_uUltimo, 1u);
  root->Renombra(std::string(40, 'n').c_str());
  // Of the 40 characters, 31 are kept, followed by the terminating zero.
  EXPECT_EQ(std::string(root->m_szNombre).size(), 31u);
}

}  // namespace

}  // namespace VELTA_UNICO
