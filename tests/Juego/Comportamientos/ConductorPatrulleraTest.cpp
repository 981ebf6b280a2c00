// The patrol-boat driver: the patrol starts on its event, a target stops the boat and is fired at
// at most every 100 ticks, a guarded point is sailed to and looked round at before the boat goes
// back to its patrol or to port, and the record round-trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/ComporConductorPatrullera.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "RailesPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using prueba::VistaGuion;
using CP = ComporConductorPatrullera;

// Keys in extra land at the driver's own level, ahead of the nested patrol, so a test can change
// the driver without touching the route. The single route goes to 0.9 of edge 2 and then to 0.9 of
// edge 3.
std::string NodoPatrullera(const std::string& extra) {
  return "[ " + extra +
         " .PATRULLAJE_RAIL [ .RECPATRULLA_RAIL [ .RUTAS ( [ .NOMBRE RONDA .ESCENARIO VIA .VEL_NORMAL 2 .ESCALAS ("
         "  ( SIGUE_ARISTA [ .ID_ARISTA 2 .LAMBDA 0.9 ] ) ( SIGUE_ARISTA [ .ID_ARISTA 3 .LAMBDA 0.9 ] ) ) ] ) ] ] ]";
}

struct ConductorPatrullera : prueba::MundoRailes {
  CBicho marinero;
  CP* pCompor = nullptr;  // owned by the sailor
  VistaGuion* pVista = nullptr;

  void SetUp() override {
    PreparaRailes();
    std::snprintf(marinero.m_szToken, sizeof marinero.m_szToken, "MARINERO");
    mundo.bichos.push_back(&marinero);
    pVista = new VistaGuion;
    marinero.m_pVista = pVista;
    ASSERT_EQ(pVista->Init(nullptr, &marinero), 0);
    marinero.m_pHabitaculoDentro = &vehiculo;
    // The sailor rides inside the boat, so his position is copied from it here and again on each
    // Tick.
    marinero.m_Pos = vehiculo.m_Pos;
  }
  void TearDown() override {
    // The behaviour goes before the base fixture takes down the rails. The pointer is cleared
    // because the sailor is a member and outlives this call.
    delete marinero.m_pComportamiento;
    marinero.m_pComportamiento = nullptr;
    prueba::MundoRailes::TearDown();
  }
  // Keeps the order Init, Liga, attach, PostInit. A failed ASSERT in here leaves only this helper;
  // the test body would still go on.
  void Crea(const std::string& extra) {
    auto n = prueba::MsbRutas(NodoPatrullera(extra));
    pCompor = new CP;
    ASSERT_EQ(pCompor->Init(n.get()), 0);
    ASSERT_EQ(pCompor->Liga(&marinero), 0);
    marinero.m_pComportamiento = pCompor;
    pCompor->PostInit();
  }
  // The engine and the boat run first, so the driver decides from the position reached on this
  // tick, not the one before.
  void Tick() {
    vehiculo.m_pMotor->Run();
    pVehiculo->Run();
    marinero.m_Pos = vehiculo.m_Pos;
    pCompor->Run();
  }
};

TEST_F(ConductorPatrullera, TheBoatWaitsForItsStartEventAndIgnoresASecondOne) {
  Crea(".EV_INICIO_PATRULLA_RAIL ZARPAR");
  // The code packs the letters with the first in the top byte: Z is 5A, A is 41, R is 52 and P is
  // 50, which makes 0x5A415250.
  EXPECT_EQ(pCompor->m_uEventoInicio, 0x5A415250u) << "its first four characters";
  EXPECT_FLOAT_EQ(pCompor->m_fVelocidad, CP::VELOCIDAD_DEFECTO);
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(pCompor->m_eEstado, CP::E_ESPERANDO);
  marinero.RecibeMensaje(MSG_TRIGGER, 0x12345678);
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, CP::E_ESPERANDO);
  marinero.RecibeMensaje(MSG_TRIGGER, 0x5A415250);
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, CP::E_PATRULLANDO);
  EXPECT_TRUE(pVista->bRangoFijo) << "a crouching or lying ally is seen at the full ranges";
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_ARRANCAR).size(), 1u);
  EXPECT_TRUE(pCompor->m_uPeticiones & CP::B_PATRULLA_EMPEZADA);
  marinero.RecibeMensaje(MSG_TRIGGER, 0x5A415250);
  // Checked before another Tick, so the request bits are seen just as the message left them.
  EXPECT_FALSE(pCompor->m_uPeticiones & CP::B_PATRULLA) << "ignored once started";
  // The sight swings between -65 and +65 degrees while patrolling.
  for (int i = 0; i < 60; ++i) Tick();
  int32_t iMax = 0, iMin = 0;
  // A full turn is 2^32 units, so one degree is 2^32 / 360 = 11930464.7. The cast to a signed
  // value turns angles past half a turn negative, which lets -65 degrees show up as the minimum.
  for (uint32_t a : pVista->cabeza) iMax = std::max(iMax, int32_t(a)), iMin = std::min(iMin, int32_t(a));
  EXPECT_NEAR(iMax / 11930464.7, 65.0, 0.01);
  EXPECT_NEAR(iMin / 11930464.7, -65.0, 0.01);
}

TEST_F(ConductorPatrullera, ATargetStopsThePatrolAndIsFiredAtEveryHundredTicks) {
  // With EMPIEZA_PARADA 0 the patrol starts without any event, as the state after ten ticks shows.
  Crea(".EMPIEZA_PARADA 0 .TIEMPO_RECARGA 30");
  for (int i = 0; i < 10; ++i) Tick();
  ASSERT_EQ(pCompor->m_eEstado, CP::E_PATRULLANDO);
  CBicho blanco;
  blanco.m_uFlagsVisibilidad[0] = CP::VE_ALIADO;
  blanco.m_Pos.vPos = {vehiculo.m_Pos.vPos.x + 40, vehiculo.m_Pos.vPos.y + 80, 0};
  pVista->Ve(&blanco);
  std::vector<int> disparos;
  // Notes the tick of each shot by watching the message count grow. Shots 100 ticks apart fit four
  // times into 330 ticks only if the first comes before tick 30.
  for (int t = 0; t < 330; ++t) {
    Tick();
    if (pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size() > disparos.size()) disparos.push_back(t);
  }
  EXPECT_EQ(pCompor->m_eEstado, CP::E_DISPARANDO);
  EXPECT_EQ(pCompor->GetPatrullaje()->m_bPausado, 1) << "the patrol waits";
  ASSERT_EQ(disparos.size(), 4u);
  // 30 - 11 = 19 allows for the ten ticks already run before the sighting and one more.
  EXPECT_GE(disparos[0], 30 - 11) << "the first shot waits for TIEMPO_RECARGA";
  for (size_t i = 1; i < disparos.size(); ++i) EXPECT_EQ(disparos[i] - disparos[i - 1], 100) << i;
  // The target dies: turret straight ahead and back to the interrupted waypoint.
  blanco.m_uFlagsBicho |= FL_BICHO_MUERTO;
  Tick();
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, CP::E_PATRULLANDO);
  EXPECT_EQ(uint32_t(pVehiculo->De(MSG_PILOTO_GIRA_TORRETA).back().iValor), 0u);
  EXPECT_EQ(pCompor->GetPatrullaje()->m_bPausado, 0);
}

TEST_F(ConductorPatrullera, AGuardedPointIsLookedRoundOnceThenTheBoatGoesToPort) {
  Crea("");
  const TVector3 vPuerto = vehiculo.m_Pos.vPos;
  // The point travels by address inside the message's integer, so it has to be alive while the
  // message is handled.
  TDescriptorPos punto = {{450, 110, 0}, Sector(450, 110)};
  marinero.RecibeMensaje(MSG_VIGILA_PUNTO, reinterpret_cast<intptr_t>(&punto));
  int n = 0;
  // The bound of 1000 ticks ends the loop if the boat never arrives; the ASSERT after it then
  // reports the state.
  for (; n < 1000 && pCompor->m_eEstado != CP::E_MIRANDO; ++n) Tick();
  ASSERT_EQ(pCompor->m_eEstado, CP::E_MIRANDO);
  EXPECT_NEAR(vehiculo.m_Pos.vPos.x, 450.0f, 3.0f);
  for (n = 0; n < 200 && pCompor->m_eEstado == CP::E_MIRANDO; ++n) Tick();
  // 360 / 5 gives 72 steps, and the count also takes in the tick on which the state changes, hence
  // 73.
  EXPECT_EQ(n, 73) << "one full turn in 5-degree steps";
  EXPECT_EQ(pCompor->m_eEstado, CP::E_GOTO_PUERTO) << "it never patrolled";
  // The port lies behind the boat, where the rails do not turn back: the order fails at once and
  // the boat waits where it is.
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, CP::E_ESPERANDO);
  EXPECT_NEAR(vehiculo.m_Pos.vPos.x, 450.0f, 3.0f);
  EXPECT_LT(vPuerto.x, 450.0f);

  StreamMemoria s;
  ASSERT_EQ(pCompor->grabacarga(true, &s), 0);
  // The saved driver is destroyed before its record is loaded again. From here pCompor points to a
  // deleted object, so Tick() must not be used in the rest of this test.
  delete marinero.m_pComportamiento;
  marinero.m_pComportamiento = nullptr;
  // Cuts the record at 1, 12, 23 bytes and so on. Each shortened record has to be refused with 1
  // and leave no path tool behind.
  for (size_t k = 1; k < s.datos.size(); k += 11) {
    StreamMemoria e;
    e.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(k));
    CP q;
    test_support::LogCapture log;
    EXPECT_EQ(q.grabacarga(false, &e), 1) << k;
    EXPECT_EQ(q.GetPathTool(), nullptr);
  }
  auto* pCargado = new CP;
  ASSERT_EQ(pCargado->grabacarga(false, &s), 0);
  pCargado->PostCarga();
  // The patrol keeps a pointer to the driver's path tool. After PostCarga it must lead to the
  // loaded driver's tool, not to the one that went with the old driver.
  EXPECT_EQ(pCargado->GetPatrullaje()->m_pPathTool, pCargado->GetPathTool());
  StreamMemoria s2;
  ASSERT_EQ(pCargado->grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  // Hands the loaded driver to the sailor, so that TearDown deletes it.
  marinero.m_pComportamiento = pCargado;
}

}  // namespace

}  // namespace VELTA_UNICO
