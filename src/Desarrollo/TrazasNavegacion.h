#pragma once
// The navigation traces of a world viewer: the paths that the path tools, the route-graph path
// tools and the facade path tools walk (22), the sector map's all-units and visible-units grids
// with their occupied cells and counts (23, 24), its sector grid (28), the rail graphs' curves
// with their nodes and manoeuvres (31; the first graph's points are kept between frames), the
// invasion map's links by weight and its named nodes (32), and the cables with the units hanging
// from them (37). They only read the world.
#include <cstdint>

class GEContextoGrafico;
struct TPasoTraza;

enum : int32_t {
  TRAZA_BUSCACAMINOS = 22,
  TRAZA_HASH_BICHOS = 23,
  TRAZA_HASH_VISIBLES = 24,
  TRAZA_HASH_GRID = 28,
  TRAZA_RAILES = 31,
  TRAZA_MAPA_INVASIONES = 32,
  TRAZA_CABLES = 37,
};

// Draws the navigation trace of that index; false for an index of another family.
bool DibujaTrazaNavegacion(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso);

void RegistraTrazasNavegacion();

// The first rail graph's kept points: freed, and the tick they were built at (-1 without them).
void LiberaCacheRailes();
int64_t TickCacheRailes();
