#pragma once
// What the cursor families' tests share: the program's cursor table, a member with his record
// acting on one target over one sector, the orders a click sends (with their destination word),
// and shot tests that pass for the shot kinds a case names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/CursoresLogicos.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/GlobalScope.h"

namespace cursores_prueba {

// One order a click sent, with its destination word.
struct TEnvio {
  TOrdenUsuario orden;
  int32_t iDestino = 0;
};
inline std::vector<TEnvio>& Envios() {
  static std::vector<TEnvio> v;
  return v;
}

// Shot tests that pass for the shot kinds in `tipos` (every kind when `bTodos`), noting each ask.
struct ApoyoPrueba final : IApoyoDisparo {
  std::set<int32_t> tipos;
  bool bTodos = false;
  std::vector<int32_t> pedidos;
  bool Pide(int32_t t) {
    pedidos.push_back(t);
    return bTodos || tipos.count(t) != 0;
  }
  bool PuedeDispararABicho(int32_t t, CBicho*, CBicho*, int32_t) override { return Pide(t); }
  bool PuedeDispararABichoDeOtroEscenario(int32_t t, CBicho*, CBicho*, int32_t) override { return Pide(t); }
  bool PuedeDispararABichoADistancia(int32_t t, CBicho*, CBicho*, int32_t) override { return Pide(t); }
  bool PuedeDispararADummy(int32_t t, CBicho*, CDummy*, int32_t) override { return Pide(t); }
  bool PuedeDispararADummyDeOtroEscenario(int32_t t, CBicho*, CDummy*, int32_t) override { return Pide(t); }
  bool PuedeDispararADummyADistancia(int32_t t, CBicho*, CDummy*, int32_t) override { return Pide(t); }
  bool PuedeDispararAPos(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override { return Pide(t); }
  bool PuedeDispararAPosDeOtroEscenario(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override {
    return Pide(t);
  }
  bool PuedeDispararAPosADistancia(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override { return Pide(t); }
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override {
    return false;
  }
  bool DisparaAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAnonimoGranada(int32_t, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
};

class CursoresPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    Envios().clear();
    CursorLogicoSimple::s_fnDestino = [](const TOrdenUsuario& o, int32_t iDestino) { Envios().push_back({o, iDestino}); };
    actor.m_pInfoAliado = &info;
    actor.m_Pos = {{0, 0, 0}, &sector};
    otro.m_Pos = {{30, 0, 0}, &sector};
    // A sector outside any map stands in scenario -1: the units stand there too.
    actor.m_iEscenario = otro.m_iEscenario = -1;
    ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
  }
  void TearDown() override {
    LiberaCursoresLogicosSimples();
    CursorLogicoSimple::s_fnDestino = nullptr;
    actor.m_pInfoAliado = nullptr;
  }
  const CursorLogicoSimple& Cursor(int32_t iId) {
    const CursorLogicoSimple* p = BuscaCursorLogicoSimple(iId);
    EXPECT_NE(p, nullptr) << iId;
    return *p;
  }
  // One event of the code on the pick; the orders sent.
  std::vector<TEnvio> Click(int32_t iId, int32_t iCodigo, const TInfoPickVisor* pPick) {
    Envios().clear();
    TEventoInput ev;
    ev.iTipo = iCodigo;
    TEventoVisor e;
    e.pEvento = &ev;
    e.pPick = pPick;
    BuscaCursorLogicoSimple(iId)->EvVisor_ClickEnMundo(&e, &actor);
    return Envios();
  }
  std::vector<TEnvio> Mueve(int32_t iId, const TInfoPickVisor* pPick) {
    Envios().clear();
    TEventoInput ev;
    ev.iTipo = EVI_MOUSEMOVE;
    TEventoVisor e;
    e.pEvento = &ev;
    e.pPick = pPick;
    BuscaCursorLogicoSimple(iId)->EvVisor_MueveEnMundo(&e, &actor);
    return Envios();
  }
  // The one verb a click sent (V_NULO for none; a failure for more).
  int32_t Verbo(int32_t iId, int32_t iCodigo, const TInfoPickVisor* pPick) {
    const auto v = Click(iId, iCodigo, pPick);
    EXPECT_LE(v.size(), 1u);
    return v.empty() ? V_NULO : v[0].orden.eVerbo;
  }
  TInfoPickVisor Suelo() {
    TInfoPickVisor p;
    p.vMundo = {12.0f, 34.0f, 0.0f};
    p.pSector = &sector;
    p.fCamaraX = 300.0f, p.fCamaraY = 200.0f;
    return p;
  }
  TInfoPickVisor Nada() { return {}; }
  TInfoPickVisor Sobre(IBicho* p) {
    TInfoPickVisor i = Suelo();
    i.pBicho = p;
    return i;
  }
  void Lleva(int32_t iBit) { info.m_uPermisos[iBit / 32] |= 1u << (iBit % 32); }

  CBicho actor, otro;
  TInfoAliado info;
  CSector sector;
};

}  // namespace cursores_prueba
