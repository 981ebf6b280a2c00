// Member scripts in the CASA test world: the line-type table, the reading of a script's ORDENES
// against it (substitution, parameters, control-flow linking, labels and their errors), and the
// lines as a follower runs them (control flow, commands, the stop search and its step limit).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Juego/Mision/Preferencias.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Scripts/TiposLineaScript.h"
#include "ScriptsPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace scripts_prueba;

class ScriptsMiembro : public MundoGrupos {
 protected:
  ScriptsMiembro() { miembro = Miembro("M"); }

  // The manager of one group G with its member M, these member scripts and that group script.
  GestorGruposScript& ConScripts(const std::string& scripts, const std::string& grupo = "! ESPERAR_INFINITO",
                                 const std::string& extra = "") {
    return Grupos("[ .LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( M ) " + extra + " .SCRIPTS ( " + scripts +
                  " ) .SCRIPT_DE_GRUPO [ .ORDENES ( " + grupo + " ) ] ] ) ]");
  }
  // One member script S of these ORDENES and extra keys.
  static std::string Script(const std::string& ordenes, const std::string& extra = "", const char* szNombre = "S") {
    return std::string("[ .NOMBRE ") + szNombre + " " + extra + " .ORDENES ( " + ordenes + " ) ]";
  }
  // A script record read on its own for group G (a group of no scripts); its result.
  int32_t Lee(CScriptMiembro& s, const std::string& registro) {
    if (!pGrupo) pGrupo = ConScripts("").GetGrupo(0);
    mundo_prueba::Documento doc(registro);
    return s.Init(doc.Raiz(), pGrupo, 0);
  }
  // Launches the script on the follower (of member M) as a group line would.
  void Lanza(CSigueScriptMiembro& f, const CScriptMiembro* s, bool bMantener = false,
             ContenedorDatoScript* pParametros = nullptr) {
    if (f.Miembro().m_iTipo != RefMiembro::BICHO) f.SetMiembro(miembro);
    TPeticionScript p;
    p.pScript = s;
    p.pGrupo = s ? s->m_pGrupo : nullptr;
    p.pParametros = pParametros;
    p.iIdLanzamiento = 7;
    p.bMantenerAnterior = bMantener ? 1 : 0;
    f.Lanza(&p, &estado);
    EXPECT_EQ(p.bAceptado, 1);
  }
  // The follower's stop as the behaviour reads it: the keyword, a wait with its ticks.
  static std::string Parada(CSigueScriptMiembro& f) {
    const int32_t t = f.GetTipoLineaActual();
    std::string s = NombreLineaScript(t);
    if (t == TL_ESPERAR_TIEMPO) s += " " + std::to_string(f.LeeParamNumero(0));
    return s;
  }
  // The stops from where the follower stands until its end (at most n).
  std::vector<std::string> Paradas(CSigueScriptMiembro& f, int n = 40) {
    std::vector<std::string> v;
    for (int i = 0; i < n && f.TieneScript() && !f.AlFinal(); ++i) {
      v.push_back(Parada(f));
      f.SiguienteOrden(&estado);
    }
    return v;
  }
  static int32_t Numero(const CjtoVarScript& v, const char* sz) {
    const ContenedorDatoScript* d = v.GetDato(v.BuscaIndice(sz));
    return d && d->GetTipo() == TDS_NUMERO ? static_cast<const CDatoNumero*>(d->GetDato())->m_iValor : -999;
  }
  static int32_t DestinoEtiqueta(const CScriptMiembro& s, int32_t iLinea, int32_t iParam) {
    const ContenedorDatoScript* c = s.GetParametro(iLinea, iParam, nullptr);
    return c && c->GetTipo() == TDS_ETIQUETA ? static_cast<const CDatoEtiqueta*>(c->GetDato())->m_iLinea : -2;
  }

  BichoGrupo* miembro = nullptr;
  GrupoScript* pGrupo = nullptr;
  CEstadoScript estado;
};

std::string Minusculas(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- The line-type table ----

TEST_F(ScriptsMiembro, TheLineTableIndexesItsRowsByIdAndFindsKeywordsInAnyCase) {
  for (int32_t i = 0; i < NUM_TIPOS_LINEA_SCRIPT; ++i) {
    const TTipoLineaScript* t = GetTipoLineaScript(i);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->iId, i);
    EXPECT_EQ(BuscaTipoLineaScript(Minusculas(t->Clave()).c_str()), t) << t->Clave();
  }
  EXPECT_EQ(GetTipoLineaScript(63), nullptr);
  EXPECT_EQ(NumSustitutasLineaScript(), 52);
  EXPECT_STREQ(NombreLineaScript(-1), "INDEFINIDA");
  EXPECT_STREQ(NombreLineaScript(63), "DESCONOCIDA ");
  EXPECT_STREQ(NombreLineaScript(TL_ETIQUETA), ":");
  EXPECT_STREQ(NombreLineaScript(TL_SUBE_POSTE), "SUBE_POSTE");
  const TTipoLineaScript& ir = *GetTipoLineaScript(TL_IRAPOS);
  EXPECT_EQ(ir.iClase, TTipoLineaScript::ORDEN);
  EXPECT_TRUE(ir.Repite());
  EXPECT_EQ(ir.desc.nParams, 3);
  EXPECT_EQ(ir.desc.nOpcionales, 2);
  EXPECT_STREQ(ir.desc.szDefecto, "( NORMAL FALSE )");
  EXPECT_STREQ(ir.desc.aszPalabras[2][0], "CORRIENDO");
  // After these two a called script's end goes on past the line instead of repeating it.
  EXPECT_FALSE(GetTipoLineaScript(TL_ENGANCHA_POSICION)->Repite());
  EXPECT_FALSE(GetTipoLineaScript(TL_SEGUIR_MAPA_INVASION)->Repite());
  EXPECT_TRUE(GetTipoLineaScript(TL_SETVAR)->Sustituye());
  EXPECT_TRUE(GetTipoLineaScript(TL_NEXT)->Enlaza());
  // Substitution by the kind of the first parameter and the number given.
  const TTipoLineaScript* s = BuscaSustitutaLineaScript(TL_SETVAR, TDS_NUMERO, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->desc.aiTipos[1], TDS_NUMERO);
  EXPECT_EQ(BuscaSustitutaLineaScript(TL_ADDVAR, TDS_BOOL, 2), nullptr);
  EXPECT_NE(BuscaSustitutaLineaScript(TL_IF, TDS_MIEMBRO, 1), nullptr);
  EXPECT_EQ(BuscaSustitutaLineaScript(TL_IF, TDS_MIEMBRO, 6), nullptr);
  EXPECT_EQ(BuscaSustitutaLineaScript(TL_WHILE, TDS_CADENA, 1), nullptr);
}

// ---- Reading ----

// Scripts that read or fail, each with a line of what the reader logged.
TEST_F(ScriptsMiembro, ScriptsReadOrFailWithTheReadersLines) {
  Posicion("P1");
  struct Caso {
    std::string sRegistro;
    bool bBien;
    const char* szLog;
  };
  const char* const vN = ".VARIABLES ( TDS_NUMERO N TDS_BOOL B TDS_NUMERO I ) ";
  const std::string conN = std::string("[ .NOMBRE S ") + vN;
  const Caso casos[] = {
      {"[ .NOMBRE S .ORDENES ( ! glog A ! GlOg B ) ]", true, nullptr},
      {"[ .NOMBRE S .ORDENES ( ! NADA ) ]", false,
       "ERR: No encontrado tipol\xEDnea: NADA en el script: S, del GrupoScript: G  L\xEDnea: 0\n "},
      {"[ .NOMBRE S .ORDENES ( ! GLOG A B ) ]", false,
       "ERR: demasiados parametros en la l\xEDnea: 0 del script;: S del Grupo: G\n"},
      {"[ .NOMBRE S .ORDENES ( ! LANZAR_SCRIPT 0 ) ]", false,
       "ERR: insuficientes par\xE1metros en la l\xEDnea: 0 del script;: S del Grupo: G\n"},
      {"[ .NOMBRE S .ORDENES ( ! IRAPOS ( 100 100 0 CASA ) NORMAL TRUE ) ]", false, "literal: TRUE no v\xE1lido"},
      {"[ .NOMBRE S .VARIABLES ( TDS_BOOL B ) .ORDENES ( ! ADDVAR $B $B ) ]", false,
       "ERR: DescLinea sustituta no encontrada. script: S grupo: G linea: 0\n"},
      {"[ .NOMBRE S .ORDENES ( ! SETVAR ) ]", false,
       "ERR: par\xE1metros insuficientes para hacer la sustitucion por tipo var en script:S grupo:G linea:0\n"},
      {"[ .NOMBRE S .SIMPLE 1 .ORDENES ( ! IF ( TDS_BOOL TRUE ) ! ENDIF ) ]", false,
       "ERR: un script simple no puede tener l\xEDneas de sustituir por tipo var. sc: S grupo: G  lin: 0\n"},
      {"[ .NOMBRE S .SIMPLE 1 .ORDENES ( ! FOR 1 1 TO 2 ! NEXT ) ]", false,
       "ERR: un script simple no puede tener l\xEDneas FOR ni NEXT."},
      {"[ .NOMBRE S .ORDENES ( ) ]", false, "est\xE1 vac\xED" "a\n"},
      {"[ .NOMBRE S ]", false, "ERR: en la lista de \xF3rdenes del script de miembro: S del GrupoScript: G\n"},
      {"[ .ORDENES ( ! GLOG A ) ]", true, "ERR: No hay nombre en un Script de grupo del GrupoScript: G\n"},
      {"[ .NOMBRE S .ORDENES ( ! : _Etiqueta_Nula_ ) ]", false, "ERR: Nombre prohibido para una etiqueta: _Etiqueta_Nula_"},
      {"[ .NOMBRE S .ORDENES ( ! : A ! : a ) ]", false, "ERR: est\xE1 repetida la etiqueta: A en el script:S grupo:G\n"},
      {"[ .NOMBRE S .ORDENES ( ! GOTO X ) ]", false,
       "ERR: No se ha encontrado la etiqueta: X en el script de miembro: S del GrupoScripts: G\n"},
      {"[ .NOMBRE S .CRISELBI ( NADA ) .ORDENES ( ! GLOG A ) ]", false, "como Criterio de selecci\xF3n de bicho"},
      {"[ .NOMBRE S .FLAGS_REACTIVIDAD ( REACTIVO_OIR_SONIDOS NADA ) .ORDENES ( ! GLOG A ) ]", true,
       "ERR: el flag: NADA de una l\xEDnea del script: S del grupoScript: G no se ha reconocido.\n"},
      // Blocks: an IF with its condition only opens a block; GOTO in lower case is no GOTO; an IF
      // that jumps without ENDIF needs its ELSE on the very next line; blocks left open fail.
      {conN + ".ORDENES ( ! IF $N ! GLOG A ! ENDIF ) ]", true, nullptr},
      {conN + ".ORDENES ( ! IF $N goto L ENDIF ! : L ) ]", false,
       "ERR: despu\xE9s del IF tiene que ser GOTO o nada. script:S grupo:G linea:0\n"},
      {conN + ".ORDENES ( ! IF $N GOTO L ! GLOG A ! ELSE ! : L ! ENDIF ) ]", false,
       "ERR: un IF esperaba un ELSE inmediato pero no est\xE1. script: S grupo: G linea: 2\n"},
      {conN + ".ORDENES ( ! IF $N ! GLOG A ) ]", false, "ERR: quedan sin cerrar: 1 if's. script: S grupo: G\n"},
      {conN + ".ORDENES ( ! FOR $I 1 A 3 ! NEXT ) ]", false, "ERR: el 'TO' de la l\xEDnea FOR no est\xE1"},
      {conN + ".ORDENES ( ! NEXT ) ]", false, "ERR: hay un NEXT sin FOR previo. Script: S grupo:G linea: 0\n"},
      {conN + ".ORDENES ( ! WHILE $B ) ]", false, "ERR: hay un WHILE final sin DO previo."},
      {conN + ".ORDENES ( ! DO ! GLOG A ) ]", true, nullptr},
      {conN + ".ORDENES ( ! END_WHILE_DO ) ]", false, "ERR: hay un END_WHILE_DO final sin WHILE_DO previo."},
      {conN + ".ORDENES ( ! IF ( TDS_POSPREDEF P1 ) ! ENDIF ) ]", true, nullptr},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    CScriptMiembro s;
    EXPECT_EQ(Lee(s, c.sRegistro) == 0, c.bBien) << c.sRegistro << "\n" << log.text;
    EXPECT_EQ(s.m_bInicializado != 0, c.bBien) << c.sRegistro;
    if (c.szLog) { EXPECT_TRUE(log.contains(c.szLog)) << c.sRegistro << "\n" << log.text; }
    if (!c.bBien) {
      EXPECT_TRUE(log.contains("Ha habido alg\xFAn error en la inicializaci\xF3n del script:")) << c.sRegistro;
    }
  }
}

TEST_F(ScriptsMiembro, AScriptReadsItsHeaderAndOneLinePerMarkPlusItsEnd) {
  CScriptMiembro s;
  ASSERT_EQ(Lee(s,
                "[ .NOMBRE RONDA .FLAGS_REACTIVIDAD ( ATENDER_CADAVERES ) .PARAMETROS ( TDS_NUMERO A TDS_BOOL B ) "
                ".VARIABLES ( TDS_NUMERO C ) .ORDENES ( ignorado ( 1 2 ) ! GLOG X ! ESPERAR_INFINITO ) ]"),
            0);
  EXPECT_STREQ(s.GetNombre(), "RONDA");
  EXPECT_EQ(s.GetNumLineas(), 3);
  EXPECT_EQ(s.GetTipoLinea(0), TL_GLOG);
  EXPECT_EQ(s.GetTipoLinea(1), TL_ESPERAR_INFINITO);
  EXPECT_TRUE(s.EsFin(2));
  EXPECT_EQ(s.m_uFlagsReactividad, uint32_t(ATENDER_CADAVERES));
  EXPECT_EQ(s.m_nParametros, 2);
  // The parameters, the five built-ins, then the variables; chained to the group's set.
  const CjtoVarScript& v = *s.GetVariables();
  const char* const nombres[] = {"A", "B", "Yo", "EsteScript", "MiGrupo", "PosRecontinuar", "EtiqRecontinuar", "C"};
  ASSERT_EQ(v.GetNum(), 8);
  for (int32_t i = 0; i < 8; ++i) EXPECT_STREQ(v.GetVar(i)->m_szNombre, nombres[i]);
  EXPECT_EQ(v.GetEnvolvente(), &pGrupo->GetVariables());
  // Without the key a script sees enemies and hears sounds.
  CScriptMiembro t;
  ASSERT_EQ(Lee(t, "[ .NOMBRE T .ORDENES ( ! ESPERAR_INFINITO ) ]"), 0);
  EXPECT_EQ(t.m_uFlagsReactividad, uint32_t(REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS));
  EXPECT_EQ(t.BuscaEtiqueta("NO"), -1);
}

// The links the reader makes: a block IF's two ways, a one-line jump, a FOR and its NEXT, a
// WHILE_DO and its END, a DO and its WHILE, an ELSE's number.
TEST_F(ScriptsMiembro, ControlLinesAreLinkedToTheirBlocks) {
  CScriptMiembro s;
  ASSERT_EQ(Lee(s,
                "[ .NOMBRE S .VARIABLES ( TDS_NUMERO N TDS_BOOL B ) .ORDENES ( "
                /* 0 */ "! IF $N "
                /* 1 */ "! ESPERAR_INFINITO "
                /* 2 */ "! ELSE "
                /* 3 */ "! ESPERAR_INFINITO "
                /* 4 */ "! ENDIF "
                /* 5 */ "! IF $N GOTO FUERA ENDIF "
                /* 6 */ "! FOR $N 1 TO 3 "
                /* 7 */ "! NEXT "
                /* 8 */ "! WHILE_DO $B "
                /* 9 */ "! END_WHILE_DO "
                /* 10 */ "! DO "
                /* 11 */ "! WHILE $B "
                /* 12 */ "! : FUERA ) ]"),
            0);
  EXPECT_EQ(DestinoEtiqueta(s, 0, 2), 1) << "true: into the block";
  EXPECT_EQ(DestinoEtiqueta(s, 0, 4), 3) << "false: after the ELSE";
  const ContenedorDatoScript* pElse = s.GetParametro(2, 0, nullptr);
  ASSERT_NE(pElse, nullptr);
  EXPECT_EQ(static_cast<const CDatoNumero*>(pElse->GetDato())->m_iValor, 5) << "the ELSE jumps past its ENDIF";
  EXPECT_EQ(DestinoEtiqueta(s, 5, 2), 12);
  EXPECT_EQ(DestinoEtiqueta(s, 5, 4), 6);
  EXPECT_EQ(DestinoEtiqueta(s, 6, 4), 8);
  EXPECT_EQ(DestinoEtiqueta(s, 7, 0), 6);
  EXPECT_EQ(DestinoEtiqueta(s, 8, 1), 10);
  EXPECT_EQ(DestinoEtiqueta(s, 9, 0), 8);
  EXPECT_EQ(DestinoEtiqueta(s, 11, 1), 11);
  EXPECT_EQ(s.GetNumLineas(), 14);
}

// Ten nested FORs link; the eleventh is refused with the nesting line.
TEST_F(ScriptsMiembro, TenNestedForsLinkAndTheEleventhIsRefused) {
  for (int n : {10, 11}) {
    std::string ordenes;
    for (int i = 0; i < n; ++i) ordenes += "! FOR $I 1 TO 1 ";
    for (int i = 0; i < n; ++i) ordenes += "! NEXT ";
    test_support::LogCapture log;
    CScriptMiembro s;
    const int32_t r = Lee(s, "[ .NOMBRE S .VARIABLES ( TDS_NUMERO I ) .ORDENES ( " + ordenes + " ) ]");
    EXPECT_EQ(r == 0, n == 10) << n << "\n" << log.text;
    EXPECT_EQ(log.contains("ERR: demasiados FOR's anidados en el script: S grupo:G l\xEDnea: 10\n"), n == 11);
  }
}

// A DO left open in one script is not there for the next script's WHILE.
TEST_F(ScriptsMiembro, AnOpenBlockDoesNotReachTheNextScript) {
  test_support::LogCapture log;
  Grupos("[ .LISTA_GRUPOS ( [ .NOMBRE G .VARIABLES ( TDS_BOOL B ) .SCRIPTS ( " + Script("! DO ! GLOG A", "", "S1") +
             Script("! WHILE $B", "", "S2") + " ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] ) ]",
         0);
  EXPECT_TRUE(log.contains("ERR: hay un WHILE final sin DO previo. Script: S2 grupo:G linea: 0\n")) << log.text;
  EXPECT_TRUE(log.contains("ERR: Init_Scripts devolvio un RET_FAIL aunque no era necesario"));
}

// ---- Running ----

// A script's order lines as the follower stops at them, with its control and command lines in
// between.
TEST_F(ScriptsMiembro, ControlLinesRunTheirBlocksAsTheySay) {
  Posicion("LIBRE");
  struct Caso {
    const char* szQue;
    const char* szOrdenes;
    std::vector<std::string> paradas;
  };
  const Caso casos[] = {
      {"a block IF with ELSE, true", "! SETVAR $N 1 ! IF $N ! ESPERAR_TIEMPO 1 ! ELSE ! ESPERAR_TIEMPO 2 ! ENDIF ! ESPERAR_TIEMPO 3",
       {"ESPERAR_TIEMPO 1", "ESPERAR_TIEMPO 3"}},
      {"a block IF with ELSE, false", "! IF $N ! ESPERAR_TIEMPO 1 ! ELSE ! ESPERAR_TIEMPO 2 ! ENDIF ! ESPERAR_TIEMPO 3",
       {"ESPERAR_TIEMPO 2", "ESPERAR_TIEMPO 3"}},
      {"a block IF without ELSE, false", "! IF $N ! ESPERAR_TIEMPO 1 ! ENDIF ! ESPERAR_TIEMPO 3", {"ESPERAR_TIEMPO 3"}},
      {"a one-line jump", "! SETVAR $N 1 ! IF $N GOTO L ENDIF ! ESPERAR_TIEMPO 1 ! : L ! ESPERAR_TIEMPO 2",
       {"ESPERAR_TIEMPO 2"}},
      {"an IF on a free predefined position", "! IF ( TDS_POSPREDEF LIBRE ) ! ESPERAR_TIEMPO 1 ! ENDIF ! ESPERAR_TIEMPO 3",
       {"ESPERAR_TIEMPO 3"}},
      {"a FOR from 3 to 1", "! FOR $I 3 TO 1 ! ESPERAR_TIEMPO 1 ! NEXT ! ESPERAR_TIEMPO 9", {"ESPERAR_TIEMPO 9"}},
      {"a FOR from 1 to 3", "! FOR $I 1 TO 3 ! ESPERAR_TIEMPO 1 ! NEXT ! ESPERAR_TIEMPO 9",
       {"ESPERAR_TIEMPO 1", "ESPERAR_TIEMPO 1", "ESPERAR_TIEMPO 1", "ESPERAR_TIEMPO 9"}},
      {"a WHILE_DO false at its start", "! WHILE_DO $B ! ESPERAR_TIEMPO 1 ! END_WHILE_DO ! ESPERAR_TIEMPO 9",
       {"ESPERAR_TIEMPO 9"}},
      {"a DO ... WHILE", "! DO ! ESPERAR_TIEMPO 1 ! WHILE $B ! ESPERAR_TIEMPO 9", {"ESPERAR_TIEMPO 1", "ESPERAR_TIEMPO 9"}},
      {"a counting WHILE_DO",
       "! WHILE_DO ( $N < 2 ) ! ESPERAR_TIEMPO 4 ! ADDVAR $N 1 ! END_WHILE_DO ! ESPERAR_TIEMPO 9",
       {"ESPERAR_TIEMPO 4", "ESPERAR_TIEMPO 4", "ESPERAR_TIEMPO 9"}},
      {"logs and flags do not stop", "! GLOG HOLA ! GLOGVAR $N VALE ! ACTIVA_FLAGS ( SALIR_DEL_SITIO ) ! ESPERAR_TIEMPO 5",
       {"ESPERAR_TIEMPO 5"}},
  };
  std::string scripts;
  for (size_t i = 0; i < std::size(casos); ++i)
    scripts += Script(casos[i].szOrdenes, ".VARIABLES ( TDS_NUMERO N TDS_NUMERO I TDS_BOOL B )",
                      ("S" + std::to_string(i)).c_str());
  test_support::LogCapture log;
  GestorGruposScript& g = ConScripts(scripts);
  ASSERT_EQ(g.GetNumGrupos(), 1) << log.text;
  for (size_t i = 0; i < std::size(casos); ++i) {
    CSigueScriptMiembro f;
    Lanza(f, g.GetGrupo(0)->GetScript(int32_t(i)));
    EXPECT_EQ(Paradas(f), casos[i].paradas) << casos[i].szQue;
    EXPECT_TRUE(f.AlFinal()) << casos[i].szQue;
    if (i == 6) { EXPECT_EQ(Numero(*f.Variables(), "I"), 4) << "the loop's variable after it"; }
  }
  EXPECT_TRUE(log.contains("INF: HOLA Script:S10 Grupo:G  Bicho:M  Linea:0\n")) << log.text;
  EXPECT_TRUE(log.contains("INF: VALE0\n")) << log.text;
}

// After a FOR from 1 to 3 its variable holds 4; commands set, add and log; ALARMA raises ALAR; the
// reactivity flags and the group's configurable flag follow their lines.
TEST_F(ScriptsMiembro, CommandLinesChangeVariablesFlagsAndRaiseEvents) {
  test_support::LogCapture log;
  GestorGruposScript& g = ConScripts(
      Script("! FOR $I 1 TO 3 ! NEXT ! SETVAR $T LISTO ! ADDVAR $N 5 ! ADDVAR $N 2 ! DESACTIVA_FLAGS ( "
             "REACTIVO_OIR_SONIDOS ) ! ACTIVA_FLAGS ( ATENDER_CADAVERES ) ! ACTIVA_FLAGS_GRUPO AVISO ! LANZA_EVENTO "
             "ALARMA ! NOTIFICA_APLICACION HOLA CON_GLOG ! ESPERAR_INFINITO",
             ".VARIABLES ( TDS_NUMERO I TDS_NUMERO N TDS_CADENA T )"),
      "! ESPERAR_INFINITO", ".FLAGS_CONFIGURABLES_EP ( AVISO )");
  CSigueScriptMiembro f;
  Lanza(f, g.GetGrupo(0)->GetScript(0));
  EXPECT_EQ(Parada(f), "ESPERAR_INFINITO");
  EXPECT_EQ(Numero(*f.Variables(), "I"), 4);
  EXPECT_EQ(Numero(*f.Variables(), "N"), 7);
  char sz[64];
  f.Variables()->GetDato(f.Variables()->BuscaIndice("T"))->Texto(sz, sizeof sz);
  EXPECT_STREQ(sz, "LISTO");
  EXPECT_EQ(f.FlagsReactividad(), uint32_t(REACTIVO_VER_ENEMIGOS | ATENDER_CADAVERES));
  EXPECT_EQ(g.GetGrupo(0)->GetFlagsEstadoPublico(), 1u << 12);
  EXPECT_TRUE(log.contains("INF: Intendencia: evento ALAR\n")) << log.text;
  EXPECT_TRUE(log.contains("INF: SCRIPT NOTIFICA_APLICACION: HOLA\n"));
  // The WAV line's volume: the briefing's for VOL_BRIEFING, the allies' otherwise.
  Preferencias p;
  p.m_fVolBriefing = 0.8f;
  p.m_fVolAllied = 0.4f;
  test_support::ScopedGlobal<Preferencias> con{g_pPreferencias, &p};
  EXPECT_FLOAT_EQ(VolumenWavScript("vol_briefing", 50), 0.4f);
  EXPECT_FLOAT_EQ(VolumenWavScript("VOL_ALIADOS", 100), 0.4f);
  EXPECT_FLOAT_EQ(VolumenWavScript("OTRA", 25), 0.1f);
}

// A script of jumps alone is cut by the step limit with one warning: it reads as a wait of no
// ticks and goes on from where it stood at the next call; an order line after the loop ends it.
TEST_F(ScriptsMiembro, AnEndlessJumpLoopIsCutAndGoesOnNextTime) {
  GestorGruposScript& g =
      ConScripts(Script("! : A ! ADDVAR $N 1 ! IF ( $N < 1000 ) GOTO A ENDIF ! ESPERAR_TIEMPO 8", ".VARIABLES ( TDS_NUMERO N )"));
  const CScriptMiembro* s = g.GetGrupo(0)->GetScript(0);
  test_support::LogCapture log;
  CSigueScriptMiembro f;
  Lanza(f, s);
  EXPECT_TRUE(f.Cortado());
  EXPECT_EQ(Parada(f), "ESPERAR_TIEMPO 0");
  const int32_t nPrimero = Numero(*f.Variables(), "N");
  EXPECT_GT(nPrimero, 0);
  EXPECT_LT(nPrimero, 1000);
  int n = 0;
  while (f.Cortado() && n < 100) f.SiguienteOrden(&estado), ++n;
  EXPECT_GT(n, 1);
  EXPECT_EQ(Parada(f), "ESPERAR_TIEMPO 8");
  EXPECT_EQ(Numero(*f.Variables(), "N"), 1000) << "no step was lost or run twice";
  EXPECT_EQ(log.count("WAR: el script: S del grupo: G de M ha dado"), 1) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
