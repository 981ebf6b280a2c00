// The program's wiring fills every slot of every upward service, lists every services struct of
// the source tree, and its slots answer for the current program objects (their defaults while
// those do not exist).
#include "Main/Cableado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EngineSonido/ServiciosSonido.h"
#include "GestionAplicacion/CabeceraRolling.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Base/Memoria.h"
#include "Base/Msb/IncludeMsb.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Support/GlobalScope.h"
#include "Utils/Profiler.h"

namespace VELTA_UNICO {

namespace {

// Emptying the slots before filling them means a slot left filled by an earlier suite can't hide
// one that ConectaServicios() misses. Emptying them again afterwards keeps this suite's wiring out
// of the next.
class Cableado : public ::testing::Test {
 protected:
  void SetUp() override {
    DesconectaServicios();
    ConectaServicios();
  }
  void TearDown() override { DesconectaServicios(); }
};

// A row marked 0 must be complete, and a row naming a pending subsystem must still be incomplete.
// So whoever wires the last slot of a pending service must also set its mark to 0, or this test
// fails. TearDown() disconnects a second time, so DesconectaServicios() has to bear being called
// on slots already emptied.
TEST_F(Cableado, StartUpFillsEverySlotOfEveryServiceWhoseProvidersExist) {
  // With an empty table both loops below would pass without checking anything.
  ASSERT_FALSE(ServiciosCableados().empty());
  for (const TServicioCableado& s : ServiciosCableados()) {
    if (s.iSubsistemaPendiente == 0) {
      EXPECT_TRUE(s.fnCompleto()) << s.szNombre << " has an empty slot after ConectaServicios()";
    } else {
      EXPECT_FALSE(s.fnCompleto()) << s.szNombre << " is filled now: its row should no longer wait for subsystem "
                                   << s.iSubsistemaPendiente;
    }
  }
  // A fnCompleto that said true whatever its slots held would get through the first loop; with the
  // slots emptied it fails here.
  DesconectaServicios();
  for (const TServicioCableado& s : ServiciosCableados()) EXPECT_FALSE(s.fnCompleto()) << s.szNombre;
}

// The globals named by the `extern TServicios<Area> g_Servicios<Area>;` declarations of a text.
std::set<std::string> GlobalesDeServicios(const std::string& texto) {
  std::set<std::string> nombres;
  std::istringstream lineas(texto);
  for (std::string linea; std::getline(lineas, linea);) {
    // Words are split at blanks, so a declaration counts only when it stands on one line with the
    // semicolon joined to the name. "extern TServiciosSonido g_ServiciosSonido;" yields
    // "g_ServiciosSonido", while a line with a further word such as const after extern is skipped.
    std::istringstream palabras(linea);
    std::string externo, tipo, global;
    if (!(palabras >> externo >> tipo >> global) || externo != "extern" || tipo.rfind("TServicios", 0) != 0) continue;
    // The read above succeeded, so global has at least one character and back() is defined.
    if (global.rfind("g_Servicios", 0) == 0 && global.back() == ';') nombres.insert(global.substr(0, global.size() - 1));
  }
  return nombres;
}

// Every services struct declared under src/ has its row in the wiring's table.
TEST_F(Cableado, EveryServicesStructOfTheTreeIsWired) {
  std::set<std::string> declarados;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(VELTA_SOURCE_DIR) + "/src")) {
    // Only .h files are read: a services global declared just in a .cpp goes unnoticed here. The
    // set keeps one entry for a global that several headers declare.
    if (e.path().extension() != ".h") continue;
    std::ifstream f(e.path());
    std::stringstream texto;
    texto << f.rdbuf();
    declarados.merge(GlobalesDeServicios(texto.str()));
  }
  std::set<std::string> cableados;
  for (const TServicioCableado& s : ServiciosCableados()) cableados.insert(s.szNombre);
  // A floor for the scan itself: if the headers and the table lost the same rows, the equality
  // below would still hold.
  EXPECT_GE(declarados.size(), 7u);
  // Equality works both ways: it catches a declared struct without a row and a row whose szNombre
  // matches no declared global.
  EXPECT_EQ(declarados, cableados);
}

TEST_F(Cableado, SlotsAnswerForTheRunningMissionAndTheirDefaultsWithoutIt) {
  // Odd starting values show whether a failed fnGetModo writes to its outputs: w must still be 7.
  int32_t w = 7, h = 9;
  EXPECT_FALSE(g_ServiciosVentana.fnGetModo(w, h)) << "no window";
  EXPECT_EQ(w, 7);
  EXPECT_EQ(g_ServiciosVentana.fnGetDisplay(), nullptr);
  EXPECT_EQ(g_ServiciosSonido.fnEstadoChequeoProcesador(), 0) << "no application manager";
  EXPECT_EQ(g_ServiciosSonido.fnVueltaPrograma(), 0);
  // Without a mission the tick count is -1, unlike the sound slot's 0 just above.
  EXPECT_EQ(g_ServiciosRolling.fnTicksMision(), -1);
  EXPECT_FALSE(g_ServiciosProfiler.fnPerfilActivo());

  CJuego juego;
  // The slots were filled in SetUp(), before this mission existed, so they have to look up
  // g_pJuego at each call and not keep what it held when they were wired.
  test_support::ScopedGlobal conJuego(g_pJuego, &juego);
  // Three calls, two of them with true: both counters must read 2, the number of true calls, not
  // 3.
  juego.Run(true);
  juego.Run(false);
  juego.Run(true);
  EXPECT_EQ(g_ServiciosSonido.fnVueltaPrograma(), 2);
  EXPECT_EQ(g_ServiciosRolling.fnTicksMision(), 2);
  // A mission alone doesn't turn the profiler on; the slot follows the option set on the next
  // line.
  EXPECT_FALSE(g_ServiciosProfiler.fnPerfilActivo());
  juego.AnadeOpcion(CJuego::OPCION_PROFILER, 1);
  EXPECT_TRUE(g_ServiciosProfiler.fnPerfilActivo());
}

// The world's slots answer for the running mission's world, and as "none" without one.
TEST_F(Cableado, WorldSlotsAnswerForTheWorldOrItsAbsence) {
  // A world left published by an earlier test would make the checks of the "none" answers
  // meaningless.
  ASSERT_EQ(g_pMundo, nullptr);
  EXPECT_EQ(g_ServiciosMsb.pMundoSectores->GetIndiceEscenario("PATIO"), -1);
  EXPECT_EQ(g_ServiciosMsb.pMundoSectores->GetSector(0, 1, 1, 1), nullptr);
  EXPECT_FALSE(g_ServiciosGrabacarga.pMundo->HayMapasSectores());
  EXPECT_EQ(g_ServiciosGrabacarga.pMundo->GetSector(0, 0), nullptr);
  EXPECT_FALSE(g_ServiciosMiniMapa.fnHayMundo());
  EXPECT_EQ(g_ServiciosMiniMapa.fnIndiceEscenario("PATIO"), -1);
  float f = 0;
  EXPECT_FALSE(g_ServiciosMiniMapa.fnAlturaSuelo(1, 1, 1, f));
  EXPECT_FALSE(g_ServiciosMundo.fnTrazaRollingActiva()) << "no input devices";
  CMundo mundo;
  test_support::ScopedGlobal conMundo(g_pMundo, &mundo);
  EXPECT_TRUE(g_ServiciosMiniMapa.fnHayMundo());
  int n = 0;
  // The callback captures nothing and reaches n through p. It adds up block sizes, so a call with
  // an empty block would also leave 0; the block test further down excludes that case.
  g_ServiciosMiniMapa.fnRecorreBichos([](const TBichoMapa*, size_t k, void* p) { *static_cast<int*>(p) += int(k); }, &n);
  EXPECT_EQ(n, 0);
}

// Saved games name a unit's spotlight: the world's spotlights are found by name, any case.
TEST_F(Cableado, SavedSpotlightsAreTheWorldsByName) {
  ASSERT_EQ(InicializaBase(), 0);
  {
    IMundoGrabacarga& servicios = *g_ServiciosGrabacarga.pMundo;
    // The same service object is asked before and after the world is published, so it must look
    // the world up at each call.
    EXPECT_EQ(servicios.GetFoco("FARO"), nullptr) << "no world";
    CMundo mundo;
    test_support::ScopedGlobal conMundo(g_pMundo, &mundo);
    TDatosFoco datos;
    datos.szNombre = "FARO";
    FocoLogico* pFaro = mundo.CreaFoco(datos, 0);
    ASSERT_NE(pFaro, nullptr);
    EXPECT_EQ(servicios.GetFoco("faro"), pFaro);
    // FAROLA begins with FARO but is another name: the whole name has to match.
    EXPECT_EQ(servicios.GetFoco("FAROLA"), nullptr);
    EXPECT_STREQ(servicios.NombreFoco(pFaro), "FARO");
    // EXPECT_STREQ tells a null pointer from "", so a null spotlight must give an empty string and
    // not null.
    EXPECT_STREQ(servicios.NombreFoco(nullptr), "");
    mundo.DestruyeFocos();
  }
  // The inner block has already destroyed the world, whose list nodes come from the base layer's
  // pool; the pool must go last.
  LiberaBase();
}

// The world's units reach the mini-map in list order, a full block of 64 and the 6 left.
TEST_F(Cableado, TheMiniMapGetsTheWorldsUnitsInBlocks) {
  // The world's lists take their nodes from the base layer's pool.
  ASSERT_EQ(InicializaBase(), 0);
  {
    CMundo mundo;
    test_support::ScopedGlobal conMundo(g_pMundo, &mundo);
    std::vector<std::vector<float>> bloques;  // each block's x coordinates
    // Each call adds one inner vector, which keeps the block boundaries visible to the size check
    // below.
    const auto anota = [](const TBichoMapa* a, size_t n, void* p) {
      auto& v = static_cast<std::vector<std::vector<float>>*>(p)->emplace_back();
      for (size_t i = 0; i < n; ++i) v.push_back(a[i].x);
    };
    g_ServiciosMiniMapa.fnRecorreBichos(anota, &bloques);
    // With no units the callback must not run at all: a call with n = 0 would have added an empty
    // block.
    EXPECT_TRUE(bloques.empty());
    struct Unidad : IBicho {
      explicit Unidad(float x) { m_Pos.vPos = {x, 0, 0}; }
      int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
      void DebugInfo(DebugTraceList*) override {}
    };
    std::vector<std::unique_ptr<Unidad>> unidades;
    for (int i = 0; i < 70; ++i) {
      unidades.push_back(std::make_unique<Unidad>(float(i)));
      mundo.m_lBichos.m_Lista.Anade(unidades.back().get());
    }
    g_ServiciosMiniMapa.fnRecorreBichos(anota, &bloques);
    // The list holds bare pointers, and unidades, declared after mundo, is destroyed before it.
    // Emptying the list here keeps the world from outliving units it still lists.
    mundo.m_lBichos.m_Lista.Vacia();
    std::vector<size_t> tamanos;
    std::vector<float> xs;
    for (const auto& b : bloques) tamanos.push_back(b.size()), xs.insert(xs.end(), b.begin(), b.end());
    EXPECT_EQ(tamanos, (std::vector<size_t>{64, 6}));
    // Each x was set to the unit's index, so a unit lost, repeated or moved at the seam shows up:
    // the second block must start with 64.
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], float(i));
  }
  LiberaBase();
}

// Each unit's dot: its notebook colour as the map kind (5 while it flashes and is selectable), its
// current side, and whether the notebook shows it (not held, not in a cabin, not switched off).
TEST_F(Cableado, TheMiniMapGetsEachUnitsNotebookDot) {
  ASSERT_EQ(InicializaBase(), 0);
  {
    CMundo mundo;
    test_support::ScopedGlobal conMundo(g_pMundo, &mundo);
    // The fields down to bApagado set the unit up; bEnMapas, iTipo and iBando are what its dot
    // must carry.
    struct Caso {
      const char* szQue;
      int32_t eColor;
      TBando eBando;
      bool bFlashSele, bContenido, bEnCabina, bApagado;
      bool bEnMapas;
      int32_t iTipo, iBando;
    };
    // Hidden units still carry their kind and side: the held one gives false, 4, 0. The flashing
    // row has the same colour and side but gives 5, so its kind comes from the flags alone.
    const Caso casos[] = {
        {"allied", LIBRETA_ALIADO, ALIADO, false, false, false, false, true, 1, 0},
        {"German", LIBRETA_ALEMAN, ALEMAN, false, false, false, false, true, 2, 1},
        {"by side, neutral", LIBRETA_DEPENDEBANDO, NEUTRAL, false, false, false, false, true, 6, 2},
        {"flashing and selectable", LIBRETA_OBJETO, ALIADO, true, false, false, false, true, 5, 0},
        {"held in a container", LIBRETA_OBJETO, ALIADO, false, true, false, false, false, 4, 0},
        {"in a cabin", LIBRETA_ALIADO, ALIADO, false, false, true, false, false, 1, 0},
        {"notebook off", LIBRETA_ANIMAL, NEUTRAL, false, false, false, true, false, 3, 2},
    };
    std::vector<std::unique_ptr<CBicho>> bichos;
    CBicho contenedor, vehiculo;
    for (const Caso& c : casos) {
      auto& b = bichos.emplace_back(std::make_unique<CBicho>());
      b->m_eColorLibreta = c.eColor;
      b->m_eBando = c.eBando;
      // Fields are touched only where the row asks, so the visible rows rely on a new CBicho being
      // shown in the notebook by default.
      if (c.bFlashSele) b->m_uFlagsFlasheo |= FL_BICHO_FLASHEABLE, b->m_uFlagsListas |= FL_LISTA_SELE;
      if (c.bContenido) b->m_pContenidoEn = &contenedor;
      if (c.bEnCabina) b->m_pHabitaculoDentro = &vehiculo;
      if (c.bApagado) b->m_bEnLibreta = 0;
      mundo.m_lBichos.m_Lista.Anade(b.get());
    }
    std::vector<TBichoMapa> vistos;
    g_ServiciosMiniMapa.fnRecorreBichos(
        [](const TBichoMapa* a, size_t n, void* p) {
          // Blocks are appended, so the result stays in list order however many calls deliver it.
          static_cast<std::vector<TBichoMapa>*>(p)->insert(static_cast<std::vector<TBichoMapa>*>(p)->end(), a, a + n);
        },
        &vistos);
    mundo.m_lBichos.m_Lista.Vacia();
    // The loop pairs vistos[i] with casos[i], so a wrong count has to stop the test here.
    ASSERT_EQ(vistos.size(), std::size(casos));
    for (size_t i = 0; i < vistos.size(); ++i) {
      EXPECT_EQ(vistos[i].bEnMapas, casos[i].bEnMapas) << casos[i].szQue;
      EXPECT_EQ(vistos[i].iTipoMapa, casos[i].iTipo) << casos[i].szQue;
      EXPECT_EQ(vistos[i].iBando, casos[i].iBando) << casos[i].szQue;
    }
    // contenedor and vehiculo are declared after bichos and so are destroyed first; cutting the
    // links now means no unit is left pointing at either.
    for (auto& b : bichos) b->m_pContenidoEn = b->m_pHabitaculoDentro = nullptr;
  }
  LiberaBase();
}

}  // namespace

}  // namespace VELTA_UNICO
