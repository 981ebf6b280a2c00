// Sector-map files from arbitrary bytes. A map that loads is prepared and walked: a few point
// lookups, a line test and a pick over its box.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Base/Memoria.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return InicializaBase() == 0;
  }();
  if (!iniciado) return 0;
  CCargadorMapasSectores cargador;
  // LeeMemoria runs only if Prepara returned 0; a failure of either ends the run before the maps
  // are taken.
  if (cargador.Prepara(1) || cargador.LeeMemoria(data, size, "fuzz.sec", 0)) return 0;
  // The maps are owned here from now on and must outlive cargador.Libera(), since the walk below
  // uses them.
  std::unique_ptr<CMapasSectores> mapas(cargador.GetMapas());
  cargador.PreparaMapas();
  cargador.Libera();
  CMapaSectores& m = *mapas->GetMapa(0);
  m.PreparaParedes();
  const float cx = (m.m_fXMin + m.m_fXMax) * 0.5f, cy = (m.m_fYMin + m.m_fYMax) * 0.5f;
  CSector* s = m.GetSector2D(cx, cy);
  // The box's centre may lie in no sector; the walk then starts from the first one, so a loaded
  // map must have at least one.
  if (!s) s = m.m_pSectores1;
  const TVector3 a{s->m_vCentro.x, s->m_vCentro.y, s->m_vCentro.z + 1};
  TVector3 p;
  CSector* pFin;
  // The two lines aim at opposite corners, half a unit inside the box.
  TrazaLineaTransitable(a, {m.m_fXMax - 0.5f, m.m_fYMin + 0.5f, a.z}, s, 10, 10, &pFin, &p);
  SegmentoLibre(a, {m.m_fXMin + 0.5f, m.m_fYMax - 0.5f, m.m_fZMax}, s);
  m.GetSectorCerca(s, m.m_fXMax - 0.5f, m.m_fYMax - 0.5f);
  GECamara c;
  c.Init(0x20000000u, 0x2AAAAAAAu, {0, 0, 0});
  // Projects a floor-level point at the box's centre to get the screen position to pick.
  m.PickSector(c.MundoAPantalla({cx, cy, m.m_fZMin}), c, &pFin, &p);
  return 0;
}
