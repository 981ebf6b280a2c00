// What happens to a German script soldier on the fake world: stunned by a blow or a push, fallen
// over a cable trap, tied and gagged, fleeing without uniform or weapon or from a vehicle's path,
// changing weapon and fallen into a pit trap. Each case follows the states tick by tick (every
// sequence lasts one frame here); the saved record is taken in each state and step.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "SemillaAlesPrueba.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "AlemanOidoPrueba.h"

namespace VELTA_UNICO {

namespace {

// The messages a unit received, in order.
class ComporBuzon final : public CComportamiento {
 public:
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override { recibidos.emplace_back(iMensaje, iParam); }
  std::vector<std::pair<int32_t, intptr_t>> recibidos;
};

struct AlemanEspecial : AlemanOido {
  void TearDown() override {
    bicho.m_uFlagsBicho = 0;
    bicho.m_uFlagsCursor = 0;
    bicho.m_uFlagsCogible = 0;
    bicho.m_uFlagsVisibilidad[0] = bicho.m_uFlagsVisibilidad[1] = 0;
    bicho.m_uFlagsListas = bicho.m_uFlagsListas2 = 0;
    bicho.SetVisible(true);
    AlemanOido::TearDown();
  }
  // At his post with these stun and push times.
  void Arranca(int32_t iAtontado = 5, int32_t iEmpujado = 3, const std::string& datos = "[ ]") {
    bicho.m_uFlagsBicho = 0;
    bicho.SetVisible(true);
    EnPuesto(datos);
    TTiemposAleman& t = const_cast<TConfigAleman&>(aleman->Config()).tiempos;
    t.iTiempoAtontado = iAtontado;
    t.iTiempoEmpujado = iEmpujado;
    t.iTiempoEnTrampaFoso = 6;
    bicho.m_uFlagsCursor = 0;
  }
  void Mensaje(int32_t iMensaje, intptr_t iParam = 0) { aleman->RecibeMensaje(iMensaje, iParam); }
  const TEspecialesAleman& Esp() const { return aleman->Especiales(); }
  // The stun's phase after each tick, up to n ticks or until it leaves the state.
  std::vector<int32_t> FasesAtontado(int32_t n) {
    std::vector<int32_t> fases;
    for (int32_t i = 0; i < n && Estados().eGlobal == STG_ATONTADO; ++i) {
      Tick();
      fases.push_back(Estados().eGlobal == STG_ATONTADO ? Esp().iFaseAtontado : -Estados().eGlobal);
    }
    return fases;
  }
  // The ticks spent in each phase before the next, from the entry to leaving the state.
  std::vector<std::pair<int32_t, int32_t>> Recorrido(int32_t n = 400) {
    std::vector<std::pair<int32_t, int32_t>> r;
    for (int32_t f : FasesAtontado(n)) {
      if (r.empty() || r.back().first != f)
        r.emplace_back(f, 1);
      else
        ++r.back().second;
    }
    return r;
  }
  GestorEstadosLogicos gel;
};

using Tramos = std::vector<std::pair<int32_t, int32_t>>;
constexpr int32_t BASE = -STG_PATRULLANDO;  // back at his post

// A blow or a push: the fall by posture, lying stunned for the sequence plus the blow's or the
// push's time, waking, the alert icon, a look round of 100 ticks, and back to the post.
TEST_F(AlemanEspecial, AStunRunsItsPhasesByPostureAndTime) {
  struct Caso {
    const char* szNombre;
    int32_t iMensaje;
    int32_t eEstadoLogico;
    int32_t iFaseInicial;
    Tramos tramos;
  };
  // Each tick ends with the countdown decremented: a one-frame fall is one tick in phase 3's wait;
  // phase 4 acts 1 frame + the time after phase 3 did (so that many ticks less one end in phase 4);
  // waking is one tick in 5.
  const Caso casos[] = {
      {"blow standing", MSG_ERES_ATONTADO, EL_NORMAL, 0, {{3, 1}, {4, 5}, {5, 1}, {6, 1}, {7, 100}, {BASE, 1}}},
      {"blow kneeling", MSG_ERES_ATONTADO, EL_ARRODILLADO, 1, {{3, 1}, {4, 5}, {5, 1}, {6, 1}, {7, 100}, {BASE, 1}}},
      {"blow lying", MSG_ERES_ATONTADO, EL_TUMBADO, 2, {{3, 1}, {4, 5}, {5, 1}, {6, 1}, {7, 100}, {BASE, 1}}},
      {"blow crouched", MSG_ERES_ATONTADO, EL_AGACHADO, 2, {{3, 1}, {4, 5}, {5, 1}, {6, 1}, {7, 100}, {BASE, 1}}},
      {"push", MSG_TE_EMPUJO, EL_NORMAL, 0, {{3, 1}, {4, 3}, {5, 1}, {6, 1}, {7, 100}, {BASE, 1}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Arranca(5, 3);
    gel.SetBicho(&bicho);
    gel.SetEstado(c.eEstadoLogico, nullptr);
    bicho.m_pGEL = &gel;
    Mensaje(c.iMensaje);
    bicho.m_pGEL = nullptr;
    ASSERT_EQ(Estados().eGlobal, STG_ATONTADO);
    EXPECT_EQ(Esp().iFaseAtontado, c.iFaseInicial);
    EXPECT_TRUE(aleman->Flags() & FA_ATONTADO);
    EXPECT_EQ((aleman->Flags() & FA_ATONTADO_EMPUJON) != 0, c.iMensaje == MSG_TE_EMPUJO);
    EXPECT_TRUE(bicho.m_uFlagsVisibilidad[0] & FV_ATONTADO);
    EXPECT_EQ(bicho.m_uFlagsCursor, 22u) << "shootable, stabbable, examinable";
    EXPECT_FALSE(motor.apartable);
    Tick();
    EXPECT_EQ(Esp().iFaseAtontado, 3);
    Tick();
    EXPECT_EQ(motor.fila, 4) << "lying";
    EXPECT_TRUE(aleman->HayIcono());
    EXPECT_EQ(Recorrido(), (Tramos(c.tramos.begin() + 1, c.tramos.end())));
    EXPECT_FALSE(aleman->Flags() & (FA_ATONTADO | FA_ATONTADO_EMPUJON));
    EXPECT_FALSE(bicho.m_uFlagsVisibilidad[0] & FV_ATONTADO);
    EXPECT_EQ(motor.fila, MotorOrdenes::FILA_RESTAURADA);
    EXPECT_TRUE(motor.apartable);
    EXPECT_EQ(bicho.m_uFlagsCursor & 22u, 22u) << "the state's cursor bits stay set";
  }
}

// The wake-up of a comrade: before phase 3 the stun lasts one tick in phase 4; in phase 4 the
// next tick wakes him; an endless stun (-1) keeps its fixed icon until then; a second call does
// nothing.
TEST_F(AlemanEspecial, AComradesWakeUpShortensOrEndsTheStun) {
  struct Caso {
    const char* szNombre;
    int32_t iTiempo;
    int32_t iTicksAntes;  // ticks stunned before the wake-up
    Tramos inicio;        // the phases then, up to waking
  };
  const Caso casos[] = {
      {"woken while falling", 50, 0, {{3, 1}, {4, 1}, {5, 1}}},
      {"woken while lying", 50, 10, {{5, 1}}},
      {"endless, woken after 500 ticks", -1, 500, {{5, 1}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Arranca(c.iTiempo);
    Mensaje(MSG_ERES_ATONTADO);
    for (int32_t i = 0; i < c.iTicksAntes; ++i) Tick();
    if (c.iTicksAntes > 2) {
      ASSERT_EQ(Esp().iFaseAtontado, 4);
      EXPECT_EQ(Esp().iCuentaAtontado, c.iTiempo == -1 ? -1 : 1 + c.iTiempo - (c.iTicksAntes - 1));
      EXPECT_TRUE(aleman->HayIcono()) << "the stunned icon";
    }
    Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO);
    EXPECT_EQ(Esp().bDespiertaAntes, 1);
    EXPECT_FALSE(aleman->HayIcono());
    EXPECT_FALSE(bicho.m_uFlagsVisibilidad[0] & FV_ATONTADO);
    EXPECT_FALSE(aleman->Flags() & FA_ATONTADO);
    Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO);  // once only
    const Tramos r = Recorrido();
    ASSERT_GE(r.size(), c.inicio.size());
    EXPECT_EQ(Tramos(r.begin(), r.begin() + std::ptrdiff_t(c.inicio.size())), c.inicio);
    EXPECT_EQ(r.back().first, BASE);
  }
}

// The messages that put a soldier into these states, by what he is doing: which global state he
// ends in.
TEST_F(AlemanEspecial, TheMessagesEnterTheirStatesByTheSoldiersState) {
  enum Antes { EN_PUESTO, MUERTO, OCUPADO, ATONTADO, ATADO, EN_CABLE, OYENDO };
  struct Caso {
    int32_t iMensaje;
    Antes eAntes;
    int32_t eGlobal;
  };
  const Caso casos[] = {
      {MSG_ERES_ATONTADO, EN_PUESTO, STG_ATONTADO},
      {MSG_ERES_ATONTADO, OYENDO, STG_ATONTADO},
      {MSG_ERES_ATONTADO, MUERTO, STG_PATRULLANDO},
      {MSG_ERES_ATONTADO, ATADO, STG_ATADO_Y_AMORDAZADO},
      {MSG_TE_EMPUJO, EN_PUESTO, STG_ATONTADO},
      {MSG_TE_EMPUJO, EN_CABLE, STG_ATONTADO},
      {MSG_TE_EMPUJO, ATADO, STG_ATADO_Y_AMORDAZADO},
      {MSG_ERES_ATADO_Y_AMORDAZADO, EN_PUESTO, STG_PATRULLANDO},
      {MSG_ERES_ATADO_Y_AMORDAZADO, OYENDO, STG_INDEPENDIENTE},
      {MSG_ERES_ATADO_Y_AMORDAZADO, ATONTADO, STG_ATADO_Y_AMORDAZADO},
      {MSG_TROPIEZAS_CONMIGO, EN_PUESTO, STG_CAE_TRAMPA_CABLE},
      {MSG_TROPIEZAS_CONMIGO, OYENDO, STG_CAE_TRAMPA_CABLE},
      {MSG_TROPIEZAS_CONMIGO, OCUPADO, STG_PATRULLANDO},
      {MSG_TROPIEZAS_CONMIGO, MUERTO, STG_PATRULLANDO},
      {MSG_TE_ME_CAES_DENTRO, EN_PUESTO, STG_EN_TRAMPA_FOSO},
      {MSG_TE_ME_CAES_DENTRO_Y_MUERES, ATONTADO, STG_EN_TRAMPA_FOSO},
      {MSG_TE_ME_CAES_DENTRO, MUERTO, STG_PATRULLANDO},
      {MSG_DEJAS_DE_ESTAR_ATONTADO, EN_PUESTO, STG_PATRULLANDO},
  };
  CBicho foso;
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.iMensaje << " before " << c.eAntes);
    Arranca(50);
    switch (c.eAntes) {
      case MUERTO: bicho.m_uFlagsBicho |= FL_BICHO_MUERTO; break;
      case OCUPADO: aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO; break;
      case ATONTADO: Mensaje(MSG_ERES_ATONTADO); break;
      case ATADO:
        Mensaje(MSG_ERES_ATONTADO);
        Mensaje(MSG_ERES_ATADO_Y_AMORDAZADO);
        break;
      case EN_CABLE: Mensaje(MSG_TROPIEZAS_CONMIGO); break;
      case OYENDO: ASSERT_TRUE(Oye(EV_OIR_DISPARO, alli)); break;
      default: break;
    }
    Mensaje(c.iMensaje, reinterpret_cast<intptr_t>(&foso));
    EXPECT_EQ(Estados().eGlobal, c.eGlobal);
    if (c.eGlobal == STG_ATONTADO) {
      EXPECT_NE(aleman->TextoPanel().find("Tiempo Atontado: 0\n"), std::string::npos);
      EXPECT_EQ((aleman->Flags() & FA_ATONTADO_EMPUJON) != 0, c.iMensaje == MSG_TE_EMPUJO);
    }
  }
}

// A stunned or tied soldier picked up hangs from his carrier (bit 12) until put down; a dead one is
// the death manager's.
TEST_F(AlemanEspecial, AStunnedSoldierIsCarriedAndPutDown) {
  CBicho portador;
  Arranca(50);
  Mensaje(MSG_ERES_ATONTADO);
  Mensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(&portador));
  EXPECT_TRUE(aleman->Flags() & FA_LLEVADO);
  EXPECT_EQ(Esp().bLlevado, 1);
  EXPECT_EQ(Esp().pPortador, &portador);
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(Esp().iFaseAtontado, 4) << "stunned all the same";
  bicho.m_iAuxMuerte = 3;
  Mensaje(MSG_DEJO_DE_ARRASTRARTE, reinterpret_cast<intptr_t>(&portador));
  EXPECT_FALSE(aleman->Flags() & FA_LLEVADO);
  EXPECT_EQ(Esp().bLlevado, 0);
  EXPECT_EQ(Esp().pPortador, nullptr);
  EXPECT_EQ(bicho.m_iAuxMuerte, 0);
  Arranca();
  bicho.m_uFlagsBicho |= FL_BICHO_MUERTO;
  Mensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(&portador));
  EXPECT_FALSE(aleman->Flags() & FA_LLEVADO);
  EXPECT_EQ(Esp().pPortador, nullptr);
}

// Back from a hit (or any call of the base state) while still stunned: the stun goes on with its
// phase and countdown; a second blow or push while stunned, tied or pushed is ignored, and so are
// a trigger and a run-over zone.
TEST_F(AlemanEspecial, AStunnedSoldierStaysStunnedAndIgnoresTheBlockedMessages) {
  Arranca(50);
  Mensaje(MSG_ERES_ATONTADO);
  for (int i = 0; i < 10; ++i) Tick();
  ASSERT_EQ(Esp().iFaseAtontado, 4);
  const int32_t iCuenta = Esp().iCuentaAtontado;
  aleman->VuelveAEstadoBase();
  EXPECT_EQ(Estados().eGlobal, STG_ATONTADO);
  EXPECT_EQ(Esp().iFaseAtontado, 4);
  EXPECT_EQ(Esp().iCuentaAtontado, iCuenta);
  EXPECT_TRUE(aleman->Flags() & FA_ATONTADO);
  EXPECT_TRUE(bicho.m_uFlagsVisibilidad[0] & FV_ATONTADO);
  EXPECT_EQ(motor.fila, 4);
  TPuntoEscape escape;
  escape.vPos = {300, 100, 0};
  escape.pSector = &sector;
  for (int32_t iMensaje : {MSG_ERES_ATONTADO, MSG_TE_EMPUJO, MSG_ESTAS_EN_ZONA_DE_ATROPELLO, MSG_TRIGGER}) {
    SCOPED_TRACE(iMensaje);
    Mensaje(iMensaje, iMensaje == MSG_ESTAS_EN_ZONA_DE_ATROPELLO ? reinterpret_cast<intptr_t>(&escape) : 0x45565231);
    EXPECT_EQ(Estados().eGlobal, STG_ATONTADO);
    EXPECT_EQ(Esp().iFaseAtontado, 4);
    EXPECT_EQ(Esp().iCuentaAtontado, iCuenta);
    EXPECT_FALSE(aleman->Flags() & FA_ATONTADO_EMPUJON);
  }
}

// Tied while stunned: he lies tied for good until freed; then "SER_LIBERADO", the alert icon, a
// 100-tick look round and his post, his tied marks cleared. Tying is only for the stunned.
TEST_F(AlemanEspecial, ATiedSoldierStaysTiedUntilFreed) {
  Arranca(50);
  Mensaje(MSG_ERES_ATADO_Y_AMORDAZADO);
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "not stunned: not tied";
  Mensaje(MSG_ERES_ATONTADO);
  Tick();
  Mensaje(MSG_ERES_ATADO_Y_AMORDAZADO);
  ASSERT_EQ(Estados().eGlobal, STG_ATADO_Y_AMORDAZADO);
  EXPECT_EQ(Esp().iPasoAtado, 1);
  EXPECT_EQ(Esp().iFlagsAtado, TEspecialesAleman::ATADO_PRIMERA_VEZ);
  EXPECT_EQ(aleman->Flags() & (FA_ATADO | FA_ATONTADO), FA_ATADO) << "the stun's own cleanup ran";
  EXPECT_TRUE(bicho.m_uFlagsVisibilidad[0] & FV_ATADO_Y_AMORDAZADO);
  EXPECT_FALSE(bicho.m_uFlagsVisibilidad[0] & FV_ATONTADO);
  EXPECT_TRUE(bicho.m_uFlagsCogible & FC_CADAVER);
  EXPECT_EQ(motor.fila, 4);
  for (int i = 0; i < 300; ++i) Tick();
  EXPECT_EQ(Esp().iPasoAtado, 2) << "nobody frees him";
  EXPECT_EQ(Esp().iCuentaAtado, 0);
  EXPECT_EQ(Esp().iFlagsAtado, 0) << "the first pass's sound played once";
  Mensaje(MSG_ERES_ATONTADO);
  EXPECT_EQ(Estados().eGlobal, STG_ATADO_Y_AMORDAZADO) << "ignored while tied";
  Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO);
  Tick();
  EXPECT_EQ(Esp().iPasoAtado, 3);
  EXPECT_FALSE(bicho.m_uFlagsVisibilidad[0] & FV_ATADO_Y_AMORDAZADO);
  Tick();
  EXPECT_EQ(Esp().iPasoAtado, 4);
  EXPECT_TRUE(aleman->HayIcono());
  EXPECT_EQ(Hasta([&] { return EnBase(); }), 100);
  EXPECT_TRUE(motor.apartable);
  EXPECT_FALSE(aleman->Flags() & FA_ATADO);
  EXPECT_FALSE(bicho.m_uFlagsCogible & FC_CADAVER);
  EXPECT_EQ(motor.fila, MotorOrdenes::FILA_RESTAURADA);
  EXPECT_EQ(bicho.m_uFlagsCursor & 22u, 22u);
}

// Back from a hit while tied, by the tied flags: lying tied again, or on with being freed.
TEST_F(AlemanEspecial, ATiedSoldierBackFromAHitGoesOnByHisFlags) {
  struct Caso {
    int32_t iFlags;
    int32_t iPaso;
  };
  for (const Caso& c : {Caso{0, 2}, Caso{TEspecialesAleman::ATADO_LIBERANDO, 3}, Caso{TEspecialesAleman::ATADO_LIBRE_YA, 4}}) {
    SCOPED_TRACE(c.iFlags);
    Arranca(50);
    Mensaje(MSG_ERES_ATONTADO);
    Mensaje(MSG_ERES_ATADO_Y_AMORDAZADO);
    for (int i = 0; i < 5; ++i) Tick();
    const_cast<TEspecialesAleman&>(Esp()).iFlagsAtado = c.iFlags;
    aleman->VuelveAEstadoBase();
    EXPECT_EQ(Estados().eGlobal, STG_ATADO_Y_AMORDAZADO);
    EXPECT_EQ(Esp().iPasoAtado, c.iPaso);
    EXPECT_TRUE(aleman->Flags() & FA_ATADO);
    EXPECT_TRUE(bicho.m_uFlagsVisibilidad[0] & FV_ATADO_Y_AMORDAZADO) << "his tied marks kept";
  }
}

// Without uniform or weapon a soldier who wakes or is freed runs to the first exit point that takes
// the order, or to his own place when none does, and leaves the world once there.
TEST_F(AlemanEspecial, AStrippedOrDisarmedSoldierFleesAndLeavesTheWorld) {
  struct Caso {
    const char* szNombre;
    uint32_t uFlag;
    bool bAtado;
    int32_t iRechazos;   // exit points refused before one is taken
    float fX;            // where he runs
  };
  const Caso casos[] = {
      {"stripped, stunned, first exit point", FL_DESNUDO, false, 0, 500.0f},
      {"disarmed, stunned, second exit point", FL_DESARMADO, false, 1, 600.0f},
      {"stripped, tied, no exit point taken", FL_DESNUDO, true, 2, 100.0f},
  };
  mundo_prueba::MundoPublicado publicado;
  publicado.mundo.m_pExitPoints = new TDescriptorPos[2]{{{500, 100, 0}, &sector}, {{600, 100, 0}, &sector}};
  publicado.mundo.m_iNumExitPoints = 2;  // the world frees them
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Arranca(2);
    Mensaje(MSG_ERES_ATONTADO);
    if (c.bAtado) {
      Mensaje(MSG_ERES_ATADO_Y_AMORDAZADO);
      Tick();
      Tick();
      Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO);
    }
    bicho.m_uFlagsBicho |= c.uFlag;
    bicho.m_uFlagsListas2 |= FL_LISTAS2_EN_MUNDO;
    bicho.m_uFlagsListas = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_EJEC;
    pt->rechazaPrimeros = c.iRechazos;
    const size_t nPedidos = pt->pedidos.size();
    ASSERT_GT(Hasta([&] { return Estados().eGlobal == STG_HUYENDO_SIN_ROPA_O_SIN_ARMA; }), 0);
    ASSERT_EQ(pt->pedidos.size(), nPedidos + size_t(c.iRechazos) + 1);
    EXPECT_EQ(pt->pedidos.back().x, c.fX);
    EXPECT_EQ(pt->velocidades.back(), 5.5f);
    EXPECT_EQ(bicho.m_uFlagsCursor & 6u, 6u);
    Tick();
    EXPECT_TRUE(bicho.m_bVisible) << "still running";
    pt->estados.push_back(PathTool::CUMPLIDO);
    Tick();
    Tick();
    EXPECT_FALSE(bicho.m_bVisible);
    EXPECT_EQ(bicho.m_uFlagsListas, 0) << "out of every list";
  }
}

// A cable trap: the fall by posture, 200 ticks lying unless woken, waking, and back to the post; a
// busy shooter or a second trip changes nothing.
TEST_F(AlemanEspecial, ACableTrapFellsTheSoldierFor200TicksOrUntilWoken) {
  struct Caso {
    const char* szNombre;
    int32_t eEstadoLogico;
    int32_t iPasoInicial;
    int32_t iDespiertaTras;  // -1: nobody wakes him
    int32_t iTicksTumbado;
  };
  const Caso casos[] = {
      {"standing", EL_NORMAL, 1, -1, 200},
      {"kneeling", EL_VENTANA_ABAJO, 2, -1, 200},
      {"lying, woken", EL_TUMBADO, 3, 20, 21},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Arranca();
    gel.SetBicho(&bicho);
    gel.SetEstado(c.eEstadoLogico, nullptr);
    bicho.m_pGEL = &gel;
    Mensaje(MSG_TROPIEZAS_CONMIGO);
    bicho.m_pGEL = nullptr;
    ASSERT_EQ(Estados().eGlobal, STG_CAE_TRAMPA_CABLE);
    EXPECT_EQ(Esp().iPasoCable, c.iPasoInicial);
    EXPECT_EQ(aleman->Flags() & uint32_t(FA_ATADO | FA_ATONTADO | FA_ATONTADO_EMPUJON), 0u);
    Mensaje(MSG_TROPIEZAS_CONMIGO);
    EXPECT_EQ(Esp().iPasoCable, c.iPasoInicial) << "a second trip changes nothing";
    if (c.iPasoInicial != 3) {
      Tick();
      ASSERT_EQ(Esp().iPasoCable, 3);
    }
    EXPECT_TRUE(bicho.m_uFlagsVisibilidad[1] & FV2_CAIDO_EN_TRAMPA_CABLE);
    EXPECT_EQ(motor.fila, 4);
    int32_t n = 0;
    while (Esp().iPasoCable == 3 && n < 400) {
      if (n == c.iDespiertaTras) Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO);
      Tick();
      ++n;
    }
    EXPECT_EQ(n, c.iTicksTumbado);
    EXPECT_EQ(Esp().iPasoCable, 4);
    EXPECT_FALSE(bicho.m_uFlagsVisibilidad[1] & FV2_CAIDO_EN_TRAMPA_CABLE);
    EXPECT_EQ(Hasta([&] { return EnBase(); }, 5), 1);
  }
  Arranca();
  aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
  Mensaje(MSG_TROPIEZAS_CONMIGO);
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "busy shooting: no fall";
}

// A pit trap: 15 ticks, hidden out of every list but the run list for the trap's time, back in
// his lists and shown for 15 more, the trap told he is out, and back to the post. One who dies in
// it stays hidden and out of the run list too (and still goes back to his base state).
TEST_F(AlemanEspecial, APitTrapHidesTheSoldierAndLetsHimOutOrKeepsHim) {
  mundo_prueba::MundoPublicado publicado;
  CBicho foso;
  ComporBuzon buzon;
  foso.m_pComportamiento = &buzon;
  for (bool bMuere : {false, true}) {
    SCOPED_TRACE(bMuere);
    buzon.recibidos.clear();
    Arranca();
    bicho.m_uFlagsListas2 |= FL_LISTAS2_EN_MUNDO;
    bicho.m_uFlagsListas = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC;
    Mensaje(bMuere ? MSG_TE_ME_CAES_DENTRO_Y_MUERES : MSG_TE_ME_CAES_DENTRO, reinterpret_cast<intptr_t>(&foso));
    ASSERT_EQ(Estados().eGlobal, STG_EN_TRAMPA_FOSO);
    EXPECT_EQ(Esp().uFlagsFoso, bMuere ? 3u : 0u);
    Mensaje(MSG_TE_ME_CAES_DENTRO, reinterpret_cast<intptr_t>(&foso));
    EXPECT_EQ(Esp().iFaseFoso, 1) << "ignored while in the pit";
    EXPECT_EQ(Hasta([&] { return Esp().iFaseFoso == 2; }), 15);
    EXPECT_FALSE(bicho.m_bVisible);
    EXPECT_EQ(bicho.m_uFlagsListas, FL_LISTA_EJEC);
    EXPECT_EQ(Esp().uListasFoso, uint32_t(FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC));
    if (bMuere) {
      EXPECT_EQ(Hasta([&] { return Estados().eGlobal != STG_EN_TRAMPA_FOSO; }), 6);
      EXPECT_FALSE(bicho.m_bVisible);
      EXPECT_EQ(bicho.m_uFlagsListas, 0);
      EXPECT_EQ(Esp().uFlagsFoso, TEspecialesAleman::FOSO_MUERE);
      EXPECT_TRUE(buzon.recibidos.empty());
      continue;
    }
    EXPECT_EQ(Hasta([&] { return Esp().iFaseFoso == 3; }), 6);
    EXPECT_TRUE(bicho.m_bVisible);
    EXPECT_EQ(bicho.m_uFlagsListas, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC);
    EXPECT_EQ(Hasta([&] { return EnBase(); }), 15);
    ASSERT_EQ(buzon.recibidos.size(), 1u);
    EXPECT_EQ(buzon.recibidos[0], (std::pair<int32_t, intptr_t>(MSG_SALGO_DEL_FOSO, 0)));
    EXPECT_EQ(Esp().pFoso, nullptr);
  }
  foso.m_pComportamiento = nullptr;
}

// A run-over zone: the soldier runs to the escape point when the sectors lead there (a second
// message only moves his goal) and then goes back to his base state; an escape point out of reach,
// or no sector under him, leaves him as he was.
TEST_F(AlemanEspecial, ARunOverZoneSendsTheSoldierToItsEscapePoint) {
  const TVector2 esquinas[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  CSector suelo;
  suelo.m_pVertices = esquinas;
  suelo.m_nLados = 4;
  suelo.m_fXMax = suelo.m_fYMax = 1000;
  Arranca();
  TPuntoEscape escape;
  escape.vPos = {100, 160, 0};
  Mensaje(MSG_ESTAS_EN_ZONA_DE_ATROPELLO, reinterpret_cast<intptr_t>(&escape));
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "no sector under him: no way out";
  bicho.m_Pos.pSector = &sector;  // a sector without sides: the walk finds no way
  const size_t n = pt->pedidos.size();
  Mensaje(MSG_ESTAS_EN_ZONA_DE_ATROPELLO, reinterpret_cast<intptr_t>(&escape));
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "out of reach";
  EXPECT_EQ(pt->pedidos.size(), n);
  bicho.m_Pos.pSector = &suelo;
  Mensaje(MSG_ESTAS_EN_ZONA_DE_ATROPELLO, reinterpret_cast<intptr_t>(&escape));
  ASSERT_EQ(Estados().eGlobal, STG_HUYENDO_DE_ZONA_DE_ATROPELLO);
  ASSERT_EQ(pt->pedidos.size(), n + 1);
  EXPECT_EQ(pt->pedidos.back().y, 160.0f);
  EXPECT_EQ(pt->velocidades.back(), 5.5f);
  EXPECT_EQ(bicho.m_uFlagsCursor & 6u, 6u);
  escape.vPos = {100, 300, 0};
  Mensaje(MSG_ESTAS_EN_ZONA_DE_ATROPELLO, reinterpret_cast<intptr_t>(&escape));
  EXPECT_EQ(Estados().eGlobal, STG_HUYENDO_DE_ZONA_DE_ATROPELLO);
  EXPECT_EQ(pt->pedidos.back().y, 300.0f) << "a new goal";
  Tick();
  EXPECT_EQ(Estados().eGlobal, STG_HUYENDO_DE_ZONA_DE_ATROPELLO);
  pt->estados.push_back(PathTool::CUMPLIDO);
  EXPECT_GT(Hasta([&] { return EnBase(); }, 5), 0);
  bicho.m_Pos.pSector = nullptr;
}

// A weapon that can no longer fire: holster (after the draw when drawing), take the pistol, back
// to the base state once the weapon is away.
TEST_F(AlemanEspecial, TheWeaponChangeHolstersThenGoesBack) {
  struct Caso {
    const char* szNombre;
    uint32_t uEstado;
    uint8_t bDesenfundada;
    uint8_t bAntes, bEnfundando;
    int32_t iTicks;  // until the base state
  };
  const Caso casos[] = {
      {"holstered", GestorDisparador::ST_SIN_HACER_NADA, 0, 0, 0, 1},
      {"drawing", GestorDisparador::ST_EJEC_DESENFUNDA, 1, 1, 0, 3},
      {"holstering", GestorDisparador::ST_EJEC_ENFUNDA, 1, 0, 1, 2},
      {"drawn", GestorDisparador::ST_CUMP_DESENFUNDA, 1, 0, 1, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Arranca();
    GestorDisparador& d = *aleman->Disparador();
    d.m_uEstado = c.uEstado;
    d.m_bDesenfundada = c.bDesenfundada;
    aleman->EntraCambiandoArma();
    ASSERT_EQ(Estados().eGlobal, STG_CAMBIANDO_ARMA);
    EXPECT_EQ(Esp().bEnfundarAntes, c.bAntes);
    EXPECT_EQ(Esp().bEnfundando, c.bEnfundando);
    EXPECT_EQ(bicho.m_uFlagsCursor, 6u);
    if (c.uEstado == GestorDisparador::ST_EJEC_ENFUNDA) d.m_bDesenfundada = 0;  // as a holster in progress
    EXPECT_EQ(Hasta([&] { return EnBase(); }, 10), c.iTicks);
  }
}

// A save taken in each state and step loads, saves back to the same bytes and plays on alike.
TEST_F(AlemanEspecial, ASaveInEachStateAndStepPlaysOnAlike) {
  struct Caso {
    const char* szNombre;
    int32_t eGlobal;
    std::function<bool()> fnListo;  // the step to save in
  };
  CBicho foso;
  foso.SetToken("FOSO");
  mundo.bichos.push_back(&foso);
  const auto fase = [&](int32_t f) { return [this, f] { return Esp().iFaseAtontado == f; }; };
  const auto paso = [&](int32_t p) { return [this, p] { return Esp().iPasoCable == p; }; };
  const auto atado = [&](int32_t p) { return [this, p] { return Esp().iPasoAtado == p; }; };
  const auto pozo = [&](int32_t p) { return [this, p] { return Esp().iFaseFoso == p; }; };
  const Caso casos[] = {
      {"stun 3", STG_ATONTADO, fase(3)}, {"stun 4", STG_ATONTADO, fase(4)}, {"stun 5", STG_ATONTADO, fase(5)},
      {"stun 6", STG_ATONTADO, fase(6)}, {"stun 7", STG_ATONTADO, fase(7)},
      {"cable 1", STG_CAE_TRAMPA_CABLE, paso(1)}, {"cable 3", STG_CAE_TRAMPA_CABLE, paso(3)},
      {"cable 4", STG_CAE_TRAMPA_CABLE, paso(4)},
      {"tied 1", STG_ATADO_Y_AMORDAZADO, atado(1)}, {"tied 2", STG_ATADO_Y_AMORDAZADO, atado(2)},
      {"tied 3", STG_ATADO_Y_AMORDAZADO, atado(3)}, {"tied 4", STG_ATADO_Y_AMORDAZADO, atado(4)},
      {"pit 1", STG_EN_TRAMPA_FOSO, pozo(1)}, {"pit 2", STG_EN_TRAMPA_FOSO, pozo(2)},
      {"pit 3", STG_EN_TRAMPA_FOSO, pozo(3)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Arranca(30, 3);
    if (c.eGlobal == STG_ATONTADO) {
      Mensaje(MSG_ERES_ATONTADO);
    } else if (c.eGlobal == STG_CAE_TRAMPA_CABLE) {
      Mensaje(MSG_TROPIEZAS_CONMIGO);
    } else if (c.eGlobal == STG_ATADO_Y_AMORDAZADO) {
      Mensaje(MSG_ERES_ATONTADO);
      Mensaje(MSG_ERES_ATADO_Y_AMORDAZADO);
      if (!c.fnListo() && !atado(2)()) {
        for (int i = 0; i < 3; ++i) Tick();
        Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO);
      }
    } else {
      Mensaje(MSG_TE_ME_CAES_DENTRO, reinterpret_cast<intptr_t>(&foso));
    }
    if (!c.fnListo()) { ASSERT_GT(Hasta(c.fnListo), 0); }
    ASSERT_EQ(Estados().eGlobal, c.eGlobal);
    const std::vector<uint8_t> datos = Graba(*aleman);
    // The loaded soldier takes a double of the unit, with its own motor, found first by token.
    CBicho doble;
    MotorOrdenes motorDoble;
    std::strcpy(doble.m_szToken, bicho.m_szToken);
    doble.m_Pos = bicho.m_Pos;
    doble.m_aAngulo = bicho.m_aAngulo;
    doble.m_iEscenario = bicho.m_iEscenario;
    doble.m_uFlagsBicho = bicho.m_uFlagsBicho;
    doble.m_uFlagsCursor = bicho.m_uFlagsCursor;
    doble.m_uFlagsCogible = bicho.m_uFlagsCogible;
    doble.m_uFlagsVisibilidad[0] = bicho.m_uFlagsVisibilidad[0];
    doble.m_uFlagsVisibilidad[1] = bicho.m_uFlagsVisibilidad[1];
    doble.m_pMotor = &motorDoble;
    const std::vector<CBicho*> antes = mundo.bichos;
    mundo.bichos.insert(mundo.bichos.begin(), &doble);
    CAlemanScript cargado;
    RecargaAles(datos, cargado);
    EXPECT_EQ(cargado.Especiales().pFoso, Esp().pFoso);
    for (int i = 0; i < 3; ++i) {
      Tick();
      motorDoble.m_eEstadoOrden = Motor::CUMPLIDO;
      cargado.Run();
    }
    EXPECT_EQ(cargado.Estados().eGlobal, Estados().eGlobal);
    // Back to the post a unit on no sector has no start scenario in the record (it comes from the
    // start place's sector): the records are compared while the state lasts.
    if (Estados().eGlobal == c.eGlobal) { EXPECT_EQ(Graba(cargado), Graba(*aleman)); }
    cargado.Desliga();
    doble.m_pMotor = nullptr;
    mundo.bichos = antes;
  }
}

// The record writer's seeds, one per state and step: each loads with its state and fields, saves
// back to the same bytes, and plays on.
TEST_F(AlemanEspecial, TheSpecialStateSeedsLoadInTheirSteps) {
  CBicho soldado, a;
  soldado.SetToken("SOLDADO");
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  struct Caso {
    const char* szSemilla;
    int32_t eGlobal;
    int32_t iFase;  // the stun's phase, the trap's or the tie's step, the pit's phase
    int32_t iCuenta;
  };
  const Caso casos[] = {
      {"especial_atontado_cayendo", STG_ATONTADO, 0, 0},
      {"especial_atontado_cayendo_arrodillado", STG_ATONTADO, 1, 0},
      {"especial_atontado_cayendo_tumbado", STG_ATONTADO, 2, 0},
      {"especial_atontado_caido", STG_ATONTADO, 3, 1},
      {"especial_atontado_tendido", STG_ATONTADO, 4, 40},
      {"especial_atontado_sin_fin", STG_ATONTADO, 4, -1},
      {"especial_atontado_despertado", STG_ATONTADO, 4, 1},
      {"especial_empujado_tendido", STG_ATONTADO, 4, 12},
      {"especial_atontado_despertando", STG_ATONTADO, 5, 1},
      {"especial_atontado_alerta", STG_ATONTADO, 6, 0},
      {"especial_atontado_mirando", STG_ATONTADO, 7, 60},
      {"especial_cable_cayendo", STG_CAE_TRAMPA_CABLE, 1, 1},
      {"especial_cable_arrodillado", STG_CAE_TRAMPA_CABLE, 2, 1},
      {"especial_cable_tendido", STG_CAE_TRAMPA_CABLE, 3, 150},
      {"especial_cable_despertado", STG_CAE_TRAMPA_CABLE, 3, 150},
      {"especial_cable_levantandose", STG_CAE_TRAMPA_CABLE, 4, 1},
      {"especial_atado_atando", STG_ATADO_Y_AMORDAZADO, 1, 1},
      {"especial_atado_tendido", STG_ATADO_Y_AMORDAZADO, 2, 0},
      {"especial_atado_liberado", STG_ATADO_Y_AMORDAZADO, 2, 0},
      {"especial_atado_liberando", STG_ATADO_Y_AMORDAZADO, 3, 1},
      {"especial_atado_mirando", STG_ATADO_Y_AMORDAZADO, 4, 70},
      {"especial_huyendo", STG_HUYENDO_SIN_ROPA_O_SIN_ARMA, 0, 0},
      {"especial_empujado", STG_EMPUJADO, 0, 25},
      {"especial_atropello", STG_HUYENDO_DE_ZONA_DE_ATROPELLO, 0, 0},
      {"especial_arma_enfundar_antes", STG_CAMBIANDO_ARMA, 0, 0},
      {"especial_arma_enfundando", STG_CAMBIANDO_ARMA, 0, 0},
      {"especial_foso_cayendo", STG_EN_TRAMPA_FOSO, 1, 9},
      {"especial_foso_dentro", STG_EN_TRAMPA_FOSO, 2, 4},
      {"especial_foso_muere", STG_EN_TRAMPA_FOSO, 2, 4},
      {"especial_foso_saliendo", STG_EN_TRAMPA_FOSO, 3, 12},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    CAlemanScript cargado;
    ASSERT_NO_FATAL_FAILURE(CargaSemillaAles(c.szSemilla, cargado));
    EXPECT_EQ(cargado.Estados().eGlobal, c.eGlobal);
    const TEspecialesAleman& e = cargado.Especiales();
    switch (c.eGlobal) {
      case STG_ATONTADO:
        EXPECT_EQ(e.iFaseAtontado, c.iFase);
        EXPECT_EQ(e.iCuentaAtontado, c.iCuenta);
        break;
      case STG_CAE_TRAMPA_CABLE:
        EXPECT_EQ(e.iPasoCable, c.iFase);
        EXPECT_EQ(e.iCuentaCable, c.iCuenta);
        break;
      case STG_ATADO_Y_AMORDAZADO:
        EXPECT_EQ(e.iPasoAtado, c.iFase);
        EXPECT_EQ(e.iCuentaAtado, c.iCuenta);
        EXPECT_TRUE(cargado.Flags() & FA_ATADO);
        break;
      case STG_EMPUJADO: EXPECT_EQ(e.iCuentaEmpujado, c.iCuenta); break;
      case STG_EN_TRAMPA_FOSO:
        EXPECT_EQ(e.iFaseFoso, c.iFase);
        EXPECT_EQ(e.iCuentaFoso, c.iCuenta);
        EXPECT_EQ(e.pFoso, &a) << "the trap by its token";
        EXPECT_EQ(cargado.Config().tiempos.iTiempoEnTrampaFoso, 6);
        break;
      case STG_CAMBIANDO_ARMA:
        EXPECT_EQ(e.bEnfundarAntes + e.bEnfundando, 1);
        break;
      default: break;
    }
    for (int i = 0; i < 3; ++i) cargado.Run();
    cargado.Desliga();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
