// German soldiers with a watching role: the lookout who keeps a far enemy in view and orders his
// gunner to fire at him while he stays far and in the cannon's zone, and the sniper sent to a
// place without the rifle he needs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../Percepcion/PercepcionPrueba.h"
#include "AlemanOidoPrueba.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Support/RutasPrueba.h"

namespace VELTA_UNICO {

namespace {

constexpr int32_t kZonaCanon = 3;

// The mission logic's zones by name and the positions reported to it.
struct IntendenciaPrueba : IIntendencia {
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  int32_t BuscaZona(const char* sz) override { return std::string(sz) == "ZONA_CANON" ? kZonaCanon : -1; }
  void NotificaPosicionALocal(IBicho* p, intptr_t) override { informados.push_back(p); }
  std::vector<IBicho*> informados;
};

// A unit that keeps the messages it receives.
struct ArtilleroOyente : CBicho {
  std::vector<int32_t> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t) override { return mensajes.push_back(iMensaje), 0; }
};

bool g_bEnZona = true;

constexpr const char* kVigia = "[ .SOY_VIGIA 1 .ARTILLERO ARTILLERO .ZONA_DISPARO_CANON ZONA_CANON ]";

// The lookout at (100, 100) facing +y, with a sight the test fills; his gunner and the enemy.
struct AlemanVigia : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    anteriorUnidades = g_ServiciosUnidades;
    g_ServiciosUnidades.fnBichoEnZonaIntendencia = [](const CBicho*, int32_t iFila) {
      return g_bEnZona && iFila == kZonaCanon;
    };
    publicado.mundo.m_pIntendencia = &intendencia;
    artillero.SetToken("ARTILLERO");
    enemigo.SetToken("ENEMIGO");
    for (CBicho* b : {static_cast<CBicho*>(&artillero), &enemigo}) {
      publicado.mundo.m_lBichos.m_Lista.Anade(b);
      mundo.bichos.push_back(b);
    }
    bicho.m_Pos.pSector = &sector;
    vista.Init(nullptr, &bicho);
    bicho.m_pVista = &vista;
    g_bEnZona = true;
  }
  void TearDown() override {
    AlemanOido::TearDown();
    bicho.m_pVista = nullptr;
    publicado.mundo.m_lBichos.m_Lista.Vacia();
    publicado.mundo.m_pIntendencia = nullptr;
    g_ServiciosUnidades = anteriorUnidades;
  }
  // The lookout starts (his gunner and zone found) watching through his binoculars without end.
  // Any other soldier given starts at his post.
  void Vigia(const char* szDatos = kVigia) {
    Para();
    mundo_prueba::Documento doc(szDatos);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    pt = g_pUltimaOido;
    for (int i = 0; i < 3; ++i) Tick();
    if (std::string_view(szDatos).find("SOY_VIGIA") == std::string_view::npos) {
      ASSERT_EQ(Estados().eGlobal, STG_PATRULLANDO);  // any other soldier stands at his post
    } else {
      ASSERT_EQ(Estados().eGlobal, STG_SCRIPT);
      ASSERT_EQ(Estados().eScript, STS_VIGIA_MIRANDO_POR_PRISMATICOS);
    }
  }
  // The enemy at distance d straight ahead, seen now and given as the perception's new event.
  void VeEnemigo(float d) {
    enemigo.m_Pos = {{100, 100 + d, 0}, &sector};
    vista.Olvida();
    vista.Ve(&enemigo);
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_ALIADO;
    ev.m_Target.SetBicho(&enemigo);
    ev.m_Pos = enemigo.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
  }
  int32_t Sub() const { return Estados().eSubIndep; }

  mundo_prueba::MundoPublicado publicado;
  TServiciosUnidades anteriorUnidades;
  IntendenciaPrueba intendencia;
  percepcion_prueba::VistaFija vista;
  ArtilleroOyente artillero;
  CBicho enemigo;
};

// The lookout answers an enemy by distance: farther than 400 he watches him to direct fire; at 400
// or nearer he fights him as an ordinary soldier.
TEST_F(AlemanVigia, AFarEnemyIsWatchedAndANearOneFought) {
  struct Caso {
    float fDistancia;
    int32_t eSti;
  };
  for (const Caso& c : {Caso{450.0f, STI_DISPARANDO_VIGIA}, Caso{400.0f, STI_DISPARANDO}, Caso{350.0f, STI_DISPARANDO}}) {
    SCOPED_TRACE(c.fDistancia);
    Vigia();
    VeEnemigo(c.fDistancia);
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    EXPECT_EQ(Estados().eIndep, c.eSti);
    if (c.eSti == STI_DISPARANDO_VIGIA) {
      EXPECT_EQ(Sub(), SSTI_DIV_ENCARANDO);
      EXPECT_EQ(aleman->NotificadoTarget(), &enemigo) << "the target-holder notice";
      EXPECT_EQ(aleman->Vigia().pArtillero, &artillero);
      EXPECT_EQ(aleman->Vigia().iZonaCanon, kZonaCanon);
    }
  }
}

// Far and in the zone, the enemy is shelled: once he is faced the gunner gets the order at once,
// then again after the counter of 100 ran down; out of the zone nobody is ordered; a heard shot
// never disturbs the lookout; when the enemy comes within 400 the lookout fights him.
TEST_F(AlemanVigia, AFarEnemyInTheZoneIsShelledEveryHundredTicks) {
  Vigia();
  VeEnemigo(450.0f);
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  EXPECT_GT(Hasta([&] { return Sub() == SSTI_DIV_DISPARANDO; }, 10), 0);
  Tick();
  EXPECT_EQ(artillero.mensajes, std::vector<int32_t>{MSG_COPILOTO_DISPARA_PUNTO});
  EXPECT_EQ(aleman->Vigia().iCuentaDisparo, 100);
  CPercepcion& p = *aleman->Percepcion();
  EventoPercepcion disparo;
  disparo.m_iId = EV_OIR_DISPARO;
  disparo.m_Pos = {{300, 100, 0}, &sector};
  p.m_aCola.assign(1, disparo);
  p.m_bCabezaNueva = 1;
  EXPECT_EQ(Hasta([&] { return artillero.mensajes.size() == 2; }), 101);
  EXPECT_EQ(Estados().eIndep, STI_DISPARANDO_VIGIA) << "the shot changed nothing";

  g_bEnZona = false;
  EXPECT_EQ(Hasta([&] { return aleman->Vigia().iCuentaDisparo == 100; }), 101);
  EXPECT_EQ(artillero.mensajes.size(), 2u) << "out of the zone";

  enemigo.m_Pos.vPos.y = 100 + 350.0f;
  vista.Olvida();
  vista.Ve(&enemigo);
  EXPECT_GT(Hasta([&] { return Estados().eIndep != STI_DISPARANDO_VIGIA; }, 110), 0);
  EXPECT_EQ(Estados().eIndep, STI_DISPARANDO);
}

// An enemy lost from sight: the lookout stares 30 ticks, reports where he was and goes back.
TEST_F(AlemanVigia, ALostEnemyIsStaredAfterThenReported) {
  Vigia();
  VeEnemigo(450.0f);
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_DIV_DISPARANDO; }, 10), 0);
  vista.Olvida();
  Tick();
  ASSERT_EQ(Sub(), SSTI_DIV_MIRANDO_FIJO);
  EXPECT_EQ(aleman->Vigia().iCuentaMirar, 30);
  EXPECT_EQ(Hasta([&] { return Estados().eGlobal != STG_INDEPENDIENTE; }), 31);
  EXPECT_EQ(intendencia.informados, std::vector<IBicho*>{&enemigo});
  EXPECT_EQ(aleman->NotificadoTarget(), nullptr) << "the notice dropped on leaving";
}

// A lookout whose cannon zone is not found says so at the start and never orders fire.
TEST_F(AlemanVigia, WithoutACannonZoneTheLookoutNeverOrdersFire) {
  test_support::LogCapture log;
  Vigia("[ .SOY_VIGIA 1 .ARTILLERO ARTILLERO .ZONA_DISPARO_CANON OTRA ]");
  EXPECT_TRUE(log.contains("no tiene definida una Zona de Disparo"));
  VeEnemigo(450.0f);
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_DIV_DISPARANDO; }, 10), 0);
  Hasta([] { return false; }, 250);
  EXPECT_TRUE(artillero.mensajes.empty());
}

// Saved while facing, shelling and staring, the record loads and writes back byte for byte with
// the lookout's target, gunner, zone and counters.
TEST_F(AlemanVigia, ASaveInEachLookoutSubStateGoesOnAlike) {
  Vigia();
  VeEnemigo(450.0f);
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  const auto Comprueba = [&] {
    SCOPED_TRACE(Sub());
    const std::vector<uint8_t> datos = Graba(*aleman);
    CAlemanScript cargado;
    StreamMemoria s;
    s.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &s), 0);
    EXPECT_EQ(Graba(cargado), datos);
    EXPECT_EQ(cargado.Vigia().target.GetBicho(), &enemigo);
    EXPECT_EQ(cargado.Vigia().pArtillero, &artillero);
    EXPECT_EQ(cargado.Vigia().iZonaCanon, kZonaCanon);
    EXPECT_EQ(cargado.Vigia().iCuentaDisparo, aleman->Vigia().iCuentaDisparo);
    EXPECT_EQ(cargado.Vigia().iCuentaMirar, aleman->Vigia().iCuentaMirar);
    cargado.Desliga();
    // The loaded copy shared the unit; its unbinding let go of the sight and what it saw.
    bicho.m_pVista = &vista;
    if (Sub() != SSTI_DIV_MIRANDO_FIJO) vista.Ve(&enemigo);
  };
  Comprueba();
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_DIV_DISPARANDO; }, 10), 0);
  Tick();
  Comprueba();
  vista.Olvida();
  Hasta([&] { return Sub() == SSTI_DIV_MIRANDO_FIJO; }, 120);
  Tick();
  Comprueba();
}

// A soldier sent to a place as a sniper without a usable sniper rifle goes back to his base
// state; the request itself is not taken by one without the rifle.
TEST_F(AlemanVigia, ASniperWithoutHisRifleDoesNotSetOff) {
  Vigia("[ ]");
  bicho.m_uFlagsBicho |= FL_FRANCOTIRADOR_ALEMAN;
  CPercepcion& p = *aleman->Percepcion();
  EventoPercepcion ev;
  ev.m_iId = EV_GOTO_POS;
  ev.m_Pos = {{300, 300, 0}, &sector};
  p.m_aCola.assign(1, ev);
  p.m_bCabezaNueva = 1;
  EXPECT_FALSE(aleman->ReaccionaAEvento(false));
  aleman->FrancotiradorGotoPos_Entra(ev.m_Pos);
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
  EXPECT_EQ(aleman->FrancoGotoPos().pos.vPos.x, 300.0f) << "kept";
  bicho.m_uFlagsBicho &= ~FL_FRANCOTIRADOR_ALEMAN;
}

// The corpus records saved in each sub-state of the fighting reactions load in their state with
// their reaction's fields, and save back byte for byte.
TEST_F(AlemanOido, TheFightingReactionSeedsLoadInTheirSubStates) {
  CBicho soldado, a;
  soldado.SetToken("SOLDADO");
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  enum { VENTANA, GRUPO, ARMA, VIGIA, FRANCO };
  struct Caso {
    const char* szSemilla;
    int32_t eSti, eSub, eQue, iCuenta;
  };
  const Caso casos[] = {
      {"gav_yendo", STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_YENDO, VENTANA, 0},
      {"gav_lanzando", STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_LANZANDO, VENTANA, 12},
      {"gav_espera", STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_ESPERA_TRAS_LANZAR, VENTANA, 40},
      {"gav_mirando_alrededor", STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_MIRANDO_ALREDEDOR, VENTANA, 100},
      {"gav_remata_faena", STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_REMATA_FAENA, VENTANA, 0},
      {"gag_yendo", STI_GRANADERO_ATACA_GRUPO, SSTI_GAG_YENDO, GRUPO, 0},
      {"gag_lanzando", STI_GRANADERO_ATACA_GRUPO, SSTI_GAG_LANZANDO, GRUPO, 12},
      {"gag_espera", STI_GRANADERO_ATACA_GRUPO, SSTI_GAG_ESPERA_TRAS_LANZAR, GRUPO, 15},
      {"gag_mirando_alrededor", STI_GRANADERO_ATACA_GRUPO, SSTI_GAG_MIRANDO_ALREDEDOR, GRUPO, 100},
      {"avc_en_canon", STI_ARTILLERO_ESTANDO_EN_CANON, 0, ARMA, 0},
      {"avc_yendo", STI_ARTILLERO_VOLVIENDO_A_CANON, SSTI_AVC_ARTILLERO_YENDO_A_CANON, ARMA, 0},
      {"avc_girando", STI_ARTILLERO_VOLVIENDO_A_CANON, SSTI_AVC_ARTILLERO_GIRANDO_CANON, ARMA, 0},
      {"avc_entrando", STI_ARTILLERO_VOLVIENDO_A_CANON, SSTI_AVC_ARTILLERO_ENTRANDO_EN_CANON, ARMA, 0},
      {"cae_yendo", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_YENDO_A_ARMA, ARMA, 0},
      {"cae_nada", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_HACIENDO_NADA, ARMA, 0},
      {"cae_encarando", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_ENCARANDO_ENEMIGO, ARMA, 0},
      {"cae_disparando", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_DISPARANDO, ARMA, 0},
      {"cae_espera", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_ESPERANDO_TRAS_DISPARO, ARMA, 40},
      {"cae_buscando", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_BUSCANDO_ENEMIGO, ARMA, 50},
      {"cae_girando_reposo", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL, ARMA, 0},
      {"cae_girando_sonido", STI_CONDUCTOR_ARMA_ESTATICA, SSTI_CAE_GIRANDO_HACIA_SONIDO, ARMA, 50},
      {"div_encarando", STI_DISPARANDO_VIGIA, SSTI_DIV_ENCARANDO, VIGIA, 0},
      {"div_mirando_fijo", STI_DISPARANDO_VIGIA, SSTI_DIV_MIRANDO_FIJO, VIGIA, 30},
      {"div_disparando", STI_DISPARANDO_VIGIA, SSTI_DIV_DISPARANDO, VIGIA, 100},
      {"fgp_yendo", STI_FRANCOTIRADOR_GOTO_POS, SSTI_FGP_YENDO, FRANCO, 0},
      {"fgp_mirando_alrededor", STI_FRANCOTIRADOR_GOTO_POS, SSTI_FGP_MIRANDO_ALREDEDOR, FRANCO, 200},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    CAlemanScript cargado;
    ASSERT_NO_FATAL_FAILURE(CargaSemillaAles(std::string("combate_") + c.szSemilla, cargado));
    EXPECT_EQ(cargado.Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(cargado.Estados().eIndep, c.eSti);
    EXPECT_EQ(cargado.Estados().eSubIndep, c.eSub);
    switch (c.eQue) {
      case VENTANA:
      case GRUPO: {
        const TGranadero& g = c.eQue == VENTANA ? cargado.Ventana() : cargado.Grupo();
        EXPECT_EQ(g.iCuenta, c.iCuenta);
        EXPECT_TRUE(g.target.GetBicho() == &a || g.pos.vPos.x == 300.0f) << "a target or a place";
        break;
      }
      case ARMA:
        EXPECT_EQ(cargado.Arma().pArma, &a);
        EXPECT_EQ(cargado.Arma().aReposo, 0x20000000u);
        EXPECT_EQ(cargado.Arma().iCuenta, c.iCuenta);
        break;
      case VIGIA:
        EXPECT_EQ(cargado.Vigia().target.GetBicho(), &a);
        EXPECT_EQ(cargado.Vigia().pArtillero, &a);
        EXPECT_EQ(cargado.Vigia().iZonaCanon, 3);
        EXPECT_EQ(c.eSub == SSTI_DIV_MIRANDO_FIJO ? cargado.Vigia().iCuentaMirar : cargado.Vigia().iCuentaDisparo,
                  c.iCuenta);
        break;
      default:
        EXPECT_EQ(cargado.FrancoGotoPos().pos.vPos.x, 300.0f);
        EXPECT_EQ(cargado.FrancoGotoPos().iCuenta, c.iCuenta);
        break;
    }
    cargado.Desliga();
  }
}

// The corpus records saved in each sub-state of firing in place and of the sniper's fire load in
// their state with the target, the counters and the sniper's marker ring, and save back byte for
// byte.
TEST_F(AlemanOido, TheFiringInPlaceSeedsLoadInTheirSubStates) {
  CBicho soldado, a;
  soldado.SetToken("SOLDADO");
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  struct Caso {
    const char* szSemilla;
    int32_t eSti, eSub, iCuenta, iApunte, iIndice;
    bool bSegundo;
  };
  const Caso casos[] = {
      {"diq_encarando", STI_DISPARANDO_QUIETO, SSTI_DIQ_ENCARANDO, 0, 0, 0, false},
      {"diq_mirando_fijo", STI_DISPARANDO_QUIETO, SSTI_DIQ_MIRANDO_FIJO, 12, 0, 0, false},
      {"diq_disparando", STI_DISPARANDO_QUIETO, SSTI_DIQ_DISPARANDO, 0, 0, 0, false},
      {"diq_saliendo_de_ventana", STI_DISPARANDO_QUIETO, SSTI_DIQ_SALIENDO_DE_VENTANA, 0, 0, 0, false},
      {"diq_mirando_alrededor", STI_DISPARANDO_QUIETO, SSTI_DIQ_MIRANDO_ALREDEDOR, 25, 0, 0, false},
      {"dif_encarando", STI_DISPARANDO_FRANCOTIRADOR, SSTI_DIF_ENCARANDO, 0, 0, 0, false},
      {"dif_mirando_fijo", STI_DISPARANDO_FRANCOTIRADOR, SSTI_DIF_MIRANDO_FIJO, 12, 0, 1, false},
      {"dif_apuntando", STI_DISPARANDO_FRANCOTIRADOR, SSTI_DIF_DISPARANDO, 0, 60, 2, false},
      {"dif_segundo_disparo", STI_DISPARANDO_FRANCOTIRADOR, SSTI_DIF_DISPARANDO, 0, 110, 3, true},
      {"dif_saliendo_de_ventana", STI_DISPARANDO_FRANCOTIRADOR, SSTI_DIF_SALIENDO_DE_VENTANA, 0, 0, 0, true},
      {"dif_cambiando_a_pistola", STI_DISPARANDO_FRANCOTIRADOR, SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA, 0, 0, 1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    CAlemanScript cargado;
    ASSERT_NO_FATAL_FAILURE(CargaSemillaAles(std::string("quieto_") + c.szSemilla, cargado));
    EXPECT_EQ(cargado.Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(cargado.Estados().eIndep, c.eSti);
    EXPECT_EQ(cargado.Estados().eSubIndep, c.eSub);
    EXPECT_EQ(cargado.Target().GetBicho(), &a);
    EXPECT_EQ(cargado.TicksSubestadoIndep(), c.iCuenta);
    EXPECT_EQ(cargado.TicksApunte(), c.iApunte);
    EXPECT_EQ(cargado.HistTarget(), c.iIndice);
    EXPECT_EQ(cargado.SegundoDisparo(), c.bSegundo);
    if (c.eSti == STI_DISPARANDO_FRANCOTIRADOR) {
      EXPECT_EQ(cargado.Config().eRol, SOY_FRANCOTIRADOR);
      for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cargado.PosTargetHist(i).x, 100.0f + float(i));
        EXPECT_EQ(cargado.PosTargetHist(i).y, 180.0f + float(i));
      }
    }
    cargado.Desliga();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
