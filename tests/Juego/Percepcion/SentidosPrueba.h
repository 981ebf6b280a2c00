#pragma once
// Test support for hearing, smell and the logical sounds: a published world over three sector
// maps (scenarios "PATIO", "CASA", "SOTANO", each one square of ground), its logical-sound
// manager, scenarios that may list resonant ones, and saved-game services that name the units
// and sectors of the test.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../FalsosMundo.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/GestorSonidosLogicos.h"
#include "Support/GlobalScope.h"

namespace sentidos_prueba {

using Bytes = std::vector<uint8_t>;

// Scenarios that are real CEscenario records, so that their resonant lists are read.
struct EscenariosResonantes : mundo_prueba::GestorEscenariosFalso {
  CEscenario aEscenarios[3];
  IEscenario* GetEscenario(int32_t i) override { return Valido(i) ? &aEscenarios[i] : nullptr; }
};

// Units and sectors of the test by token and by (map, number); sound events by active index.
struct ServiciosPrueba final : IMundoGrabacarga, ISonidosGrabacarga {
  std::vector<CBicho*> bichos;
  CBicho* GetBicho(const char* sz, bool) override {
    for (CBicho* p : bichos)
      if (std::strcmp(p->m_szToken, sz) == 0) return p;
    return nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return g_pMundo && g_pMundo->m_pMapasSectores; }
  int32_t NumeroSector(const CSector* s) override { return s ? int32_t(s->m_nIndice) : -1; }
  int32_t IndiceMapaDeSector(const CSector* s) override { return s ? s->GetIndiceEscenario() : -1; }
  CSector* GetSector(int32_t i, int32_t n) override {
    CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectores(i) : nullptr;
    return m && n >= 0 ? m->GetSectorPorIndice(uint32_t(n)) : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
  int32_t IndiceEventoSonido(const EventoSonido* p) override {
    return g_pMundo->m_pSonidosLogicos->IndiceDe(p);
  }
  EventoSonido* GetEventoSonido(int32_t i) override { return g_pMundo->m_pSonidosLogicos->GetEvento(i); }
};

inline std::unique_ptr<CMapasSectores> TresMapas() {
  CCargadorMapasSectores cargador;
  std::unique_ptr<CMapasSectores> mapas;
  if (cargador.Prepara(3) != 0) return mapas;
  for (uint32_t k = 0; k < 3; ++k) {
    const Bytes b = prueba::ConstruyeMapa(prueba::Cuadrado(-2000, -2000, 4000, 0));
    if (cargador.LeeMemoria(b.data(), b.size(), "prueba.sec", k) != 0) {
      cargador.Libera();
      return mapas;
    }
  }
  mapas.reset(cargador.GetMapas());
  cargador.PreparaMapas();
  cargador.Libera();
  return mapas;
}

struct Mundo3 {
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &mundo};
  ServiciosPrueba servicios;
  test_support::ScopedValue<IMundoGrabacarga*> pMundoGraba{g_ServiciosGrabacarga.pMundo, &servicios};
  test_support::ScopedValue<ISonidosGrabacarga*> pSonidosGraba{g_ServiciosGrabacarga.pSonidos, &servicios};
  EscenariosResonantes* escenarios = new EscenariosResonantes();
  GestorSonidosLogicos* sonidos = new GestorSonidosLogicos();

  // The table is process-wide and the global parameters may have changed its radii.
  TSonidoLogico tabla[NUM_SONIDOS_LOGICOS];

  Mundo3() {
    std::copy(std::begin(g_SonidosLogicos), std::end(g_SonidosLogicos), std::begin(tabla));
    FijaRadioSonidoLogico(CodigoSonidoLogico("DISP"), 600.0f);
    mundo.m_pMapasSectores = TresMapas().release();
    for (const char* sz : {"PATIO", "CASA", "SOTANO"}) {
      mundo_prueba::GestorEscenariosFalso::TEscenario e;
      e.sNombre = sz;
      escenarios->escenarios.push_back(std::move(e));
    }
    mundo.m_pGestorEscenarios = escenarios;
    mundo.m_pSonidosLogicos = sonidos;
    sonidos->Init();
  }
  ~Mundo3() { std::copy(std::begin(tabla), std::end(tabla), std::begin(g_SonidosLogicos)); }
  CSector* Sector(int32_t iMapa, float x, float y) const {
    return mundo.GetMapaSectores(iMapa)->GetSector(x, y, 0);
  }
  TVector3 P(float x, float y, float z = 0) const { return {x, y, z}; }
  CBicho& Unidad(const char* szToken, int32_t iMapa, float x, float y) {
    auto& b = *propias.emplace_back(std::make_unique<CBicho>());
    b.SetToken(szToken);
    b.m_Pos = {{x, y, 0}, iMapa >= 0 ? Sector(iMapa, x, y) : nullptr};
    servicios.bichos.push_back(&b);
    return b;
  }
  std::vector<std::unique_ptr<CBicho>> propias;
};

// The record's own form (the manager's is GrabaCarga, the parts' grabacarga).
template <class T>
int32_t GrabaCargaDe(T& x, bool bGraba, CStreamGrabacarga* s) {
  if constexpr (requires { x.GrabaCarga(bGraba, s); })
    return x.GrabaCarga(bGraba, s);
  else
    return x.grabacarga(bGraba, s);
}
template <class T>
Bytes Graba(T& x) {
  StreamMemoria s;
  EXPECT_EQ(GrabaCargaDe(x, true, &s), 0);
  return s.datos;
}
template <class T>
int32_t Carga(T& x, const Bytes& b) {
  StreamMemoria s;
  s.datos = b;
  return GrabaCargaDe(x, false, &s);
}

}  // namespace sentidos_prueba
