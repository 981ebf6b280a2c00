// Script groups in the CASA test world: the manager reading the group-script file, the event
// bindings, the groups' ticks (waits, queued launches, ON_ reactions, the predefined flag), the
// member lists, the selection criteria and the shared readers of flags, conditions and positions.
#include <gtest/gtest.h>

#include <cstdint>

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Scripts/CriterioSelBicho.h"
#include "ScriptsPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace scripts_prueba;

// Fixture for groups written as text: a test creates its units first, then has a manager read a
// group file, moves time on with Run and checks flags, messages and log. The units must exist
// before the file is read, because member names are looked up at that point.
class GruposScript : public MundoGrupos {
 protected:
  // A group file of one group with that group-level script and those extra keys.
  static std::string UnGrupo(const std::string& ordenes, const std::string& extra = "",
                             const std::string& raiz = "") {
    // Extra keys go inside the record of group G, while raiz goes ahead of the list, at the level
    // of the manager's own keys. The fixed name G is the one the expected log lines quote.
    return "[ " + raiz + " .LISTA_GRUPOS ( [ .NOMBRE G " + extra + " .SCRIPT_DE_GRUPO [ .ORDENES ( " + ordenes +
           " ) ] ] ) ]";
  }
  // A variable with no datum and a variable holding false both give false here, so a false result
  // does not show that the name exists.
  bool Global(GestorGruposScript& g, const char* sz) {
    const auto* d = g.GetVariablesGlobales().GetDato(g.GetVariablesGlobales().BuscaIndice(sz));
    return d && d->EsVerdadero();
  }
};

TEST_F(GruposScript, TheManagerReadsGroupsGlobalsAndEventBindings) {
  // CENTINELA has to be in the world before the file is read; NADIE is left uncreated on purpose,
  // to be the name that matches no unit.
  Miembro("CENTINELA");
  test_support::LogCapture log;
  // Three bindings are read: ALARMA to ENTRADO, ALAR to OTRO and XXXX to the number N. The first
  // two share one event code, and the third has a variable of the wrong type.
  GestorGruposScript& g = Grupos(
      "[ .VARIABLES ( TDS_BOOL ENTRADO TDS_BOOL OTRO TDS_NUMERO N ) .VAR_EVENTOS ( ( ALARMA ENTRADO ) ( ALAR OTRO ) ( "
      "XXXX N ) )"
      " .LISTA_GRUPOS ( [ .NOMBRE GUARDIA .MIEMBROS ( CENTINELA NADIE ) .SCRIPTS ( )"
      "   .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ]"
      "  [ .NOMBRE Otro .SCRIPT_DE_GRUPO [ .ORDENES ( ) ] ] ) ]");
  EXPECT_EQ(g.GetNumGrupos(), 2);
  // Group names are matched without regard to case: the file says GUARDIA.
  EXPECT_EQ(g.BuscaGrupo("guardia"), g.GetGrupo(0));
  // Starts at 7 so that the -1 checked below can only have been written by the failed search.
  int32_t i = 7;
  EXPECT_EQ(g.BuscaGrupo("NINGUNO", &i), nullptr);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(g.GetGrupo(0)->GetMiembros().GetNum(), 1) << "a name that is no unit is left out, silently";
  EXPECT_FALSE(log.contains("NADIE"));
  EXPECT_TRUE(log.contains("INF: GruposScript: grupo GUARDIA leido con 1 miembros, 1 vivos: CENTINELA"));
  // Index 2 is one past the last of two groups: the access gives null and logs both the index and
  // the count.
  EXPECT_EQ(g.GetGrupo(2), nullptr);
  EXPECT_TRUE(log.contains("ERR: se ha intentado acceder al grupo: 2 y solo hay: 2"));
  // "ALARMA" binds the code of its first four characters; the number variable is refused.
  ASSERT_EQ(g.GetEnlaces().size(), 3u);
  EXPECT_EQ(g.GetEnlaces()[0].iCodigo, CodigoEvento("ALAR"));
  // This line is in the log before any event is raised, so the variable's type is checked while
  // the file is read. The refused binding still keeps its entry, hence the three counted above.
  EXPECT_TRUE(log.contains("ERR, se ha intentado leer un tipo de datoscript: TDS_BOOL pero es: TDS_NUMERO"));
  // Reading a binding leaves its variable false; only raising the event sets it.
  EXPECT_FALSE(Global(g, "ENTRADO"));
  CIntendencia& intendencia = *static_cast<CIntendencia*>(m.mundo.m_pIntendencia);
  // One raise sets both variables, since the two bindings carry the same four-character code.
  intendencia.LanzaEvento(CodigoEvento("ALAR"));
  EXPECT_TRUE(Global(g, "ENTRADO"));
  EXPECT_TRUE(Global(g, "OTRO"));
  EXPECT_TRUE(log.contains("INF: GruposScript: el evento ALAR pone a cierto la variable global ENTRADO"));
}

// Having no groups is a valid outcome here: Init given null returns 0 and leaves the manager
// initialised, and the switched-off file does not mark it as failed.
TEST_F(GruposScript, MissionsWithoutGroupsOrWithThemSwitchedOffHaveNone) {
  GestorGruposScript vacio;
  EXPECT_EQ(vacio.Init(nullptr), 0);
  EXPECT_EQ(vacio.GetNumGrupos(), 0);
  EXPECT_TRUE(vacio.m_bInicializado);
  // With DESACTIVAR_GRUPOS the rest of the file has no effect either: the variable and the binding
  // are well formed, yet neither is present afterwards.
  GestorGruposScript& g = Grupos(UnGrupo("! FIN", "", ".DESACTIVAR_GRUPOS 1 .VARIABLES ( TDS_BOOL B ) .VAR_EVENTOS ( ( "
                                                      "ABCD B ) )"));
  EXPECT_EQ(g.GetNumGrupos(), 0);
  EXPECT_EQ(g.GetVariablesGlobales().GetNum(), 0);
  EXPECT_TRUE(g.GetEnlaces().empty());
  EXPECT_FALSE(g.m_bFallido);
}

// Broken files: each logs its lines and fails as its rule says (the manager's reading, or the
// group, which leaves the mission with no group).
TEST_F(GruposScript, BrokenGroupFilesAreReportedAndLeaveNoGroup) {
  struct Caso {
    const char* szTexto;
    int32_t iResultado;  // of Init
    const char* szLog;
  };
  // Rows with result 1 stop the manager's own reading; rows with 0 break inside a group. The
  // accented letters are written as single-byte escapes to match the logged bytes. A hex escape
  // takes in every hex digit after it, so a text where a letter from a to f follows one needs its
  // literal split there.
  const Caso casos[] = {
      {"[ .VARIABLES ( ) ]", 1, "NO HAY 'LISTA_GRUPOS' EN EL .GSC"},
      {"[ .LISTA_GRUPOS ( [ .MIEMBROS ( ) ] ) ]", 1, "ERR: No hay nombre en un GrupoScript"},
      {"[ .VARIABLES ( TDS_NADA X ) .LISTA_GRUPOS ( ) ]", 1,
       "ERR: (SCRIPTS) el gestor de grupos de script no se ha inicializado correctamente"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .FLAGS_CONFIGURABLES_EP ( A B C D E F G H I J K L M N O P Q R S T ) ] ) ]", 1,
       "ERR: demasiados flags publicos configurados: 20 en el GrupoScript: G"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G ] ) ]", 0, "ERR: en la inicializaci\xF3n del Script de grupo del GrupoScript: G"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ ] ] ) ]", 0, "ERR: No Encontrado Tag: ORDENES"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! SALTA ) ] ] ) ]", 0,
       "ERR: No se ha encontrado el tipo de una l\xEDnea de la script de grupo del GrupoScript: G  L\xEDnea: 0"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! GOTO X ) ] ] ) ]", 0,
       "ERR: No se ha encontrado la etiqueta: X en el script de grupo del GrupoScripts: G"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! : A ! : a ) ] ] ) ]", 0,
       "ERR: est\xE1 repetida la etiqueta: A en el scriptdegrupo del grupo:G"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_TIEMPO ) ] ] ) ]", 0,
       "ERR: falta par\xE1metro en ESPERAR_TIEMPO del scriptDegrupo del grupo:G L\xEDnea:0"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_CONDICION ( LLUVIA ) ) ] ] ) ]", 0,
       "ERR: No se ha encontrado el tipo de Condici\xF3n en una l\xEDnea del ScriptDeGrupo: SCRIPT_DE_GRUPO  del grupo: G"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_CONDICION ( FLAGS_GRUPO H ( X ) ) ) ] "
       "] ) ]",
       0, "ERR: Grupo:H no encontrado en una condici\xF3n de flags"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! ACTIVA_FLAGS ( NO_ES ) ) ] ] ) ]", 0,
       "ERR: flag de estado publico de tipo no reconocido. flag: NO_ES  Script: SCRIPT_DE_GRUPO  GrupoPedidor:G  "
       "GrupoFlags: G"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .FLAGS_ESTADO_PUBLICO ( TODOS_VIVOS ) .SCRIPT_DE_GRUPO [ .ORDENES ( ) ] ] ) ]", 0,
       "ERR: flag de estado publico predefinido de tipo no reconocido. flag: TODOS_VIVOS  Grupo:G"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPTS ( [ .NOMBRE S ] ) .SCRIPT_DE_GRUPO [ .ORDENES ( ) ] ] ) ]", 0,
       "ERR: Init_Scripts devolvio un RET_FAIL aunque no era necesario"},
      {"[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! LANZAR_SCRIPT S ) ] ] ) ]", 0,
       "ERR: en la lista de \xF3rdenes del script de grupo del GrupoScript: G"},
  };
  for (const Caso& k : casos) {
    // A fresh capture for each row, so that a line logged by an earlier file cannot satisfy a
    // later check.
    test_support::LogCapture log;
    GestorGruposScript& g = Grupos(k.szTexto, k.iResultado);
    EXPECT_EQ(g.GetNumGrupos(), 0) << k.szTexto;
    // Init's result does not tell whether the groups are usable: the group-level rows return 0 and
    // still end with m_bFallido set and no group. Callers have to look at the flag or the count.
    EXPECT_TRUE(g.m_bFallido) << k.szTexto;
    EXPECT_TRUE(log.contains(k.szLog)) << k.szTexto << "\n" << log.text;
    // Only a failure inside a group gets the closing line that names it; the rows with result 1
    // end without reaching that point.
    if (k.iResultado == 0) {
      EXPECT_TRUE(log.contains("ERR: el grupo: G no est\xE1 funcional por un error de inicializaci\xF3n")) << k.szTexto;
    }
  }
}

// Configurable flags take bits in file order from bit 12, so A is bit 12 and S, the nineteenth, is
// 12 + 18 = 30. A twentieth would need bit 31 and is refused, as the broken files show.
TEST_F(GruposScript, NineteenConfigurableFlagsTakeBitsTwelveToThirty) {
  GestorGruposScript& g =
      Grupos(UnGrupo("! ACTIVA_FLAGS ( S TODOS_MIEMBROS_MUERTOS ) ! DESACTIVA_FLAGS ( TODOS_MIEMBROS_MUERTOS )",
                     ".FLAGS_CONFIGURABLES_EP ( A B C D E F G H I J K L M N O P Q R S )"));
  GrupoScript& grupo = *g.GetGrupo(0);
  EXPECT_EQ(grupo.GetMascaraFlagConfigurable("a"), 1u << 12);
  EXPECT_EQ(grupo.GetMascaraFlagConfigurable("S"), 1u << 30);
  // An unknown flag name gives an empty mask rather than an error, so a caller must test for 0
  // before using it.
  EXPECT_EQ(grupo.GetMascaraFlagConfigurable("T"), 0u);
  // Neither line waits, so both run in this one tick: the predefined flag is set and cleared again
  // within it, and only bit 30 remains.
  g.Run();
  EXPECT_EQ(grupo.GetFlagsEstadoPublico(), 1u << 30);
}

// ESPERAR_TIEMPO n run in tick k holds the script in ticks k+1 .. k+n; the next line runs in
// k+n+1 (0 and 1 both in k+2).
// A wait of fewer than 0 ticks (the file's, down to the smallest number) is one of 0; a waiting
// group's timer is never negative, so that a saved game of it loads.
TEST_F(GruposScript, TimedWaitsEndOnTheTickAfterTheirLast) {
  for (int32_t n : {0, 1, 3, 10, -5, INT32_MIN}) {
    GestorGruposScript& g = Grupos(UnGrupo("! ESPERAR_TIEMPO " + std::to_string(n) + " ! ACTIVA_FLAGS ( F )",
                                           ".FLAGS_CONFIGURABLES_EP ( F )"));
    const GrupoScript& grupo = *g.GetGrupo(0);
    // -1 means the flag has not been seen yet; it also keeps the loop going until the first tick
    // that shows it.
    int32_t iTickFlag = -1;
    // Twenty ticks are enough for the longest wait tried: n = 10 shows its flag in tick 12.
    for (int32_t k = 1; k <= 20 && iTickFlag < 0; ++k) {
      g.Run();
      // The timer is checked only while the group waits, as its value has no rule outside a wait.
      if (grupo.m_bEsperando) { EXPECT_GE(grupo.m_iTimer, 0) << "ESPERAR_TIEMPO " << n << " tick " << k; }
      if (grupo.GetFlagsEstadoPublico()) iTickFlag = k;
    }
    // For n = 3 the wait runs in tick 1, holds ticks 2, 3 and 4, and the flag appears in tick 5 =
    // 1 + 3 + 1. The negative numbers give tick 3, the same as 0 and 1.
    EXPECT_EQ(iTickFlag, 1 + std::max(n, 1) + 1) << "ESPERAR_TIEMPO " << n;
  }
}

TEST_F(GruposScript, EventsEndConditionWaitsAndFireOnReactions) {
  test_support::LogCapture log;
  GestorGruposScript& g = Grupos(UnGrupo(
      "! ON_GOSUB AVISO ( EVENTO ALARMA ) ! ESPERAR_INFINITO ! : AVISO ! ACTIVA_FLAGS ( VISTO ) ! RETURN",
      ".FLAGS_CONFIGURABLES_EP ( VISTO )"));
  GrupoScript& grupo = *g.GetGrupo(0);
  auto& intendencia = *static_cast<CIntendencia*>(m.mundo.m_pIntendencia);
  // The subscription exists before the first tick, so it is made when the script is read and not
  // when the ON_ line runs.
  EXPECT_TRUE(intendencia.GrupoSuscritoAEvento(CodigoEvento("ALAR"), &grupo));
  Ticks(g, 3);
  EXPECT_TRUE(grupo.m_bEsperando);
  EXPECT_EQ(grupo.m_nOn, 1);
  // Raising the event changes nothing in the group by itself; the group acts on it in its next
  // Run.
  intendencia.LanzaEvento(CodigoEvento("ALAR"));
  g.Run();  // the reaction fires at the end of this tick
  // A reaction is used up when it fires. Execution goes back to the wait and not to the ON_GOSUB
  // line, so a second ALARMA would find nothing registered.
  EXPECT_EQ(grupo.m_nOn, 0);
  EXPECT_FALSE(grupo.m_bEsperando);
  g.Run();  // the subroutine runs and returns to the wait, which holds again
  EXPECT_EQ(grupo.GetFlagsEstadoPublico(), 1u << 12);
  EXPECT_TRUE(grupo.m_bEsperando);
  EXPECT_EQ(grupo.m_eMotivoEspera, GrupoScript::ESPERA_TIEMPO_INFINITO);
  // Back at 0, since the RETURN took off the call that the reaction had pushed; a leftover entry
  // here would use up the script's limited stack.
  EXPECT_EQ(grupo.GetScriptDeGrupo().m_iProfundidad, 0);
  // A wait on an event ends when it is raised.
  GestorGruposScript& h = Grupos(UnGrupo("! ESPERAR_CONDICION ( EVENTO PUER ) ! ACTIVA_FLAGS ( F ) ! ESPERAR_INFINITO",
                                         ".FLAGS_CONFIGURABLES_EP ( F )"));
  Ticks(h, 2);
  EXPECT_EQ(h.GetGrupo(0)->GetFlagsEstadoPublico(), 0u);
  intendencia.LanzaEvento(CodigoEvento("PUER"));
  // One Run is enough here: the wait ends and the following line runs in the same tick. An ON_
  // reaction needs two, one to fire and one to run its subroutine.
  h.Run();
  EXPECT_EQ(h.GetGrupo(0)->GetFlagsEstadoPublico(), 1u << 12);
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

TEST_F(GruposScript, AnEleventhReactionIsRefusedWithALine) {
  std::string ordenes;
  for (int i = 0; i < 11; ++i) ordenes += "! ON_GOTO FIN ( EVENTO E" + std::to_string(i) + " ) ";
  test_support::LogCapture log;
  GestorGruposScript& g = Grupos(UnGrupo(ordenes + "! ESPERAR_INFINITO ! : FIN"));
  g.Run();
  EXPECT_EQ(g.GetGrupo(0)->m_nOn, 10);
  EXPECT_TRUE(log.contains("ERR: el grupo: G ya tiene 10 ON_ pendientes; no se registra la l\xEDnea 10")) << log.text;
}

TEST_F(GruposScript, FlagConditionsAndTheirGroupsAndTheAllDeadFlag) {
  // A is the only member of VIGILADO, so that group's all-dead flag depends on A alone.
  BichoGrupo* a = Miembro("A");
  GestorGruposScript& g = Grupos(
      "[ .LISTA_GRUPOS ( [ .NOMBRE VIGILADO .MIEMBROS ( A ) .FLAGS_CONFIGURABLES_EP ( X Y ) .FLAGS_ESTADO_PUBLICO ( "
      "TODOS_MIEMBROS_MUERTOS ) .SCRIPT_DE_GRUPO [ .ORDENES ( ) ] ]"
      " [ .NOMBRE VIGIA .FLAGS_CONFIGURABLES_EP ( OK ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_CONDICION ( "
      "FLAGS_GRUPO VIGILADO ( Y ) ) ! ACTIVA_FLAGS ( OK ) ) ] ]"
      " [ .NOMBRE VACIO .FLAGS_ESTADO_PUBLICO ( TODOS_MIEMBROS_MUERTOS ) .SCRIPT_DE_GRUPO [ .ORDENES ( ) ] ] ) ]");
  GrupoScript& vigilado = *g.GetGrupo(0);
  Ticks(g, 2);
  EXPECT_EQ(vigilado.GetFlagsEstadoPublico(), 0u);
  EXPECT_EQ(g.GetGrupo(2)->GetFlagsEstadoPublico(), 1u) << "no member: all dead";
  // Bit 12 is X, the first flag VIGILADO configures. VIGIA waits for Y, so this must not wake it.
  vigilado.ActivaFlags(1u << 12);
  Ticks(g, 2);
  EXPECT_EQ(g.GetGrupo(1)->GetFlagsEstadoPublico(), 0u);
  // Bit 13 is Y. The wait of VIGIA names the flag through the other group, so it is looked up
  // among VIGILADO's flags, not its own.
  vigilado.ActivaFlags(1u << 13);
  g.Run();
  g.Run();
  EXPECT_EQ(g.GetGrupo(1)->GetFlagsEstadoPublico(), 1u << 12);
  // A dying unit already counts as dead for the predefined flag; it need not have reached
  // FL_BICHO_MUERTO.
  a->m_uFlagsBicho |= FL_BICHO_MURIENDO;
  g.Run();
  // Masked to the predefined bit because X and Y, set above, are still on in the same word.
  EXPECT_EQ(vigilado.GetFlagsEstadoPublico() & 1u, 1u);
}

TEST_F(GruposScript, QueuedLaunchesGoOutFirstOnTheNextTick) {
  BichoGrupo* a = Miembro("A");
  GestorGruposScript& g = Grupos(UnGrupo("! ESPERAR_INFINITO", ".MIEMBROS ( A )"));
  GrupoScript& grupo = *g.GetGrupo(0);
  Script(grupo, "PATRULLA");
  g.Run();
  // Drops what the first tick sent, such as the state request, so that the comparison below sees
  // the launch alone.
  a->mensajes.clear();
  TLanzamientoPendiente l;
  l.iScript = 0;
  l.miembro = *grupo.GetMiembros().GetMiembro(0);
  l.bMantenerAnterior = 1;
  // Queuing only stores the request: the unit receives nothing until the group's next Run, which
  // empties the queue.
  EXPECT_EQ(grupo.EncolaLanzamiento(std::move(l)), 1);
  EXPECT_TRUE(a->mensajes.empty());
  g.Run();
  // The -1 stands where launches made by a script line show that line's index; the request built
  // here did not set one. The last word comes from bMantenerAnterior.
  EXPECT_EQ(a->mensajes, (std::vector<std::string>{"lanza PATRULLA -1 mantiene"}));
  EXPECT_EQ(grupo.NumLanzamientosPendientes(), 0);
  EXPECT_EQ(grupo.BuscaIndiceScript("patrulla"), 0);
  EXPECT_EQ(grupo.GetIndiceDeScript(grupo.BuscaScript("PATRULLA")), 0);
  EXPECT_EQ(grupo.BuscaIndiceScript("OTRO"), -1);
  // An unknown member, or none, receives nothing.
  RefMiembro nadie;
  EXPECT_FALSE(grupo.LanzaScriptEnMiembro(0, &nadie, 3, false, nullptr));
  EXPECT_FALSE(grupo.LanzaScriptEnMiembro(0, nullptr, 3, false, nullptr));
}

TEST_F(GruposScript, UnitsMoveBetweenGroupsAndOutOfThem) {
  BichoGrupo* a = Miembro("A");
  BichoGrupo* b = Miembro("B");
  BichoGrupo* c = Miembro("C");
  test_support::LogCapture log;
  GestorGruposScript& g = Grupos(
      "[ .LISTA_GRUPOS ( [ .NOMBRE UNO .MIEMBROS ( A B C ) .SCRIPT_DE_GRUPO [ .ORDENES ( ) ] ]"
      " [ .NOMBRE DOS .SCRIPT_DE_GRUPO [ .ORDENES ( ) ] ] ) ]");
  // B is alive but disarmed, and that is enough for the move of the living to leave it behind.
  b->m_uFlagsBicho |= FL_DESARMADO;
  // The destination comes first and the source second. C, B and A are visited in that order and B
  // is skipped, so DOS ends up holding C and then A.
  g.PasaVivosDeGrupo("DOS", "UNO");
  EXPECT_EQ(g.GetGrupo(0)->GetMiembros().GetNum(), 1);
  ASSERT_EQ(g.GetGrupo(1)->GetMiembros().GetNum(), 2);
  EXPECT_STREQ(g.GetGrupo(1)->GetMiembros().GetMiembro(0)->m_szNombre, "C") << "visited from the last";
  int32_t i = -1;
  EXPECT_EQ(g.BuscaGrupoDeBicho(a, &i), g.GetGrupo(1));
  EXPECT_EQ(i, 1);
  // An unknown destination does not cancel the move: A has left DOS by the time the error is
  // logged and then belongs to no group.
  g.PasaBichoAGrupo(a, "TRES");
  EXPECT_TRUE(log.contains("ERR: se ha intentado pasar el bicho: A a un grupo inexistente:TRES"));
  EXPECT_EQ(g.BuscaGrupoDeBicho(a, nullptr), nullptr);
  g.PasaBichoAGrupo(c, "UNO");
  EXPECT_EQ(g.BuscaGrupoDeBicho(c, nullptr), g.GetGrupo(0));
  // The first removal is silent; repeating it logs an error, because C is no longer a member.
  g.GetGrupo(0)->QuitaBicho(c);
  EXPECT_FALSE(log.contains("pero no es del grupo"));
  g.GetGrupo(0)->QuitaBicho(c);
  EXPECT_TRUE(log.contains("ERR: se ha intentado eliminar al bicho: C del grupo:UNO pero no es del grupo"));
  g.PasaVivosDeGrupo("DOS", "CUATRO");
  EXPECT_TRUE(log.contains("ERR: no existe el grupo de origen: CUATRO o el de destino: DOS"));
}

TEST_F(GruposScript, MemberListsAnswerLivingNearestAndAvailable) {
  BichoGrupo* cerca = Miembro("CERCA", 100, 100, 0);
  BichoGrupo* alto = Miembro("ALTO", 101, 100, 40);
  BichoGrupo* lejos = Miembro("LEJOS", 110, 100, 0);
  ListaMiembrosGrupo l;
  // An empty list counts as all dead, the same answer that sets the predefined flag of a group
  // without members.
  EXPECT_TRUE(l.TodosMuertos());
  EXPECT_EQ(l.MasCercanoAPos({100, 100, 0}), nullptr);
  // The casts give the braced list one element type, which the loop needs to deduce it. Adding a
  // unit also sends it a state request, checked next.
  for (CBicho* p : {static_cast<CBicho*>(cerca), static_cast<CBicho*>(alto), static_cast<CBicho*>(lejos)})
    l.AnadeBicho(p);
  EXPECT_EQ(cerca->mensajes, std::vector<std::string>{"estado"});
  EXPECT_EQ(l.CuentaVivos(), 3);
  cerca->m_uFlagsBicho |= FL_BICHO_MUERTO;
  // LEJOS is now unavailable but still alive, so it drops out of the available members and stays
  // in the living count.
  lejos->estado.m_bSigue = 0;
  // From (101, 100, 0) CERCA is 1 away but dead, ALTO is directly above at 40, and LEJOS is 9 away
  // and wins. Without heights ALTO would be at distance 0.
  EXPECT_EQ(l.MasCercanoAPos({101, 100, 0})->m_pBicho, lejos) << "heights count; dead members do not";
  EXPECT_EQ(l.CuentaVivos(), 2);
  EXPECT_FALSE(l.EstaDisponible(*l.GetMiembro(2)));
  EXPECT_TRUE(l.EstaDisponible(*l.GetMiembro(1)));
  // Counting starts at 1. CERCA is returned although it is dead: this search looks at availability
  // and script, so a caller who needs a living unit must check that itself.
  EXPECT_EQ(l.EnesimoDisponibleSinScript(1)->m_pBicho, cerca);
  EXPECT_EQ(l.EnesimoDisponibleSinScript(2)->m_pBicho, alto);
  EXPECT_EQ(l.EnesimoDisponibleSinScript(3), nullptr);
  // From x = 105 CERCA and LEJOS are both 5 away and keep their list order, and ALTO at about 40
  // comes last. Dead members are sorted too.
  EXPECT_EQ(l.OrdenaPorDistancia({105, 100, 0}), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_NE(l.DebugInfo().find("Miembro: ALTO   Script:NULO\n              UltScriptFin(mio): NULO\n"),
            std::string::npos);
}

// The distances are 10, 10, 0, 10 and 10: M2 comes first and the four ties stay as 0, 1, 3, 4. A
// sort that reordered equal keys would make the choice of members unpredictable.
TEST_F(GruposScript, EqualDistancesKeepListOrder) {
  ListaMiembrosGrupo l;
  const float xs[] = {110, 90, 100, 110, 90};
  for (int i = 0; i < 5; ++i) l.AnadeBicho(Miembro(("M" + std::to_string(i)).c_str(), xs[i], 100));
  EXPECT_EQ(l.OrdenaPorDistancia({100, 100, 0}), (std::vector<int32_t>{2, 0, 1, 3, 4}));
}

// Gives five members, each in a different situation, so that the names a criterion picks show
// which rule was applied. Elige reads a criterion, selects with it and returns the names joined in
// the order picked.
class Criterios : public GruposScript {
 protected:
  // Members A..E of one group: A and B run a script, C is dead, D is unavailable, E is free.
  void SetUp() override {
    const char* nombres[] = {"A", "B", "C", "D", "E"};
    // The units stand 2 apart on one line, at x = 100, 102, 104, 106 and 108, which the distance
    // criteria rely on.
    for (int i = 0; i < 5; ++i) b[i] = Miembro(nombres[i], 100 + 2.0f * float(i), 100);
    GestorGruposScript& g = Grupos(UnGrupo("", ".MIEMBROS ( A B C D E )"));
    grupo = g.GetGrupo(0);
    script = Script(*grupo, "VIGILA");
    g.Run();  // the members report their states
    // These changes come after the only tick, so a selection must go by the units' present state
    // and not by what they first reported.
    b[0]->estado.m_pScriptActual = b[1]->estado.m_pScriptActual = script;
    b[0]->estado.m_eActitud = CEstadoScript::TAS_APOSTADO;
    b[2]->m_uFlagsBicho |= FL_BICHO_MUERTO;
    b[3]->estado.m_bSigue = 0;
  }
  std::string Elige(const std::string& texto, int32_t iEsperado = 0) {
    mundo_prueba::Documento doc(texto);
    std::unique_ptr<CriterioSelBicho> c;
    EXPECT_EQ(LeeCriSelBi(doc.Raiz(), true, c, "SC", "G"), iEsperado) << texto;
    // Tells a reading that made no criterion from a criterion that picked nobody, which gives an
    // empty string.
    if (!c) return "<ninguno>";
    c->PostCarga();
    std::vector<RefMiembro*> sel;
    // The returned flag must be handed on to LiberaSeleccion together with the list. The names are
    // copied out in between, because the references may not outlive that release.
    const bool bTemporales = grupo->GetMiembros().Selecciona(*c, sel, nullptr);
    std::string s;
    for (const RefMiembro* r : sel) s += r->m_szNombre;
    ListaMiembrosGrupo::LiberaSeleccion(sel, bTemporales);
    return s;
  }
  BichoGrupo* b[5] = {};
  GrupoScript* grupo = nullptr;
  CScriptMiembro* script = nullptr;
};

TEST_F(Criterios, CriteriaPickByKindCountAndFlags) {
  // E occupies PA and B occupies PB. The criterion names PB first and so picks B; when SINSCRIPT
  // rules B out, it goes on to PA and picks E.
  Posicion("PA", b[4]);
  Posicion("PB", b[1]);
  struct Caso {
    const char* szCriterio;
    const char* szElegidos;
  };
  const Caso casos[] = {
      {"( CUALQUIERA )", "A"},
      {"( CUALQUIERA CANT TODOS )", "ABDE"},
      {"( CUALQUIERA CANT 2 FLAGS ( DISPONIBLES SINSCRIPT ) )", "E"},
      {"( CUALQUIERA CANT TODOS FLAGS ( INVERTIR ) )", "C"},
      {"( CUALQUIERA CANT 3 FLAGS ( SINSCRIPT O_SINSCRIPT ) )", "DEC"},
      {"( CON_SCRIPT VIGILA CANT TODOS )", "AB"},
      {"( CON_SCRIPT VIGILA CANT TODOS FLAGS ( INVERTIR ) )", "CDE"},
      {"( CON_SCRIPT CANT TODOS )", ""},
      {"( CON_ACTITUD TAS_APOSTADO CANT TODOS )", "A"},
      {"( CON_ACTITUD 4 )", "A"},
      {"( BICHO D )", "D"},
      {"( BICHO D FLAGS ( DISPONIBLES ) )", ""},
      {"( MIEMBRO E CANT 3 )", "E"},
      {"( BICHO_MAS_CERCANO_A_POS ( 107 100 0 CASA ) CANT 2 )", "DE"},
      {"( BICHO_MAS_CERCANO_A_POS ( 103 100 0 CASA ) CANT 2 )", "BA"},
      {"( OCUPA_POSPREDEF ( PB PA ) )", "B"},
      {"( OCUPA_POSPREDEF ( PB PA ) FLAGS ( SINSCRIPT ) )", "E"},
      {"( MAS_CERCANO_A_MI CANT TODOS )", ""},
  };
  for (const Caso& k : casos) EXPECT_EQ(Elige(k.szCriterio), k.szElegidos) << k.szCriterio;
  // Another group's unit is logged and picks nobody.
  Miembro("FUERA");
  test_support::LogCapture log;
  // Reading returns 0 as for a good criterion: naming a unit outside the group shows only in the
  // log and in the empty selection.
  EXPECT_EQ(Elige("( BICHO FUERA )"), "");
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado el bicho: FUERA en el grupo script: G"));
}

TEST_F(Criterios, BrokenCriteriaAreReported) {
  struct Caso {
    const char* szCriterio;
    const char* szLog;
  };
  const Caso casos[] = {
      {"( )", "ERR: error de NumIndexed==0 en un CRISELBI del Script:SC, del grupo:G"},
      {"( XYZ )", "ERR: No se ha encontrado el tipo: XYZ  como Criterio de selecci\xF3n de bicho en el ScriptDeGrupo: SC"},
      {"( CUALQUIERA CANT )", "ERR: falta par\xE1metro en la CANT de un CRISELBI del script: SC del grupo:G"},
      {"( CUALQUIERA FLAGS ( VIVOS SINSCRIPT ) )", "ERR: el flag: VIVOS de un criselbi del script:SC del grupoScript: G"},
      {"( OCUPA_POSPREDEF ( NINGUNA ) )", "ERR: al leer una posici\xF3n prefijada:NINGUNA de una lista del script: SC"},
  };
  for (const Caso& k : casos) {
    test_support::LogCapture log;
    Elige(k.szCriterio, 1);
    EXPECT_TRUE(log.contains(k.szLog)) << k.szCriterio << "\n" << log.text;
  }
  // The unknown word makes the reading return 1, but a criterion is still built. D is the first
  // living member without a script, so SINSCRIPT was applied.
  EXPECT_EQ(Elige("( CUALQUIERA FLAGS ( VIVOS SINSCRIPT ) )", 1), "D") << "the other words still apply";
  EXPECT_EQ(CriterioSelBicho::PorDefecto().m_iTipo, CriterioSelBicho::POR_DEFECTO);
  std::vector<RefMiembro*> sel;
  // The default criterion picks nobody, even in a group with living members.
  grupo->GetMiembros().Selecciona(CriterioSelBicho::PorDefecto(), sel, nullptr);
  EXPECT_TRUE(sel.empty());
}

TEST_F(GruposScript, SharedReadersOfFlagsPositionsAndTheScriptState) {
  test_support::LogCapture log;
  struct Caso {
    const char* szFlags;
    uint32_t uEsperado;
  };
  for (const Caso& k : {Caso{"( REACTIVO_OIR_SONIDOS ATENDER_CADAVERES )", 10u},
                        Caso{"( reactivo_oir_sonidos atender_cadaveres )", 10u}, Caso{"( )", 0u}}) {
    mundo_prueba::Documento doc(k.szFlags);
    // Starts at 99 so that the empty list has to write its 0 and cannot merely leave the variable
    // alone.
    uint32_t u = 99;
    EXPECT_EQ(LeeFlagsReactividad(doc.Raiz(), u, TContextoScript{}), 0);
    EXPECT_EQ(u, k.uEsperado) << k.szFlags;
  }
  char sz[128];
  TextoFlagsReactividad(10, sz, sizeof sz, true);
  EXPECT_STREQ(sz, "REACTIVO_OIR_SONIDOS\nATENDER_CADAVERES\n");
  // 3 is two bits together, not one flag, so it has no name.
  EXPECT_STREQ(GetNombreFlagReactividad(3), "DESCONOCIDO");
  // A point of CASA outside every sector.
  mundo_prueba::Documento fuera("( 5000.7 -20 3 CASA )");
  TDescriptorPos pos;
  EXPECT_NE(LeePosicionScript(fuera.Raiz(), true, pos, TContextoScript{"SC", "GR", 4}, true), 0);
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado el sector en la posici\xF3n: (5000,-20,3  ESC: CASA ) del script: SC  "
                           "del GrupoScript:GR  l\xEDnea: 4"))
      << log.text;
  mundo_prueba::Documento otro("( 1 2 3 LUNA )");
  EXPECT_NE(LeePosicionScript(otro.Raiz(), true, pos, TContextoScript{"SC", "GR", 4}, true), 0);
  EXPECT_TRUE(log.contains("ERR: no se ha encontrado el escenario: LUNA, en una posici\xF3n del script: SC"));
  // A list with a wrong second name fails whole.
  Posicion("BUENA");
  mundo_prueba::Documento lista("( BUENA MALA )");
  std::vector<IPosicionPredefinida*> posiciones;
  EXPECT_NE(LeeListaPosPredef(lista.Raiz(), true, posiciones, "SC", "GR", true), 0);
  // BUENA was valid and came first, yet it is not left in the result, so a caller never works with
  // half a list.
  EXPECT_TRUE(posiciones.empty());
  // A bare name without parentheses is read as a list of one.
  mundo_prueba::Documento una("BUENA");
  EXPECT_EQ(LeeListaPosPredef(una.Raiz(), true, posiciones, "SC", "GR", true), 0);
  EXPECT_EQ(posiciones.size(), 1u);
  // The state of a unit that never ran a script.
  CEstadoScript estado;
  char szEstado[256];
  estado.DebugInfo(szEstado, sizeof szEstado);
  EXPECT_STREQ(szEstado,
               "STSCRIPT: ScriptAct: NINGUNO   idLanz: -1\nScriptFinal.: NINGUNO idLanz -1   Disponible: SI\nActitud "
               "Script: TAS_INDEFINIDO\n");
  EXPECT_STREQ(NombreActitudScript(12), "--DESCONOCIDO--");
}

TEST_F(GruposScript, AJumpLoopIsCutEachTickAndGoesOn) {
  test_support::LogCapture log;
  GestorGruposScript& g = Grupos(UnGrupo("! : A ! ACTIVA_FLAGS ( F ) ! GOTO A", ".FLAGS_CONFIGURABLES_EP ( F )"));
  // Each tick goes round the loop until it is cut and logs one warning, so three ticks give three.
  // The flag set inside the loop stays set, as cutting undoes nothing.
  Ticks(g, 3);
  EXPECT_EQ(log.count("WAR: el script de grupo del grupo: G salta sin esperar; sigue en el siguiente tick"), 3);
  EXPECT_EQ(g.GetGrupo(0)->GetFlagsEstadoPublico(), 1u << 12);
}

// The group-level lines this build adds read or fail with their lines: an ON_ line needs its
// condition, a zoom its two numbers; the viewer's unit is looked for when read; "goto" is GOTO; the
// first line that fails stops the reading.
TEST_F(GruposScript, LaunchEndViewerAndNoticeLinesReadOrFail) {
  struct Caso {
    const char* szOrdenes;
    bool bBien;
    const char* szLog;
  };
  // A missing unit is only logged and the group survives, while an unknown scenario in a position
  // makes the group fail. That is why the viewer rows differ in bBien.
  const Caso casos[] = {
      {"! ON_GOTO L ! : L", false,
       "ERR: falta par\xE1metro en GOTO /GOSUB /ON_GOTO /ON_GOSUB del scriptdegrupo del grupo:G L\xEDnea:0\n"},
      {"! SET_ZOOM_VISOR 1", false, "ERR: falta par\xE1metro en SET_ZOOM_VISOR del scriptDegrupo del grupo:G L\xEDnea:0\n"},
      {"! ENGANCHA_VISOR_EN_BICHO 0 NADIE", true,
       "ERR: Error al buscar un bicho en el init del script de grupo del GrupoScript:G\n"},
      {"! CENTRA_VISOR_EN_POS 0 ( 1 1 0 NOHAY )", false, "ERR: no se ha encontrado el escenario: NOHAY"},
      {"! CENTRA_VISOR_EN_POS 0 ( 100 100 0 CASA ) ! DESENGANCHA_VISOR 0 ! SET_FORMATO_VISORES 2 ! SET_ZOOM_VISOR 0 1.5 "
       "! SET_NEXT_CAMARA_VISOR 0 ! SET_PREV_CAMARA_VISOR 0 ! NOTIFICA_APLICACION HOLA",
       true, nullptr},
      {"! FINALIZAR_SCRIPT", false, "ERR: falta par\xE1metro en FINALIZAR_SCRIPT del scriptdegrupo del grupo:G L\xEDnea:0\n"},
      {"! LANZAR_SCRIPT", false, "ERR: falta par\xE1metro en LANZAR_SCRIPT del scriptdegrupo del grupo:G L\xEDnea:0\n"},
      {"! LANZAR_SCRIPT S ( NINGUNO )", false, "como Criterio de selecci\xF3n de bicho"},
      {"! goto A ! : A", true, nullptr},
      {"! NADA ! TAMPOCO", false, "ERR: No se ha encontrado el tipo de una l\xEDnea de la script de grupo del GrupoScript: G  "
                                  "L\xEDnea: 0\n"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    // S is defined in every row so that the launch lines which name it fail on their criterion and
    // not on an unknown script.
    GestorGruposScript& g =
        Grupos(UnGrupo(c.szOrdenes, ".SCRIPTS ( [ .NOMBRE S .ORDENES ( ! ESPERAR_INFINITO ) ] )"));
    EXPECT_EQ(g.GetNumGrupos(), c.bBien ? 1 : 0) << c.szOrdenes << "\n" << log.text;
    if (c.szLog) { EXPECT_TRUE(log.contains(c.szLog)) << c.szOrdenes << "\n" << log.text; }
  }
  test_support::LogCapture log;
  Grupos(UnGrupo("! NADA ! TAMPOCO"));
  EXPECT_EQ(log.count("ERR: No se ha encontrado el tipo de una l\xEDnea"), 1) << "the second is not read";
}

// LANZAR_SCRIPT sends its script to the members its criterion selects (the script's own without
// one), logging each launch; when none takes it and the options say so, the script's own
// criterion picks again. The at-any-cost option travels with the request.
TEST_F(GruposScript, LaunchLinesSendTheirScriptToTheSelectedMembers) {
  BichoGrupo* a = Miembro("A");
  BichoGrupo* b = Miembro("B");
  a->bAcepta = false;
  test_support::LogCapture log;
  GestorGruposScript& g = Grupos(UnGrupo(
      "! LANZAR_SCRIPT S ! LANZAR_SCRIPT T ( CUALQUIERA CANT TODOS ) [ .EJECUTAR_SCRIPT_A_TODA_COSTA 1 ] "
      "! LANZAR_SCRIPT S ( BICHO A ) [ .USAR_CRISELBI_SCRIPT_SINO 1 ] ! LANZAR_SCRIPT T ! ESPERAR_INFINITO",
      ".MIEMBROS ( A B ) .SCRIPTS ( [ .NOMBRE S .CRISELBI ( BICHO B ) .ORDENES ( ! ESPERAR_INFINITO ) ] "
      "[ .NOMBRE T .ORDENES ( ! ESPERAR_INFINITO ) ] )"));
  ASSERT_EQ(g.GetNumGrupos(), 1) << log.text;
  a->mensajes.clear();
  b->mensajes.clear();
  g.Run();
  EXPECT_EQ(a->mensajes, (std::vector<std::string>{"estado", "lanza T 1 a toda costa", "lanza S 2"}));
  EXPECT_EQ(b->mensajes, (std::vector<std::string>{"estado", "lanza S 0", "lanza T 1 a toda costa", "lanza S 2"}));
  EXPECT_EQ(log.count("INF: GrupoScript: G lanza el script S en B"), 2) << log.text;
  EXPECT_EQ(log.count("INF: GrupoScript: G lanza el script T en B (linea 1)"), 1);
  // Only accepted launches are logged, so the two that A received leave no line.
  EXPECT_EQ(log.count("en A ("), 0) << "A takes nothing";
}

// FINALIZAR_SCRIPT ends the scripts of the members it selects; each member's record remembers
// the script its state says ended last.
TEST_F(GruposScript, EndLinesEndTheSelectedMembersScripts) {
  BichoGrupo* a = Miembro("A");
  BichoGrupo* b = Miembro("B");
  // The wait runs in tick 1 and holds tick 2, so the end line runs in tick 3: the first Run and
  // the two ticks after it.
  GestorGruposScript& g = Grupos(UnGrupo("! ESPERAR_TIEMPO 1 ! FINALIZAR_SCRIPT ( CUALQUIERA CANT TODOS ) ! ESPERAR_INFINITO",
                                         ".MIEMBROS ( A B ) .SCRIPTS ( [ .NOMBRE S .ORDENES ( ! ESPERAR_INFINITO ) ] )"));
  const CScriptMiembro* s = g.GetGrupo(0)->GetScript(0);
  // Set before the first tick so that the group finds it in the state A reports; B reports none
  // and its record stays null.
  a->estado.m_pScriptFinal = s;
  g.Run();
  a->mensajes.clear();
  b->mensajes.clear();
  Ticks(g, 2);
  EXPECT_EQ(a->mensajes, std::vector<std::string>{"finaliza"});
  EXPECT_EQ(b->mensajes, std::vector<std::string>{"finaliza"});
  const ListaMiembrosGrupo& l = g.GetGrupo(0)->GetMiembros();
  EXPECT_EQ(l.GetMiembro(0)->m_pUltScriptFin, s);
  EXPECT_EQ(l.GetMiembro(1)->m_pUltScriptFin, nullptr);
}

// A RETURN that no call reached is passed over with a warning; the stack keeps ten calls, and the
// call past them is not pushed.
TEST_F(GruposScript, AReturnWithoutACallGoesOnAndTheStackKeepsTenCalls) {
  test_support::LogCapture log;
  GestorGruposScript& g = Grupos(UnGrupo("! RETURN ! ACTIVA_FLAGS ( F ) ! ESPERAR_INFINITO", ".FLAGS_CONFIGURABLES_EP ( F )"));
  g.Run();
  EXPECT_TRUE(log.contains("WAR: RETURN sin GOSUB en el scriptdegrupo del grupo:G L\xEDnea:0")) << log.text;
  EXPECT_EQ(g.GetGrupo(0)->GetFlagsEstadoPublico(), 1u << 12);
  std::string ordenes;
  for (int i = 1; i <= 11; ++i) ordenes += "! GOSUB L" + std::to_string(i) + " ! : L" + std::to_string(i) + " ";
  GestorGruposScript& h = Grupos(UnGrupo(ordenes + "! ESPERAR_INFINITO"));
  h.Run();
  const ScriptDeGrupo& s = h.GetGrupo(0)->GetScriptDeGrupo();
  EXPECT_EQ(s.m_iProfundidad, 10);
  EXPECT_EQ(s.m_aiPila[9], 18) << "the tenth GOSUB; the eleventh (line 20) is not pushed";
  EXPECT_EQ(h.GetGrupo(0)->m_iLineaActual, 22);
}

TEST_F(GruposScript, TheDebugPanelTellsTheGroupsState) {
  Miembro("A");
  GestorGruposScript& g = Grupos(UnGrupo("! ESPERAR_TIEMPO 5", ".MIEMBROS ( A )"));
  // One tick runs the wait line, and the panel still shows its full 5: counting down starts with
  // the ticks that follow.
  g.Run();
  DebugTraceList lista;
  lista.Init();
  g.DebugInfo(&lista);
  ASSERT_EQ(lista.GetNumEntradas(), 1);
  EXPECT_STREQ(lista.GetTitulo(0), "GRUPO SCRIPT: G");
  // The body gives the group's own state first and then its member list, so a change to either
  // text shows up here.
  EXPECT_STREQ(lista.GetBody(0),
               "Nombre: G  Scripts: 0\nLineaAct: 0  Timer: 5  Esperando: SI ContDispMapa: 0\nMotivoEspera: TIEMPO\n"
               "CantOCP: 0\nMiembro: A   Script:NULO\n              UltScriptFin(mio): NULO\n<FIN INFODEBUG "
               "LISTAMIEM.GRUPO>\n");
}

}  // namespace

}  // namespace VELTA_UNICO
