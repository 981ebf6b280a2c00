// The player's in-game command table: its rows in order, every matching row run in that order,
// and what the rows ask of the saved games, the preferences, the viewers and the interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interfaz/ComandosJuego.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Support/GlobalScope.h"
#include "SupraPrueba.h"

namespace VELTA_UNICO {

namespace {

// The first test pins sample rows of the command table; the others run the table through
// EjecutaOrdenesTeclado with a message holding a set of commands. The fixture builds a game with
// its own interface, preferences and saved games, puts them in the globals, and replaces the save,
// video mode and pause services with functions that append to a shared list. A test then checks
// that list, the game's interface or viewers, and the preferences.
TEST(ComandosJuego, TheTableHoldsItsThirtyEightRowsInOrder) {
  const auto t = TablaComandosJuego();
  ASSERT_EQ(t.size(), 38u);
  // Table index, command and two parameters, with -1 where a row has no parameter. Nine digit rows
  // follow each other twice: 12 + 8 = 20 and 21 + 8 = 29 both carry '9'.
  struct Fila {
    size_t i;
    int32_t iJVKey, p1, p2;
  } filas[] = {{0, jv::QUICK_SAVE, -1, -1},       {1, jv::QUICK_LOAD, -1, -1},
               {6, jv::PINTAR_SONIDOS, 0, -1},    {7, jv::VIDEO_640X480, 0, -1},
               {10, jv::VIDEO_640X480 + 3, 3, -1}, {11, jv::DESELECCIONAR_INTERFACES, -1, -1},
               {12, jv::SELECCIONAR_ALIADO_MULTIPLE_1, '1', -1}, {20, jv::SELECCIONAR_ALIADO_MULTIPLE_1 + 8, '9', -1},
               {21, jv::SELECCIONAR_ALIADO_1, '1', -1},          {29, jv::SELECCIONAR_ALIADO_1 + 8, '9', -1},
               {30, jv::FORMATO_ESCRITORIO_1, 0, -1},  {31, jv::FORMATO_ESCRITORIO_1 + 1, 1, 2},
               {33, jv::FORMATO_ESCRITORIO_1 + 3, 5, 6}, {35, jv::FORMATO_ESCRITORIO_1 + 5, 8, -1},
               {36, jv::CAMARA_RIGHT, -1, -1},  {37, jv::CAMARA_LEFT, -1, -1}};
  for (const Fila& f : filas) {
    EXPECT_EQ(t[f.i].iJVKey, f.iJVKey) << f.i;
    EXPECT_EQ(t[f.i].iParam1, f.p1) << f.i;
    EXPECT_EQ(t[f.i].iParam2, f.p2) << f.i;
  }
}

struct Comandos : ::testing::Test {
  supra::Entorno e;
  CJuego juego;
  // Each object is declared before the scoped global that points to it, so the global is put back
  // before the object is destroyed.
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  Preferencias prefs;
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
  GestorPartidas partidas;
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
  // Copied before the constructor body replaces the save function; the destructor puts the copy
  // back.
  TServiciosAplicacion antes = g_ServiciosAplicacion;
  // Static, so the lambdas can reach it without capturing. It outlives each fixture, which is why
  // the constructor clears it.
  static inline std::vector<std::string> s_Pedidas;
  CSupraInterfaz* s = nullptr;
  Comandos() {
    s_Pedidas.clear();
    g_ServiciosAplicacion.fnGrabarPartida = [](const char* sz) { s_Pedidas.push_back(std::string("graba ") + sz); };
    g_ServiciosInterfaz.fnCambiaModoVideo = [](int32_t w, int32_t h) {
      s_Pedidas.push_back("modo " + std::to_string(w) + "x" + std::to_string(h));
      return 0;
    };
    g_ServiciosInterfaz.fnPausa = [] { s_Pedidas.push_back("pausa"); };
    auto p = std::make_unique<CSupraInterfaz>();
    // Taken before the move: the game owns the interface, and this pointer is good until the
    // destructor hands the game a null one.
    s = p.get();
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_EQ(s->Init(e.Nodo("[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ) ]")), 0);
    juego.SetSupraInterfaz(std::move(p));
  }
  ~Comandos() override {
    juego.SetSupraInterfaz(nullptr);
    g_ServiciosAplicacion = antes;
  }
  // True when at least one row matched; an unknown command or an empty set gives false.
  bool Pulsa(std::set<int32_t> jv) { return EjecutaOrdenesTeclado(juego, e.servicios.Mensaje(std::move(jv))); }
};

TEST_F(Comandos, EveryMatchingRowRunsInTableOrderTheAddingRowFirst) {
  s->SeleccionaAliadoPorTecla('1', false);
  ASSERT_NE(s->GetActual(), nullptr);
  // The adding row deselects the ally, the plain row then selects it again.
  EXPECT_TRUE(Pulsa({jv::SELECCIONAR_ALIADO_1, jv::SELECCIONAR_ALIADO_MULTIPLE_1}));
  // Row 12 comes before row 21, so ally 1 is dropped and then chosen again. In the opposite order
  // the adding row would run last and leave nobody selected.
  EXPECT_NE(s->GetActual(), nullptr);
  EXPECT_TRUE(Pulsa({jv::DESELECCIONAR_INTERFACES}));
  EXPECT_EQ(s->GetActual(), nullptr);
  EXPECT_FALSE(Pulsa({jv::CURSOR_ARMAS})) << "no row's command";
  EXPECT_FALSE(Pulsa({}));
  EXPECT_EQ(s->GetActual(), nullptr);
  EXPECT_TRUE(s_Pedidas.empty());
}

TEST_F(Comandos, TheRowsAskForTheirSavesModesLayoutsAndPause) {
  EXPECT_TRUE(Pulsa({jv::QUICK_SAVE, jv::PAUSA}));
  EXPECT_TRUE(Pulsa({jv::VIDEO_640X480 + 1}));
  EXPECT_EQ(prefs.m_iModoVideo, 1);
  // The save and the pause come from one message and the mode from the next. The mode row also
  // stores its number, 1, in the preferences.
  ASSERT_EQ(s_Pedidas.size(), 3u);
  // rfind with position 0 tests for a prefix.
  EXPECT_EQ(s_Pedidas[0].rfind("graba OUTPUT", 0), 0u) << s_Pedidas[0];
  EXPECT_NE(s_Pedidas[0].find("QS"), std::string::npos) << "the profile's quick save";
  EXPECT_EQ(s_Pedidas[1], "pausa");
  EXPECT_EQ(s_Pedidas[2], "modo 800x600");
  GVentanasVisor* g = juego.GetGVentanasVisor();
  ASSERT_NE(g, nullptr);
  std::vector<int32_t> formatos;
  for (int k = 0; k < 3; ++k) {
    // Row 31 carries layouts 1 and 2: the first press gives 1, the second 2, the third 1 again.
    Pulsa({jv::FORMATO_ESCRITORIO_1 + 1});
    formatos.push_back(g->GetFormato());
  }
  EXPECT_EQ(formatos, (std::vector<int32_t>{1, 2, 1})) << "FORMATO_ESCRITORIO_2 toggles layouts 1 and 2";
  const bool bPintaba = prefs.m_bPintarSonidos;
  Pulsa({jv::PINTAR_SONIDOS});
  EXPECT_NE(prefs.m_bPintarSonidos, bPintaba);
}

}  // namespace

}  // namespace VELTA_UNICO
