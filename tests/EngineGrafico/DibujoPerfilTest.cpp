#include <gtest/gtest.h>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/DibujoPerfil.h"
#include "SuperficiePrueba.h"
#include "Utils/Profiler.h"

namespace VELTA_UNICO {

using namespace prueba;

TEST(DibujoPerfil, AnchoYColorDeLaBarra) {
  struct Caso {
    double ms;
    int32_t ancho;
    uint8_t r, g, b;
  };
  const Caso casos[] = {{70, 85, 255, 0, 0},   {35, 42, 255, 128, 0}, {140, 85, 255, 0, 0}, {14, 17, 0, 255, 0},
                        {0, 0, 0, 255, 0},     {28, 34, 255, 255, 0}, {56, 68, 200, 0, 0},  {1e6, 85, 255, 0, 0}};
  for (const Caso& c : casos) {
    const BarraPerfil b = CalculaBarraPerfil(c.ms, 70.0f);
    EXPECT_EQ(b.iAncho, c.ancho) << c.ms;
    EXPECT_EQ(b.r, c.r) << c.ms;
    EXPECT_EQ(b.g, c.g) << c.ms;
    EXPECT_EQ(b.b, c.b) << c.ms;
  }
}

TEST(DibujoPerfil, RaicesPorUltimoValorYBarras) {
  CProfiler p;
  ASSERT_EQ(p.Init(), 0);
  const uint64_t f = p.DameFrecuencia();
  ASSERT_GT(f, 0u);
  CSeccionPerfil* a = p.NewRoot("A", false);
  CSeccionPerfil* b = p.NewRoot("B", true);
  CSeccionPerfil* hijo = p.NewSection(b, "hijo");
  ASSERT_TRUE(a && b && hijo);
  a->m_uUltimo = uint32_t(f * 35 / 1000);  // half the scale: 42 pixels in (255, 128, 0)
  b->m_uUltimo = uint32_t(f * 70 / 1000);  // the whole scale: 85 pixels in (255, 0, 0)
  hijo->m_uUltimo = uint32_t(f * 7 / 1000);
  b->m_fEscala = 14.0f;  // children are measured against their parent's scale: 7 of 14 ms

  SuperficiePrueba s(700, 80);
  s.llena(0x1234);
  GEContextoGrafico c;
  c.Init(&s.s);
  DibujaProfiler(p, &c);
  const uint16_t rojo = c.RGBToPixel(255, 0, 0), naranja = c.RGBToPixel(255, 128, 0);
  // B first (y 5), its child indented (y 20), then A (y 35).
  EXPECT_EQ(s.at(550, 5), rojo);
  EXPECT_EQ(s.at(634, 15), rojo);
  EXPECT_EQ(s.at(635, 5), 0);
  EXPECT_EQ(s.at(636, 5), 0x1234);
  EXPECT_EQ(s.at(591, 20), naranja);
  EXPECT_EQ(s.at(592, 20), 0);
  EXPECT_EQ(s.at(591, 35), naranja);
  EXPECT_EQ(s.at(592, 35), 0);
  EXPECT_EQ(s.at(593, 35), 0x1234);
  // The profiler keeps its own order.
  EXPECT_EQ(p.Raices().front(), a);

  // Lines stop at the screen height less 20.
  SuperficiePrueba t(700, 80);
  t.llena(0x1234);
  GEContextoGrafico c2;
  c2.Init(&t.s);
  DibujaProfiler(p, &c2, 40);
  EXPECT_EQ(t.at(550, 5), rojo);
  EXPECT_EQ(t.at(550, 20), 0x1234);
  p.Libera();
}

}  // namespace VELTA_UNICO
