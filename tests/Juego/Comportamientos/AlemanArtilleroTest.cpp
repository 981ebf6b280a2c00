// German soldiers at heavy weapons: the static weapon's operator (turning the weapon to enemies
// far enough and in its zone, firing it, searching, leaving it for enemies too close), the cannon
// gunner (back to the cannon, seated at it).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Percepcion/PercepcionPrueba.h"
#include "AlemanOidoPrueba.h"
#include "Base/MatematicaDet.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/InfoVehiculo.h"

namespace VELTA_UNICO {

namespace {

// A weapon unit that keeps the orders it receives: the message, the angle of a turn, the point of
// a shot.
struct ArmaPrueba : CBicho {
  struct Orden {
    int32_t iMensaje;
    uint32_t aAngulo;
    float fVelocidad;
    TVector3 vPunto;
  };
  std::vector<Orden> ordenes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    Orden o{iMensaje, 0, 0.0f, {0, 0, 0}};
    if (iMensaje == MSG_COPILOTO_GIRA_CANION && iParam) {
      std::memcpy(&o.aAngulo, reinterpret_cast<const void*>(iParam), 4);
      std::memcpy(&o.fVelocidad, reinterpret_cast<const char*>(iParam) + 4, 4);
    }
    if (iMensaje == MSG_COPILOTO_DISPARA_PUNTO && iParam) o.vPunto = reinterpret_cast<const TDescriptorPos*>(iParam)->vPos;
    ordenes.push_back(o);
    return 0;
  }
  std::vector<int32_t> Mensajes() const {
    std::vector<int32_t> v;
    for (const Orden& o : ordenes) v.push_back(o.iMensaje);
    return v;
  }
};

constexpr uint32_t kReposo = 0x20000000u;  // the weapon's angle at the start: 45 degrees
constexpr const char* kOperador = "[ .SOY_CONDUCTOR_ARMA_ESTATICA 1 ]";
constexpr const char* kArtillero = "[ .SOY_ARTILLERO 1 ]";

// The soldier stands at (100, 100) facing +y; the weapon he serves is there too.
struct AlemanArma : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    arma.SetToken("ARMA");
    arma.m_Pos = {{100, 100, 0}, &sector};
    arma.m_aAngulo = kReposo;
    arma.m_eTipoInfoEspecial = INFO_ESPECIAL_VEHICULO;
    arma.m_pInfoEspecial = &info;
    info.SetPropietario(&arma);
    enemigo.SetToken("ENEMIGO");
    mundo.bichos.push_back(&arma);
    mundo.bichos.push_back(&enemigo);
    bicho.m_Pos.pSector = &sector;
  }
  void TearDown() override {
    bicho.m_pHabitaculoDentro = nullptr;
    AlemanOido::TearDown();
  }
  // Starts a soldier with the role, seated in the weapon or not, and runs his first tick.
  void Arranca(const char* szDatos, bool bSentado) {
    Para();
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_pHabitaculoDentro = bSentado ? &arma : nullptr;
    mundo_prueba::Documento doc(szDatos);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    pt = g_pUltimaOido;
    arma.ordenes.clear();
    Tick();
  }
  // The perception's head is a new event of the kind about the enemy at (x, y).
  void Ve(int32_t iId, float x, float y) {
    enemigo.m_Pos = {{x, y, 0}, &sector};
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    ev.m_Target.SetBicho(&enemigo);
    ev.m_Pos = enemigo.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
  }
  void Oye(int32_t iId) {
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    ev.m_Pos = {{300, 100, 0}, &sector};
    ev.m_Reaccion.Pos = ev.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
  }
  int32_t Sub() const { return Estados().eSubIndep; }

  ArmaPrueba arma;
  TInfoVehiculo info;
  CBicho enemigo;
};

// Whether the weapon can take on a unit: none, closer than 150 to it, outside its firing zone,
// or yes; a weapon without a zone takes every direction.
TEST_F(AlemanArma, TheWeaponTakesOnUnitsFarEnoughAndInItsZone) {
  Arranca(kOperador, true);
  struct Caso {
    const char* szQue;
    bool bZona;
    float x, y;
    int32_t iEsperado;
  };
  const Caso casos[] = {
      {"120 away", false, 100, 220, 2},       {"exactly 150 away", false, 100, 250, 1},
      {"200 away, no zone", false, 100, 300, 1}, {"200 behind, no zone", false, 100, -100, 1},
      {"200 away in the zone", true, 100, 300, 1}, {"200 away out of the zone", true, 100, -100, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    info = TInfoVehiculo();
    info.SetPropietario(&arma);
    if (c.bZona) info.SetCuna(arma.m_Pos.vPos, det::angle_from_degrees(120), det::angle_from_degrees(60));
    enemigo.m_Pos = {{c.x, c.y, 0}, &sector};
    EXPECT_EQ(aleman->ArmaEstaticaPuedeDisparar(&enemigo), c.iEsperado);
  }
  EXPECT_EQ(aleman->ArmaEstaticaPuedeDisparar(nullptr), 0);
}

// Seated at the start, the operator turns the weapon to its rest angle and idles; an enemy far
// enough and straight ahead is faced and fired at in the tick he is seen, then waited on 40
// ticks, searched for 50, reported, and the weapon goes back to rest.
TEST_F(AlemanArma, TheOperatorFiresAtAFarEnemyThenSearchesAndRests) {
  Arranca(kOperador, true);
  ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
  ASSERT_EQ(Estados().eIndep, STI_CONDUCTOR_ARMA_ESTATICA);
  EXPECT_EQ(Sub(), SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL);
  ASSERT_EQ(arma.ordenes.size(), 1u);
  EXPECT_EQ(arma.ordenes[0].iMensaje, MSG_COPILOTO_GIRA_CANION);
  EXPECT_EQ(arma.ordenes[0].aAngulo, kReposo);
  EXPECT_EQ(arma.ordenes[0].fVelocidad, 2000.0f);
  EXPECT_EQ(bicho.m_uFlagsCursor & 0xEu, 0x6u) << "shootable and stabbable";
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_HACIENDO_NADA);
  arma.ordenes.clear();

  // Faced in the tick he is seen: straight ahead, no turn; aligned, the fire order goes.
  Ve(EV_VEB_ALIADO, 100, 300);
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_DISPARANDO);
  EXPECT_EQ(aleman->Arma().bAlineado, 1);
  ASSERT_EQ(arma.Mensajes(), std::vector<int32_t>{MSG_COPILOTO_DISPARA_PUNTO});
  EXPECT_EQ(arma.ordenes[0].vPunto.y, 300.0f);
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_ESPERANDO_TRAS_DISPARO) << "on without a sighting";
  EXPECT_EQ(Hasta([&] { return Sub() != SSTI_CAE_ESPERANDO_TRAS_DISPARO; }), 40);
  EXPECT_EQ(Sub(), SSTI_CAE_BUSCANDO_ENEMIGO);
  arma.ordenes.clear();
  EXPECT_EQ(Hasta([&] { return Sub() != SSTI_CAE_BUSCANDO_ENEMIGO; }), 50);
  EXPECT_EQ(Sub(), SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL);
  ASSERT_EQ(arma.ordenes.size(), 1u);
  EXPECT_EQ(arma.ordenes[0].aAngulo, kReposo);
  EXPECT_TRUE(aleman->Arma().targetVisto.EstaVacio()) << "reported and forgotten";
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_HACIENDO_NADA);
}

// An enemy off to the side: the weapon is turned to him and, not aligned yet, the operator
// searches; a sighting while firing or waiting only refreshes the targets.
TEST_F(AlemanArma, AnEnemyOffToTheSideTurnsTheWeaponAndSightingsDoNotRestartIt) {
  Arranca(kOperador, true);
  Tick();
  arma.ordenes.clear();
  Ve(EV_VEB_ALIADO, 300, 100);
  Tick();
  ASSERT_EQ(arma.ordenes.size(), 1u);
  EXPECT_EQ(arma.ordenes[0].iMensaje, MSG_COPILOTO_GIRA_CANION);
  EXPECT_EQ(arma.ordenes[0].aAngulo, 0u) << "the bearing to the enemy";
  EXPECT_EQ(aleman->Arma().bAlineado, 0);
  EXPECT_EQ(Sub(), SSTI_CAE_BUSCANDO_ENEMIGO) << "faced, not aligned yet: he searches";
  // The soldier now faces him (the weapon turned): the next sighting is faced and fired at.
  bicho.m_aAngulo = 0;
  Ve(EV_VEB_ALIADO, 300, 100);
  Tick();
  ASSERT_EQ(Sub(), SSTI_CAE_DISPARANDO);
  for (int32_t eSub : {SSTI_CAE_ESPERANDO_TRAS_DISPARO, SSTI_CAE_ESPERANDO_TRAS_DISPARO}) {
    arma.ordenes.clear();
    Ve(EV_VEB_ALIADO, 300, 100);
    Tick();
    EXPECT_EQ(Sub(), eSub);
    EXPECT_EQ(aleman->Arma().targetVisto.GetBicho(), &enemigo);
    EXPECT_TRUE(arma.ordenes.empty()) << "no new turn, no new shot";
  }
}

// Enemies the weapon cannot take on make the operator stop it, leave it and fight on foot,
// facing the enemy at once; dead enemies and a busy shooter change nothing.
TEST_F(AlemanArma, EnemiesTooCloseOrOutOfTheZoneAreFoughtOnFoot) {
  struct Caso {
    const char* szQue;
    float x, y;
    bool bZona, bMuerto, bOcupado;
    bool bDeja;
  };
  const Caso casos[] = {
      {"120 away", 100, 220, false, false, false, true},
      {"200 away out of the zone", 100, -100, true, false, false, true},
      {"200 away in the zone", 100, 300, true, false, false, false},
      {"dead, 120 away", 100, 220, false, true, false, false},
      {"busy shooter, 120 away", 100, 220, false, false, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    info = TInfoVehiculo();
    info.SetPropietario(&arma);
    if (c.bZona) info.SetCuna(arma.m_Pos.vPos, det::angle_from_degrees(120), det::angle_from_degrees(60));
    Arranca(kOperador, true);
    Tick();
    arma.ordenes.clear();
    enemigo.m_uFlagsBicho = c.bMuerto ? FL_BICHO_MUERTO : 0u;
    if (c.bOcupado) aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
    Ve(EV_VEB_ALIADO, c.x, c.y);
    Tick();
    if (c.bDeja) {
      EXPECT_EQ(Estados().eIndep, STI_DISPARANDO);
      ASSERT_FALSE(arma.ordenes.empty());
      EXPECT_EQ(arma.ordenes[0].iMensaje, MSG_COPILOTO_PARA_CANION);
      EXPECT_EQ(bicho.m_aAngulo, det::angle_from_atan2(c.y - 100.0, c.x - 100.0)) << "faces him at once";
    } else {
      EXPECT_EQ(Estados().eIndep, STI_CONDUCTOR_ARMA_ESTATICA);
    }
    enemigo.m_uFlagsBicho = 0;
  }
}

// Sounds: a heard shot turns the idle operator for 50 ticks, then he searches; while he walks to
// the weapon only an explosion turns him; one who does not hear sounds is never turned.
TEST_F(AlemanArma, SoundsTurnTheWeaponExceptAShotWhileWalkingToIt) {
  Arranca(kOperador, true);
  Tick();
  arma.ordenes.clear();
  Oye(EV_OIR_DISPARO);
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_GIRANDO_HACIA_SONIDO);
  ASSERT_EQ(arma.ordenes.size(), 1u);
  EXPECT_EQ(arma.ordenes[0].aAngulo, 0u);
  // 50 ticks, the one he heard it in the first.
  EXPECT_EQ(Hasta([&] { return Sub() != SSTI_CAE_GIRANDO_HACIA_SONIDO; }), 49);
  EXPECT_EQ(Sub(), SSTI_CAE_BUSCANDO_ENEMIGO);

  Arranca("[ .SOY_CONDUCTOR_ARMA_ESTATICA 1 .NO_ESCUCHA_SONIDOS 1 ]", true);
  Tick();
  Oye(EV_OIR_EXPLOSION);
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_HACIENDO_NADA) << "deaf";

  // Fought on foot, then back to his base state: he walks to the weapon.
  Arranca(kOperador, true);
  Tick();
  Ve(EV_VEB_ALIADO, 100, 220);
  Tick();
  ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
  bicho.m_pHabitaculoDentro = nullptr;
  aleman->VuelveAEstadoBase();
  ASSERT_EQ(Estados().eIndep, STI_CONDUCTOR_ARMA_ESTATICA);
  ASSERT_EQ(Sub(), SSTI_CAE_YENDO_A_ARMA);
  Oye(EV_OIR_DISPARO);
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_YENDO_A_ARMA) << "a shot does not turn him on the way";
  Oye(EV_OIR_EXPLOSION);
  Tick();
  EXPECT_EQ(Sub(), SSTI_CAE_GIRANDO_HACIA_SONIDO) << "an explosion does";
}

// The operator sent back to his weapon walks to it and, done or failed, boards it and turns it
// to rest.
TEST_F(AlemanArma, TheOperatorWalksBackToHisWeaponAndBoardsIt) {
  for (bool bFalla : {false, true}) {
    SCOPED_TRACE(bFalla ? "the walk fails" : "the walk ends");
    Arranca(kOperador, true);
    bicho.m_pHabitaculoDentro = nullptr;
    aleman->VuelveAEstadoBase();
    ASSERT_EQ(Sub(), SSTI_CAE_YENDO_A_ARMA);
    ASSERT_FALSE(pt->pedidos.empty()) << "the walk to the weapon";
    arma.ordenes.clear();
    AcabaPaseo(bFalla);
    EXPECT_EQ(Sub(), SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL);
    ASSERT_EQ(arma.ordenes.size(), 1u);
    EXPECT_EQ(arma.ordenes[0].aAngulo, kReposo);
  }
}

// The gunner: seated, he stays at the cannon, deaf to sounds, and answers an enemy he sees by
// leaving it to shoot; not seated he walks back, boards and turns the cannon to rest.
TEST_F(AlemanArma, TheGunnerStaysAtHisCannonOrWalksBackToIt) {
  Arranca(kArtillero, true);
  ASSERT_EQ(Estados().eIndep, STI_ARTILLERO_ESTANDO_EN_CANON);
  EXPECT_EQ(bicho.m_uFlagsCursor & 0xEu, 0xEu) << "shootable, stabbable, distractible";
  for (int32_t iId : {EV_OIR_DISPARO, EV_OIR_EXPLOSION, EV_OIR_MOVIMIENTO_PERSONA}) {
    Oye(iId);
    Tick();
    EXPECT_EQ(Estados().eIndep, STI_ARTILLERO_ESTANDO_EN_CANON) << NombreEventoPercepcion(iId);
  }
  EXPECT_TRUE(arma.ordenes.empty()) << "the cannon aims by itself";
  Ve(EV_VEB_ALIADO, 100, 300);
  Tick();
  EXPECT_EQ(Estados().eIndep, STI_DISPARANDO);

  bicho.m_pHabitaculoDentro = nullptr;
  CAlemanScript::TParamReaccion param;
  ASSERT_TRUE(aleman->Reacciona(STI_ARTILLERO_ESTANDO_EN_CANON, param));
  EXPECT_EQ(Estados().eIndep, STI_ARTILLERO_VOLVIENDO_A_CANON) << "not seated: back to the cannon";
  EXPECT_EQ(Sub(), SSTI_AVC_ARTILLERO_YENDO_A_CANON);
  ASSERT_FALSE(pt->pedidos.empty());
  arma.ordenes.clear();
  bicho.m_pHabitaculoDentro = &arma;  // the cabin takes him once he gets there
  AcabaPaseo(false);
  EXPECT_EQ(Sub(), SSTI_AVC_ARTILLERO_ENTRANDO_EN_CANON);
  Tick();
  EXPECT_EQ(Sub(), SSTI_AVC_ARTILLERO_GIRANDO_CANON);
  Tick();
  EXPECT_EQ(Estados().eIndep, STI_ARTILLERO_ESTANDO_EN_CANON);
  ASSERT_EQ(arma.ordenes.size(), 1u);
  EXPECT_EQ(arma.ordenes[0].aAngulo, kReposo);
}

// A gunner or operator who starts seated in nothing says so and takes the default state.
TEST_F(AlemanArma, WithoutAWeaponAtTheStartTheSoldierTakesHisDefaultState) {
  for (const char* sz : {kOperador, kArtillero}) {
    SCOPED_TRACE(sz);
    test_support::LogCapture log;
    Arranca(sz, false);
    EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    EXPECT_TRUE(log.contains("NO EMPIEZA SENTADO EN SU ARMA"));
  }
}

// Saved in each of the operator's sub-states reached here, the record loads and writes back byte
// for byte with the weapon, its rest angle, the targets and the counter.
TEST_F(AlemanArma, ASaveInTheOperatorsSubStatesGoesOnAlike) {
  Arranca(kOperador, true);
  const auto Comprueba = [&] {
    SCOPED_TRACE(Sub());
    const std::vector<uint8_t> datos = Graba(*aleman);
    CAlemanScript cargado;
    StreamMemoria s;
    s.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &s), 0);
    EXPECT_EQ(Graba(cargado), datos);
    EXPECT_EQ(cargado.Arma().pArma, &arma);
    EXPECT_EQ(cargado.Arma().aReposo, kReposo);
    EXPECT_EQ(cargado.Arma().iCuenta, aleman->Arma().iCuenta);
    EXPECT_EQ(cargado.Arma().targetVisto.GetBicho(), aleman->Arma().targetVisto.GetBicho());
    cargado.Desliga();
  };
  Comprueba();
  Ve(EV_VEB_ALIADO, 100, 300);
  Tick();
  Comprueba();
  Tick();
  Tick();
  Comprueba();
}

// An operator fighting on foot fires his own weapon at an enemy his static weapon cannot take
// on; when it can, he goes back to it instead.
TEST_F(AlemanArma, AnOperatorOnFootGoesBackToHisWeaponWhenItCanFire) {
  for (float y : {220.0f, 300.0f}) {
    SCOPED_TRACE(y);
    Arranca(kOperador, true);
    Tick();
    Ve(EV_VEB_ALIADO, 100, 220);
    Tick();
    ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
    bicho.m_pHabitaculoDentro = nullptr;
    enemigo.m_Pos.vPos.y = y;
    aleman->Disparador()->m_bDesenfundada = 1;
    aleman->Disparando_Dispara();
    if (y == 220.0f) {
      EXPECT_EQ(Estados().eIndep, STI_DISPARANDO) << "too close for the weapon: he shoots";
      continue;
    }
    ASSERT_EQ(Estados().eGlobal, STG_ENFUNDAR) << "the weapon he holds goes away first";
    aleman->Disparador()->m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
    Tick();
    EXPECT_EQ(Estados().eIndep, STI_CONDUCTOR_ARMA_ESTATICA);
    EXPECT_EQ(Sub(), SSTI_CAE_YENDO_A_ARMA);
  }
}

// An operator with a sight the test fills.
struct AlemanArmaViendo : AlemanArma {
  void SetUp() override {
    AlemanArma::SetUp();
    vista.Init(nullptr, &bicho);
    bicho.m_pVista = &vista;
  }
  void TearDown() override {
    Para();
    bicho.m_pVista = nullptr;
    AlemanArma::TearDown();
  }
  void TickViendo() {
    vista.Olvida();
    vista.Ve(&enemigo);
    Tick();
  }
  percepcion_prueba::VistaFija vista;
};

// An operator who must keep his post fights on foot an enemy too close for the weapon; when his
// shot comes, an enemy the weapon can take on sends him back to it instead, one still too close
// keeps him firing where he stands.
TEST_F(AlemanArmaViendo, AnOperatorFiringInPlaceGoesBackToHisWeaponWhenItCanFire) {
  for (float y : {220.0f, 300.0f}) {
    SCOPED_TRACE(y);
    Arranca("[ .SOY_CONDUCTOR_ARMA_ESTATICA 1 .QUEDARSE_EN_EL_SITIO 1 ]", true);
    Tick();
    Ve(EV_VEB_ALIADO, 100, 220);
    TickViendo();
    ASSERT_EQ(Estados().eIndep, STI_DISPARANDO_QUIETO);
    ASSERT_EQ(Sub(), SSTI_DIQ_DISPARANDO) << "facing him, he draws";
    bicho.m_pHabitaculoDentro = nullptr;
    enemigo.m_Pos.vPos.y = y;
    GestorDisparador& d = *aleman->Disparador();
    d.m_bDesenfundada = 1;
    d.m_uEstado = GestorDisparador::ST_CUMP_DESENFUNDA;
    for (int i = 0; i < 10 && Estados().eGlobal == STG_INDEPENDIENTE && Estados().eIndep == STI_DISPARANDO_QUIETO &&
                    d.GetEstado() != GestorDisparador::ST_EJECUTANDO;
         ++i)
      TickViendo();
    if (y == 220.0f) {
      EXPECT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
      EXPECT_EQ(Estados().eIndep, STI_DISPARANDO_QUIETO) << "too close for the weapon: he fires his own";
      EXPECT_EQ(Sub(), SSTI_DIQ_DISPARANDO);
      continue;
    }
    EXPECT_NE(d.GetEstado(), uint32_t(GestorDisparador::ST_EJECUTANDO)) << "no shot of his own";
    ASSERT_EQ(Estados().eGlobal, STG_ENFUNDAR) << "the weapon he holds goes away first";
    d.m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
    Tick();
    EXPECT_EQ(Estados().eIndep, STI_CONDUCTOR_ARMA_ESTATICA);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
