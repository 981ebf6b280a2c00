// Firing in place and sniper fire on the fake world: a soldier who must keep his post, or a
// sniper with his rifle, a sight the test fills and a target unit in one sector.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Percepcion/PercepcionPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

constexpr const char* kParametrosQuieto =
    "[ .COMPOR [ .ARMA_VIRTUAL 1 ] .DATOS_POR_NOMBRE ( (TIEMPO_APUNTANDO_FIJO INT 10) (TICKS_ESPERA_VISTA_MODO_FACIL INT 100) ) ]";
constexpr const char* kQuieto = "[ .ANIMACION alemet.ani .QUEDARSE_EN_EL_SITIO 1 ]";
constexpr const char* kFranco = "[ .ANIMACION AleFrancot.ani .SOY_FRANCOTIRADOR 1 ]";

struct DisparandoQuieto : ::testing::Test {
  void SetUp() override {
    entorno.Parametros(kParametrosQuieto);
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    bicho.SetToken("ALEMAN1");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, &sector};
    bicho.m_iEscenario = -1;
    bicho.m_eBando = ALEMAN;
    bicho.m_aAngulo = 0x40000000u;  // north; the target stands east
    vista.Init(nullptr, &bicho);
    bicho.m_pVista = &vista;
    blanco.SetToken("BLANCO");
    blanco.m_Pos = {{400, 100, 0}, &sector};
  }
  void TearDown() override {
    Suelta();
    bicho.m_pVista = nullptr;
    bicho.m_pMotor = nullptr;
    cargador.m_pInfoEspecial = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  void Suelta() {
    if (aleman) {
      aleman->Desliga();
      aleman.reset();
    }
    if (bicho.m_pContenedor) {
      bicho.m_pContenedor->Libera();
      delete bicho.m_pContenedor;
      bicho.m_pContenedor = nullptr;
    }
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_uFlagsVisibilidad[0] = 0;
    bicho.m_uFlagsCursor = 0;
    blanco.m_Pos = {{400, 100, 0}, &sector};
    blanco.m_uFlagsBicho = 0;
    vista.Olvida();
  }
  // A sniper rifle and a magazine of iBalas rounds in the soldier's pack.
  void DaRifle(int32_t iBalas) {
    rifle.SetToken("RIFLEF");
    rifle.m_eTipoInfoEspecial = 14;
    cargador.SetToken("CARGADOR");
    cargador.m_eTipoInfoEspecial = TIPO_OBJETO_CARGADOR;
    infoCargador[0] = iBalas;
    infoCargador[1] = 0;
    cargador.m_pInfoEspecial = infoCargador;
    bicho.m_pContenedor = new CContenedor;
    bicho.m_pContenedor->Init(&bicho);
    ASSERT_EQ(bicho.m_pContenedor->MeteBicho(&rifle), 0);
    ASSERT_EQ(bicho.m_pContenedor->MeteBicho(&cargador), 0);
  }
  void Arranca(const char* szTexto, bool bLineaFranco = true) {
    if (szTexto == kFranco && !bicho.m_pContenedor) DaRifle(5);
    mundo_prueba::Documento doc(szTexto);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    aleman->Run();
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
    aleman->Run();
    // A sniper takes up his rifle by his script's special-mode line.
    if (bLineaFranco && aleman->Config().eRol == SOY_FRANCOTIRADOR) aleman->CambiaArmaFranco();
  }
  void Ve(int32_t iId = EV_VEB_ALIADO) {
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    ev.m_Target.SetBicho(&blanco);
    ev.m_Pos = blanco.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
  }
  // Sees the target, reacts, and has turned to face it.
  void VeYEncara() {
    vista.Ve(&blanco);
    Ve();
    aleman->Run();
    Encara();
  }
  void Encara() {
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    bicho.m_aAngulo = 0;
    for (int i = 0; i < 5 && (Sub() == SSTI_DIQ_ENCARANDO || Sub() == SSTI_DIF_ENCARANDO); ++i) aleman->Run();
  }
  // One tick with the target in sight (the watcher's release empties the sight's lists).
  void TickViendo() {
    vista.Olvida();
    vista.Ve(&blanco);
    aleman->Run();
  }
  // The tick refreshes the target's positions after the marker; between direct calls the test does.
  void RefrescaTarget() { const_cast<TTarget&>(aleman->Target()).ActualizaPosiciones(); }
  int32_t Sub() const { return aleman->Estados().eSubIndep; }
  int32_t Sti() const { return aleman->Estados().eIndep; }
  int32_t Stg() const { return aleman->Estados().eGlobal; }
  GestorDisparador& Disparador() const { return *aleman->Disparador(); }

  test_support::LogCapture log;
  mundo_prueba::EntornoMundo entorno;
  TServiciosMovimiento anterior;
  CSector sector;
  CBicho bicho;
  percepcion_prueba::VistaFija vista;
  MotorOrdenes motor;
  CBicho blanco;
  CBicho rifle;
  CBicho cargador;
  int32_t infoCargador[2] = {0, 0};
  std::unique_ptr<CAlemanScript> aleman;
};

// A soldier who must stay turns to the enemy, draws and fires from where he stands; each shot
// done he fires again while he sees a live target, and a dead one sends him back to his post.
TEST_F(DisparandoQuieto, ASoldierWhoMustStayFiresFromWhereHeStands) {
  Arranca(kQuieto);
  vista.Ve(&blanco);
  Ve();
  aleman->Run();
  ASSERT_EQ(Stg(), STG_INDEPENDIENTE);
  ASSERT_EQ(Sti(), STI_DISPARANDO_QUIETO);
  EXPECT_EQ(Sub(), SSTI_DIQ_ENCARANDO) << "turns first";
  EXPECT_EQ(aleman->NotificadoTarget(), &blanco);
  EXPECT_EQ(aleman->Target().GetBicho(), &blanco);
  const TVector3 antes = bicho.m_Pos.vPos;
  VeYEncara();
  ASSERT_EQ(Sub(), SSTI_DIQ_DISPARANDO);
  EXPECT_EQ(aleman->NotificadoDisparando(), &blanco);
  EXPECT_NE(bicho.m_uFlagsVisibilidad[0] & CAlemanScript::VIS_ALEMAN_INTERES, 0u);
  // The draw ends: the shot.
  Disparador().m_uEstado = GestorDisparador::ST_CUMP_DESENFUNDA;
  Disparador().m_bDesenfundada = 1;
  aleman->Run();
  EXPECT_EQ(Disparador().GetEstado(), uint32_t(GestorDisparador::ST_EJECUTANDO));
  // Done: the next shot.
  Disparador().m_uEstado = GestorDisparador::ST_CUMPLIDO;
  aleman->Run();
  EXPECT_EQ(Sub(), SSTI_DIQ_DISPARANDO);
  EXPECT_EQ(Disparador().GetEstado(), uint32_t(GestorDisparador::ST_EJECUTANDO)) << "fires again";
  // The target falls: back to the post, the notices dropped.
  blanco.m_uFlagsBicho |= FL_BICHO_MUERTO;
  Disparador().m_uEstado = GestorDisparador::ST_CUMPLIDO;
  aleman->Run();
  EXPECT_NE(Stg(), STG_INDEPENDIENTE);
  EXPECT_EQ(aleman->NotificadoTarget(), nullptr);
  EXPECT_EQ(aleman->NotificadoDisparando(), nullptr);
  EXPECT_EQ(bicho.m_Pos.vPos.x, antes.x);
  EXPECT_EQ(bicho.m_Pos.vPos.y, antes.y);
}

// Losing sight of the target: he stares for 30 ticks (icon 22), looks around for 40 and goes back
// to his post; a target seen again while he stares is fired at.
TEST_F(DisparandoQuieto, ALostTargetIsStaredAtThenLookedForThenGivenUp) {
  struct Caso {
    const char* szQue;
    int32_t iVeDeNuevoEn;  // tick of the stare at which he sees it again (-1: never)
  };
  for (const Caso& c : {Caso{"never seen again", -1}, Caso{"seen again at 12", 12}}) {
    SCOPED_TRACE(c.szQue);
    Arranca(kQuieto);
    vista.Ve(&blanco);
    Ve();
    aleman->Run();
    vista.Olvida();
    Encara();
    ASSERT_EQ(Sub(), SSTI_DIQ_MIRANDO_FIJO);
    EXPECT_TRUE(aleman->HayIcono());
    int32_t n = 0;
    while (Sub() == SSTI_DIQ_MIRANDO_FIJO && Sti() == STI_DISPARANDO_QUIETO && n < 100) {
      if (n == c.iVeDeNuevoEn) {
        vista.Ve(&blanco);
        Ve(EV_VEB_ALIADO);
      }
      aleman->Run();
      ++n;
    }
    if (c.iVeDeNuevoEn >= 0) {
      EXPECT_EQ(n, c.iVeDeNuevoEn + 1);
      EXPECT_EQ(Sti(), STI_DISPARANDO_QUIETO);
      EXPECT_EQ(Sub(), SSTI_DIQ_DISPARANDO);
      EXPECT_FALSE(aleman->HayIcono()) << "the stare's icon goes with it";
    } else {
      EXPECT_EQ(n, 30);
      ASSERT_EQ(Sub(), SSTI_DIQ_MIRANDO_ALREDEDOR);
      EXPECT_FALSE(aleman->HayIcono());
      int32_t m = 0;
      while (Stg() == STG_INDEPENDIENTE && m < 100) {
        aleman->Run();
        ++m;
      }
      EXPECT_EQ(m, 40);
      EXPECT_EQ(aleman->NotificadoTarget(), nullptr);
    }
    Suelta();
  }
}

// A sniper does not start with his rifle; his script's special-mode line gives it to him.
TEST_F(DisparandoQuieto, TheSniperTakesUpHisRifleOnlyByHisScriptLine) {
  Arranca(kFranco, false);
  EXPECT_NE(Disparador().GetTipoArma(), TTipoArmaDisparador(8)) << "not his rifle";
  aleman->CambiaArmaFranco();
  EXPECT_EQ(Disparador().GetTipoArma(), TTipoArmaDisparador(8));
  Suelta();
}

// The sniper: the marker sways over the far target, the first shot comes 125 ticks after he
// aims and the second 125 after the first, with the sway shrinking to nothing over that time.
TEST_F(DisparandoQuieto, TheSniperPaintsHisMarkerAndFiresTwice) {
  Arranca(kFranco);
  ASSERT_EQ(Disparador().GetTipoArma(), TTipoArmaDisparador(8)) << "holds his rifle";
  VeYEncara();
  ASSERT_EQ(Sti(), STI_DISPARANDO_FRANCOTIRADOR);
  ASSERT_EQ(Sub(), SSTI_DIF_DISPARANDO);
  EXPECT_EQ(aleman->TicksApunte(), 125);
  EXPECT_EQ(aleman->NotificadoDisparando(), &blanco);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(aleman->PosTargetHist(i).x, 400.0f);
  Disparador().m_uEstado = GestorDisparador::ST_CUMP_DESENFUNDA;
  std::vector<int32_t> disparos;
  std::vector<float> desvios;  // the marker's distance from the target, tick by tick
  TVector3 anterior = {0, 0, 0};
  int32_t iMovidas = 0;
  for (int32_t t = 1; t <= 260 && disparos.size() < 2; ++t) {
    TickViendo();
    ASSERT_EQ(Sti(), STI_DISPARANDO_FRANCOTIRADOR) << t;
    ASSERT_TRUE(aleman->HayMarca());
    const TVector3 m = aleman->PosMarca();
    if (m.x != anterior.x || m.y != anterior.y || m.z != anterior.z) ++iMovidas;
    anterior = m;
    desvios.push_back(std::hypot(m.y - 100.0f, m.z - 20.0f));
    if (Disparador().GetEstado() == GestorDisparador::ST_EJECUTANDO) {
      disparos.push_back(t);
      Disparador().m_uEstado = GestorDisparador::ST_CUMPLIDO;
    }
  }
  ASSERT_EQ(disparos.size(), 2u);
  EXPECT_EQ(disparos[0], 125);
  EXPECT_EQ(disparos[1], 250);
  EXPECT_GT(iMovidas, 200) << "the marker sways";
  EXPECT_GT(desvios[130], desvios[245]) << "the sway shrinks towards the second shot";
  EXPECT_LT(desvios[248], 2.0f) << "it rests on the target at the second shot";
  EXPECT_TRUE(aleman->SegundoDisparo());
}

// A sniper whose target comes within 200 units changes to his pistol at the next tick of his
// aim and then reacts as any other soldier; the marker goes with the aim.
TEST_F(DisparandoQuieto, ATargetComingCloseMakesTheSniperTakeHisPistol) {
  Arranca(kFranco);
  VeYEncara();
  ASSERT_EQ(Sub(), SSTI_DIF_DISPARANDO);
  TickViendo();
  EXPECT_TRUE(aleman->HayMarca());
  blanco.m_Pos = {{250, 100, 0}, &sector};  // 150 units away
  TickViendo();  // the marker is drawn where he last saw it; the target's place is refreshed
  TickViendo();
  EXPECT_EQ(Sub(), SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA);
  EXPECT_FALSE(aleman->HayMarca());
  EXPECT_EQ(aleman->NotificadoDisparando(), nullptr);
  Disparador().m_uEstado = GestorDisparador::ST_EJECUTANDO;
  aleman->Run();
  EXPECT_EQ(Sub(), SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA) << "waits for the shooter";
  Disparador().m_uEstado = GestorDisparador::ST_SIN_HACER_NADA;
  aleman->Run();
  EXPECT_NE(Stg(), STG_INDEPENDIENTE);
  EXPECT_NE(Disparador().GetTipoArma(), TTipoArmaDisparador(8)) << "the rifle is put away";
  Ve();
  EXPECT_TRUE(aleman->ReaccionaAEvento(true));
  EXPECT_EQ(Sti(), STI_DISPARANDO_QUIETO) << "no longer a sniper with his rifle";
}

// Sent to a firing place with a sniper rifle a soldier takes his special view, and leaving the
// walk gives him his normal view back.
TEST_F(DisparandoQuieto, ASoldierSentToAFiringPlaceTakesHisSpecialView) {
  DaRifle(5);
  Arranca("[ .ANIMACION AleFrancot.ani .SOY_VIGIA 1 .VISTA_ESPECIAL_ANG_DEG 20 .VISTA_ESPECIAL_DISTANCIA 700 ]");
  const Vigilador::TConfiguracion& c = aleman->Vigila()->Configuracion();
  aleman->CambiaVista(0);
  const Vigilador::TConfiguracion normal = c;
  ASSERT_NE(normal.fLongNormal, 700.0f);
  aleman->FrancotiradorGotoPos_Entra({{300, 300, 0}, &sector});
  ASSERT_EQ(Sti(), STI_FRANCOTIRADOR_GOTO_POS);
  EXPECT_EQ(Disparador().GetTipoArma(), TTipoArmaDisparador(8));
  EXPECT_FLOAT_EQ(c.fLongNormal, 700.0f) << "sent to a place: the special view";
  EXPECT_NE(c.aAmplNormal, normal.aAmplNormal);
  aleman->VuelveAEstadoBase();
  EXPECT_NE(Stg(), STG_INDEPENDIENTE);
  EXPECT_FLOAT_EQ(c.fLongNormal, normal.fLongNormal) << "leaving the walk: the normal view";
  EXPECT_EQ(c.aAmplNormal, normal.aAmplNormal);
}

// A sniper in his special view changing to his pistol when the target comes close takes his
// normal view back once the pistol is in his hand.
TEST_F(DisparandoQuieto, TheSniperTakingHisPistolTakesHisNormalViewBack) {
  DaRifle(5);
  Arranca("[ .ANIMACION AleFrancot.ani .SOY_FRANCOTIRADOR 1 .VISTA_ESPECIAL_ANG_DEG 20 .VISTA_ESPECIAL_DISTANCIA 700 ]");
  const Vigilador::TConfiguracion& c = aleman->Vigila()->Configuracion();
  aleman->CambiaVista(0);
  const Vigilador::TConfiguracion normal = c;
  ASSERT_NE(normal.fLongNormal, 700.0f);
  aleman->CambiaVista(2);
  ASSERT_FLOAT_EQ(c.fLongNormal, 700.0f);
  VeYEncara();
  ASSERT_EQ(Sub(), SSTI_DIF_DISPARANDO);
  blanco.m_Pos = {{250, 100, 0}, &sector};  // 150 units away
  for (int i = 0; i < 3 && Sub() != SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA; ++i) TickViendo();
  ASSERT_EQ(Sub(), SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA);
  EXPECT_FLOAT_EQ(c.fLongNormal, 700.0f) << "kept until the pistol is taken";
  Disparador().m_uEstado = GestorDisparador::ST_SIN_HACER_NADA;
  aleman->Run();
  EXPECT_NE(Stg(), STG_INDEPENDIENTE);
  EXPECT_FLOAT_EQ(c.fLongNormal, normal.fLongNormal) << "with the pistol: the normal view";
  EXPECT_EQ(c.aAmplNormal, normal.aAmplNormal);
}

// The marker's placement: the entry the lag names, wrapping backwards round the ring of four;
// a target right under the sniper gives no sideways sway and no NaN.
TEST_F(DisparandoQuieto, TheMarkerRestsOnTheTargetPositionTheLagNames) {
  Arranca(kFranco);
  VeYEncara();
  ASSERT_EQ(Sub(), SSTI_DIF_DISPARANDO);
  struct Caso {
    int32_t iRetardo;
    float fEsperadoX;
  };
  // Four writes (410 to 440), then 440 again over the oldest: the ring holds, newest first, 440,
  // 440, 430, 420; the lag counts back from the newest and wraps both ways.
  const Caso casos[] = {{0, 440.0f}, {1, 440.0f}, {2, 430.0f}, {3, 420.0f}, {4, 440.0f}, {5, 440.0f}, {-1, 420.0f}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iRetardo);
    for (float x : {410.0f, 420.0f, 430.0f, 440.0f}) {
      blanco.m_Pos.vPos.x = x;
      RefrescaTarget();
      aleman->PintaMarcaFrancotirador(0.0f, 0);
    }
    const int32_t iAntes = aleman->HistTarget();
    aleman->PintaMarcaFrancotirador(0.0f, c.iRetardo);
    EXPECT_EQ(aleman->HistTarget(), (iAntes + 1) % 4);
    EXPECT_FLOAT_EQ(aleman->PosMarca().x, c.fEsperadoX);
    EXPECT_FLOAT_EQ(aleman->PosMarca().z, 20.0f) << "no sway: 20 above the target";
  }
  blanco.m_Pos.vPos = bicho.m_Pos.vPos;
  RefrescaTarget();
  for (int i = 0; i < 10; ++i) aleman->PintaMarcaFrancotirador(1.0f, 0);
  const TVector3 m = aleman->PosMarca();
  EXPECT_FALSE(std::isnan(m.x) || std::isnan(m.y) || std::isnan(m.z));
  EXPECT_FLOAT_EQ(m.x, bicho.m_Pos.vPos.x);
  EXPECT_FLOAT_EQ(m.y, bicho.m_Pos.vPos.y);
}

// Saved in each sub-state of the two reactions and loaded into a fresh behaviour, the record
// writes back byte for byte and both go on alike.
TEST_F(DisparandoQuieto, ASaveInEachSubStateGoesOnAlike) {
  const TServiciosGrabacarga anteriorGraba = g_ServiciosGrabacarga;
  prueba::MundoMotor mundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  mundo.bichos = {&bicho, &blanco};
  const auto graba = [](CAlemanScript& a) {
    StreamMemoria s;
    EXPECT_EQ(a.grabacarga(true, &s), 0);
    return s.datos;
  };
  struct Caso {
    const char* szQue;
    const char* szTexto;
    bool bVisto;
    int32_t iTicks;  // run after facing
    int32_t eSub;
  };
  const Caso casos[] = {{"facing", kQuieto, true, -1, SSTI_DIQ_ENCARANDO},
                        {"firing", kQuieto, true, 0, SSTI_DIQ_DISPARANDO},
                        {"staring", kQuieto, false, 5, SSTI_DIQ_MIRANDO_FIJO},
                        {"looking around", kQuieto, false, 35, SSTI_DIQ_MIRANDO_ALREDEDOR},
                        {"sniper aiming", kFranco, true, 60, SSTI_DIF_DISPARANDO},
                        {"sniper between shots", kFranco, true, 140, SSTI_DIF_DISPARANDO}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Arranca(c.szTexto);
    vista.Ve(&blanco);
    Ve();
    aleman->Run();
    if (!c.bVisto) vista.Olvida();
    if (c.iTicks >= 0) Encara();
    for (int32_t t = 0; t < c.iTicks; ++t) {
      if (c.bVisto)
        TickViendo();
      else
        aleman->Run();
      if (Disparador().GetEstado() == GestorDisparador::ST_EJECUTANDO)
        Disparador().m_uEstado = GestorDisparador::ST_CUMPLIDO;
    }
    ASSERT_EQ(Sub(), c.eSub);
    const std::vector<uint8_t> datos = graba(*aleman);
    CAlemanScript cargado;
    StreamMemoria s;
    s.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &s), 0);
    EXPECT_EQ(s.DameRestantes(), 0u);
    EXPECT_EQ(graba(cargado), datos) << "saved again byte for byte";
    EXPECT_EQ(cargado.Target().GetBicho(), &blanco);
    EXPECT_EQ(cargado.TicksSubestadoIndep(), aleman->TicksSubestadoIndep());
    EXPECT_EQ(cargado.TicksApunte(), aleman->TicksApunte());
    EXPECT_EQ(cargado.SegundoDisparo(), aleman->SegundoDisparo());
    EXPECT_EQ(cargado.HistTarget(), aleman->HistTarget());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cargado.PosTargetHist(i).x, aleman->PosTargetHist(i).x);
    cargado.Desliga();
    Suelta();
  }
  g_ServiciosGrabacarga = anteriorGraba;
}

}  // namespace

}  // namespace VELTA_UNICO
