// The in-game interface root: its build from the INTERFAZ record, the selection by key, face,
// band and click, the voice of a multiple selection, the modes and the cursor graphics, and the
// saved section "SUPR".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TablaComandos.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"
#include "SupraPrueba.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

constexpr const char* kComando = "[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ) ]";

// A multiple selection as "Several units at once" will register it: a list of units, and a
// count of the marks it was asked for.
struct MultiplePrueba : SubInterfaz, ISeleccionMultiple {
  CLista<IBicho*> lista;
  int32_t nMarcas = 0;
  CLista<IBicho*>* GetListaBichos() override { return &lista; }
  int32_t AnadeBicho(IBicho* b) override { return b && lista.Anade(b) ? 0 : 1; }
  int32_t QuitaBicho(IBicho* b) override { return lista.BorraElemento(b) ? 0 : 1; }
  bool Contiene(const IBicho* b) const override { return lista.Busca(const_cast<IBicho*>(b)) != nullptr; }
  void MarcaSeleccion() override { ++nMarcas; }
};

struct ConMultiple {
  ConMultiple() {
    RegistraFabricaSubInterfaz(SUBINTERFAZ_MULTIPLE,
                               {[]() -> SubInterfaz* { return new MultiplePrueba(); },
                                [](SubInterfaz& s, const CMsb*, int32_t d) { return s.Init(d, "MULTIPLE"); }});
  }
  ~ConMultiple() { ReiniciaFabricasSubInterfaz(); }
};

struct Supra : ::testing::Test {
  supra::Entorno e;
  CSupraInterfaz s;
  int32_t Init(const char* szNodo = kComando) { return s.Init(e.Nodo(szNodo)); }
  ControlTerminal* C(int32_t iTabla, int32_t iElemento) { return s.GetTerminal().BuscaControl(iTabla, iElemento); }
  // The face animation CARASELECCIONADA was last asked to play: face and sequence.
  std::pair<int32_t, int32_t> CaraPedida() {
    auto* v = dynamic_cast<VentanaControlTerminalSecuencia*>(C(0, ELEM_CARASELECCIONADA)->m_pVentana);
    const TPeticionSecuencia3D* p = v && v->m_pElemento ? v->m_pElemento->GetActual() : nullptr;
    return p ? std::pair{p->iSecuencia, p->iValor} : std::pair{-1, -1};
  }
};

TEST_F(Supra, AnEntryOtherThanMochilaOrChusmaFailsTheBuild) {
  test_support::LogCapture log;
  EXPECT_EQ(Init("[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ( VEHICULO [ ] ) ) ]"), 1);
  EXPECT_FALSE(s.EstaIniciada());
  EXPECT_TRUE(s.GetAliados().empty()) << "everything built is released";
  EXPECT_TRUE(log.contains("VEHICULO"));
}

TEST_F(Supra, TheBuildMakesTheAlliesInKeyOrderWithTheirTablesAndTheMultipleSelectionLast) {
  test_support::LogCapture log;
  ASSERT_EQ(Init("[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN ARTIFICIERO ] ) ( MOCHILA [ .TOKEN COMANDO ] ) ( CHUSMA [ ] ) ) ]"),
            0);
  ASSERT_EQ(s.GetAliados().size(), 2u);
  EXPECT_STREQ(s.GetAliados()[0]->GetNombre(), "COMANDO");
  EXPECT_EQ(s.GetAliados()[0]->GetDueno(), 2) << "its entry's number";
  EXPECT_STREQ(s.GetAliados()[1]->GetNombre(), "ARTIFICIERO");
  EXPECT_EQ(s.GetAliados()[1]->GetDueno(), 1);
  ASSERT_NE(s.GetChusma(), nullptr);
  EXPECT_EQ(s.GetChusma()->GetDueno(), 3);
  ASSERT_NE(s.GetMultiple(), nullptr);
  EXPECT_EQ(s.GetMultiple()->GetDueno(), 4);
  for (int32_t t : {1, 2}) EXPECT_NE(C(t, IdElementoDeToken("MOCHILAARMAS")), nullptr) << t;
  EXPECT_NE(C(3, ELEM_MOCHILA_CHUSMA), nullptr);
  EXPECT_NE(C(4, ELEM_MOCHILA), nullptr);
  EXPECT_NE(C(0, ELEM_CARACOMANDO), nullptr) << "the face button of each ally";
  // The sample's interface has no face for ARTIFICIERO.
  EXPECT_TRUE(log.contains("ERR: No puedo encontrar el Msb de CARAARTIFICIERO"));
  EXPECT_TRUE(log.contains("INF: Interfaz activo: 2 subinterfaces de aliado (COMANDO ARTIFICIERO)"));
  EXPECT_EQ(s.GetTipoActual(), CSupraInterfaz::TIPO_NINGUNO);
  EXPECT_TRUE(C(0, ELEM_OJO)->m_bActivo) << "the principal group shows with the terminal";
  EXPECT_FALSE(C(0, IdElementoDeToken("FONDO_CARAS"))->m_bActivo) << "the faces group waits for a selection";
  EXPECT_EQ(s.GetGraficoCursor(CSupraInterfaz::GC_NORMAL), 1);
  EXPECT_EQ(s.GetGraficoCursor(CSupraInterfaz::GC_MIRAR), 18);
}

TEST_F(Supra, AKeySelectsItsAllyShowsItsTableAndTheStillFace) {
  ASSERT_EQ(Init(), 0);
  EXPECT_FALSE(s.GetTerminal().TablaVisible(1));
  s.SeleccionaAliadoPorTecla('1', false);
  ASSERT_EQ(s.GetActual(), s.GetAliados()[0].get());
  EXPECT_EQ(s.GetTipoActual(), CSupraInterfaz::TIPO_ALIADO);
  EXPECT_TRUE(s.GetTerminal().TablaVisible(1));
  EXPECT_EQ(C(1, ELEM_MOCHILA)->m_pVentana->GetPadre(), e.raiz) << "the backpack's button is seen";
  EXPECT_EQ(CaraPedida(), (std::pair<int32_t, int32_t>{1, 0})) << "COMANDO's QUIETO";
  EXPECT_TRUE(C(0, IdElementoDeToken("FONDO_CARAS"))->m_bActivo) << "the faces group";
  const int32_t iCuenta = s.GetCuentaInquieto();
  EXPECT_GE(iCuenta, 200);
  EXPECT_LE(iCuenta, 400);
  // Keys of squad members the mission does not have, or no squad member at all.
  s.SeleccionaAliadoPorTecla('2', false);
  s.SeleccionaAliadoPorTecla('x', false);
  EXPECT_EQ(s.GetActual(), s.GetAliados()[0].get());
  // The same key with the adding key deselects it; by face it is selected again.
  s.SeleccionaAliadoPorTecla('1', true);
  EXPECT_EQ(s.GetActual(), nullptr);
  s.BotonPulsado(0, ELEM_CARACOMANDO);
  EXPECT_EQ(s.GetActual(), s.GetAliados()[0].get());
  // The fidget: INQUIETO once the countdown runs out, then QUIETO again behind it.
  for (int32_t k = 0; k < iCuenta; ++k) s.Run();
  EXPECT_GE(s.GetCuentaInquieto(), 200);
}

TEST_F(Supra, KeysAndFacesOfSquadMembersAnotherMachineCommandsDoNothing) {
  e.servicios.e.ajenos = {"COMANDO"};
  ASSERT_EQ(Init(), 0);
  s.SeleccionaAliadoPorTecla('1', false);
  s.SeleccionaCara(1);
  s.BotonPulsado(0, ELEM_CARACOMANDO);
  EXPECT_EQ(s.GetActual(), nullptr);
}

TEST_F(Supra, AMultipleSelectionTakesTenUnitsAndOneLeftHandsOverToItsOwn) {
  ConMultiple conMultiple;
  ASSERT_EQ(Init(), 0);
  auto* m = dynamic_cast<MultiplePrueba*>(s.GetMultiple());
  ASSERT_NE(m, nullptr);
  std::vector<CBicho> u(12);
  std::vector<IBicho*> p;
  for (CBicho& b : u) p.push_back(&b);
  s.AnadeAMultiple(p.data(), 12);
  EXPECT_EQ(m->lista.Num(), 10) << "an eleventh unit does not enter";
  EXPECT_EQ(s.GetTipoActual(), CSupraInterfaz::TIPO_MULTIPLE);
  s.AnadeAMultiple(&p[11], 1);
  EXPECT_EQ(m->lista.Num(), 10);
  // Emptied by its own run: the selection is left.
  m->lista.Vacia();
  s.Run();
  EXPECT_EQ(s.GetActual(), nullptr);
}

TEST_F(Supra, TheSavedSectionLoadsAndSavesTheSameBytesAndEqualsTheGolden) {
  ASSERT_EQ(Init(), 0);
  s.SeleccionaAliadoPorTecla('1', false);
  StreamBytes a;
  ASSERT_EQ(s.grabacarga(true, &a), 0);
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/supr/muestra.bin", std::ios::binary);
  const std::vector<uint8_t> golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(a.datos, golden) << "tools/fixtures/make_registros.py writes the golden";
  CSupraInterfaz b;
  ASSERT_EQ(b.grabacarga(false, &a), 0);
  EXPECT_EQ(b.GetActual(), b.GetAliados()[0].get());
  EXPECT_EQ(b.GetTipoActual(), CSupraInterfaz::TIPO_ALIADO);
  EXPECT_TRUE(b.GetTerminal().TablaVisible(1));
  StreamBytes c;
  ASSERT_EQ(b.grabacarga(true, &c), 0);
  EXPECT_EQ(c.datos, a.datos);
  // An interface that was never built saves one byte and reads it back as nothing.
  CSupraInterfaz vacia;
  StreamBytes d;
  vacia.grabacarga(true, &d);
  EXPECT_EQ(d.datos, std::vector<uint8_t>{0});
  EXPECT_EQ(CSupraInterfaz().grabacarga(false, &d), 0);
}

TEST_F(Supra, ALoadedMultipleSelectionIsCurrentAgainAndMarkedSelected) {
  ConMultiple conMultiple;
  ASSERT_EQ(Init(), 0);
  CBicho u1, u2;
  IBicho* p[] = {&u1, &u2};
  s.AnadeAMultiple(p, 2);
  ASSERT_EQ(s.GetTipoActual(), CSupraInterfaz::TIPO_MULTIPLE);
  StreamBytes a;
  ASSERT_EQ(s.grabacarga(true, &a), 0);
  CSupraInterfaz b;
  ASSERT_EQ(b.grabacarga(false, &a), 0);
  auto* m = dynamic_cast<MultiplePrueba*>(b.GetMultiple());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(b.GetActual(), m);
  EXPECT_EQ(m->nMarcas, 1);
}

TEST_F(Supra, BadSectionsAreRefusedAndLeaveNothingBuilt) {
  ASSERT_EQ(Init(), 0);
  s.SeleccionaAliadoPorTecla('1', false);
  StreamBytes a;
  ASSERT_EQ(s.grabacarga(true, &a), 0);
  struct Caso {
    const char* szQue;
    size_t uPos;
    std::vector<uint8_t> bytes;
  } casos[] = {{"tag", 1, {'S', 'U', 'P', 'X'}},
               {"mode 5", 9, {5, 0, 0, 0}},
               {"ally count -1", 7359, {0xFF, 0xFF, 0xFF, 0xFF}},
               {"ally count 0x7FFFFFFF", 7359, {0xFF, 0xFF, 0xFF, 0x7F}},
               {"closing tag", a.datos.size() - 4, {'R', 'P', 'U', 'S'}}};
  for (const Caso& c : casos) {
    StreamBytes m;
    m.datos = a.datos;
    std::copy(c.bytes.begin(), c.bytes.end(), m.datos.begin() + std::ptrdiff_t(c.uPos));
    test_support::LogCapture log;
    CSupraInterfaz b;
    EXPECT_EQ(b.grabacarga(false, &m), 1) << c.szQue;
    EXPECT_FALSE(b.EstaIniciada()) << c.szQue;
    EXPECT_TRUE(b.GetAliados().empty()) << c.szQue;
    EXPECT_TRUE(log.contains("ERR: SUPR")) << c.szQue;
  }
  for (size_t k : {size_t(1), size_t(30), size_t(2000), a.datos.size() - 1}) {
    StreamBytes m;
    m.datos.assign(a.datos.begin(), a.datos.begin() + std::ptrdiff_t(k));
    EXPECT_EQ(CSupraInterfaz().grabacarga(false, &m), 1) << k;
  }
}

TEST_F(Supra, TheModeButtonsAndKeysSwitchModesAndTheirCursorGraphics) {
  ASSERT_EQ(Init(), 0);
  EXPECT_EQ(s.GetCursorGrafico(), 1);
  s.BotonPulsado(0, ELEM_OJO);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_MIRAR);
  EXPECT_EQ(s.GetCursorGrafico(), 18);
  s.BotonPulsado(0, ELEM_OJO);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
  EXPECT_EQ(s.GetModoAnterior(), CSupraInterfaz::MODO_MIRAR);
  // Holding CURSOR_VISTA_A enters the look mode; its release leaves it...
  e.servicios.e.pulsadas = {jv::CURSOR_VISTA_A};
  s.Run();
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_MIRAR);
  e.servicios.e.pulsadas.clear();
  s.Run();
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
  // ... unless the button entered it.
  s.BotonPulsado(0, ELEM_OJO);
  e.servicios.e.pulsadas = {jv::CURSOR_VISTA_A};
  s.Run();
  e.servicios.e.pulsadas.clear();
  s.Run();
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_MIRAR);
  s.EvTeclas(e.servicios.Mensaje({jv::DESACTIVAR_CURSOR_ACTIVO}));
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
  s.BotonPulsado(0, ELEM_CAMARA);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_CAMARA);
  EXPECT_EQ(s.GetCursorGrafico(), 16);
  s.BotonPulsadoAlt(0, ELEM_CAMARA);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
  s.BotonPulsado(0, ELEM_MAPA);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_MAPA);
  s.Run();
  EXPECT_TRUE(C(0, ELEM_MAPA)->m_pVentana->m_uFlags & VentanaControlTerminal::FL_RESALTADO) << "pressed by its mode";
  s.BotonPulsadoAlt(1, ELEM_MAPA);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_MAPA) << "the other press of a sub-interface's button is ignored";
  s.SetCuaderno(std::make_unique<ManejadorModoRaton>());
  s.BotonPulsado(0, ELEM_CUADERNO);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_CUADERNO);
  // The look keys' mode shows its own graphic; the terminal is toggled by its key.
  e.servicios.e.pulsadas = {jv::CURSOR_CAMARA_LEFT};
  s.EvTeclas(e.servicios.Mensaje({jv::TOGGLE_INTERFAZ}));
  EXPECT_EQ(s.GetCursorGrafico(), 2);
  EXPECT_FALSE(s.GetTerminalVisible());
  EXPECT_FALSE(C(0, ELEM_OJO)->m_bActivo);
}

// The notebook mode hands the window manager's input to the notebook, which comes with the manual
// and objectives book. Without it the CUADERNO button is not offered and its press enters no mode
// (the clicks on the world keep walking); with it the button enters the mode and leaves it again,
// as the other mode buttons do, and so do the right release and DESACTIVAR_CURSOR_ACTIVO.
TEST_F(Supra, TheNotebookButtonTogglesItsModeAndWithoutANotebookEntersNone) {
  ASSERT_EQ(Init(), 0);
  s.SeleccionaAliadoPorTecla('1', false);
  s.Run();
  EXPECT_FALSE(C(0, ELEM_CUADERNO)->m_bDisponible) << "no notebook: no button";
  test_support::LogCapture log;
  s.BotonPulsado(0, ELEM_CUADERNO);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
  EXPECT_TRUE(log.contains("INF: No hay cuaderno en esta mision"));
  s.SetCuaderno(std::make_unique<ManejadorModoRaton>());
  s.Run();
  EXPECT_TRUE(C(0, ELEM_CUADERNO)->m_bDisponible);
  s.BotonPulsado(0, ELEM_CUADERNO);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_CUADERNO);
  s.Run();
  EXPECT_TRUE(C(0, ELEM_CUADERNO)->m_pVentana->m_uFlags & VentanaControlTerminal::FL_RESALTADO) << "pressed by its mode";
  s.BotonPulsado(0, ELEM_CUADERNO);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL) << "pressed again, the mode is left";
  EXPECT_EQ(s.GetModoAnterior(), CSupraInterfaz::MODO_CUADERNO);
  s.Run();
  EXPECT_FALSE(C(0, ELEM_CUADERNO)->m_pVentana->m_uFlags & VentanaControlTerminal::FL_RESALTADO);
  // The other ways out.
  TEventoInput suelta;
  suelta.iTipo = EVI_RBUTTONUP;
  TEventoVisor ev;
  ev.pEvento = &suelta;
  s.BotonPulsado(0, ELEM_CUADERNO);
  s.EvVisor_Click(ev);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
  s.BotonPulsado(0, ELEM_CUADERNO);
  s.EvTeclas(e.servicios.Mensaje({jv::DESACTIVAR_CURSOR_ACTIVO}));
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
  s.BotonPulsado(0, ELEM_CUADERNO);
  s.BotonPulsadoAlt(0, ELEM_CUADERNO);
  EXPECT_EQ(s.GetModo(), CSupraInterfaz::MODO_NORMAL);
}

// Deselecting (the key 0) leaves no sub-interface current: his backpack's table and the selected
// face go; the faces of the squad and the mode buttons stay. Selecting another sub-interface hides
// the table of the one before, whose buttons would lie under the new ones.
TEST_F(Supra, DeselectingHidesTheBackpackAndTheSelectedFaceAndKeepsTheFaces) {
  ASSERT_EQ(Init(), 0);
  s.Run();
  ControlTerminal* cara = C(0, ELEM_CARACOMANDO);
  ASSERT_NE(cara, nullptr);
  EXPECT_EQ(cara->m_pVentana->GetPadre(), e.raiz) << "the squad's face from the start";
  s.SeleccionaAliadoPorTecla('1', false);
  s.Run();
  EXPECT_TRUE(s.GetTerminal().TablaVisible(1));
  EXPECT_EQ(C(0, ELEM_CARASELECCIONADA)->m_pVentana->GetPadre(), e.raiz);
  s.Deselecciona();
  s.Run();
  EXPECT_EQ(s.GetActual(), nullptr);
  EXPECT_FALSE(s.GetTerminal().TablaVisible(1));
  EXPECT_EQ(C(1, ELEM_MOCHILA)->m_pVentana->GetPadre(), nullptr) << "his backpack goes";
  EXPECT_EQ(C(0, ELEM_CARASELECCIONADA)->m_pVentana->GetPadre(), nullptr) << "the selected face goes";
  EXPECT_EQ(cara->m_pVentana->GetPadre(), e.raiz) << "the squad's faces stay";
  EXPECT_EQ(C(0, ELEM_OJO)->m_pVentana->GetPadre(), e.raiz);
}

// ---- with a world: the squad's units ----

// A unit that keeps the kinds of the impacts it is sent (and takes no harm from them).
struct BichoGolpeado : CBicho {
  std::vector<int32_t> golpes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_ERES_IMPACTADO) return CBicho::RecibeMensaje(iMensaje, iParam);
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    golpes.push_back(m && m->pImpacto ? m->pImpacto->iTipo : -1);
    return 0;
  }
};

struct SupraMundo : Supra {
  EntornoMundo entorno;
  MundoPublicado m;
  std::vector<CBicho*> u;
  TInfoAliado info;
  SupraMundo() {
    for (const char* sz : {"COMANDO", "FRANCOTIRADOR", "RATERO"}) {
      auto* b = new BichoGolpeado;
      b->SetToken(sz);
      b->m_uFlagsCursor = FL_CUR_MANEJABLE;
      m.mundo.MeteBicho(b);
      u.push_back(b);
    }
    m.mundo.AplicaListasDiferidas();
    RellenaListaAliados(m.mundo);
  }
  ~SupraMundo() override { VaciaListaAliados(); }
  void Escucha() {
    s.GetSonidosESA().Carga({"COMANDO", "FRANCOTIRADOR", "RATERO"}, R"([
      .COMANDO [ .MOVIMIENTO [ .NORMAL [ .MULTIPLE ( ( COM.WAV ) ) ] ] .SELECCION [ .NORMAL [ .SIMPLE ( ( SEL.WAV ) ) ] ] ]
      .FRANCOTIRADOR [ .MOVIMIENTO [ .NORMAL [ .MULTIPLE ( ( FRA.WAV ) ) ] ] ]
      .RATERO [ .MOVIMIENTO [ .NORMAL [ .MULTIPLE ( ( RAT.WAV ) ) ] ] ]
      .CHUSMA_01 [ .LIBRE [ .NORMAL [ .SIMPLE ( ( X ) ) ] ] ] .CHUSMA_02 [ .LIBRE [ .NORMAL [ .SIMPLE ( ( Y ) ) ] ] ] ])");
  }
};

TEST_F(SupraMundo, OneVoiceAnswersThreeOrdersOfAGroupAndTheNextOrderTheNextUnit) {
  ConMultiple conMultiple;
  ASSERT_EQ(Init("[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ( MOCHILA [ .TOKEN FRANCOTIRADOR ] )"
                 " ( MOCHILA [ .TOKEN RATERO ] ) ) ]"),
            0);
  Escucha();
  ASSERT_TRUE(s.GetSonidosESA().EstaCargado());
  IBicho* p[] = {u[0], u[1], u[2]};
  s.AnadeAMultiple(p, 3);
  ASSERT_EQ(s.GetTipoActual(), CSupraInterfaz::TIPO_MULTIPLE);
  // An empty selection has no speaker.
  auto* m = dynamic_cast<MultiplePrueba*>(s.GetMultiple());
  m->lista.Vacia();
  s.TocaSonidoESA(u[0], ESA_MOVIMIENTO);
  EXPECT_TRUE(e.servicios.e.tocados.empty());
  for (IBicho* b : p) m->lista.Anade(b);
  for (int k = 0; k < 4; ++k) {
    e.servicios.e.bSonando = false;
    s.TocaSonidoESA(u[0], ESA_MOVIMIENTO);
  }
  EXPECT_EQ(e.servicios.e.tocados, (std::vector<std::string>{"ESA\\COM.WAV", "ESA\\FRA.WAV"}));
}

// From one sub-interface to another only the new one's table is shown: the backpack's buttons
// and the multiple selection's lie in the same places of the bar.
TEST_F(SupraMundo, ASelectionShowsOnlyTheCurrentSubInterfacesTable) {
  ConMultiple conMultiple;
  ASSERT_EQ(Init("[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ( MOCHILA [ .TOKEN FRANCOTIRADOR ] ) ) ]"), 0);
  s.SeleccionaAliadoPorTecla('1', false);
  const int32_t iComando = s.GetActual()->GetDueno();
  EXPECT_TRUE(s.GetTerminal().TablaVisible(iComando));
  s.SeleccionaAliadoPorTecla('2', false);
  EXPECT_FALSE(s.GetTerminal().TablaVisible(iComando));
  EXPECT_TRUE(s.GetTerminal().TablaVisible(s.GetActual()->GetDueno()));
  IBicho* ap[2] = {u[0], u[1]};
  s.AnadeAMultiple(ap, 2);
  ASSERT_EQ(s.GetActual(), s.GetMultiple());
  for (const auto& a : s.GetAliados()) EXPECT_FALSE(s.GetTerminal().TablaVisible(a->GetDueno())) << a->GetNombre();
  EXPECT_TRUE(s.GetTerminal().TablaVisible(s.GetMultiple()->GetDueno()));
}

TEST_F(SupraMundo, AClickOnAnAllySelectsItUnlessTheSensitiveKeyIsHeld) {
  ASSERT_EQ(Init("[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ( MOCHILA [ .TOKEN RATERO ] ) ) ]"), 0);
  Escucha();
  TInfoPickVisor pick;
  pick.pBicho = u[2];
  s.GuardaClick(pick);
  EXPECT_EQ(s.GetCursorGrafico(), 11) << "an ally under the pointer";
  e.servicios.e.pulsadas = {jv::CURSOR_SENSIBLE};
  s.EvTeclas(e.servicios.Mensaje({jv::USAR_CURSOR_ACTIVO}));
  EXPECT_EQ(s.GetActual(), nullptr);
  e.servicios.e.pulsadas.clear();
  s.EvTeclas(e.servicios.Mensaje({jv::USAR_CURSOR_ACTIVO}));
  ASSERT_NE(s.GetActual(), nullptr);
  EXPECT_STREQ(s.GetActual()->GetNombre(), "RATERO");
  EXPECT_TRUE(e.servicios.e.tocados.empty()) << "no ally record: no reply";
  // With its ally record the selection answers, unless the record's bit 0x20 is set.
  u[0]->m_pInfoAliado = &info;
  s.SeleccionaAliadoPorTecla('1', false);
  EXPECT_EQ(e.servicios.e.tocados, std::vector<std::string>{"ESA\\SEL.WAV"});
  info.m_uEstado = 0x20;
  e.servicios.e.bSonando = false;
  s.SeleccionaAliadoPorTecla('1', false);
  EXPECT_EQ(e.servicios.e.tocados.size(), 1u);
  u[0]->m_pInfoAliado = nullptr;
  EXPECT_EQ(s.BichoDe(s.GetAliados()[0].get()), u[0]) << "the roster unit of the ally's name";
  EXPECT_EQ(s.GetSubInterfazDeBicho(u[2]), s.GetAliados()[1].get());
}

// The developer's test impact on the squad member of a command key: kind 15, or 13 while ENTER is
// held; nothing outside the developer mode.
TEST_F(SupraMundo, TheTestImpactHitsTheKeysSquadMemberWithTheEnterKeysKind) {
  ASSERT_EQ(Init(), 0);
  auto& comando = *static_cast<BichoGolpeado*>(u[0]);
  s.GolpeaAliado('1');
  EXPECT_TRUE(comando.golpes.empty()) << "not in the developer mode";
  g_ServiciosMision.fnModoDesarrollo = [] { return true; };
  s.GolpeaAliado('1');
  auto ventana = platform::Window::create({"velta", 64, 48, false});
  ASSERT_NE(ventana, nullptr) << platform::Window::last_error();
  platform::pump_messages(*ventana);
  platform::reset_input_state();
  platform::inject::key(*ventana, platform::vk::RETURN, true);
  platform::pump_messages(*ventana);
  s.GolpeaAliado('1');
  platform::reset_input_state();
  EXPECT_EQ(comando.golpes, (std::vector<int32_t>{15, 13}));
  EXPECT_TRUE(static_cast<BichoGolpeado*>(u[2])->golpes.empty()) << "only the key's squad member";
}

// A German told of his death by the developer's kill, and the mission logic that counts it.
struct AlemanMatable : CBicho {
  int32_t nCalaveras = 0;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_CALAVERA) ++nCalaveras;
    return CBicho::RecibeMensaje(iMensaje, iParam);
  }
};
struct IntendenciaMuertes : IIntendencia {
  std::vector<IBicho*> muertos;
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  void NotificaMuerteBicho(IBicho* b) override { muertos.push_back(b); }
};

// The developer's kill, by the key (the whole list) and by the kill mode's click: only Germans
// no player commands, each once, through the death path; nothing outside the developer mode.
TEST_F(SupraMundo, TheDevelopersKillTakesEveryUncommandedGermanThroughTheDeathPath) {
  ASSERT_EQ(Init(), 0);
  IntendenciaMuertes intendencia;
  m.mundo.m_pIntendencia = &intendencia;
  std::vector<AlemanMatable*> alemanes;
  for (uint32_t uCursor : {0u, uint32_t(FL_CUR_MANEJABLE), 0u}) {
    auto* b = new AlemanMatable;
    b->SetToken(("ALEMAN_" + std::to_string(alemanes.size())).c_str());
    b->m_eBando = ALEMAN;
    b->m_uFlagsCursor = uCursor;
    m.mundo.MeteBicho(b);
    m.mundo.MeteBichoEnListas(b, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_EJEC);
    alemanes.push_back(b);
  }
  m.mundo.AplicaListasDiferidas();
  std::vector<IBicho*> lista{u[0], alemanes[0], alemanes[1]};
  s.MataAlemanes(lista);
  EXPECT_FALSE(alemanes[0]->m_uFlagsBicho & FL_BICHO_MUERTO) << "not in the developer mode";

  g_ServiciosMision.fnModoDesarrollo = [] { return true; };
  s.MataAlemanes(lista);
  s.MataAlemanes(lista);
  m.mundo.AplicaListasDiferidas();
  const AlemanMatable& muerto = *alemanes[0];
  EXPECT_TRUE(muerto.m_uFlagsBicho & FL_BICHO_MUERTO);
  EXPECT_EQ(muerto.m_bVisible, 0) << "hidden";
  EXPECT_EQ(muerto.m_uFlagsListas & (FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_EJEC), 0) << "out of the world's lists";
  EXPECT_EQ(muerto.nCalaveras, 1) << "told once, however often the key fires";
  EXPECT_FALSE(alemanes[1]->m_uFlagsBicho & FL_BICHO_MUERTO) << "a German a player commands";
  EXPECT_FALSE(u[0]->m_uFlagsBicho & FL_BICHO_MUERTO) << "an ally";

  // The kill mode (sensitive and camera keys held): a left press on a German kills him.
  e.servicios.e.pulsadas = {jv::CURSOR_SENSIBLE, jv::CURSOR_CAMARA};
  TEventoInput pulsacion;
  pulsacion.iTipo = EVI_LBUTTONDOWN;
  TInfoPickVisor pick;
  pick.pBicho = alemanes[2];
  TEventoVisor ev;
  ev.pEvento = &pulsacion;
  ev.pPick = &pick;
  s.EvVisor_Click(ev);
  EXPECT_TRUE(alemanes[2]->m_uFlagsBicho & FL_BICHO_MUERTO);
  EXPECT_EQ(intendencia.muertos, (std::vector<IBicho*>{alemanes[0], alemanes[2]}));
  m.mundo.m_pIntendencia = nullptr;
}

// The terminal's developer switches: the outlines off and the terminal drawn at the start; each
// flips; a new layout starts them again.
TEST_F(Supra, TheTerminalsOutlineAndDrawingSwitchesFlipAndStartAgainWithTheLayout) {
  EXPECT_TRUE(s.GetDibujaTerminal()) << "no terminal built reads drawn";
  ASSERT_EQ(Init(), 0);
  EXPECT_FALSE(s.GetContornos());
  EXPECT_TRUE(s.GetDibujaTerminal());
  s.ConmutaContornos();
  s.ConmutaDibujaTerminal();
  EXPECT_TRUE(s.GetContornos());
  EXPECT_TRUE(s.GetTerminal().DibujaContornos());
  EXPECT_FALSE(s.GetDibujaTerminal());
  EXPECT_FALSE(s.GetTerminal().Visible()) << "the controls draw nothing";
  s.ConmutaDibujaTerminal();
  EXPECT_TRUE(s.GetTerminal().Visible());
  s.ConmutaDibujaTerminal();
  ASSERT_EQ(Init(), 0);
  EXPECT_FALSE(s.GetContornos());
  EXPECT_TRUE(s.GetDibujaTerminal());
  EXPECT_TRUE(s.GetTerminal().Visible());
}

}  // namespace

}  // namespace VELTA_UNICO
