// The route feeder against a motor that records the rail orders it gets and completes them at once
// or keeps running them: the steps of a route, pausing, the motor's status mirrored, a route with
// no steps that ends the loops, and the feeder's saved record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Navegacion/RutasPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Peaton/AlimentadorRuta.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

class MotorApuntador final : public Motor {
 public:
  bool bInmediato = true;  // each order is completed at once, else it runs until told
  std::vector<std::string> ordenes;
  void GotoRailes(float fParam, float) override { Da("GotoRailes " + std::to_string(fParam)); }
  void GotoRailesBuscador(intptr_t iNodo, intptr_t iArista, float) override {
    const auto* n = reinterpret_cast<const TNodoRuta*>(iNodo);
    const auto* a = reinterpret_cast<const TAristaRuta*>(iArista);
    Da("Buscador " + std::to_string(n ? n->iId : -1) + "/" + std::to_string(a ? a->iId : -1));
  }
  void Para() override { ordenes.push_back("Para"); }
  void Pausa() override { ordenes.push_back("Pausa"); }
  void ReanudaOrdenAnterior() override { ordenes.push_back("Reanuda"); }

 private:
  void Da(const std::string& s) {
    ordenes.push_back(s);
    m_eEstadoOrden = bInmediato ? CUMPLIDO : EJECUTANDO;
  }
};

struct Alimentador : prueba::MundoRutas {
  CBicho b;
  MotorApuntador* mo = nullptr;
  void SetUp() override {
    Prepara(".NODOS ( [ .ID 1 ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( 200 0 0 ) ] [ .ID 4 .POS ( 300 0 0 ) ] )"
            ".ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
            "           [ .TIPO NORMAL .ID 2 .NODO0 2 .NODO1 3 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
            "           [ .TIPO NORMAL .ID 3 .NODO0 3 .NODO1 4 .R1 ( 100 0 ) .R4 ( 100 0 ) ] )");
    std::strcpy(b.m_szToken, "VAGON");
    mundo.bichos.push_back(&b);
    mo = new MotorApuntador;
    b.m_pMotor = mo;
  }
  // A route over the edges given, entered at each edge's first node, its goal at 0.5.
  CaminoRutas Ruta(const std::vector<int32_t>& aristas) {
    CaminoRutas c;
    c.Reset();
    c.m_iEscenario = 0;
    c.m_Aristas = aristas;
    c.m_fParamDestino = 0.5f;
    if (!aristas.empty()) { EXPECT_EQ(c.CalculaNodos(), 0); }
    return c;
  }
};

TEST_F(Alimentador, TheStepsOfARouteAreGivenOneAtATime) {
  const struct {
    const char* szCaso;
    std::vector<int32_t> aristas;
    bool bInmediato;
    std::vector<std::string> ordenes;  // by Comienza
    int32_t eEstado;                    // after it
  } casos[] = {
      {"one edge: its goal at once", {1}, false, {"GotoRailes 0.500000"}, AlimentadorRuta::EJECUTANDO},
      {"three edges, a motor that runs its orders: the first step", {1, 2, 3}, false, {"Buscador 2/2"},
       AlimentadorRuta::EJECUTANDO},
      {"three edges, a motor done at once: every step", {1, 2, 3}, true,
       {"Buscador 2/2", "Buscador 3/3", "GotoRailes 0.500000"}, AlimentadorRuta::CUMPLIDO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    mo->ordenes.clear();
    mo->bInmediato = c.bInmediato;
    mo->m_eEstadoOrden = Motor::SIN_HACER_NADA;
    CaminoRutas r = Ruta(c.aristas);
    AlimentadorRuta a;
    ASSERT_EQ(a.Init(&b), 0);
    a.SetRuta(&r);
    a.Comienza();
    EXPECT_EQ(mo->ordenes, c.ordenes);
    EXPECT_EQ(a.m_eEstado, c.eEstado);
  }
  // Run to the end, completing each order by hand.
  mo->ordenes.clear();
  mo->bInmediato = false;
  CaminoRutas r = Ruta({1, 2, 3});
  AlimentadorRuta a;
  a.Init(&b);
  a.SetRuta(&r);
  a.Comienza();
  for (int i = 0; i < 5 && a.m_eEstado == AlimentadorRuta::EJECUTANDO; ++i) {
    a.Actualiza();
    mo->m_eEstadoOrden = Motor::CUMPLIDO;
    a.Actualiza();
  }
  EXPECT_EQ(mo->ordenes, (std::vector<std::string>{"Buscador 2/2", "Buscador 3/3", "GotoRailes 0.500000"}));
  EXPECT_EQ(a.m_eEstado, AlimentadorRuta::CUMPLIDO);
  EXPECT_EQ(a.m_bEnMarcha, 0);
  // A failed order ends the feeding.
  a.Comienza();
  mo->m_eEstadoOrden = Motor::FALLADO;
  a.Actualiza();
  EXPECT_EQ(a.m_eEstado, AlimentadorRuta::FALLADO);
  EXPECT_EQ(a.m_bEnMarcha, 0);
}

TEST_F(Alimentador, PausesReachTheMotorOnceAndAStoppedFeederMirrorsTheMotor) {
  mo->bInmediato = false;
  CaminoRutas r = Ruta({1, 2});
  AlimentadorRuta a;
  a.Init(&b);
  a.SetRuta(&r);
  a.Comienza();
  a.Reanuda();
  a.Pausa();
  a.Pausa();
  mo->m_eEstadoOrden = Motor::CUMPLIDO;
  a.Actualiza();
  EXPECT_EQ(a.m_eEstado, AlimentadorRuta::PAUSADO) << "a paused feeder changes nothing";
  a.Reanuda();
  a.Reanuda();
  EXPECT_EQ(mo->ordenes, (std::vector<std::string>{"Buscador 2/2", "Pausa", "Reanuda"}));
  a.Para();
  EXPECT_EQ(mo->ordenes.back(), "Para");
  EXPECT_EQ(a.m_eEstado, AlimentadorRuta::PARADO);
  // A motor that is not a rail motor ignores the orders: the feeder takes its status.
  CBicho c;
  std::strcpy(c.m_szToken, "PEATON");
  auto* otro = new Motor;
  c.m_pMotor = otro;
  otro->m_eEstadoOrden = Motor::EJECUTANDO;
  AlimentadorRuta p;
  p.Init(&c);
  p.SetRuta(&r);
  p.Comienza();
  p.Actualiza();
  EXPECT_EQ(p.m_eEstado, AlimentadorRuta::EJECUTANDO);
  // A dead unit is not fed.
  otro->m_uFlags |= Motor::FL_MUERTO;
  p.Para();
  p.Comienza();
  EXPECT_EQ(p.m_bEnMarcha, 0);
}

// With no step to give, a motor that reports its last order done does not keep the feeder looping.
TEST_F(Alimentador, ARouteWithoutStepsEndsAtOnce) {
  mo->m_eEstadoOrden = Motor::CUMPLIDO;
  for (bool bConRuta : {false, true}) {
    SCOPED_TRACE(bConRuta ? "an empty route" : "no route");
    CaminoRutas r = Ruta({});
    AlimentadorRuta a;
    a.Init(&b);
    if (bConRuta) a.SetRuta(&r);
    a.Comienza();
    a.Actualiza();
    EXPECT_EQ(a.m_bEnMarcha, 0);
    EXPECT_EQ(a.m_eEstado, AlimentadorRuta::CUMPLIDO);
    EXPECT_TRUE(mo->ordenes.empty());
  }
}

TEST_F(Alimentador, TheSavedFeederComesBackWithItsUnitAndRefusesABadStatus) {
  mo->bInmediato = false;
  CaminoRutas r = Ruta({1, 2, 3});
  AlimentadorRuta a;
  a.Init(&b);
  a.SetRuta(&r);
  a.m_fVelocidad = 2.5f;
  a.Comienza();
  StreamMemoria s;
  ASSERT_EQ(a.grabacarga(true, &s), 0);
  AlimentadorRuta l;
  l.SetRuta(&r);
  ASSERT_EQ(l.grabacarga(false, &s), 0);
  EXPECT_EQ(l.m_pBicho, &b);
  EXPECT_EQ(l.m_pRuta, nullptr) << "the route is not in the record";
  EXPECT_EQ(l.m_iSiguiente, 2);
  EXPECT_EQ(l.m_fVelocidad, 2.5f);
  EXPECT_EQ(l.m_eEstado, AlimentadorRuta::EJECUTANDO);
  StreamMemoria s2;
  ASSERT_EQ(l.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  StreamMemoria malo;
  malo.datos = s.datos;
  malo.datos[malo.datos.size() - 16] = 7;
  test_support::LogCapture log;
  EXPECT_EQ(l.grabacarga(false, &malo), 1);
  EXPECT_TRUE(log.contains("estado 7 fuera de rango")) << log.text;
  EXPECT_EQ(l.m_bInicializado, 0);
  StreamMemoria corto;
  corto.datos.assign(s.datos.begin(), s.datos.end() - 3);
  EXPECT_EQ(l.grabacarga(false, &corto), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
