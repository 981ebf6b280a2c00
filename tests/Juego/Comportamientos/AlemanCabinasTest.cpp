// A German script soldier and the enemy's vehicles: an occupied cabin is faced and fired at, an
// empty vehicle is walked to, searched and walked round, looking out from two of its corners.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AlemanSueloPrueba.h"
#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// A 400 square floor; a 40 x 20 truck at (200, 200), facing east.
struct AlemanCabinas : AlemanEnSuelo {
  void SetUp() override {
    AlemanEnSuelo::SetUp();
    camion.SetToken("CAMION");
    camion.m_Pos = {{200, 200, 0}, suelo};
    camion.m_aAngulo = 0;
    CPoligono2D contorno;
    contorno.SetNumPuntos(4);
    // clockwise, as volumes are stored
    contorno[0] = {-20, -10}, contorno[1] = {-20, 10}, contorno[2] = {20, 10}, contorno[3] = {20, -10};
    volumen = std::make_unique<Poligono>();
    ASSERT_EQ(volumen->InitDePuntos(30.0f, contorno), 0);
    camion.m_pVolColision = volumen.get();
    mundo.bichos.push_back(&camion);
  }
  void TearDown() override {
    Para();
    camion.m_pVolColision = nullptr;
    AlemanEnSuelo::TearDown();
  }
  void Soldado(const std::string& datos = "") { EnSuelo("[ " + datos + " ]"); }
  bool Vacio() {
    CAlemanScript::TParamReaccion param;
    param.pBicho = &camion;
    param.pPos = &camion.m_Pos;
    return aleman->Reacciona(STI_ATENDIENDO_HAB_VACIO, param);
  }
  // The walk under way reaches the point it asked for.
  void Llega(bool bFalla = false) {
    if (!pt->pedidos.empty()) bicho.m_Pos.vPos = pt->pedidos.back();
    AcabaPaseo(bFalla);
  }
  // The perception's head becomes a new event about the unit, left for the soldier's next tick.
  void Ve(int32_t iId, CBicho* p) {
    EventoPercepcion ev;
    ev.m_iId = iId;
    ev.m_Target.SetBicho(p);
    ev.m_Pos = p->m_Pos;
    aleman->Percepcion()->m_aCola.assign(1, ev);
    aleman->Percepcion()->m_bCabezaNueva = 1;
  }
  bool Ocupada() {
    CAlemanScript::TParamReaccion param;
    param.pBicho = &camion;
    param.pPos = &camion.m_Pos;
    return aleman->Reacciona(STI_ATENDIENDO_HAB, param);
  }
  int32_t Sub() const { return Estados().eSubIndep; }
  bool En(int32_t eSti) const { return Estados().eGlobal == STG_INDEPENDIENTE && Estados().eIndep == eSti; }

  CBicho camion;
  std::unique_ptr<Poligono> volumen;
};

// The soldier at (100, 100) is nearest the south-west corner (-20, -10 placed: 180, 190): he looks
// out from there, walks on past the next corner's look point and looks out from the opposite one.
TEST_F(AlemanCabinas, AnEmptyTruckIsWalkedRoundLookingOutFromTwoCorners) {
  Soldado();
  ASSERT_TRUE(Vacio());
  ASSERT_TRUE(En(STI_ATENDIENDO_HAB_VACIO));
  EXPECT_EQ(Sub(), SSTI_AHV_YENDO_HASTA_HAB);
  Llega();
  EXPECT_EQ(Sub(), SSTI_AHV_EXAMINANDO);
  Tick();  // the search sequence (none in this figure) ends at once
  ASSERT_EQ(Sub(), SSTI_AHV_MIRANDO_ALREDEDOR_HAB);
  const TRodeoVehiculo& r = aleman->Rodeo();
  ASSERT_EQ(r.lEsquinas.size(), 4u);
  EXPECT_EQ(r.iEsquina, 0) << "the nearest corner";
  EXPECT_FLOAT_EQ(r.lEsquinas[0].x, 180.0f);
  EXPECT_FLOAT_EQ(r.lEsquinas[0].y, 190.0f);
  // Corner 0's look point: 30 out from it along the incoming edge (from corner 3) turned -135
  // degrees, diagonally out of the truck; the facing is the bearing from the truck to the corner.
  TDescriptorPos punto;
  uint32_t aMirada = 0;
  ASSERT_TRUE(aleman->PuntoDeEsquina(0, punto, aMirada));
  EXPECT_NEAR(punto.vPos.x, 180.0f - 30.0f * std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(punto.vPos.y, 190.0f - 30.0f * std::sqrt(0.5f), 0.01f);
  EXPECT_EQ(punto.pSector, suelo);
  EXPECT_EQ(aMirada, det::angle_from_atan2(-10.0, -20.0));
  // Tick by tick: each walk the soldier asks for is reached; the corners he stands at, and for how
  // long, are noted.
  std::vector<int32_t> esquinasMiradas, ticksMirando, pasadas;
  for (int i = 0; i < 400 && En(STI_ATENDIENDO_HAB_VACIO); ++i) {
    if ((r.iPaso == 0 || r.iPaso == 1) && pt->estado == PathTool::EJECUTANDO) {
      if (r.iPaso == 1) pasadas.push_back(r.iEsquina);
      bicho.m_Pos.vPos = pt->pedidos.back();
      pt->estados.push_back(PathTool::CUMPLIDO);
    }
    const int32_t ePaso = r.iPaso;
    Tick();
    if (r.iPaso == 3 && ePaso != 3) esquinasMiradas.push_back(r.iEsquina), ticksMirando.push_back(0);
    if (ePaso == 3) ++ticksMirando.back();
  }
  EXPECT_EQ(esquinasMiradas, (std::vector<int32_t>{0, 2})) << "the nearest corner and the opposite one";
  EXPECT_EQ(pasadas, (std::vector<int32_t>{1})) << "the corner between is walked past";
  EXPECT_EQ(ticksMirando, (std::vector<int32_t>{40, 40}));
  EXPECT_TRUE(EnBase());
}

// The nearest corner starts the walk; of two equally near the lower index wins.
TEST_F(AlemanCabinas, TheWalkStartsAtTheNearestCornerTheLowerOfTwoEqual) {
  const struct {
    TVector3 pos;
    int32_t iEsquina;
  } kCasos[] = {{{100, 100, 0}, 0}, {{100, 300, 0}, 1}, {{300, 300, 0}, 2}, {{300, 100, 0}, 3},
                {{200, 100, 0}, 0}, {{100, 200, 0}, 0}, {{200, 300, 0}, 1}, {{300, 200, 0}, 2}};
  for (const auto& k : kCasos) {
    Soldado();
    bicho.m_Pos.vPos = k.pos;
    ASSERT_TRUE(Vacio());
    Llega();
    bicho.m_Pos.vPos = k.pos;
    Tick();
    ASSERT_EQ(Sub(), SSTI_AHV_MIRANDO_ALREDEDOR_HAB);
    EXPECT_EQ(aleman->Rodeo().iEsquina, k.iEsquina) << k.pos.x << "," << k.pos.y;
  }
}

TEST_F(AlemanCabinas, AVehicleWithoutAPolygonIsNotWalkedRoundAndAPostedSoldierIgnoresIt) {
  Soldado();
  Poligono* p = volumen.release();
  Cilindro cilindro;
  camion.m_pVolColision = &cilindro;
  bicho.m_fRadioExtraManejo = 1000.0f;  // at the truck wherever he stands
  ASSERT_TRUE(Vacio());
  Llega();
  test_support::LogCapture log;
  Tick();
  EXPECT_NE(log.text.find("ALEMAN1: No se mira alredor del veh"), std::string::npos);
  EXPECT_FALSE(En(STI_ATENDIENDO_HAB_VACIO));
  camion.m_pVolColision = nullptr;
  volumen.reset(p);
  camion.m_pVolColision = p;
  bicho.m_fRadioExtraManejo = 0.0f;
  Soldado(".QUEDARSE_EN_EL_SITIO 1");
  Vacio();
  EXPECT_FALSE(En(STI_ATENDIENDO_HAB_VACIO)) << "he may not leave his post";
}

// A corner whose incoming edge has no length gives no look point: the walk round ends at once.
TEST_F(AlemanCabinas, ACornerWithAZeroEdgeEndsTheWalkRound) {
  CPoligono2D contorno;
  contorno.SetNumPuntos(4);
  contorno[0] = {-20, -10}, contorno[1] = {-20, 10}, contorno[2] = {20, 10}, contorno[3] = {-20, -10};
  ASSERT_EQ(volumen->InitDePuntos(30.0f, contorno), 0);
  Soldado();
  ASSERT_TRUE(Vacio());
  Llega();
  Tick();
  EXPECT_TRUE(EnBase()) << "the nearest corner, 0, comes in from its twin 3";
}

TEST_F(AlemanCabinas, TheWalkRoundRecordRoundTrips) {
  Soldado();
  ASSERT_TRUE(Vacio());
  Llega();
  Tick();
  ASSERT_EQ(Sub(), SSTI_AHV_MIRANDO_ALREDEDOR_HAB);
  const std::vector<uint8_t> d = Graba(*aleman);
  CAlemanScript cargado;
  RecargaAles(d, cargado);
  EXPECT_EQ(cargado.Rodeo().lEsquinas.size(), 4u);
  EXPECT_EQ(cargado.Rodeo().iEsquina, 0);
  EXPECT_EQ(Graba(cargado), d);
  cargado.Desliga();
}

// An occupied cabin in view is faced; a new sighting of it once faced is fired at.
TEST_F(AlemanCabinas, AnOccupiedCabinIsFacedThenCheckedWhenNotSeenAgain) {
  Soldado();
  CAlemanScript::TParamReaccion param;
  param.pBicho = &camion;
  param.pPos = &camion.m_Pos;
  ASSERT_TRUE(aleman->Reacciona(STI_ATENDIENDO_HAB, param));
  ASSERT_TRUE(En(STI_ATENDIENDO_HAB));
  EXPECT_EQ(Sub(), SSTI_ATH_ENCARANDO);
  EXPECT_EQ(aleman->Hab().pBicho, &camion);
  Hasta([&] { return Sub() != SSTI_ATH_ENCARANDO; }, 20);
  // Faced without a new sighting, he goes to check it.
  EXPECT_EQ(Sub(), SSTI_ATH_BUSCANDO);
}

// A cabin seen occupied once faced is fired at. A shot refused (this soldier has no weapon) counts
// as a failed burst at once: a dead cabin ends the reaction, a living one is checked.
TEST_F(AlemanCabinas, ARefusedShotAtTheCabinEndsTheBurstAtOnce) {
  for (const bool bMuerta : {false, true}) {
    Soldado();
    if (bMuerta) camion.m_uFlagsBicho |= FL_BICHO_MUERTO;
    ASSERT_TRUE(Ocupada());
    Ve(EV_VEB_HAB_ALIADO, &camion);
    Hasta([&] { return !En(STI_ATENDIENDO_HAB) || Sub() != SSTI_ATH_ENCARANDO; }, 20);
    if (bMuerta)
      EXPECT_TRUE(EnBase());
    else
      EXPECT_EQ(Sub(), SSTI_ATH_BUSCANDO);
    camion.m_uFlagsBicho &= ~FL_BICHO_MUERTO;
  }
}

// After the burst a soldier who may leave walks to check the cabin (his weapon holstered, at
// once); one at his post looks about. Another cabin seen while facing restarts the facing on it;
// an enemy seen takes over.
TEST_F(AlemanCabinas, AfterTheBurstTheCabinIsCheckedOrLookedAboutFromThePost) {
  const struct {
    const char* szDatos;
    int32_t eSub;
  } kCasos[] = {{"", SSTI_ATH_BUSCANDO}, {".QUEDARSE_EN_EL_SITIO 1", SSTI_ATH_MIRANDO_ALREDEDOR}};
  for (const auto& k : kCasos) {
    Soldado(k.szDatos);
    ASSERT_TRUE(Ocupada());
    Ve(EV_VEB_HAB_ALIADO, &camion);
    Hasta([&] { return Sub() != SSTI_ATH_ENCARANDO; }, 20);
    EXPECT_EQ(Sub(), k.eSub) << k.szDatos;
    if (k.eSub == SSTI_ATH_BUSCANDO) { EXPECT_EQ(pt->pedidos.back().x, camion.m_Pos.vPos.x) << "walks to the cabin"; }
  }
  CBicho otro;
  otro.SetToken("OTRO");
  otro.m_Pos = {{250, 250, 0}, suelo};
  mundo.bichos.push_back(&otro);
  Soldado();
  ASSERT_TRUE(Ocupada());
  Ve(EV_VEB_HAB_ALIADO, &otro);
  Hasta([&] { return aleman->Hab().pBicho != &camion; }, 20);
  EXPECT_EQ(aleman->Hab().pBicho, &otro);
  EXPECT_EQ(Sub(), SSTI_ATH_ENCARANDO);
  Ve(EV_VEB_ALIADO, &otro);
  Tick();
  EXPECT_FALSE(En(STI_ATENDIENDO_HAB)) << "the enemy seen takes over";
  Para();
  mundo.bichos.pop_back();
}

}  // namespace

}  // namespace VELTA_UNICO
