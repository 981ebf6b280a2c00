// The mission logic: reading, events and their listeners in order, subscriptions, flags, rules,
// player information, the route bank, reactions and interludes, and the difficulty names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Base/Msb/IncludeMsb.h"
#include "Base/Msb/NivelDificultad.h"
#include "IntendenciaPrueba.h"
#include "Juego/Dificultad.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace intendencia_prueba;
using mundo_prueba::BichoFalso;

// The letters H, U, T and E as bytes from high to low (0x48, 0x55, 0x54, 0x45). TextoCodigo turns
// the code back into the name seen in the trace.
constexpr int32_t HUTE = 0x48555445;

// A group-script manager that records what the mission logic hands it.
struct GruposGrabados : IGruposScript {
  int32_t Lee(const CMsb*) override { return 0; }
  void SegundaPasada() override {}
  void Run() override {}
  GrupoScript* BuscaGrupo(const char* sz) override {
    Anota(std::string("grupos.Busca ") + sz);
    // An opaque non-null handle. Nothing in this recorder looks inside it, so the manager's own
    // address will do.
    return reinterpret_cast<GrupoScript*>(this);
  }
  void EventoLanzado(GrupoScript*, int32_t i) override { Anota("grupo " + TextoCodigo(i)); }
  void ActivaVarEventos(int32_t i) override { Anota("variables " + TextoCodigo(i)); }
};

// A unit that tries to subscribe while it is being told of an event.
struct BichoSuscriptor : BichoFalso {
  // Stays -1 until a subscription is tried, so a 1 read later is a real refusal and not the
  // starting value.
  int32_t iRespuesta = -1;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_TRIGGER) {
      Anota(std::string("bicho ") + m_szToken + " " + TextoCodigo(int32_t(iParam)));
      if (CIntendencia* p = IntendenciaActiva()) iRespuesta = p->SuscribeAEvento(HUTE, this);
    }
    // Passed on for all messages, triggers included, so the base class still handles what this one
    // has traced.
    return BichoFalso::RecibeMensaje(iMensaje, iParam);
  }
};

using Intendencia = MundoIntendencia;

}  // namespace

// A text with no keys is valid: the logic runs, and the missing score data only gives a log
// message and a rating that cannot be calculated. The 300 ticks without a trace line show that
// nothing ends the mission by itself.
TEST_F(Intendencia, WithoutKeysItInitialisesNeverEndsAndScores255) {
  Bicho("COMANDO", 100, 100);
  // Opened before Lee, because the message about the score is written during the reading.
  test_support::LogCapture log;
  CIntendencia& i = Lee("[ ]");
  EXPECT_TRUE(i.EstaInicializada());
  Ticks(i, 300);
  EXPECT_TRUE(traza.empty());
  EXPECT_TRUE(log.contains("No se ha podido cargar correctamente el SCORE de Intendencia"));
  // The score page reaches the ratings from the world's mission logic.
  const auto* pPuntuacion = dynamic_cast<const IPuntuacionMision*>(m.mundo.m_pIntendencia);
  // ASSERT rather than EXPECT, since the next lines go through this pointer.
  ASSERT_NE(pPuntuacion, nullptr);
  PuntuacionMision p;
  ASSERT_TRUE(pPuntuacion->DamePuntuacion(p));
  EXPECT_EQ(p.aValoraciones[VM_GLOBAL], VALORACION_NO_CALCULABLE);
  EXPECT_EQ(p.iTicks, 300u);
  // A raised event still reaches the screen.
  EXPECT_EQ(i.LanzaEvento(HUTE), 7);
  EXPECT_EQ(traza, (std::vector<std::string>{"pantalla HUTE"}));
}

// The bad .MISION value makes Init return 1. The rule in the same text is well formed, so the
// empty trace shows that its OTRO event is not raised after HUTE. Each entry point then has its
// own answer for the inert state: 0 from LanzaEvento instead of the screen's 7, false for the
// score and 1 for a subscription.
TEST_F(Intendencia, AnUnknownVariantLeavesTheMissionLogicInert) {
  test_support::LogCapture log;
  CIntendencia& i = Lee("[ .LOCAL [ .MISION XX ] .REGLAS ( [ .NOMBRE R .CONDICIONES ( ( CondEvento [ .EVENTO HUTE ] ) ) "
                        ".OPERACIONES ( ( OperLanzaEvento [ .EVENTO OTRO ] ) ) ] ) ]",
                        1);
  EXPECT_FALSE(i.EstaInicializada());
  EXPECT_EQ(i.LanzaEvento(HUTE), 0);
  Ticks(i, 3);
  EXPECT_TRUE(traza.empty());
  PuntuacionMision p;
  EXPECT_FALSE(i.DamePuntuacion(p));
  EXPECT_EQ(i.SuscribeAEvento(HUTE, Bicho("A", 1, 1)), 1);
}

// "HUTE" reaches the subscribed units in subscription order (twice for a double subscription),
// then the script groups, the rules, the player information, the event variables, the first
// interlude bound to it and the screen; a subscription made during the delivery is refused.
TEST_F(Intendencia, AnEventReachesEveryListenerInOrder) {
  GruposGrabados grupos;
  IGruposScript* pGruposMundo = m.mundo.m_pGruposScript;
  // Put in place before Lee, so the logic meets the recorder from its first reading onwards.
  m.mundo.m_pGruposScript = &grupos;
  auto* a = new BichoSuscriptor;
  a->CopiaToken("A");
  m.mundo.MeteBicho(a);
  BichoFalso* b = Bicho("B", 1, 1);
  CIntendencia& i = Lee(
      "[ .FLAGS ( OIDO ) .REGLAS ( [ .NOMBRE R .CONDICIONES ( ( CondEvento [ .EVENTO HUTE ] ) ) .OPERACIONES ( ( "
      "OperCambiaFlagIntendencia [ .NOMBREFLAG OIDO ] ) ) ] )"
      " .INFOJUG [ .INFOS ( [ .TIPO PISTA .NOMBRE P .FLITXT PI01 ] ) .SECUENCIAS ( [ .NOMBRE S .EVENTO HUTE "
      ".ACCIONES ( ( VISUALIZAR P ) ) ] ) ]"
      " .EVENTOS_INTERLUDIO ( [ .EVENTO HUTE .ESCENARIO CASA .FICHERO_INTERLUDIO UNO.INT .POS_VENTANA ( 10 20 ) ]"
      " [ .EVENTO HUTE .ESCENARIO CASA .FICHERO_INTERLUDIO DOS.INT ] ) ]");
  EXPECT_EQ(i.SuscribeAEvento(HUTE, a), 0);
  EXPECT_EQ(i.SuscribeAEvento(HUTE, b), 0);
  EXPECT_EQ(i.SuscribeAEvento(HUTE, a), 0);
  // A different code, OTRO in the same packing. It adds a subscription that the HUTE delivery must
  // pass over.
  EXPECT_EQ(i.SuscribeAEvento(0x4F54524F, b), 0);
  EXPECT_EQ(i.SuscribeGrupoAEvento(HUTE, reinterpret_cast<GrupoScript*>(&grupos), "G"), 0);
  EXPECT_TRUE(i.GrupoSuscritoAEvento(HUTE, reinterpret_cast<GrupoScript*>(&grupos)));
  EXPECT_FALSE(i.GrupoSuscritoAEvento(0x4F54524F, reinterpret_cast<GrupoScript*>(&grupos)));
  // Discards whatever the setup recorded, so the comparison below covers the delivery alone.
  traza.clear();
  EXPECT_EQ(i.LanzaEvento(HUTE), 7);
  // A subscribed first and third, so it appears twice. B came between them but is a plain fake
  // that writes no trace line; its delivery is checked through its messages below. DOS.INT is
  // absent because only the first interlude bound to the event is launched.
  EXPECT_EQ(traza, (std::vector<std::string>{"bicho A HUTE", "bicho A HUTE", "grupo HUTE", "variables HUTE",
                                             "interludio UNO.INT 10 20", "pantalla HUTE"}));
  EXPECT_EQ(a->iRespuesta, 1) << "subscribing during a delivery is refused";
  ASSERT_EQ(b->mensajes.size(), 1u);
  EXPECT_EQ(b->mensajes[0], (std::pair<int32_t, intptr_t>{MSG_TRIGGER, HUTE}));
  // Four unit subscriptions plus one group. The attempts A made during the delivery added nothing.
  EXPECT_EQ(i.GetSuscripciones().size(), 5u);
  // The rule heard it (its flag is set in the next rule evaluation) and the sequence ran.
  EXPECT_TRUE(i.GetInfoJug()->m_Infos[0].bVisible);
  // Raising the event only marks the condition as heard. The operations wait for Run, so the flag
  // is still clear here and set after the next tick.
  EXPECT_FALSE(i.GetFlags()->GetValor(0));
  i.Run();
  EXPECT_TRUE(i.GetFlags()->GetValor(0));
  // The recorder is a local of this test, so the world must get its own manager back before the
  // function ends.
  m.mundo.m_pGruposScript = pGruposMundo;
}

// ( A B A ) gives indexes 0, 1 and 2, and looking up A yields 2. Setting A by name therefore
// leaves index 0 clear, and that one can be reached only by index.
TEST_F(Intendencia, FlagsAreFoundByExactNameAndTheLastDuplicateWins) {
  CIntendencia& i = Lee("[ .FLAGS ( A B A ) ]");
  CFlagsIntendencia& f = *i.GetFlags();
  EXPECT_EQ(f.BuscaFlag("A"), 2);
  EXPECT_EQ(f.BuscaFlag("B"), 1);
  {
    test_support::LogCapture log;
    // Case counts in flag names. A name that is not found gives -1 and a log message; setting it
    // changes nothing visible and reading it gives false, so a misspelt flag does not stop the
    // mission.
    EXPECT_EQ(f.BuscaFlag("a"), -1);
    EXPECT_TRUE(log.contains("SE HA PEDIDO UN FLAG DE INTENDENCIA POR NOMBRE QUE NO SE HA ENCONTRADO: a"));
    f.SetFlag("a", true);
    EXPECT_FALSE(f.GetFlag("a"));
  }
  f.SetFlag("A", true);
  EXPECT_TRUE(f.GetValor(2));
  EXPECT_FALSE(f.GetValor(0));
  EXPECT_EQ(f.DebugTexto(), "A : NO\nB : NO\nA : SI\n");
}

// The sectors that ( X Y Z ESC ) names, from the test's world.
struct SectoresMundo : IMundoSectores {
  int32_t GetIndiceEscenario(const char* sz) override { return g_pMundo ? g_pMundo->GetIndiceEscenario(sz) : -1; }
  // The height is ignored, as the lookup is by x and y only. A missing world or map gives a null
  // sector.
  CSector* GetSector(int32_t i, float x, float y, float) override {
    CMapaSectores* p = g_pMundo ? g_pMundo->GetMapaSectores(i) : nullptr;
    return p ? p->GetSector2D(x, y) : nullptr;
  }
};

TEST_F(Intendencia, InitialSectorChangesSetAndClearFlagsOrStopTheReading) {
  SectoresMundo sectores;
  // Needed before any Lee here, because the sector lists are resolved while the text is read. It
  // is declared after sectores, so the services are restored before that object dies.
  test_support::ScopedValue<TServiciosMsb> conSectores{g_ServiciosMsb, TServiciosMsb{&sectores}};
  CSector* pSalon = m.mundo.GetMapaSectores(0)->GetSector2D(100, 100);
  ASSERT_NE(pSalon, nullptr);
  const uint32_t uOclusor = CSector::FlagPorNombre("OCLUSOR", false);
  // The change lands on the world's sector, not on the mission logic, so it outlives this logic.
  // The next Lee starts with the bit set, which is what makes its DESACTIVAR observable.
  Lee("[ .CAMBIOS_INICIALES_SECTORES ( ( ( 100 100 0 CASA ) ACTIVAR OCLUSOR ) ) ]");
  EXPECT_TRUE(pSalon->m_uFlags & uOclusor);
  {
    test_support::LogCapture log;
    // An unknown flag name is only reported: Init still returns 0 and the change listed before it
    // holds. A missing flag name or an unknown verb, as in the two texts further down, makes Init
    // return 1.
    Lee("[ .CAMBIOS_INICIALES_SECTORES ( ( ( 100 100 0 CASA ) DESACTIVAR OCLUSOR ) ( ( 100 100 0 CASA ) ACTIVAR "
        "NOMBRE_MAL ) ) ]");
    EXPECT_FALSE(pSalon->m_uFlags & uOclusor);
    EXPECT_TRUE(log.contains("NOMBRE_MAL"));
  }
  test_support::LogCapture log;
  // Here the list has a sector and a verb but no flag name. The number in the message is the
  // position of the change in the list, from 0.
  CIntendencia& i = Lee("[ .CAMBIOS_INICIALES_SECTORES ( ( ( 100 100 0 CASA ) ACTIVAR ) ) ]", 1);
  EXPECT_FALSE(i.EstaInicializada());
  EXPECT_TRUE(log.contains("uno de los cambios de flags de sectores iniciales en intendencia (0) no es correcto"));
  Lee("[ .CAMBIOS_INICIALES_SECTORES ( ( ( 100 100 0 CASA ) ENCENDER OCLUSOR ) ) ]", 1);
  // The escape is the single Latin-1 byte of the accented letter, so the match does not depend on
  // the encoding of this source.
  EXPECT_TRUE(log.contains("Probablemente el par\xE1metro: ENCENDER no es correcto en el 0"));
}

// Rules: a table of cases, each a rule driven by flag A (and B, never set) for n ticks, with the
// ticks at which its operations (flag HECHO) and else-operations (flag NO) ran.
TEST_F(Intendencia, RulesJoinConditionsAndRunTheirOperations) {
  struct Caso {
    const char* nombre;
    // A_ and B_ are shorthand for plain conditions on flags A and B, expanded before the text is
    // read.
    const char* claves;       // the keys of the rule besides its operations
    std::vector<int> verdad;  // ticks (from 1) at which flag A is set, else clear
    int n;
    std::vector<int> hecho, no;
  };
  // In the TICKSPARATRUE case A is set at ticks 1, 2, 5 and 6. The third true tick is 5, so the
  // operations run at 5 and 6; the clear ticks 3 and 4 did not reset the count, yet they and tick
  // 7 still count as not met. In the SOLOHASTAPRIMERTRUE case A is set at tick 2 alone, and the
  // condition stays met at 3 and 4. The once-only rule runs at tick 1, after which even the unmet
  // tick 4 runs no else-operation.
  const std::vector<Caso> casos = {
      {"OR of a true and a false condition", ".TIPOANDOR OR .CONDICIONES ( A_ B_ )", {1, 2, 3}, 4, {1, 2, 3}, {4}},
      {"once only: once, then not even the else", ".TIPOANDOR OR .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( A_ B_ )",
       {1, 2, 3}, 4, {1}, {}},
      {"AND needs both", ".TIPOANDOR AND .CONDICIONES ( A_ B_ )", {1, 2}, 3, {}, {1, 2, 3}},
      {"an unknown join is AND", ".TIPOANDOR XOR .CONDICIONES ( A_ B_ )", {1}, 2, {}, {1, 2}},
      {"not met: the else-operations every tick", ".TIPOANDOR AND .CONDICIONES ( A_ )", {2}, 3, {2}, {1, 3}},
      {"TICKSPARATRUE 3 counts true ticks, never reset",
       ".TIPOANDOR AND .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG A .TICKSPARATRUE 3 ] ) )", {1, 2, 5, 6}, 7,
       {5, 6}, {1, 2, 3, 4, 7}},
      {"VALORQUEMEACTIVA 0: true while clear",
       ".TIPOANDOR AND .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG A .VALORQUEMEACTIVA 0 ] ) )", {2}, 3, {1, 3},
       {2}},
      {"NEGADA", ".TIPOANDOR AND .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG A .NEGADA 1 ] ) )", {1}, 2, {2}, {1}},
      {"checked until first true stays true",
       ".TIPOANDOR AND .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG A .CUANDOCOMPROBAR SOLOHASTAPRIMERTRUE ] ) )",
       {2}, 4, {2, 3, 4}, {1}},
      {"an unregistered class never runs", ".TIPOANDOR AND .CONDICIONES ( ( CondInventada [ ] ) )", {1, 2}, 2, {}, {}},
  };
  const std::pair<std::string, std::string> kCondiciones[] = {{"A_", "( CondFlagIntendencia [ .NOMBREFLAG A ] )"},
                                                              {"B_", "( CondFlagIntendencia [ .NOMBREFLAG B ] )"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string claves = c.claves;
    // Replaces until no shorthand is left. This ends because neither expansion contains A_ or B_;
    // keep that true when adding conditions.
    for (const auto& [de, a] : kCondiciones)
      for (size_t p; (p = claves.find(de)) != std::string::npos;) claves.replace(p, 2, a);
    test_support::LogCapture log;
    // A new logic for each case, so tick counts, latches and once-only marks do not leak from one
    // to the next. The order of .FLAGS fixes the indexes used below: A 0, B 1, HECHO 2, NO 3.
    CIntendencia& i = Lee("[ .FLAGS ( A B HECHO NO ) .REGLAS ( [ .NOMBRE R " + claves +
                          " .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG HECHO ] ) )"
                          " .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG NO ] ) ) ] ) ]");
    CFlagsIntendencia& f = *i.GetFlags();
    std::vector<int> hecho, no;
    for (int t = 1; t <= c.n; ++t) {
      f.SetValor(0, std::find(c.verdad.begin(), c.verdad.end(), t) != c.verdad.end());
      // The operations only ever set these two, so they are cleared before each tick; otherwise a
      // result would carry over and look like a new run.
      f.SetValor(2, false), f.SetValor(3, false);
      i.Run();
      if (f.GetValor(2)) hecho.push_back(t);
      if (f.GetValor(3)) no.push_back(t);
    }
    EXPECT_EQ(hecho, c.hecho);
    EXPECT_EQ(no, c.no);
    // The extra check is selected by a word in the case's name, so keep that word if the case is
    // renamed.
    if (std::string(c.nombre).find("unregistered") != std::string::npos) {
      EXPECT_TRUE(log.contains("ERR: ERROR EN LA INICIALIZACION DE la REGLA DE INTENDENCIA:R"));
    }
  }
}

// The first rule lacks a name, a join and operations, and each gap has its own message. The
// missing join does not by itself disable a rule: the rules in the unit and event condition test
// omit it too and still run. Reading goes on after the faulty rule, and Init returns 0.
TEST_F(Intendencia, AFaultyRuleIsReportedAndStaysInactive) {
  test_support::LogCapture log;
  CIntendencia& i = Lee("[ .FLAGS ( A ) .REGLAS ( [ .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG A ] ) ) ]"
                        " [ .NOMBRE BUENA .TIPOANDOR AND .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG A "
                        ".NEGADA 1 ] ) ) .OPERACIONES ( ( OperLanzaEvento [ .EVENTO BIEN ] ) ) ] ) ]");
  EXPECT_TRUE(log.contains("ERR: Hay una regla que no tiene Nombre.\n"));
  EXPECT_TRUE(log.contains("ERR: la regla:<SIN NOMBRE> que no tiene Tipo And/Or definido\n"));
  EXPECT_TRUE(log.contains("ERR: la regla de intendencia: <SIN NOMBRE> TIENE QUE TENER AL MENOS UNA CONDICION Y "
                           "UNA OPERACION\n"));
  // The faulty rule keeps its place in the list, so the good one is at index 1.
  ASSERT_EQ(i.GetReglas()->m_Reglas.size(), 2u);
  EXPECT_FALSE(i.GetReglas()->m_Reglas[0]->m_bActiva);
  EXPECT_TRUE(i.GetReglas()->m_Reglas[1]->m_bActiva);
  // BUENA negates a flag that is clear, so it is met on the very first tick and raises BIEN.
  i.Run();
  EXPECT_EQ(traza, (std::vector<std::string>{"pantalla BIEN"}));
  DebugTraceList lista;
  lista.Init();
  i.DebugInfo(&lista);
  ASSERT_EQ(lista.GetNumEntradas(), 4);
  EXPECT_STREQ(lista.GetTitulo(2), "LISTA REGLAS");
  // One Run has passed, so the run count, the conditions met and the condition's tick count are
  // all 1.
  EXPECT_NE(std::string(lista.GetBody(2)).find("Regla: BUENA Activa: SI  Veces Ej.: 1\n CantCond.: 1  CondCumplidas:1\n"
                                                "TicksCond: 1 \n"),
            std::string::npos)
      << lista.GetBody(2);
}

// Unit conditions find their units on the first tick; an event condition is true in the rule
// evaluation after its event and, checked until first true, stays so.
TEST_F(Intendencia, UnitAndEventConditionsFollowTheWorld) {
  // All units start where no rule is met: COMANDO is outside the zone and the truck, and HANS is
  // alive.
  BichoFalso* comando = Bicho("COMANDO", 20, 20);
  BichoFalso* camion = Bicho("CAMION", 30, 30);
  BichoFalso* aleman = Bicho("HANS", 30, 30, ALEMAN);
  CIntendencia& i = Lee(
      "[ .ZONAS ( [ .NOMBRE INTERIOR .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ] ) .FLAGS ( EN_ZONA EN_SALON MUERTO "
      "DENTRO_CAMION EV SIEMPRE ) .REGLAS ("
      " [ .NOMBRE Z .CONDICIONES ( ( CondBichoEnZona [ .BICHO COMANDO .ZONA INTERIOR ] ) ) .OPERACIONES ( ( "
      "OperCambiaFlagIntendencia [ .NOMBREFLAG EN_ZONA ] ) ) .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( "
      "OperCambiaFlagIntendencia [ .NOMBREFLAG EN_ZONA .SETALVALOR 0 ] ) ) ]"
      " [ .NOMBRE S .CONDICIONES ( ( CondBichoEnSector [ .BICHO COMANDO .SECTOR [ .ESC CASA .XYZ ( 100 100 0 ) ] ] ) ) "
      ".OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG EN_SALON ] ) ) ]"
      " [ .NOMBRE M .CONDICIONES ( ( CondBichoMuerto [ .BICHO HANS ] ) ) .OPERACIONES ( ( OperCambiaFlagIntendencia [ "
      ".NOMBREFLAG MUERTO ] ) ) ]"
      " [ .NOMBRE B .CONDICIONES ( ( CondBichoEnBicho [ .BICHO COMANDO .BICHO_GRANDE CAMION ] ) ) .OPERACIONES ( ( "
      "OperCambiaFlagIntendencia [ .NOMBREFLAG DENTRO_CAMION ] ) ) ]"
      " [ .NOMBRE E .CONDICIONES ( ( CondEvento [ .EVENTO HUTE ] ) ) .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( "
      "OperCambiaFlagIntendencia [ .NOMBREFLAG EV .SETALVALOR 0 ] ) ) .OPERACIONES ( ( OperCambiaFlagIntendencia [ "
      ".NOMBREFLAG EV ] ) ) ]"
      " [ .NOMBRE P .CONDICIONES ( ( CondEvento [ .EVENTO HUTE .CUANDOCOMPROBAR SOLOHASTAPRIMERTRUE ] ) ) "
      ".OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG SIEMPRE ] ) ) ] ) ]");
  CFlagsIntendencia& f = *i.GetFlags();
  // One digit per flag in the order of .FLAGS: zone, room, dead, inside the truck, event, latched
  // event.
  auto flags = [&] {
    std::string s;
    for (int32_t k = 0; k < f.GetCantFlags(); ++k) s += f.GetValor(k) ? '1' : '0';
    return s;
  };
  i.Run();
  EXPECT_EQ(flags(), "000000");
  Mueve(comando, 100, 100);
  // Containment is read from this pointer, not from positions; the later move to (20, 20) leaves
  // it set, so the fourth digit stays 1.
  comando->m_pContenidoEn = camion;
  aleman->m_uFlagsBicho |= FL_BICHO_MUERTO;
  // Raised before Run, since an event condition answers in the evaluation that follows its event.
  i.LanzaEvento(HUTE);
  i.Run();
  EXPECT_EQ(flags(), "111111");
  Mueve(comando, 20, 20);
  i.Run();
  // EN_ZONA and EV fall back because their rules have else-operations that write 0. EN_SALON stays
  // 1 although the unit has left the room, as its rule has nothing to run when it is not met.
  EXPECT_EQ(flags(), "011101") << "out of the zone; the event was one tick; the latched one stays";
}

// Flag A is never set, and VALORQUEMEACTIVA 0 makes that the met state, so both operations run on
// the first tick in one pass.
TEST_F(Intendencia, OperationsKillUnitsAndChangeSectorFlags) {
  BichoFalso* hans = Bicho("HANS", 30, 30, ALEMAN);
  CSector* pSalon = m.mundo.GetMapaSectores(0)->GetSector2D(100, 100);
  const uint32_t uOclusor = CSector::FlagPorNombre("OCLUSOR", false);
  CIntendencia& i = Lee(
      "[ .FLAGS ( A ) .REGLAS ( [ .NOMBRE R .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( ( CondFlagIntendencia [ "
      ".NOMBREFLAG A .VALORQUEMEACTIVA 0 ] ) ) .OPERACIONES ( ( OperMataBicho [ .BICHO HANS ] ) ( "
      "OperCambiaFlagsSectores [ .SECTORES ( [ .ESC CASA .XYZ ( 100 100 0 ) ] ) .FLAGSPARAACTIVAR ( OCLUSOR ) ] ) ) ] ) ]");
  i.Run();
  // OperMataBicho works by sending the unit a hit message, which the fake records. The size is
  // asserted first because the next line indexes the list.
  ASSERT_EQ(hans->mensajes.size(), 1u);
  EXPECT_EQ(hans->mensajes[0].first, MSG_ERES_IMPACTADO);
  EXPECT_TRUE(pSalon->m_uFlags & uOclusor);
  test_support::LogCapture log;
  // An operation with neither flags nor sectors is reported for both gaps, but the reading still
  // returns 0. The reference i is dead after this call.
  Lee("[ .REGLAS ( [ .NOMBRE R .CONDICIONES ( ( CondEvento [ .EVENTO X ] ) ) .OPERACIONES ( ( OperCambiaFlagsSectores [ "
      ".SECTORES ( ) ] ) ) ] ) ]");
  EXPECT_TRUE(log.contains("ERR: NO HAY FLAGS DE ACTIVAR NI DE BORRAR"));
  EXPECT_TRUE(log.contains("ERR: NO HAY SECTORES EN UNA OPERACION DE CAMBIO DE FLAGS DE SECTORES\n"));
}

// Player information: sequences by event (once by default), by name, in list order; the debug
// text lists visible and hidden infos.
TEST_F(Intendencia, PlayerInformationRunsItsSequences) {
  // UNA relies on the default of running once, SIEMPRE turns that off with .SOLO_UNA_VEZ 0, and
  // VUELVE has no event, so it runs only when called by name or index. Types, info names and
  // sequence names match in any case here, unlike flag and route names.
  CIntendencia& i = Lee(
      "[ .INFOJUG [ .INFOS ( [ .TIPO OBJETIVO .NOMBRE OBJ_PUENTE .FLITXT OB01 ] [ .TIPO pista .NOMBRE PISTA .FLITXT "
      "PI01 .VISINI 1 ] ) .SECUENCIAS ( [ .NOMBRE UNA .EVENTO HUTE .ACCIONES ( ( VISUALIZAR OBJ_PUENTE ) ( CONSEGUIDO "
      "obj_puente ) ) ] [ .NOMBRE SIEMPRE .EVENTO HUTE .SOLO_UNA_VEZ 0 .ACCIONES ( ( OCULTAR PISTA ) ) ] [ .NOMBRE "
      "VUELVE .ACCIONES ( ( NO_CONSEGUIDO OBJ_PUENTE ) ( OCULTAR_TODO PISTA ) ( VISUALIZAR PISTA ) ) ] ) ] ]");
  CIntInfoJug& j = *i.GetInfoJug();
  ASSERT_EQ(j.m_Infos.size(), 2u);
  EXPECT_EQ(j.m_Infos[0].sTexto, "Entrar en la casa");
  EXPECT_EQ(j.DebugTexto(), "VISIBLES\nNO PISTA PISTA La puerta del jardin esta abierta\n\nNOVISIBLES\nNO OBJETIVO "
                            "OBJ_PUENTE Entrar en la casa\n");
  // Runs UNA and then SIEMPRE: the objective becomes visible and achieved, and the hint that
  // started visible through .VISINI is hidden.
  i.LanzaEvento(HUTE);
  EXPECT_TRUE(j.m_Infos[0].bVisible && j.m_Infos[0].bConseguido);
  EXPECT_FALSE(j.m_Infos[1].bVisible);
  // Undoes the achieved mark and shows the hint again, so the second event below has something to
  // reveal: a repeat of UNA would set the mark once more.
  j.EjecutaSecuenciaPorNombre("vuelve");
  {
    test_support::LogCapture log;
    i.LanzaEvento(HUTE);  // the first sequence has run: only the second runs again
    EXPECT_FALSE(j.m_Infos[0].bConseguido);
    EXPECT_FALSE(j.m_Infos[1].bVisible);
    j.m_Secuencias[2].bEjecutada = 0;
    j.EjecutaSecuencia(2);  // once only by default: it ran already
    // With the once-only mark off, the sequence may run however often it has run before.
    j.m_Secuencias[2].bSoloUnaVez = 0;
    j.EjecutaSecuencia(2);
    EXPECT_TRUE(log.contains("ESTO NO ESTA CONTEMPLADO"));
    EXPECT_TRUE(j.m_Infos[1].bVisible) << "the other actions still run";
    // There are three sequences, 0 to 2. An index beyond them is logged and nothing is run.
    j.EjecutaSecuencia(9);
    EXPECT_TRUE(log.contains("SE HA INTENTANDO EJECUTAR LA SECUENCIA: 9"));
  }
  j.EjecutaSecuenciaPorNombre("NINGUNA");
  EXPECT_EQ(j.BuscaSecuencia("siempre"), 1);
}

TEST_F(Intendencia, PlayerInformationErrorsFailOnlyWhenLast) {
  // Each faulty text is paired with the value Init must return and a piece of the log message. In
  // the first case the bad type NADA is followed by a good info, so the result is 0 although the
  // error is logged; in the others the faulty entry is the last one read and the result is 1.
  struct Caso {
    const char* texto;
    int32_t iResultado;
    const char* mensaje;
  } casos[] = {
      {"[ .INFOS ( [ .TIPO NADA .NOMBRE A .FLITXT OB01 ] [ .TIPO PISTA .NOMBRE B .FLITXT OB01 ] ) ]", 0,
       "no se ha encontrado el tipo de info: NADA"},
      {"[ .INFOS ( [ .TIPO PISTA .NOMBRE B .FLITXT XXXX ] ) ]", 1, "No encontrado FLI: XXXX"},
      {"[ .INFOS ( [ .TIPO PISTA .NOMBRE B .FLITXT OB01 ] ) .SECUENCIAS ( [ .NOMBRE S ] ) ]", 1,
       "no hay tag: ACCIONES (o est\xE1 vac\xEDo) en la secuencia: 0"},
      {"[ .INFOS ( [ .TIPO PISTA .NOMBRE B .FLITXT OB01 ] ) .SECUENCIAS ( [ .NOMBRE S .ACCIONES ( ( VISUALIZAR C ) ) ] "
       ") ]",
       1, "no se ha encontrado la info :C"},
      {"[ .INFOS ( [ .TIPO PISTA .NOMBRE B .FLITXT OB01 ] ) .SECUENCIAS ( [ .NOMBRE S .ACCIONES ( ( VER B ) ) ] ) ]", 1,
       "no se ha encontrado el tipo de accion: VER"},
      {"[ .INFOS ( [ .TIPO PISTA .NOMBRE B .FLITXT OB01 ] ) .SECUENCIAS ( [ .NOMBRE S .ACCIONES ( ( VISUALIZAR B B ) ) ] "
       ") ]",
       1, "ACCION: 0 INCORRECTA POR NUMERO DE PARAMETROS"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    test_support::LogCapture log;
    // The player information is wrapped in a whole text, so this also checks that its failure
    // reaches Init of the mission logic.
    Lee(std::string("[ .INFOJUG ") + c.texto + " ]", c.iResultado);
    EXPECT_TRUE(log.contains(c.mensaje)) << log.text;
  }
}

TEST_F(Intendencia, TheRouteBankFindsRoutesByExactNameFirstFirst) {
  // Both NORTE routes share this one stop, so their type and position in the bank are what tell
  // them apart.
  const std::string punto = "( IR_A_PUNTO [ .XYZ ( 5 0 0 ) .MODO ANDANDO ] )";
  CIntendencia& i = Lee("[ .BANCORUTAS [ .RUTAS ( [ .NOMBRE NORTE .TIPO LOOP .ESCALAS ( " + punto +
                        " ) ] [ .NOMBRE VACIA .TIPO LOOP ] [ .NOMBRE NORTE .TIPO JUMP .ESCALAS ( " + punto + " ) ] ) ] ]");
  std::vector<CRuta>& r = i.GetBancoRutas().m_Rutas;
  // Three routes are written but two are kept: VACIA has no .ESCALAS and is dropped, which is why
  // looking it up gives null.
  ASSERT_EQ(r.size(), 2u);
  // Comparing addresses shows which duplicate was found. The first wins here, whereas among flags
  // the last does.
  EXPECT_EQ(i.BuscaRuta("NORTE"), &r[0]);
  EXPECT_EQ(i.BuscaRuta("norte"), nullptr);
  EXPECT_EQ(i.BuscaRuta("VACIA"), nullptr);
  // A text without a bank still leaves it marked as initialised. This Lee replaces the logic, so r
  // must not be used after it.
  EXPECT_EQ(Lee("[ ]").GetBancoRutas().m_bInicializado, 1);
}

// Unit lists: a fast living count lowered by reported deaths (twice for a double report).
TEST_F(Intendencia, UnitListsKeepAFastLivingCount) {
  CIntendencia& i = Lee("[ .ZONAS ( [ .NOMBRE INTERIOR .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ] ) ]");
  // The list is used outside Run, so the test itself names the mission logic in force. Zone 0
  // below is INTERIOR, the only one in its text.
  CIntendenciaActiva activa(&i);
  mundo_prueba::Documento doc("[ .L ( A B C ) ]");
  CListaBichosIntendencia l;
  ASSERT_EQ(l.Init(doc.Raiz()->GetTagged("L")), 0);
  EXPECT_EQ(l.m_Entradas.size(), 3u);
  // The fast count starts from the names listed, not from units found: it is 3 while none of them
  // exists.
  EXPECT_EQ(l.m_iVivos, 3);
  EXPECT_TRUE(l.TodosEnZona(0)) << "no member resolved";
  std::string s;
  l.DebugInfo(s, 1000, "LISTA");
  EXPECT_EQ(s, "LISTA CantBichos: 3  VivosFast: 3\nA <NULL>\nB <NULL>\nC <NULL>\n<FIN INFODEBUG LISTABICHOS>\n");
  BichoFalso* a = Bicho("A", 100, 100);
  BichoFalso* b = Bicho("B", 20, 20);
  // The units were created after Init, so the names have to be looked up again. C still has no
  // unit and goes on being skipped.
  l.Resuelve();
  // A is inside the zone but B, at (20, 20), is not.
  EXPECT_FALSE(l.TodosEnZona(0));
  b->m_uFlagsBicho |= FL_BICHO_MURIENDO;
  EXPECT_TRUE(l.TodosEnZona(0)) << "the dying do not count";
  l.NotificaMuerte(b);
  EXPECT_EQ(l.m_iVivos, 2);
  // The count does not remember who was reported, so a second report for B takes it from 2 to 1.
  // Callers must report each death once if it is to stay exact.
  l.NotificaMuerte(b);
  EXPECT_EQ(l.m_iVivos, 1);
  // Counted from the units themselves: B is dying and C was never found, which leaves A. It equals
  // the fast count here only because of the double report.
  EXPECT_EQ(l.CuentaVivos(), 1);
  EXPECT_TRUE(l.Contiene(a));
  CListaBichosIntendencia vacia;
  vacia.Limpia();
  // With no member outside the zone the answer is true, so an empty list counts as all inside.
  EXPECT_TRUE(vacia.TodosEnZona(0));
}

TEST_F(Intendencia, LoudSoundsInAZoneRaiseTheirEvents) {
  // The last reaction names a zone that does not exist; it never fires, and the reading still
  // returns 0.
  CIntendencia& i = Lee(
      "[ .REACTS ( [ .ESC CASA .ZONA DENTRO .EVENTO TIRO ] [ .ESC CASA .ZONA DENTRO .EVENTO REPE .REPETIBLE 1 ]"
      " [ .ESC CASA .ZONA DENTRO .EVENTO EXPL .SOLOEXPLO 1 ] [ .ESC CASA .ZONA NINGUNA .EVENTO NADA ] ) ]");
  CSector* pSalon = m.mundo.GetMapaSectores(0)->GetSector2D(100, 100);
  CSector* pSur = m.mundo.GetMapaSectores(0)->GetSector2D(20, 20);
  // The cases share one logic and depend on their order. TIRO is not repeatable, so the first
  // sound uses it up and later ones raise only REPE. EXPL is limited by .SOLOEXPLO and answers
  // type 8 but not 1 or 5. Type 4 raises nothing even in the room, and type 1 raises nothing in a
  // sector outside the zone.
  struct Caso {
    int32_t iTipo;
    CSector* pSector;
    std::vector<std::string> eventos;
  } casos[] = {
      {1, pSalon, {"pantalla TIRO", "pantalla REPE"}},
      {1, pSalon, {"pantalla REPE"}},
      {5, pSalon, {"pantalla REPE"}},
      {8, pSalon, {"pantalla REPE", "pantalla EXPL"}},
      {4, pSalon, {}},
      {1, pSur, {}},
  };
  for (const Caso& c : casos) {
    traza.clear();
    i.NotificaSonido(c.iTipo, c.pSector);
    EXPECT_EQ(traza, c.eventos) << c.iTipo;
  }
}

TEST_F(Intendencia, DifficultyLevelsHaveNamesTextsAndIds) {
  // Names match in any case, but an accented letter does not match the plain one. Such a name
  // falls back to level 1, just like an unknown one.
  EXPECT_EQ(GetNivelDificultadPorNombre("dificil"), 2u);
  {
    test_support::LogCapture log;
    EXPECT_EQ(GetNivelDificultadPorNombre("difícil"), 1u);
    EXPECT_EQ(GetNivelDificultadPorNombre("OTRO"), 1u);
  }
  EXPECT_STREQ(GetNombreNivelDificultad(0), "FACIL");
  // Valid levels are 0 to 2. For 3 each lookup has its own fallback: a placeholder name, a null
  // text and an id of 0, so a caller must check the text before using it.
  EXPECT_STREQ(GetNombreNivelDificultad(3), "DESCONOCIDO");
  EXPECT_STREQ(GetTextoNivelDificultad(1), "Normal");
  EXPECT_EQ(GetTextoNivelDificultad(3), nullptr);
  EXPECT_EQ(GetIdTextoNivelDificultad(2), 0x44494644u);
  EXPECT_EQ(GetIdTextoNivelDificultad(3), 0u);
  // The level is global and would carry over into later tests, so it is saved here and put back at
  // the end.
  const uint32_t uAntes = GetNivelDificultad();
  SetNivelDificultad(DIFICIL);
  {
    test_support::LogCapture log;
    // A level out of range is logged and refused, not clamped, so the value set just before
    // remains.
    SetNivelDificultad(5);
    EXPECT_TRUE(log.contains("Se ha intentado poner un nivel de dificultad inexistente: 5"));
  }
  EXPECT_EQ(GetNivelDificultad(), uint32_t{DIFICIL});
  SetNivelDificultad(uAntes);
}

}  // namespace VELTA_UNICO
