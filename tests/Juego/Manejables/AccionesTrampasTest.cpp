// Traps a squad member sets, against a scripted path tool and turning motor: the tokens and
// definition texts of the pit and the trip-wire (exact, parsed back), a refused name or a text
// that makes no unit, the trip-wire laid between two points, the pit dug on diggable ground with
// the shovel, the steps that end either without a trap, the bear trap set where the member
// stands, an explosive loaded into a laid trip-wire, and the saved forms.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../FalsosMundo.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "MundoGrabaFijos.h"
#include "Base/DebugTraceList.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AccionesTrampas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/InfoTrampas.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

// Turning motor whose turns are over within the call: it writes the angle to the unit and marks
// the order CUMPLIDO, so an action that waits for its turn can go on without simulated time. The
// two-argument turn drops its second argument and shares the same path.
struct MotorGiro final : Motor {
  void Gira(uint32_t a, int32_t) override { Gira(a); }
  void Gira(uint32_t a) override {
    ++nGiros;
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  void Para() override {}
  // Keeps the last value given, so a test can ask at any moment whether the unit may be pushed
  // aside.
  void SetApartable(bool b) override { bApartable = b; }
  bool SetModoAndar() override {
    ++nModoAndar;
    return true;
  }
  int32_t nGiros = 0, nModoAndar = 0;
  bool bApartable = true;
};

using acciones_prueba::Crea;
using acciones_prueba::g_Voces;

// The names here have to match those in kAcciones, because the text refers to an action by name.
// The registry is handed these rows as a span, so the table needs static storage.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUExcavarTrampaFoso", &Crea<AUExcavarTrampaFoso>},
    {"AUTenderTrampaCable", &Crea<AUTenderTrampaCable>},
    {"AUPonerCepo", &Crea<AUPonerCepo>},
    {"AUAsociarBombaATrampa", &Crea<AUAsociarBombaATrampa>},
};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUExcavarTrampaFoso [ ] ) ( AUTenderTrampaCable [ ] ) ( AUPonerCepo [ ] ) "
    "( AUAsociarBombaATrampa [ ] ) )";

// The traps' animator: it initialises without loading its definition.
struct AnimadorMudo final : Animador {
  int32_t Init(const char*, CMsb*, int32_t, bool) override { return 0; }
};
Animador* CreaAnimadorMudo() { return new AnimadorMudo; }
// Both trap texts name AnimadorSimple, so this single row is what lets a unit built from them find
// its animator.
TEntradaRegistro<Animador> g_Animadores[] = {{"AnimadorSimple", &CreaAnimadorMudo}};

// The tool created last, borrowed so that tests can read the points asked for and script the
// answers. Its deletion goes through DestruyePathTool, not through this pointer.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// A unit whose text names no known behaviour, animator or figure: it does not initialise.
constexpr const char* kSinInit = "[ .TOKEN MALO .POS [ .XYZ ( 1 2 3 ) .ESC PATIO ] .ANIMADOR ( NoExiste [ ] ) ]";

// A world with one ally at (50, 50) carrying a wire and a shovel, driven by a real user behaviour
// with the four trap actions. Services and registries are process-wide, so the fixture keeps their
// earlier values in the fields ending in Antes and puts them back after each test.
struct AccionesTrampas : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  IMundoGrabacarga* grabaAntes = nullptr;
  TServiciosMovimiento movAntes;
  TServiciosManejables manAntes;
  std::span<TEntradaRegistro<CAcUsuario>> filasAntes;
  // Read when the fixture is constructed, which is before SetUp installs g_Animadores. Reading it
  // after that point would save the test's own rows as the earlier ones.
  std::span<TEntradaRegistro<Animador>> animadoresAntes = g_RegistroAnimadores.GetFilas();
  mundo_prueba::GestorEscenariosFalso escenarios;
  MotorGiro motor;
  CComporUsuario c;
  CBicho* b = nullptr;
  CBicho* cable = nullptr;  // the wire carried
  CBicho* pala = nullptr;   // the shovel carried
  // Stands in as the wire's behaviour and records the messages it gets, which is how the tests
  // count the uses spent.
  fijos_prueba::Registro oyeCable;

  // The order matters: the earlier globals are saved before they are replaced, and the services
  // and rows are in place before Prepara reads the action list. The unit gets its motor and
  // inventory before the behaviour is prepared on it.
  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    grabaAntes = g_ServiciosGrabacarga.pMundo;
    g_ServiciosGrabacarga.pMundo = &graba;
    movAntes = g_ServiciosMovimiento;
    manAntes = g_ServiciosManejables;
    filasAntes = g_RegistroAccionesUsuario.GetFilas();
    g_ServiciosMovimiento.fnCreaPathTool = CreaPathTool;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePathTool;
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
    g_RegistroAccionesUsuario.SetFilas(g_Filas);
    g_RegistroAnimadores.SetFilas(g_Animadores);
    escenarios.escenarios.push_back({});
    // The scenario name that the trap texts in these tests put under .ESC; a trap created by an
    // action is placed in it.
    escenarios.escenarios.back().sNombre = "PATIO";
    w.m_pGestorEscenarios = &escenarios;
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    Mete(b);
    // The inventory has to exist before Lleva puts the wire and the shovel into it.
    b->AseguraInventario();
    cable = Lleva("CABLE", INFO_ESPECIAL_CABLE_TRAMPA);
    cable->m_pComportamiento = &oyeCable;
    pala = Lleva("PALA", INFO_ESPECIAL_PALA);
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    // One tick before the test body starts, so the first order reaches a behaviour that has
    // already run.
    c.Run();
  }
  // The behaviour is detached first, while the unit and the replaced services still exist. The
  // motor and the scenario manager are members of this fixture, so the unit and the world let go
  // of them before the base fixture is torn down.
  void TearDown() override {
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    w.m_pGestorEscenarios = nullptr;
    VaciaListaAliados();
    g_RegistroAccionesUsuario.SetFilas(filasAntes);
    g_RegistroAnimadores.SetFilas(animadoresAntes);
    g_ServiciosManejables = manAntes;
    g_ServiciosMovimiento = movAntes;
    g_ServiciosGrabacarga.pMundo = grabaAntes;
    fijos_prueba::Mundo::TearDown();
  }
  // Makes an object at the holder's position, gives it its kind, enters it in the world and then
  // in the inventory. The kind is set before the object goes into the container, so anything that
  // looks at it on entry sees the final kind.
  CBicho* Lleva(const char* szToken, int32_t iTipo) {
    CBicho* o = Unidad(szToken, b->m_Pos.vPos);
    o->m_eTipoInfoEspecial = iTipo;
    Mete(o);
    b->MeteEnContenedor(o);
    return o;
  }
  // The message carries the address of the order, and most callers pass a temporary that dies at
  // the end of the statement. Whatever an action needs on later ticks must therefore be copied
  // while the message is handled.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  // Builds an order to a point. The sector is looked up from x and y alone, so the height in p
  // plays no part in choosing it.
  TOrdenUsuario APunto(TVerbo v, TVector3 p, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    o.u.pos = {p, En(p.x, p.y)};
    return o;
  }
  static TOrdenUsuario Sin(TVerbo v) {
    TOrdenUsuario o;
    o.eVerbo = v;
    return o;
  }
  template <class T>
  T* Accion() {
    // The static_cast is right only as long as TIPO identifies exactly the class T, since nothing
    // checks the real type here.
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  // Arrivals (the unit stands at the point last asked for) and turns, tick after tick, until the
  // state is reached (at most ten ticks).
  template <class T>
  void Hasta(T* a, int32_t iEstado) {
    // Running out of ticks is not reported as a failure, so a caller that depends on the state has
    // to check it afterwards.
    for (int i = 0; i < 10 && a->m_uEstado != iEstado; ++i) {
      // The unit is moved before the tick, so it already stands at the requested point when the
      // action reads CUMPLIDO and checks its arrival.
      if (!g_pPathTool->pedidos.empty()) b->m_Pos.vPos = g_pPathTool->pedidos.back();
      g_pPathTool->estados = {PathTool::CUMPLIDO};
      c.Run();
    }
  }
  bool Existe(const char* szToken) { return w.GetBicho(szToken, false) != nullptr; }
};

// ---- Tokens and texts ----

TEST(TextosTrampa, TokensTakeTheLastThreeDigitsOfTheCounterAndAtMost26Characters) {
  // The 26 letters fill the allowance exactly and the four digits after them are cut, so a wrong
  // limit shows at once in the expected token.
  const std::string largo = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
  const struct {
    const char* szToken;
    int32_t iContador;
    char cSufijo;
    std::string esperado;
  } casos[] = {
      {"COMANDO", 0, 'T', "COMANDO000_T"},
      {"COMANDO", 1, 'T', "COMANDO001_T"},
      {"COMANDO", 0, 'C', "COMANDO000_C"},
      {"COMANDO", 12345, 'C', "COMANDO345_C"},
      {largo.c_str(), 7, 'T', "ABCDEFGHIJKLMNOPQRSTUVWXYZ007_T"},
      {"", 0, 'T', "000_T"},
  };
  // The counter is taken modulo 1000 and padded to three digits: 12345 gives 345 and 1 gives 001.
  // Tokens of one member therefore repeat after a thousand traps. An empty name is accepted and
  // leaves just the number and the suffix.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.esperado);
    EXPECT_EQ(TokenTrampa(k.szToken, k.iContador, k.cSufijo), k.esperado);
  }
  // The longest possible token: 26 characters of name, three digits, the underscore and the suffix
  // letter make 31.
  EXPECT_EQ(TokenTrampa(largo.c_str(), 0, 'T').size(), 31u);
}

TEST(TextosTrampa, AWireNorthwardsIsAHundredLongAtNinetyDegreesAsTruncated) {
  const TVector3 a{0, 0, 0}, n{0, 100, 0};
  // A full turn is 2^32 units, so an exact quarter is 1073741824. The truncated conversion gives
  // 30 less, which the text prints as 89.999997 degrees. Westwards the shortfall doubles:
  // 2147483588 is 60 below 2^31, and so still fits as a positive int32_t.
  EXPECT_EQ(AnguloTrampaCable(a, n), 1073741794);
  // The outline is written in the wire's own frame: a strip 10 wide running from 0 to the length
  // along x. The direction is carried by .ANGULO alone, so the angle and the length must come from
  // the same pair of points.
  const std::string t = TextoTrampaCable("COMANDO000_C", a, n, "PATIO");
  EXPECT_EQ(t,
            "   [    .TOKEN COMANDO000_C    .COLORPUNTOLIBRETA OBJETO    .POS [ .XYZ ( 0.000000 0.000000 0.000000 ) "
            ".ESC PATIO ]    .HTIP TPCB    .VOLCOLISION   ( Poligono  [ .VERTICES (  (   0    0        )  "
            "(   0   10        )  (   100.000000  10        )  (   100.000000   0        ) )  .ALTURA 10 ] )   "
            ".ZONASELECCION ( Poly3d    [ .VERTICES (  (   0    0        )  (   0   10        )  "
            "(   100.000000  10        )  (   100.000000   0        ) )  .ALTURA 10 ] )   .LISTAS ( SELE CHOC )   "
            ".COMPORTAMIENTO ( ComporTrampaCable [ ] )    .ANGULO 89.999997   .ANIMADOR   (     AnimadorSimple     "
            "[       .VOL ( Cilindro [ .RADIO 20 .ALTURA 30 ] )       .ANIM MORADO.ANI     ]   ) ] ");
  // Other directions: west wraps to a negative half turn, the 3D length counts the height.
  EXPECT_EQ(AnguloTrampaCable(a, {-10, 0, 0}), 2147483588) << "just short of half a turn";
  EXPECT_EQ(AnguloTrampaCable(a, {10, 0, 0}), 0);
  // Southwards is three quarters of a turn, which is beyond the int32_t range and so reads as a
  // negative angle.
  EXPECT_LT(AnguloTrampaCable(a, {0, -10, 0}), 0);
  // Offsets of 3, 4 and 0 give a length of 5, and the search looks for that length in a corner of
  // the strip. The first point is not the origin, so the length has to come from the difference of
  // the points.
  EXPECT_NE(TextoTrampaCable("X_C", {1, 2, 3}, {4, 6, 3}, "E").find("(   5.000000  10        )"), std::string::npos);
}

TEST(TextosTrampa, ThePitTextHoldsTheTokenPointAndScenario) {
  // The pit has fixed sizes and no .ANGULO, so the token, the point and the scenario are its only
  // variable parts. The three coordinates are exact in binary, so the six printed decimals carry
  // no rounding.
  EXPECT_EQ(TextoTrampaFoso("COMANDO000_T", {1.5f, -2.0f, 30.0f}, "CASA"),
            "   [    .TOKEN COMANDO000_T    .COLORPUNTOLIBRETA OBJETO    .POS [ .XYZ ( 1.500000 -2.000000 30.000000 ) "
            ".ESC CASA ]    .HTIP TPFS    .VOLCOLISION ( Cilindro [ .RADIO 50 .ALTURA 20 ] )   .ZONASELECCION "
            "( Cilindro [ .RADIO 50 .ALTURA 20 ] )   .LISTAS ( SELE CHOC )   .COMPORTAMIENTO ( ComporTrampaFoso [ ] )    "
            ".ANIMADOR   (     AnimadorSimple     [       .VOL ( Cilindro [ .RADIO 20 .ALTURA 30 ] )       "
            ".ANIM MORADO.ANI     ]   ) ] ");
}

// Comparing strings proves the spelling; this passes the same texts through the MSB parser, to
// show that brackets and tags nest as a reader expects, with .ESC found inside .POS and not at the
// root.
TEST_F(AccionesTrampas, BothTextsParseBackWithTheirKeys) {
  const struct {
    std::string texto;
    const char* szToken;
    const char* szHTip;
  } casos[] = {
      {TextoTrampaCable("COMANDO000_C", {0, 0, 0}, {0, 100, 0}, "PATIO"), "COMANDO000_C", "TPCB"},
      {TextoTrampaFoso("COMANDO000_T", {5, 6, 7}, "PATIO"), "COMANDO000_T", "TPFS"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szToken);
    mundo_prueba::Documento d(k.texto);
    ASSERT_TRUE(d.Raiz());
    char sz[64] = {};
    d.Raiz()->GetStringDef("TOKEN", sz, sizeof sz, "");
    EXPECT_STREQ(sz, k.szToken);
    d.Raiz()->GetStringDef("HTIP", sz, sizeof sz, "");
    EXPECT_STREQ(sz, k.szHTip);
    const CMsb* pPos = d.Raiz()->GetTagged("POS");
    ASSERT_TRUE(pPos);
    pPos->GetStringDef("ESC", sz, sizeof sz, "");
    EXPECT_STREQ(sz, "PATIO");
  }
  mundo_prueba::Documento d(casos[0].texto);
  // The printed 89.999997 is about 0.000003 short of 90, well within the tolerance of 0.0001. An
  // exact comparison with 90 would fail.
  EXPECT_NEAR(d.Raiz()->GetFloatDef("ANGULO", 0.0f), 90.0f, 1e-4f);
}

TEST_F(AccionesTrampas, ARefusedNameOrAUnitThatDoesNotInitialiseMakesNothing) {
  // Four separate refusals: a token with a space, a null scenario, a text with an unclosed
  // bracket, and a text that parses but whose unit does not initialise. The first two use a
  // well-formed text, so the names passed beside it must be checked in their own right.
  const struct {
    const char* szToken;
    const char* szEscenario;
    std::string texto;
  } casos[] = {
      {"DOS PALABRAS", "PATIO", TextoTrampaFoso("X_T", {0, 0, 0}, "PATIO")},
      {"X_T", nullptr, TextoTrampaFoso("X_T", {0, 0, 0}, "PATIO")},
      {"X_T", "PATIO", "[ .TOKEN ( sin cerrar"},
      {"MALO", "PATIO", kSinInit},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    test_support::LogCapture log;
    EXPECT_EQ(CreaTrampaDeTexto(k.szToken, k.szEscenario, k.texto), nullptr);
    EXPECT_TRUE(log.contains("ERR: ")) << log.text;
    // Both names are looked up in every case: a refused trap must leave no unit behind in the
    // world, not merely return null.
    EXPECT_FALSE(Existe("X_T"));
    EXPECT_FALSE(Existe("MALO"));
  }
}

// ---- The trip-wire ----

TEST_F(AccionesTrampas, TheWireIsTiedAtBothPointsAndTheTrapNamedByTheCounter) {
  auto* a = Accion<AUTenderTrampaCable>();
  // The first of two orders. It only stores the point; the walk starts with V_TIENDE_TRAMPA_CABLE,
  // which brings the second one.
  Da(APunto(V_RECUERDA_PUNTO_TRAMPA_CABLE, {20, 50, 0}));
  EXPECT_EQ(a->m_uEstado, AUTenderTrampaCable::INACTIVA) << "nothing moves";
  EXPECT_EQ(a->m_bPrimerPunto, 1);
  c.Run();
  EXPECT_NE(c.GetInfo().m_uEstado & AUTenderTrampaCable::FLAG_PRIMER_PUNTO, 0u);
  EXPECT_FLOAT_EQ(c.GetInfo().m_PosPendiente.vPos.x, 20.0f);
  EXPECT_EQ(c.GetInfo().m_PosPendiente.pSector, En(20, 50));
  // Permissions are spread over 32-bit words, so a bit number from 32 to 63 lies in word 1 at that
  // number minus 32; bit 40, for example, would be bit 8 of word 1.
  EXPECT_NE(c.GetInfo().m_uPermisos[1] & (1u << (AUTenderTrampaCable::BIT_CABLE - 32)), 0u);

  Da(APunto(V_TIENDE_TRAMPA_CABLE, {20, 80, 0}, 1));
  ASSERT_EQ(a->m_uEstado, AUTenderTrampaCable::YENDO);
  // The order carries the second point, yet the walk begins at the remembered first one.
  EXPECT_EQ(a->m_iPunto, AUTenderTrampaCable::PRIMER_PUNTO);
  ASSERT_FALSE(g_pPathTool->pedidos.empty());
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().x, 20.0f);
  Hasta(a, AUTenderTrampaCable::ATANDO);
  EXPECT_FALSE(motor.bApartable);
  // The unit lacks the tying sequence: it has ended at once, and the walk goes on to the second point.
  c.Run();
  EXPECT_EQ(a->m_iPunto, AUTenderTrampaCable::SEGUNDO_PUNTO);
  EXPECT_EQ(a->m_uEstado, AUTenderTrampaCable::YENDO);
  // The two points share x = 20, so y is what tells the second walk from the first.
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().y, 80.0f);
  test_support::LogCapture log;
  Hasta(a, AUTenderTrampaCable::INACTIVA);
  EXPECT_FALSE(log.contains("ERR: ")) << log.text;
  // The trap stands at the first point under its token, in the selection and collision lists;
  // the wire is told of one use.
  auto* trampa = static_cast<CBicho*>(w.GetBicho("COMANDO000_C", false));
  ASSERT_TRUE(trampa);
  EXPECT_FLOAT_EQ(trampa->m_Pos.vPos.x, 20.0f);
  EXPECT_FLOAT_EQ(trampa->m_Pos.vPos.y, 50.0f);
  // List changes are deferred, so they are applied here before the flags are read.
  w.AplicaListasDiferidas();
  EXPECT_EQ(trampa->m_uFlagsListas & (FL_LISTA_SELE | FL_LISTA_CHOC), FL_LISTA_SELE | FL_LISTA_CHOC);
  // Two knots are tied, but the wire spends a single use, at the moment the trap is made.
  ASSERT_EQ(oyeCable.mensajes.size(), 1u);
  EXPECT_EQ(oyeCable.mensajes[0].first, MSG_HAGO_UN_USO_CABLE);
  EXPECT_EQ(oyeCable.mensajes[0].second, 0);
  // The token used the value before the increment, so this trap is COMANDO000_C and the next one
  // would be COMANDO001_C.
  EXPECT_EQ(a->m_iContador, 1);
  EXPECT_EQ(a->m_bPrimerPunto, 0) << "the first point must be given again";
  EXPECT_TRUE(motor.bApartable);
  EXPECT_GE(motor.nModoAndar, 1);
  EXPECT_TRUE(g_Voces.empty()) << "no voice replies";
}

TEST_F(AccionesTrampas, WithoutAFirstPointOrOnAStopTheWireEndsAndForgetsThePoint) {
  auto* a = Accion<AUTenderTrampaCable>();
  Da(APunto(V_TIENDE_TRAMPA_CABLE, {20, 80, 0}));
  EXPECT_EQ(a->m_uEstado, AUTenderTrampaCable::INACTIVA);
  // The pointer may still be null here, because nothing in this test has yet needed a path; if a
  // tool does exist, it must have been asked for nothing.
  EXPECT_TRUE(g_pPathTool == nullptr || g_pPathTool->pedidos.empty());
  // Both verbs must brake and forget the first point. The second pass therefore has to give that
  // point again, and it would not reach YENDO without it.
  for (TVerbo v : {V_DEJA_DE_IR, V_ANULA_TENDER_TRAMPA_CABLE}) {
    SCOPED_TRACE(v);
    Da(APunto(V_RECUERDA_PUNTO_TRAMPA_CABLE, {20, 50, 0}));
    Da(APunto(V_TIENDE_TRAMPA_CABLE, {20, 80, 0}));
    ASSERT_EQ(a->m_uEstado, AUTenderTrampaCable::YENDO);
    Da(Sin(v));
    EXPECT_EQ(a->m_uEstado, AUTenderTrampaCable::FRENANDO);
    Hasta(a, AUTenderTrampaCable::INACTIVA);
    EXPECT_EQ(a->m_uEstado, AUTenderTrampaCable::INACTIVA);
    EXPECT_EQ(a->m_bPrimerPunto, 0);
    EXPECT_EQ(a->m_iContador, 0) << "no trap";
  }
}

TEST_F(AccionesTrampas, AStopWhileTyingAtTheSecondPointStillMakesTheTrapOnce) {
  auto* a = Accion<AUTenderTrampaCable>();
  Da(APunto(V_RECUERDA_PUNTO_TRAMPA_CABLE, {20, 50, 0}));
  Da(APunto(V_TIENDE_TRAMPA_CABLE, {20, 80, 0}));
  // The state is set by hand to skip both walks and land on the moment when the wire is being tied
  // at its far end.
  a->m_iPunto = AUTenderTrampaCable::SEGUNDO_PUNTO;
  a->m_uEstado = AUTenderTrampaCable::ATANDO;
  test_support::LogCapture log;
  // At the second point the stop itself finishes the job: the trap exists when Para returns, with
  // no tick in between.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_TRUE(Existe("COMANDO000_C"));
  EXPECT_EQ(oyeCable.mensajes.size(), 1u);
  EXPECT_EQ(a->m_iContador, 1);
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(a->m_iContador, 1) << "idle: nothing more";
  EXPECT_EQ(oyeCable.mensajes.size(), 1u);
}

TEST_F(AccionesTrampas, ARefusedTokenLogsAndMakesNoTrap) {
  // An opening bracket has a meaning of its own in MSB text, so a token containing one cannot be
  // written into a definition. The member's token is the source of the trap's token, COMANDO(000_C
  // here.
  std::strcpy(b->m_szToken, "COMANDO(");
  auto* a = Accion<AUTenderTrampaCable>();
  Da(APunto(V_RECUERDA_PUNTO_TRAMPA_CABLE, {20, 50, 0}));
  Da(APunto(V_TIENDE_TRAMPA_CABLE, {20, 80, 0}));
  a->m_iPunto = AUTenderTrampaCable::SEGUNDO_PUNTO;
  a->m_uEstado = AUTenderTrampaCable::ATANDO;
  test_support::LogCapture log;
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_TRUE(log.contains("ERR: Nombre no valido en texto MSB")) << log.text;
  EXPECT_FALSE(Existe("COMANDO(000_C"));
  // The number is spent even though no trap was made, so a failed attempt does not hand its number
  // to the next one.
  EXPECT_EQ(a->m_iContador, 1);
  std::strcpy(b->m_szToken, "COMANDO");
}

// ---- The pit ----

TEST_F(AccionesTrampas, APitIsDugOnDiggableGroundWithTheShovelAtTheMembersOwnPlace) {
  // Permission to dig comes from a flag on the sector, and the sector of the ordered point must
  // have it when the order arrives.
  S(0)->m_uFlags |= SECTOR_ENTERRABLE;
  auto* a = Accion<AUExcavarTrampaFoso>();
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPermisos[1] & (1u << (AUExcavarTrampaFoso::BIT_PALA - 32)), 0u);
  Da(APunto(V_EXCAVA_TRAMPA_FOSO, {30, 30, 0}));
  ASSERT_EQ(a->m_uEstado, AUExcavarTrampaFoso::YENDO);
  // The shovel is marked as in use when the order is accepted, not when the digging begins, and it
  // is released when the action ends.
  EXPECT_EQ(pala->m_bEnUso, 1);
  EXPECT_TRUE(c.GetActuando());
  Hasta(a, AUExcavarTrampaFoso::EXCAVANDO);
  ASSERT_EQ(a->m_uEstado, AUExcavarTrampaFoso::EXCAVANDO);
  EXPECT_FALSE(motor.bApartable);
  const TVector3 vAqui = b->m_Pos.vPos;
  // The member is moved away from the ordered (30, 30), so a pit at (35, 32) proves that its place
  // is read from the member at the end of the digging and not from the order.
  b->m_Pos.vPos = {35, 32, 0};  // where the member stands at the dig moment
  c.Run();  // no digging sequence: over at once, and the stop makes the pit
  EXPECT_EQ(a->m_uEstado, AUExcavarTrampaFoso::INACTIVA);
  // The suffix T separates pits from wires, which end in C. Each action has its own counter, so
  // both may use number 000 for the same member without a clash.
  auto* foso = static_cast<CBicho*>(w.GetBicho("COMANDO000_T", false));
  ASSERT_TRUE(foso);
  EXPECT_FLOAT_EQ(foso->m_Pos.vPos.x, 35.0f);
  EXPECT_FLOAT_EQ(foso->m_Pos.vPos.y, 32.0f);
  b->m_Pos.vPos = vAqui;
  EXPECT_EQ(a->m_iContador, 1);
  EXPECT_EQ(pala->m_bEnUso, 0);
  EXPECT_FALSE(c.GetActuando());
  EXPECT_TRUE(g_Voces.empty());
}

TEST_F(AccionesTrampas, APitNeedsDiggableGroundAndTheShovelThroughoutTheWalk) {
  auto* a = Accion<AUExcavarTrampaFoso>();
  Da(APunto(V_EXCAVA_TRAMPA_FOSO, {30, 30, 0}));
  EXPECT_EQ(a->m_uEstado, AUExcavarTrampaFoso::INACTIVA) << "ground not diggable";
  S(0)->m_uFlags |= SECTOR_ENTERRABLE;
  Da(APunto(V_EXCAVA_TRAMPA_FOSO, {30, 30, 0}));
  ASSERT_EQ(a->m_uEstado, AUExcavarTrampaFoso::YENDO);
  // The shovel is looked for again on the walk. Losing it ends the action within one tick, without
  // passing through FRENANDO, and the counter stays at 0.
  b->SacaDeContenedor(pala);  // the shovel lost on the way
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUExcavarTrampaFoso::INACTIVA);
  EXPECT_EQ(a->m_iContador, 0);
  Da(APunto(V_EXCAVA_TRAMPA_FOSO, {30, 30, 0}));
  EXPECT_EQ(a->m_uEstado, AUExcavarTrampaFoso::INACTIVA) << "no shovel";
}

TEST_F(AccionesTrampas, AStopBrakesTheWalkAndANewPitOrderWhileDiggingIsRefused) {
  S(0)->m_uFlags |= SECTOR_ENTERRABLE;
  auto* a = Accion<AUExcavarTrampaFoso>();
  Da(APunto(V_EXCAVA_TRAMPA_FOSO, {30, 30, 0}));
  Da(Sin(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_uEstado, AUExcavarTrampaFoso::FRENANDO);
  Hasta(a, AUExcavarTrampaFoso::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AUExcavarTrampaFoso::INACTIVA);
  EXPECT_EQ(a->m_iContador, 0);
  a->m_uEstado = AUExcavarTrampaFoso::EXCAVANDO;
  const TOrdenUsuario o = APunto(V_EXCAVA_TRAMPA_FOSO, {40, 40, 0});
  // An action that is already digging turns down another pit order, so the point of the current
  // pit cannot be changed halfway.
  EXPECT_FALSE(a->AceptaOrdenEnCurso(&o));
  // Digging follows the same rule as tying at the second point: an interruption completes the trap
  // instead of discarding it. A stop during the walk, as above, makes none.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(a->m_iContador, 1) << "the interrupted digging still makes its pit";
  EXPECT_TRUE(Existe("COMANDO000_T"));
}

// ---- The bear trap ----

TEST_F(AccionesTrampas, TheBearTrapIsSetWhereTheMemberStandsAndArmedAsItLeavesTheHand) {
  auto* a = Accion<AUPonerCepo>();
  Da(APunto(V_PON_CEPO, {30, 70, 0}));
  EXPECT_EQ(a->m_uEstado, AUPonerCepo::INACTIVO);
  EXPECT_EQ(g_Voces, std::vector<std::string>{"74:3"}) << "no bear trap: a refusal";
  // The refusal's voice is removed so that the exact list compared at the end holds just those of
  // the successful attempt.
  g_Voces.clear();
  CBicho* cepo = Lleva("CEPO", INFO_ESPECIAL_CEPO);
  fijos_prueba::Registro oyeCepo;
  cepo->m_pComportamiento = &oyeCepo;
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPermisos[1] & (1u << (AUPonerCepo::BIT_CEPO - 32)), 0u);
  Da(APunto(V_PON_CEPO, {30, 70, 0}));
  ASSERT_EQ(a->m_uEstado, AUPonerCepo::YENDO);
  Hasta(a, AUPonerCepo::INACTIVO);
  EXPECT_EQ(a->m_uEstado, AUPonerCepo::INACTIVO);
  EXPECT_EQ(cepo->m_pContenidoEn, nullptr);
  EXPECT_FLOAT_EQ(cepo->m_Pos.vPos.y, 70.0f);
  // The arming message must carry the member as its parameter. The flag takes its value from the
  // last such message, so it stays false if none arrives or if that one names another unit.
  bool bActivado = false;
  for (auto& [m, p] : oyeCepo.mensajes)
    if (m == MSG_ACTIVA_CEPO) bActivado = p == reinterpret_cast<intptr_t>(b);
  EXPECT_TRUE(bActivado);
  EXPECT_EQ(g_Voces, (std::vector<std::string>{"74:2", "74:4"}));
  // Here the action ends with the member still not pushable, whereas the trip-wire gives that
  // permission back when it finishes.
  EXPECT_FALSE(motor.bApartable) << "the member keeps its place over the trap";
  DebugTraceList t;
  t.Init();
  a->DebugInfo(&t);
  EXPECT_STREQ(t.GetTexto(0), "AU_PONERCEPO");
  // The idle state has no name of its own in the trace and prints as DESCONOCIDO.
  EXPECT_STREQ(t.GetBody(0), "Estado: DESCONOCIDO ");
  // The recorder is a local of this test and dies before TearDown, while the unit lives on, so the
  // pointer has to be cleared.
  cepo->m_pComportamiento = nullptr;
}

// ---- Loading a trip-wire ----

struct CargaTrampa : AccionesTrampas {
  // The trap points to this object and does not own it. Tests change it directly to make the wire
  // look loaded or reserved.
  TInfoTrampaCable infoTrampa;
  fijos_prueba::Registro oyeTrampa, oyeMina;
  CBicho* trampa = nullptr;
  CBicho* mina = nullptr;
  void SetUp() override {
    AccionesTrampas::SetUp();
    trampa = Unidad("TRAMPA", {80, 50, 0});
    trampa->m_eTipoInfoEspecial = INFO_ESPECIAL_TRAMPA_CABLE;
    trampa->m_pInfoEspecial = &infoTrampa;
    trampa->m_pComportamiento = &oyeTrampa;
    Mete(trampa);
    mina = Lleva("MINA", INFO_ESPECIAL_MINA);
    mina->m_pComportamiento = &oyeMina;
  }
  TOrdenUsuario Carga(CBicho* pExplosivo, CBicho* pTrampa) {
    TOrdenUsuario o;
    o.eVerbo = V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE;
    o.u.dosBichosPos.apBicho[0] = pExplosivo;
    o.u.dosBichosPos.apBicho[1] = pTrampa;
    // The walk goes to this point, 5 units short of the trap, and not to the trap's own position.
    o.u.dosBichosPos.pos = {{75, 50, 0}, En(75, 50)};
    return o;
  }
  // Leaves out the messages about entering and leaving a container, which come from the inventory
  // and not from the action. The rest keep their order, so whole conversations can be compared.
  static std::vector<int32_t> Mensajes(const fijos_prueba::Registro& r) {
    std::vector<int32_t> v;
    for (auto& [m, p] : r.mensajes)
      if (m != MSG_ENTRADA_EN_CONTENEDOR && m != MSG_SALIDA_DE_CONTENEDOR) v.push_back(m);
    return v;
  }
};

TEST_F(CargaTrampa, AMineIsLoadedArmedAndTheTrapReleased) {
  auto* a = Accion<AUAsociarBombaATrampa>();
  Da(Carga(mina, trampa));
  ASSERT_EQ(a->m_uEstado, AUAsociarBombaATrampa::YENDO);
  EXPECT_EQ(mina->m_bEnUso, 1);
  // The trap is told as soon as the order is accepted, with the member as the parameter, before
  // any step is taken.
  EXPECT_EQ(Mensajes(oyeTrampa), std::vector<int32_t>{MSG_TE_VOY_A_PONER_UNA_BOMBA});
  EXPECT_EQ(oyeTrampa.mensajes.back().second, reinterpret_cast<intptr_t>(b));
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().x, 75.0f);
  Hasta(a, AUAsociarBombaATrampa::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AUAsociarBombaATrampa::INACTIVA);
  EXPECT_EQ(mina->m_pContenidoEn, nullptr);
  // The order is part of the contract: the announcement, the explosive handed over, then the
  // release of the announcement. The release is sent after a successful load too.
  EXPECT_EQ(Mensajes(oyeTrampa), (std::vector<int32_t>{MSG_TE_VOY_A_PONER_UNA_BOMBA, MSG_TE_PONGO_BOMBA,
                                                      MSG_YA_NO_TE_VOY_A_PONER_NINGUNA_BOMBA}));
  bool bConMina = false;
  for (auto& [m, p] : oyeTrampa.mensajes)
    if (m == MSG_TE_PONGO_BOMBA) bConMina = p == reinterpret_cast<intptr_t>(mina);
  EXPECT_TRUE(bConMina);
  EXPECT_EQ(Mensajes(oyeMina), std::vector<int32_t>{MSG_ACTIVA_EXPLOSIVO});
  EXPECT_EQ(g_Voces, (std::vector<std::string>{"77:2", "77:4"}));
  EXPECT_FALSE(c.GetActuando());
}

TEST_F(CargaTrampa, ATrapThatCannotBeLoadedEndsTheActionSilently) {
  auto* a = Accion<AUAsociarBombaATrampa>();
  CBicho* otro = Unidad("OTRO", {10, 10, 0});
  CBicho* suelta = Unidad("SUELTA", {10, 10, 0});
  // The member has a mine but no bomb of this kind, so the order must be refused although the trap
  // itself is free.
  suelta->m_eTipoInfoEspecial = INFO_ESPECIAL_BOMBA_RETARDO;  // a kind the member does not carry
  const struct {
    const char* szCaso;
    IBicho* pExplosivo;
    IBicho* pReserva;
    CBicho* pBomba;
    CBicho* pTrampa;
  } casos[] = {
      {"loaded already", mina, nullptr, mina, trampa},
      {"reserved by another", nullptr, otro, mina, trampa},
      {"kind not carried", nullptr, nullptr, suelta, trampa},
      {"no trip-wire", nullptr, nullptr, mina, otro},
      {"no explosive", nullptr, nullptr, nullptr, trampa},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    // Replaced in each case, so a state set by one row cannot cause the refusal in the next. The
    // first two rows fail on these fields, the others on the units named in the order.
    infoTrampa = {k.pExplosivo, k.pReserva};
    oyeTrampa.mensajes.clear();
    Da(Carga(k.pBomba, k.pTrampa));
    EXPECT_EQ(a->m_uEstado, AUAsociarBombaATrampa::INACTIVA);
    // Even the announcement is missing, so the checks run before the trap is told anything.
    EXPECT_TRUE(Mensajes(oyeTrampa).empty());
    EXPECT_TRUE(g_Voces.empty());
    EXPECT_EQ(mina->m_pContenidoEn, b);
  }
}

TEST_F(CargaTrampa, ATrapTakenMeanwhileEndsAtTheArrivalAndARefusalFromItEndsAtOnce) {
  auto* a = Accion<AUAsociarBombaATrampa>();
  CBicho* otro = Unidad("OTRO", {10, 10, 0});
  Da(Carga(mina, trampa));
  // The trap was free when the order was accepted and is reserved during the walk, so the action
  // has to look again before it drops the mine.
  infoTrampa.pReservadaPor = otro;
  Hasta(a, AUAsociarBombaATrampa::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AUAsociarBombaATrampa::INACTIVA);
  EXPECT_EQ(mina->m_pContenidoEn, b);
  // The member had announced itself, so it also withdraws the announcement, although nothing was
  // loaded.
  EXPECT_EQ(Mensajes(oyeTrampa),
            (std::vector<int32_t>{MSG_TE_VOY_A_PONER_UNA_BOMBA, MSG_YA_NO_TE_VOY_A_PONER_NINGUNA_BOMBA}));
  infoTrampa.pReservadaPor = nullptr;
  oyeTrampa.mensajes.clear();
  Da(Carga(mina, trampa));
  ASSERT_EQ(a->m_uEstado, AUAsociarBombaATrampa::YENDO);
  // When the refusal comes from the trap itself, the action ends inside the message, without a
  // tick, and sends no release back.
  c.RecibeMensaje(MSG_YA_NO_PUEDES_PONERME_BOMBA, reinterpret_cast<intptr_t>(trampa));
  EXPECT_EQ(a->m_uEstado, AUAsociarBombaATrampa::INACTIVA);
  EXPECT_EQ(Mensajes(oyeTrampa), std::vector<int32_t>{MSG_TE_VOY_A_PONER_UNA_BOMBA}) << "no farewell";
}

TEST_F(CargaTrampa, AStopDuringTheDropStillLoadsOnce) {
  auto* a = Accion<AUAsociarBombaATrampa>();
  Da(Carga(mina, trampa));
  // Sets the moment of the drop by hand. A stop here does not brake: it completes the loading
  // within the call, and the mine is armed exactly once.
  a->m_uEstado = AUAsociarBombaATrampa::PONIENDO;
  Da(Sin(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_uEstado, AUAsociarBombaATrampa::INACTIVA);
  EXPECT_EQ(mina->m_pContenidoEn, nullptr);
  EXPECT_EQ(Mensajes(oyeTrampa), (std::vector<int32_t>{MSG_TE_VOY_A_PONER_UNA_BOMBA, MSG_TE_PONGO_BOMBA,
                                                      MSG_YA_NO_TE_VOY_A_PONER_NINGUNA_BOMBA}));
  EXPECT_EQ(Mensajes(oyeMina), std::vector<int32_t>{MSG_ACTIVA_EXPLOSIVO});
}

TEST_F(CargaTrampa, BearTrapAndLoadingRoundTripAndRefuseBadBlocks) {
  auto* a = Accion<AUAsociarBombaATrampa>();
  a->m_uEstado = AUAsociarBombaATrampa::GIRANDO;
  a->m_pExplosivo = mina;
  a->m_pTrampa = trampa;
  auto* cepo = Accion<AUPonerCepo>();
  cepo->m_uEstado = AUPonerCepo::PONIENDO;
  cepo->m_pSenuelo = mina;
  cepo->m_bSoltado = 1;
  // The two actions share the same checks, so the loop works through the base class and picks the
  // concrete type again wherever a fresh object is needed.
  for (CAcUsuario* p : {static_cast<CAcUsuario*>(a), static_cast<CAcUsuario*>(cepo)}) {
    SCOPED_TRACE(p->GetTipo());
    StreamMemoria s;
    ASSERT_EQ(p->grabacargaDatos(true, &s), 0);
    std::unique_ptr<CAcUsuario> x(p == a ? static_cast<CAcUsuario*>(new AUAsociarBombaATrampa)
                                         : static_cast<CAcUsuario*>(new AUPonerCepo));
    StreamMemoria lee;
    lee.datos = s.datos;
    ASSERT_EQ(x->grabacargaDatos(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    StreamMemoria otra;
    // Saving the loaded copy must give the same bytes. This covers fields that are not compared
    // one by one, including the references to units.
    ASSERT_EQ(x->grabacargaDatos(true, &otra), 0);
    EXPECT_EQ(otra.datos, s.datos);
    // Every shorter length is tried, from the empty block to one byte short. A reader that ignored
    // a failed read would accept at least one of them.
    for (size_t n = 0; n < s.datos.size(); ++n) {
      StreamMemoria corto;
      corto.datos.assign(s.datos.begin(), s.datos.begin() + long(n));
      std::unique_ptr<CAcUsuario> y(p == a ? static_cast<CAcUsuario*>(new AUAsociarBombaATrampa)
                                           : static_cast<CAcUsuario*>(new AUPonerCepo));
      EXPECT_NE(y->grabacargaDatos(false, &corto), 0) << n;
    }
    // The last byte: loaded or dropped, a flag.
    StreamMemoria malo;
    malo.datos = s.datos;
    // The flag may be 0 or 1, so 2 is the smallest value that has to be refused.
    malo.datos.back() = 2;
    test_support::LogCapture log;
    EXPECT_NE(x->grabacargaDatos(false, &malo), 0);
    EXPECT_TRUE(log.contains("ERR: ")) << log.text;
  }
  // Both actions go back to idle, so teardown does not find a drop or a turn in progress that was
  // never really started.
  a->m_uEstado = AUAsociarBombaATrampa::INACTIVA;
  cepo->m_uEstado = AUPonerCepo::INACTIVO;
}

// ---- Debug lines and saved forms ----

TEST_F(AccionesTrampas, DebugLinesNameTheStateAndThePoint) {
  auto* cableAU = Accion<AUTenderTrampaCable>();
  auto* foso = Accion<AUExcavarTrampaFoso>();
  cableAU->m_uEstado = AUTenderTrampaCable::ATANDO;
  cableAU->m_iPunto = AUTenderTrampaCable::SEGUNDO_PUNTO;
  foso->m_uEstado = AUExcavarTrampaFoso::INACTIVA;
  DebugTraceList t;
  t.Init();
  cableAU->DebugInfo(&t);
  foso->DebugInfo(&t);
  ASSERT_EQ(t.GetNumEntradas(), 2);
  EXPECT_STREQ(t.GetTexto(0), "AU_TENDERTRAMPACABLE");
  EXPECT_STREQ(t.GetTexto(1), "AU_EXCAVARTRAMPAFOSO");
  const std::string s = std::string(t.GetBody(0)) + "|" + t.GetBody(1);
  // The wire's line joins two values, the state and the point, so both are set by hand to names
  // that must appear in the text.
  EXPECT_NE(s.find("Estado Atando en Segundo Punto"), std::string::npos) << s;
  EXPECT_NE(s.find("Estado: DESCONOCIDO "), std::string::npos) << s;
  cableAU->m_uEstado = AUTenderTrampaCable::INACTIVA;
  cableAU->m_iPunto = AUTenderTrampaCable::PRIMER_PUNTO;
}

// The state word follows the base part, whose size a bare base action bound to the same unit gives.
template <class T>
size_t PosicionEstado(T& a) {
  CAcUsuario base;
  base.m_bInicializado = 1;
  base.m_pBicho = a.m_pBicho;
  StreamMemoria sb;
  // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value and do not compile in
  // a function that returns one.
  EXPECT_EQ(base.grabacargaDatos(true, &sb), 0);
  return sb.datos.size();
}

template <class T>
std::vector<uint8_t> Graba(T& a) {
  StreamMemoria s;
  EXPECT_EQ(a.grabacargaDatos(true, &s), 0);
  return s.datos;
}

template <class T>
void IdaYVuelta(T& a) {
  const std::vector<uint8_t> d = Graba(a);
  T x;
  StreamMemoria lee;
  lee.datos = d;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_iContador, a.m_iContador);
  EXPECT_EQ(Graba(x), d);
  for (size_t n = 0; n < d.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + long(n));
    T y;
    EXPECT_NE(y.grabacargaDatos(false, &corto), 0) << n;
  }
}

TEST_F(AccionesTrampas, BothRoundTripKeepTheirCountersAndRefuseBadBlocks) {
  auto* cableAU = Accion<AUTenderTrampaCable>();
  // The values must be consistent with each other as well as in range: the loader refuses a
  // walking wire without its first point, so m_bPrimerPunto is set along with YENDO.
  cableAU->m_uEstado = AUTenderTrampaCable::YENDO;
  cableAU->m_iPunto = AUTenderTrampaCable::SEGUNDO_PUNTO;
  cableAU->m_iContador = 7;
  cableAU->m_bPrimerPunto = 1;
  cableAU->m_bCorrer = 1;
  cableAU->m_Primero = {{20, 50, 0}, En(20, 50)};
  cableAU->m_Segundo = {{20, 80, 0}, En(20, 80)};
  auto* foso = Accion<AUExcavarTrampaFoso>();
  foso->m_uEstado = AUExcavarTrampaFoso::GIRANDO;
  foso->m_PosFoso = {{30, 30, 0}, En(30, 30)};
  foso->m_iContador = 3;
  {
    SCOPED_TRACE("cable");
    IdaYVuelta(*cableAU);
  }
  {
    SCOPED_TRACE("foso");
    IdaYVuelta(*foso);
  }
  // The wire's block: state, then index (4), created (1), three unused bytes, counter (4), the two flags.
  const size_t iCable = PosicionEstado(*cableAU);
  const std::vector<uint8_t> d = Graba(*cableAU);
  // State 4, index 4, created 1, unused 3, counter 4 and two flags add up to 18 bytes, so the
  // index starts at offset 4, the counter at 12 and the flags at 16 and 17.
  ASSERT_GE(d.size(), iCable + 18);
  EXPECT_EQ(d[iCable + 4], 1u) << "second point";
  EXPECT_EQ(d[iCable + 12], 7u) << "counter";
  EXPECT_EQ(d[iCable + 16], 1u) << "first point set";
  EXPECT_EQ(d[iCable + 17], 1u) << "run flag";
  const size_t iFoso = PosicionEstado(*foso);
  const std::vector<uint8_t> f = Graba(*foso);
  // Each row changes a single byte of a valid block. Numbers are stored low byte first, so 0x80 in
  // the last byte of a counter sets its sign: offset 15 for the wire, and the final byte of the
  // block for the pit. The row that clears offset 16 holds a legal value that contradicts the
  // state.
  const struct {
    const std::vector<uint8_t>* pDatos;
    size_t iByte;
    uint8_t uValor;
    bool bCable;
  } malos[] = {
      {&d, iCable, 0x7f, true},        // unknown state
      {&d, iCable + 4, 2, true},       // unknown point
      {&d, iCable + 15, 0x80, true},   // negative counter
      {&d, iCable + 16, 0, true},      // walking without a first point
      {&f, iFoso, 0x7f, false},        // unknown state
      {&f, f.size() - 1, 0x80, false},  // negative counter
  };
  for (const auto& m : malos) {
    SCOPED_TRACE(m.iByte);
    StreamMemoria malo;
    malo.datos = *m.pDatos;
    malo.datos[m.iByte] = m.uValor;
    test_support::LogCapture log;
    if (m.bCable) {
      AUTenderTrampaCable z;
      EXPECT_NE(z.grabacargaDatos(false, &malo), 0);
      // A refused block must leave the action uninitialised, so that half-read fields are not
      // taken for a usable state.
      EXPECT_EQ(z.m_bInicializado, 0);
    } else {
      AUExcavarTrampaFoso z;
      EXPECT_NE(z.grabacargaDatos(false, &malo), 0);
      EXPECT_EQ(z.m_bInicializado, 0);
    }
    EXPECT_TRUE(log.contains("ERR: ")) << log.text;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
