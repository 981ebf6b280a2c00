// A German script soldier answers what it hears: a noise it walks to or only turns to, an
// explosion, a shot. Each case runs on a scripted path tool and motor and follows the soldier's
// states tick by tick; the saved record is taken in every sub-state.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Support/CapturaLog.h"
#include "AlemanOidoPrueba.h"

namespace VELTA_UNICO {

namespace {

constexpr const char* kPuedeSalir = "[ ]";
constexpr const char* kQuieto = "[ .QUEDARSE_EN_EL_SITIO 1 ]";

// Which reaction each heard event starts, by whether the soldier may leave its spot and whether its
// shooter is busy.
TEST_F(AlemanOido, EachHeardEventEntersItsReaction) {
  struct Caso {
    int32_t iId;
    const char* szDatos;
    bool bOcupado;
    int32_t eSti, eSub;  // STI_NULO: no reaction, the soldier keeps its post
  };
  const Caso casos[] = {
      {EV_OIR_DISPARO, kPuedeSalir, false, STI_ATENDIENDO_DISPARO, SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO},
      {EV_OIR_DISPARO, kQuieto, false, STI_ATENDIENDO_DISPARO, SSTI_ATD_MIRANDO_FIJO},
      {EV_OIR_DISPARO, kPuedeSalir, true, STI_NULO, 0},
      {EV_OIR_EXPLOSION, kPuedeSalir, false, STI_ATENDIENDO_EXPLOSION, SSTI_ATE_YENDO_HASTA_EXPLOSION},
      {EV_OIR_EXPLOSION, kQuieto, false, STI_ATENDIENDO_EXPLOSION, SSTI_ATE_MIRANDO_FIJO},
      {EV_OIR_EXPLOSION, kPuedeSalir, true, STI_NULO, 0},
      {EV_OIR_ALARMA, kPuedeSalir, false, STI_ATENDIENDO_EXPLOSION, SSTI_ATE_YENDO_HASTA_EXPLOSION},
      {EV_OIR_MOVIMIENTO_PERSONA, kPuedeSalir, false, STI_ATENDIENDO_ENCARANDO_SONIDO, SSTI_AES_ENCARANDO},
      {EV_OIR_MOVIMIENTO_PERSONA, kPuedeSalir, true, STI_NULO, 0},
      {EV_OIR_CAER_CUERPO, kQuieto, false, STI_ATENDIENDO_ENCARANDO_SONIDO, SSTI_AES_ENCARANDO},
      {EV_OIR_CAER_CUERPO, kQuieto, true, STI_ATENDIENDO_ENCARANDO_SONIDO, SSTI_AES_ENCARANDO},
      {EV_OIR_GOLPE, kPuedeSalir, false, STI_ATENDIENDO_YENDO_A_SONIDO, SSTI_AYS_ENCARANDO},
      {EV_OIR_GOLPE, kQuieto, false, STI_ATENDIENDO_YENDO_A_SONIDO, SSTI_AYS_ENCARANDO},
      {EV_OIR_GOLPE, kPuedeSalir, true, STI_NULO, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << NombreEventoPercepcion(c.iId) << " " << c.szDatos << " busy " << c.bOcupado);
    EnPuesto(c.szDatos);
    if (c.bOcupado) aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
    EXPECT_EQ(Oye(c.iId, alli), c.eSti != STI_NULO);
    if (c.eSti == STI_NULO) {
      EXPECT_TRUE(EnBase());
      continue;
    }
    ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(Estados().eIndep, c.eSti);
    EXPECT_EQ(Estados().eSubIndep, c.eSub);
    EXPECT_EQ(bicho.m_uFlagsCursor & 0xEu, 0xEu) << "shootable, stabbable, distractible";
  }
}

// A shot: the soldier runs there, looks around and goes back; a failed run turns into staring at
// the place for 151 ticks; a second shot changes nothing; one that may not leave only stares.
TEST_F(AlemanOido, AShotIsRunToThenLookedRoundOrStaredAt) {
  EnPuesto(kPuedeSalir);
  ASSERT_TRUE(Oye(EV_OIR_DISPARO, alli));
  ASSERT_FALSE(pt->pedidos.empty());
  EXPECT_EQ(pt->pedidos.back().y, 160.0f);
  EXPECT_EQ(pt->velocidades.back(), 5.5f);
  EXPECT_FALSE(Oye(EV_OIR_DISPARO, {{300, 300, 0}, &sector})) << "already attending a shot";
  EXPECT_EQ(Estados().eSubIndep, SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO);
  EXPECT_EQ(aleman->Oido().posDisparo.vPos.y, 160.0f);
  AcabaPaseo(false);
  EXPECT_EQ(Estados().eSubIndep, SSTI_ATD_MIRANDO_ALREDEDOR);
  EXPECT_GT(Hasta([&] { return EnBase(); }), 0) << "the look round ends";

  EnPuesto(kPuedeSalir);
  ASSERT_TRUE(Oye(EV_OIR_DISPARO, alli));
  AcabaPaseo(true);
  EXPECT_EQ(Estados().eSubIndep, SSTI_ATD_MIRANDO_FIJO);
  EXPECT_EQ(Hasta([&] { return EnBase(); }), 151);

  EnPuesto(kQuieto);
  ASSERT_TRUE(Oye(EV_OIR_DISPARO, alli));
  EXPECT_TRUE(pt->pedidos.empty()) << "no walk";
  EXPECT_EQ(Hasta([&] { return EnBase(); }), 151);

  // May not leave and the shot is in another scenario: nothing to stare at.
  EnPuesto(kQuieto);
  ASSERT_TRUE(Oye(EV_OIR_DISPARO, {{100, 160, 0}, nullptr}));
  EXPECT_TRUE(EnBase());
}

// An explosion: walked to and looked round, or stared at for 151 ticks; one in another scenario
// that the soldier may not walk to ends at once.
TEST_F(AlemanOido, AnExplosionIsWalkedToOrStaredAt) {
  EnPuesto(kPuedeSalir);
  ASSERT_TRUE(Oye(EV_OIR_EXPLOSION, alli));
  EXPECT_EQ(pt->velocidades.back(), 5.5f);
  AcabaPaseo(true);
  EXPECT_EQ(Estados().eSubIndep, SSTI_ATE_MIRANDO_ALREDEDOR) << "a failed walk ends like a finished one";
  EXPECT_GT(Hasta([&] { return EnBase(); }), 0);

  EnPuesto(kQuieto);
  ASSERT_TRUE(Oye(EV_OIR_EXPLOSION, alli));
  EXPECT_EQ(Hasta([&] { return EnBase(); }), 151);

  EnPuesto(kQuieto);
  ASSERT_TRUE(Oye(EV_OIR_EXPLOSION, {{100, 160, 0}, nullptr}));
  EXPECT_TRUE(EnBase());
}

// A noise: turned to for 5 faced ticks, then walked to at 3.0, stared at for TIEMPO_GOLPE_PARED
// ticks, looked round; one that may not leave goes back after the faced ticks.
TEST_F(AlemanOido, ANoiseIsFacedThenWalkedToOrOnlyFaced) {
  for (bool bPuedeSalir : {true, false}) {
    SCOPED_TRACE(bPuedeSalir);
    EnPuesto(bPuedeSalir ? kPuedeSalir : kQuieto);
    ASSERT_TRUE(Oye(EV_OIR_GOLPE, alli));
    EXPECT_EQ(aleman->Oido().iCuentaSonido, 5);
    ASSERT_GT(Hasta([&] { return aleman->Oido().bEncarado != 0; }), 0);
    pt->pedidos.clear();
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(Estados().eSubIndep, SSTI_AYS_ENCARANDO) << "five faced ticks";
    Tick();
    if (!bPuedeSalir) {
      EXPECT_TRUE(EnBase());
      continue;
    }
    ASSERT_EQ(Estados().eSubIndep, SSTI_AYS_YENDO_HASTA_SONIDO);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->velocidades.back(), 3.0f);
    AcabaPaseo(false);
    ASSERT_EQ(Estados().eSubIndep, SSTI_AYS_MIRANDO_FIJO);
    // The counter goes down from 4 to 0, then the look round starts.
    EXPECT_EQ(Hasta([&] { return Estados().eSubIndep == SSTI_AYS_MIRANDO_LADOS; }), 5);
    EXPECT_GT(Hasta([&] { return EnBase(); }), 0);
  }
}

// Crouched under a window the soldier first stands up; only then does it turn to the noise.
TEST_F(AlemanOido, UnderAWindowTheSoldierStandsBeforeTurning) {
  GestorEstadosLogicos gel;
  ASSERT_EQ(gel.Init(nullptr), 0);
  gel.SetBicho(&bicho);
  EnPuesto(kPuedeSalir);
  {
    test_support::LogCapture log;
    gel.SetEstado(EL_VENTANA_ABAJO, nullptr);
  }
  bicho.m_pGEL = &gel;
  ASSERT_TRUE(Oye(EV_OIR_GOLPE, alli));
  EXPECT_EQ(aleman->Oido().bEsperandoPostura, 1);
  EXPECT_GT(Hasta([&] { return aleman->Oido().bEsperandoPostura == 0; }), 0);
  EXPECT_EQ(Estados().eSubIndep, SSTI_AYS_ENCARANDO);
  bicho.m_pGEL = nullptr;
}

// Only turning: 125 ticks of staring once faced; it takes new events only while the shooter is idle.
TEST_F(AlemanOido, TurningToANoiseReactsOnlyWhileTheShooterIsIdle) {
  EnPuesto(kPuedeSalir);
  ASSERT_TRUE(Oye(EV_OIR_MOVIMIENTO_PERSONA, alli));
  ASSERT_GT(Hasta([&] { return Estados().eSubIndep == SSTI_AES_MIRANDO_FIJO; }), 0);
  EXPECT_EQ(Hasta([&] { return EnBase(); }), 125);

  for (bool bOcupado : {true, false}) {
    SCOPED_TRACE(bOcupado);
    EnPuesto(kPuedeSalir);
    ASSERT_TRUE(Oye(EV_OIR_MOVIMIENTO_PERSONA, alli));
    aleman->Disparador()->m_uEstado = bOcupado ? GestorDisparador::ST_EJECUTANDO : GestorDisparador::ST_SIN_HACER_NADA;
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_OIR_EXPLOSION;
    ev.m_Reaccion.Pos = ev.m_Pos = alli;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    aleman->Run();
    EXPECT_EQ(Estados().eIndep, bOcupado ? STI_ATENDIENDO_ENCARANDO_SONIDO : STI_ATENDIENDO_EXPLOSION);
  }
}

// The attention icon shows for 25 ticks while setting off, the searching one without limit while
// looking round; leaving the reaction takes it down.
TEST_F(AlemanOido, IconsShowWhileAttendingAndGoAfter) {
  EnPuesto(kPuedeSalir);
  ASSERT_TRUE(Oye(EV_OIR_EXPLOSION, alli));
  EXPECT_TRUE(aleman->HayIcono());
  EXPECT_EQ(Hasta([&] { return !aleman->HayIcono(); }), 26) << "25 ticks, then the countdown clears it";
  AcabaPaseo(false);
  ASSERT_EQ(Estados().eSubIndep, SSTI_ATE_MIRANDO_ALREDEDOR);
  EXPECT_TRUE(aleman->HayIcono()) << "searching";
  EXPECT_GT(Hasta([&] { return !aleman->HayIcono(); }), 0);
  EXPECT_TRUE(EnBase()) << "the searching icon lasts as long as the look round";
}

// Saved in every sub-state of the four reactions, the record loads, writes back byte for byte, and
// both soldiers go on alike.
TEST_F(AlemanOido, ASaveInEverySubStateGoesOnAlike) {
  struct Caso {
    const char* szDatos;
    int32_t iId;
    int32_t eSub;
    bool bPaseoFalla;
  };
  const Caso casos[] = {
      {kPuedeSalir, EV_OIR_GOLPE, SSTI_AYS_ENCARANDO, false},
      {kPuedeSalir, EV_OIR_GOLPE, SSTI_AYS_YENDO_HASTA_SONIDO, false},
      {kPuedeSalir, EV_OIR_GOLPE, SSTI_AYS_MIRANDO_FIJO, false},
      {kPuedeSalir, EV_OIR_GOLPE, SSTI_AYS_MIRANDO_LADOS, false},
      {kPuedeSalir, EV_OIR_MOVIMIENTO_PERSONA, SSTI_AES_ENCARANDO, false},
      {kPuedeSalir, EV_OIR_MOVIMIENTO_PERSONA, SSTI_AES_MIRANDO_FIJO, false},
      {kPuedeSalir, EV_OIR_EXPLOSION, SSTI_ATE_YENDO_HASTA_EXPLOSION, false},
      {kPuedeSalir, EV_OIR_EXPLOSION, SSTI_ATE_MIRANDO_ALREDEDOR, false},
      {kQuieto, EV_OIR_EXPLOSION, SSTI_ATE_MIRANDO_FIJO, false},
      {kPuedeSalir, EV_OIR_DISPARO, SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, false},
      {kPuedeSalir, EV_OIR_DISPARO, SSTI_ATD_MIRANDO_ALREDEDOR, false},
      {kPuedeSalir, EV_OIR_DISPARO, SSTI_ATD_MIRANDO_FIJO, true},
  };
  mundo.bichos.push_back(&emisor);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eSub);
    EnPuesto(c.szDatos);
    ASSERT_TRUE(Oye(c.iId, alli));
    for (int i = 0; i < 400 && Estados().eSubIndep != c.eSub; ++i) {
      if (aleman->Gestor()->GetEstado() == GestorMovimiento::EJECUTANDO)
        pt->estados.push_back(c.bPaseoFalla ? PathTool::FALLADO : PathTool::CUMPLIDO);
      Tick();
    }
    ASSERT_EQ(Estados().eSubIndep, c.eSub);
    Tick();
    const std::vector<uint8_t> datos = Graba(*aleman);
    CAlemanScript cargado;
    RecargaAles(datos, cargado);
    EXPECT_EQ(cargado.Oido().sonido.pBicho, c.iId == EV_OIR_GOLPE ? &emisor : nullptr);
    for (int i = 0; i < 3; ++i) {
      aleman->Run();
      cargado.Run();
    }
    EXPECT_EQ(cargado.Estados().eSubIndep, Estados().eSubIndep);
    EXPECT_EQ(Graba(cargado), Graba(*aleman));
    cargado.Desliga();
  }
}

}  // namespace

namespace {

// The record writer's seeds taken in each sub-state of the four reactions: each loads with its
// state and fields, saves back to the same bytes, and plays on.
TEST_F(AlemanOido, TheHeardReactionSeedsLoadInTheirSubStates) {
  CBicho soldado, a;
  soldado.SetToken("SOLDADO");
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  struct Caso {
    const char* szSemilla;
    int32_t eSti, eSub;
    float fY;  // the place heard
  };
  const Caso casos[] = {{"oido_ays_encarando", STI_ATENDIENDO_YENDO_A_SONIDO, SSTI_AYS_ENCARANDO, 160.0f},
                        {"oido_ays_postura", STI_ATENDIENDO_YENDO_A_SONIDO, SSTI_AYS_ENCARANDO, 160.0f},
                        {"oido_ays_yendo", STI_ATENDIENDO_YENDO_A_SONIDO, SSTI_AYS_YENDO_HASTA_SONIDO, 160.0f},
                        {"oido_ays_mirando_fijo", STI_ATENDIENDO_YENDO_A_SONIDO, SSTI_AYS_MIRANDO_FIJO, 160.0f},
                        {"oido_ays_mirando_lados", STI_ATENDIENDO_YENDO_A_SONIDO, SSTI_AYS_MIRANDO_LADOS, 160.0f},
                        {"oido_aes_encarando", STI_ATENDIENDO_ENCARANDO_SONIDO, SSTI_AES_ENCARANDO, 160.0f},
                        {"oido_aes_mirando_fijo", STI_ATENDIENDO_ENCARANDO_SONIDO, SSTI_AES_MIRANDO_FIJO, 160.0f},
                        {"oido_ate_yendo", STI_ATENDIENDO_EXPLOSION, SSTI_ATE_YENDO_HASTA_EXPLOSION, 160.0f},
                        {"oido_ate_mirando_alrededor", STI_ATENDIENDO_EXPLOSION, SSTI_ATE_MIRANDO_ALREDEDOR, 160.0f},
                        {"oido_ate_mirando_fijo", STI_ATENDIENDO_EXPLOSION, SSTI_ATE_MIRANDO_FIJO, 160.0f},
                        {"oido_atd_yendo", STI_ATENDIENDO_DISPARO, SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, 160.0f},
                        {"oido_atd_mirando_alrededor", STI_ATENDIENDO_DISPARO, SSTI_ATD_MIRANDO_ALREDEDOR, 160.0f},
                        {"oido_atd_mirando_fijo", STI_ATENDIENDO_DISPARO, SSTI_ATD_MIRANDO_FIJO, 160.0f}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    CAlemanScript cargado;
    ASSERT_NO_FATAL_FAILURE(CargaSemillaAles(c.szSemilla, cargado));
    EXPECT_EQ(cargado.Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(cargado.Estados().eIndep, c.eSti);
    EXPECT_EQ(cargado.Estados().eSubIndep, c.eSub);
    const TReaccionesOido& o = cargado.Oido();
    const float fY = c.eSti == STI_ATENDIENDO_YENDO_A_SONIDO     ? o.sonido.Pos.vPos.y
                     : c.eSti == STI_ATENDIENDO_ENCARANDO_SONIDO ? o.posEncarando.vPos.y
                     : c.eSti == STI_ATENDIENDO_EXPLOSION        ? o.explosion.Pos.vPos.y
                                                                 : o.posDisparo.vPos.y;
    EXPECT_EQ(fY, c.fY);
    if (c.eSti == STI_ATENDIENDO_YENDO_A_SONIDO || c.eSti == STI_ATENDIENDO_EXPLOSION) {
      const TInfoReaccion& r = c.eSti == STI_ATENDIENDO_EXPLOSION ? o.explosion : o.sonido;
      EXPECT_EQ(r.pBicho, &a) << "the emitter by its token";
    }
    cargado.Desliga();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
