// The scenario filters of each visual mode against their curve tables; the darkened filters
// computed here by hand from the darkening curve.
#include <gtest/gtest.h>

#include <vector>

#include "EngineGrafico/FiltroColor.h"
#include "Juego/Mision/FiltrosEscenario.h"

namespace VELTA_UNICO {

namespace {

// ConstruyeFiltrosEscenario takes a visual mode and a tint and rebuilds three global filters: the
// scenario's, its darkened form and the plain darkener. The test calls it for modes 0 to 3 in
// turn, with no release between them, so each build must fully replace the one before. Compara
// checks a filter's type and its curves, in order and point by point, against the literal tables
// written here.
struct Curva {
  uint32_t canales;
  std::vector<int> x, y;
};

// The ASSERT on the curve count guards the indexing below. A fatal failure leaves only this
// function, and the calling test goes on to its next check.
void Compara(const GEFiltroColor& f, int32_t tipo, const std::vector<Curva>& esperadas) {
  ASSERT_TRUE(f.EstaPreparado());
  EXPECT_EQ(f.m_iTipo, tipo);
  ASSERT_EQ(f.GetNumCurvas(), int32_t(esperadas.size()));
  for (size_t i = 0; i < esperadas.size(); ++i) {
    // Adds the curve's index to a failure message, since the curves are otherwise hard to tell
    // apart.
    SCOPED_TRACE(i);
    const TCurvaFiltro& c = *f.GetCurva(int32_t(i));
    EXPECT_EQ(c.uCanales, esperadas[i].canales);
    ASSERT_EQ(c.nPuntos, int32_t(esperadas[i].x.size()));
    for (int32_t k = 0; k < c.nPuntos; ++k) {
      EXPECT_EQ(c.aX[k], esperadas[i].x[size_t(k)]);
      EXPECT_EQ(c.aY[k], esperadas[i].y[size_t(k)]);
    }
  }
}

const std::vector<int> kX5 = {0, 64, 128, 192, 255};
// The channel field is a bit mask: 1 red, 2 green, 4 blue, so 7 applies the curve to the three
// together.
const Curva kOscurecedor = {7, kX5, {0, 30, 62, 96, 144}};

TEST(FiltrosEscenario, CurvesOfEveryVisualMode) {
  const uint8_t tinte[3] = {200, 100, 50};
  {
    SCOPED_TRACE("none");
    ConstruyeFiltrosEscenario(0, tinte);
    EXPECT_FALSE(g_FiltroEscenario.EstaPreparado());
    Compara(g_FiltroOscurecedor, GEFiltroColor::TIPO_CURVAS, {kOscurecedor});
    // Without a visual mode there is nothing to combine, so the darkened scenario filter is just
    // the darkening curve.
    Compara(g_FiltroEscenarioOscurecido, GEFiltroColor::TIPO_CURVAS, {kOscurecedor});
  }
  const Curva rojo{1, kX5, {0, 49, 90, 118, 146}}, verde{2, kX5, {0, 50, 99, 146, 193}}, azul{4, kX5, {0, 100, 178, 217, 225}};
  {
    SCOPED_TRACE("night");
    ConstruyeFiltrosEscenario(1, tinte);
    Compara(g_FiltroEscenario, GEFiltroColor::TIPO_CURVAS, {rojo, verde, azul, {7, kX5, {0, 24, 61, 114, 182}}});
    // 24 * 30 / 64 = 11.25; 61 * 30 / 64 = 28.6; 30 + 50 * 32 / 64 = 55; 62 + 54 * 34 / 64 = 90.7.
    Compara(g_FiltroEscenarioOscurecido, GEFiltroColor::TIPO_CURVAS, {rojo, verde, azul, {7, kX5, {0, 11, 28, 55, 90}}});
    Compara(g_FiltroOscurecedor, GEFiltroColor::TIPO_CURVAS, {kOscurecedor});
  }
  {
    SCOPED_TRACE("sepia");
    ConstruyeFiltrosEscenario(2, tinte);
    const std::vector<int> x6 = {0, 17, 64, 128, 192, 255};
    Compara(g_FiltroEscenario, GEFiltroColor::TIPO_GRIS_CURVAS,
            {{1, x6, {36, 47, 86, 138, 186, 238}},
             {2, x6, {0, 14, 49, 106, 178, 255}},
             {4, x6, {0, 0, 23, 67, 144, 244}},
             {7, x6, {6, 24, 73, 144, 202, 244}}});
    // The darkened sepia has its own curves on five points, without the one at 17. They do not
    // follow from the darkening curve: it would take the last curve's 73 at 64 to about 34, but 46
    // is expected.
    Compara(g_FiltroEscenarioOscurecido, GEFiltroColor::TIPO_GRIS_CURVAS,
            {{1, kX5, {36, 90, 141, 191, 237}},
             {2, kX5, {0, 47, 105, 175, 255}},
             {4, kX5, {0, 23, 65, 141, 244}},
             {7, kX5, {6, 46, 103, 150, 181}}});
  }
  {
    SCOPED_TRACE("colourise");
    ConstruyeFiltrosEscenario(3, tinte);
    ASSERT_TRUE(g_FiltroEscenario.EstaPreparado());
    // This mode carries a tint and no curves, so darkening acts on the three tint bytes
    // themselves.
    EXPECT_EQ(g_FiltroEscenario.m_iTipo, GEFiltroColor::TIPO_COLOREA);
    EXPECT_EQ(g_FiltroEscenario.GetNumCurvas(), 0);
    EXPECT_EQ(g_FiltroEscenario.m_aTinte[0], 200);
    EXPECT_EQ(g_FiltroEscenario.m_aTinte[2], 50);
    // The tint darkened: 96 + 8 * 48 / 63 = 102.1; 30 + 36 * 32 / 64 = 48; 50 * 30 / 64 = 23.4.
    EXPECT_EQ(g_FiltroEscenarioOscurecido.m_iTipo, GEFiltroColor::TIPO_COLOREA);
    EXPECT_EQ(g_FiltroEscenarioOscurecido.m_aTinte[0], 102);
    EXPECT_EQ(g_FiltroEscenarioOscurecido.m_aTinte[1], 48);
    EXPECT_EQ(g_FiltroEscenarioOscurecido.m_aTinte[2], 23);
  }
  LiberaFiltrosEscenario();
  EXPECT_FALSE(g_FiltroEscenario.EstaPreparado());
  EXPECT_FALSE(g_FiltroEscenarioOscurecido.EstaPreparado());
  EXPECT_FALSE(g_FiltroOscurecedor.EstaPreparado());
}

}  // namespace

}  // namespace VELTA_UNICO
