/*
 * Checks the command table and the small lookups beside it: name to id, id to row, squad name to
 * type number, and lowest set bit. The tests that read the table call Init themselves, so each can
 * run alone and in any order.
 */
#include "GestionAplicacion/GestorJVKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace VELTA_UNICO {

namespace {

TEST(GestorJVKeysTest, TheTableHas162UniqueNamesWithTheDirectOnesMarked) {
  GestorJVKeys::Init();
  std::set<std::string> nombres;
  int directas = 0;
  for (JVKey k = 0; k < CANT_JVKEYS; ++k) {
    const TInfoJVKey* info = GestorJVKeys::GetInfo(k);
    ASSERT_NE(info, nullptr);
    nombres.insert(info->pszNombre);
    // bDirecta adds 0 or 1, so the sum counts the direct commands.
    directas += info->bDirecta;
  }
  EXPECT_EQ(nombres.size(), 162u);
  EXPECT_EQ(directas, 13 + 14 + 2 + 9);
  struct Caso {
    const char* nombre;
    JVKey k;
    bool directa;
  };
  // The two lower-case names show that the lookup ignores case, while the set above counts exact
  // spellings.
  const Caso casos[] = {{"quick_save", 145, false},           {"SCROLLYZOOM_RAPIDO", 0, true},
                        {"TOGGLE_INTERFAZ", 13, false},       {"USAR_CURSOR_ACTIVO", 27, true},
                        {"FLASHEAR_ENEMIGOS", 34, true},      {"BOTON_SALIR", 35, false},
                        {"DESELECCIONAR_INTERFACES", 126, false}, {"SELECCIONAR_ALIADO_9", 135, false},
                        {"SELECCIONAR_ALIADO_MULTIPLE_1", 136, false}, {"VIDEO_1280X1024", 154, false},
                        {"FORMATO_ESCRITORIO_6", 160, false}, {"ayuda", 161, false},
                        {"AGACHARSE_LEVANTARSE", 125, true}};
  for (const auto& c : casos) {
    EXPECT_EQ(GestorJVKeys::BuscaJVKey(c.nombre), c.k) << c.nombre;
    EXPECT_EQ(GestorJVKeys::GetInfo(c.k)->bDirecta, c.directa) << c.nombre;
  }
  EXPECT_EQ(GestorJVKeys::BuscaJVKey("NO_EXISTE"), JVK_NINGUNA);
  // Ids run from 0 to 161, so the count itself is the first id without a row.
  EXPECT_EQ(GestorJVKeys::GetInfo(CANT_JVKEYS), nullptr);
}

TEST(GestorJVKeysTest, LoaderLookupReportsMissingNames) {
  GestorJVKeys::Init();
  TErrorCarga err;
  // Starts as true so that the successful lookup must clear it.
  err.bError = true;
  EXPECT_EQ(GestorJVKeys::BuscaJVKeyCarga("PAUSA", "prueba", &err), 148);
  EXPECT_FALSE(err.bError);
  EXPECT_EQ(GestorJVKeys::BuscaJVKeyCarga("PAUSE", "prueba", &err), JVK_NINGUNA);
  EXPECT_TRUE(err.bError);
}

TEST(GestorJVKeysTest, SquadTypesAndLowestBit) {
  EXPECT_EQ(TipoAliadoPorNombre("comando"), 2);
  EXPECT_EQ(TipoAliadoPorNombre("RATERO"), 7);
  EXPECT_EQ(TipoAliadoPorNombre("ESPIAS"), -1);
  EXPECT_EQ(TipoAliadoPorNombre(nullptr), -1);
  // With no bit set the answer is 32, one past the highest index; 0x18 is binary 11000, so its
  // lowest set bit is 3.
  EXPECT_EQ(BitMasBajo(0), 32);
  EXPECT_EQ(BitMasBajo(0x18), 3);
  EXPECT_EQ(BitMasBajo(0x80000000u), 31);
}

}  // namespace

}  // namespace VELTA_UNICO
