// Script data: the type table, values of every simple type, holders and lists, variable sets and
// their chaining, parameters of every form, conditions, parameter blocks and the script
// functions, in the CASA test world.
#include <gtest/gtest.h>

#include <string>

#include "Base/Msb/NivelDificultad.h"
#include "Juego/Scripts/FuncionesScript.h"
#include "ScriptsPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace scripts_prueba;

// Follows script values from their text to a printed result. Most tests hand a text to Par, which
// reads it against a type code and an optional variable set. Valor then resolves the parameter and
// prints it, so results are compared as strings. Tests with variables build a set with Declara and
// use that same set for reading and for evaluating. Refusals are checked through the returned code
// and the captured log, whose lines quote the fixed context SC, GR and 7.
class DatosScript : public MundoGrupos {
 protected:
  // A parameter read from a text against the type, with the variables.
  std::unique_ptr<ParScript> Par(const std::string& texto, int32_t iTipo, CjtoVarScript* pVars = nullptr,
                                 int32_t iEsperado = 0, const char* szVerdad = nullptr, const char* szFalso = nullptr) {
    // The document dies when Par returns, so the parameter handed back must not depend on its
    // nodes.
    mundo_prueba::Documento doc(texto);
    std::unique_ptr<ParScript> p;
    // The return code is compared exactly, so a test that expects a refusal passes 1 and not just
    // any non-zero value.
    EXPECT_EQ(LeeParScript(doc.Raiz(), iTipo, pVars, TContextoScript{"SC", "GR", 7}, szVerdad, szFalso, p), iEsperado)
        << texto;
    return p;
  }
  // The text of a parameter's value now.
  std::string Valor(const std::string& texto, int32_t iTipo, CjtoVarScript* pVars = nullptr) {
    auto p = Par(texto, iTipo, pVars);
    ContenedorDatoScript* d = p ? p->GetDato(pVars) : nullptr;
    // This text stays when the parameter was refused or gives no value, so the failure shows as a
    // mismatch and not as a null dereference.
    char sz[512] = "<nada>";
    if (d) d->Texto(sz, sizeof sz);
    return sz;
  }
};

// The enclosing set is kept by pointer, so it must outlive the set declared here; callers declare
// it first.
void Declara(CjtoVarScript& v, const char* sz, CjtoVarScript* pEnvolvente = nullptr) {
  v.InitVacio(pEnvolvente);
  EXPECT_EQ(v.LeeDeTexto(sz), 0) << sz;
}

TEST_F(DatosScript, TheTypeTableNamesCodesAndListElements) {
  EXPECT_EQ(BuscaTipoDatoScript("tds_bool"), TDS_BOOL);
  EXPECT_EQ(BuscaTipoDatoScript("TDS_MULTITIPO{}"), TDS_MULTITIPO);
  EXPECT_EQ(BuscaTipoDatoScript("TDS_INDEFINIDO"), TDS_INDEFINIDO);
  // An unknown name gives the same code as TDS_INDEFINIDO itself, so the result alone cannot tell
  // the two apart.
  EXPECT_EQ(BuscaTipoDatoScript("TDS_OTRO"), TDS_INDEFINIDO);
  EXPECT_STREQ(GetNombreTipoDatoScript(21), "DESCONOCIDO");
  EXPECT_STREQ(GetNombreTipoDatoScript(-1), "TDS_INDEFINIDO");
  EXPECT_STREQ(GetNombreTipoDatoScript(TDS_BICHO), "TDS_BICHO");
  // Indexed by the distance from TDS_LISTA_POSPREDEF, so the order must follow the type codes: a
  // list type added in that range needs its entry at the same place. The mixed list comes last and
  // has no element type, as its elements state their own.
  const int32_t elementos[] = {TDS_POSPREDEF, TDS_BICHO,     TDS_MIEMBRO,      TDS_BOOL,       TDS_NUMERO,
                               TDS_CADENA,    TDS_POSXYZESC, TDS_ESTADOLOGICO, TDS_FLAGSREACT, TDS_INDEFINIDO};
  for (int32_t t = TDS_LISTA_POSPREDEF; t <= TDS_MULTITIPO; ++t)
    EXPECT_EQ(GetTipoElementoLista(t), elementos[t - TDS_LISTA_POSPREDEF]) << t;
  EXPECT_EQ(GetTipoElementoLista(TDS_NUMERO), TDS_INDEFINIDO);
}

TEST_F(DatosScript, SimpleValuesReadPrintCompareAndAdd) {
  struct Caso {
    const char* szTexto;
    int32_t iTipo;
    const char* szEsperado;
  };
  Miembro("CENTINELA");
  Posicion("PUESTO");
  // Angles are brought into one turn: -90 + 360 prints 270 and 450 - 360 prints 90. A null
  // expected text means that only the reading must succeed, the printed value being left open.
  const Caso casos[] = {
      {"90", TDS_ANGULO, "90"},       {"-90", TDS_ANGULO, "270"},    {"450", TDS_ANGULO, "90"},
      {"1e30", TDS_ANGULO, nullptr},  {"-7", TDS_NUMERO, "-7"},       {"HOLA", TDS_CADENA, "HOLA"},
      {"true", TDS_BOOL, "SI"},       {"FALSE", TDS_BOOL, "NO"},      {"PUESTO", TDS_POSPREDEF, "PUESTO"},
      {"( 100.5 100 0 CASA )", TDS_POSXYZESC, "(100.5 100.0   0.0 0)"},
      {"( REACTIVO_OIR_SONIDOS atender_cadaveres )", TDS_FLAGSREACT, "REACTIVO_OIR_SONIDOS ATENDER_CADAVERES "},
      {"( )", TDS_FLAGSREACT, "NINGUN FLAG\n"},
      {"CENTINELA", TDS_MIEMBRO, "CENTINELA"},
      {"( TDS_NUMERO 12 )", TDS_NUMERO, "12"},
      {"( 1 2 3 )", TDS_LISTA_NUMERO, "1 2 3 "},
  };
  for (const Caso& k : casos) {
    const std::string s = Valor(k.szTexto, k.iTipo);
    if (k.szEsperado) { EXPECT_EQ(s, k.szEsperado) << k.szTexto; }
  }
  // Degrees wrap through whole turns whatever their size, and print as 0 to 359.
  EXPECT_EQ(CDatoAngulo::DeGrados(360.0 * 1e12 + 90.0) >> 30, 1u);
  // A whole turn is 2^32, so 90 degrees is 2^30 and the shift by 30 above leaves 1. Infinity has
  // no remainder within a turn and gives angle 0.
  EXPECT_EQ(CDatoAngulo::DeGrados(1.0 / 0.0), 0u);
  auto noventa = Par("90", TDS_NUMERO), angulo = Par("90", TDS_ANGULO), cero = Par("0", TDS_NUMERO),
       uno = Par("1", TDS_NUMERO);
  // A number and an angle compare by degrees, although the angle is held in binary units.
  EXPECT_TRUE(noventa->GetDato(nullptr)->EsIgual(*angulo->GetDato(nullptr)));
  EXPECT_FALSE(cero->GetDato(nullptr)->EsVerdadero());
  EXPECT_TRUE(uno->GetDato(nullptr)->EsVerdadero());
  // 90 + 1 from Suma + 9 from Incrementa gives the 100 printed below.
  noventa->GetDato(nullptr)->Suma(*uno->GetDato(nullptr));
  noventa->GetDato(nullptr)->Incrementa(9);
  char sz[16];
  noventa->GetDato(nullptr)->Texto(sz, sizeof sz);
  EXPECT_STREQ(sz, "100");
  // A label that never received a target equals the number -1.
  ContenedorDatoScript etiqueta, menosUno;
  etiqueta.CreaTipo(TDS_ETIQUETA);
  menosUno.CreaTipo(TDS_NUMERO);
  // The cast is valid only because CreaTipo has just made the held value a number.
  static_cast<CDatoNumero*>(menosUno.GetDato())->m_iValor = -1;
  EXPECT_TRUE(etiqueta.EsIgual(menosUno));
}

TEST_F(DatosScript, BooleanWordsAndMemberEqualityFollowTheirRules) {
  test_support::LogCapture log;
  // A true word given by the caller replaces TRUE, which is then refused; the null false word
  // leaves FALSE valid, as the next reading shows.
  Par("TRUE", TDS_BOOL, nullptr, 1, "CORRIENDO", nullptr);
  // The escapes are the single Latin-1 bytes of the logged message. A hex escape takes in every
  // hex digit after it, so the letter that follows must not be one.
  EXPECT_TRUE(log.contains("ERR: literal: TRUE no v\xE1lido para un valor bool del script: SC grupo: GR l\xEDnea: 7"))
      << log.text;
  auto p = Par("FALSE", TDS_BOOL, nullptr, 0, "CORRIENDO", nullptr);
  EXPECT_FALSE(p->GetDato(nullptr)->EsVerdadero());
  // Member values compare their names with case, unresolved ones by name alone.
  auto a = Par("CENTINELA", TDS_MIEMBRO), b = Par("centinela", TDS_MIEMBRO), c = Par("CENTINELA", TDS_MIEMBRO);
  EXPECT_FALSE(a->GetDato(nullptr)->EsIgual(*b->GetDato(nullptr)));
  EXPECT_TRUE(a->GetDato(nullptr)->EsIgual(*c->GetDato(nullptr)));
  // A value of another type is not assigned, with the type message.
  auto n = Par("5", TDS_NUMERO), t = Par("X", TDS_CADENA);
  n->GetDato(nullptr)->Copia(*t->GetDato(nullptr));
  // The message names the type of the value being assigned to first and the type of the value
  // offered second.
  EXPECT_TRUE(log.contains("ERR, se ha intentado leer un tipo de datoscript: TDS_NUMERO pero es: TDS_CADENA"));
  // The temporary parameter lives until the end of the full expression, so the reference taken
  // from it is still valid during the comparison. The value is still 5 after the refused copy.
  EXPECT_TRUE(n->GetDato(nullptr)->EsIgual(*Par("5", TDS_NUMERO)->GetDato(nullptr)));
}

TEST_F(DatosScript, VariableSetsDeclareChainAndCopyTemplates) {
  test_support::LogCapture log;
  CjtoVarScript impar;
  impar.InitVacio(nullptr);
  // The last type has no name after it. The reading fails, but the complete pair before it stays
  // declared, so the set holds one variable, found in any letter case.
  EXPECT_NE(impar.LeeDeTexto("( TDS_NUMERO A TDS_BOOL )"), 0);
  EXPECT_TRUE(log.contains("ERR: cantidad impar de elementos en una declaraci\xF3n de variables o par\xE1metros"));
  EXPECT_EQ(impar.GetNum(), 1);
  EXPECT_EQ(impar.BuscaIndice("a"), 0);
  // A group set of three variables chained to a global set of two.
  CjtoVarScript globales, grupo;
  Declara(globales, "( TDS_NUMERO G1 TDS_BOOL COMUN )");
  // Indices run through the group's own variables and then the enclosing ones: COMUN 0, T 1, L 2,
  // then G1 3 and the global COMUN 4. Index 5 is past both sets and gives null.
  Declara(grupo, "( TDS_NUMERO COMUN TDS_CADENA T TDS_NUMERO{} L )", &globales);
  EXPECT_EQ(grupo.BuscaIndice("COMUN"), 0) << "the group's own first";
  // The second argument is added to the index found: COMUN is at 0, so 0 + 10 gives 10.
  EXPECT_EQ(grupo.BuscaIndice("comun", 10), 10);
  EXPECT_EQ(grupo.BuscaIndice("G1"), 3);
  EXPECT_EQ(grupo.GetTipoVar(4), TDS_BOOL);
  EXPECT_EQ(grupo.GetDato(5), nullptr);
  EXPECT_EQ(grupo.BuscaIndice("NADA"), -1);
  EXPECT_TRUE(log.contains("ERR: (SCRIPTS): no se ha encontrado la variable script: NADA"));
  // A template gives the same names and types with fresh values.
  grupo.Incrementa(0, 5);
  CjtoVarScript copia;
  // The source already holds 5, so the 0 read from the copy shows that values are not carried
  // over. The enclosing set is shared, not copied.
  ASSERT_EQ(copia.CopiaPlantilla(grupo), 0);
  EXPECT_EQ(copia.GetEnvolvente(), &globales);
  EXPECT_EQ(copia.GetTipoVar(0), TDS_NUMERO);
  char sz[16];
  copia.GetDato(0)->Texto(sz, sizeof sz);
  EXPECT_STREQ(sz, "0");
  grupo.GetDato(0)->Texto(sz, sizeof sz);
  EXPECT_STREQ(sz, "5");
  char szDebug[256];
  globales.DebugInfo(szDebug, sizeof szDebug);
  EXPECT_STREQ(szDebug, "VARIABLES: \nG1:0\nCOMUN:NO\n");
}

TEST_F(DatosScript, MixedListsStateTheirElementsTypes) {
  EXPECT_EQ(Valor("( ( TDS_NUMERO 5 ) ( TDS_CADENA ABC ) )", TDS_MULTITIPO), "5 ABC ");
  test_support::LogCapture log;
  // ABC stands without a type, so its element keeps type -1 and the whole list is refused,
  // including the valid first element.
  Par("( ( TDS_NUMERO 5 ) ABC )", TDS_MULTITIPO, nullptr, 1);
  EXPECT_TRUE(log.contains("ERR: no se ha encontrado el tipo de dato al intentar obtenerlo de un Msb"));
  EXPECT_TRUE(log.contains("ERR: dato script no est\xE1 bien creado. Tipo: -1"));
  // Lists inside lists nest only so deep.
  std::string anidada = "5";
  // Each pass puts the text inside one more mixed list, as in "( ( TDS_MULTITIPO{} 5 ) )" after
  // the first. Twelve passes go past the limit of 8.
  for (int i = 0; i < 12; ++i) anidada = "( ( TDS_MULTITIPO{} " + anidada + " ) )";
  Par(anidada, TDS_MULTITIPO, nullptr, 1);
  EXPECT_TRUE(log.contains("anidadas m\xE1s de 8 niveles"));
}

TEST_F(DatosScript, ListElementsWrapOrStopAtTheLastAndAssignmentsAppendOnlyAtTheEnd) {
  CjtoVarScript v;
  Declara(v, "( TDS_NUMERO{} L TDS_NUMERO I TDS_CADENA T )");
  for (int32_t x : {10, 11, 12}) {
    ContenedorDatoScript n;
    n.CreaTipo(TDS_NUMERO);
    static_cast<CDatoNumero*>(n.GetDato())->m_iValor = x;
    // The index is the current length, 0, 1 and then 2, so each assignment appends and L becomes
    // 10 11 12.
    v.AsignaElemento(0, n, v.GetDato(0)->GetLista()->GetNum());
  }
  struct Caso {
    const char* szForma;
    int32_t iIndice;
    const char* szEsperado;
  };
  // Single braces wrap round the three elements: 5 % 3 = 2 gives 12 and 7 % 3 = 1 gives 11. Double
  // braces stop at the last, so 5 gives 12 too. The negative indices tried give the last element
  // in both forms.
  const Caso casos[] = {{"( $L { %d } )", 5, "12"},  {"( $L {{ %d }} )", 5, "12"}, {"( $L { %d } )", 1, "11"},
                        {"( $L {{ %d }} )", 1, "11"}, {"( $L { %d } )", 7, "11"},  {"( $L {{ %d }} )", -2, "12"},
                        {"( $L { %d } )", -1, "12"}};
  for (const Caso& k : casos) {
    char sz[64];
    std::snprintf(sz, sizeof sz, k.szForma, k.iIndice);
    EXPECT_EQ(Valor(sz, TDS_NUMERO, &v), k.szEsperado) << sz;
  }
  // SETVAR on an element: at the length it appends, beyond it and below 0 nothing changes.
  auto siete = Par("7", TDS_NUMERO);
  // Index 3 is the length and appends the 7. By then the length is 4, so 9 is beyond it, and -1 is
  // not wrapped as it would be when reading.
  for (const char* sz : {"( $L { 3 } )", "( $L { 9 } )", "( $L { -1 } )"}) Par(sz, TDS_NUMERO, &v)->Asigna(*siete->GetDato(nullptr), &v);
  EXPECT_EQ(Valor("$L", TDS_LISTA_NUMERO, &v), "10 11 12 7 ");
  Par("( $L { 0 } )", TDS_NUMERO, &v)->Asigna(*siete->GetDato(nullptr), &v);
  EXPECT_EQ(Valor("$L", TDS_LISTA_NUMERO, &v), "7 11 12 7 ");
  test_support::LogCapture log;
  Par("9", TDS_NUMERO)->Asigna(*siete->GetDato(nullptr), &v);
  EXPECT_TRUE(log.contains("ERR: No se puede asignar un valor a una funci\xF3n, una condici\xF3n, una constante"));
  // An empty list has no element at all.
  ContenedorDatoScript vacia;
  vacia.CreaTipo(TDS_LISTA_CADENA);
  // Length 0 has to be answered before the index is adjusted, since there is no last element to
  // stop at and a remainder by 0 is undefined.
  EXPECT_EQ(vacia.GetElemento(3, true), nullptr);
  EXPECT_EQ(vacia.GetElemento(3, false), nullptr);
}

TEST_F(DatosScript, ParametersRefuseWhatTheirLineCannotTake) {
  CjtoVarScript v;
  Declara(v, "( TDS_NUMERO N TDS_CADENA T )");
  struct Caso {
    const char* szTexto;
    int32_t iTipo;
    const char* szLog;
  };
  // Each text breaks one rule of its line. "( $N = 3 )" is not taken as a condition, having no
  // known operator, and ends as a bad bool literal.
  const Caso casos[] = {
      {"$N", TDS_CADENA, "ERR: el tipo:TDS_NUMERO de la variable de script: N no coincide con: TDS_CADENA en script: SC"},
      {"$X", TDS_NUMERO, "ERR: no se ha encontrado la variable: X en el script: SC grupo: GR linea: 7"},
      {"( %GetNombreEscenario ( 0 ) )", TDS_NUMERO, "de la funcion de script: GetNombreEscenario no coincide"},
      {"( %NoExiste ( 0 ) )", TDS_NUMERO, "ERR: no se ha encontrado la funci\xF3n: NoExiste en el script: SC grupo: GR linea:&d"},
      {"( %GetNumGrupo ( ) )", TDS_NUMERO, "ERR: falta el bloque de par\xE1metros en la funci\xF3n: GetNumGrupo"},
      {"( $N == 3 )", TDS_NUMERO, "ERR: no se puede usar una condici\xF3n como tipo: TDS_NUMERO. script: SC grupo:GR l\xEDnea: 7"},
      {"( $N = 3 )", TDS_BOOL, "ERR: literal:  no v\xE1lido para un valor bool"},
      {"( $N ! $N )", TDS_BOOL, "operador de condici\xF3n con una cantidad de par\xE1metros incorrecta"},
      {"( %GetNumZona ( A 0 1 ) )", TDS_NUMERO, "ERR: demasiados parametros en la l\xEDnea: 7 del script;: SC del Grupo: GR"},
      {"( %GetNumZona ( A ) )", TDS_NUMERO, "ERR: insuficientes par\xE1metros en la l\xEDnea: 7 del script;: SC del Grupo: GR"},
  };
  for (const Caso& k : casos) {
    // A new capture for each case keeps a message logged by an earlier one from satisfying this
    // check.
    test_support::LogCapture log;
    EXPECT_EQ(Par(k.szTexto, k.iTipo, &v, 1), nullptr) << k.szTexto;
    EXPECT_TRUE(log.contains(k.szLog)) << k.szTexto << "\n" << log.text;
  }
  // Only "==" compares: a single equals sign is no operator.
  {
    test_support::LogCapture log;
    mundo_prueba::Documento doc("( $N = 3 )");
    // The condition is read directly here because the operator's own message is wanted, not the
    // literal message expected from Par above.
    CondicionScript c;
    EXPECT_NE(c.Lee(TDS_BOOL, doc.Raiz(), &v, TContextoScript{}), 0);
    EXPECT_TRUE(log.contains("ERR: no se ha encontrado el operador de script: =")) << log.text;
  }
  // Conditions compute with the operand types.
  v.Incrementa(0, 4);
  // N is now 4. A non-zero number counts as true, so its negation is NO, and T was never assigned,
  // so it differs from HOLA.
  EXPECT_EQ(Valor("( $N == 4 )", TDS_BOOL, &v), "SI");
  EXPECT_EQ(Valor("( $N >= 5 )", TDS_BOOL, &v), "NO");
  EXPECT_EQ(Valor("( ! $N )", TDS_BOOL, &v), "NO");
  EXPECT_EQ(Valor("( $T != HOLA )", TDS_BOOL, &v), "SI");
  EXPECT_EQ(Valor("( ( $N > 3 ) && ( $N < 5 ) )", TDS_BOOL, &v), "SI");
}

TEST_F(DatosScript, FunctionsAnswerFromTheWorldAndTheirDefaults) {
  BichoGrupo* a = Miembro("A", 100, 100);
  Miembro("B", 100, 110);
  BichoGrupo* ocupa = Miembro("OCUPA", 110, 100);
  // OCUPA holds P0, P2 and P3, which leaves P1, index 1 of the list, as the only free position.
  Posicion("P0", ocupa);
  Posicion("P1");
  Posicion("P2", ocupa);
  Posicion("P3", ocupa);
  Posicion("FIJA", a, 123);
  CjtoVarScript v;
  Declara(v, "( TDS_POSPREDEF{} L TDS_MIEMBRO A TDS_MIEMBRO B TDS_POSPREDEF{} VACIA )");
  mundo_prueba::Documento lista("( P0 P1 P2 P3 )");
  ASSERT_EQ(v.GetDato(0)->Lee(lista.Raiz(), TDS_LISTA_POSPREDEF, TContextoScript{}), 0);
  mundo_prueba::Documento nombreA("A"), nombreB("B");
  v.GetDato(1)->Lee(nombreA.Raiz(), TDS_MIEMBRO, TContextoScript{});
  v.GetDato(2)->Lee(nombreB.Raiz(), TDS_MIEMBRO, TContextoScript{});
  // PostCarga runs after the names in L, A and B have been read and before a call uses them.
  ASSERT_EQ(v.PostCarga(), 0);
  struct Caso {
    const char* szLlamada;
    int32_t iTipo;
    const char* szEsperado;
  };
  // LIBRE gives 1 even with 6, past the end of the list; OCUPADA with 1 gives 2, as P1 is free and
  // P2 comes next. An empty list gives 0, so 0 does not prove that a position was found. The
  // quarter turn prints 89 because its binary angle falls just short of 90 degrees and the
  // fraction is dropped. A value that is not a list has length 1.
  const Caso casos[] = {
      {"( %GetNumPosPredefLibreUOcupada ( $L ) )", TDS_NUMERO, "1"},
      {"( %GetNumPosPredefLibreUOcupada ( $L LIBRE 6 ) )", TDS_NUMERO, "1"},
      {"( %GetNumPosPredefLibreUOcupada ( $L OCUPADA 1 ) )", TDS_NUMERO, "2"},
      {"( %GetNumPosPredefLibreUOcupada ( $VACIA LIBRE 5 ) )", TDS_NUMERO, "0"},
      {"( %GetOcupantePosPredef ( P2 ) )", TDS_MIEMBRO, "OCUPA"},
      {"( %GetAnguloEntrePos ( ( 100 100 0 CASA ) ( 100 110 0 CASA ) ) )", TDS_ANGULO, "89"},
      {"( %GetNumEscenario ( CASA ) )", TDS_NUMERO, "0"},
      {"( %GetNumEscenario ( NINGUNO ) )", TDS_NUMERO, "-1"},
      {"( %GetNombreEscenario ( 0 ) )", TDS_CADENA, "CASA"},
      {"( %GetNumEscenarioPos ( ( 100 100 0 CASA ) ) )", TDS_NUMERO, "0"},
      {"( %GetIndiceCadena ( b ( A B C ) ) )", TDS_NUMERO, "1"},
      {"( %GetIndiceCadena ( D ( A B C ) ) )", TDS_NUMERO, "-1"},
      {"( %GetLongLista ( $L ) )", TDS_NUMERO, "4"},
      {"( %GetLongLista ( $A ) )", TDS_NUMERO, "1"},
      {"( %GetDificultad ( CUALQUIERA ) )", TDS_NUMERO, nullptr},
      {"( %GetPosMiembro ( $B ) )", TDS_POSXYZESC, "(100.0 110.0   0.0 0)"},
      // Calls among another call's parameters keep their own results.
      {"( %GetAnguloEntrePos ( ( %GetPosMiembro ( $A ) ) ( %GetPosMiembro ( $B ) ) ) )", TDS_ANGULO, "89"},
      {"( %GetAngMiembro ( $A ) )", TDS_ANGULO, "0"},
  };
  for (const Caso& k : casos) {
    const std::string s = Valor(k.szLlamada, k.iTipo, &v);
    if (k.szEsperado) { EXPECT_EQ(s, k.szEsperado) << k.szLlamada; }
  }
  // The expected number is taken from the current level when the test runs, so the table above
  // leaves that case open.
  EXPECT_EQ(Valor("( %GetDificultad ( X ) )", TDS_NUMERO), std::to_string(GetNivelDificultad()));
  test_support::LogCapture log;
  ContenedorDatoScript r;
  // A code without a function gives false and a log line, here even with null parameters and
  // variables.
  EXPECT_FALSE(TablaFuncionesScript::LlamaFuncion(26, nullptr, nullptr, r));
  EXPECT_TRUE(log.contains("ERR: no se ha encontrado la funci\xF3n script de enum: 26"));
  EXPECT_STREQ(TablaFuncionesScript::GetNombre(-1), "INDEFINIDO");
  EXPECT_STREQ(TablaFuncionesScript::GetNombre(26), "DESCONOCIDO");
  // The code is the function's place in the table, so one inserted before it would change this
  // number.
  EXPECT_EQ(TablaFuncionesScript::BuscaFuncion("getlonglista"), 23);
}

// The binary angle of a direction, against Python's math.atan2 with the program's constants
// (int(math.atan2(y, x) * 2147483648 * 0.31830987732601135), kept modulo 2^32).
TEST_F(DatosScript, DirectionAnglesMatchTheReferenceTable) {
  struct Caso {
    float x, y;
    uint32_t a;
  };
  // An exact quarter turn would be 1073741824. The table expects 30 less because the program's
  // constant is slightly below 1/pi, so a more precise one would break every row but (10, 0).
  // Negative angles wrap: 2^32 - 1073741794 = 3221225502.
  const Caso casos[] = {{0, 10, 1073741794u},    {10, 0, 0u},           {-10, 0, 2147483588u}, {0, -10, 3221225502u},
                        {3, 4, 633866793u},      {-7, -2, 2337719686u}, {1, -10, 3289355530u}};
  for (const Caso& k : casos) {
    char sz[160];
    // The direction is added to the fixed first point, so (3, 4) is written as the target 103 104.
    std::snprintf(sz, sizeof sz, "( %%GetAnguloEntrePos ( ( 100 100 0 CASA ) ( %g %g 0 CASA ) ) )", 100 + double(k.x),
                  100 + double(k.y));
    auto p = Par(sz, TDS_ANGULO);
    ASSERT_TRUE(p) << sz;
    const auto* d = static_cast<const CDatoAngulo*>(p->GetDato(nullptr)->GetDato());
    // The raw binary angle is compared because printed whole degrees would hide differences of a
    // few units.
    EXPECT_EQ(d->m_aAngulo, k.a) << sz;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
