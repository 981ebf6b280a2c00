#pragma once
// The unit traces of a world viewer: every unit with its cross and collision volume coloured by its
// trace kind (9), the units of one world list each (10 to 14), the selection zones (7), the
// transfers' targets (8), the tokens with what the units carry (19), the velocities (25), the
// dummies (36), the vehicles' run-over warning zones (40) and the walkers' collision circles (41).
// They only read the world.
#include <cstdint>

#include "Base/Vectores.h"

class CVolumenColision;
class GEContextoGrafico;
class VentanaVisorMundo;
struct TPasoTraza;

enum : int32_t {
  TRAZA_ZONAS_SELECCION = 7,
  TRAZA_TRANSFER = 8,
  TRAZA_LISTA_BICHOS = 9,
  TRAZA_CHOCABLES = 10,
  TRAZA_SELECCIONABLES = 11,
  TRAZA_VISIBLES = 12,
  TRAZA_SENTENCIADOS = 13,
  TRAZA_OCLUSORES = 14,
  TRAZA_TOKEN_BICHOS = 19,
  TRAZA_FISICA = 25,
  TRAZA_DUMMYS = 36,
  TRAZA_AVISO_ATROPELLO = 40,
  TRAZA_CHOQUE_PEATONES = 41,
};

// The colour of a trace kind (0 to 5) and of a subtype (1 to 6) as (r, g, b); white outside.
struct TColorTraza {
  uint8_t r, g, b;
};
TColorTraza ColorTipoTraza(int32_t iTipo);
TColorTraza ColorSubtipoTraza(int32_t iSubtipo);

// A volume at a position and heading: an upright cylinder (a point is one of radius 1 pixel) with
// its heading line, or a prism's two rings and verticals; the second colour tops a two-coloured one.
void TrazaVolumen(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& vPos, uint32_t aAngulo,
                  const CVolumenColision& vol, uint16_t uColor, bool bDosColores, uint16_t uColor2);

// Draws the unit trace of that index; false for an index of another family.
bool DibujaTrazaUnidades(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso);

// Puts the unit traces into the world-trace table.
void RegistraTrazasUnidades();
