// The sample's endings, in the real program on a copy of the sample data: MUESTRAFIN is won when
// its timed rule sets the special-objectives flag at tick 100, with the event, the end of mission
// and the end screen requested; two runs of it give the same world at every tick; MUESTRA shows
// its objective in the player information and never ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "GestionAplicacion/ComandoDiferido.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

struct TVistoFin {
  std::string mision;
  int iTicks = 0;
  int32_t iResultado = -1;
  int iTickFlag = -1;        // the tick at which OBJ_HECHO became true
  int iTickFinal = -1;       // the tick at which an end screen was requested
  bool bObjetivoVisible = false, bPistaVisible = false;
  std::vector<uint64_t> sumas;
};
TVistoFin g_Fin;

// The log's lines holding the text that occur more than once, each named once.
std::string LineasRepetidas(const std::string& log, const std::string& texto) {
  std::vector<std::string> vistas;
  std::string repetidas;
  for (size_t i = 0; i < log.size();) {
    const size_t fin = std::min(log.find('\n', i), log.size());
    const std::string linea = log.substr(i, fin - i);
    if (linea.find(texto) != std::string::npos) {
      const auto n = std::count(vistas.begin(), vistas.end(), linea);
      if (n == 1) repetidas += linea + "\n";
      vistas.push_back(linea);
    }
    i = fin + 1;
  }
  return repetidas;
}

CIntendencia* Intendencia() { return g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr; }

int32_t Arranque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Fin.iResultado = juego.ArrancaMision(g_Fin.mision.c_str(), g_Fin.mision.c_str());
  CJuego::s_pfnArranquePrueba = Arranque;
  CIntendencia* i = Intendencia();
  if (g_Fin.iResultado != 0 || !i) return g_Fin.iResultado;
  const int32_t iFlag = i->GetFlags()->GetCantFlags() > 1 ? 1 : -1;  // OBJ_HECHO
  for (int t = 1; t <= g_Fin.iTicks; ++t) {
    g_pJuego->TickMundo();
    g_Fin.sumas.push_back(SumaMundo(*g_pMundo));
    if (g_Fin.iTickFlag < 0 && i->GetFlags()->GetValor(iFlag)) g_Fin.iTickFlag = t;
    const ComandoDiferido* c = g_pGestorAplicacion ? g_pGestorAplicacion->GetComandoPendiente() : nullptr;
    if (g_Fin.iTickFinal < 0 && (dynamic_cast<const ComandoResultadoIntendencia*>(c) ||
                                 dynamic_cast<const ComandoMensajeIntendencia*>(c)))
      g_Fin.iTickFinal = t;
  }
  const CIntInfoJug& j = *i->GetInfoJug();
  g_Fin.bObjetivoVisible = !j.m_Infos.empty() && j.m_Infos[0].bVisible;
  g_Fin.bPistaVisible = j.m_Infos.size() > 1 && j.m_Infos[1].bVisible;
  return g_Fin.iResultado;
}

class MuestraFin : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "2", 1);
    CJuego::s_pfnArranquePrueba = Arranque;
  }
  void TearDown() override {
    CJuego::s_pfnArranquePrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  // Runs the mission headless for n world ticks inside its start.
  void Corre(const char* szMision, int n) {
    g_Fin = TVistoFin{};
    g_Fin.mision = szMision;
    g_Fin.iTicks = n;
    EXPECT_EQ(WinMain((std::string("-NOCONSOLE -Warp ") + szMision).c_str()), 0);
    ASSERT_EQ(g_Fin.iResultado, 0) << szMision << " starts";
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
};

}  // namespace

TEST_F(MuestraFin, TheEndingSampleIsWonWhenItsTimedRuleSetsTheFlag) {
  test_support::LogCapture log;
  Corre("MUESTRAFIN", 150);
  EXPECT_EQ(g_Fin.iTickFlag, 100) << "TICKSPARATRUE 100 of COMANDO alive";
  EXPECT_EQ(g_Fin.iTickFinal, 100) << "message 9 has no delay";
  EXPECT_TRUE(log.contains("INF: Intendencia: evento ENTR\n"));
  EXPECT_TRUE(log.contains("INF: Preparado Mensaje de intendencia: Mision cumplida \n"));
  EXPECT_TRUE(log.contains("INF: Fin de mision: ganada: Mision cumplida\n")) << log.text;
  EXPECT_EQ(log.lines_starting("ERR"), "") << "no ERR line in the whole run";
}

TEST_F(MuestraFin, TwoRunsOfTheEndingSampleGiveTheSameWorldAtEveryTick) {
  Corre("MUESTRAFIN", 500);
  const std::vector<uint64_t> primera = g_Fin.sumas;
  Corre("MUESTRAFIN", 500);
  ASSERT_EQ(primera.size(), 500u);
  for (size_t t = 0; t < primera.size(); ++t)
    if (primera[t] != g_Fin.sumas[t]) FAIL() << "the runs differ at tick " << t + 1;
}

TEST_F(MuestraFin, TheSampleShowsItsObjectiveAndNeverEnds) {
  test_support::LogCapture log;
  Corre("MUESTRA", 500);
  EXPECT_TRUE(g_Fin.bObjetivoVisible);
  EXPECT_TRUE(g_Fin.bPistaVisible) << "COMANDO stands in the house: the rule raised ENTR";
  EXPECT_EQ(g_Fin.iTickFinal, -1);
  EXPECT_EQ(log.text.find("Fin de mision"), std::string::npos);
  EXPECT_TRUE(log.contains("INF: Intendencia: evento ENTR\n"));
  // The walkers' footsteps are not preloaded: each code is reported once, not at every step.
  EXPECT_TRUE(log.contains("INF: El FLI PAH1 no est\xE1 precargado\n"));
  EXPECT_EQ(LineasRepetidas(log.text, "precargado"), "");
}

}  // namespace VELTA_UNICO
