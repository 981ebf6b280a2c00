// Visual entities: slots and ownership, highlight modes, rectangles and projection per view.
#include <gtest/gtest.h>

#include "DatosPrueba.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/VisualFrames.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "EscenaPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

TEST(EntidadVisual, SlotsOwnTheirVisuals) {
  CapturaLog log;
  int borrados = 0;
  GEEntidadVisual e;
  ASSERT_EQ(e.Reset(), 0);
  EXPECT_EQ(e.GetNumVisuales(), 1u);
  EXPECT_EQ(e.m_iColorDepuracion, -1);
  ASSERT_FALSE(e.SetNumVisuales(2));
  auto* a = new VisualPrueba({0, 0, 1, 1}, &borrados);
  EXPECT_TRUE(e.SetVisual(a, 0));
  EXPECT_TRUE(e.SetVisual(new VisualPrueba({0, 0, 1, 1}, &borrados), 0));  // replaces: a deleted once
  EXPECT_EQ(borrados, 1);
  GEVisual* b = e.QuitaVisual(0);
  EXPECT_TRUE(e.SetVisual(nullptr, 0));  // after QuitaVisual nothing is left to delete
  EXPECT_EQ(borrados, 1);
  delete b;
  EXPECT_EQ(borrados, 2);
  // A slot past the count is refused; the caller keeps the visual.
  auto* c = new VisualPrueba({0, 0, 1, 1}, &borrados);
  EXPECT_FALSE(e.SetVisual(c, 5));
  EXPECT_NE(log.text.find("SetVisual"), std::string::npos);
  EXPECT_EQ(e.QuitaVisual(5), nullptr);
  delete c;
  e.SetVisual(new VisualPrueba({0, 0, 1, 1}, &borrados), 1);
  e.Libera();
  EXPECT_EQ(borrados, 4);
  EXPECT_EQ(e.m_uFlags, 0u);
}

TEST(EntidadVisual, HighlightModes) {
  struct Caso {
    int luz;
    bool resaltado, sin;
    int32_t modo;
  } casos[] = {{0, false, false, 0}, {0, true, false, 1}, {1, false, false, 2},
               {2, true, false, 3},  {1, true, true, 0},  {0, true, true, 0}};
  GECamara cam;
  for (const Caso& k : casos) {
    GEEntidadVisual e;
    e.Reset();
    auto* v = new VisualPrueba({0, 0, 1, 1});
    e.SetVisual(v, 0);
    e.SetLuz(k.luz);
    e.SetResaltado(k.resaltado);
    e.SetSinResaltado(k.sin);
    e.Prepara(0, Visor(cam, 0, 0x40000000u), TRegistroEscala{0, 1, 1});
    EXPECT_EQ(v->resaltado, k.modo) << k.luz << k.resaltado << k.sin;
  }
}

// The owner's light, shadow and motion blur: lit reaches the visuals as the highlight mode (a lit
// unit in a night scene draws in row 3, an unlit one in row 2); motion blur switches only the
// visuals that keep it; a reset clears the flags.
TEST(EntidadVisual, LightShadowAndMotionBlurOfTheOwner) {
  GECamara cam;
  GEEntidadVisual e;
  ASSERT_EQ(e.Reset(), 0);
  ASSERT_FALSE(e.SetNumVisuales(3));
  auto* modelo = new GEVisualModelo3D();
  auto* frames = new GEVisualFrames();
  auto* prueba = new VisualPrueba({0, 0, 1, 1});
  ASSERT_EQ(modelo->Init(), 0);
  ASSERT_EQ(frames->Init(), 0);
  e.SetVisual(modelo, 0);
  e.SetVisual(frames, 1);
  e.SetVisual(prueba, 2);
  e.SetLuz(1);
  for (const bool bLit : {true, false}) {
    e.SetIluminada(bLit ? 7 : 0);
    EXPECT_EQ(e.EstaIluminada(), bLit);
    e.Prepara(0, Visor(cam, 0, 0x40000000u), TRegistroEscala{0, 1, 1});
    EXPECT_EQ(prueba->resaltado, bLit ? 3 : 2);
  }
  e.SetEnSombra(5);
  EXPECT_EQ(e.m_bEnSombra, 1);
  EXPECT_FALSE(frames->SetMotionBlur(true)) << "frames keep no blur";
  EXPECT_TRUE(modelo->SetMotionBlur(false));
  e.ActivaMotionBlur();
  EXPECT_TRUE(modelo->GetMotionBlur());
  e.QuitaMotionBlur();
  EXPECT_FALSE(modelo->GetMotionBlur());
  e.ActivaMotionBlur();
  ASSERT_FALSE(e.SetNumVisuales(1));  // an empty slot is skipped
  e.ActivaMotionBlur();
  e.SetIluminada(1);
  e.m_iClase = 4;
  ASSERT_EQ(e.Reset(), 0);
  EXPECT_EQ(e.m_bEnSombra, 0);
  EXPECT_FALSE(e.EstaIluminada());
  EXPECT_EQ(e.m_iClase, 0);
}

TEST(EntidadVisual, RectangleUnionAndProjection) {
  PoolListas pool;
  GECamara cam;
  cam.Init(0, 0x40000000u, {0, 0, 0});
  const TRegistroVisor visor = Visor(cam, 0, 0x40000000u);
  GEEntidadVisual e;
  e.Reset();
  TRectVista r;
  EXPECT_FALSE(e.GetRect(r, 0));  // one null slot
  EXPECT_EQ(r.x, INT32_MAX);
  EXPECT_EQ(e.ProyectaEnVista(0, visor, nullptr), 1);  // and no volume: never visible
  e.SetNumVisuales(3);
  e.SetVisual(new VisualPrueba({10, 10, 5, 5}), 0);
  e.SetVisual(new VisualPrueba({0, 12, 4, 20}), 2);
  e.Prepara(3, visor, TRegistroEscala{0, 1, 1});
  ASSERT_TRUE(e.GetRect(r, 3));
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 10);
  EXPECT_EQ(r.w, 15);
  EXPECT_EQ(r.h, 22);
  e.m_Volumen.SetCilindro(1, 1);
  e.m_vPosVolumen = {100.5f, -100.5f, 0};
  EXPECT_EQ(e.ProyectaEnVista(3, visor, nullptr), 0);
  EXPECT_EQ(e.m_uComparablesValidos, 1u << 3);
  EXPECT_EQ(e.m_apComparables[3]->m_Rect.x, 0);  // the visuals' union, not the volume's
  // A valid view keeps its projection until the bits are cleared: moving changes nothing yet.
  e.m_vPosVolumen = {5000, 5000, 0};
  const TRectVista lejos{900, 900, 10, 10};
  EXPECT_EQ(e.ProyectaEnVista(3, visor, &lejos), 1);  // the clip test still applies
  EXPECT_EQ(e.ProyectaEnVista(3, visor, nullptr), 0);
  e.m_uComparablesValidos = 0;
  EXPECT_EQ(e.ProyectaEnVista(3, visor, &lejos), 1);
}

TEST(EntidadVisual, DrawsEachVisualThroughItsPartOfTheMasks) {
  struct Fuente : GEFuenteMascara {
    int recortes = 0, destruidos = 0;
    int32_t Prepara(const TRectVista&) override { return 0; }
    int32_t DibujaFila(int32_t, int32_t, int32_t, uint8_t*, int32_t) override { return 0; }
    int32_t DibujaFilaEscalada(int32_t, int32_t, int32_t, uint8_t*, float) override { return 0; }
    GEFuenteMascara* Recorta(const TRectVista&, int32_t) override {
      ++recortes;
      return this;
    }
    void Destruye(GEFuenteMascara*) override { ++destruidos; }
  } fuente;
  GECamara cam;
  GEEntidadVisual e;
  e.Reset();
  e.SetNumVisuales(2);
  auto* a = new VisualPrueba({0, 0, 2, 2});
  auto* b = new VisualPrueba({0, 0, 0, 2});  // nothing to draw
  e.SetVisual(a, 0);
  e.SetVisual(b, 1);
  e.Prepara(0, Visor(cam, 0, 0), TRegistroEscala{0, 1, 1});
  e.Dibuja(nullptr, 0, Visor(cam, 0, 0), {0, 0, 1}, &fuente);
  EXPECT_EQ(fuente.recortes, 1);
  EXPECT_EQ(fuente.destruidos, 1);
  EXPECT_EQ(a->ultimaMascara, &fuente);
  EXPECT_EQ(b->ultimaMascara, nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
