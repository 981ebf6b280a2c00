/*
 * Checks macro calls inside documents: parsing the call, loading the macro file, replacing its
 * parameters and parsing the resulting text as a value. A macro file has a header with one
 * parameter per line, then three dashes, then the body. Most tests write such a file and evaluate
 * a text that calls it; a few use the cache, the tokenizer and the instance directly to look at
 * intermediate results. The difficulty level is global state that selects among per-level
 * arguments, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Base/Msb/Macros.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Msb/Tokenizador.h"
#include "MsbTestUtil.h"

namespace VELTA_UNICO {

namespace {

using msbtest::Texto;

struct MsbMacros : ::testing::Test, msbtest::MsbFiles {
  msbtest::LogCapture log;
  // The value the text gives, in text form; "<fail>" when the document does not load.
  std::string Eval(const std::string& text) {
    msbtest::Doc doc = load_text(text);
    // The tree is turned into a string here because the document is closed on return.
    return doc ? Texto(doc->GetRaiz()) : "<fail>";
  }
  // The level outlives a test, so without this a changed level would leak into the next one.
  void TearDown() override { SetNivelDificultad(NORMAL); }
};

TEST_F(MsbMacros, SubstitutionIgnoresCaseAndUsesDefaults) {
  // A header line gives a type, a name and an optional default. Ancho falls back to 10, while alto
  // has to be passed.
  macro("CAJA", "INT Ancho 10\nINT alto\n---\n[ .ANCHO $ANCHO .ALTO $Alto ]\n");
  EXPECT_EQ(Eval("( MACRO caja alto 3 ENDMACRO )"), "( [ .ANCHO 10 .ALTO 3 ] ) ");
  EXPECT_EQ(Eval("MACRO CAJA ancho 7 ALTO 4 ENDMACRO"), "[ .ANCHO 7 .ALTO 4 ] ");
  // A required parameter neither passed nor defaulted.
  EXPECT_EQ(Eval("MACRO CAJA ENDMACRO"), "<fail>");
  // The name is spelled as the body refers to it, $Alto, and not as the header declares it.
  EXPECT_NE(log.text.find("ERR: Error el parametro Alto no se ha pasado a la macro CAJA y es necesario\r\n"),
            std::string::npos);
  // An argument the macro does not declare.
  log.clear();
  // Passing everything the macro requires is not enough; an undeclared argument fails the whole
  // document.
  EXPECT_EQ(Eval("MACRO CAJA ALTO 1 FONDO 2 ENDMACRO"), "<fail>");
  EXPECT_NE(log.text.find("ERR: Se esta pasando a la macro CAJA un parametro FONDO que no es un parametra de "
                            "la macro\r\n"),
            std::string::npos);
  EXPECT_NE(log.text.find("Error expansion macro"), std::string::npos);
}

TEST_F(MsbMacros, NamesEndAtBlanksAndAsterisksNotBrackets) {
  macro("M1", "INT X 5\n---\n( $X)\n");
  macro("M2", "INT X 5\n---\n( $X )\n");
  macro("M3", "INT X 5\n---\n( $X*2 )\n");
  EXPECT_EQ(Eval("MACRO M1 ENDMACRO"), "<fail>");
  // The bracket follows without a blank, so it becomes part of the name and X) is looked up.
  EXPECT_NE(log.text.find("Se hace referencia a X) que no es un Parametro\r\n"), std::string::npos);
  EXPECT_EQ(Eval("MACRO M2 ENDMACRO"), "( 5 ) ");
  // The asterisk ends the name and stays in the output. Substitution is purely textual, so 5*2 is
  // not calculated.
  EXPECT_EQ(Eval("MACRO M3 ENDMACRO"), "( 5*2 ) ");
}

TEST_F(MsbMacros, OptionalParametersExpandToABlank) {
  macro("OPC", "TEXTO * Nombre\nTEXTO ** Otro def\n**INT Req\n---\n( a $NOMBRE b $Otro c )\n");
  // Req has no default and is not passed, yet the call succeeds, because the body never refers to
  // it.
  EXPECT_EQ(Eval("MACRO OPC ENDMACRO"), "( a b def c ) ");
  CCacheMacros cache;
  CMacroMsb* m = cache.BuscaOCarga("OPC");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->GetParametros().size(), 3u);
  EXPECT_EQ(*m->GetParametros()[0].pDefecto, " ");
  // Asterisks standing alone before the name add a trailing blank to the default, or leave just a
  // blank when there is none. Asterisks attached to the type, as for Req, add no default.
  EXPECT_EQ(*m->GetParametros()[1].pDefecto, "def ");
  EXPECT_EQ(m->GetParametros()[2].nombre, "Req");
  EXPECT_EQ(m->GetParametros()[2].pDefecto, nullptr);
}

TEST_F(MsbMacros, ConditionalBlocks) {
  macro("COND", "INT P\n---\n( $$P a b $$ c )");
  EXPECT_EQ(Eval("MACRO COND P 1 ENDMACRO"), "( a b c ) ");
  // Everything between $$P and the closing $$ is dropped when P is not passed, and P needs no
  // default for that.
  EXPECT_EQ(Eval("MACRO COND ENDMACRO"), "( c ) ");
  CInstanciaMacro instancia;
  CTokenizadorMsb t;
  t.Init("MACRO COND ENDMACRO", false);
  TErrorParser e;
  ASSERT_EQ(instancia.Parse(t, e), 0);
  CCacheMacros cache;
  CBufferTexto out;
  ASSERT_EQ(cache.BuscaOCarga("COND")->Expande(instancia, out), 0);
  // The body starts right after the dashes, so its first character is the line break. One of the
  // two blanks stood before the dropped block.
  EXPECT_STREQ(out.GetTexto(), "\n(  c )");  // the blank after the closing marker stays
  // A block without its closing marker runs to the end of the body.
  macro("ABIERTO", "INT P\n---\n( x $$P y )");
  // The closing parenthesis falls inside the open block and is dropped with it, so the remaining
  // text does not parse.
  EXPECT_EQ(Eval("MACRO ABIERTO ENDMACRO"), "<fail>");
  // The block is kept because P was passed; its value, even 0, does not matter.
  EXPECT_EQ(Eval("MACRO ABIERTO P 0 ENDMACRO"), "( x y ) ");
  macro("MALO", "INT P\n---\n( $$Q x $$ )");
  // A condition on an undeclared parameter is an error and not simply false.
  EXPECT_EQ(Eval("MACRO MALO ENDMACRO"), "<fail>");
}

TEST_F(MsbMacros, ArgumentValuesTakenRaw) {
  macro("V", "LISTA L\n---\n[ .L $L ]");
  // A bracketed value is taken up to its matching bracket and copied as text, nested parts
  // included.
  EXPECT_EQ(Eval("MACRO V L [ .A ( 1 ) ] ENDMACRO"), "[ .L [ .A ( 1 ) ] ] ");
  EXPECT_EQ(Eval("MACRO V L ( a ( b ) c ) ENDMACRO"), "[ .L ( a ( b ) c ) ] ");
  // A value opened by a parenthesis ends at its match, whatever square brackets lie between.
  EXPECT_EQ(Eval("MACRO V L ( a [ b ) ENDMACRO"), "<fail>");
  // With the list left open, ENDMACRO does not end the value, so reading the argument fails.
  EXPECT_EQ(Eval("MACRO V L ( a ENDMACRO"), "<fail>");
  EXPECT_NE(log.text.find("El parametro de la macro no tiene valor o se produjo un error al leerlo"),
            std::string::npos);
}

TEST_F(MsbMacros, PerDifficultyArgumentsPickTheirLevel) {
  macro("D", "INT N\n---\n$N");
  const std::pair<uint32_t, const char*> cases[] = {{FACIL, "3 "}, {NORMAL, "5 "}, {DIFICIL, "8 "}};
  for (auto [level, expected] : cases) {
    // The level has to be set before Eval, since the choice is made while the call is expanded.
    SetNivelDificultad(level);
    EXPECT_EQ(Eval("MACRO D N<L@> ( 5 3 8 ) ENDMACRO"), expected) << level;
  }
  // Values that need quotes survive being written back into the body.
  macro("Q", "TEXTO T\n---\n( $T )");
  SetNivelDificultad(FACIL);
  EXPECT_EQ(Eval("MACRO Q T<L@> ( x \"a b\" y ) ENDMACRO"), "( \"a b\" ) ");
  SetNivelDificultad(DIFICIL);
  // The third item is empty and has to be written back as a pair of quotes; otherwise the list
  // would end up with no element.
  EXPECT_EQ(Eval("MACRO Q T<L@> ( x \"a b\" \"\" ) ENDMACRO"), "( \"\" ) ");
  // A list too short for the level keeps the raw value; a level out of range is refused, and the
  // level kept picks.
  EXPECT_EQ(Eval("MACRO Q T<L@> ( x y ) ENDMACRO"), "( ( x y ) ) ");
  SetNivelDificultad(7);
  EXPECT_EQ(Eval("MACRO Q T<L@> ( x y z ) ENDMACRO"), "( z ) ");
}

TEST_F(MsbMacros, HeaderEndsAtTheFirstDashLine) {
  // Dashes inside a comment or a default do not end the header, but a line with blanks before them
  // does. The line that starts with a tab declares nothing, which leaves A and B.
  macro("H", "# a comment with --- inside\nINT A x---y\n\tINT Ignored\nINT B\n   ---\n( $A $B )");
  CCacheMacros cache;
  CMacroMsb* m = cache.BuscaOCarga("H");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->GetParametros().size(), 2u);
  EXPECT_EQ(*m->GetParametros()[0].pDefecto, "x---y");
  EXPECT_EQ(m->GetParametros()[1].nombre, "B");
  EXPECT_EQ(Eval("MACRO H B 2 ENDMACRO"), "( x---y 2 ) ");  // the body starts after the three dashes
  macro("SIN", "INT A 1\n( $A )");
  // Without the dash line there is no telling header from body, so the load gives null.
  EXPECT_EQ(cache.BuscaOCarga("SIN"), nullptr);
  EXPECT_NE(log.text.find("ERR: No encuentro '---' en la macro DATA\\MACROS\\SIN.MAC\n"), std::string::npos);
}

TEST_F(MsbMacros, LoadFailuresAndConfinedNames) {
  EXPECT_EQ(Eval("MACRO NOEXISTE ENDMACRO"), "<fail>");
  EXPECT_NE(log.text.find("ERR: No puedo abrir el fichero macro; DATA\\MACROS\\NOEXISTE.MAC\n"), std::string::npos);
  EXPECT_NE(log.text.find("ERR: Error al cargar macro NOEXISTE\nERR: Error: Error al cargar macro\n"),
            std::string::npos);
  // This file exists one folder above the macros, so the refusals below are not just a file that
  // could not be found.
  dir.write("DATA/SECRET.MAC", "---\n1");
  EXPECT_EQ(Eval("MACRO ..\\SECRET ENDMACRO"), "<fail>");  // a tag, not a name
  // A leading separator of either kind, a drive letter and a climb hidden in the middle of the
  // path are all rejected by name.
  for (const char* name : {"\\DATA\\SECRET", "/x", "C:X", "A\\..\\..\\SECRET"}) {
    log.clear();
    EXPECT_EQ(Eval(std::string("MACRO ") + name + " ENDMACRO"), "<fail>") << name;
    EXPECT_NE(log.text.find("ERR: Nombre de macro no valido"), std::string::npos) << name;
  }
}

TEST_F(MsbMacros, InstanceSyntaxErrors) {
  macro("X", "INT A 1\n---\n$A");
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"MACRO ( ENDMACRO", "No he encontrado el nombre de fichero del la macro\n"},
      {"MACRO X A 1", "No he encontrado 'ENDMACRO'\n"},
      {"MACRO X [ ENDMACRO", "Buscaba un nombre de parametro y no lo encontre\n"},
  };
  for (const Case& c : cases) {
    CTokenizadorMsb t;
    t.Init(c.text, false);
    TErrorParser e;
    CCacheMacros cache;
    // ParseValor is called directly so that the message can be read from e; the result is null on
    // error and otherwise owned here.
    std::unique_ptr<CMsb> node(CGestorMsb::ParseValor(t, e, &cache));
    EXPECT_FALSE(node) << c.text;
    EXPECT_STREQ(e.m_szMensaje, c.message) << c.text;
  }
  // A body that does not parse.
  macro("ROTA", "---\n( a");
  EXPECT_EQ(Eval("MACRO ROTA ENDMACRO"), "<fail>");
  // The error is found when the expanded text is parsed, and the message names the macro it came
  // from.
  EXPECT_NE(log.text.find("Error al cargar es fichero macro: ROTA\nERR: Error: No he encontrado ')'"),
            std::string::npos);
}

TEST_F(MsbMacros, NestedMacrosAndTheRecursionBound) {
  macro("HOJA", "INT V\n---\n( hoja $V )");
  macro("RAMA", "INT V\n---\n[ .H MACRO HOJA V $V ENDMACRO ]");
  // The outer body is expanded first and becomes a call to HOJA with V 4, which is then expanded
  // in turn.
  EXPECT_EQ(Eval("MACRO RAMA V 4 ENDMACRO"), "[ .H ( hoja 4 ) ] ");
  macro("BUCLE", "---\n( MACRO BUCLE ENDMACRO )");
  EXPECT_EQ(Eval("MACRO BUCLE ENDMACRO"), "<fail>");
  // A macro that calls itself would go on without end; the limit turns it into an ordinary load
  // failure.
  EXPECT_NE(log.text.find("pasa del limite"), std::string::npos);
  // A body that fans out stops at the expansion budget instead of running for ever.
  macro("ABANICO", "---\n( MACRO ABANICO ENDMACRO MACRO ABANICO ENDMACRO )");
  // Calls double with each level, so twenty levels down there would already be over a million.
  EXPECT_EQ(Eval("MACRO ABANICO ENDMACRO"), "<fail>");
}

TEST_F(MsbMacros, EachMacroFileIsReadOncePerDocument) {
  macro("UNA", "INT V\n---\n$V");
  CCacheMacros cache;
  ASSERT_TRUE(cache.BuscaOCarga("UNA"));
  // With the file gone, the next lookup can only succeed from memory. It also uses lower case, so
  // the cache has to match names without regard to case.
  std::filesystem::remove(dir.path / "DATA/MACROS/UNA.MAC");
  EXPECT_TRUE(cache.BuscaOCarga("una"));  // served from the cache
  EXPECT_EQ(cache.GetNumMacros(), 1u);
  // A new document reads the file again.
  EXPECT_EQ(Eval("MACRO UNA V 1 ENDMACRO"), "<fail>");
  macro("UNA", "INT V\n---\n$V");
  // Two calls with different values in one document show that expanding a macro does not alter the
  // cached copy.
  EXPECT_EQ(Eval("( MACRO UNA V 1 ENDMACRO MACRO UNA V 2 ENDMACRO )"), "( 1 2 ) ");
}

}  // namespace

}  // namespace VELTA_UNICO
