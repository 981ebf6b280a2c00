// The inventory screen over two squad members' grids, driven by the mouse as a player does: it
// opens on a member's grid and a partner's beside it; a dragged object dropped on its own grid
// is placed there, dropped on the partner's is handed over, and each change leaves as that
// member's order; a person who is no ally keeps his objects.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/EventoInput.h"
#include "Interfaz/ControlConsolaInventario.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/InterfazInventario.h"
#include "Interfaz/Inventario.h"
#include "Interfaz/InventarioVentanas.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Platform/Keys.h"
#include "Support/GlobalScope.h"
#include "SupraPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

struct TEntregaInv {
  std::string token;
  TVerbo eVerbo;
  TOrdenUsuario orden;
};
std::vector<TEntregaInv> g_EntregasInv;

constexpr const char* kInterfaz = "[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ( MOCHILA [ .TOKEN ESPIA ] ) ) ]";

// The world global hidden while it lives.
struct ScopedWorldless {
  CMundo* antes = g_pMundo;
  ScopedWorldless() { g_pMundo = nullptr; }
  ~ScopedWorldless() { g_pMundo = antes; }
};

struct PantallaInventario : ::testing::Test {
  supra::Entorno e;
  EntornoMundo entorno;
  MundoPublicado m;
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  std::deque<TInfoAliado> infos;
  CBicho *comando = nullptr, *espia = nullptr, *pistola = nullptr;
  std::unique_ptr<InterfazInventario> pantalla;

  CBicho* Unidad(const char* szToken) {
    auto* b = new CBicho;
    b->SetToken(szToken);
    b->m_pInfoAliado = &infos.emplace_back();
    b->m_uFlagsCursor = FL_CUR_MANEJABLE;
    b->m_eBandoInicial = ALIADO;
    b->AseguraInventario();  // the squad type's grid
    EXPECT_NE(b->m_pCuadricula, nullptr) << szToken;
    m.mundo.MeteBicho(b);
    return b;
  }
  void SetUp() override {
    ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
    ASSERT_EQ(CreaCursoresLogicosMulti(), 0);
    ASSERT_EQ(CreaTablaItemsSimples(), 0);
    ASSERT_EQ(CreaTablaItemsMulti(), 0);
    RegistraSubInterfazMochila();
    RegistraSubInterfazMultiple();
    SubInterfaz::s_fnEntrega = [](IBicho* p, const TOrdenUsuario& o) {
      g_EntregasInv.push_back({p ? p->m_szToken : "", o.eVerbo, o});
    };
    g_EntregasInv.clear();
    comando = Unidad("COMANDO");
    espia = Unidad("ESPIA");
    pistola = new CBicho;
    pistola->SetToken("PISTOLA");
    pistola->m_pInfoCuadricula = new TInfoCuadricula{1, 2, 0};
    m.mundo.MeteBicho(pistola);
    ASSERT_EQ(comando->m_pCuadricula->AnadeEn(pistola, 0, 0, false), 0);
    m.mundo.AplicaListasDiferidas();
    RellenaListaAliados(m.mundo);
    auto p = std::make_unique<CSupraInterfaz>();
    ASSERT_EQ(p->Init(e.Nodo(kInterfaz)), 0);
    juego.SetSupraInterfaz(std::move(p));
    pantalla = std::make_unique<InterfazInventario>(e.recursos);
    ASSERT_EQ(pantalla->Init(), 0);
  }
  void TearDown() override {
    pantalla.reset();
    juego.SetSupraInterfaz(nullptr);
    for (CBicho* b : {comando, espia}) b->m_pInfoAliado = nullptr;
    SubInterfaz::s_fnEntrega = nullptr;
    ReiniciaFabricasSubInterfaz();
    VaciaListaAliados();
    LiberaCursoresLogicosMulti();
    LiberaCursoresLogicosSimples();
  }
  void Raton(int32_t iTipo, int32_t x, int32_t y) {
    TEventoInput ev;
    ev.iTipo = iTipo;
    ev.a = x, ev.b = y;
    pantalla->Evento(ev);
  }
  // The middle of a cell of the main grid (bPareja: of the partner's).
  static std::pair<int32_t, int32_t> Celda(int32_t c, int32_t r, bool bPareja) {
    const int32_t x0 = bPareja ? InterfazInventario::X_PAREJA : InterfazInventario::X_PRINCIPAL;
    return {x0 + InterfazInventario::ORIGEN_X + c * InterfazInventario::TAM_CELDA + 25,
            InterfazInventario::Y_CUADRICULAS + InterfazInventario::ORIGEN_Y + r * InterfazInventario::TAM_CELDA + 25};
  }
  // The pistol's top cell clicked, then the pointer taken to that cell and clicked there.
  void Arrastra(int32_t c, int32_t r, bool bPareja) {
    const auto [x0, y0] = Celda(0, 0, false);
    Raton(EVI_MOUSEMOVE, x0, y0);
    Raton(EVI_LBUTTONDOWN, x0, y0);
    Raton(EVI_LBUTTONUP, x0, y0);
    ASSERT_EQ(pantalla->GetArrastrado(), pistola);
    ASSERT_EQ(pantalla->GetModo(), InterfazInventario::MODO_ARRASTRANDO);
    // The pointer holds the object by its middle: a 1 x 2 object's top cell is half a cell up.
    const auto [x, y] = Celda(c, r, bPareja);
    Raton(EVI_MOUSEMOVE, x, y + 25);
    Raton(EVI_LBUTTONDOWN, x, y + 25);
    Raton(EVI_LBUTTONUP, x, y + 25);
  }
};

TEST_F(PantallaInventario, ItOpensOnAMembersGridWithAPartnerBeside) {
  ASSERT_EQ(pantalla->Abre(comando, true, true), 0);
  ASSERT_NE(pantalla->GetPrincipal(), nullptr);
  EXPECT_EQ(pantalla->GetPrincipal()->GetDueno(), comando);
  EXPECT_EQ(pantalla->GetDisposicion(), InterfazInventario::DISP_UNA_ALIADO);
  ASSERT_EQ(pantalla->AbrePareja(espia), 0);
  EXPECT_EQ(pantalla->GetPareja()->GetDueno(), espia);
  EXPECT_EQ(pantalla->GetDisposicion(), InterfazInventario::DISP_DOS_ALIADO);
  CBicho sinCuadricula;
  EXPECT_EQ(pantalla->AbrePareja(&sinCuadricula), 1) << "a unit without a grid";
}

// A drop on the object's own grid places it there (the top-left cell of its footprint); one on
// the partner's grid hands it over; each is the member's order naming the cell.
TEST_F(PantallaInventario, ADropPlacesTheObjectOrHandsItOverByTheMembersOrder) {
  ASSERT_EQ(pantalla->Abre(comando, true, true), 0);
  ASSERT_EQ(pantalla->AbrePareja(espia), 0);
  struct Caso {
    const char* szQue;
    int32_t c, r;
    bool bPareja;
    TVerbo eVerbo;
  } casos[] = {{"its own grid", 2, 3, false, V_COLOCA_OBJETO}, {"the partner's", 1, 1, true, V_PASA_OBJETO}};
  for (const Caso& k : casos) {
    g_EntregasInv.clear();
    Arrastra(k.c, k.r, k.bPareja);
    ASSERT_EQ(g_EntregasInv.size(), 1u) << k.szQue;
    EXPECT_EQ(g_EntregasInv[0].token, "COMANDO") << k.szQue;
    EXPECT_EQ(g_EntregasInv[0].eVerbo, k.eVerbo) << k.szQue;
    EXPECT_EQ(pantalla->GetArrastrado(), nullptr) << k.szQue;
    EXPECT_EQ(pantalla->GetModo(), InterfazInventario::MODO_NINGUNO) << k.szQue;
    const auto& info = g_EntregasInv[0].orden.u.InfoObjeto;
    EXPECT_EQ(info.aiValores[0], k.c) << k.szQue;
    EXPECT_EQ(info.aiValores[1], k.r) << k.szQue;
    EXPECT_EQ(info.apBicho[k.bPareja ? 2 : 1], pistola) << k.szQue;
    EXPECT_EQ(info.apBicho[0], k.bPareja ? espia : comando) << k.szQue;
  }
}

// A drop over one object in the way swaps them: the order is given and that object is dragged
// in its turn; Escape while dragging leaves the screen open.
TEST_F(PantallaInventario, ADropOverOneObjectSwapsThemAndEscapeWhileDraggingKeepsTheScreen) {
  auto* tabaco = new CBicho;
  tabaco->SetToken("TABACO");
  tabaco->m_pInfoCuadricula = new TInfoCuadricula{1, 1, 0};
  m.mundo.MeteBicho(tabaco);
  m.mundo.AplicaListasDiferidas();
  ASSERT_EQ(comando->m_pCuadricula->AnadeEn(tabaco, 2, 3, false), 0);
  ASSERT_EQ(pantalla->Abre(comando, true, true), 0);
  Arrastra(2, 2, false);
  ASSERT_EQ(g_EntregasInv.size(), 1u);
  EXPECT_EQ(g_EntregasInv[0].eVerbo, V_COLOCA_OBJETO);
  EXPECT_EQ(pantalla->GetArrastrado(), tabaco) << "the object in the way is picked up";
  EXPECT_EQ(pantalla->GetModo(), InterfazInventario::MODO_ARRASTRANDO);
  TEventoInput esc;
  esc.iTipo = EVI_KEYDOWN;
  esc.a = platform::vk::ESCAPE;
  pantalla->Evento(esc);
  EXPECT_NE(pantalla->GetPrincipal(), nullptr) << "still open";
  EXPECT_EQ(pantalla->GetArrastrado(), tabaco);
}

// A click on an object offers its kind's page (on the kind's first showing only); examining
// shows the object's own picture when it names one, else forces the kind's page.
std::vector<std::string> g_PaginasInv, g_ImagenesInv;

TEST_F(PantallaInventario, AClickOffersTheKindsPageOnceAndExaminingShowsThePictureOrThePage) {
  test_support::ScopedValue<TServiciosMundoVisores> visores{g_ServiciosMundoVisores, [] {
                                                              TServiciosMundoVisores v = g_ServiciosMundoVisores;
                                                              v.fnMuestraManual = [](const char* sz) { g_PaginasInv.push_back(sz); };
                                                              v.fnMuestraImagen = [](const char* sz) { g_ImagenesInv.push_back(sz); };
                                                              return v;
                                                            }()};
  g_PaginasInv.clear();
  g_ImagenesInv.clear();
  pistola->m_eTipoInfoEspecial = INFO_ESPECIAL_PISTOLA;
  pistola->m_uFlagsCogible = FC_ARMA;
  ASSERT_EQ(pantalla->Abre(comando, true, true), 0);
  const auto celda = Celda(0, 0, false);
  const int32_t x = celda.first, y = celda.second;
  const auto click = [&] {
    Raton(EVI_MOUSEMOVE, x, y);
    Raton(EVI_LBUTTONDOWN, x, y);
    Raton(EVI_LBUTTONUP, x, y);
  };
  click();  // picked up
  ASSERT_EQ(pantalla->GetModo(), InterfazInventario::MODO_ARRASTRANDO);
  Raton(EVI_MOUSEMOVE, x, y + 25);
  Raton(EVI_LBUTTONDOWN, x, y + 25);
  Raton(EVI_LBUTTONUP, x, y + 25);  // put back
  ASSERT_EQ(pantalla->GetModo(), InterfazInventario::MODO_NINGUNO);
  click();
  EXPECT_EQ(g_PaginasInv, std::vector<std::string>{"PISTOLA"}) << "once per kind";
  Raton(EVI_LBUTTONDOWN, x, y + 25);
  Raton(EVI_LBUTTONUP, x, y + 25);
  pantalla->AccionBoton(InterfazInventario::BOTON_EXAMINAR);
  click();
  EXPECT_EQ(g_PaginasInv, (std::vector<std::string>{"PISTOLA", "PISTOLA"})) << "examining forces it";
  pistola->m_pszJpg = new char[32];
  std::strcpy(pistola->m_pszJpg, "PISTOLA.JPG");
  pantalla->AccionBoton(InterfazInventario::BOTON_EXAMINAR);
  click();
  EXPECT_EQ(g_ImagenesInv, std::vector<std::string>{"DATA\\OBJETOSESPECIALES\\PISTOLA.JPG"});
  EXPECT_EQ(g_PaginasInv.size(), 2u) << "the picture instead of the page";
}

// A person who is no ally gives nothing up: the dragged object goes back to its cell, no order.
TEST_F(PantallaInventario, APersonWhoIsNoAllyKeepsHisObjects) {
  comando->m_pInfoAliado = nullptr;
  comando->m_uFlagsCursor = 0;
  comando->m_eBandoInicial = NEUTRAL;
  comando->m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT;
  ASSERT_EQ(pantalla->Abre(comando, false, false), 0);
  ASSERT_EQ(pantalla->GetDisposicion(), InterfazInventario::DISP_UNA_PERSONA);
  Arrastra(2, 3, false);
  EXPECT_TRUE(g_EntregasInv.empty());
  EXPECT_EQ(pantalla->GetArrastrado(), nullptr);
  EXPECT_EQ(comando->m_pCuadricula->Entrada(pistola)->iColumna, 0) << "back in its cell";
}

// The host's library set: the screen's own INVENTARIO.GRL, the squad's grid background once for
// both members and the pistol's picture library; a host that never started releases nothing.
TEST_F(PantallaInventario, TheHostLoadsEachLibraryOnceAndAnUnstartedHostReleasesNothing) {
  Inventario nunca;
  nunca.Libera();
  EXPECT_FALSE(nunca.EstaInicializado());
  pistola->m_pInfoCuadricula->iClase = GetIndiceClaseObjeto("CPISTOLA");
  ASSERT_GE(pistola->m_pInfoCuadricula->iClase, 0);
  Inventario host;
  ASSERT_EQ(host.Init(), 0);
  EXPECT_TRUE(host.EstaInicializado());
  EXPECT_EQ(host.GetLibrerias()->NumLibrerias(), 3) << "INVENTARIO, CUADRIC and CPISTOLA";
  EXPECT_NE(host.GetLibrerias()->BuscaGrafico("CPISTOLA"), nullptr);
  EXPECT_NE(host.GetLibrerias()->BuscaGrafico("CUADRIC"), nullptr);
  EXPECT_NE(host.GetInterfaz(), nullptr);
  // Without units the screen's own library still loads and the screen starts.
  ScopedWorldless sinMundo;
  Inventario vacio;
  ASSERT_EQ(vacio.Init(), 0);
  EXPECT_EQ(vacio.GetLibrerias()->NumLibrerias(), 1);
}

// ---- the pad's handler ----

TDatosActualesJoy g_PadInv{};
std::vector<std::string> g_SonidosInv;

// The screen in console mode, its pad handler driven by the buttons as the pad reports them; the
// pistol (1 x 2) at the main grid's corner, a pack of cigarettes two cells to its right.
struct PantallaInventarioPad : PantallaInventario {
  CBicho* tabaco = nullptr;
  void SetUp() override {
    e.servicios.e.bConsola = true;
    PantallaInventario::SetUp();
    g_ServiciosInterfaz.fnDatosPad = [](TDatosActualesJoy& p) {
      p = g_PadInv;
      return true;
    };
    InterfazInventario::s_fnSuena = [](const char* sz) { g_SonidosInv.emplace_back(sz); };
    ASSERT_TRUE(pantalla->EsConsola());
    tabaco = new CBicho;
    tabaco->SetToken("TABACO");
    tabaco->m_pInfoCuadricula = new TInfoCuadricula{1, 1, 0};
    m.mundo.MeteBicho(tabaco);
    m.mundo.AplicaListasDiferidas();
    ASSERT_EQ(comando->m_pCuadricula->AnadeEn(tabaco, 2, 0, false), 0);
  }
  void TearDown() override {
    InterfazInventario::s_fnSuena = nullptr;
    PantallaInventario::TearDown();
  }
  void Abre() {
    if (pantalla->GetPrincipal()) pantalla->Cierra();
    ASSERT_EQ(pantalla->Abre(comando, true, true), 0);
    ASSERT_EQ(pantalla->AbrePareja(espia), 0);
  }
  // One pad event with these buttons held besides it.
  void Pad(int32_t iTipo, int32_t iBoton, std::initializer_list<int32_t> sujetos = {}) {
    g_PadInv = TDatosActualesJoy{};
    for (int32_t b : sujetos) g_PadInv.aBotones[b] = 1;
    g_PadInv.aBotones[iBoton] = iTipo == EVI_JOYDOWN;
    TEventoInput ev;
    ev.iTipo = iTipo;
    ev.a = iBoton;
    pantalla->GetControlConsola()->EvPad(ev);
  }
  // The grid, object and cell of the selection or cursor, and the handler's state; or "closed".
  std::string Estado() {
    if (!pantalla->GetPrincipal()) return "closed";
    const CBicho* sel = pantalla->GetSeleccionadoConsola();
    const CControlConsolaInventario* c = pantalla->GetControlConsola();
    return std::string(pantalla->GetCuadriculaConsola() == pantalla->GetPareja() ? "partner " : "main ") +
           (sel ? sel->m_szToken : "-") + " " + std::to_string(pantalla->GetColumnaConsola()) + "," +
           std::to_string(pantalla->GetFilaConsola()) +
           (c->GetEstado() == CControlConsolaInventario::LLEVANDO ? " carrying" : " selecting");
  }
  std::string Ordenes() {
    std::string t;
    for (const TEntregaInv& o : g_EntregasInv) t += (t.empty() ? "" : " ") + std::string(GetFilaVerbo(o.eVerbo) ? GetFilaVerbo(o.eVerbo)->szNombre : "?");
    return t;
  }
};

// Every button of both states, with the modifier or the second held button, and releases: the
// action taken and the state after it. 9 alone is the partners' panel's, never the close.
TEST_F(PantallaInventarioPad, EachButtonOfBothStatesDoesItsOneThing) {
  const int32_t kSuelta = EVI_JOYUP;
  struct Caso {
    bool bLlevando;  // the pistol picked up first
    int32_t iTipo, iBoton;
    std::initializer_list<int32_t> sujetos;
    const char* szEstado;
    const char* szOrdenes;
    const char* szSonidos;
  } casos[] = {
      {false, EVI_JOYDOWN, BOTON_A, {}, "partner - 0,0 selecting", "", ""},
      {false, EVI_JOYDOWN, BOTON_X, {}, "main PISTOLA 0,0 carrying", "", "ENGN"},
      {false, EVI_JOYDOWN, BOTON_CURSOR_R, {}, "main TABACO 2,0 selecting", "", ""},
      {false, EVI_JOYDOWN, BOTON_CURSOR_L, {}, "main PISTOLA 0,0 selecting", "", ""},
      {false, EVI_JOYDOWN, BOTON_CURSOR_D, {}, "main PISTOLA 0,0 selecting", "", ""},
      {false, EVI_JOYDOWN, BOTON_Y, {}, "main PISTOLA 0,0 selecting", "", ""},
      {false, EVI_JOYDOWN, GATILLO_R, {}, "main PISTOLA 0,0 selecting", "", ""},
      {false, EVI_JOYDOWN, GATILLO_R, {BOTON_CENTRAL}, "closed", "", "MOCH"},
      {false, EVI_JOYDOWN, GATILLO_R, {GATILLO_L, BOTON_CENTRAL}, "main PISTOLA 0,0 selecting", "", ""},
      {false, EVI_JOYDOWN, BOTON_X, {GATILLO_L}, "main PISTOLA 0,0 selecting", "", ""},
      {false, kSuelta, BOTON_X, {}, "main PISTOLA 0,0 selecting", "", ""},
      {true, EVI_JOYDOWN, BOTON_CURSOR_R, {}, "main PISTOLA 1,0 carrying", "", ""},
      {true, EVI_JOYDOWN, BOTON_CURSOR_D, {}, "main PISTOLA 0,1 carrying", "", ""},
      {true, EVI_JOYDOWN, BOTON_CURSOR_U, {}, "main PISTOLA 0,0 carrying", "", ""},
      {true, EVI_JOYDOWN, BOTON_A, {}, "main PISTOLA 0,0 carrying", "", ""},
      {true, EVI_JOYDOWN, BOTON_Y, {}, "main PISTOLA 0,0 selecting", "V_COLOCA_OBJETO", "DEEN"},
      {true, EVI_JOYDOWN, GATILLO_R, {}, "main PISTOLA 0,0 carrying", "", ""},
      {true, EVI_JOYDOWN, GATILLO_R, {BOTON_CENTRAL}, "closed", "V_COLOCA_OBJETO", "DEEN MOCH"},
      {true, EVI_JOYDOWN, BOTON_Y, {GATILLO_L}, "main PISTOLA 0,0 carrying", "", ""},
      {true, kSuelta, BOTON_Y, {}, "main PISTOLA 0,0 carrying", "", ""},
  };
  for (const Caso& k : casos) {
    Abre();
    if (k.bLlevando) Pad(EVI_JOYDOWN, BOTON_X);
    g_EntregasInv.clear();
    g_SonidosInv.clear();
    Pad(k.iTipo, k.iBoton, k.sujetos);
    std::string sonidos;
    for (const std::string& x : g_SonidosInv) sonidos += (sonidos.empty() ? "" : " ") + x;
    const std::string caso = std::to_string(k.bLlevando) + " " + std::to_string(k.iTipo) + " " + std::to_string(k.iBoton);
    EXPECT_EQ(Estado(), k.szEstado) << caso;
    EXPECT_EQ(Ordenes(), k.szOrdenes) << caso;
    EXPECT_EQ(sonidos, k.szSonidos) << caso;
  }
}

// Carried to the bottom row, the 1 x 2 pistol does not fit: "DEEN", no order, the object and the
// cursor back at its place, and the handler selecting again. Dropped on the ground, it leaves.
TEST_F(PantallaInventarioPad, APutDownThatDoesNotFitPlaysDeenAndADropLeavesTheGrid) {
  Abre();
  Pad(EVI_JOYDOWN, BOTON_X);
  for (int32_t i = 0; i < comando->m_pCuadricula->GetAlto(); ++i) Pad(EVI_JOYDOWN, BOTON_CURSOR_D);
  ASSERT_EQ(pantalla->GetFilaConsola(), comando->m_pCuadricula->GetAlto() - 1);
  g_EntregasInv.clear();
  g_SonidosInv.clear();
  Pad(EVI_JOYDOWN, BOTON_Y);
  EXPECT_EQ(Estado(), "main PISTOLA 0,0 selecting");
  EXPECT_EQ(Ordenes(), "");
  EXPECT_EQ(g_SonidosInv, std::vector<std::string>{"DEEN"});
  Pad(EVI_JOYDOWN, BOTON_X);
  g_SonidosInv.clear();
  Pad(EVI_JOYDOWN, BOTON_X);
  EXPECT_EQ(pantalla->GetControlConsola()->GetEstado(), CControlConsolaInventario::SELECCIONANDO);
  ASSERT_EQ(g_SonidosInv.size(), 1u);
  EXPECT_EQ(Ordenes(), g_SonidosInv[0] == "SOLL" ? "V_SUELTA_BICHO_DESDE_INVENTARIO" : "") << g_SonidosInv[0];
}

}  // namespace

}  // namespace VELTA_UNICO
