#pragma once
// The placing traces of a world viewer: the explosions (29), the axes and compass at the viewer's
// centre (34), the viewer's scenario, view, turning centres and scroll margins (35), the
// predefined positions with their names and zones (38), the lights with their lit and shadow areas
// (42), the bone traces (43) and the exit points with their indices (47). They only read the world.
#include <cstdint>

#include "Base/Vectores.h"

class GEContextoGrafico;
struct TPasoTraza;

enum : int32_t {
  TRAZA_EXPLOSIONES = 29,
  TRAZA_COORDENADAS = 34,
  TRAZA_INFO_VISOR = 35,
  TRAZA_POSICIONES = 38,
  TRAZA_FOCOS = 42,
  TRAZA_HUESOS = 43,
  TRAZA_EXIT_POINTS = 47,
};

// The compass and the axes around c, the world point at the viewer's centre: lengths in pixels
// whatever the zoom.
void TrazaCoordenadas(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& c);

// Draws the viewer trace of that index (the compass about the viewer's centre); false for an index
// of another family.
bool DibujaTrazaVisor(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& vCentro);

void RegistraTrazasVisor();
