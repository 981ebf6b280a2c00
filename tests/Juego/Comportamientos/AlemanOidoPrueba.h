#pragma once
// A German script soldier at its post on a scripted path tool and motor, for the reaction tests:
// it is started from its own data, run tick by tick, and its record saved.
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
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Mundo/Mundo.h"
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
#include "SemillaAlesPrueba.h"
#include "Support/CapturaLog.h"

inline PathToolPrueba* g_pUltimaOido = nullptr;

// A soldier at its post, in the same scenario as the places it hears (a sector outside any map is
// in scenario -1, the soldier's too).
struct AlemanOido : ::testing::Test {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pUltimaOido = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    anteriorGraba = g_ServiciosGrabacarga;
    g_ServiciosGrabacarga.pMundo = &mundo;
    bicho.SetToken("ALEMAN1");
    emisor.SetToken("EMISOR");
    mundo.bichos = {&bicho, &emisor};
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, nullptr};
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_iEscenario = -1;
  }
  void TearDown() override {
    Para();
    bicho.m_pMotor = nullptr;
    bicho.m_pGEL = nullptr;
    g_ServiciosMovimiento = anterior;
    g_ServiciosGrabacarga = anteriorGraba;
  }
  void Para() {
    if (aleman) aleman->Desliga();
    aleman.reset();
  }
  // Starts a soldier with its own data and brings it to its post; it stares 4 ticks at a noise
  // it walked to.
  void EnPuesto(const std::string& texto = "[ ]") {
    Para();
    bicho.m_Pos.vPos = {100, 100, 0};
    bicho.m_aAngulo = 0x40000000u;
    mundo_prueba::Documento doc(texto);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    const_cast<TConfigAleman&>(aleman->Config()).tiempos.iTiempoGolpePared = 4;
    pt = g_pUltimaOido;
    for (int i = 0; i < 3; ++i) Tick();
    ASSERT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    ASSERT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
  }
  // One tick in which any turn the motor was given has finished.
  void Tick() {
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
  }
  // The perception's head becomes a new event of this kind at this place, and the soldier takes it.
  bool Oye(int32_t iId, const TDescriptorPos& pos) {
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    ev.m_Pos = pos;
    ev.m_Reaccion.uPalabra = uint32_t(iId);
    ev.m_Reaccion.Pos = pos;
    ev.m_Reaccion.pBicho = &emisor;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    return aleman->ReaccionaAEvento(false);
  }
  // The walk the manager runs ends done or failed, and the soldier sees it within a few ticks.
  void AcabaPaseo(bool bFalla) {
    pt->estados.push_back(bFalla ? PathTool::FALLADO : PathTool::CUMPLIDO);
    const int32_t eSub = Estados().eSubIndep;
    for (int i = 0; i < 4 && Estados().eSubIndep == eSub && !EnBase(); ++i) Tick();
    ASSERT_NE(Estados().eSubIndep, eSub);
  }
  // Runs ticks until the test holds; the ticks it took, or -1 after n.
  int32_t Hasta(const std::function<bool()>& fn, int32_t n = 400) {
    for (int32_t i = 1; i <= n; ++i) {
      Tick();
      if (fn()) return i;
    }
    return -1;
  }
  // At his post, or back in his invasion when he is an invader.
  bool EnBase() const {
    return Estados().eGlobal == STG_PATRULLANDO || (Estados().eGlobal == STG_INVASION && (aleman->Flags() & FA_INVASION));
  }
  const TEstadosAleman& Estados() const { return aleman->Estados(); }

  static std::vector<uint8_t> Graba(CAlemanScript& a) {
    StreamMemoria s;
    EXPECT_EQ(a.grabacarga(true, &s), 0);
    return s.datos;
  }
  // A corpus seed loaded into `cargado`: read whole, and saved back byte for byte.
  static void CargaSemillaAles(const std::string& nombre, CAlemanScript& cargado) {
    const std::vector<uint8_t> datos = LeeSemillaAles(nombre);
    ASSERT_FALSE(datos.empty()) << nombre;
    RecargaAles(datos, cargado);
  }

  mundo_prueba::EntornoMundo entorno;
  TServiciosMovimiento anterior;
  TServiciosGrabacarga anteriorGraba;
  prueba::MundoMotor mundo;
  CSector sector;
  CBicho bicho, emisor;
  MotorOrdenes motor;
  std::unique_ptr<CAlemanScript> aleman;
  PathToolPrueba* pt = nullptr;
  const TDescriptorPos alli = {{100, 160, 0}, &sector};
};
