// The German script soldier's shooting reaction after the shot and when the enemy is gone: a
// target killed in the shooting sub-state, the route of the lost zone the enemy vanished in, the
// trail he left and the door he went through. A soldier with a sight the test fills, on a real
// floor map published in the world, and a shooter whose states the test moves on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Percepcion/PercepcionPrueba.h"
#include "../PruebaSectores.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/InfoPista.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

PathToolPrueba* g_pUltimoBusca = nullptr;

constexpr const char* kParametrosBusca =
    "[ .COMPOR [ .ARMA_VIRTUAL 1 ] .DATOS_POR_NOMBRE ( (TIEMPO_APUNTANDO_FIJO INT 10) (TICKS_ESPERA_VISTA_MODO_FACIL INT 100) ) ]";
constexpr uint32_t kVePista = 1u << 18;  // the sight kind of a trail

// Floor 0..400 square in the world's only map; the soldier at (100, 100) facing north, the enemy at
// (160, 100) east of him.
struct Busca : ::testing::Test {
  void SetUp() override {
    entorno.Parametros(kParametrosBusca);
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pUltimoBusca = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 400, 0));
    ASSERT_TRUE(mapas);
    suelo = &mapas->GetMapa(0)->m_pSectores1[0];
    publicado.mundo.m_pMapasSectores = mapas.get();
    bicho.SetToken("ALEMAN1");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, suelo};
    bicho.m_iEscenario = suelo->GetIndiceEscenario();
    bicho.m_eBando = ALEMAN;  // his virtual weapon never runs dry
    bicho.m_aAngulo = 0x40000000u;
    vista.Init(nullptr, &bicho);
    bicho.m_pVista = &vista;
    blanco.SetToken("BLANCO");
    blanco.m_Pos = {{160, 100, 0}, suelo};
    info.m_bListoPistola = 1;  // armed: shot at once
    blanco.m_pInfoAliado = &info;
  }
  void TearDown() override {
    if (aleman) {
      aleman->Desliga();
      aleman.reset();
    }
    publicado.mundo.m_pMapasSectores = nullptr;
    publicado.mundo.m_pZonasPerdidasAlemanes = nullptr;
    bicho.m_pVista = nullptr;
    bicho.m_pMotor = nullptr;
    blanco.m_pInfoAliado = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  void Arranca() {
    if (aleman) aleman->Desliga();
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_Pos = {{100, 100, 0}, suelo};
    vista.Olvida();
    mundo_prueba::Documento doc("[ .ANIMACION alemet.ani ]");
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    pt = g_pUltimoBusca;
    aleman->Run();
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
    aleman->Run();
  }
  // The enemy is seen (or was, when bSigue is false): the soldier takes him and faces him.
  void VeYEncara(bool bSigue) {
    if (bSigue) vista.Ve(&blanco);
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_ALIADO;
    ev.m_Target.SetBicho(&blanco);
    ev.m_Pos = blanco.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    aleman->Run();
    ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    bicho.m_aAngulo = 0;  // facing east, at the enemy
    for (int i = 0; i < 5 && Sub() == SSTI_DIS_ENCARANDO; ++i) aleman->Run();
  }
  // Runs ticks (the walks the path tool was given end as scripted) until the test holds; the ticks
  // it took, or -1 after n.
  int32_t Hasta(const std::function<bool()>& fn, int32_t n = 400) {
    for (int32_t i = 1; i <= n; ++i) {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      aleman->Run();
      if (fn()) return i;
    }
    return -1;
  }
  // The walk under way ends (done or failed); the ticks until the sub-state changes.
  int32_t AcabaPaseo(int32_t iEstado) {
    pt->estados.push_back(iEstado);
    const int32_t eSub = Sub();
    return Hasta([&] { return Sub() != eSub || Estados().eGlobal != STG_INDEPENDIENTE; }, 5);
  }
  bool EnBase() const { return Estados().eGlobal == STG_PATRULLANDO; }
  int32_t Sub() const { return Estados().eSubIndep; }
  const TEstadosAleman& Estados() const { return aleman->Estados(); }

  test_support::LogCapture log;
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado publicado;
  TServiciosMovimiento anterior;
  std::unique_ptr<CMapasSectores> mapas;
  CSector* suelo = nullptr;
  CBicho bicho;
  percepcion_prueba::VistaFija vista;
  MotorOrdenes motor;
  CBicho blanco;
  TInfoAliado info{};
  std::unique_ptr<CAlemanScript> aleman;
  PathToolPrueba* pt = nullptr;
};

// After a shot: a target killed by this soldier goes to the corpse reaction (until it exists, he
// looks around), one killed by someone else is looked around for; one alive and seen is shot again,
// one alive and gone is searched for.
TEST_F(Busca, AfterAShotTheTargetsFateDecidesWhatFollows) {
  CBicho otro;
  otro.SetToken("OTRO");
  enum Asesino { NINGUNO, YO, OTRO_BICHO };
  struct Caso {
    const char* szNombre;
    uint32_t uFlags;
    Asesino eAsesino;
    bool bVisto;
    uint32_t eDisparador;
    int32_t eSub;  // the sub-state after the tick (3 also stands for the corpse reaction)
  };
  const Caso casos[] = {
      {"killed by him", FL_BICHO_MUERTO, YO, false, GestorDisparador::ST_CUMPLIDO, SSTI_DIS_MIRANDO_ALREDEDOR},
      {"dying, by him, shot failed", FL_BICHO_MURIENDO, YO, true, GestorDisparador::ST_FALLADO,
       SSTI_DIS_MIRANDO_ALREDEDOR},
      {"killed by another", FL_BICHO_MUERTO, OTRO_BICHO, false, GestorDisparador::ST_CUMPLIDO,
       SSTI_DIS_MIRANDO_ALREDEDOR},
      {"killed, no killer known", FL_BICHO_MUERTO, NINGUNO, true, GestorDisparador::ST_CUMPLIDO,
       SSTI_DIS_MIRANDO_ALREDEDOR},
      {"alive and seen", 0, NINGUNO, true, GestorDisparador::ST_CUMPLIDO, SSTI_DIS_DISPARANDO},
      {"alive and gone", 0, NINGUNO, false, GestorDisparador::ST_CUMPLIDO, SSTI_DIS_BUSCANDO},
      {"the shot still running", FL_BICHO_MUERTO, YO, false, GestorDisparador::ST_EJECUTANDO, SSTI_DIS_DISPARANDO},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    blanco.m_uFlagsBicho = 0;
    blanco.m_pAsesino = nullptr;
    Arranca();
    VeYEncara(true);
    ASSERT_EQ(Sub(), SSTI_DIS_DISPARANDO);
    aleman->Disparador()->m_uEstado = GestorDisparador::ST_CUMP_DESENFUNDA;
    aleman->Disparador()->m_bDesenfundada = 1;
    aleman->Run();  // drawn: the shot goes off
    ASSERT_EQ(Sub(), SSTI_DIS_DISPARANDO);
    blanco.m_uFlagsBicho = c.uFlags;
    blanco.m_pAsesino = c.eAsesino == YO ? &bicho : c.eAsesino == OTRO_BICHO ? &otro : nullptr;
    if (!c.bVisto) vista.Olvida();
    aleman->Disparador()->m_uEstado = c.eDisparador;
    aleman->Run();
    if (c.eAsesino == YO && c.eDisparador != GestorDisparador::ST_EJECUTANDO &&
        Estados().eIndep == STI_ATENDIENDO_CADAVER)
      continue;  // the corpse reaction took over
    ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
    EXPECT_EQ(Sub(), c.eSub);
    if (c.eSub == SSTI_DIS_MIRANDO_ALREDEDOR) {
      EXPECT_EQ(aleman->NotificadoDisparando(), nullptr) << "the shooting notice is dropped";
      EXPECT_GT(Hasta([&] { return EnBase(); }), 0) << "the look round ends at his post";
    }
  }
  blanco.m_uFlagsBicho = 0;
  blanco.m_pAsesino = nullptr;
}

// An enemy lost inside a lost zone: the soldier walks the zone's route points in order (done or
// failed alike), then looks around once and gives up; a zone without points is looked around at
// once, with a line in the log.
TEST_F(Busca, ALostZoneIsSearchedAlongItsRoutePoints) {
  CZonasPerdidasAlemanes zonas;
  TZonaPerdida zona;
  zona.m_iZona = 0;
  zona.m_iEscenario = 0;
  zona.m_iId = 0;
  zona.m_bValida = 1;
  zonas.m_aZonas.push_back(zona);
  zonas.m_nZonas = 1;
  zonas.m_ppZonasPorEscenario = {{&zonas.m_aZonas[0]}};
  zonas.m_aNumZonasPorEscenario = {1};
  zonas.m_bCargado = 1;
  publicado.mundo.m_pZonasPerdidasAlemanes = &zonas;
  suelo->m_uZonas[0] |= 1u;  // the floor is the zone's

  for (bool bConPuntos : {true, false}) {
    SCOPED_TRACE(bConPuntos);
    TZonaPerdida& z = zonas.m_aZonas[0];
    z.m_pPuntos = bConPuntos ? std::vector<TVector3>{{300, 50, 0}, {50, 300, 0}} : std::vector<TVector3>{};
    z.m_nPuntos = int32_t(z.m_pPuntos.size());
    Arranca();
    test_support::LogCapture captura;
    VeYEncara(false);
    if (!bConPuntos) {
      EXPECT_EQ(Sub(), SSTI_DIS_MIRANDO_ALREDEDOR);
      EXPECT_NE(captura.text.find("INF: Zona P\xE9rdida Alemana no tiene puntos definidos de ruta"), std::string::npos);
      EXPECT_GT(Hasta([&] { return EnBase(); }), 0);
      continue;
    }
    ASSERT_EQ(Sub(), SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA);
    EXPECT_EQ(aleman->ZonaPerdida(), 0);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->pedidos.back().x, 300.0f) << "the first point first";
    EXPECT_EQ(pt->velocidades.back(), 5.5f);
    EXPECT_EQ(aleman->PuntoZonaPerdida(), 1);
    pt->estados.push_back(PathTool::FALLADO);
    ASSERT_GT(Hasta([&] { return aleman->PuntoZonaPerdida() == 2; }, 5), 0);
    EXPECT_EQ(Sub(), SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA) << "a failed walk goes on to the next point";
    EXPECT_EQ(pt->pedidos.back().y, 300.0f);
    ASSERT_GT(AcabaPaseo(PathTool::CUMPLIDO), 0);
    EXPECT_EQ(Sub(), SSTI_DIS_MIRANDO_ALREDEDOR) << "after the last point, one look around";
    EXPECT_GT(Hasta([&] { return EnBase(); }), 0);
  }
  suelo->m_uZonas[0] = 0;
}

// An enemy gone along a trail he crossed lately: its points on his side are walked in order, then
// the soldier looks around; a trail crossed too long ago is not followed.
TEST_F(Busca, ATrailIsFollowedPointByPoint) {
  CBicho pista;
  pista.SetToken("PISTA");
  pista.m_Pos = {{200, 200, 0}, suelo};
  pista.m_uFlagsVisibilidad[0] = kVePista;
  TPuntoInspeccion puntos[2] = {{250, 100, 0, suelo}, {250, 150, 0, suelo}};
  TInfoPista rastro;
  rastro.m_vInicial = {200, 0};
  rastro.m_vFinal = {200, 400};
  rastro.m_nPuntosDelante = rastro.m_nPuntosDetras = 2;
  rastro.m_pPuntosDelante = rastro.m_pPuntosDetras = puntos;
  pista.m_eTipoInfoEspecial = INFO_ESPECIAL_PISTA;
  pista.m_pInfoEspecial = &rastro;
  for (bool bReciente : {true, false}) {
    SCOPED_TRACE(bReciente);
    rastro.VaciaRecientes();
    rastro.RegistraBicho(&blanco);
    Arranca();
    VeYEncara(true);
    ASSERT_EQ(Sub(), SSTI_DIS_DISPARANDO);
    if (!bReciente)
      for (int i = 0; i < 80; ++i) rastro.EnvejeceRecientes();
    vista.Olvida();
    vista.Ve(&pista);
    pt->pedidos.clear();
    aleman->Run();
    if (!bReciente) {
      EXPECT_NE(Sub(), SSTI_DIS_SIGUIENDO_PISTA);
      continue;
    }
    ASSERT_EQ(Sub(), SSTI_DIS_SIGUIENDO_PISTA);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->pedidos.back().y, 100.0f) << "the first point";
    pt->estados.push_back(PathTool::CUMPLIDO);
    ASSERT_GT(Hasta([&] { return pt->pedidos.back().y == 150.0f; }, 5), 0) << "the second point";
    EXPECT_EQ(Sub(), SSTI_DIS_SIGUIENDO_PISTA);
    vista.Olvida();  // walked along, the trail is out of sight (in sight it would be taken up again)
    pt->estados.push_back(PathTool::CUMPLIDO);
    EXPECT_GT(Hasta([&] { return Sub() == SSTI_DIS_MIRANDO_ALREDEDOR; }, 5), 0) << "then a look around";
    EXPECT_GT(Hasta([&] { return EnBase(); }), 0);
  }
  rastro.VaciaRecientes();
}

// An enemy gone through a door he was seen to pass: the soldier goes through it, then looks
// around; a locked door is not followed.
TEST_F(Busca, ADoorTheEnemyWentThroughIsFollowedUnlessLocked) {
  CBicho puerta;
  puerta.SetToken("PUERTA");
  puerta.m_Pos = {{200, 100, 0}, suelo};
  puerta.m_uFlagsVisibilidad[0] = FV_TRANSFER;
  TInfoPuerta registro;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  puerta.m_pInfoEspecial = &registro;
  puerta.m_ListaAux.Anade(&blanco);
  for (bool bCerrada : {false, true}) {
    SCOPED_TRACE(bCerrada);
    registro.m_bBloqueada = bCerrada ? 1 : 0;
    Arranca();
    VeYEncara(true);
    ASSERT_EQ(Sub(), SSTI_DIS_DISPARANDO);
    vista.Olvida();
    vista.Ve(&puerta);
    aleman->Run();
    if (bCerrada) {
      EXPECT_NE(Sub(), SSTI_DIS_YENDO_A_TRANSFER);
      continue;
    }
    ASSERT_EQ(Sub(), SSTI_DIS_YENDO_A_TRANSFER);
    vista.Olvida();  // on the other side the door is out of sight
    pt->estados.push_back(PathTool::FALLADO);
    EXPECT_GT(Hasta([&] { return Sub() == SSTI_DIS_MIRANDO_ALREDEDOR; }, 10), 0) << "through, then a look around";
    EXPECT_GT(Hasta([&] { return EnBase(); }), 0);
  }
  puerta.m_ListaAux.Vacia();
}

// An enemy last known on an automatic transfer's sector is sought on its far side; a sector not
// marked, or marked with no record of the world's, keeps his known position.
TEST_F(Busca, AnAutomaticTransferIsSoughtOnItsFarSide) {
  CAutoTransfers transfers;
  auto* pAuto = new TAutoTransfer;
  pAuto->pOrigen = suelo;
  pAuto->pDestino = suelo;
  pAuto->iEscDest = suelo->GetIndiceEscenario();
  pAuto->vPosDest = {350, 320, 0};
  publicado.mundo.m_pAutoTransfers = &transfers;
  struct Caso {
    const char* szNombre;
    bool bMarcado, bRegistro;
    float fX, fY;
  };
  const Caso casos[] = {
      {"far side", true, true, 350, 320},
      {"no record", true, false, 160, 100},
      {"not marked", false, true, 160, 100},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    transfers.m_lTransfers.Vacia();
    if (c.bRegistro) transfers.m_lTransfers.Anade(pAuto);
    suelo->m_uFlags = c.bMarcado ? (suelo->m_uFlags | SECTOR_AUTOTRANSFER) : (suelo->m_uFlags & ~SECTOR_AUTOTRANSFER);
    Arranca();
    VeYEncara(false);
    ASSERT_EQ(Sub(), SSTI_DIS_BUSCANDO);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->pedidos.back().x, c.fX);
    EXPECT_EQ(pt->pedidos.back().y, c.fY);
    EXPECT_EQ(pt->velocidades.back(), 5.5f);
  }
  suelo->m_uFlags &= ~SECTOR_AUTOTRANSFER;
  transfers.m_lTransfers.Vacia();
  transfers.m_lTransfers.Anade(pAuto);  // freed with the list
  publicado.mundo.m_pAutoTransfers = nullptr;
}

// An enemy seen going through a window: in a 2D scenario he is sought on the window's far side
// (without a far side, where he was last known); in a 3D one from where he was last known.
TEST_F(Busca, AWindowTheEnemyWentThroughIsSoughtOnItsFarSideIn2D) {
  mundo_prueba::GestorEscenariosFalso escenarios;
  escenarios.escenarios.emplace_back();
  publicado.mundo.m_pGestorEscenarios = &escenarios;
  CBicho ventana;
  ventana.SetToken("VENTANA");
  ventana.m_Pos = {{200, 100, 0}, suelo};
  ventana.m_iEscenario = suelo->GetIndiceEscenario();
  ventana.m_uFlagsVisibilidad[0] = FV_TRANSFER;
  TInfoVentana registro;
  registro.m_vDestino = {250, 300, 0};
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana.m_pInfoEspecial = &registro;
  ventana.m_ListaAux.Anade(&blanco);
  struct Caso {
    const char* szNombre;
    int32_t iTipo;
    bool bLadoLejano;
    float fX, fY;
  };
  const Caso casos[] = {
      {"2D, far side", IEscenario::TIPO_2D, true, 250, 300},
      {"2D, no far side", IEscenario::TIPO_2D, false, 160, 100},
      {"3D", IEscenario::TIPO_3D, true, 160, 100},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    escenarios.escenarios[0].registro.m_iTipo = c.iTipo;
    registro.m_pSectorDestino = c.bLadoLejano ? suelo : nullptr;
    Arranca();
    VeYEncara(true);
    ASSERT_EQ(Sub(), SSTI_DIS_DISPARANDO);
    vista.Olvida();
    vista.Ve(&ventana);
    aleman->Run();
    ASSERT_EQ(Sub(), SSTI_DIS_BUSCANDO);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->pedidos.back().x, c.fX);
    EXPECT_EQ(pt->pedidos.back().y, c.fY);
  }
  ventana.m_ListaAux.Vacia();
  publicado.mundo.m_pGestorEscenarios = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
