// Viewer centring on the selected unit, in the test world's yard PATIO (a trench under a bridge
// 30 high at x 120..280, y 220..260, between two platforms 30 high): which unit counts as
// selected, the angles chosen for a place, the far side of transfers, and what the mission's
// active viewer shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "../VisoresPrueba.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanasDramaticas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mision/SubInterfaz.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/GlobalScope.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

constexpr uint32_t G20 = 0x0E38E38E;

uint32_t A(double grados) { return det::angle_from_degrees(grados); }

TEST(CentradoVisor, SearchOrderOfBuscaAngulosVisibles) {
  const uint32_t R = 0x10000000, I = 0x08000000;
  std::vector<std::pair<uint32_t, uint32_t>> probados;
  uint32_t r = 0, i = 0;
  // Visible only from (R+40, I-20): the 3 * 18 + 5 = 59th test.
  const int32_t n = BuscaAngulosVisibles(
      [&](uint32_t ar, uint32_t ai) {
        probados.push_back({ar, ai});
        return ar == R + 2 * G20 && ai == I - G20;
      },
      R, I, r, i);
  EXPECT_EQ(n, 59);
  EXPECT_EQ(r, R + 2 * G20);
  EXPECT_EQ(i, I - G20);
  ASSERT_GE(probados.size(), 19u);
  const std::vector<std::pair<uint32_t, uint32_t>> primeros = {
      {R, I}, {R, I}, {R + G20, I}, {R - G20, I}, {R + 2 * G20, I}};
  EXPECT_EQ(std::vector(probados.begin(), probados.begin() + 5), primeros);
  EXPECT_EQ(probados[17], std::make_pair(R - 8 * G20, I));
  EXPECT_EQ(probados[18], std::make_pair(R, I));  // the same 18 rotations at I again

  // Nothing visible: 324 tests and nothing written.
  uint32_t r2 = 7, i2 = 9;
  int32_t nTests = 0;
  EXPECT_EQ(BuscaAngulosVisibles([&](uint32_t, uint32_t) { return ++nTests, false; }, R, I, r2, i2), 0);
  EXPECT_EQ(nTests, 324);
  EXPECT_EQ(r2, 7u);
  EXPECT_EQ(i2, 9u);
  EXPECT_FALSE(PosVisibleDesde({{0, 0, 0}, nullptr}, R, I));
}

// ---- The running mission: the test world, a viewer manager and an interface ----

struct SubPrueba : ISubInterfaz {
  IBicho* pBicho = nullptr;
  bool bAngulos = false;
  float afAngulos[2] = {0, 0};
  IBicho* GetBicho() const override { return pBicho; }
  const float* GetAngulosVista() const override { return bAngulos ? afAngulos : nullptr; }
};

// A multiple selection that keeps the first unit it is given to follow.
struct MultiplePrueba : ISubInterfaz {
  IBicho* pSeguido = nullptr;
  int32_t iEscenario = -1;
  IBicho* GetBicho() const override { return nullptr; }
  IBicho* GetBichoSeguido() const override { return pSeguido; }
  void SetBichoSeguido(IBicho* b, int32_t e) override {
    if (pSeguido || !b) return;
    pSeguido = b;
    iEscenario = e;
  }
};

struct InterfazCentrado : ISupraInterfaz {
  ISubInterfaz* pActual = nullptr;
  MultiplePrueba multiple;
  std::vector<SubPrueba*> elementos;
  int32_t Construye(const CMsb*) override { return 0; }
  void Run() override {}
  bool EventoInput(const TEventoInput&) override { return false; }
  void EventoComando(const TEventoInput&) override {}
  void IrAMenu() override {}
  void Libera() override {}
  ISubInterfaz* GetSubInterfazActual() const override { return pActual; }
  ISubInterfaz* GetSubInterfazMultiple() const override { return const_cast<MultiplePrueba*>(&multiple); }
  ISubInterfaz* BuscaElementoDeBicho(const IBicho* b) const override {
    for (SubPrueba* e : elementos)
      if (e->pBicho == b) return e;
    return nullptr;
  }
};

// Points of PATIO: under the bridge (seen only looking along the trench, from 56 degrees down),
// in the open yard south of it, and the bridge deck.
const TVector3 kBajoPuente{200, 240, 0}, kPatioSur{300, 80, 0};

struct Centrado : ::testing::Test {
  unidades_prueba::EntornoUnidades e;
  prueba::MisionVisores mision;
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  InterfazCentrado* interfaz = nullptr;
  IEscenario* patio = nullptr;
  IEscenario* casa = nullptr;
  GVentanasVisor* g = nullptr;
  CBicho comando, otro;
  SubPrueba cara;

  Centrado() {
    auto i = std::make_unique<InterfazCentrado>();
    interfaz = i.get();
    juego.SetSupraInterfaz(std::move(i));
    patio = e.m.mundo.GetEscenario(0);
    casa = e.m.mundo.GetEscenario(1);
    g_ServiciosMundoVisores.fnNumEscenarios = [] { return g_pMundo->GetNumEscenarios(); };
    g_ServiciosMundoVisores.fnGetEscenario = [](int32_t i) { return g_pMundo->GetEscenario(i); };
    comando.SetToken("COMANDO");
    otro.SetToken("OTRO");
    Pon(comando, kPatioSur);
    Pon(otro, kPatioSur);
    cara.pBicho = &comando;
    mision.m.registros = {{&comando, "COMANDO"}, {&otro, "OTRO"}};
  }
  ~Centrado() override {
    if (g) g->Fin();
    patio->m_pFondo = casa->m_pFondo = nullptr;
  }

  CSector* SectorEn(const TVector3& p) { return e.m.mundo.GetMapaSectores(0)->GetSector(p.x, p.y, p.z); }
  TDescriptorPos Pos(const TVector3& p) { return {p, SectorEn(p)}; }
  void Pon(CBicho& b, const TVector3& p) {
    b.m_Pos = Pos(p);
    b.m_iEscenario = 0;
  }
  // PATIO pre-drawn with three views (rotation, inclination in degrees); CASA 3D.
  void Patio2D(std::vector<std::pair<double, double>> vistas) {
    patio->m_iTipo = IEscenario::TIPO_2D;
    patio->m_pFondo = &mision.fondo2D;
    patio->m_bFondoCargado = 1;
    for (uint32_t i = 0; i < vistas.size(); ++i) {
      GEVistaFondo* v = mision.fondo2D.GetCamara(i);
      ASSERT_NE(v, nullptr);
      v->m_uRotacion = A(vistas[i].first);
      v->m_uInclinacion = A(vistas[i].second);
      // The yard's middle (320, 240, 0) at the middle of the 800 x 600 picture.
      const double r = det::radians_from_angle(v->m_uRotacion), si = std::sin(det::radians_from_angle(v->m_uInclinacion));
      v->m_fOffsetX = float(400 - (std::cos(r) * 320 + std::sin(r) * 240));
      v->m_fOffsetY = float(300 - si * (std::sin(r) * 320 - std::cos(r) * 240));
    }
    casa->m_iTipo = IEscenario::TIPO_3D;
    casa->m_pFondo = &mision.fondo3D;
    casa->m_bFondoCargado = 1;
  }
  // PATIO as a 3D scenario with its preferred pairs; CASA pre-drawn.
  void Patio3D(std::vector<TCamaraEscenario> pares) {
    patio->m_iTipo = IEscenario::TIPO_3D;
    patio->m_pFondo = &mision.fondo3D;
    patio->m_bFondoCargado = 1;
    patio->m_aCamaras = std::move(pares);
    casa->m_iTipo = IEscenario::TIPO_2D;
  }
  // The viewers, the first one on a scenario (PATIO unless said) at the point with a camera (2D)
  // or angles (3D).
  VentanaVisorMundo* Arranca(const TVector3& p, int32_t iCamara, float fRot = 0, float fIncl = 45,
                             int32_t iEscenario = 0) {
    g = juego.GetGVentanasVisor();
    if (g->EstaIniciado()) g->Fin();
    TInfoVisor vista{iEscenario, p.x, p.y, p.z, iCamara};
    vista.fRotacion = fRot, vista.fInclinacion = fIncl;
    EXPECT_EQ(g->Init(&vista), 0);
    return g->GetVisorActivo();
  }
};

// ---- Selection ----

TEST_F(Centrado, WhoCountsAsSelected) {
  // No sub-interface, no unit, no interface.
  EXPECT_FALSE(EsBichoSeleccionado(&comando));
  interfaz->pActual = &cara;
  EXPECT_FALSE(EsBichoSeleccionado(nullptr));
  // The face shows one member: the other is not selected.
  EXPECT_TRUE(EsBichoSeleccionado(&comando));
  EXPECT_FALSE(EsBichoSeleccionado(&otro));
  EXPECT_EQ(GetSubInterfazDeBicho(&comando), &cara);
  EXPECT_EQ(GetSubInterfazDeBicho(&otro), nullptr);
  // An element elsewhere in the interface shows the other one.
  SubPrueba elemento;
  elemento.pBicho = &otro;
  interfaz->elementos = {&elemento};
  EXPECT_EQ(BuscaSubInterfazDeBicho(&otro), &elemento);
  EXPECT_EQ(BuscaSubInterfazDeBicho(&comando), &cara);
  // Multiple selection without reference: the first asked becomes it, with its scenario.
  interfaz->pActual = &interfaz->multiple;
  otro.m_iEscenario = 1;
  EXPECT_TRUE(EsBichoSeleccionado(&otro));
  EXPECT_FALSE(EsBichoSeleccionado(&comando));
  EXPECT_TRUE(EsBichoSeleccionado(&otro));
  EXPECT_EQ(interfaz->multiple.GetBichoSeguido(), &otro);
  EXPECT_EQ(interfaz->multiple.iEscenario, 1);
  // Without the mission nothing is selected.
  test_support::ScopedGlobal<CJuego> sinJuego{g_pJuego, nullptr};
  EXPECT_FALSE(EsBichoSeleccionado(&otro));
}

// ---- Angles for a place ----

TEST_F(Centrado, BuscaCamara2DWalksTheViewsFromTheLastAndNeverTakesTheFirst) {
  struct Caso {
    std::vector<std::pair<double, double>> vistas;
    TVector3 p;
    double rot, incl;  // expected
  };
  const Caso casos[] = {
      // Only view 0 sees under the bridge: the angles stay.
      {{{0, 45}, {90, 70}, {270, 90}}, kBajoPuente, 90, 60},
      // Views 1 and 2 both see it: the last one wins.
      {{{0, 45}, {0, 30}, {180, 30}}, kBajoPuente, 180, 30},
      {{{0, 45}, {0, 30}, {90, 70}}, kBajoPuente, 0, 30},
      // Nobody sees it from steeply above.
      {{{0, 90}, {0, 90}, {180, 70}}, kBajoPuente, 90, 60},
      // The open yard is seen by the last view, but not low from the north (the east platform).
      {{{0, 45}, {90, 45}, {270, 45}}, kPatioSur, 270, 45},
      {{{0, 45}, {90, 45}, {180, 20}}, kPatioSur, 90, 45},
  };
  for (const Caso& c : casos) {
    Patio2D(c.vistas);
    uint32_t r = A(90), i = A(60);
    BuscaCamara2D(Pos(c.p), r, i);
    EXPECT_EQ(r, A(c.rot)) << c.vistas[1].first << " " << c.vistas[2].first;
    EXPECT_EQ(i, A(c.incl)) << c.vistas[1].first << " " << c.vistas[2].first;
  }
}

TEST_F(Centrado, BuscaAngulos3DTakesTheFirstPreferredPairThatSeesThePlace) {
  struct Caso {
    std::vector<TCamaraEscenario> pares;
    double rot, incl;
  };
  const Caso casos[] = {
      {{{90, 70}, {180, 30}, {0, 30}}, 180, 30},
      {{{0, 40}, {180, 30}}, 0, 40},
      // None, or no pair at all: the given angles.
      {{{90, 70}, {270, 80}, {0, 89}}, 90, 60},
      {{}, 90, 60},
  };
  for (const Caso& c : casos) {
    Patio3D(c.pares);
    uint32_t r = 0, i = 0;
    BuscaAngulos3D(Pos(kBajoPuente), A(90), A(60), r, i);
    EXPECT_EQ(r, A(c.rot)) << c.pares.size();
    EXPECT_EQ(i, A(c.incl)) << c.pares.size();
  }
  // A place without sector has no scenario (a warning): the given angles.
  uint32_t r = 0, i = 0;
  BuscaAngulos3D({kBajoPuente, nullptr}, 5, 6, r, i);
  EXPECT_EQ(r, 5u);
  EXPECT_EQ(i, 6u);
}

// ---- Far sides ----

struct Transfers {
  CBicho ventana, puerta, escala, acceso, llano, nada;
  TInfoVentana infoVentana;
  TInfoPuerta infoPuerta;
  TInfoEscala infoEscala{};
  TInfoAccesoEscala infoAcceso;
  Transfers(CSector* pSector) {
    ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA, ventana.m_pInfoEspecial = &infoVentana;
    infoVentana.m_vDestino = {300, 80, 0}, infoVentana.m_pSectorDestino = pSector;
    infoVentana.m_iAnguloDestino = int32_t(A(10));
    puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA, puerta.m_pInfoEspecial = &infoPuerta;
    infoPuerta.m_vDestino = {310, 80, 0}, infoPuerta.m_pSectorDestino = pSector;
    infoPuerta.m_bTieneMejorAngulo = 1, infoPuerta.m_iMejorAngulo = int32_t(A(33));
    escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA, escala.m_pInfoEspecial = &infoEscala;
    infoEscala.PuntoAlto = {320, 80, 0}, infoEscala.pSecAlto = pSector, infoEscala.angulosubida = A(45);
    acceso.m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_ESCALA, acceso.m_pInfoEspecial = &infoAcceso;
    infoAcceso.m_pEscala = &escala;
    escala.m_Pos = {{330, 80, 0}, pSector}, escala.m_aAngulo = A(60);
    llano.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;  // no record
  }
};

TEST_F(Centrado, TheFarSideOfEachKindOfTransfer) {
  CSector* s = SectorEn(kPatioSur);
  Transfers t(s);
  struct Caso {
    const CBicho* p;
    bool bHay;
    float x;
    uint32_t a;
  };
  const Caso casos[] = {
      {&t.ventana, true, 300, A(100)},  // the destination angle + 90
      {&t.puerta, true, 310, A(33)},    // the preferred angle
      {&t.escala, true, 320, A(45)},    // the top and its angle
      {&t.acceso, true, 330, A(60)},    // the ladder unit and its facing
      {&t.llano, false, 0, 0},
      {&t.nada, false, 0, 0},
      {nullptr, false, 0, 0},
  };
  for (const Caso& c : casos) {
    TDescriptorPos pos{{0, 0, 0}, nullptr};
    uint32_t a = 0;
    ASSERT_EQ(GetLadoLejano(c.p, pos, a), c.bHay) << c.x;
    if (!c.bHay) continue;
    EXPECT_EQ(pos.vPos.x, c.x);
    EXPECT_EQ(pos.pSector, s);
    EXPECT_EQ(a, c.a) << c.x;
  }
  // An access whose ladder is gone.
  t.infoAcceso.m_pEscala = nullptr;
  TDescriptorPos pos;
  uint32_t a;
  EXPECT_FALSE(GetLadoLejano(&t.acceso, pos, a));
}

TEST_F(Centrado, ThePlaceThatStandsForTheUnit) {
  Patio2D({{0, 45}, {0, 45}, {0, 45}});
  Transfers t(SectorEn(kPatioSur));
  CBicho camion, coche;
  camion.m_Pos = Pos({500, 400, 45});
  coche.m_Pos = Pos({50, 400, 0});
  Pon(comando, {20, 20, 0});
  EXPECT_EQ(GetPosAMostrar(&comando).vPos.x, 20);
  comando.m_pVehiculoPasajero = &coche;
  EXPECT_EQ(GetPosAMostrar(&comando).vPos.x, 50);
  comando.m_pHabitaculoDentro = &camion;
  EXPECT_EQ(GetPosAMostrar(&comando).vPos.x, 500) << "the cabin before the vehicle";
  // Links in the order ladder access, ladder, door, window.
  comando.m_pVentanaMirada = &t.ventana;
  EXPECT_EQ(GetPosAMostrar(&comando).vPos.x, 300);
  comando.m_pPuertaMirada = &t.puerta;
  EXPECT_EQ(GetPosAMostrar(&comando).vPos.x, 310);
  comando.m_pAccesoEscalaMirado = &t.acceso;
  EXPECT_EQ(GetPosAMostrar(&comando).vPos.x, 330);
  // A far side in a 3D scenario: the unit's own position.
  patio->m_iTipo = IEscenario::TIPO_3D;
  EXPECT_EQ(GetPosAMostrar(&comando).vPos.x, 20);
  EXPECT_EQ(GetPosAMostrar(nullptr).pSector, nullptr);
}

// ---- What the active viewer shows ----

TEST_F(Centrado, AUnitInSightOnlyMakesTheViewerTravel) {
  Patio2D({{90, 45}, {0, 45}, {180, 45}});
  VentanaVisorMundo* v = Arranca({320, 100, 0}, 1);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->GetEscenario(), 0);
  ASSERT_TRUE(v->EsVisible(kPatioSur)) << v->GetOrigen().x << " " << v->GetOrigen().y;
  ASSERT_EQ(v->GetViaje(), nullptr);
  interfaz->pActual = &cara;
  cara.bAngulos = true, cara.afAngulos[0] = 180, cara.afAngulos[1] = 45;
  const uint32_t rot = v->GetAnguloCamara(), incl = v->GetInclinacionCamara();
  CentraVisorSiSeleccionado(&comando);
  EXPECT_NE(v->GetViaje(), nullptr) << "a smooth travel";
  EXPECT_EQ(v->GetCamaraActual(), 1);
  EXPECT_EQ(v->GetAnguloCamara(), rot);
  EXPECT_EQ(v->GetInclinacionCamara(), incl);
}

TEST_F(Centrado, AHiddenUnitIsShownFromItsElementsAnglesOrFromTheScenarios) {
  struct Caso {
    bool bAngulos;
    float rot, incl;  // the element's angles
    int32_t iCamara;  // the view shown after
  };
  const Caso casos[] = {
      {false, 0, 0, 1},    // no preferred angles: nothing changes
      {true, 180, 30, 2},  // the element's angles see it
      {true, 90, 75, 2},   // they do not: the scenario's last view that does
  };
  for (const Caso& c : casos) {
    Patio2D({{0, 90}, {90, 70}, {180, 30}});
    VentanaVisorMundo* v = Arranca(kBajoPuente, 1);
    ASSERT_NE(v, nullptr);
    Pon(comando, kBajoPuente);
    ASSERT_EQ(v->GetCamaraActual(), 1);
    ASSERT_FALSE(PosVisibleDesde(comando.m_Pos, v->GetAnguloCamara(), v->GetInclinacionCamara()))
        << det::degrees_from_angle(v->GetAnguloCamara()) << " " << det::degrees_from_angle(v->GetInclinacionCamara());
    interfaz->pActual = nullptr;
    SubPrueba elemento;
    elemento.pBicho = &comando;
    elemento.bAngulos = c.bAngulos, elemento.afAngulos[0] = c.rot, elemento.afAngulos[1] = c.incl;
    interfaz->elementos = {&elemento};
    CentraVisorEnBicho(&comando, -1);
    EXPECT_EQ(v->GetCamaraActual(), c.iCamara) << c.rot;
    EXPECT_EQ(v->GetViaje(), nullptr) << c.rot;
    interfaz->elementos.clear();
  }
}

TEST_F(Centrado, AUnitLookingThroughAWindowIsShownOnItsFarSide) {
  Patio2D({{90, 45}, {0, 45}, {180, 45}});
  VentanaVisorMundo* v = Arranca({500, 500, 0}, -1, 0, 45, 1);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->GetEscenario(), 1);
  Transfers t(SectorEn(kPatioSur));
  // The unit stands in CASA and looks through a window into the yard.
  comando.m_Pos = {{20, 20, 0}, e.m.mundo.GetMapaSectores(1)->GetSector(20, 20, 0)};
  comando.m_iEscenario = 1;
  comando.m_pVentanaMirada = &t.ventana;
  interfaz->elementos = {&cara};
  cara.bAngulos = true, cara.afAngulos[0] = 0, cara.afAngulos[1] = 45;
  CentraVisorEnBicho(&comando, -1);
  EXPECT_EQ(v->GetEscenario(), 0);
  EXPECT_EQ(v->GetCamaraActual(), 1) << "the element's rotation";
  EXPECT_TRUE(v->EsVisible(kPatioSur)) << "the far side is on screen";
}

TEST_F(Centrado, TheDirectViewIsSkippedWhenTheFacingLooksIntoTheHalfTurnAhead) {
  struct Caso {
    double facing;  // from the current rotation
    bool bAjusta;
    int32_t iCamara;
  };
  const Caso casos[] = {
      {90, true, 2},    // skipped: the scenario's last view
      {270, true, 1},   // the current view sees it
      {0, true, 1},     // the arc's ends belong to the direct side
      {180, true, 1},
      {90, false, 1},   // no adjustment asked
  };
  for (const Caso& c : casos) {
    Patio2D({{90, 45}, {0, 45}, {180, 45}});
    VentanaVisorMundo* v = Arranca({320, 100, 0}, 1);
    ASSERT_NE(v, nullptr);
    const uint32_t R = v->GetAnguloCamara();
    EXPECT_TRUE(MuestraPosicion(kPatioSur, Pos(kPatioSur), R, R + A(c.facing), nullptr, false, c.bAjusta));
    EXPECT_EQ(v->GetCamaraActual(), c.iCamara) << c.facing << " " << c.bAjusta;
  }
}

TEST_F(Centrado, MovingTowardsADoorTurnsTheViewBySistersAngle) {
  Patio3D({});
  VentanaVisorMundo* v = Arranca(kPatioSur, -1, 0, 45);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->GetAnguloCamara(), 0u);
  interfaz->pActual = &cara;
  // A door far off screen (not anchored) whose sister faces 30 degrees; the door faces 200.
  CBicho puerta, hermana;
  TInfoPuerta info;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA, puerta.m_pInfoEspecial = &info;
  puerta.m_Pos = Pos({600, 460, 45});
  puerta.m_aAngulo = A(200);
  hermana.m_aAngulo = A(30);
  info.m_pHermana = &hermana;
  comando.m_aAngulo = A(0);
  MueveVisorHaciaBichoSiSeleccionado(&comando, &puerta);
  // 30 + 0 - 180 - 200 = -350 = 10 degrees; the yard point is seen from there.
  EXPECT_NEAR(det::degrees_from_angle(v->GetAnguloCamara()), 10.0, 1e-3);
  // Not selected: nothing.
  interfaz->pActual = nullptr;
  puerta.m_aAngulo = A(100);
  MueveVisorHaciaBichoSiSeleccionado(&comando, &puerta);
  EXPECT_NEAR(det::degrees_from_angle(v->GetAnguloCamara()), 10.0, 1e-3);
}

TEST_F(Centrado, DramaticViewersOpenOnTheTargetAndClose) {
  Patio2D({{90, 45}, {0, 45}, {180, 45}});
  ASSERT_NE(Arranca(kPatioSur, 1), nullptr);
  GestorVentanasDramaticas* d = g->GetGestorDramaticas();
  ASSERT_NE(d, nullptr);
  AbreVentanaDramaticaYCentra(&otro, &comando);
  ASSERT_EQ(d->NumPeticiones(), 1);
  d->Run();
  EXPECT_EQ(d->GetPeticion().GetBicho(), &comando);
  EXPECT_EQ(d->GetPeticion().iTipo, 2);
  EXPECT_EQ(d->GetPeticion().GetParametro(), &otro);
  CierraVentanasDramaticas(&comando);
  EXPECT_EQ(d->NumPeticiones(), 0);
  // Without a mission nothing happens.
  test_support::ScopedGlobal<CJuego> sinJuego{g_pJuego, nullptr};
  AbreVentanaDramaticaYCentra(&otro, &comando);
  EXPECT_EQ(d->NumPeticiones(), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
