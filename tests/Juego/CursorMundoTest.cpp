// The world cursor marker: its entity in scenario 0's scene, the picture cycle, moves between
// scenes, visibility (its own and the mouse cursor's), a missing library or scene, and release.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/VisualFrames.h"
#include "Juego/GestorVentanas/Ventanas/CursorMundo.h"
#include "Support/CapturaLog.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// The viewers' mission with a marker library of the 15 pictures.
struct EntornoCursor : MisionVisores {
  // Writes the library as text and has it built under the fixture's root, so this object must
  // exist before a test calls CursorMundo::Init, which loads that file.
  EntornoCursor() {
    std::string fuente = "palette P\n0 0 0\n255 255 255\nend\n";
    for (int i = 0; i < CursorMundo::NUM_FRAMES; ++i) {
      char sz[64];
      std::snprintf(sz, sizeof sz, "graphic CurMundo%02d P 0 0\n1 .\nend\n", i);
      fuente += sz;
    }
    EXPECT_TRUE(raiz.construye("grl build", fuente, "DATA/INTERFAZ/CURMUNDO.GRL"));
  }
};

// Answer of the mouse-cursor hook in the visibility test. It sits at namespace scope because the
// lambda that reads it captures nothing and so could not use a local variable.
bool g_bOcultaMarca = false;

TEST(CursorMundo, CyclesItsFifteenPicturesOneEverySecondCall) {
  EntornoCursor e;
  // Declared after the environment, so it is destroyed before the scenes and services it works
  // with.
  CursorMundo c;
  ASSERT_EQ(c.Init(), 0);
  ASSERT_NE(c.GetEntidad(), nullptr);
  EXPECT_TRUE(e.fondo2D.m_lBichos.Busca(c.GetEntidad())) << "in scenario 0's scene";
  EXPECT_EQ(c.GetEntidad()->m_Volumen.m_fRadio, 20.0f);
  EXPECT_EQ(c.EsVisible(), 1);
  for (int32_t i = 0; i < CursorMundo::NUM_FRAMES; ++i) ASSERT_NE(c.GetGraficoFrame(i), nullptr) << i;
  EXPECT_EQ(c.GetVisual()->m_pGrafico, c.GetGraficoFrame(0));
  for (int32_t n = 1; n <= 30; ++n) {
    c.Actualiza();
    // Integer division holds each picture for two calls: call 1 still shows picture 0, calls 2 and
    // 3 show 1, calls 28 and 29 show 14, and call 30 wraps with 15 % 15 = 0.
    const int32_t iEsperado = (n / 2) % CursorMundo::NUM_FRAMES;
    ASSERT_EQ(c.GetFrame(), iEsperado) << n;
    EXPECT_EQ(c.GetVisual()->m_pGrafico, c.GetGraficoFrame(iEsperado)) << n;
  }
  EXPECT_EQ(c.GetFrame(), 0) << "after 30 calls the first picture again";
}

TEST(CursorMundo, MovesWithinAndBetweenScenes) {
  EntornoCursor e;
  CursorMundo c;
  ASSERT_EQ(c.Init(), 0);
  // Taken once and looked up after each move: the same entity must pass from scene to scene, not
  // be replaced by a new one.
  GEEntidadVisual* p = c.GetEntidad();
  c.SetPosicion(0, {10, 20, 0});
  EXPECT_EQ(c.GetEscenario(), 0);
  EXPECT_EQ(p->m_vPosVisual.x, 10.0f);
  EXPECT_EQ(p->m_vPosVolumen.y, 20.0f);
  EXPECT_TRUE(e.fondo2D.m_lBichos.Busca(p));
  c.SetPosicion(1, {30, 40, 5});
  EXPECT_EQ(c.GetEscenario(), 1);
  EXPECT_FALSE(e.fondo2D.m_lBichos.Busca(p));
  EXPECT_TRUE(e.fondo3D.m_lBichos.Busca(p)) << "the other scene took it";
  EXPECT_EQ(p->m_vPosVisual.z, 5.0f);
  // A scenario without a scene: the point is kept, the entity stays where it is.
  c.SetPosicion(7, {50, 60, 0});
  EXPECT_EQ(c.GetEscenario(), 1);
  EXPECT_EQ(c.GetPosicion().x, 50.0f);
  EXPECT_TRUE(e.fondo3D.m_lBichos.Busca(p));
  EXPECT_EQ(p->m_vPosVisual.x, 50.0f);
  c.Libera();
  // After the release p serves only as a search key; the test no longer reads through it.
  EXPECT_FALSE(e.fondo3D.m_lBichos.Busca(p)) << "release takes it out of its scene";
  EXPECT_FALSE(c.EstaInicializado());
}

TEST(CursorMundo, VisibilityIsImmediateAndTheMouseCursorCanHideIt) {
  EntornoCursor e;
  g_bOcultaMarca = false;
  g_ServiciosVisores.fnCursorOcultaMarcaMundo = [] { return g_bOcultaMarca; };
  CursorMundo c;
  ASSERT_EQ(c.Init(), 0);
  GEEntidadVisual* p = c.GetEntidad();
  c.Actualiza();
  EXPECT_FALSE(p->EstaOculta());
  c.SetVisible(0);
  EXPECT_TRUE(p->EstaOculta()) << "hidden at once";
  c.Actualiza();
  EXPECT_TRUE(p->EstaOculta());
  c.SetVisible(1);
  EXPECT_FALSE(p->EstaOculta()) << "shown at once";
  // Changing the flag does nothing by itself: the hook's answer reaches the entity through
  // Actualiza, unlike SetVisible, which acts at once.
  g_bOcultaMarca = true;
  EXPECT_FALSE(p->EstaOculta());
  c.Actualiza();
  EXPECT_TRUE(p->EstaOculta()) << "the next update follows the mouse cursor";
  g_bOcultaMarca = false;
  c.Actualiza();
  EXPECT_FALSE(p->EstaOculta());
  // The hook table is global, so the entry is cleared to keep later tests from inheriting this
  // lambda.
  g_ServiciosVisores.fnCursorOcultaMarcaMundo = nullptr;
}

TEST(CursorMundo, WithoutLibraryItFailsAndWithoutSceneItOnlyKeepsValues) {
  {
    EntornoCursor e;
    std::filesystem::remove(e.raiz.dir / "DATA" / "INTERFAZ" / "CURMUNDO.GRL");
    test_support::LogCapture log;
    CursorMundo c;
    EXPECT_EQ(c.Init(), 1);
    EXPECT_TRUE(log.contains("Imposible cargar DATA\\INTERFAZ\\CURMUNDO.GRL\n")) << log.text;
    EXPECT_FALSE(c.EstaInicializado());
    EXPECT_EQ(e.fondo2D.m_lBichos.Primero(), nullptr);
  }
  EntornoCursor e;
  // With no scenarios Init still returns 0, but there is no scene to hold an entity, so the calls
  // below must work without one.
  e.m.escenarios.clear();
  CursorMundo c;
  ASSERT_EQ(c.Init(), 0);
  EXPECT_TRUE(c.EstaInicializado());
  EXPECT_EQ(c.GetEntidad(), nullptr);
  EXPECT_EQ(c.EsVisible(), 0);
  c.SetPosicion(1, {1, 2, 3});
  c.SetVisible(1);
  c.Actualiza();
  c.Actualiza();
  // Two calls advance the picture even with no entity to show it: 2 / 2 = 1.
  EXPECT_EQ(c.GetFrame(), 1);
  EXPECT_EQ(c.GetPosicion().z, 3.0f);
}

}  // namespace

}  // namespace VELTA_UNICO
