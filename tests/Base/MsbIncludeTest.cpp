/*
 * Checks how parts of a document are found elsewhere: a section kept in a separate file, a key
 * overridden by a second tree, and a sector named by coordinates and scenario. For sections and
 * keys the outside source wins over the inline one, and a message is logged when both exist. The
 * results come back through out pointers, which the tests fill with stale or junk values so that a
 * write left out would show. The sector test replaces the global services with a fake world.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/Msb/IncludeMsb.h"
#include "MsbTestUtil.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

struct MsbInclude : ::testing::Test, msbtest::MsbFiles {
  msbtest::LogCapture log;
};

TEST_F(MsbInclude, SectionInlineOrFromItsFile) {
  dir.write("DATA/MISIONES/GRUPOS.MSB", "[ .DESDE fichero ]");
  msbtest::Doc both = load_text("[ .GRUPOS_SCRIPT [ .DESDE inline ] .FILE_GRUPOS_SCRIPT GRUPOS.MSB ]");
  msbtest::Doc inline_only = load_text("[ .GRUPOS_SCRIPT [ .DESDE inline ] ]");
  msbtest::Doc missing = load_text("[ .FILE_GRUPOS_SCRIPT NADA.MSB ]");
  msbtest::Doc escape = load_text("[ .GRUPOS_SCRIPT x .FILE_GRUPOS_SCRIPT \"..\\..\\GRUPOS.MSB\" ]");
  ASSERT_TRUE(both && inline_only && missing && escape);
  // The file name is appended directly to the folder, as the messages below show, so the folder
  // must end with its separator.
  const char* folder = "DATA\\MISIONES\\";
  char buf[32];

  CMsb* node = nullptr;
  // A junk value that the call has to overwrite before the pointer is used.
  CFicheroMsb* file = reinterpret_cast<CFicheroMsb*>(1);
  EXPECT_TRUE(BuscaTagOFichero(both->GetRaiz(), "GRUPOS_SCRIPT", "FILE_GRUPOS_SCRIPT", folder, &node, &file));
  ASSERT_TRUE(file && node);
  node->GetStringDef("DESDE", buf, sizeof buf, "");
  EXPECT_STREQ(buf, "fichero");  // the file wins
  EXPECT_NE(log.text.find("ERR: .GRUPOS_SCRIPT Ya leido del fichero DATA\\MISIONES\\GRUPOS.MSB\n"),
            std::string::npos);
  // A true result hands an open file to the caller, who has to close it. The node lives in that
  // file, so it must not be used afterwards.
  gestor.Close(file);

  // False only says that no file was opened. The section is still found inline, and node then
  // belongs to the caller's document.
  EXPECT_FALSE(BuscaTagOFichero(inline_only->GetRaiz(), "GRUPOS_SCRIPT", "FILE_GRUPOS_SCRIPT", folder, &node, &file));
  EXPECT_EQ(file, nullptr);
  node->GetStringDef("DESDE", buf, sizeof buf, "");
  EXPECT_STREQ(buf, "inline");

  log.clear();
  EXPECT_FALSE(BuscaTagOFichero(missing->GetRaiz(), "GRUPOS_SCRIPT", "FILE_GRUPOS_SCRIPT", folder, &node, &file));
  // Both pointers have to be reset: node still pointed at the inline section of the previous call.
  EXPECT_EQ(node, nullptr);
  EXPECT_EQ(file, nullptr);
  EXPECT_NE(log.text.find("ERR: Imposible cargar Fichero MSB DATA\\MISIONES\\NADA.MSB\n"), std::string::npos);

  log.clear();
  // A name that climbs out of the folder is refused, and the inline value is used in its place.
  EXPECT_FALSE(BuscaTagOFichero(escape->GetRaiz(), "GRUPOS_SCRIPT", "FILE_GRUPOS_SCRIPT", folder, &node, &file));
  EXPECT_STREQ(node->GetStringPtr(), "x");
  EXPECT_NE(log.text.find("ERR: Nombre de fichero MSB no valido"), std::string::npos);
}

TEST_F(MsbInclude, BaseTreeOverridesKeys) {
  msbtest::Doc mision = load_text("[ .LIBRETA propia .OTRA 1 ]");
  msbtest::Doc bas = load_text("[ .LIBRETA base .SOLO_BAS 2 ]");
  ASSERT_TRUE(mision && bas);
  // Both trees have the key, so the second one wins and the clash is logged.
  EXPECT_STREQ(BuscaTagConBas(mision->GetRaiz(), bas->GetRaiz(), "LIBRETA")->GetStringPtr(), "base");
  EXPECT_NE(log.text.find("ERR: .LIBRETA Ya leido del .BAS\n"), std::string::npos);
  log.clear();
  EXPECT_EQ(BuscaTagConBas(mision->GetRaiz(), bas->GetRaiz(), "OTRA")->GetInt(), 1);
  // Either tree may be null, and with both null the result is null.
  EXPECT_EQ(BuscaTagConBas(nullptr, bas->GetRaiz(), "SOLO_BAS")->GetInt(), 2);
  EXPECT_EQ(BuscaTagConBas(mision->GetRaiz(), nullptr, "OTRA")->GetInt(), 1);
  EXPECT_EQ(BuscaTagConBas(nullptr, nullptr, "OTRA"), nullptr);
  // Nothing is logged unless the key is in both trees.
  EXPECT_EQ(log.text, "");
}

// The world's sectors are opaque here: any distinct address stands for one.
struct FakeWorld : IMundoSectores {
  int storage = 0;
  // Only the address matters; it is compared and never dereferenced.
  CSector* const sector = reinterpret_cast<CSector*>(&storage);
  int32_t GetIndiceEscenario(const char* name) override { return std::string(name) == "EXTERIOR" ? 3 : -1; }
  // Knows a single point, (10, 20, 0) in scenario 3. Exact float comparison works because these
  // small whole numbers are represented exactly.
  CSector* GetSector(int32_t esc, float x, float y, float z) override {
    return esc == 3 && x == 10 && y == 20 && z == 0 ? sector : nullptr;
  }
};

TEST_F(MsbInclude, SectorLiterals) {
  FakeWorld world;
  // world is declared first, so it is still alive when servicios goes out of scope.
  test_support::ScopedValue<TServiciosMsb> servicios{g_ServiciosMsb, {&world}};
  struct Case {
    const char* text;
    bool fails;
    const char* message;  // "" when silent
  };
  // An unknown scenario fails silently, whereas a point without a sector and a list of the wrong
  // length are both logged.
  const Case cases[] = {
      {"( 10 20 0 EXTERIOR )", false, ""},
      {"( 10 20 0 INTERIOR )", true, ""},
      {"( 11 20 0 EXTERIOR )", true, "Sector no encontrado en: ( 11.000000 20.000000 0.000000 EXTERIOR )\n"},
      {"( 10 20 0 )", true, "hay un sector en formato ( X Y Z ESC ) que no tiene cuatro par\xE1metros\n"},
  };
  for (const Case& c : cases) {
    log.clear();
    msbtest::Doc doc = load_text(c.text);
    ASSERT_TRUE(doc);
    // Preset to a valid sector, so the null expected on failure has to be written by the call.
    CSector* sector = world.sector;
    // The return value is true on failure, the reverse of the section lookup tested above.
    EXPECT_EQ(Init_Sector_Limpia(doc->GetRaiz(), &sector), c.fails) << c.text;
    EXPECT_EQ(sector, c.fails ? nullptr : world.sector) << c.text;
    if (*c.message) {
      EXPECT_NE(log.text.find(c.message), std::string::npos) << log.text;
    } else {
      EXPECT_EQ(log.text, "") << c.text;
    }
  }
  msbtest::Doc ok = load_text("( 10 20 0 EXTERIOR )");
  // A null out pointer is an error even when the literal itself is good; the asserted expression
  // reaches the log.
  EXPECT_TRUE(Init_Sector_Limpia(ok->GetRaiz(), nullptr));
  EXPECT_NE(log.text.find("ppSector"), std::string::npos);
  g_ServiciosMsb.pMundoSectores = nullptr;
  CSector* sector = nullptr;
  EXPECT_TRUE(Init_Sector_Limpia(ok->GetRaiz(), &sector));  // no world, no scenario
}

}  // namespace

}  // namespace VELTA_UNICO
