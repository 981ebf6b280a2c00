// The German script soldier's shooting reaction on the fake world: a soldier with a sight the
// test fills, a target unit in one sector, and a shooter whose states the test moves on.
#include <gtest/gtest.h>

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
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

PathToolPrueba* g_pUltimoPathTool = nullptr;

constexpr const char* kParametros = "[ .COMPOR [ .ARMA_VIRTUAL 1 ] .DATOS_POR_NOMBRE ( (TIEMPO_APUNTANDO_FIJO INT 10) (TICKS_ESPERA_VISTA_MODO_FACIL INT 100) ) ]";

struct Disparando : ::testing::Test {
  void SetUp() override {
    entorno.Parametros(kParametros);
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pUltimoPathTool = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    bicho.SetToken("ALEMAN1");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, &sector};
    bicho.m_iEscenario = -1;
    bicho.m_aAngulo = 0x40000000u;
    vista.Init(nullptr, &bicho);
    bicho.m_pVista = &vista;
    blanco.SetToken("BLANCO");
    blanco.m_Pos = {{160, 100, 0}, &sector};
  }
  void TearDown() override {
    if (aleman) {
      aleman->Desliga();
      aleman.reset();
    }
    bicho.m_pVista = nullptr;
    bicho.m_pMotor = nullptr;
    blanco.m_pInfoAliado = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  void Arranca(const std::string& texto = "[ .ANIMACION alemet.ani ]") {
    mundo_prueba::Documento doc(texto);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    aleman->Run();
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
    aleman->Run();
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
  // The turn ends; ticks until the soldier leaves the facing sub-state (five at most).
  void Encara() {
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    bicho.m_aAngulo = 0;  // now facing east, where the target stands
    for (int i = 0; i < 5 && Estados().eSubIndep == SSTI_DIS_ENCARANDO; ++i) aleman->Run();
  }
  const TEstadosAleman& Estados() const { return aleman->Estados(); }
  std::string Traza() const {
    return std::to_string(Estados().eGlobal) + "/" + std::to_string(Estados().eIndep) + "/" +
           std::to_string(Estados().eSubIndep);
  }

  test_support::LogCapture log;
  mundo_prueba::EntornoMundo entorno;
  TServiciosMovimiento anterior;
  CSector sector;
  CBicho bicho;
  percepcion_prueba::VistaFija vista;
  MotorOrdenes motor;
  CBicho blanco;
  std::unique_ptr<CAlemanScript> aleman;
};

// Moves the shooter on: the draw ends.
void Desenfundada(CAlemanScript& a) {
  a.Disparador()->m_uEstado = GestorDisparador::ST_CUMP_DESENFUNDA;
  a.Disparador()->m_bDesenfundada = 1;
}

// Seeing an enemy: a calm soldier faces him, then aims for TIEMPO_APUNTANDO_FIJO ticks before the
// shot; one facing an armed enemy shoots once he faces him; an enemy who draws while aimed at is
// shot at once.
TEST_F(Disparando, ACalmSoldierAimsFirstAndAnArmedEnemyIsShotAtOnce) {
  struct Caso {
    const char* szQue;
    bool bArmado;          // the enemy has a weapon ready from the start
    int32_t iDesenfundaEn;  // the tick of the aim at which he draws (-1: never)
    int32_t iTicksHastaDisparo;  // ticks in sub-state 7 before sub-state 5
  };
  const Caso casos[] = {{"unarmed", false, -1, 10}, {"armed", true, -1, 0}, {"draws at 3", false, 3, 4}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    TInfoAliado info{};
    info.m_bListoPistola = c.bArmado ? 1 : 0;
    blanco.m_pInfoAliado = &info;
    Arranca();
    vista.Ve(&blanco);
    Ve();
    aleman->Run();
    ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
    EXPECT_EQ(Estados().eSubIndep, SSTI_DIS_ENCARANDO) << "turns first";
    EXPECT_EQ(aleman->NotificadoTarget(), &blanco);
    EXPECT_EQ(aleman->TargetDisparando().GetBicho(), &blanco);
    Encara();
    if (c.iTicksHastaDisparo == 0) {
      EXPECT_EQ(Estados().eSubIndep, SSTI_DIS_DISPARANDO);
    } else {
      ASSERT_EQ(Estados().eSubIndep, SSTI_DIS_APUNTANDO_FIJO);
      EXPECT_EQ(aleman->NotificadoApuntando(), &blanco);
      EXPECT_EQ(bicho.m_uFlagsVisibilidad[0] & CAlemanScript::VIS_ALEMAN_INTERES, CAlemanScript::VIS_ALEMAN_INTERES);
      Desenfundada(*aleman);
      int32_t n = 0;
      while (Estados().eSubIndep == SSTI_DIS_APUNTANDO_FIJO && n < 50) {
        if (n == c.iDesenfundaEn) info.m_bListoPistola = 1;
        aleman->Run();
        ++n;
      }
      EXPECT_EQ(n, c.iTicksHastaDisparo);
      EXPECT_EQ(Estados().eSubIndep, SSTI_DIS_DISPARANDO);
      EXPECT_EQ(aleman->NotificadoApuntando(), nullptr) << "the aim notice is dropped";
    }
    EXPECT_EQ(aleman->Nervioso(), 1);
    EXPECT_EQ(aleman->NotificadoDisparando(), &blanco);
    aleman->Desliga();
    aleman.reset();
    bicho.m_uFlagsVisibilidad[0] = 0;
    bicho.m_aAngulo = 0x40000000u;
    vista.Olvida();
  }
}

// Shooting with the weapon still holstered: once the draw ends, a target still seen is shot at and
// one gone from sight is searched for, and the shooting notice goes with the sub-state.
TEST_F(Disparando, OnceDrawnASeenTargetIsShotAndALostOneSearchedFor) {
  struct Caso {
    const char* szQue;
    bool bVisto;
    int32_t eSubEsperado;
  };
  const Caso casos[] = {{"seen", true, SSTI_DIS_DISPARANDO}, {"lost", false, SSTI_DIS_BUSCANDO}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    TInfoAliado info{};
    info.m_bListoPistola = 1;
    blanco.m_pInfoAliado = &info;
    Arranca();
    vista.Ve(&blanco);
    Ve();
    aleman->Run();
    Encara();
    ASSERT_EQ(Estados().eSubIndep, SSTI_DIS_DISPARANDO);
    EXPECT_EQ(aleman->NotificadoDisparando(), &blanco);
    if (!c.bVisto) vista.Olvida();
    Desenfundada(*aleman);
    aleman->Run();
    EXPECT_EQ(Estados().eIndep, STI_DISPARANDO);
    EXPECT_EQ(Estados().eSubIndep, c.eSubEsperado);
    EXPECT_EQ(aleman->NotificadoDisparando(), c.bVisto ? &blanco : nullptr);
    aleman->Desliga();
    aleman.reset();
    bicho.m_aAngulo = 0x40000000u;
    vista.Olvida();
  }
}

// Searching: the soldier walks to where the lost enemy was last known; there he looks around and
// gives up; a walk that fails is reported to the mission logic and ends the same way; a walk
// refused at once makes him stand facing that way for 100 ticks.
TEST_F(Disparando, ALostEnemyIsSearchedForThenGivenUp) {
  struct Caso {
    const char* szQue;
    bool bRechaza;
    int32_t iEstadoCamino;
    int32_t eSubTrasAndar;
  };
  const Caso casos[] = {{"reached", false, PathTool::CUMPLIDO, SSTI_DIS_MIRANDO_ALREDEDOR},
                        {"failed", false, PathTool::FALLADO, SSTI_DIS_MIRANDO_ALREDEDOR},
                        {"refused", true, PathTool::PARADO, SSTI_DIS_BUSCANDOFALLADO_ENCARANDO}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Arranca();
    PathToolPrueba* pt = g_pUltimoPathTool;
    pt->rechaza = c.bRechaza;
    Ve();  // seen once, then gone from sight
    aleman->Run();
    ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
    pt->pedidos.clear();
    Encara();
    if (!c.bRechaza) {
      ASSERT_EQ(Estados().eSubIndep, SSTI_DIS_BUSCANDO);
      ASSERT_FALSE(pt->pedidos.empty());
      EXPECT_EQ(pt->pedidos.back().x, 160.0f) << "to where the enemy was";
      EXPECT_EQ(pt->velocidades.back(), 5.5f);
      pt->estados.push_back(c.iEstadoCamino);
      for (int i = 0; i < 3 && Estados().eSubIndep == SSTI_DIS_BUSCANDO; ++i) aleman->Run();
    }
    ASSERT_EQ(Estados().eSubIndep, c.eSubTrasAndar);
    int32_t n = 0;
    while (Estados().eGlobal == STG_INDEPENDIENTE && n < 400) {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      aleman->Run();
      ++n;
    }
    EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "back to his post";
    if (c.bRechaza) { EXPECT_EQ(n, 100); }
    EXPECT_EQ(aleman->NotificadoTarget(), nullptr);
    aleman->Desliga();
    aleman.reset();
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_Pos = {{100, 100, 0}, &sector};
  }
}

// While facing, aiming or shooting, a second enemy seen takes over only when the shooter is idle;
// the target seen again only refreshes the record.
TEST_F(Disparando, ASecondEnemyTakesOverOnlyWhenTheShooterIsIdle) {
  CBicho otro;
  otro.SetToken("OTRO");
  otro.m_Pos = {{100, 160, 0}, &sector};
  struct Caso {
    uint32_t eDisparador;
    CBicho* pTargetFinal;
  };
  const Caso casos[] = {{GestorDisparador::ST_SIN_HACER_NADA, &otro},
                        {GestorDisparador::ST_EJEC_DESENFUNDA, &blanco},
                        {GestorDisparador::ST_EJECUTANDO, &blanco}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eDisparador);
    Arranca();
    vista.Ve(&blanco);
    vista.Ve(&otro);
    Ve();
    aleman->Run();
    ASSERT_EQ(Estados().eSubIndep, SSTI_DIS_ENCARANDO);
    aleman->Disparador()->m_uEstado = c.eDisparador;
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_ALIADO;
    ev.m_Target.SetBicho(&otro);
    ev.m_Pos = otro.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    aleman->Run();
    EXPECT_EQ(Estados().eIndep, STI_DISPARANDO);
    EXPECT_EQ(aleman->TargetDisparando().GetBicho(), c.pTargetFinal);
    EXPECT_EQ(aleman->NotificadoTarget(), c.pTargetFinal);
    aleman->Desliga();
    aleman.reset();
    bicho.m_aAngulo = 0x40000000u;
    vista.Olvida();
  }
}

// A target carried by another unit, out of every sector, becomes its carrier.
TEST_F(Disparando, ATargetInsideAVehicleBecomesTheVehicle) {
  CBicho camion;
  camion.SetToken("CAMION");
  camion.m_Pos = {{100, 200, 0}, &sector};
  Arranca();
  vista.Ve(&blanco);
  Ve();
  aleman->Run();
  ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
  vista.Olvida();
  blanco.m_pPortador = &camion;
  blanco.m_Pos.pSector = nullptr;
  aleman->Run();
  EXPECT_EQ(Estados().eIndep, STI_DISPARANDO);
  EXPECT_EQ(aleman->TargetDisparando().GetBicho(), &camion);
  EXPECT_EQ(aleman->NotificadoTarget(), &camion);
  blanco.m_pPortador = nullptr;
}

// The enemy reaction's rows: every kind of enemy seen, felt or caught shooting makes a soldier who
// may leave his post shoot at it, a calm one seeing an enemy in easy mode stares at him; a busy
// shooter or a dead enemy leaves him at his post.
TEST_F(Disparando, EveryEnemySeenIsShotAtUnlessBusyOrDead) {
  struct Caso {
    int32_t iId;
    uint32_t eDisparador;
    uint32_t uFlagsBlanco;
    int32_t eGlobal;
    int32_t eIndep;
  };
  std::vector<Caso> casos;
  for (int32_t iId : {EV_VEB_ALIADO, EV_VED_ALIADO, EV_COL_ALIADO, EV_VEB_HAB_ALIADO, EV_VEB_TIBURON,
                      EV_VEB_MORSA_AGRESIVA, EV_VEB_ALEMAN_DISP, EV_VEB_ALEMAN_HERIDO, EV_VEB_ALEMAN_APUN})
    casos.push_back({iId, GestorDisparador::ST_SIN_HACER_NADA, 0, STG_INDEPENDIENTE, STI_DISPARANDO});
  for (int32_t iId : {EV_VEB_ALIADO_ESPERA, EV_VED_ALIADO_ESPERA})
    casos.push_back({iId, GestorDisparador::ST_SIN_HACER_NADA, 0, STG_INDEPENDIENTE, STI_ATENDIENDO_ENEMIGO_FACIL});
  casos.push_back({EV_VEB_ALIADO, GestorDisparador::ST_EJECUTANDO, 0, STG_PATRULLANDO, STI_NULO});
  casos.push_back({EV_VEB_ALIADO_ESPERA, GestorDisparador::ST_EJECUTANDO, 0, STG_PATRULLANDO, STI_NULO});
  casos.push_back({EV_VEB_ALIADO, GestorDisparador::ST_SIN_HACER_NADA, FL_BICHO_MUERTO, STG_PATRULLANDO, STI_NULO});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iId);
    Arranca();
    blanco.m_uFlagsBicho = c.uFlagsBlanco;
    aleman->Disparador()->m_uEstado = c.eDisparador;
    Ve(c.iId);
    EXPECT_EQ(aleman->ReaccionaAEvento(true), c.eGlobal == STG_INDEPENDIENTE);
    EXPECT_EQ(Estados().eGlobal, c.eGlobal);
    if (c.eGlobal == STG_INDEPENDIENTE) { EXPECT_EQ(Estados().eIndep, c.eIndep); }
    if (c.eIndep == STI_DISPARANDO) { EXPECT_EQ(aleman->NotificadoTarget(), &blanco); }
    aleman->Desliga();
    aleman.reset();
    blanco.m_uFlagsBicho = 0;
    bicho.m_uFlagsCursor = 0;
  }
}

// Saved in each sub-state the soldier reaches here and loaded into a fresh behaviour, the record
// writes back byte for byte and both go on alike.
TEST_F(Disparando, ASaveInEachSubStateGoesOnAlike) {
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
    int32_t eSub;
  };
  const Caso casos[] = {{"facing", SSTI_DIS_ENCARANDO},
                        {"aiming", SSTI_DIS_APUNTANDO_FIJO},
                        {"searching", SSTI_DIS_BUSCANDO},
                        {"looking around", SSTI_DIS_MIRANDO_ALREDEDOR},
                        {"refused search", SSTI_DIS_BUSCANDOFALLADO_ENCARANDO}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Arranca();
    g_pUltimoPathTool->rechaza = c.eSub == SSTI_DIS_BUSCANDOFALLADO_ENCARANDO;
    if (c.eSub == SSTI_DIS_ENCARANDO || c.eSub == SSTI_DIS_APUNTANDO_FIJO) vista.Ve(&blanco);
    Ve();
    aleman->Run();
    if (c.eSub != SSTI_DIS_ENCARANDO) Encara();
    if (c.eSub == SSTI_DIS_MIRANDO_ALREDEDOR) {
      g_pUltimoPathTool->estados.push_back(PathTool::CUMPLIDO);
      for (int i = 0; i < 3 && Estados().eSubIndep == SSTI_DIS_BUSCANDO; ++i) aleman->Run();
    }
    if (c.eSub == SSTI_DIS_APUNTANDO_FIJO) {
      Desenfundada(*aleman);
      aleman->Run();
    }
    ASSERT_EQ(Estados().eSubIndep, c.eSub);
    const std::vector<uint8_t> datos = graba(*aleman);
    CAlemanScript cargado;
    StreamMemoria s;
    s.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &s), 0);
    EXPECT_EQ(s.DameRestantes(), 0u);
    EXPECT_EQ(graba(cargado), datos) << "saved again byte for byte";
    EXPECT_EQ(cargado.TargetDisparando().GetBicho(), &blanco);
    EXPECT_EQ(cargado.NotificadoTarget(), &blanco);
    EXPECT_EQ(cargado.CuentaApuntando(), aleman->CuentaApuntando());
    EXPECT_EQ(cargado.TicksSinVer(), aleman->TicksSinVer());
    cargado.Desliga();
    aleman->Desliga();
    aleman.reset();
    bicho.m_aAngulo = 0x40000000u;
    vista.Olvida();
  }
  g_ServiciosGrabacarga = anteriorGraba;
}

// The easy-mode stare: the sight shows 0, 0, 129 and flashes back to its own bytes over the last
// 30 ticks of the wait, while the enemy seen again 250 units away keeps him staring.
TEST_F(Disparando, TheEasyStareFlashesTheSightOverItsLastThirtyTicks) {
  blanco.m_Pos = {{350, 100, 0}, &sector};
  Arranca();
  const uint8_t kPropia[3] = {129, 0, 0}, kFacil[3] = {0, 0, 129};
  Ve(EV_VEB_ALIADO_ESPERA);
  ASSERT_TRUE(aleman->ReaccionaAEvento(true));
  ASSERT_EQ(Estados().eIndep, STI_ATENDIENDO_ENEMIGO_FACIL);
  EXPECT_EQ(Estados().eSubIndep, SSTI_AEF_FIJA_VISTA);
  EXPECT_EQ(aleman->EsperaFacil(), 100);
  struct Caso {
    int32_t iEspera;
    const uint8_t* pBytes;
  };
  const Caso casos[] = {{31, kFacil}, {30, kPropia}, {25, kPropia}, {24, kFacil}, {19, kFacil}, {18, kPropia},
                        {13, kPropia}, {12, kFacil}, {7, kFacil},   {6, kPropia},  {0, kPropia}};
  for (const Caso& c : casos) {
    while (aleman->EsperaFacil() > c.iEspera) {
      Ve(EV_VEB_ALIADO_ESPERA);
      aleman->Run();
      ASSERT_EQ(Estados().eIndep, STI_ATENDIENDO_ENEMIGO_FACIL) << aleman->EsperaFacil();
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vista.m_abyColorTraza[i], c.pBytes[i]) << c.iEspera << " byte " << i;
  }
  EXPECT_EQ(aleman->Nervioso(), 0);
  for (int i = 0; i < 5; ++i) aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "calm after five quiet ticks";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(vista.m_abyColorTraza[i], kPropia[i]);
}

// How the stare ends: an enemy seen again within 200 makes him nervous at once; five ticks without
// an event calm him; any other event goes to the normal reactions: a knock heard takes him off the
// stare at once (the knock's own reaction follows; on this fake world its walk ends it there).
TEST_F(Disparando, TheEasyStareEndsNervousOrCalm) {
  struct Caso {
    const char* szQue;
    float fDistancia;
    int32_t iEventoEnTick2;  // EV_NULO: none
    int32_t iTicksHastaBase;
    int32_t iNervioso;
  };
  const Caso casos[] = {{"seen again at 150", 150, EV_VEB_ALIADO_ESPERA, 2, 1},
                        {"seen again at 250", 250, EV_VEB_ALIADO_ESPERA, 7, 0},
                        {"left alone", 250, EV_NULO, 5, 0},
                        {"a knock heard", 250, EV_OIR_GOLPE, 2, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    blanco.m_Pos = {{100 + c.fDistancia, 100, 0}, &sector};
    Arranca();
    Ve(EV_VED_ALIADO_ESPERA);
    ASSERT_TRUE(aleman->ReaccionaAEvento(true));
    ASSERT_EQ(Estados().eIndep, STI_ATENDIENDO_ENEMIGO_FACIL);
    int32_t n = 0;
    while (Estados().eGlobal == STG_INDEPENDIENTE && n < 20) {
      ++n;
      if (n == 2 && c.iEventoEnTick2 != EV_NULO) Ve(c.iEventoEnTick2);
      aleman->Run();
    }
    EXPECT_EQ(n, c.iTicksHastaBase);
    EXPECT_EQ(aleman->Nervioso(), c.iNervioso);
    if (c.iEventoEnTick2 == EV_OIR_GOLPE) {
      EXPECT_NE(Estados().eIndep, STI_ATENDIENDO_ENEMIGO_FACIL);
    }
    aleman->Desliga();
    aleman.reset();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
