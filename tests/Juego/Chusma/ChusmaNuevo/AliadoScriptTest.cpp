// The scripted ally: its crowd type by side and token, its class and cursor words after the first
// order, the parapet that takes shots from inside its sector until it breaks, orders by verb, the
// "CHUS" section round-tripping byte for byte (a standing parapet, global vision) and refusing
// broken sections, and the debug text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../../Armas/ArmasPrueba.h"
#include "../../UtilesCompor/PathToolPrueba.h"
#include "Base/DebugTraceList.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Juego/Armas/VistaGlobal.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Comportamientos/TablasEstaticas.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// A plain function without arguments, so that every action class fits the same creator column of
// the registry table. The caller receives a raw, newly allocated object.
template <class T>
CAcScript* CreaAS() {
  return new T;
}

// Names written in an .ACCIONES list are looked up among these rows. The registry is handed a view
// of the array, so the array has to outlive the tests, which its namespace scope gives.
TEntradaRegistro<CAcScript> g_aAcciones[] = {
    {"ASGoTo", &CreaAS<ASGoTo>},           {"ASUsarEscala", &CreaAS<ASUsarEscala>}, {"ASUsarTransfer", &CreaAS<ASUsarTransfer>},
    {"ASCambiarPostura", &CreaAS<ASCambiarPostura>}, {"ASGuia", &CreaAS<ASGuia>},       {"ASUsarRadio", &CreaAS<ASUsarRadio>},
    {"ASAbrirPuertaInterior", &CreaAS<ASAbrirPuertaInterior>},
};

// Three tables tied by name: the crowd type MILICIANO refers to the sight type and the weapon type
// that stand before it, and brings the animation file name that the round-trip test reads back.
constexpr const char* kTablas = R"([ .TIPOS_VISTA ( [ .NOMBRE VISTA_MILICIA .RANGO_CORTO 200 .RANGO_NORMAL 500
      .RANGO_LARGO 800 .AMPLITUD_CORTA 90 .AMPLITUD_NORMAL 61 .AMPLITUD_LARGA 33 ] )
  .TIPOS_ARMA ( [ .NOMBRE FUSIL_MILICIA .ALCANCE_MAX 900 ] )
  .TIPOS_CHUSMA ( [ .NOMBRE MILICIANO .ANIM miliciano.ani .VISTA VISTA_MILICIA .ARMA FUSIL_MILICIA ] ) ])";

// Replaces the global services, the registry rows and the crowd tables for one test and puts
// services and rows back afterwards. The behaviours belong to the fixture, while their units come
// from the arms world it inherits.
struct Aliado : ::testing::Test, armas_prueba::MundoArmas {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    anteriorUnidades = g_ServiciosUnidades;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
    filasAnteriores = g_RegistroAccionesScript.GetFilas();
    g_RegistroAccionesScript.SetFilas(g_aAcciones);
    InicializaTablaVerbosScript();
    // Each test starts with no crowd tables; a test that names a parametric type has to call
    // CargaTablas first.
    LiberaParametricaChusma();
  }
  // Order matters: each unit's pointer to its behaviour is cleared and the behaviour detached
  // before clear() destroys it, so no unit keeps a pointer to a dead object. Services and rows go
  // back last, once the behaviours built with them are gone.
  void TearDown() override {
    for (auto& a : aliados) {
      if (CBicho* b = a->GetBicho()) b->m_pComportamiento = nullptr;
      a->Desliga();
    }
    aliados.clear();
    LiberaParametricaChusma();
    g_RepartoObjetivos.Libera();
    g_RegistroAccionesScript.SetFilas(filasAnteriores);
    g_ServiciosMovimiento = anterior;
    g_ServiciosUnidades = anteriorUnidades;
  }
  // Builds an ally that is bound and in the world but not yet ticked, so it stays in MOD_INICIO
  // until the test calls Run. The returned reference stays good when later calls grow the vector,
  // because the vector moves the unique_ptrs and not the objects.
  CAliadoScript& Crea(const char* szToken, TBando eBando, const std::string& claves, TVector3 v = {100, 100, 0}) {
    armas_prueba::Unidad* p = Nueva(szToken, eBando, v);
    p->m_iVidaInicial = p->m_iVida = 100;
    mundo_prueba::Documento doc("[ .DISPARADOR [ ] " + claves + " ]");
    aliados.push_back(std::make_unique<CAliadoScript>());
    CAliadoScript& a = *aliados.back();
    EXPECT_EQ(a.Init(doc.Raiz()), 0);
    EXPECT_EQ(a.Liga(p), 0);
    p->m_pComportamiento = &a;
    EnMundo(p);
    return a;
  }
  void CargaTablas() {
    mundo_prueba::Documento doc(kTablas);
    ASSERT_EQ(CargaParametricaChusma(doc.Raiz()), 0);
  }
  // The message carries the address of a local, so the ally must be done with the order when
  // RecibeMensaje returns.
  static void Orden(CAliadoScript& a, TVerbo v) {
    TOrdenUsuario o;
    o.eVerbo = v;
    a.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  }
  // A rifle shot from that point.
  void Disparo(CAliadoScript& a, TVector3 desde) {
    TImpacto imp;
    imp.iTipo = TImpacto::TIPO_PISTOLA;
    imp.iModo = 0;
    imp.iCantidad = 10;
    TMensajeImpacto m{nullptr, nullptr, &imp, desde.x, desde.y, desde.z, Sector(desde.x, desde.y), 0};
    a.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
  // grabacarga saves with true and loads with false; it returns 0 on success and 1 for a refused
  // section.
  static std::vector<uint8_t> Graba(CAliadoScript& a) {
    StreamMemoria s;
    EXPECT_EQ(a.grabacarga(true, &s), 0);
    return s.datos;
  }

  TServiciosMovimiento anterior;
  TServiciosUnidades anteriorUnidades;
  std::span<TEntradaRegistro<CAcScript>> filasAnteriores;
  std::vector<std::unique_ptr<CAliadoScript>> aliados;
};

TEST_F(Aliado, TheCrowdTypeFollowsTheSideTheTokenAndThePrisonerKey) {
  const struct Caso {
    const char* szToken;
    TBando eBando;
    const char* szClaves;
    uint32_t uTipo;
    uint64_t uVisto;
  } casos[] = {
      {"SOLDADITO", ALEMAN, "", 1, CAliadoScript::CL_SOLDADO},
      {"duve", ALIADO, "", 6, CAliadoScript::CL_ALIADO_CHUSMA},
      {"Misionero", ALIADO, "", 7, CAliadoScript::CL_MISIONERO},
      {"PRESO", ALIADO, ".ES_PRISIONERO 1 .EMPIEZA_ATADO 1", 4, CAliadoScript::CL_ALIADO_CHUSMA_PRISIONERO},
      {"MILICIANO", ALIADO, "", 2, CAliadoScript::CL_ALIADO_CHUSMA},
  };
  // The allies stay in the fixture in row order, so after the loop index 2 is the missionary, 3
  // the tied prisoner and 4 the MILICIANO.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szToken);
    CAliadoScript& a = Crea(c.szToken, c.eBando, c.szClaves);
    EXPECT_EQ(a.GetTipoChusma(), c.uTipo);
    EXPECT_EQ(a.GetClasesVisto(), c.uVisto);
    EXPECT_EQ(a.GetModo(), CAliadoScript::MOD_INICIO);
  }
  // A prisoner without a zone never takes the zone test; the tied one waits, the missionary waits
  // to be scolded.
  for (auto& a : aliados) a->Run();
  EXPECT_EQ(aliados[2]->GetEstadoIndep(), CAliadoScript::STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN);
  EXPECT_EQ(aliados[3]->GetEstadoIndep(), CAliadoScript::STI_PRISIONERO);
  EXPECT_EQ(aliados[3]->GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_INACTIVO);
  EXPECT_FALSE(aliados[3]->EsUsable());
  EXPECT_TRUE(aliados[4]->EsUsable());
  EXPECT_EQ(aliados[3]->GetBicho()->m_uFlagsCursor, FL_CUR_ALIADO_CHUSMA_PRISIONERO);
  EXPECT_TRUE(aliados[2]->GetBicho()->m_uFlagsChusma & CAliadoScript::ROL_MISIONERO);
}

TEST_F(Aliado, TheFirstOrderMakesAnInvisibleAllyVisibleAndDropsTheDistanceMark) {
  CAliadoScript& a = Crea("MILICIANO", ALIADO, ".EMPIEZA_INVISIBLE 1");
  // The first tick takes the ally out of MOD_INICIO; being invisible, it shows no class at all.
  a.Run();
  EXPECT_EQ(a.GetClasesVisto(), 0u);
  EXPECT_FALSE(a.GetFlagsCursor() & FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA);
  Orden(a, V_PONTE_EN_MODO_NO_ATAQUE);
  // The early return keeps the order mark for the next tick's refresh.
  EXPECT_TRUE(a.GetFlags() & CAliadoScript::FL_ORDEN_RECIBIDA);
  EXPECT_FALSE(a.GetFlags() & CAliadoScript::FL_MODO_ATAQUE);
  a.Run();
  EXPECT_EQ(a.GetClasesVisto(), CAliadoScript::CL_ALIADO_CHUSMA);
  EXPECT_TRUE(a.GetFlagsCursor() & FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA);
  EXPECT_TRUE(a.GetBicho()->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA);
  EXPECT_FALSE(a.GetFlags() & (CAliadoScript::FL_ORDEN_RECIBIDA | CAliadoScript::FL_INVISIBLE));
}

TEST_F(Aliado, AParapetTakesShotsFromInsideItsSectorUntilItBreaksAtTheThird) {
  CAliadoScript& a = Crea("MILICIANO", ALIADO, "");
  a.Run();
  a.PonParapetoPostura();
  ASSERT_TRUE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
  EXPECT_EQ(a.GetParapeto().uModo, 33u);
  EXPECT_EQ(a.GetParapeto().iLimite, 3);
  // With a limit of 2 the counter may reach 2 without harm and breaks the parapet on passing it:
  // the absorbed shots give 1 and 2, the next one 3.
  a.Parapeto().iLimite = 2;
  test_support::LogCapture log;
  // The unit faces +x; a shot from behind is outside the sector and never absorbed.
  Disparo(a, {0, 100, 0});
  EXPECT_TRUE(a.GetFlags() & CAliadoScript::FL_IMPACTANDO);
  EXPECT_EQ(a.GetParapeto().iContadorB, 0);
  // The hit reaction has to end first; otherwise FL_IMPACTANDO would still be set from this shot
  // and say nothing about the absorbed ones. The cap of 40 ticks turns an endless reaction into a
  // failure.
  for (int i = 0; i < 40 && (a.GetFlags() & CAliadoScript::FL_IMPACTANDO); ++i) a.Run();
  ASSERT_FALSE(a.GetFlags() & CAliadoScript::FL_IMPACTANDO);
  // Seen from the unit at (100, 100), these two come from 200 ahead and 20 to either side, about 6
  // degrees off its facing.
  Disparo(a, {300, 120, 0});
  Disparo(a, {300, 80, 0});
  EXPECT_EQ(a.GetParapeto().iContadorB, 2);
  EXPECT_FALSE(a.GetFlags() & CAliadoScript::FL_IMPACTANDO);
  EXPECT_FALSE(a.ParapetoRoto());
  Disparo(a, {300, 100, 0});
  EXPECT_EQ(a.GetParapeto().iContadorB, 3);
  EXPECT_TRUE(a.ParapetoRoto());
  EXPECT_TRUE(a.GetFlags() & CAliadoScript::FL_IMPACTANDO);
  EXPECT_EQ(log.count("el parapeto se rompe al disparo 3"), 1u) << log.text;
}

TEST_F(Aliado, UnarmedAlliesIgnoreCoverOrdersAndUnknownVerbsAreDropped) {
  CAliadoScript& a = Crea("Misionero", ALIADO, "");
  // The tick is needed so that the ally is already in MOD_INDEPENDIENTE when the orders come; the
  // last check expects that mode to be unchanged.
  a.Run();
  Orden(a, V_SET_AP_DEPIE);
  EXPECT_FALSE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
  // No action of the ally answers a go-to order: nothing runs and the mode stays.
  Orden(a, V_VETE_A_PUNTO);
  EXPECT_EQ(a.GetAccionActual(), nullptr);
  EXPECT_EQ(a.GetModo(), CAliadoScript::MOD_INDEPENDIENTE);
}

TEST_F(Aliado, ActionsComeFromTheListAndTheRegistry) {
  // Of the four entries two survive: the unregistered name is passed over, and the second ASGoTo
  // is not added because its type is already there.
  CAliadoScript& a = Crea("MILICIANO", ALIADO, ".ACCIONES ( ( ASGoTo [ ] ) ( ASGuia [ ] ) ( NO_EXISTE [ ] ) ( ASGoTo [ ] ) )");
  EXPECT_EQ(a.NumAcciones(), 2u);
  EXPECT_EQ(a.BuscaAccion(AS_GUIA)->GetTipo(), AS_GUIA);
  test_support::LogCapture log;
  EXPECT_EQ(a.CreaAccion(8), nullptr);
  EXPECT_EQ(log.count("ERR: No se ha podido crear una AS\n"), 1u);
}

TEST_F(Aliado, TheSectionRoundTripsWithAStandingParapetAndGlobalVision) {
  // Has to precede Crea, which resolves the type name against the tables. The table says MILICIANO
  // and the key miliciano, so the match ignores case.
  CargaTablas();
  g_RepartoObjetivos.Init();
  CAliadoScript& a = Crea("MILICIANO", ALIADO,
                          ".PARAMETRICO 1 .TIPO_CHUSMA_PARAMETRICO miliciano .VISTA_GLOBAL 1 .GRUPO_VISTA_GLOBAL 7 "
                          ".ACCIONES ( ( ASGoTo [ ] ) ( ASUsarRadio [ ] ) )");
  EXPECT_EQ(a.GetAnimInicial(), std::string("miliciano.ani"));
  ASSERT_NE(a.GetVistaGlobal(), nullptr);
  EXPECT_EQ(MiembroVistaGlobal(a.GetBicho()), nullptr);  // the hook is the program's
  a.Run();
  a.PonParapetoPostura();
  const std::vector<uint8_t> uno = Graba(a);
  ASSERT_GT(uno.size(), 8u);
  // The tag starts at byte 15, after 1 + 4 + 10 bytes, and the first of those is the byte that a
  // never-bound behaviour saves as 0.
  EXPECT_EQ(std::string(uno.begin() + 1 + 4 + 10, uno.begin() + 1 + 4 + 10 + 4), "CHUS");
  CAliadoScript b;
  StreamMemoria s;
  s.datos = uno;
  ASSERT_EQ(b.grabacarga(false, &s), 0);
  EXPECT_EQ(s.cursor, uno.size());
  EXPECT_EQ(b.GetParapeto().uModo, 33u);
  EXPECT_FALSE(b.ParapetoRoto());
  EXPECT_EQ(b.GetGrupoVistaGlobal(), 7);
  ASSERT_NE(b.GetVistaGlobal(), nullptr);
  EXPECT_EQ(b.GetVistaGlobal()->m_pBicho, a.GetBicho());
  EXPECT_EQ(b.NumAcciones(), 2u);
  EXPECT_EQ(b.GetModo(), CAliadoScript::MOD_INDEPENDIENTE);
  EXPECT_EQ(Graba(b), uno);
  // This copy is not in aliados, so TearDown will not detach it; the test does so before it goes
  // out of scope.
  b.Desliga();
}

TEST_F(Aliado, ABehaviourNeverBoundSavesOneByte) {
  CAliadoScript a;
  StreamMemoria s;
  ASSERT_EQ(a.grabacarga(true, &s), 0);
  EXPECT_EQ(s.datos, std::vector<uint8_t>{0});
  CAliadoScript b;
  ASSERT_EQ(b.grabacarga(false, &s), 0);
  // A lone zero byte loads with success and leaves the behaviour inactive, unlike the broken
  // sections below, which return 1.
  EXPECT_FALSE(b.EstaActivo());
}

TEST_F(Aliado, BrokenSectionsAreRefusedAndLeaveTheBehaviourInactive) {
  CAliadoScript& a = Crea("MILICIANO", ALIADO, ".ACCIONES ( ( ASGoTo [ ] ) )");
  a.Run();
  const std::vector<uint8_t> bien = Graba(a);
  // The action list sits right before the running action's presence word and the closing tag.
  const size_t iFin = bien.size() - 4 - 4;  // running action's presence word
  // The one action's own section: an idle go-to of the same unit.
  ASGoTo g;
  g.Init(nullptr);
  // Bound to the same unit, so that its section is as long as the one inside the saved ally; the
  // offsets below are computed from that length.
  g.Liga(a.GetBicho());
  StreamMemoria sAccion;
  ASSERT_EQ(g.grabacarga(true, &sAccion), 0);
  // Works back from the end. With 100 bytes saved and a 20-byte action section, the presence word
  // is at 92, the type at 92 - 20 - 4 = 68, the count at 64 and the verb at 60. This holds for one
  // action; a second one would move the count and the verb further back.
  const size_t iTipo = iFin - sAccion.datos.size() - 4, iCuenta = iTipo - 4;
  const size_t iVerbo = iCuenta - 4;
  // Each call patches a fresh copy of the good bytes, so each case has a single fault. memcpy
  // writes the four bytes at any offset without needing alignment.
  auto parchea = [&](size_t i, uint32_t u) {
    std::vector<uint8_t> v = bien;
    std::memcpy(&v[i], &u, 4);
    return v;
  };
  // The second cut takes one byte, which leaves the closing tag incomplete. The huge count has to
  // be refused against the bytes that remain, before that many actions are read.
  const struct Caso {
    const char* szQue;
    std::vector<uint8_t> datos;
    const char* szLog;
  } casos[] = {
      {"cut in half", std::vector<uint8_t>(bien.begin(), bien.begin() + long(bien.size() / 2)), "ERR"},
      {"cut before the tag", std::vector<uint8_t>(bien.begin(), bien.end() - 1), "ERR"},
      {"action id 9", parchea(iTipo, 9), "ERR: En CAliadoScript. No se ha podido crear una AS salvada\n"},
      {"action id 0", parchea(iTipo, 0), "ERR: No se ha podido crear una AS\n"},
      {"huge count", parchea(iCuenta, 0x7FFFFFFF), "mas alla de los bytes que quedan"},
      {"verb 300", parchea(iVerbo, 300), "fuera de la tabla"},
      {"presence 2", parchea(iFin, 2), "palabra de presencia"},
      {"bad closing tag", parchea(bien.size() - 4, 0x58585858), "sin su etiqueta final"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    test_support::LogCapture log;
    // A new behaviour for each case, so nothing left behind by one refused load can influence the
    // next.
    CAliadoScript b;
    StreamMemoria s;
    s.datos = c.datos;
    EXPECT_EQ(b.grabacarga(false, &s), 1);
    EXPECT_FALSE(b.EstaActivo());
    EXPECT_NE(log.text.find(c.szLog), std::string::npos) << log.text;
  }
}

TEST_F(Aliado, TheDebugTextNamesTheModeAndLeavesTwoEmptyLinesAtStart) {
  CAliadoScript& a = Crea("MILICIANO", ALIADO, "");
  DebugTraceList traza;
  traza.Init();
  a.DebugInfo(&traza);
  ASSERT_GE(traza.GetNumEntradas(), 1);
  EXPECT_STREQ(traza.GetTexto(0), "ComporAliadoScript");
  const std::string s = traza.GetBody(0);
  // rfind with position 0 can match nowhere but at the start, so this is a prefix test and later
  // lines of the text may change freely.
  EXPECT_EQ(s.rfind("Modo Global: MOD_INICIO \n\n\nA Cubierto: false\nCache Activado: false\n", 0), 0u) << s;
  a.Run();
  DebugTraceList otra;
  otra.Init();
  a.DebugInfo(&otra);
  EXPECT_NE(std::string(otra.GetBody(0)).find("Modo Independiente: STI_HACIENDO_NADA \n"), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
