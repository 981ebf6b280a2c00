// Repeated user orders: the rule of every verb against a list typed from the verb numbers, and
// the place, unit and text comparisons.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenesEquivalentes.h"

namespace VELTA_UNICO {

namespace {

using R = TReglaEquivalencia;

// Checks ReglaEquivalencia against the hand-typed table for the whole verb range, so a verb moved
// to another rule, or a new verb given a rule by accident, shows up under its number.
TEST(OrdenesEquivalentes, EveryVerbHasItsRule) {
  // By verb number; every other verb of 0..266 never repeats.
  const std::map<R, std::vector<int>> dorada = {
      {R::SIEMPRE, {1,   2,   3,   4,   19,  21,  22,  23,  94,  95,  108, 162, 170, 219, 220, 224, 225,
                    227, 228, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 256, 257}},
      {R::MISMO_BICHO, {17, 41, 42, 54, 55, 60, 67, 172, 173, 178, 196, 197, 202, 208, 217, 226, 252, 253, 266}},
      {R::MISMO_SITIO, {18, 89, 166, 167, 168, 169, 180, 203, 216, 233, 234, 235, 236, 237, 264}},
      {R::MISMO_TEXTO, {49}},
      {R::MISMO_BICHO_SITIO, {86, 87, 88, 198, 199, 200, 201}},
  };
  // Turned round from rule-to-verbs into verb-to-rule, so the loop below can look up one expected
  // rule for each number.
  std::map<int, R> esperada;
  for (const auto& [regla, verbos] : dorada)
    for (int v : verbos) esperada[v] = regla;
  // The five lists hold 34 + 19 + 15 + 1 + 7 = 76 verbs. A number typed twice, even under two
  // rules, would collapse into one map entry and make this fail.
  ASSERT_EQ(esperada.size(), 76u);
  for (int v = 0; v < NUM_VERBOS; ++v) {
    const auto it = esperada.find(v);
    EXPECT_EQ(ReglaEquivalencia(v), it == esperada.end() ? R::NUNCA : it->second) << "verbo " << v;
  }
  // Ties two enum names to the numbers typed above: a verb inserted earlier in the enum would
  // shift them.
  EXPECT_EQ(V_VETE_A_PUNTO, 18);
  EXPECT_EQ(V_DERRIBAR_PUERTA, 266);
  // Numbers outside the table on either side must give NUNCA and not index past it.
  for (int v : {-1, 267, 100000}) EXPECT_EQ(ReglaEquivalencia(v), R::NUNCA);
}

// Sectors a1 and a2 lie on one map and b1 on another. The map pointers are really sector
// addresses, so they may be compared but must not be followed.
struct Mapas {
  CSector a1, a2, b1;
  Mapas() {
    a1.m_pMapa = a2.m_pMapa = reinterpret_cast<CMapaSectores*>(&a1);  // any address stands for a map
    b1.m_pMapa = reinterpret_cast<CMapaSectores*>(&b1);
  }
};

// Fills one layout of the order's data: unit with place when a unit is given, otherwise the place
// alone. The caller must choose the one that the verb's rule reads.
TOrdenUsuario Orden(TVerbo v, TVector3 p, CSector* s, IBicho* pBicho = nullptr) {
  TOrdenUsuario o;
  o.eVerbo = v;
  if (pBicho) {
    o.u.bichoPos.pBicho = pBicho;
    o.u.bichoPos.pos = {p, s};
  } else {
    o.u.pos = {p, s};
  }
  return o;
}

TEST(OrdenesEquivalentes, PlacesWithinFiveUnitsOnOneMap) {
  Mapas m;
  const TOrdenUsuario a = Orden(V_VETE_A_PUNTO, {0, 0, 0}, &m.a1);
  EXPECT_TRUE(OrdenesEquivalentes(a, Orden(V_VETE_A_PUNTO, {4.9f, 0, 0}, &m.a2)));
  EXPECT_FALSE(OrdenesEquivalentes(a, Orden(V_VETE_A_PUNTO, {5.1f, 0, 0}, &m.a2)));
  EXPECT_FALSE(OrdenesEquivalentes(a, Orden(V_VETE_A_PUNTO, {0, 0, 0}, &m.b1)));
  const TOrdenUsuario sinSector = Orden(V_VETE_A_PUNTO, {0, 0, 0}, nullptr);
  // Without a sector there is no map to match, so the order does not even equal itself.
  EXPECT_FALSE(OrdenesEquivalentes(sinSector, sinSector));
  // Only the new order's verb counts: a shot after a walk to the same place stays queued, a
  // walk after anything to the same place replaces it.
  EXPECT_FALSE(OrdenesEquivalentes(a, Orden(V_DISPARA_PISTOLA_A_POSICION, {0, 0, 0}, &m.a1)));
  EXPECT_TRUE(OrdenesEquivalentes(Orden(V_DISPARA_PISTOLA_A_POSICION, {0, 0, 0}, &m.a1), a));
}

TEST(OrdenesEquivalentes, UnitsTextsAndShots) {
  Mapas m;
  CBicho b1, b2;
  TOrdenUsuario c1, c2;
  c1.eVerbo = c2.eVerbo = V_ACUCHILLA;
  c1.u.pBicho = c2.u.pBicho = &b1;
  EXPECT_TRUE(OrdenesEquivalentes(c1, c2));
  c2.u.pBicho = &b2;
  EXPECT_FALSE(OrdenesEquivalentes(c1, c2));

  const TOrdenUsuario p1 = Orden(V_PEGATE_A_PARED, {0, 0, 0}, &m.a1, &b1);
  // The offset (3, 4, 0) is exactly 5 units long, so the limit itself still counts as the same
  // place.
  EXPECT_TRUE(OrdenesEquivalentes(p1, Orden(V_PEGATE_A_PARED, {3, 4, 0}, &m.a2, &b1)));
  EXPECT_FALSE(OrdenesEquivalentes(p1, Orden(V_PEGATE_A_PARED, {0, 0, 0}, &m.a1, &b2)));
  EXPECT_FALSE(OrdenesEquivalentes(p1, Orden(V_PEGATE_A_PARED, {6, 0, 0}, &m.a1, &b1)));

  TOrdenUsuario t1, t2;
  t1.eVerbo = t2.eVerbo = V_ESCALA_MURO;
  t1.u.aBytes[31] = t2.u.aBytes[31] = 7;
  t2.u.aBytes[40] = 1;  // past the compared bytes
  EXPECT_TRUE(OrdenesEquivalentes(t1, t2));
  t2.u.aBytes[0] = 1;
  EXPECT_FALSE(OrdenesEquivalentes(t1, t2));

  // These verbs never repeat, so an order differs even from itself, though verb and unit are
  // identical.
  for (TVerbo v : {V_DISPARA_PISTOLA_A_BICHO, V_LANZA_GRANADA, V_PON_CEPO, V_NULO}) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.u.pBicho = &b1;
    EXPECT_FALSE(OrdenesEquivalentes(o, o)) << v;
  }
  TOrdenUsuario fuera;
  fuera.eVerbo = static_cast<TVerbo>(300);
  EXPECT_FALSE(OrdenesEquivalentes(fuera, fuera));
  TOrdenUsuario agacha;
  agacha.eVerbo = V_AGACHATE;
  // The earlier order's verb, 300, is out of range but is not consulted: V_AGACHATE as the new
  // order matches whatever came before it.
  EXPECT_TRUE(OrdenesEquivalentes(fuera, agacha));
}

}  // namespace

}  // namespace VELTA_UNICO
