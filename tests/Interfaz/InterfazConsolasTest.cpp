// The pad-driven interface over a world of two squad members: it is made only in console mode with
// the squad's faces; the pad's buttons walk its modes; the faces list selects an ally and the
// stick walks him (running past the run threshold) as the viewer shows it; the lists step once
// per push of the stick; a nearer door replaces a farther one of its kind in the actions list; the
// stop order follows what the ally is doing; the weapon and item tables.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/EventoInput.h"
#include "Interfaz/AccionesPorDefecto.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/SelectorObjetivo.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TablaComandos.h"
#include "Interfaz/TablasConsola.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "SupraPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// The receiver is kept as its token, not as a pointer, so a test can compare it by name; an order
// handed over with no unit is recorded with an empty token.
struct TEntrega {
  std::string token;
  TOrdenUsuario orden;
};
// The hooks set in SetUp are lambdas that capture nothing, so what they record and what they feed
// have to live at namespace scope; SetUp resets both before the interface is made.
std::vector<TEntrega> g_Entregas;
// The pad as the interface polls it. Boton writes the buttons and Frame the axes, and a value
// stays until it is written again, so a stick pushed in one Frame is still pushed afterwards.
TDatosActualesJoy g_Pad{};

// The order of the two entries fixes the face numbers the tests use: COMANDO is face 0 and ESPIA
// is face 1.
constexpr const char* kInterfaz = "[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ( MOCHILA [ .TOKEN ESPIA ] ) ) ]";

// A console-mode interface over two units standing at x = 0 and x = 30. The tests drive it through
// Boton, Toca and Frame, and read the resulting orders from g_Entregas. The declaration order
// matters, since members are destroyed in reverse: the infos and the sector go before the world
// does.
struct Consolas : ::testing::Test {
  supra::Entorno e;
  EntornoMundo entorno;
  MundoPublicado m;
  CJuego juego;
  // Declared after the game it points to, so the global gets its earlier value back before that
  // game is destroyed.
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  CSupraInterfaz* s = nullptr;
  CInterfazConsolas* c = nullptr;
  // A deque because the units keep pointers to its elements: emplace_back on a deque leaves the
  // addresses of earlier elements valid, which a vector would not.
  std::deque<TInfoAliado> infos;
  std::vector<CBicho*> u;
  CSector sector;  // one sector map for every unit

  // Makes an ally with full life, an info block and a motor, and puts it in the world. The info
  // block belongs to the fixture's deque, not to the unit. The new unit reaches the world's lists
  // when AplicaListasDiferidas runs, so callers add their units first and apply once.
  CBicho* Unidad(const char* szToken, float x) {
    auto* b = new CBicho;
    b->SetToken(szToken);
    b->m_iVida = b->m_iVidaInicial = 100;
    b->m_pInfoAliado = &infos.emplace_back();
    b->m_pMotor = new Motor();
    b->m_Pos = {{x, 0, 0}, &sector};
    m.mundo.MeteBicho(b);
    u.push_back(b);
    return b;
  }
  // The order counts: the parameters, console mode, the cursor and item tables, the sub-interface
  // factory and the ally list must all be in place before Init, which builds the console interface
  // from them. The ally list in turn is filled from the world after its deferred lists are
  // applied.
  void SetUp() override {
    entorno.Parametros(
        "[ .DATOS_POR_NOMBRE ( (MINIMO_RADIO_MOVERSE FLOAT 32.0) (MINIMO_RADIO_CORRER FLOAT 96.0)"
        " (UN_SOLO_BICHO_INTERESANTE BOOL 0) ) ]");
    e.servicios.e.bConsola = true;
    ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
    ASSERT_EQ(CreaTablaItemsSimples(), 0);
    RegistraSubInterfazMochila();
    SubInterfaz::s_fnEntrega = [](IBicho* p, const TOrdenUsuario& o) {
      g_Entregas.push_back({p ? p->m_szToken : "", o});
    };
    // Returning true tells the interface that a pad was read; the whole of g_Pad is copied out at
    // each poll.
    CInterfazConsolas::s_fnPadPrueba = [](TDatosActualesJoy& p) {
      p = g_Pad;
      return true;
    };
    g_Entregas.clear();
    g_Pad = TDatosActualesJoy{};
    Unidad("COMANDO", 0);
    Unidad("ESPIA", 30);
    m.mundo.AplicaListasDiferidas();
    RellenaListaAliados(m.mundo);
    auto p = std::make_unique<CSupraInterfaz>();
    // Taken before the pointer is moved into the game; s and c are plain views of an interface the
    // game holds until TearDown replaces it with null.
    s = p.get();
    ASSERT_EQ(s->Init(e.Nodo(kInterfaz)), 0);
    juego.SetSupraInterfaz(std::move(p));
    c = s->GetConsolas();
    ASSERT_NE(c, nullptr);
  }
  // The interface goes first, while the units, hooks and tables it was built on are still there;
  // the tables are freed last.
  void TearDown() override {
    juego.SetSupraInterfaz(nullptr);
    // The world outlives the infos deque, so without this the units would still point at destroyed
    // info blocks when the world is torn down.
    for (CBicho* b : u) b->m_pInfoAliado = nullptr;
    // The hooks are static and would otherwise carry over into whichever test runs next.
    SubInterfaz::s_fnEntrega = nullptr;
    CInterfazConsolas::s_fnPadPrueba = nullptr;
    ReiniciaFabricasSubInterfaz();
    VaciaListaAliados();
    LiberaCursoresLogicosSimples();
  }
  // Changes both views of the button, the polled state and the event. The state is written first,
  // so a handler that polls the pad during the event already sees the new value.
  void Boton(int32_t iBoton, bool bPulsa) {
    TEventoInput ev;
    ev.iTipo = bPulsa ? EVI_JOYDOWN : EVI_JOYUP;
    ev.a = iBoton;
    g_Pad.aBotones[iBoton] = bPulsa ? 1 : 0;
    s->EventoInput(ev);
  }
  void Toca(int32_t iBoton) {
    Boton(iBoton, true);
    Boton(iBoton, false);
  }
  // One frame with the stick at (x, y).
  std::vector<TEntrega> Frame(int32_t x, int32_t y) {
    // Cleared first, so the result holds this frame's orders alone; it is returned as a copy,
    // which a later Frame does not disturb.
    g_Entregas.clear();
    g_Pad.iEjeX = x, g_Pad.iEjeY = y;
    s->Run();
    return g_Entregas;
  }
  // The dash stands for no selection and keeps a null pointer out of the string comparisons.
  const char* Actual() { return s->GetActual() ? s->GetActual()->GetNombre() : "-"; }
};

// Holding the right trigger opens the faces list, taps on the pad move the choice, and releasing
// the trigger selects it. Three taps over two faces go 0, 1 and back to 0, which is COMANDO.
TEST_F(Consolas, TheFacesListChoosesAnAllyAndTheStickWalksHimRunningPastTheRunThreshold) {
  EXPECT_EQ(c->GetCaras(), (std::vector<int32_t>{TipoCaraDeNombre("COMANDO"), TipoCaraDeNombre("ESPIA")}));
  EXPECT_FLOAT_EQ(c->GetUmbralMover(), 32.0f);
  EXPECT_FLOAT_EQ(c->GetUmbralCorrer(), 96.0f);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_SIN_ALIADO);
  EXPECT_TRUE(Frame(128, 0).empty()) << "no ally, no order";
  Boton(GATILLO_R, true);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_CARAS);
  Toca(BOTON_CURSOR_R);
  Toca(BOTON_CURSOR_R);
  Toca(BOTON_CURSOR_R);
  EXPECT_EQ(c->GetCaraElegida(), 0) << "the next face after the last is the first";
  Boton(GATILLO_R, false);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_ALIADO);
  EXPECT_STREQ(Actual(), "COMANDO");
  struct Caso {
    int32_t x, y;
    int32_t iSubtipo;  // -1: no order
    uint32_t aAngulo;
  };
  // Angles are fractions of a full turn of 2^32, so 0x40000000 is a quarter turn; it comes from y
  // = -50, hence negative y is up. With thresholds 32 and 96, a push of 128 or 100 runs (1), 50
  // walks (0) and 20 gives no order.
  const Caso casos[] = {
      {128, 0, 1, 0u}, {50, 0, 0, 0u}, {0, -50, 0, 0x40000000u}, {-100, 0, 1, 0x80000000u}, {20, 0, -1, 0u},
  };
  for (const Caso& k : casos) {
    const auto v = Frame(k.x, k.y);
    if (k.iSubtipo < 0) {
      EXPECT_TRUE(v.empty()) << k.x << " " << k.y;
      continue;
    }
    ASSERT_EQ(v.size(), 1u) << k.x << " " << k.y;
    EXPECT_EQ(v[0].token, "COMANDO");
    EXPECT_EQ(v[0].orden.eVerbo, V_AVANZA_SEGUN_PAD);
    EXPECT_EQ(v[0].orden.iSubtipo, k.iSubtipo) << k.x << " " << k.y;
    EXPECT_EQ(uint32_t(v[0].orden.u.aiValores[0]), k.aAngulo) << k.x << " " << k.y;
  }
  // Leaving the list without a new choice selects nothing else.
  Boton(GATILLO_R, true);
  Boton(GATILLO_R, false);
  EXPECT_STREQ(Actual(), "COMANDO");
  Boton(GATILLO_R, true);
  // One tap is enough to reach ESPIA here, while in a list opened with no ally it lands on
  // COMANDO: the choice goes on from the face selected before.
  Toca(BOTON_CURSOR_R);
  Boton(GATILLO_R, false);
  EXPECT_STREQ(Actual(), "ESPIA");
}

// With the stick centred the camera mode stays; a push of 120 ends it and falls back to the mode
// without an ally, from which the trigger still opens the faces.
TEST_F(Consolas, ThePadsButtonsEnterTheCameraAndTheFacesListAndTheStickLeavesTheCamera) {
  Toca(BOTON_CURSOR_L);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_CAMARA);
  Frame(0, 0);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_CAMARA);
  Frame(120, 0);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_SIN_ALIADO) << "no ally to go back to";
  Boton(GATILLO_R, true);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_CARAS);
}

// A push acts once: the stick must come back below 100 before it steps again.
TEST_F(Consolas, TheStickStepsAListOncePerPushByItsAngle) {
  struct Caso {
    double fGrados;
    bool bCaras;
    int32_t iPaso;
  };
  // Right is 0 degrees and up is 90. The sector for the next entry wraps round zero, taking in 310
  // as well as 59. Downwards, at 260, the same push clears the choice in an ordinary list but
  // confirms it in the faces list.
  const Caso casos[] = {
      {0, false, CInterfazConsolas::PASO_SIGUIENTE},  {59, false, CInterfazConsolas::PASO_SIGUIENTE},
      {90, false, CInterfazConsolas::PASO_BORRA},     {180, false, CInterfazConsolas::PASO_ANTERIOR},
      {260, false, CInterfazConsolas::PASO_BORRA},    {260, true, CInterfazConsolas::PASO_ELIGE},
      {310, false, CInterfazConsolas::PASO_SIGUIENTE}, {130, true, CInterfazConsolas::PASO_ANTERIOR},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(CInterfazConsolas::PasoDeAngulo(uint32_t(k.fGrados / 360.0 * 4294967296.0), k.bCaras), k.iPaso)
        << k.fGrados << " " << k.bCaras;
  Boton(GATILLO_R, true);
  Frame(120, 0);
  EXPECT_EQ(c->GetCaraElegida(), 0);
  Frame(127, 0);
  EXPECT_EQ(c->GetCaraElegida(), 0) << "held, no second step";
  Frame(0, 0);
  Frame(120, 0);
  EXPECT_EQ(c->GetCaraElegida(), 1);
  // The stick has to be centred before the push upwards, or that push would count as the earlier
  // one still held and change nothing.
  Frame(0, 0);
  Frame(0, -120);
  EXPECT_EQ(c->GetCaraElegida(), -1) << "up: no face";
}

// Two doors of one kind: the nearer one's entry stays, whichever comes first.
TEST_F(Consolas, TheActionsListKeepsTheNearerOfTwoDoorsOfOneKind) {
  Boton(GATILLO_R, true);
  Toca(BOTON_CURSOR_R);
  Boton(GATILLO_R, false);
  ASSERT_STREQ(Actual(), "COMANDO");
  CBicho lejos, cerca, radio;
  lejos.m_eTipoInfoEspecial = cerca.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  radio.m_eTipoInfoEspecial = INFO_ESPECIAL_RADIO;
  lejos.m_Pos = {{80, 0, 0}, &sector};
  cerca.m_Pos = {{20, 0, 0}, &sector};
  const TAccionPorDefecto* puerta = GetAccionPorDefecto(0, 0, 0, FU_TRANSFER_PASAR);
  const TAccionPorDefecto* usa = GetAccionPorDefecto(23, 0, 0, FU_RADIO);
  auto entrada = [](const TAccionPorDefecto* f, CBicho* b) {
    CInterfazConsolas::TEntradaAccion x;
    x.pFila = f;
    x.pObjetivo = b;
    return x;
  };
  // Both insertion orders are tried, with the ally at x = 0 and the doors at 80 and 20.
  // ConstruyeAcciones starts the list afresh on each pass; the radio is of another kind, so it
  // keeps its own entry beside the surviving door.
  for (const bool bLejosPrimero : {true, false}) {
    c->ConstruyeAcciones();
    c->AnadeAccion(entrada(puerta, bLejosPrimero ? &lejos : &cerca));
    c->AnadeAccion(entrada(puerta, bLejosPrimero ? &cerca : &lejos));
    c->AnadeAccion(entrada(usa, &radio));
    ASSERT_EQ(c->GetAcciones().size(), 2u) << bLejosPrimero;
    EXPECT_EQ(c->GetAcciones()[0].pObjetivo, &cerca) << bLejosPrimero;
    EXPECT_EQ(c->GetAcciones()[1].pObjetivo, &radio) << bLejosPrimero;
  }
}

TEST_F(Consolas, TheStopOrderFollowsWhatTheAllyIsDoing) {
  Boton(GATILLO_R, true);
  Toca(BOTON_CURSOR_R);
  Boton(GATILLO_R, false);
  CBicho* b = u[0];
  struct Caso {
    TEstadoFisico e;
    uint32_t uEstado;
    TVerbo eVerbo;
  };
  // The first and last rows share the walking state and differ in the 0x100 flag alone: leaning
  // out takes precedence over walking when the stop verb is chosen.
  const Caso casos[] = {
      {FST_ANDANDO, 0, V_DEJA_DE_IR},          {FST_PASANDO_CABLE, 0, V_DEJA_CABLE},
      {FST_ENHABITACULO, 0, V_SAL_DE_VEHICULO}, {FST_TREPANDO, 0, V_DEJA_DE_TREPAR},
      {FST_ENFACHADA, 0, V_DEJA_DE_TREPAR},     {FST_PASANDO_CANALON, 0, V_DEJA_CANALON},
      {FST_ANDANDO, 0x100, V_DEJA_DE_ASOMARTE},
  };
  for (const Caso& k : casos) {
    b->m_eEstadoFisico = k.e;
    b->m_pInfoAliado->m_uEstado = k.uEstado;
    // Para is called outside Frame, so nothing else empties the record between rows.
    g_Entregas.clear();
    c->Para();
    ASSERT_EQ(g_Entregas.size(), 1u) << k.e;
    EXPECT_EQ(g_Entregas[0].orden.eVerbo, k.eVerbo) << k.e;
  }
  b->m_eEstadoFisico = FST_ESCALANDO;
  EXPECT_EQ(c->GetVerboSubir(b), uint32_t(V_SUBE_ESCALA));
  EXPECT_EQ(c->GetVerboBajar(b), uint32_t(V_BAJA_ESCALA));
  b->m_eEstadoFisico = FST_TREPANDO;
  EXPECT_EQ(c->GetVerboSubir(b), uint32_t(V_SUBE_POSTE));
  b->m_eEstadoFisico = FST_ESCALANDO;
  const auto v = Frame(0, -120);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_SUBE_ESCALA) << "the stick up climbs the ladder";
  // Letting the stick go on a ladder sends a pause order, not silence. Using at(0) makes an empty
  // result throw, failing the test instead of reading past the end.
  EXPECT_EQ(Frame(0, 0).at(0).orden.eVerbo, V_PAUSA_ESCALADA);
}

// A pistol with nothing to aim at opens the free pointer (nothing valid under it); a knife gives
// up. (What the picker steps through is seen by a viewer: SelectorObjetivoTest.cpp.)
TEST_F(Consolas, TheTargetPickerWithNothingInViewOpensThePointerOrGivesUp) {
  CSelectorObjetivo& sel = const_cast<CSelectorObjetivo&>(c->GetSelector());
  ASSERT_TRUE(sel.Abre(IdElementoDeToken("PISTOLA"), u[0]));
  EXPECT_EQ(sel.GetEstado(), CSelectorObjetivo::PUNTERO);
  EXPECT_EQ(sel.GetGrafico(), CSelectorObjetivo::GRAFICO_NO_VALIDO);
  sel.Cierra();
  EXPECT_FALSE(sel.Abre(IdElementoDeToken("CUCHILLO"), u[0])) << "no one to stab";
}

// X opens the actions on what lies near the ally: both doors in reach offer passing and leaning
// out; with UN_SOLO_BICHO_INTERESANTE only the first door's; letting X go passes the chosen door.
TEST_F(Consolas, TheActionsListOffersTheDoorsInReachAndLettingGoPassesTheChosenOne) {
  Boton(GATILLO_R, true);
  Toca(BOTON_CURSOR_R);
  Boton(GATILLO_R, false);
  ASSERT_STREQ(Actual(), "COMANDO");
  // The ally's usable mask and the doors' flags below share this bit, which is what makes the
  // doors something he can act on.
  u[0]->m_pInfoAliado->m_uPuedeUsar = FU_TRANSFER_PASAR;
  TInfoPuerta puertas[2];
  std::vector<CBicho*> d;
  for (int i = 0; i < 2; ++i) {
    auto* b = new CBicho;
    b->SetToken(i == 0 ? "PUERTA1" : "PUERTA2");
    b->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
    b->m_pInfoEspecial = &puertas[i];
    puertas[i].m_bCerrada = 0;
    b->m_uFlagsUsable = FU_TRANSFER_PASAR;
    b->m_Pos = {{20.0f + 40.0f * float(i), 0, 0}, &sector};
    m.mundo.MeteBicho(b);
    m.mundo.MeteBichoEnListas(b, FL_LISTA_SELE);
    d.push_back(b);
  }
  m.mundo.AplicaListasDiferidas();
  // Replaces the world's test for what lies in front, so both doors count as ahead whichever way
  // the ally faces. The unary plus turns the lambda into the plain function pointer the service
  // expects.
  test_support::ScopedGlobal<bool(const TVector3&, uint32_t, const TVector3&)> delante{
      g_ServiciosMundo.fnEnRegionFrontal, +[](const TVector3&, uint32_t, const TVector3&) { return true; }};
  Boton(BOTON_X, true);
  ASSERT_EQ(c->GetModo(), CInterfazConsolas::MODO_ACCIONES);
  // An entry of another verb ahead lets each door's rows in.
  ASSERT_EQ(c->GetAcciones().size(), 4u);
  EXPECT_EQ(c->GetAcciones()[0].pFila->eVerbo, V_USA_TRANSFER);
  EXPECT_EQ(c->GetAcciones()[1].pFila->eVerbo, V_ASOMATE_A_TRANSFER);
  EXPECT_NE(c->GetAcciones()[0].pObjetivo, c->GetAcciones()[2].pObjetivo);
  EXPECT_EQ(c->GetAccionElegida(), 0);
  // Noted before the button is released, since the release leaves the actions mode and the order
  // must name the door that was chosen at that moment.
  const CBicho* pPrimera = c->GetAcciones()[0].pObjetivo;
  g_Entregas.clear();
  Boton(BOTON_X, false);
  EXPECT_EQ(c->GetModo(), CInterfazConsolas::MODO_ALIADO);
  ASSERT_EQ(g_Entregas.size(), 1u);
  EXPECT_EQ(g_Entregas[0].orden.eVerbo, V_USA_TRANSFER);
  EXPECT_EQ(g_Entregas[0].orden.u.pBicho, pPrimera);
  entorno.Parametros("[ .DATOS_POR_NOMBRE ( (UN_SOLO_BICHO_INTERESANTE BOOL 1) ) ]");
  // The parameter is read during Init, so the new value takes effect after a second call; the list
  // is then rebuilt by hand because the mode is no longer the actions one.
  ASSERT_EQ(c->Init(s->GetAliados()), 0);
  ASSERT_TRUE(c->GetUnSoloBicho());
  c->ConstruyeAcciones();
  ASSERT_EQ(c->GetAcciones().size(), 2u) << "the first door's two";
  EXPECT_EQ(c->GetAcciones()[0].pObjetivo, c->GetAcciones()[1].pObjetivo);
}

// While the ally is busy the stick turns the console's look three degrees a frame, the
// inclination within its limits, and gives no order.
TEST_F(Consolas, ABusyAllysStickTurnsTheLookInsteadOfWalking) {
  Boton(GATILLO_R, true);
  Toca(BOTON_CURSOR_R);
  Boton(GATILLO_R, false);
  // Its value is not used: a non-null m_pOcupacion is what marks the ally as busy. It is a local,
  // so the pointer is cleared before the test ends.
  int32_t iOcupado = 0;
  u[0]->m_pInfoAliado->m_pOcupacion = &iOcupado;
  EXPECT_TRUE(Frame(120, 0).empty());
  EXPECT_TRUE(Frame(120, 0).empty());
  // Three degrees of a 2^32 turn come to 35791394 units, and two frames have been run.
  EXPECT_EQ(c->GetGiro(), 2u * 35791394u);
  // Forty frames at three degrees would make 120, yet the inclination stops at 30 degrees, each
  // degree being 11930465 units.
  for (int i = 0; i < 40; ++i) Frame(0, -120);
  EXPECT_EQ(int32_t(c->GetInclinacion()), 30 * 11930465) << "held at its limit";
  // A push of 50 would walk an idle ally, being over 32, but the look needs 100.
  Frame(50, 0);
  EXPECT_EQ(c->GetGiro(), 2u * 35791394u) << "a push under 100 turns nothing";
  u[0]->m_pInfoAliado->m_pOcupacion = nullptr;
}

// The faces list holds twenty faces: a twenty-first ally sub-interface is left out with a log line.
TEST(ConsolasCaras, TheFacesListIsCappedAtTwentyWithALogLine) {
  supra::Entorno e;
  e.servicios.e.bConsola = true;
  ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
  ASSERT_EQ(CreaTablaItemsSimples(), 0);
  RegistraSubInterfazMochila();
  std::string texto = "[ .SUBINTERFACES (";
  for (int i = 0; i < 21; ++i) texto += " ( MOCHILA [ .TOKEN COMANDO ] )";
  texto += " ) ]";
  test_support::LogCapture log;
  {
    // The inner scope destroys the interface before the factories are reset and the tables it uses
    // are released.
    CSupraInterfaz s;
    ASSERT_EQ(s.Init(e.Nodo(texto)), 0);
    ASSERT_NE(s.GetConsolas(), nullptr);
    EXPECT_EQ(s.GetConsolas()->GetCaras().size(), 20u);
  }
  EXPECT_NE(log.text.find("WAR: Interfaz de consolas: mas de 20 caras"), std::string::npos) << log.text;
  ReiniciaFabricasSubInterfaz();
  LiberaCursoresLogicosSimples();
}

TEST(TablasConsola, WeaponsGiveTheirVerbsAndItemsNeedTheirEquipmentBit) {
  const int32_t iPistola = IdElementoDeToken("PISTOLA"), iCuchillo = IdElementoDeToken("CUCHILLO");
  const int32_t iGranada = IdElementoDeToken("GRANADA"), iSilbato = IdElementoDeToken("SILBATO");
  EXPECT_EQ(TipoArmaConsola(iPistola), 2);
  EXPECT_EQ(VerboDummyArmaConsola(iPistola), V_DISPARA_PISTOLA_A_DUMMY);
  EXPECT_EQ(VerboBichoArmaConsola(iCuchillo), V_ACUCHILLA);
  EXPECT_EQ(VerboPosicionArmaConsola(iCuchillo), 0);
  // Type 0 does not by itself mean that an item lacks a weapon verb: the grenade has it too, and
  // still gives a verb for a position.
  EXPECT_EQ(TipoArmaConsola(iGranada), 0);
  EXPECT_EQ(VerboPosicionArmaConsola(iGranada), V_LANZA_GRANADA);
  EXPECT_EQ(TipoArmaConsola(iSilbato), 0) << "not a weapon";
  CBicho b;
  TInfoAliado a;
  b.m_pInfoAliado = &a;
  EXPECT_EQ(BuscaItemConsola(&b, iSilbato), nullptr);
  a.m_uPermisos[0] = 1u << 26;
  ASSERT_NE(BuscaItemConsola(&b, iSilbato), nullptr);
  EXPECT_EQ(BuscaItemConsola(&b, iSilbato)->eVerbo, V_USA_SILBATO);
  // Equipment bits run on across 32-bit words, so bit 45 is bit 13 of the second word.
  a.m_uPermisos[1] = 1u << (45 - 32);
  EXPECT_NE(BuscaItemConsola(&b, IdElementoDeToken("PONER_TRAJENIEVE")), nullptr) << "a bit of the second word";
  EXPECT_EQ(GetVerboItemConsola(iPistola), V_DESENFUNDA_PISTOLA);
  const TItemConsola* q = BuscaItemConsola(&b, IdElementoDeToken("QUITAR_TRAJE_BUZO"));
  ASSERT_NE(q, nullptr);
  // Finding an item and being allowed to use it now are separate steps: the entry q stays the
  // same, and PasaItemConsola judges it by the suit being worn at the time of the call.
  a.m_eTraje = TRAJEBUZO;
  EXPECT_TRUE(PasaItemConsola(*q, &b));
  a.m_eTraje = NINGUNTRAJE;
  EXPECT_FALSE(PasaItemConsola(*q, &b));
  // The info block is declared after the unit and so is destroyed before it; clearing the pointer
  // keeps the unit's destructor from meeting a dead object.
  b.m_pInfoAliado = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
