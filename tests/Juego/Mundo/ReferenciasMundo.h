#pragma once
// The saved-game references answered by the published world (g_pMundo), and the services of the
// fixture world whose saved records are built by later work. No test framework: the fuzz target
// of the world section uses them too.
#include "../FalsosMundo.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/Testigo.h"
#include "Utils/ServiciosGrabacarga.h"

namespace grabacarga_prueba {

// The references of a saved game through g_pMundo: units and entities by token, sectors by
// number and map.
class MundoActual final : public IMundoGrabacarga {
 public:
  CBicho* GetBicho(const char* sz, bool b) override {
    return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, b)) : nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return g_pMundo && g_pMundo->m_pMapasSectores; }
  int32_t NumeroSector(const CSector* p) override { return p ? static_cast<int32_t>(p->m_nIndice) : -1; }
  int32_t IndiceMapaDeSector(const CSector* p) override {
    return p && HayMapasSectores() ? g_pMundo->m_pMapasSectores->GetIndice(p->m_pMapa) : -1;
  }
  CSector* GetSector(int32_t iMapa, int32_t n) override {
    CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectores(iMapa) : nullptr;
    return m && n >= 0 && uint32_t(n) < m->GetNumSectores() ? m->GetSectorPorIndice(uint32_t(n)) : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector* l) override { return l ? l->m_pSector : nullptr; }
  int32_t IndiceLado(const CLadoSector* l) override {
    return l && l->m_pSector ? static_cast<int32_t>(l - l->m_pSector->m_pLados) : -1;
  }
  CLadoSector* GetLado(CSector* s, int32_t i) override {
    return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
  }
};

// Services of the fixture world whose saved records are built by later work: the test world
// drops them so that it can be saved whole.
inline void QuitaServiciosSinRegistro(CMundo& w) {
  w.DestruyeFocos();
  w.DestruyeFarolas();
  w.DestruyeZonasPuerta();
  delete w.m_pBancoPosiciones;
  w.m_pBancoPosiciones = nullptr;
  if (w.m_pTestigo) w.m_pTestigo->Libera();
  delete w.m_pTestigo;
  w.m_pTestigo = nullptr;
  delete w.m_pAutoTransfers;
  w.m_pAutoTransfers = nullptr;
}

}  // namespace grabacarga_prueba
