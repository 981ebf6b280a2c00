#pragma once
// The sector-map traces of a world viewer: the sectors of the viewer's scenario as outlines (0),
// their numbers (1), shaded 3D solids coloured by kind (2, 3), occluder slabs (4), pages of six
// named zones over their sectors (5), solids coloured by zone (6) and the wall stretches of the
// sides (33). They share a per-mission cache of each sector's corner points and heights, rebuilt
// only for the sectors whose heights change; the 3D ones fill the viewer pass's depth-sorted
// polygon list, which the pass draws once at its end with the scene's entities among the solids.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CListaPoligonos3D;
class CMapaSectores;
class CSector;
class GEContextoGrafico;
class VentanaVisorMundo;

// The indices of these traces in the world-trace table.
enum : int32_t {
  TRAZA_SECTORES = 0,
  TRAZA_ID_SECTORES = 1,
  TRAZA_SECTORES_3D = 2,
  TRAZA_SECTORES_3D_ALIAS = 3,
  TRAZA_SECTORES_OCLUSORES = 4,
  TRAZA_ZONAS_SECTORES = 5,
  TRAZA_ZONAS_SECTORES_3D = 6,
  TRAZA_TRAMOS_PAREDES = 33,
};

// One side of a cached sector: its start and end at this sector's floor (P0, P1) and at the
// neighbour's floor (P2, P3; P0 and P1 again without a neighbour).
struct TAnilloTraza {
  TVector3 p0, p1, p2, p3;
};

struct TDatosTrazaSector {
  CSector* pSector = nullptr;
  uint8_t bCambiado = 0;
  std::vector<TAnilloTraza> anillos;
  int32_t iNumLados = 0;
  float fRadio = 0;           // the largest distance from the centre to a P0 or P2
  TVector3 vCentro{0, 0, 0};  // the mean of every P0 and P2
};

struct TCacheMapaTrazas {
  uint8_t bCambiado = 0;
  std::vector<TDatosTrazaSector> grupo1, grupo2;
};

// The first call of a mission builds the records of every map of the world; later calls refresh
// the scenario's map: the sectors marked changed are computed again. Nothing for an index outside
// the maps (or without a world).
void CacheTrazasSectores(int32_t iEscenario);
// A sector's floor heights were set: its record (found by its index in its group) is marked for
// the next refresh. Nothing before the cache exists.
void MarcaSectorCambiado(CMapaSectores* pMapa, CSector* pSector);
// The mission goes: the cache is freed.
void LiberaCacheTrazas();
// The cached records of a scenario's map (null without cache or map), for the tests.
const TCacheMapaTrazas* GetCacheTrazas(int32_t iEscenario);

// The polygon list of the viewer pass in progress (null outside the 3D sector traces' pass).
CListaPoligonos3D* GetListaPoligonosTrazas();

// The page starts of trace 5's zones: the mission logic's and the sector map's (0 at start; they
// live as long as the program).
int32_t& PrimeraZonaIntendencia();
int32_t& PrimeraZonaFisica();

// Puts the sector traces into the world-trace table.
void RegistraTrazasSectores();

// The traces themselves (the table's rows), each drawing through the viewer's camera.
void TrazaSectores(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);
void TrazaIdSectores(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);
void TrazaSectores3D(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);
void TrazaSectoresOclusores(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);
void TrazaZonasSectores(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);
void TrazaZonasSectores3D(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);
void TrazaTramosParedes(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);

// The legend of the sector-flag bits 1 to 5 of a trace's option word, printed from the right of
// the screen: the mask of the flags they name.
uint16_t LeyendaFlagsSector(GEContextoGrafico& ctx, int32_t iIndiceTraza);
