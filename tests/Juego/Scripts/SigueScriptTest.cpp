// The script follower of a member in the CASA test world: launches on top of the running script
// and their return, the call stack's limit, parameters, the end with its group flags, the place to
// come back to, the readers of order lines, the debug text and the saved form.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "ScriptsPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace scripts_prueba;

std::string LeeFichero(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SigueScriptMiembroTest : public MundoGrupos {
 protected:
  SigueScriptMiembroTest() {
    miembro = Miembro("M");
    p1 = Posicion("P1");
  }

  // Group G of member M with these scripts (S0, S1, ... in order) and extra group keys.
  GrupoScript& Grupo(const std::vector<std::string>& ordenes, const std::string& extraScript = "",
                     const std::string& extraGrupo = "") {
    std::string scripts;
    for (size_t i = 0; i < ordenes.size(); ++i)
      scripts += "[ .NOMBRE S" + std::to_string(i) + " " + extraScript + " .ORDENES ( " + ordenes[i] + " ) ]";
    GestorGruposScript& g = Grupos("[ .LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( M ) " + extraGrupo + " .SCRIPTS ( " +
                                   scripts + " ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] ) ]");
    EXPECT_EQ(g.GetNumGrupos(), 1);
    return *g.GetGrupo(0);
  }
  void Lanza(CSigueScriptMiembro& f, const CScriptMiembro* s, bool bMantener = false,
             ContenedorDatoScript* pParametros = nullptr, int32_t iId = 7) {
    if (f.Miembro().m_iTipo != RefMiembro::BICHO) f.SetMiembro(miembro);
    TPeticionScript p;
    p.pScript = s;
    p.pParametros = pParametros;
    p.iIdLanzamiento = iId;
    p.bMantenerAnterior = bMantener ? 1 : 0;
    f.Lanza(&p, &estado);
    EXPECT_EQ(p.bAceptado, 1);
  }
  static std::string Parada(CSigueScriptMiembro& f) {
    const int32_t t = f.GetTipoLineaActual();
    std::string s = NombreLineaScript(t);
    if (t == TL_ESPERAR_TIEMPO) s += " " + std::to_string(f.LeeParamNumero(0));
    return s;
  }
  static std::vector<uint8_t> Graba(CSigueScriptMiembro& f) {
    StreamMemoria s;
    EXPECT_EQ(f.grabacarga(true, &s), 0);
    return s.datos;
  }
  static int32_t Carga(CSigueScriptMiembro& f, const std::vector<uint8_t>& datos, size_t* pRestantes = nullptr) {
    StreamMemoria s;
    s.datos = datos;
    const int32_t r = f.grabacarga(false, &s);
    if (pRestantes) *pRestantes = s.DameRestantes();
    return r;
  }
  static void Pon32(std::vector<uint8_t>& d, size_t i, int32_t v) {
    for (int k = 0; k < 4; ++k) d[i + size_t(k)] = uint8_t(uint32_t(v) >> (8 * k));
  }

  BichoGrupo* miembro = nullptr;
  CPosPredef* p1 = nullptr;
  CEstadoScript estado;
};

// A launch with the previous script kept calls the new one on top: from a line with the resume
// flag the caller carries that line out again when the callee ends; from ENGANCHA_POSICION it goes
// on after it.
TEST_F(SigueScriptMiembroTest, ACalledScriptReturnsToItsCallersLine) {
  GrupoScript& g = Grupo({"! ESPERAR_TIEMPO 1 ! ESPERAR_TIEMPO 2", "! ESPERAR_TIEMPO 7", "! ENGANCHA_POSICION P1 ! ESPERAR_TIEMPO 3"});
  for (const auto& [iLlamador, sTras] : {std::pair{0, "ESPERAR_TIEMPO 1"}, {2, "ESPERAR_TIEMPO 3"}}) {
    CSigueScriptMiembro f;
    Lanza(f, g.GetScript(iLlamador));
    Lanza(f, g.GetScript(1), true, nullptr, 9);
    EXPECT_EQ(f.GetProfundidad(), 1);
    EXPECT_EQ(Parada(f), "ESPERAR_TIEMPO 7");
    f.SiguienteOrden(&estado);
    EXPECT_EQ(f.GetProfundidad(), 0);
    EXPECT_EQ(f.GetScript(), g.GetScript(iLlamador));
    EXPECT_EQ(Parada(f), sTras);
    EXPECT_EQ(f.GetIdLanzamiento(), 9) << "the launch id stays the callee's";
  }
}

// Ten calls fill the stack; the eleventh is logged and takes over without touching the frames.
// A launch that does not keep the previous script ends it and frees the stack.
TEST_F(SigueScriptMiembroTest, TheEleventhNestedCallIsLoggedAndReplacesTheRunningScript) {
  GrupoScript& g = Grupo({"! ESPERAR_TIEMPO 1", "! ESPERAR_TIEMPO 2"});
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  for (int i = 0; i < 10; ++i) Lanza(f, g.GetScript(0), true);
  ASSERT_EQ(f.GetProfundidad(), 10);
  test_support::LogCapture log;
  Lanza(f, g.GetScript(1), true);
  EXPECT_TRUE(log.contains("ERR: Se Ha desbordado la pila de scripts en el siguescript. bicho: M script: S0\n"));
  EXPECT_EQ(f.GetProfundidad(), 10);
  EXPECT_EQ(f.GetScript(), g.GetScript(1));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(f.Campos().aMarcos[i].pScript, g.GetScript(0));
    EXPECT_EQ(f.Campos().aMarcos[i].iLinea, 0);
  }
  Lanza(f, g.GetScript(1));
  EXPECT_EQ(f.GetProfundidad(), 0);
  EXPECT_EQ(estado.m_pScriptFinal, g.GetScript(1)) << "the replaced script ended";
  EXPECT_EQ(estado.m_pScriptActual, g.GetScript(1));
}

// A launch's parameters bind to the script's declared ones in order: extra ones and kinds that
// differ are logged, and what matches is still bound.
TEST_F(SigueScriptMiembroTest, ParametersBindInOrderAndMismatchesAreLogged) {
  GrupoScript& g = Grupo({"! ESPERAR_INFINITO"}, ".PARAMETROS ( TDS_NUMERO A )");
  for (const auto& [sLista, iA, szLog] :
       {std::tuple{"( ( TDS_NUMERO 5 ) ( TDS_NUMERO 6 ) )", 5, "ERR: HAN LLEGADO M\xC1S PAR\xC1METROS QUE LOS QUE ACEPTA EL SCRIPT. "
                                                              "Script: S0, grupo:G Bicho:M\n"},
        {"( ( TDS_BOOL TRUE ) )", 0, "ERR: Par\xE1metro de tipo: TDS_BOOL no se corresponde con Var: A en la llamada al "
                                      "script: S0 Grupo:G Bicho:M\n"}}) {
    ContenedorDatoScript lista;
    mundo_prueba::Documento doc(sLista);
    ASSERT_EQ(lista.Lee(doc.Raiz(), TDS_MULTITIPO, {"", "", 0}), 0);
    test_support::LogCapture log;
    CSigueScriptMiembro f;
    Lanza(f, g.GetScript(0), false, &lista);
    EXPECT_TRUE(log.contains(szLog)) << log.text;
    const CjtoVarScript& v = *f.Variables();
    EXPECT_EQ(static_cast<const CDatoNumero*>(v.GetDato(0)->GetDato())->m_iValor, iA);
    // The built-ins: the member, the script's number and the group's.
    char sz[64];
    v.GetDato(1)->Texto(sz, sizeof sz);
    EXPECT_STREQ(sz, "M");
    EXPECT_EQ(static_cast<const CDatoNumero*>(v.GetDato(3)->GetDato())->m_iValor, 0);
  }
}

// The end of a script raises its group flags in the group when its member is dead, not otherwise;
// the state record takes the ended script.
TEST_F(SigueScriptMiembroTest, TheEndRaisesTheGroupFlagsOfADeadMemberOnly) {
  GrupoScript& g = Grupo({"! ESPERAR_INFINITO"}, ".FLAGS_GRUPO_CUANDO_MIEMBRO_MUERE ( CAIDO )",
                         ".FLAGS_CONFIGURABLES_EP ( CAIDO )");
  for (bool bMuerto : {false, true}) {
    miembro->m_uFlagsBicho = bMuerto ? FL_BICHO_MUERTO : 0u;
    CSigueScriptMiembro f;
    Lanza(f, g.GetScript(0));
    EXPECT_EQ(estado.m_pScriptActual, g.GetScript(0));
    EXPECT_EQ(estado.m_iIdLanzActual, 7);
    f.FinScript(&estado);
    EXPECT_TRUE(f.AlFinal());
    EXPECT_FALSE(f.TieneScript());
    EXPECT_EQ(estado.m_pScriptActual, nullptr);
    EXPECT_EQ(estado.m_pScriptFinal, g.GetScript(0));
    EXPECT_EQ(estado.m_iIdLanzFinal, 7);
    EXPECT_EQ(g.GetFlagsEstadoPublico(), bMuerto ? 1u << 12 : 0u) << bMuerto;
  }
}

// The place to come back to: every order line while nothing else is said; a predefined position
// and the stop after it at IRAPOSP; a label line after SET_ETIQ_RECONTINUAR, which coming back
// then resumes at.
TEST_F(SigueScriptMiembroTest, TheResumeLineFollowsTheOrderLinesUntilALabelIsSet) {
  GrupoScript& g = Grupo({"! ESPERAR_TIEMPO 1 ! SET_ETIQ_RECONTINUAR X ! ESPERAR_TIEMPO 2 ! : X ! ESPERAR_TIEMPO 3",
                          "! GLOG A ! IRAPOSP P1 NORMAL CORRIENDO ! ESPERAR_TIEMPO 5"});
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  EXPECT_EQ(f.GetLinRecont(), 0);
  f.SiguienteOrden(&estado);
  EXPECT_EQ(Parada(f), "ESPERAR_TIEMPO 2");
  EXPECT_EQ(f.GetLinRecont(), 3) << "the label's line, not the order line";
  f.Recontinua();
  EXPECT_EQ(Parada(f), "ESPERAR_TIEMPO 3");
  Lanza(f, g.GetScript(1));
  EXPECT_EQ(Parada(f), "IRAPOSP");
  EXPECT_EQ(f.PosPredefRecontinua(), p1);
  EXPECT_EQ(f.GetLinRecont(), 2) << "the stop after the line";
  char sz[64];
  f.Variables()->GetDato(f.Variables()->BuscaIndice("PosRecontinuar"))->Texto(sz, sizeof sz);
  EXPECT_STREQ(sz, "P1");
  // The line's parameters: the predefined position, the default posture, the run flag's word.
  TDescriptorPos pos{};
  bool bPos = true;
  EXPECT_EQ(f.LeeParamPosPredef(0, pos, bPos), p1);
  EXPECT_FALSE(bPos);
  EXPECT_EQ(f.LeeParamEstadoLogico(1), EL_NORMAL);
  EXPECT_TRUE(f.LeeParamBool(2));
}

// The readers check the kind they read and log the mismatch; a text names a special mode.
TEST_F(SigueScriptMiembroTest, ReadersCheckTheKindOfTheLinesParameters) {
  GrupoScript& g = Grupo({"! IRAPOS ( 100 100 0 CASA ) ! PONTE_EN_MODO_ESPECIAL modo_francotirador 3 ! "
                          "PONTE_EN_MODO_ESPECIAL MODO_RARO ! DISPARA_MATA M ! SET_ANGULO 90"});
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  TDescriptorPos pos{};
  ASSERT_TRUE(f.LeeParamPos(0, pos));
  EXPECT_EQ(pos.vPos.x, 100.0f);
  EXPECT_NE(pos.pSector, nullptr);
  EXPECT_FALSE(f.LeeParamBool(2)) << "FALSE by default";
  {
    test_support::LogCapture log;
    EXPECT_EQ(f.LeeParamNumero(0), 0);
    EXPECT_TRUE(log.contains("ERR, se ha intentado leer un tipo de datoscript: TDS_NUMERO pero es: TDS_POSXYZESC\n"));
    EXPECT_EQ(f.LeeParamCadena(4), nullptr);
    EXPECT_TRUE(log.contains("ERR, se ha intentado leer un tipo de datoscript: TDS_CADENA pero el puntero es nulo\n"));
  }
  f.SiguienteOrden(&estado);
  EXPECT_EQ(f.LeeParamModoEspecial(0), 1);
  EXPECT_EQ(f.LeeParamNumero(1), 3);
  f.SiguienteOrden(&estado);
  EXPECT_EQ(f.LeeParamModoEspecial(0), -1);
  EXPECT_EQ(f.LeeParamNumero(1), 0) << "the default";
  f.SiguienteOrden(&estado);
  EXPECT_EQ(f.LeeParamMiembro(0), miembro);
  f.SiguienteOrden(&estado);
  EXPECT_EQ(f.LeeParamAngulo(0), 0x40000000u);
}

// A script of no order line stands at its FIN after the launch; the next step ends it.
TEST_F(SigueScriptMiembroTest, AScriptWithoutOrderLinesEndsAtItsNextStep) {
  GrupoScript& g = Grupo({"! GLOG A ! : B"});
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  EXPECT_EQ(f.GetTipoLineaActual(), TL_FIN);
  EXPECT_FALSE(f.AlFinal());
  f.SiguienteOrden(&estado);
  EXPECT_TRUE(f.AlFinal());
  EXPECT_TRUE(f.TieneScript()) << "until the behaviour ends it";
}

// The debug text: the place, the call stack, the state and the variables.
TEST_F(SigueScriptMiembroTest, TheDebugTextTellsThePlaceTheStackTheStateAndTheVariables) {
  GrupoScript& g = Grupo({"! ESPERAR_TIEMPO 1"}, ".VARIABLES ( TDS_NUMERO N )");
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  Lanza(f, g.GetScript(0), true);
  char sz[2048];
  f.DebugInfo(sz, sizeof sz);
  const std::string s = sz;
  EXPECT_EQ(s.rfind("SIGUE_SCRIPT: Script: S0\nLinea: 0  IdLanzamiento: 7\nIsAtEnd: NO  Contador: 0\nLinRecont: 0    "
                    "ActLinRecontCadaLin: SI\nPosRecont: <NINGUNA>\nFlagsReactividad: REACTIVO_VER_ENEMIGOS\n"
                    "REACTIVO_OIR_SONIDOS\nPILA SCRIPT: \nsc: S0, nl: 0\nSIGUE_SCRIPT:STSCRIPT: ScriptAct: S0",
                    0),
            0u)
      << s;
  EXPECT_NE(s.find("VARIABLES: \nYo:M\nEsteScript:0\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\nN:0\n"), std::string::npos) << s;
  char corto[40];
  f.DebugInfo(corto, sizeof corto);
  EXPECT_EQ(std::string(corto), s.substr(0, 39));
}

// A follower three calls deep, in a FOR, saves, loads and saves the same bytes and goes on alike.
TEST_F(SigueScriptMiembroTest, AFollowerInACallThreeDeepInAForSavesAndLoadsTheSameBytes) {
  GrupoScript& g = Grupo({"! FOR $I 1 TO 3 ! ESPERAR_TIEMPO 1 ! NEXT ! ESPERAR_TIEMPO 9"}, ".VARIABLES ( TDS_NUMERO I )");
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  for (int i = 0; i < 3; ++i) Lanza(f, g.GetScript(0), true);
  f.SiguienteOrden(&estado);
  ASSERT_EQ(f.GetProfundidad(), 3);
  const std::vector<uint8_t> datos = Graba(f);
  CSigueScriptMiembro cargado;
  size_t uRestantes = 1;
  ASSERT_EQ(Carga(cargado, datos, &uRestantes), 0);
  EXPECT_EQ(uRestantes, 0u);
  EXPECT_EQ(Graba(cargado), datos);
  cargado.PostCarga();
  EXPECT_EQ(cargado.Variables()->GetEnvolvente(), &g.GetVariables());
  // Fifteen stops to the end: the innermost script's last two rounds and its end, then three of
  // each caller's.
  int n = 0;
  for (; n < 40 && !f.AlFinal(); ++n) {
    EXPECT_EQ(Parada(cargado), Parada(f)) << n;
    EXPECT_EQ(cargado.GetProfundidad(), f.GetProfundidad()) << n;
    f.SiguienteOrden(&estado);
    cargado.SiguienteOrden(&estado);
  }
  EXPECT_EQ(n, 15);
  EXPECT_TRUE(cargado.AlFinal());
}

// Saved records this game cannot hold are refused with a line, and leave a fresh follower: more
// than ten frames, a line past the script, a script its group lacks, a group the file lacks.
TEST_F(SigueScriptMiembroTest, BrokenRecordsAreRefusedAndLeaveAFreshFollower) {
  GrupoScript& g = Grupo({"! ESPERAR_TIEMPO 1"});
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  const std::vector<uint8_t> bien = Graba(f);
  // The current script's reference follows the resume position (4 + 1 bytes) and the member's
  // place (12 + 8 bytes) after the 44-byte head: presence, group word, name, index.
  const size_t iRef = 44 + 5 + 20;
  ASSERT_EQ(bien[iRef], 1);
  const size_t iIndice = iRef + 8 + 4 + 2;
  struct Caso {
    size_t i;
    int32_t v;
    const char* szLog;
  };
  const Caso casos[] = {
      {24, 11, "ERR: SigueScript: 11 marcos en la pila del seguidor de script; caben 10\n"},
      {16, 5, "ERR: SigueScript: la linea guardada 5 no es del script S0\n"},
      {iIndice, 3, "ERR: SigueScript: el seguidor de script nombra el script 3 del grupo G, que no existe\n"},
  };
  for (const Caso& c : casos) {
    std::vector<uint8_t> d = bien;
    Pon32(d, c.i, c.v);
    test_support::LogCapture log;
    CSigueScriptMiembro cargado;
    EXPECT_EQ(Carga(cargado, d), 1) << c.szLog;
    EXPECT_TRUE(log.contains(c.szLog)) << log.text;
    EXPECT_FALSE(cargado.TieneScript());
    EXPECT_EQ(cargado.GetLinea(), -1);
  }
  std::vector<uint8_t> d = bien;
  d[iRef + 12] = 'X';  // the group's name: "X"
  test_support::LogCapture log;
  CSigueScriptMiembro cargado;
  EXPECT_EQ(Carga(cargado, d), 1);
  EXPECT_TRUE(log.contains("del grupo X, que no existe")) << log.text;
  for (size_t n : {size_t(10), size_t(60), bien.size() - 1}) {
    CSigueScriptMiembro corto;
    EXPECT_EQ(Carga(corto, std::vector<uint8_t>(bien.begin(), bien.begin() + std::ptrdiff_t(n))), 1) << n;
  }
}

// The fixture writer's follower seeds, against the group file they are laid out for: the sound
// ones load, run and save again as they loaded; the rest are refused.
TEST_F(SigueScriptMiembroTest, TheFixtureWritersSeedsLoadOrAreRefused) {
  const std::string dir = std::string(VELTA_SOURCE_DIR) + "/tests/";
  Grupos(LeeFichero(dir + "fixtures/scripts/SIGUE_SCRIPT.GSC"));
  struct Caso {
    const char* szSemilla;
    int32_t iEsperado;
    const char* szScript;
  };
  // Resume variables saved at other indices (a member and a bool) load: the follower writes only a
  // variable of the right type there.
  const Caso casos[] = {{"parado", 0, nullptr},          {"en_dos", 0, "DOS"},
                        {"en_tres", 0, "TRES"},          {"marcos_3", 0, "DOS"},
                        {"indices_recont_ajenos", 0, "TRES"}, {"marcos_11", 1, nullptr},
                        {"script_fuera", 1, nullptr},    {"script_negativo", 1, nullptr},
                        {"grupo_desconocido", 1, nullptr}, {"linea_fuera", 1, nullptr},
                        {"variables_de_otro", 1, nullptr}, {"variables_sin_datos", 1, nullptr},
                        {"cortado", 1, nullptr},         {"cortado_en_variables", 1, nullptr},
                        {"cortado_en_marco", 1, nullptr}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    const std::string sDatos = LeeFichero(dir + "fuzz/corpus/sigue_script_grabado/" + c.szSemilla + ".bin");
    ASSERT_FALSE(sDatos.empty());
    const std::vector<uint8_t> datos(sDatos.begin(), sDatos.end());
    test_support::LogCapture log;
    CSigueScriptMiembro f;
    ASSERT_EQ(Carga(f, datos), c.iEsperado) << log.text;
    if (c.iEsperado != 0) {
      EXPECT_FALSE(f.TieneScript());
      continue;
    }
    EXPECT_EQ(Graba(f), datos);
    ASSERT_EQ(f.TieneScript(), c.szScript != nullptr);
    if (!c.szScript) continue;
    EXPECT_STREQ(f.GetNombreScript(), c.szScript);
    f.PostCarga();
    for (int n = 0; n < 20 && !f.AlFinal(); ++n) f.SiguienteOrden(&estado);
    CSigueScriptMiembro otra;
    const std::vector<uint8_t> tras = Graba(f);
    ASSERT_EQ(Carga(otra, tras), 0);
    EXPECT_EQ(Graba(otra), tras);
  }
}

// A resume line outside the script (a loaded one) is logged, and the follower stays where it was.
TEST_F(SigueScriptMiembroTest, AResumeLinePastTheEndIsLoggedAndChangesNothing) {
  GrupoScript& g = Grupo({"! ESPERAR_TIEMPO 1 ! ESPERAR_TIEMPO 2"});
  CSigueScriptMiembro f;
  Lanza(f, g.GetScript(0));
  std::vector<uint8_t> d = Graba(f);
  Pon32(d, 36, 9);
  CSigueScriptMiembro cargado;
  ASSERT_EQ(Carga(cargado, d), 0);
  test_support::LogCapture log;
  cargado.Recontinua();
  EXPECT_TRUE(log.contains("ERR: Error al recontinuar un script, l\xEDnea m\xE1s all\xE1 del final. B: M Sc: S0 nl: 9\n"))
      << log.text;
  EXPECT_EQ(cargado.GetLinea(), 0);
  EXPECT_EQ(Parada(cargado), "ESPERAR_TIEMPO 1");
}

}  // namespace

}  // namespace VELTA_UNICO
