// A squad member's sub-interface against a real viewer manager over the test world (PATIO
// pre-drawn with three views, CASA in 3D): the camera it keeps when the player leaves the member,
// those angles showing him again when he is selected out of sight, and the view following him
// through a door into another scenario.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mision/SubInterfaz.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/UnidadesPrueba.h"
#include "Juego/VisoresPrueba.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

uint32_t A(double grados) { return det::angle_from_degrees(grados); }

// The interface root as far as the centring asks: the current sub-interface, found by its unit.
struct InterfazMochila : ISupraInterfaz {
  SubInterfaz* pActual = nullptr;
  int32_t Construye(const CMsb*) override { return 0; }
  void Run() override {}
  bool EventoInput(const TEventoInput&) override { return false; }
  void EventoComando(const TEventoInput&) override {}
  void IrAMenu() override {}
  void Libera() override {}
  ISubInterfaz* GetSubInterfazActual() const override { return pActual; }
  ISubInterfaz* GetSubInterfazMultiple() const override { return nullptr; }
  ISubInterfaz* BuscaElementoDeBicho(const IBicho* b) const override {
    return pActual && b && pActual->GetBicho() == b ? pActual : nullptr;
  }
};

// Points of PATIO: under the bridge (seen only from 56 degrees down along the trench), the open
// yard south of it; and the middle of CASA's floor.
const TVector3 kBajoPuente{200, 240, 0}, kPatioSur{300, 80, 0}, kCasa{20, 20, 0};

struct MochilaVisor : ::testing::Test {
  unidades_prueba::EntornoUnidades e;
  prueba::MisionVisores mision;
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  InterfazMochila* interfaz = nullptr;
  IEscenario* patio = nullptr;
  IEscenario* casa = nullptr;
  GVentanasVisor* g = nullptr;
  CBicho* comando = nullptr;
  TInfoAliado info;
  std::unique_ptr<mundo_prueba::Documento> doc;
  SubInterfazMochila s;

  void SetUp() override {
    auto i = std::make_unique<InterfazMochila>();
    interfaz = i.get();
    juego.SetSupraInterfaz(std::move(i));
    patio = e.m.mundo.GetEscenario(0);
    casa = e.m.mundo.GetEscenario(1);
    ASSERT_NE(patio, nullptr);
    ASSERT_NE(casa, nullptr);
    g_ServiciosMundoVisores.fnNumEscenarios = [] { return g_pMundo->GetNumEscenarios(); };
    g_ServiciosMundoVisores.fnGetEscenario = [](int32_t i) { return g_pMundo->GetEscenario(i); };
    // The world's own COMANDO is a stand-in unit: a real one takes his token.
    if (IBicho* p = e.m.mundo.GetBicho("COMANDO", false)) std::snprintf(p->m_szToken, sizeof p->m_szToken, "FALSO");
    comando = new CBicho;
    comando->SetToken("COMANDO");
    comando->m_iVida = comando->m_iVidaInicial = 200;
    comando->m_pInfoAliado = &info;
    e.m.mundo.MeteBicho(comando);
    e.m.mundo.AplicaListasDiferidas();
    RellenaListaAliados(e.m.mundo);
    ASSERT_EQ(GetBichoComando(1), comando);
    Pon(kPatioSur, 0);
    PatioYCasa();
    doc = std::make_unique<mundo_prueba::Documento>("[ .TOKEN COMANDO ]");
    ASSERT_EQ(s.Init(1, doc->Raiz()), 0);
  }
  void TearDown() override {
    if (g) g->Fin();
    if (comando->m_pUltimoPaso) comando->m_pUltimoPaso->pTransfer = nullptr;
    comando->m_pInfoAliado = nullptr;
    VaciaListaAliados();
    patio->m_pFondo = casa->m_pFondo = nullptr;
  }

  CSector* SectorEn(const TVector3& p, int32_t iEscenario) {
    return e.m.mundo.GetMapaSectores(iEscenario)->GetSector(p.x, p.y, p.z);
  }
  void Pon(const TVector3& p, int32_t iEscenario) {
    comando->m_Pos = {p, SectorEn(p, iEscenario)};
    comando->m_iEscenario = iEscenario;
  }
  // PATIO pre-drawn, its yard's middle (320, 240, 0) in the middle of each view's 800 x 600
  // picture: view 0 from straight above, 1 at 90 degrees 70 down, 2 at 180 degrees 30 down (the
  // only one that sees under the bridge). CASA in 3D.
  void PatioYCasa() {
    patio->m_iTipo = IEscenario::TIPO_2D;
    patio->m_pFondo = &mision.fondo2D;
    patio->m_bFondoCargado = 1;
    const std::pair<double, double> vistas[] = {{0, 90}, {90, 70}, {180, 30}};
    for (uint32_t i = 0; i < 3; ++i) {
      GEVistaFondo* v = mision.fondo2D.GetCamara(i);
      ASSERT_NE(v, nullptr);
      v->m_uRotacion = A(vistas[i].first);
      v->m_uInclinacion = A(vistas[i].second);
      const double r = det::radians_from_angle(v->m_uRotacion), si = std::sin(det::radians_from_angle(v->m_uInclinacion));
      v->m_fOffsetX = float(400 - (std::cos(r) * 320 + std::sin(r) * 240));
      v->m_fOffsetY = float(300 - si * (std::sin(r) * 320 - std::cos(r) * 240));
    }
    casa->m_iTipo = IEscenario::TIPO_3D;
    casa->m_pFondo = &mision.fondo3D;
    casa->m_bFondoCargado = 1;
  }
  // The viewers, the active one on the scenario at the point, with a pre-drawn view (2D) or the
  // angles (3D).
  VentanaVisorMundo* Arranca(int32_t iEscenario, const TVector3& p, int32_t iCamara, float fRot = 0, float fIncl = 45) {
    g = juego.GetGVentanasVisor();
    if (g->EstaIniciado()) g->Fin();
    TInfoVisor vista{iEscenario, p.x, p.y, p.z, iCamara};
    vista.fRotacion = fRot, vista.fInclinacion = fIncl;
    EXPECT_EQ(g->Init(&vista), 0);
    return g->GetVisorActivo();
  }
};

TEST_F(MochilaVisor, LeavingTheMemberKeepsTheActiveViewersAnglesInDegrees) {
  struct Caso {
    int32_t iEscenario, iCamara;
    float fRot, fIncl;
    double rot, incl;  // kept
  };
  const Caso casos[] = {
      {0, 2, 0, 45, 180, 30},       // a pre-drawn view: its own angles
      {0, 1, 0, 45, 90, 70},
      {1, -1, 120, 35, 120, 35},    // a 3D scenario: the viewer's angles
      {1, -1, 350.5f, 62, 350.5, 62},
  };
  interfaz->pActual = &s;
  for (const Caso& c : casos) {
    VentanaVisorMundo* v = Arranca(c.iEscenario, c.iEscenario == 0 ? TVector3{320, 240, 0} : kCasa, c.iCamara, c.fRot, c.fIncl);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->GetEscenario(), c.iEscenario);
    // Without the request the kept pair stays.
    const TCamaraEscenario antes = *s.GetCamaraGuardada();
    s.Desactiva();
    EXPECT_EQ(s.GetCamaraGuardada()->fRotacion, antes.fRotacion);
    EXPECT_EQ(s.GetCamaraGuardada()->fInclinacion, antes.fInclinacion);
    s.PideGuardarCamara();
    s.Desactiva();
    EXPECT_EQ(s.m_bGuardarCamara, 0);
    EXPECT_NEAR(s.GetCamaraGuardada()->fRotacion, c.rot, 1e-3) << c.iEscenario << " " << c.iCamara;
    EXPECT_NEAR(s.GetCamaraGuardada()->fInclinacion, c.incl, 1e-3) << c.iEscenario << " " << c.iCamara;
    // The kept pair is what the centring takes as the member's preferred view.
    const float* a = s.GetAngulosVista();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a[0], s.GetCamaraGuardada()->fRotacion);
    EXPECT_EQ(a[1], s.GetCamaraGuardada()->fInclinacion);
  }
  // Before any initialisation nothing is kept, and nothing is offered.
  SubInterfazMochila nueva;
  EXPECT_EQ(nueva.GetAngulosVista(), nullptr);
}

TEST_F(MochilaVisor, TheKeptAnglesShowTheMemberWhenHeIsSelectedOutOfSight) {
  // He stands under the bridge, which only view 2 sees; the viewer shows view 1.
  Pon(kBajoPuente, 0);
  struct Caso {
    bool bGuardada;  // the kept pair came from view 2, else it is the start pair (0, 40)
    int32_t iCamara;
  };
  // Both pairs see under the bridge: each shows him from its own rotation.
  for (const Caso c : {Caso{true, 2}, Caso{false, 0}}) {
    VentanaVisorMundo* v = Arranca(0, kBajoPuente, 2);
    ASSERT_NE(v, nullptr);
    SubInterfazMochila t;
    ASSERT_EQ(t.Init(1, doc->Raiz()), 0);
    if (c.bGuardada) {
      t.PideGuardarCamara();
      t.Desactiva();
    }
    v = Arranca(0, kBajoPuente, 1);
    ASSERT_EQ(v->GetCamaraActual(), 1);
    ASSERT_FALSE(PosVisibleDesde(comando->m_Pos, v->GetAnguloCamara(), v->GetInclinacionCamara()));
    interfaz->pActual = &t;
    CentraVisorEnBicho(comando, -1);
    EXPECT_EQ(v->GetCamaraActual(), c.iCamara) << c.bGuardada;
    EXPECT_TRUE(v->EsVisible(kBajoPuente)) << c.bGuardada;
    interfaz->pActual = nullptr;
  }
  // A sub-interface that keeps no angles leaves the view where it was.
  VentanaVisorMundo* v = Arranca(0, kBajoPuente, 1);
  SubInterfazMochila vacia;
  interfaz->pActual = &vacia;
  ASSERT_EQ(vacia.GetAngulosVista(), nullptr);
  CentraVisorEnBicho(comando, -1);
  EXPECT_EQ(v->GetCamaraActual(), 1);
}

// A door of PATIO at the yard's south side into CASA.
struct PuertaACasa {
  CBicho puerta;
  TInfoPuerta info;
  PuertaACasa(CSector* pSector) {
    puerta.SetToken("PUERTA");
    puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
    puerta.m_pInfoEspecial = &info;
    puerta.m_iEscenario = 0;
    puerta.m_Pos = {kPatioSur, pSector};
    info.m_iEscenarioDestino = 1;
  }
  ~PuertaACasa() { puerta.m_pInfoEspecial = nullptr; }
};

TEST_F(MochilaVisor, TheViewFollowsTheSelectedMemberThroughADoorIntoAnotherScenario) {
  struct Caso {
    const char* szNombre;
    bool bSeleccionado;
    uint8_t bArmado;
    int32_t iVisto;    // the scenario the viewer shows when he passes
    int32_t iDespues;  // ... and after the frame
    uint8_t bArmadoDespues;
  };
  const Caso casos[] = {
      {"follows", true, 1, 0, 1, 1},
      {"not selected", false, 1, 0, 0, 1},
      {"disarmed", true, 0, 0, 0, 0},
      {"disarmed, the viewer already on CASA re-arms", true, 0, 1, 1, 1},
  };
  PuertaACasa p(SectorEn(kPatioSur, 0));
  for (const Caso& c : casos) {
    Pon(kPatioSur, 0);
    ASSERT_EQ(s.Init(1, doc->Raiz()), 0);
    ASSERT_EQ(s.GetUltimoEscenario(), 0);
    s.SetNivelZoom(float(c.bArmado));
    VentanaVisorMundo* v = c.iVisto == 0 ? Arranca(0, {320, 100, 0}, 1) : Arranca(1, {600, 600, 0}, -1, 0, 45);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->GetEscenario(), c.iVisto);
    interfaz->pActual = c.bSeleccionado ? &s : nullptr;
    // He has passed the door: in CASA, the door his last passage.
    Pon(kCasa, 1);
    if (!comando->m_pUltimoPaso) comando->m_pUltimoPaso = new TUltimoPaso();
    comando->m_pUltimoPaso->pTransfer = &p.puerta;
    s.Run();
    EXPECT_EQ(v->GetEscenario(), c.iDespues) << c.szNombre;
    if (c.iVisto != c.iDespues) { EXPECT_TRUE(v->EsVisible(kCasa)) << c.szNombre; }
    EXPECT_EQ(s.GetSeguirVista(), c.bArmadoDespues) << c.szNombre;
    EXPECT_EQ(s.GetUltimoEscenario(), 1) << c.szNombre;
    // The next frame in the same scenario changes nothing.
    Arranca(0, {320, 100, 0}, 1);
    s.Run();
    EXPECT_EQ(g->GetVisorActivo()->GetEscenario(), 0) << c.szNombre;
    comando->m_pUltimoPaso->pTransfer = nullptr;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
