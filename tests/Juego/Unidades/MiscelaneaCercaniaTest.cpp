// The nearness utilities (touching units, crowd units near a place, commandos near a crowd ally,
// blasts near the crowd), the firing line to a target, placing a dummy at a window, and the
// sector counter, over the yard of the test world.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Target.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/CapturaLog.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace unidades_prueba;

struct Cercania : ::testing::Test {
  EntornoUnidades e;
  CMundo& w = e.m.mundo;
  std::deque<std::array<float, 2>> registros;

  // A unit of the world on the yard's floor with a cylinder of radius 10 and height 50.
  CBicho* Nuevo(const char* szToken, float x, float y, int32_t iEscenario = 0) {
    auto* p = new CBicho;
    p->SetToken(szToken);
    p->m_iEscenario = iEscenario;
    p->m_Pos.vPos = {x, y, 0};
    p->m_Pos.pSector = w.GetMapaSectores(iEscenario)->GetSector2D(x, y);
    EXPECT_TRUE(p->m_Pos.pSector) << szToken;
    auto* c = new Cilindro;
    c->Init(50, 10);
    p->m_pVolColision = c;
    EXPECT_EQ(w.MeteBicho(p), 0);
    w.AplicaListasDiferidas();
    return p;
  }
};

TEST_F(Cercania, TouchingNeedsBothRadiiPlusSevenAndAClearLine) {
  CBicho* a = Nuevo("A", 40, 40);
  CBicho* b = Nuevo("B", 66, 40);  // 26 apart: under 27
  EXPECT_TRUE(SeTocanYConLinea(a, b, 0));
  b->m_Pos.vPos.x = 67;  // exactly 27: not under
  EXPECT_FALSE(SeTocanYConLinea(a, b, 0));
  EXPECT_TRUE(EstaCercaYConLinea(a, b, 0, 730.0f));
  EXPECT_FALSE(EstaCercaYConLinea(a, b, 0, 729.0f));
  EXPECT_FALSE(LineaMovimientoBloqueadaABicho(a, b, 0));
  EXPECT_FALSE(SeTocanYConLinea(a, nullptr, 0));
  CBicho* c = Nuevo("C", 45, 40, 1);  // another scenario
  EXPECT_FALSE(SeTocanYConLinea(a, c, 0));
}

TEST_F(Cercania, CrowdNearnessSkipsChildrenAndMarkedUnitsAndBlastsNeedTheirKinds) {
  CBicho* pMina = Nuevo("MINA", 40, 40);
  registros.push_back({0.0f, 20.0f});
  pMina->m_pInfoEspecial = &registros.back();
  CBicho* pNino = Nuevo("NINO", 40, 100);
  pNino->m_eTipoInfoEspecial = 47;
  ASSERT_EQ(w.MeteAliadoScript(pNino), 0);
  EXPECT_TRUE(HayChusmaCerca(pMina, 61.0f, false, false));
  EXPECT_FALSE(HayChusmaCerca(pMina, 60.0f, false, false)) << "at the distance is not within it";
  EXPECT_FALSE(HayChusmaCerca(pMina, 61.0f, true, false)) << "children skipped";
  pNino->m_eTipoInfoEspecial = 0;
  pNino->m_uFlagsChusma = 0x2;
  EXPECT_FALSE(HayChusmaCerca(pMina, 61.0f, false, true)) << "marked skipped";
  EXPECT_TRUE(HayChusmaCercaDePos(TDescriptorPos{{40, 90, 0}, pMina->m_Pos.pSector}, 11.0f, false, false));
  // Explosives count the unmarked children only: another unmarked entry of the list, a scripted
  // ally, never holds one back.
  pNino->m_uFlagsChusma = 0;
  EXPECT_FALSE(HayNinoCerca(pMina, 61.0f)) << "not a child";
  pNino->m_eTipoInfoEspecial = 47;
  EXPECT_TRUE(HayNinoCerca(pMina, 61.0f));
  EXPECT_FALSE(HayNinoCerca(pMina, 60.0f));
  // The blast reaches r + 100 = 120 from the mine: an unmarked child there keeps it from going
  // off; a marked one does not, and then only the kinds 1, 4, 6, 7 and 8 set it off.
  TImpacto impacto;
  for (int32_t k = 0; k <= 9; ++k) {
    impacto.iTipo = k;
    EXPECT_FALSE(ImpactoConChusmaCerca(pMina, impacto)) << k << ": a child is near";
  }
  pNino->m_uFlagsChusma = 0x2;
  for (int32_t k = 0; k <= 9; ++k) {
    impacto.iTipo = k;
    const bool bEsperado = k == 1 || k == 4 || k == 6 || k == 7 || k == 8;
    EXPECT_EQ(ImpactoConChusmaCerca(pMina, impacto), bEsperado) << k;
  }
  pNino->m_uFlagsChusma = 0;
  pNino->m_Pos.vPos = {40, 161, 0};
  impacto.iTipo = 8;
  EXPECT_TRUE(ImpactoConChusmaCerca(pMina, impacto)) << "beyond r + 100";
}

TEST_F(Cercania, ACrowdAllyMayTakeOrdersWhenExemptedOrNotInAnotherSidesNetworkGame) {
  VaciaListaAliados();  // the fixture's fake commando leaves the roster
  CBicho* pAliado = Nuevo("ALIADO_CHUSMA", 40, 40);
  EXPECT_FALSE(HayComandoCerca(pAliado)) << "no commando in the roster";
  pAliado->m_uFlagsCursor |= FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA;
  EXPECT_TRUE(HayComandoCerca(pAliado));
  static bool s_bVersus = false;
  g_ServiciosUnidades.fnPartidaRed = [](int32_t& iBando, bool& bVersus) {
    iBando = ALEMAN;
    bVersus = s_bVersus;
    return true;
  };
  EXPECT_FALSE(HayComandoCerca(pAliado)) << "this machine plays the other side";
  pAliado->m_eBando = ALEMAN;
  pAliado->m_uFlagsCursor = 0;
  s_bVersus = true;
  EXPECT_TRUE(HayComandoCerca(pAliado)) << "versus";
}

TEST_F(Cercania, TheFiringLineToATargetUnitOrDummy) {
  CBicho* a = Nuevo("TIRADOR", 40, 40);
  CBicho* b = Nuevo("BLANCO", 100, 40);
  EXPECT_FALSE(LineaDespejadaATarget(a, TTarget{})) << "no target position";
  TTarget t;
  t.SetBicho(b);
  EXPECT_TRUE(LineaDespejadaATarget(a, t));
  CBicho* c = Nuevo("OTRO_ESCENARIO", 100, 40, 1);
  t.SetBicho(c);
  EXPECT_FALSE(LineaDespejadaATarget(a, t));
  // A dummy target whose owner looks through no window: no position.
  CDummy d;
  d.m_pBicho = b;
  d.m_Pos = b->m_Pos;
  TTarget td;
  td.SetDummy(&d);
  EXPECT_FALSE(LineaDespejadaATarget(a, td));
}

TEST_F(Cercania, ADummyIsPutAtAWindowAndTakenOutAndTheSectorCounterStaysAtLeastZero) {
  CBicho* pSoldado = Nuevo("SOLDADO", 40, 40);
  CBicho* pVentana = Nuevo("VENTANA", 80, 40);
  TInfoVentana info;
  info.m_pPropia = pVentana;
  pVentana->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  pVentana->m_pInfoEspecial = &info;
  EXPECT_EQ(PonDummy(pSoldado, pVentana), 1) << "no dummy";
  auto* pDummy = new CDummy;
  {
    mundo_prueba::Documento doc("[ ]");
    ASSERT_EQ(pDummy->Init(pSoldado, doc.Raiz()), 0);
  }
  ASSERT_EQ(w.MeteDummy(pDummy), 0);
  pSoldado->m_pDummy = pDummy;
  EXPECT_EQ(PonDummy(pSoldado, pVentana), 1) << "the window's record has no destination";
  info.m_pSectorDestino = pVentana->m_Pos.pSector;
  pSoldado->m_eTipoInfoEspecial = 31;
  EXPECT_EQ(PonDummy(pSoldado, pVentana), 0);
  EXPECT_TRUE(pDummy->m_uFlags & CDummy::FL_DUMMY_ACTIVO);
  EXPECT_EQ(pDummy->m_Pos.vPos.x, 80.0f);
  EXPECT_TRUE(pSoldado->m_uFlagsCursor & 0x100) << "a scripted German's dummy can be shot";
  EXPECT_EQ(QuitaDummy(pSoldado), 0);
  EXPECT_FALSE(pDummy->m_uFlags & CDummy::FL_DUMMY_ACTIVO);
  EXPECT_FALSE(pSoldado->m_uFlagsCursor & 0x100);

  CSector* pSector = pSoldado->m_Pos.pSector;
  const int32_t iAntes = pSector->m_iContadorBichos;
  pSoldado->IncContadorSector();
  pSoldado->IncContadorSector();
  EXPECT_EQ(pSector->m_iContadorBichos, iAntes + 2);
  for (int i = 0; i < 4; ++i) pSoldado->DecContadorSector();
  EXPECT_EQ(pSector->m_iContadorBichos, 0);
  pSoldado->m_Pos.pSector = nullptr;
  pSoldado->IncContadorSector();  // no sector: nothing
  pSoldado->m_Pos.pSector = pSector;
}

}  // namespace

}  // namespace VELTA_UNICO
