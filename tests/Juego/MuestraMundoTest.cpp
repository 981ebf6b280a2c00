// The sample mission's world: DATA\MISIONES\MUESTRA\MUNDO.MSB of the built DATA tree, as text and
// in veltatool's binary form, builds through the fakes with its map passes, names its scenarios
// and colours, and ticks headless four seconds at 25 ticks a second around the drawing passes.
#include <gtest/gtest.h>

#include <set>

#include "Juego/Geometria/DescParedGolpeable.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "MundoPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

constexpr int kTicksPorSegundo = 25;

struct Resultado {
  std::string log;
  std::vector<uint64_t> sumas;
  int32_t iInit = -1;
};

Resultado Arranca(const CMsb* pMundo) {
  Resultado r;
  test_support::LogCapture log;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
  r.iInit = mundo.Init(pMundo, nullptr, "DATA\\MISIONES\\MUESTRA\\");
  if (r.iInit == 0)
    for (int t = 0; t < 4 * kTicksPorSegundo; ++t) {
      mundo.Run();
      mundo.PreDibujo();
      mundo.PostDibujo();
      r.sumas.push_back(SumaMundo(mundo));
    }
  EXPECT_EQ(mundo.GetIndiceEscenario("PATIO"), r.iInit == 0 ? 0 : -1);
  EXPECT_EQ(mundo.GetIndiceEscenario("CASA"), r.iInit == 0 ? 1 : -1);
  if (r.iInit == 0) {
    EXPECT_EQ(mundo.m_auColorVista[CMundo::COLOR_ALEMAN_CERCA], 0x2BC3u);
    EXPECT_EQ(mundo.m_auColorVista[CMundo::COLOR_ALIADO_RANGO_FOCO], 0xF81Fu);
    EXPECT_EQ(mundo.m_bInfiltracion, 1);
    EXPECT_EQ(mundo.GetMapaSectores(0)->m_bParedesFinMundo, 1);
    EXPECT_EQ(mundo.GetMapaSectores(1)->m_bParedesGolpeables, 1);
    // The fixtures: daylight, grey footprints (tone 2), the decorations, the lamps, both floating
    // zones, the exit point on the lawn, the bank's names and the terrace's climbable wall.
    EXPECT_EQ(mundo.m_iModoLuz, CMundo::MODO_LUZ_NORMAL);
    EXPECT_EQ(mundo.m_iTonoHuellas, 2);
    EXPECT_EQ(mundo.m_lChuminadas.Num(), 3);  // the plain one, the yard's looping figure and its smoke
    EXPECT_EQ(mundo.m_lFarolas.Num(), 2);
    // The floating zones cover what they say: CASA_ENTERA every sector of the house; PUERTA_PATIO
    // the yard's sectors under the gate's rectangle (180..240 x 20..140) and no other.
    const CMapaSectores* pCasa = mundo.GetMapaSectores(1);
    const int32_t kCasa = pCasa->BuscaZona("CASA_ENTERA");
    EXPECT_GE(kCasa, 0);
    for (uint32_t i = 0; kCasa >= 0 && i < pCasa->GetNumSectores(); ++i)
      EXPECT_TRUE(pCasa->GetSectorPorIndice(i)->EnZona(uint32_t(kCasa))) << "CASA sector " << i;
    const CMapaSectores* pPatio = mundo.GetMapaSectores(0);
    const int32_t kPuerta = pPatio->BuscaZona("PUERTA_PATIO");
    EXPECT_GE(kPuerta, 0);
    // The strip before the fence, the fence strip and the south yard, by a point of each (the
    // south-west yard ends at the rectangle's west edge).
    const std::set<const CSector*> bajoLaPuerta = {pPatio->GetSector2D(190, 80), pPatio->GetSector2D(208, 80),
                                                   pPatio->GetSector2D(300, 80)};
    EXPECT_EQ(bajoLaPuerta.size(), 3u);
    std::set<const CSector*> enLaZona;
    for (uint32_t i = 0; kPuerta >= 0 && i < pPatio->GetNumSectores(); ++i)
      if (pPatio->GetSectorPorIndice(i)->EnZona(uint32_t(kPuerta))) enLaZona.insert(pPatio->GetSectorPorIndice(i));
    EXPECT_EQ(enLaZona, bajoLaPuerta);
    EXPECT_EQ(mundo.m_iNumExitPoints, 1);
    EXPECT_TRUE(mundo.m_iNumExitPoints == 1 && mundo.m_pExitPoints[0].pSector);
    EXPECT_TRUE(mundo.m_pBancoPosiciones);
    // Its units: the door pair, the window, the yard's patrolling soldier, its vehicles, moving
    // objects and animal.
    for (const char* sz : {"PUERTA_FUERA", "PUERTA_DENTRO", "VENTANA_SALON", "SOLDADO1", "JEEP", "TANQUE", "LANCHA",
                           "ASCENSOR", "MINA", "TIBURON", "TREN", "CABALLO"})
      EXPECT_TRUE(mundo.GetBicho(sz, false)) << sz;
    for (const char* sz : {"RONDA", "RONDA_ 1", "RONDA_ 2", "PORCHE", "VIGIA"})
      EXPECT_TRUE(mundo.m_pBancoPosiciones && mundo.m_pBancoPosiciones->BuscaLista(sz)) << sz;
    // The MuroEscalable of the terrace's wall, the areas of the house's two facades and of its
    // hittable east wall.
    EXPECT_EQ(mundo.m_lObjetosMundo.Num(), 4);
  }
  r.log = log.text;
  return r;
}

TEST(MundoMuestra, BuildsAndTicksHeadlessAsTextAndAsBinary) {
  EntornoMundo entorno;
  CFicheroMsb* pTexto = g_pGestorMsb->LoadFile("DATA\\MISIONES\\MUESTRA\\MUNDO.MSB");
  ASSERT_TRUE(pTexto && pTexto->EsValido());
  const Resultado texto = Arranca(pTexto->GetRaiz());
  g_pGestorMsb->Close(pTexto);
  ASSERT_EQ(texto.iInit, 0) << texto.log;
  // The maps pass; the sample has its entities.
  for (const char* sz : {"INF: Chequeando paredes gemelas del mapa DATA\\MISIONES\\MUESTRA\\PATIO.SEC",
                         "INF: Chequeando paredes gemelas del mapa DATA\\MISIONES\\MUESTRA\\CASA.SEC"})
    EXPECT_NE(texto.log.find(sz), std::string::npos) << sz << "\n" << texto.log;
  EXPECT_EQ(texto.log.find("WAR: No hay entes definidos para esta mision"), std::string::npos);
  EXPECT_EQ(texto.log.find("ERR"), std::string::npos) << texto.log;
  ASSERT_EQ(texto.sumas.size(), 100u);

  const std::vector<uint8_t> bytes = BinarioDe(mundo_prueba::LeeTexto(std::string(VELTA_RUN_DIR) + "/DATA/MISIONES/MUESTRA/MUNDO.MSB"));
  ASSERT_FALSE(bytes.empty());
  Documento binario(bytes);
  const Resultado bin = Arranca(binario.Raiz());
  EXPECT_EQ(bin.sumas, texto.sumas);
  EXPECT_EQ(Estado::s_iVivos, 0);
}

// The program's own predefined positions read the sample's bank: every place finds its sector.
TEST(MundoMuestra, TheBankAndTheHittableWallReadWithTheProgramsClasses) {
  EntornoMundo entorno;
  g_ServiciosMundo.fnCreaPosicionPredefinida = []() -> IPosicionPredefinida* { return new CPosPredef(); };
  g_ServiciosMundo.fnCreaParedGolpeable = []() -> IParedGolpeable* { return new DescParedGolpeable(); };
  test_support::LogCapture log;
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile("DATA\\MISIONES\\MUESTRA\\MUNDO.MSB");
  ASSERT_TRUE(pDoc && pDoc->EsValido());
  {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    ASSERT_EQ(mundo.Init(pDoc->GetRaiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0) << log.text;
    struct Caso {
      const char* szNombre;
      float x;
      int32_t iEscenario;
    } casos[] = {{"RONDA", 60, 0}, {"RONDA_ 1", 300, 0}, {"RONDA_ 2", 300, 0}, {"PORCHE", 100, 1}};
    for (const Caso& c : casos) {
      auto* p = static_cast<CPosPredef*>(mundo.m_pBancoPosiciones->BuscaLista(c.szNombre));
      ASSERT_TRUE(p) << c.szNombre;
      EXPECT_EQ(p->m_Pos.vPos.x, c.x);
      ASSERT_TRUE(p->m_Pos.pSector) << c.szNombre;
      EXPECT_EQ(p->m_Pos.pSector->GetIndiceEscenario(), c.iEscenario);
    }
    EXPECT_EQ(static_cast<uint32_t>(static_cast<CPosPredef*>(mundo.m_pBancoPosiciones->BuscaLista("PORCHE"))->m_aAngulo), 0xC0000000u);
    // The program's hittable-wall descriptor: the house's east wall.
    const auto* pPared = dynamic_cast<const DescParedGolpeable*>(mundo.GetParedGolpeable("PARED_ESTE"));
    ASSERT_TRUE(pPared);
    EXPECT_EQ(pPared->m_iEscenario, 1);
    EXPECT_EQ(pPared->m_fAltura, 60);
  }
  g_pGestorMsb->Close(pDoc);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The sample by night (DATA\MISIONES\MUESTRANOCHE, the same world with NOCTURNA on): the yard,
// which declares NOCTURNO and has no spotlight, is dark everywhere, like the barracks; the house
// keeps its light.
TEST(MundoMuestra, ByNightTheYardIsDarkAndTheHouseLit) {
  EntornoMundo entorno;
  test_support::LogCapture log;
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile("DATA\\MISIONES\\MUESTRANOCHE\\MUNDO.MSB");
  ASSERT_TRUE(pDoc && pDoc->EsValido());
  {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    ASSERT_EQ(mundo.Init(pDoc->GetRaiz(), nullptr, "DATA\\MISIONES\\MUESTRANOCHE\\"), 0) << log.text;
    EXPECT_EQ(mundo.m_iModoLuz, CMundo::MODO_LUZ_NOCHE);
    EXPECT_EQ(mundo.EsNocturno(), 1);
    EXPECT_EQ(mundo.m_lFocos.Num(), 0);
    for (int t = 0; t < kTicksPorSegundo; ++t) mundo.Run();
    for (const TVector3& v : {TVector3{60, 80, 0}, TVector3{160, 80, 0}, TVector3{300, 30, 0}}) {
      EXPECT_FALSE(mundo.EstaIluminado(v, 0)) << v.x;
      TLuz luz;
      mundo.GetLuz(v, 0, luz);
      EXPECT_EQ(luz.bIluminado, 0);
      EXPECT_TRUE(mundo.EstaIluminado(v, 1)) << "the house has no NOCTURNO";
    }
    // The barracks is dark as well: only its lamps light it.
    EXPECT_FALSE(mundo.EstaIluminado(TVector3{5500, 30, 0}, 2));
  }
  g_pGestorMsb->Close(pDoc);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
