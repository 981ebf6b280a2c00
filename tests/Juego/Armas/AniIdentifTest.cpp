// Soldier animation identities: lookups both ways, uniforms, the weapon table by unit key, and the
// name check that guards the macro text a weapon item is made from.
#include <gtest/gtest.h>

#include "ArmasPrueba.h"
#include "Base/Msb/NombreMsb.h"
#include "Juego/Armas/AniIdentif.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

TEST(AniIdentif, NamesToIdentitiesAndBack) {
  TAniIdentif a{}, b{};
  EXPECT_TRUE(AniIdentif_Busca(a, "ALECABO.ANI"));
  // The second spelling differs only in case, and Iguales then finds both results equal: a lookup
  // by name ignores case.
  EXPECT_TRUE(AniIdentif_Busca(b, "alecabo.ani"));
  EXPECT_TRUE(AniIdentif_Iguales(a, b));
  ASSERT_TRUE(AniIdentif_Busca(a, "AlePistDelgado.ani"));
  // Several rows carry this file name, so name to identity loses information: the first row wins
  // and the weapon is 2, even if the caller meant a later one.
  EXPECT_EQ(a.iTipoPersonaje, 11);
  EXPECT_EQ(a.iTipoArma, 2) << "the first of its rows";
  EXPECT_STREQ(AniIdentif_GetNombre({9, 7, ALEMAN, 1, 0}), "AleFus.ani");
  EXPECT_STREQ(AniIdentif_GetNombre({77, 10, ALIADO, 0, 0}), "AliBazokero.ani") << "kind 10 matches any figure";
  // The wildcard frees only the figure. The side must still match, so weapon kind 10 with ALEMAN
  // finds no row and the name comes back null.
  EXPECT_EQ(AniIdentif_GetNombre({1, 10, ALEMAN, 0, 0}), nullptr);
  EXPECT_STREQ(AniIdentif_GetNombre({4, 0, ALIADO, 17, 0}), "Duve.ani");
  EXPECT_EQ(AniIdentif_GetNombre({1, 6, NEUTRAL, 0, 0}), nullptr);
  EXPECT_FALSE(AniIdentif_Busca(a, "nadie.ani"));
  // A miss leaves NEUTRAL in the output, which still holds the row looked up above when the call
  // starts. Callers have to test the return value.
  EXPECT_EQ(a.iBando, NEUTRAL);
  EXPECT_EQ(AniIdentif_GetTipoArma("AliGra.ani"), 14);
  EXPECT_EQ(AniIdentif_GetTipoArma(nullptr), 0);
}

TEST(AniIdentif, Uniforms) {
  // The text is a sentinel: after both refused lookups it must still be there, which shows that a
  // failure doesn't write to the caller's buffer.
  char sz[64] = "SIN TOCAR";
  // (The allied table names "ali1.ani" with uniform 0 before the unarmed table is ever looked at.)
  EXPECT_FALSE(AniIdentif_GetStringUniforme(sz, sizeof sz, "Duve.ani"));
  EXPECT_FALSE(AniIdentif_GetStringUniforme(sz, sizeof sz, "nadie.ani"));
  EXPECT_STREQ(sz, "SIN TOCAR");
  EXPECT_TRUE(AniIdentif_GetStringUniforme(sz, sizeof sz, "AleIceF.ani"));
  EXPECT_STREQ(sz, "UNIFORME_FUSILERO_NIEVE");
  char corto[8];
  // Eight bytes hold seven letters and the terminator, so the name is cut to UNIFORM. The call
  // still returns true, so success doesn't mean that the whole name fitted.
  EXPECT_TRUE(AniIdentif_GetStringUniforme(corto, sizeof corto, "AleIceF.ani"));
  EXPECT_STREQ(corto, "UNIFORM");
}

struct ArmasDeAni : ::testing::Test, MundoArmas {};

TEST_F(ArmasDeAni, TheWeaponTableByUnitKey) {
  Unidad* aleman = Nueva("A", ALEMAN, {10, 10, 0});
  aleman->m_eTipoInfoEspecial = 29;
  EXPECT_EQ(AniIdentif_ClaveBicho(aleman), 10u);
  const char* szMacro = nullptr;
  // The result is an error flag: false comes with the macro found, and true, as for the neutral
  // unit below, with the placeholder macro. In both cases the pointer is written.
  EXPECT_FALSE(AniIdentif_GetMacroArma(aleman, 6, &szMacro));
  EXPECT_STREQ(szMacro, "PISTOLAALEMANA");
  Unidad* neutro = Nueva("N", NEUTRAL, {10, 10, 0});
  EXPECT_TRUE(AniIdentif_GetMacroArma(neutro, 2, &szMacro));
  EXPECT_STREQ(szMacro, "ERROR_ARMAINVENTARIO_MACRO");
  // Starting at -1 proves that the failing call writes the 0 itself.
  int32_t iTipo = -1;
  EXPECT_TRUE(AniIdentif_GetTipoObjetoArma(neutro, 2, &iTipo));
  EXPECT_EQ(iTipo, 0);
  EXPECT_EQ(AniIdentif_CreaArma(neutro, 2, nullptr), 1);
  Unidad* aliado = Nueva("B", ALIADO, {10, 10, 0});
  EXPECT_EQ(AniIdentif_GetTipoObjetoArmaDeAni(aliado, "AliBazokero.ani"), 37);
  EXPECT_EQ(AniIdentif_GetTipoArmaDeObjeto(aliado, 13), 5);
  EXPECT_EQ(AniIdentif_GetTipoArmaDeObjeto(nullptr, 13), 0);
}

TEST(NombreMsb, OnlyOneBareWordPasses) {
  // The last literal is split because a hex escape takes every hex digit that follows: written in
  // one piece, the a would join the escape and overflow a char.
  for (const char* sz : {"PATIO", "A_SOLDADO00001", "x.y", "a/b", "\xF1" "a"}) EXPECT_TRUE(NombreMsbValido(sz)) << sz;
  for (const char* sz : {"", "DOS PALABRAS", "a\"b", "a#b", "a(b", "a)b", "a[b", "a]b", ".PUNTO", "a/*b", "MACRO",
                         "ENDMACRO", "tab\tb", "\x01"})
    EXPECT_FALSE(NombreMsbValido(sz)) << sz;
  EXPECT_FALSE(NombreMsbValido(nullptr));
  EXPECT_TRUE(NombreMsbValido("macro")) << "the keywords are upper case";
}

}  // namespace

}  // namespace VELTA_UNICO
