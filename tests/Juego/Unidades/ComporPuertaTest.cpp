// The door behaviour: tick traces of a sister pair in two scenarios with stand-in leaves (opening
// in 12 ticks, closing after 30 or when nobody is near, forcing, the alarm, breaking down,
// impacts, recent users), the mission keys, blocking, and its saved record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Camara.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Unidades/ServiciosZonas.h"
#include "Support/GlobalScope.h"
#include "StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Utils/Angulos.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

constexpr uint32_t k90 = 0x40000000u;
constexpr uint32_t kPaso = 0x05555555u;

class MotorDerribo final : public Motor {
 public:
  void IniciaDerriboPuerta() override { ++iLlamadas; }
  int iLlamadas = 0;
};

constexpr const char* kPuerta =
    "[ .ABI HOJA.ABI .ANCHO 40 .ALTO 80 .GROSOR 4 .POS_GRAFICO ( 0 0 0 ) .CERRADA_CON_LLAVE 1 .FORZABLE 1 "
    ".ALARMAR_AL_FORZAR 1 .MARCO_PUERTA [ .MARCO_P1 ( 0 0 0 ) .MARCO_P2 ( 40 0 0 ) .ALTURA_MARCO 80 ] ]";

struct Puertas : ::testing::Test {
  test_support::ScopedValue<TServiciosZonas> zonas{g_ServiciosZonas, {CreaZonaCharcoFija, CreaZonaLinExtru}};
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  TablaBichos tabla;
  CBicho* a = nullptr;
  CBicho* b = nullptr;
  C_Puerta* pa = nullptr;
  C_Puerta* pb = nullptr;

  void SetUp() override {
    entorno.Parametros(
        "[ .DATOS_POR_NOMBRE ( ( PUERTA_TICKS_SONANDO_ALARMA INT 5 ) ( PUERTA_FLI_ALARMA STR ALRM ) ) ]");
    a = NuevaPuerta("PUERTA_A", 0, kPuerta, pa);
    b = NuevaPuerta("PUERTA_B", 1, kPuerta, pb);
    a->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(b));
    b->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(a));
    pa->PostInit();
    pb->PostInit();
    w.AplicaListasDiferidas();
  }

  CBicho* NuevaPuerta(const char* szToken, int32_t iEscenario, const char* szTexto, C_Puerta*& pCompor) {
    auto* p = NuevoBicho(szToken);
    p->m_iEscenario = iEscenario;
    Documento d(szTexto);
    pCompor = new C_Puerta();
    EXPECT_EQ(pCompor->Init(d.Raiz()), 0);
    p->m_pComportamiento = pCompor;
    EXPECT_EQ(pCompor->Liga(p), 0);
    return p;
  }
  CBicho* NuevoBicho(const char* szToken) {
    auto* p = new CBicho();
    p->SetToken(szToken);
    EXPECT_EQ(w.MeteBicho(p), 0);
    tabla.Anota(p);
    return p;
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      pa->Run();
      pb->Run();
    }
  }
  // A unit in A's zone declaring it comes to pass (1) or break it down (3).
  CBicho* Visitante(int32_t iIntencion) {
    CBicho* p = NuevoBicho("VISITANTE");
    p->m_pTransferAUsar = a;
    p->m_iTransferAUsar = iIntencion;
    pa->GetZona()->m_lBichos.Anade(p);
    return p;
  }
  uint32_t Cerrado() const { return pa->GetAnguloAbierta() - k90; }
};

// Doors join their scenario's door list when they are bound and leave it when unbound; the
// list of a scenario that does not exist is refused with the warning.
TEST_F(Puertas, DoorsRegisterInTheirScenariosDoorList) {
  EXPECT_EQ(GetPuertasEscenario(1), nullptr);  // no scenario manager: no lists, no warning
  auto* gestor = new GestorEscenariosFalso();
  gestor->escenarios.resize(2);
  w.m_pGestorEscenarios = gestor;
  C_Puerta* pc = nullptr;
  CBicho* c = NuevaPuerta("PUERTA_C", 1, kPuerta, pc);
  ASSERT_NE(GetPuertasEscenario(1), nullptr);
  EXPECT_EQ(*GetPuertasEscenario(1), std::vector<CBicho*>{c});
  EXPECT_TRUE(GetPuertasEscenario(0)->empty());
  pc->Liga(c);  // bound again (as after a load): listed once
  EXPECT_EQ(GetPuertasEscenario(1)->size(), 1u);
  pc->Desliga();
  EXPECT_TRUE(GetPuertasEscenario(1)->empty());
  test_support::LogCapture log;
  EXPECT_EQ(GetPuertasEscenario(2), nullptr);
  EXPECT_TRUE(log.contains("indice de escenario inexistente")) << log.text;
}

TEST_F(Puertas, PostInitPublishesTheRecordZoneAndRestAngles) {
  EXPECT_EQ(a->m_eTipoInfoEspecial, INFO_ESPECIAL_PUERTA);
  EXPECT_EQ(a->m_pInfoEspecial, &pa->GetInfo());
  EXPECT_TRUE(a->m_uFlagsUsable & FU_TRANSFER_PASAR);
  EXPECT_EQ(pa->GetInfo().m_pHermana, b);
  EXPECT_EQ(pa->GetInfo().m_pPropia, a);
  EXPECT_TRUE(PuertaTieneHermana(a));
  ASSERT_NE(pa->GetZona(), nullptr);
  EXPECT_NE(pa->GetZona(), pb->GetZona());
  EXPECT_EQ(pa->GetNumHojas(), 1);
  EXPECT_TRUE(pa->GetHoja(0).EstaListo());
  // Unit angle 0, exterior: closed at 180 - 90 = 90 degrees.
  EXPECT_EQ(pa->GetAnguloHoja(0), k90);
  EXPECT_TRUE(a->m_uFlagsListas & FL_LISTA_SELE);
}

TEST_F(Puertas, OpensBothInTwelveTicksAndClosesWhenNobodyIsNear) {
  CBicho* v = Visitante(1);
  Tick();
  EXPECT_EQ(pa->GetEstado(), C_Puerta::MOVIENDOSE);
  EXPECT_EQ(pb->GetEstado(), C_Puerta::MOVIENDOSE);
  EXPECT_FALSE(pa->GetHoja(0).EsVisible());
  EXPECT_TRUE(pa->GetHoja(0).TieneCuadroReferencia());
  Tick(11);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::MOVIENDOSE);
  Tick();  // A started turning one tick after it was asked
  EXPECT_EQ(pa->GetEstado(), C_Puerta::ABIERTA);
  EXPECT_EQ(pb->GetEstado(), C_Puerta::ABIERTA);
  // Twelve whole steps of 7.5 degrees (the open angle less the step's truncation).
  EXPECT_EQ(pa->GetAnguloHoja(0), Cerrado() + 12 * kPaso);
  EXPECT_EQ(pa->GetInfo().m_bCerrada, 0);
  EXPECT_TRUE(pa->GetHoja(0).EsVisible());
  // The visitor leaves: both start closing in the next tick and are closed 12 ticks later.
  pa->GetZona()->m_lBichos.Vacia();
  (void)v;
  Tick();
  EXPECT_EQ(pa->GetEstado(), C_Puerta::MOVIENDOSE);
  Tick(12);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  EXPECT_EQ(pa->GetInfo().m_bCerrada, 1);
  EXPECT_EQ(pa->GetAnguloHoja(0), Cerrado());
  EXPECT_FALSE(pa->GetHoja(0).TieneCuadroReferencia());
}

TEST_F(Puertas, AnOpenDoorClosesWhenItsThirtyTicksRunOut) {
  // B, asked in A's tick, opened one tick before A: its 30 ticks run out first and close both.
  Visitante(1);
  Tick(13);
  ASSERT_EQ(pa->GetEstado(), C_Puerta::ABIERTA);
  Tick(29);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::ABIERTA);
  EXPECT_EQ(pb->GetEstado(), C_Puerta::ABIERTA);
  Tick();
  EXPECT_EQ(pa->GetEstado(), C_Puerta::MOVIENDOSE);
  EXPECT_EQ(pb->GetEstado(), C_Puerta::MOVIENDOSE);
}

TEST_F(Puertas, ForcingLeavesTheLeavesAjarAndSoundsTheAlarmForItsTicks) {
  a->RecibeMensaje(MSG_FUERZA_CERRADURA, 0);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::FORZANDOSE);
  EXPECT_EQ(pb->GetEstado(), C_Puerta::FORZANDOSE);
  EXPECT_EQ(pa->GetInfo().m_bCerradaConLlave, 0);
  EXPECT_EQ(pa->GetInfo().m_bForzable, 0);
  EXPECT_TRUE(pa->AlarmaSonando());
  Tick(2);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  EXPECT_EQ(pa->GetAnguloHoja(0), Cerrado() + 2 * kPaso);
  Tick(2);
  EXPECT_TRUE(pa->AlarmaSonando());
  Tick();
  EXPECT_FALSE(pa->AlarmaSonando());
  // A second forcing is impossible; opening now takes 10 ticks and closing keeps it ajar.
  a->RecibeMensaje(MSG_FUERZA_CERRADURA, 0);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  Visitante(1);
  Tick(11);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::ABIERTA);
  EXPECT_EQ(pa->GetAnguloHoja(0), Cerrado() + 12 * kPaso);
  pa->GetZona()->m_lBichos.Vacia();
  Tick(11);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  EXPECT_EQ(pa->GetAnguloHoja(0), Cerrado() + 2 * kPaso);
  EXPECT_TRUE(pa->GetHoja(0).TieneCuadroReferencia());
}

// A door saved while its alarm sounds keeps the alarm's id: loaded (the world brings the sound
// back under it) it plays on with that one sound and stops it when its ticks run out.
TEST_F(Puertas, ADoorSavedWhileItsAlarmSoundsKeepsItsOneAlarmSound) {
  const auto alarmas = [this] {
    size_t n = 0;
    for (const auto& s : w.m_GestorSonidosFisicos.Continuos()) n += s->m_uFli == SECodigo("ALRM");
    return n;
  };
  a->RecibeMensaje(MSG_FUERZA_CERRADURA, 0);
  ASSERT_TRUE(pa->AlarmaSonando());
  const size_t n = alarmas();  // both doors of the pair sound theirs
  ASSERT_EQ(n, 2u);
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(pa->grabacarga(true, &st), 0);
  C_Puerta leida;
  ASSERT_EQ(leida.grabacarga(false, &st), 0);
  leida.PostCarga();
  EXPECT_EQ(alarmas(), n) << "found under its id, not started twice";
  for (int i = 0; i < 5; ++i) leida.Run();
  EXPECT_FALSE(leida.AlarmaSonando());
  EXPECT_EQ(alarmas(), n - 1) << "the loaded door stops the alarm it found";
}

TEST_F(Puertas, ForcingNeedsALockedForcibleDoor) {
  struct Caso {
    uint8_t bLlave, bForzable;
  };
  for (const Caso c : {Caso{1, 0}, Caso{0, 1}}) {
    pa->GetInfo().m_bCerradaConLlave = c.bLlave;
    pa->GetInfo().m_bForzable = c.bForzable;
    a->RecibeMensaje(MSG_FUERZA_CERRADURA, 0);
    EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
    EXPECT_FALSE(pa->AlarmaSonando());
  }
}

TEST_F(Puertas, ImpactsOfKindEightBreakThePairAndOthersDoNothing) {
  TImpacto impacto;
  impacto.InitDeTabla(3);
  TMensajeImpacto m{nullptr, nullptr, &impacto, 0, 0, 0, nullptr, 0};
  a->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  m.pImpacto = nullptr;
  a->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  impacto.InitDeTabla(TImpacto::TIPO_DERRIBA_PUERTA);
  m.pImpacto = &impacto;
  a->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  for (C_Puerta* p : {pa, pb}) {
    EXPECT_EQ(p->GetEstado(), C_Puerta::DERRIBADA);
    EXPECT_EQ(p->GetInfo().m_bDerribada, 1);
    EXPECT_EQ(p->GetInfo().m_bCerrada, 0);
    EXPECT_EQ(p->GetAnguloHoja(0), p->GetAnguloAbierta());
  }
  // Broken for ever: approaching units change nothing.
  Visitante(1);
  Tick(20);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::DERRIBADA);
}

TEST_F(Puertas, ABreakingUnitNotifiesItsMotorAndTheBlowBreaksThePairNextTick) {
  CBicho* v = Visitante(3);
  auto* motor = new MotorDerribo();
  v->m_pMotor = motor;
  Tick();
  EXPECT_EQ(motor->iLlamadas, 1);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  a->RecibeMensaje(MSG_TE_DERRIBO, 0);
  EXPECT_EQ(pa->GetEstado(), C_Puerta::CERRADA);
  Tick();
  EXPECT_EQ(pa->GetEstado(), C_Puerta::DERRIBADA);
  EXPECT_EQ(pb->GetEstado(), C_Puerta::DERRIBADA);
}

TEST_F(Puertas, ABlowWithoutABreakingUnitIsLoggedAndBreaksAllTheSame) {
  test_support::LogCapture log;
  b->RecibeMensaje(MSG_TE_DERRIBO, 0);
  EXPECT_TRUE(log.contains("Se ha derribado una puerta sin intenci\xF3n de hacerlo"));
  EXPECT_EQ(pa->GetEstado(), C_Puerta::DERRIBADA);
  EXPECT_EQ(pb->GetEstado(), C_Puerta::DERRIBADA);
  EXPECT_EQ(pb->GetAnguloHoja(1), pb->GetAnguloAbierta() + 0x80000000u);
}

TEST_F(Puertas, ARecentUserStaysFiftyOneTicksAfterItsLastPassage) {
  CBicho* u = NuevoBicho("USUARIO");
  a->RecibeMensaje(MSG_TRANSFER_USADO, reinterpret_cast<intptr_t>(u));
  w.AplicaListasDiferidas();
  EXPECT_TRUE(a->m_uFlagsListas & FL_LISTA_VISI);
  Tick(20);
  a->RecibeMensaje(MSG_TRANSFER_USADO, reinterpret_cast<intptr_t>(u));
  EXPECT_EQ(pa->GetNumRecientes(), 1);
  EXPECT_EQ(pa->GetInfo().m_UsuariosRecientes.size(), 1u);
  Tick(50);
  EXPECT_EQ(pa->GetNumRecientes(), 1);
  Tick();
  EXPECT_EQ(pa->GetNumRecientes(), 0);
  EXPECT_TRUE(pa->GetInfo().m_UsuariosRecientes.empty());
  EXPECT_FALSE(a->m_uFlagsListas & FL_LISTA_VISI);
}

TEST_F(Puertas, BlockingActsOnBothSidesUnlessPadlocked) {
  pa->GetInfo().Bloquea();
  w.AplicaListasDiferidas();
  EXPECT_EQ(pb->GetInfo().m_bBloqueada, 1);
  EXPECT_FALSE(a->m_uFlagsListas & FL_LISTA_SELE);
  EXPECT_FALSE(b->m_uFlagsListas & FL_LISTA_SELE);
  EXPECT_TRUE(pb->GetInfo().EstaBloqueada());
  pb->GetInfo().Desbloquea();
  EXPECT_EQ(pa->GetInfo().m_bBloqueada, 0);
  EXPECT_TRUE(a->m_uFlagsListas & FL_LISTA_SELE);
  // Padlocked: blocking does nothing; sealed: unblocking clears only the blocked byte.
  a->RecibeMensaje(MSG_ABRE_CANDADO, 0);
  pb->GetInfo().m_bCandada = 1;
  pa->GetInfo().Bloquea();
  EXPECT_EQ(pa->GetInfo().m_bBloqueada, 0);
  pb->GetInfo().m_bCandada = 0;
  pa->GetInfo().m_bSellada = 1;
  pa->GetInfo().m_bBloqueada = 1;
  pa->GetInfo().Desbloquea();
  EXPECT_EQ(pa->GetInfo().m_bBloqueada, 0);
  EXPECT_EQ(pa->GetInfo().m_bSellada, 1);
  a->RecibeMensaje(MSG_TE_ABRO_CON_SOPLETE, 0);
  EXPECT_EQ(pa->GetInfo().m_bSellada, 0);
}

// A door opened with the blowtorch switches on the map change its CAMBIO_MAPA names in its
// scenario's background; an unknown name or a door that is not sealed switches nothing.
TEST_F(Puertas, TheBlowtorchSwitchesTheNamedMapChange) {
  auto* gestor = new GestorEscenariosFalso();
  gestor->escenarios.resize(2);
  gestor->escenarios[1].cambiosMapa = {"muro", "puente"};
  w.m_pGestorEscenarios = gestor;
  const struct Caso {
    const char* szTexto;
    std::vector<int32_t> activos;
  } kCasos[] = {
      {"[ .ABRIBLE_CON_SOPLETE 1 .CAMBIO_MAPA puente ]", {1}},
      {"[ .ABRIBLE_CON_SOPLETE 1 .CAMBIO_MAPA nada ]", {}},
      {"[ .CAMBIO_MAPA puente ]", {}},
  };
  int i = 0;
  for (const Caso& c : kCasos) {
    gestor->escenarios[1].cambiosActivos.clear();
    C_Puerta* pc = nullptr;
    CBicho* c1 = NuevaPuerta(("SELLADA" + std::to_string(i++)).c_str(), 1, c.szTexto, pc);
    pc->PostInit();
    c1->RecibeMensaje(MSG_TE_ABRO_CON_SOPLETE, 0);
    EXPECT_EQ(gestor->escenarios[1].cambiosActivos, c.activos) << c.szTexto;
    EXPECT_EQ(pc->GetInfo().m_bSellada, 0);
  }
}

TEST_F(Puertas, ASisterThatIsNoDoorIsRefused) {
  test_support::LogCapture log;
  CBicho* otro = NuevoBicho("OTRO");
  a->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(otro));
  EXPECT_TRUE(log.contains("no es una puerta"));
  EXPECT_EQ(pa->GetInfo().m_pHermana, b);
}

// ---- Mission keys ----

TEST_F(Puertas, KeysSelectKindModeAndAnimations) {
  struct Caso {
    const char* szTexto;
    int32_t iTipo, iModo, iAntes, iDespues;
  };
  const Caso casos[] = {
      {"[ .TIPO_PUERTA AVION .MODO_AL_ENTRAR AGACHARSE ]", 4, 3, 2, 1},
      {"[ .TIPO_PUERTA avion .MODO_AL_ENTRAR BUCEAR .ANIM_ANTES_ENTRAR ABRIR_ESCOTILLA ]", 0, 2, 1, 1},
      {"[ .TIPO_PUERTA AGUJERO .ANIM_ANTES_ENTRAR TIRARSE_POR_TRAMPILLA .ANIM_DESPUES_ENTRAR BAJADA_TOBOGAN ]", 3, 0, 0,
       0},
  };
  for (const Caso& c : casos) {
    Documento d(c.szTexto);
    C_Puerta p;
    ASSERT_EQ(p.Init(d.Raiz()), 0);
    EXPECT_EQ(p.GetInfo().m_iTipo, c.iTipo) << c.szTexto;
    EXPECT_EQ(p.GetInfo().m_iModoAlEntrar, c.iModo) << c.szTexto;
    EXPECT_EQ(p.GetInfo().m_iAnimAntes, c.iAntes) << c.szTexto;
    EXPECT_EQ(p.GetInfo().m_iAnimDespues, c.iDespues) << c.szTexto;
    EXPECT_EQ(p.GetInfo().m_bCerrada, 1);
  }
}

TEST_F(Puertas, AnUnknownDestinationScenarioLeavesNoDestination) {
  test_support::LogCapture log;
  Documento d("[ .POS [ .XYZ ( 1 2 3 ) .ESC NINGUNO ] .ANGULO 90 ]");
  C_Puerta p;
  ASSERT_EQ(p.Init(d.Raiz()), 0);
  EXPECT_EQ(p.GetInfo().m_bTieneDestino, 0);
  EXPECT_TRUE(log.contains("escenario de destino desconocido"));
}

TEST_F(Puertas, WithoutGlobalParametersTheAlarmIsDropped) {
  CParametrosGlobales vacios;
  test_support::ScopedGlobal<CParametrosGlobales> sin(g_pParametrosGlobales, &vacios);
  test_support::LogCapture log;
  Documento d(kPuerta);
  C_Puerta p;
  ASSERT_EQ(p.Init(d.Raiz()), 0);
  EXPECT_EQ(p.GetInfo().m_bAlarmarAlForzar, 0);
  EXPECT_TRUE(log.contains("<C_Puerta> Par\xE1metros globales no disponibles"));
}

TEST_F(Puertas, WithoutLeavesAMovingDoorWaitsClosed) {
  C_Puerta* pc = nullptr;
  CBicho* c = NuevaPuerta("PUERTA_C", 0, "[ ]", pc);
  pc->PostInit();
  pc->Mueve(true);
  for (int i = 0; i < 20; ++i) pc->Run();
  EXPECT_EQ(pc->GetEstado(), C_Puerta::MOVIENDOSE);
  EXPECT_EQ(pc->GetInfo().m_bCerrada, 1);
  (void)c;
}

// Interior leaves are the world's fixed obstacles and door volumes at their hinges: they turn with the leaves and
// leave the world's list when the door is deactivated. Exterior leaves have none.
TEST_F(Puertas, InteriorLeavesAreFixedObstaclesThatTurnWithTheLeaves) {
  EXPECT_EQ(w.m_lChocablesFijos.Num(), 0) << "exterior doors";
  EXPECT_EQ(w.m_lVolumenesPuerta.Num(), 0);
  C_Puerta* pc = nullptr;
  CBicho* c = NuevaPuerta("PUERTA_C", 0, "[ .ABI HOJA.ABI .ANCHO 40 .ALTO 80 .EN_INTERIOR 1 .POS_GRAFICO ( 5 6 0 ) ]", pc);
  c->m_Pos.vPos = {100, 100, 0};
  pc->PostInit();
  ASSERT_EQ(w.m_lChocablesFijos.Num(), 1);
  EXPECT_EQ(w.m_lVolumenesPuerta.Num(), 1) << "registered as the world's door volume too";
  const CChocableFijo* f = w.m_lChocablesFijos.Primero()->m_Elemento;
  EXPECT_EQ(f->m_uFlags, CChocableFijo::FL_ACTIVO);
  EXPECT_TRUE(f->m_pVolColision);
  EXPECT_EQ(f->m_vPos1.x, 5);
  EXPECT_EQ(f->m_vPos1.y, 6);
  const uint32_t aCerrada = pc->GetAnguloHoja(0);
  EXPECT_EQ(f->m_aAngulo, aCerrada);
  pc->Mueve(true);
  for (int i = 0; i < 5; ++i) pc->Run();
  EXPECT_EQ(f->m_aAngulo, pc->GetAnguloHoja(0));
  EXPECT_NE(f->m_aAngulo, aCerrada);
  pc->Desactiva();
  EXPECT_EQ(w.m_lChocablesFijos.Num(), 0);
  EXPECT_EQ(w.m_lVolumenesPuerta.Num(), 0);
}

// ---- Selection zones ----

TEST_F(Puertas, APuddleDoorGetsAFixedCharcoZone) {
  C_Puerta* pc = nullptr;
  CBicho* c = NuevaPuerta("PUERTA_C", 1, "[ .POS_CHARCO ( 5 6 7 ) .RADIO_CHARCO 25 ]", pc);
  pc->PostInit();
  w.AplicaListasDiferidas();
  auto* z = dynamic_cast<ZonaCharco*>(c->m_pZonaSeleccion);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->m_iRadioCharco, 25);
  EXPECT_EQ(z->m_bPosFija, 1);
  EXPECT_EQ(z->m_vPos.y, 6);
  EXPECT_EQ(z->m_iEscenario, 1);
  EXPECT_TRUE(c->m_uFlagsListas & FL_LISTA_SELE);
}

TEST_F(Puertas, ADoorwayZoneRunsAcrossTheLeavesFromTheHinge) {
  struct Caso {
    const char* szTexto;
    TVector3 vPos;
    float fDer, fIzq, fDespAtras;
    bool bOcultar;
  };
  // Exterior: the doorway runs from the hinge at 90 degrees, the unit 10 to its right, 30 along.
  // Interior and double: it runs at -90 degrees for 80; the unit 10 to its left, 30 along.
  const Caso casos[] = {
      {"[ .ANCHO 40 .ALTO 80 .POS_GRAFICO ( 0 0 0 ) ]", {10, 30, 0}, 30, 10, 10, true},
      {"[ .ANCHO 40 .ALTO 80 .DOBLE 1 .EN_INTERIOR 1 .POS_GRAFICO ( 0 0 0 ) ]", {10, -30, 0}, 50, 30, 10, false},
  };
  for (const Caso& k : casos) {
    C_Puerta* pc = nullptr;
    CBicho* c = NuevaPuerta("PUERTA_C", 0, k.szTexto, pc);
    c->m_Pos.vPos = k.vPos;
    pc->PostInit();
    auto* z = dynamic_cast<ZonaLinExtru*>(c->m_pZonaSeleccion);
    ASSERT_NE(z, nullptr) << k.szTexto;
    EXPECT_EQ(z->m_fAlturaPanel, 80);
    EXPECT_NEAR(z->m_fAnchoDer, k.fDer, 1e-3) << k.szTexto;
    EXPECT_NEAR(z->m_fAnchoIzq, k.fIzq, 1e-3) << k.szTexto;
    EXPECT_NEAR(z->m_fDespAtras, k.fDespAtras, 1e-3) << k.szTexto;
    EXPECT_EQ(z->m_fDespZ, 0);
    EXPECT_EQ(z->m_bOcultarInvertido, k.bOcultar);
    EXPECT_EQ(z->m_aAngulo, c->m_aAngulo);
  }
}

TEST_F(Puertas, OldSelectionParametersAreUsedAsTheyStandAndLogged) {
  test_support::LogCapture log;
  C_Puerta* pc = nullptr;
  CBicho* c = NuevaPuerta("PUERTA_C", 0, "[ .ALTURA_SEL 70 .ANCHURA_SEL 15 .DESP_ATRAS 3 .DESP_ALTURA 2 ]", pc);
  pc->PostInit();
  auto* z = dynamic_cast<ZonaLinExtru*>(c->m_pZonaSeleccion);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->m_fAlturaPanel, 70);
  EXPECT_EQ(z->m_fAnchoDer, 15);
  EXPECT_EQ(z->m_fAnchoIzq, 15);
  EXPECT_EQ(z->m_fDespZ, 2);
  EXPECT_EQ(z->m_fDespAtras, 3);
  EXPECT_TRUE(log.contains("a\xFAn tiene par\xE1metros antiguos"));
}

// A front door pair on a wall along y = 60 (doorway x 90 to 110): the outer door stands 10 south
// of the wall facing away from it (270 degrees, hinge at the doorway's west end), the inner one 15
// north facing north (hinge at its east end). Under a camera from the south only the outer door's
// panel takes a click on the doorway, under one from the north only the inner one's; a pair turned
// to face through the wall shows each panel's back to its own side.
TEST_F(Puertas, EachDoorOfAPairIsPickedFromItsOwnSideOfTheWall) {
  struct Caso {
    uint32_t uCamara;
    uint32_t uFuera, uDentro;  // the two doors' facings
    int iBisagraFuera, iBisagraDentro;  // the x of each door's hinge on the wall
    bool bFuera, bDentro;  // picked at the doorway's middle
  };
  constexpr uint32_t k270 = 0xC0000000u;
  const Caso casos[] = {
      {0, k270, k90, 90, 110, true, false},
      {ANG_180, k270, k90, 90, 110, false, true},
      {0, k90, k270, 110, 90, false, true},
  };
  int n = 0;
  for (const Caso& k : casos) {
    std::string sFuera = "FUERA" + std::to_string(n), sDentro = "DENTRO" + std::to_string(n++);
    char szFuera[96], szDentro[96];
    std::snprintf(szFuera, sizeof szFuera, "[ .ANCHO 20 .ALTO 80 .GROSOR 4 .POS_GRAFICO ( %d 60 0 ) ]", k.iBisagraFuera);
    std::snprintf(szDentro, sizeof szDentro, "[ .ANCHO 20 .ALTO 80 .GROSOR 4 .POS_GRAFICO ( %d 60 0 ) ]", k.iBisagraDentro);
    C_Puerta *pf = nullptr, *pd = nullptr;
    CBicho* f = NuevaPuerta(sFuera.c_str(), 0, szFuera, pf);
    CBicho* d = NuevaPuerta(sDentro.c_str(), 0, szDentro, pd);
    f->m_Pos.vPos = {100, 50, 0}, d->m_Pos.vPos = {100, 75, 0};
    f->m_aAngulo = k.uFuera, d->m_aAngulo = k.uDentro;
    pf->PostInit();
    pd->PostInit();
    GECamara cam;
    cam.Init(k.uCamara, ANG_60, {0, 0, 0});
    const TVectorI2 p = cam.MundoAPantallaEntero({100, 60, 40});
    for (auto [pBicho, bEsperado] : {std::pair{f, k.bFuera}, std::pair{d, k.bDentro}}) {
      ZonaSeleccion* z = pBicho->m_pZonaSeleccion;
      ASSERT_NE(z, nullptr);
      z->SetPosicion(pBicho->m_Pos.vPos, 80);
      EXPECT_EQ(z->PickPunto(cam, p), bEsperado)
          << pBicho->m_szToken << " camera " << k.uCamara << " facing " << pBicho->m_aAngulo;
    }
  }
}

TEST_F(Puertas, WithoutAZoneTheDoorStaysOutOfTheSelectableList) {
  test_support::ScopedValue<TServiciosZonas> sin(g_ServiciosZonas, {});
  C_Puerta* pc = nullptr;
  CBicho* c = NuevaPuerta("PUERTA_C", 0, kPuerta, pc);
  pc->PostInit();
  w.AplicaListasDiferidas();
  EXPECT_EQ(c->m_pZonaSeleccion, nullptr);
  EXPECT_FALSE(c->m_uFlagsListas & FL_LISTA_SELE);
}

// ---- Saved record ----

TEST_F(Puertas, SavedRecordLayoutAndRoundTrip) {
  Visitante(1);
  Tick(5);
  CBicho* u = NuevoBicho("USUARIO");
  a->RecibeMensaje(MSG_TRANSFER_USADO, reinterpret_cast<intptr_t>(u));
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(pa->grabacarga(true, &st), 0);
  const std::vector<uint8_t>& d = st.datos;
  // Active byte, the owner's token (length 9 with its zero), then the 360-byte block.
  ASSERT_GT(d.size(), 1u + 4 + 9 + 360);
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(LeeU32(d, 1), 9u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[5])), "PUERTA_A");
  const size_t b0 = 14;
  EXPECT_EQ(d[b0 + 0], 1);  // frame
  EXPECT_EQ(d[b0 + 3], 1);  // animated
  EXPECT_EQ(LeeU32(d, b0 + 20), static_cast<uint32_t>(C_Puerta::MOVIENDOSE));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[b0 + 33])), "HOJA.ABI");
  for (size_t k = 233; k < 236; ++k) EXPECT_EQ(d[b0 + k], 0) << "padding " << k;
  EXPECT_EQ(LeeU32(d, b0 + 236), 0xFFFFFFFFu);  // no map change
  EXPECT_EQ(LeeU32(d, b0 + 240), pa->GetAnguloHoja(0));
  EXPECT_EQ(LeeU32(d, b0 + 252), 40u);
  EXPECT_EQ(LeeU32(d, b0 + 340), 0x414C524Du);  // "ALRM"
  EXPECT_EQ(LeeU32(d, b0 + 344), 5u);
  EXPECT_EQ(LeeU32(d, b0 + 356), 1u);
  // TInfoPuerta: 4 bytes, the destination sector (-1, -1), then 56 bytes.
  const size_t i0 = b0 + 360;
  EXPECT_EQ(LeeU32(d, i0 + 4), 0xFFFFFFFFu);
  EXPECT_EQ(LeeU32(d, i0 + 8), 0xFFFFFFFFu);
  EXPECT_EQ(d[i0 + 12 + 20 + 3], 1);  // m_bCerrada
  EXPECT_EQ(d[i0 + 12 + 20 + 4], 1);  // locked
  EXPECT_EQ(d[i0 + 12 + 36], 2);       // no animation before entering

  C_Puerta leida;
  st.cursor = 0;
  ASSERT_EQ(leida.grabacarga(false, &st), 0);
  EXPECT_EQ(st.cursor, d.size());
  EXPECT_EQ(leida.GetEstado(), C_Puerta::MOVIENDOSE);
  EXPECT_EQ(leida.GetInfo().m_pHermana, b);
  EXPECT_EQ(leida.GetNumRecientes(), 1);
  EXPECT_EQ(leida.GetAnguloHoja(0), pa->GetAnguloHoja(0));
  StreamMemoria otra;
  ASSERT_EQ(leida.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);

  // Every cut copy is refused and leaves the behaviour inactive.
  for (size_t n = 1; n < d.size(); n += 7) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(n));
    C_Puerta p;
    EXPECT_EQ(p.grabacarga(false, &corto), 1) << n;
    EXPECT_FALSE(p.EstaActivo());
  }
}

}  // namespace

}  // namespace VELTA_UNICO
