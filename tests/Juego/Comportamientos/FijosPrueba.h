#pragma once
// Test support for the world fixtures: a world published as g_pMundo on a small sector map, real
// units placed on it, MSB settings from text, and a behaviour that records the messages its unit
// receives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"

namespace fijos_prueba {

// A unit's behaviour that keeps every message it gets.
struct Registro : CComportamiento {
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override { mensajes.emplace_back(iMensaje, iParam); }
};

// A lower floor A (0..100, z 0) beside an upper one B (100..200, z 60); further east a room C, a
// doorway strip D (400..404, y 40..60) and a room E, all at 0.
inline std::string MapaFijos() {
  return "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 60\n V 100 0\n V 200 0\n V 200 100\n V 100 100\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 300 0\n V 400 0\n V 400 40\n V 400 60\n V 400 100\n V 300 100\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 400 40\n V 404 40\n V 404 60\n V 400 60\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 404 0\n V 500 0\n V 500 100\n V 404 100\n V 404 60\n V 404 40\nFIN\n";
}

struct Mundo : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  std::vector<std::unique_ptr<CBicho>> propios;  // the test's units the world does not hold
  std::vector<CBicho*> todos;

  void SetUp() override {
    w.m_pMapasSectores = prueba::CargaTexto(MapaFijos()).release();
    ASSERT_TRUE(w.m_pMapasSectores);
    w.m_Escalas.Init();
    w.m_CambiosSectores.Init();
  }
  void TearDown() override {
    // The behaviours belong to the tests.
    for (CBicho* b : todos) b->m_pComportamiento = nullptr;
  }
  CSector* S(uint32_t i) const { return w.m_pMapasSectores->GetMapa(0)->GetSectorPorIndice(i); }
  CSector* En(float x, float y) const { return w.m_pMapasSectores->GetMapa(0)->GetSector2D(x, y); }
  // A unit of the test at the point (in the sector there), facing the angle.
  CBicho* Unidad(const char* szToken, TVector3 v, uint32_t a = 0) {
    propios.push_back(std::make_unique<CBicho>());
    CBicho* b = propios.back().get();
    todos.push_back(b);
    std::strcpy(b->m_szToken, szToken);
    b->m_Pos = {v, En(v.x, v.y)};
    b->m_aAngulo = a;
    b->m_iEscenario = 0;
    b->m_bInicializado = 1;
    return b;
  }
  // The unit into the world, which owns it from here on.
  void Mete(CBicho* b) {
    for (auto& p : propios)
      if (p.get() == b) p.release();
    ASSERT_EQ(w.MeteBicho(b), 0);
    w.AplicaListasDiferidas();
  }
  // The behaviour initialised from the settings text and bound to the unit.
  template <class T>
  int32_t Prepara(T& c, CBicho* pBicho, const std::string& claves) {
    mundo_prueba::Documento d("[ " + claves + " ]");
    const int32_t r = c.Init(d.Raiz());
    pBicho->m_pComportamiento = &c;
    c.Liga(pBicho);
    return r;
  }
};

}  // namespace fijos_prueba
