// A macro file's parameter header as the macro dialog reads it, its body and its side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorMisiones/WinEdit_Macro/CabeceraMacro.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"

namespace VELTA_UNICO {

namespace {

// One parameter line and what it yields, as "kind name text mandatory perlevel".
std::string Describe(const std::string& linea) {
  // The added dashes close the header, so the line under test is the only one that can yield an
  // entry. A line that yields nothing shows as "lines: 0", and a directive shows only its number,
  // not which directive it was.
  const std::vector<TLineaCabecera> v = LeeCabeceraMacro(linea + "\n---\nbody");
  if (v.size() != 1) return "lines: " + std::to_string(v.size());
  const TLineaCabecera& l = v[0];
  if (l.tipo != TLineaCabecera::Tipo::parametro) return "directive " + std::to_string(l.iNumero);
  return l.tipoDato + "|" + l.nombre + "|" + l.texto + "|" + (l.bObligatorio ? "M" : "O") + (l.bPorNivel ? "D" : "S");
}

}  // namespace

TEST(CabeceraMacro, EachParameterLineGivesItsKindNameTextAndFlags) {
  struct Caso {
    const char* linea;
    const char* esperado;
  };
  // After the name, "-D" is taken as a flag and another word as the text. With two such words the
  // second wins, and a third is ignored: "A B C" gives B. A "*" word before the name makes the
  // parameter optional. A "#" anywhere drops the whole line, even after a complete parameter.
  const Caso casos[] = {
      {"NUMERO * CANTIDAD -D 5", "NUMERO|CANTIDAD|5|OD"},
      {"NUMERO CANTIDAD 5", "NUMERO|CANTIDAD|5|MS"},
      {"NUMERO CANTIDAD -D", "NUMERO|CANTIDAD||MD"},
      {"NUMERO CANTIDAD A B", "NUMERO|CANTIDAD|B|MS"},
      {"NUMERO CANTIDAD A B C", "NUMERO|CANTIDAD|B|MS"},
      {"TOKEN Token", "TOKEN|Token||MS"},
      {"  POSMUNDO   PosMundo  ", "POSMUNDO|PosMundo||MS"},
      {"BOOL *X Y", "BOOL|Y||OS"},  // the name is the word after the "*" word
      {"BOOL *X", "lines: 0"},
      {"NUMERO CANTIDAD 5 # a default", "lines: 0"},
      {"# NUMERO CANTIDAD", "lines: 0"},
      {"", "lines: 0"},
      {"NUMERO", "lines: 0"},
      {"SEPARADOR_Y 150", "directive 150"},
      {"ANCHO_ETIQUETAS 80", "directive 80"},
      {"SEPARADOR_X", "directive 0"},
      {"separador_x N", "separador_x|N||MS"},  // the directives are case-sensitive: a parameter of no kind
  };
  for (const Caso& c : casos) EXPECT_EQ(Describe(c.linea), c.esperado) << c.linea;
}

TEST(CabeceraMacro, TheHeaderEndsAtTheFirstLineBeginningWithThreeDashesOrAtTheEnd) {
  // The third line begins with dashes and ends the header although more text follows them, so
  // TOKEN C is not counted.
  EXPECT_EQ(LeeCabeceraMacro("TOKEN A\r\nNUMERO B\r\n--- x\r\nTOKEN C\r\n").size(), 2u);
  EXPECT_EQ(LeeCabeceraMacro("TOKEN A\n CADENA B ---\nTOKEN C").size(), 3u) << "--- inside a line is a word";
  EXPECT_EQ(LeeCabeceraMacro("TOKEN A\nNUMERO B").size(), 2u);
  EXPECT_TRUE(LeeCabeceraMacro("").empty());
  // A line past 255 characters is cut there: its tail is not a word of it.
  const std::vector<TLineaCabecera> v = LeeCabeceraMacro("NUMERO N" + std::string(244, ' ') + "12345\n");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].texto, "123") << "cut at 255 characters";
}

TEST(CabeceraMacro, TheBodyFollowsTheThreeDashesAndWithoutThemIsRefused) {
  std::string cuerpo = "old";
  // Line ends and blanks between the dashes and the body are skipped; the body may also follow the
  // dashes directly, as in the next case.
  EXPECT_TRUE(CuerpoMacro("TOKEN T\r\n---\r\n  [ .A 1 ]", cuerpo));
  EXPECT_EQ(cuerpo, "[ .A 1 ]");
  EXPECT_TRUE(CuerpoMacro("---[ ]", cuerpo));
  EXPECT_EQ(cuerpo, "[ ]");
  // A "-" in the header (a default "-5") does not start the body.
  EXPECT_TRUE(CuerpoMacro("NUMERO N -5\n---\n( B )", cuerpo));
  EXPECT_EQ(cuerpo, "( B )");
  // A refusal also empties the output, so a caller never keeps the body of an earlier macro.
  EXPECT_FALSE(CuerpoMacro("TOKEN T\n[ .A 1 ]", cuerpo));
  EXPECT_EQ(cuerpo, "");
  EXPECT_FALSE(CuerpoMacro("", cuerpo));
}

TEST(CabeceraMacro, PlaceholdersAreBlankedUpToTheirFullStopAndTheClosingPair) {
  std::string s = "[ .TOKEN $$Token.$$ .POS $$Pos.$$ ]";
  BlanqueaMarcadores(s);
  const std::string b2(2, ' ');
  // Each character is replaced one for one and the length stays the same: "$$Token" becomes seven
  // blanks, its full stop remains, and the closing pair becomes two blanks.
  EXPECT_EQ(s, "[ .TOKEN " + std::string(7, ' ') + "." + b2 + " .POS " + std::string(5, ' ') + "." + b2 + " ]");
  std::string sinPunto = "[ .A $$Nada ]";
  BlanqueaMarcadores(sinPunto);
  // Without a full stop the blanking does not stop at the word: "$$Nada ]" is eight characters,
  // and the closing bracket goes too.
  EXPECT_EQ(sinPunto, "[ .A " + std::string(8, ' ')) << "to the end of the text";
}

TEST(CabeceraMacro, TheSideIsTheWordAfterTheFirstBando) {
  // Any number of blanks may precede the word, and a carriage return ends it.
  EXPECT_EQ(BandoDeMacro("[ .TOKEN $Token .BANDO   ALIADO\r\n .X 1 ]"), "ALIADO");
  EXPECT_EQ(BandoDeMacro("[ .BANDO NEUTRAL .BANDO ALEMAN ]"), "NEUTRAL");
  EXPECT_EQ(BandoDeMacro("[ .bando ALIADO ]"), "") << "exact, case-sensitive";
  // Here the text ends without a blank after the word; the side is cut to 15 characters.
  EXPECT_EQ(BandoDeMacro("[ .BANDO " + std::string(30, 'X')), std::string(15, 'X'));
}

TEST(CabeceraMacro, TheKindTableHoldsTheFortyNineNamesInOrder) {
  EXPECT_EQ(BuscaTipoMacro("PATRULLAJE"), 0);
  EXPECT_EQ(BuscaTipoMacro("TOKEN"), 1);
  EXPECT_EQ(BuscaTipoMacro("SPLINE_PATH"), 48);
  EXPECT_EQ(BuscaTipoMacro("token"), -1);
  EXPECT_EQ(BuscaTipoMacro("TEXTO"), -1);
  EXPECT_EQ(BuscaTipoMacro("LISTA"), -1);
  // Each name must find its own index, so a name entered twice would fail here too.
  for (size_t i = 0; i < CtrlName.size(); ++i) EXPECT_EQ(BuscaTipoMacro(CtrlName[i]), int32_t(i));
}

}  // namespace VELTA_UNICO
