#pragma once
// The perception traces of a world viewer: the sight cones with their lines of sight (15), the
// scene renderer's scenery volumes, creatures in depth order and masks (16 to 18), the logical
// sounds with their reach (20), the physical-sound manager's looped sounds (21), the view-cone
// display's pieces (30) and the static sounds' timing table (39). They only read the world.
#include <cstdint>

class GEContextoGrafico;
struct TPasoTraza;

enum : int32_t {
  TRAZA_VISTAS = 15,
  TRAZA_VOLUMENES_ESCENARIO = 16,
  TRAZA_VOLUMENES_DINAMICOS = 17,
  TRAZA_MASCARAS = 18,
  TRAZA_SONIDOS_LOGICOS = 20,
  TRAZA_SONIDOS_BUCLADOS = 21,
  TRAZA_QUESITOS_VISTA = 30,
  TRAZA_SONIDOS_TARDONES = 39,
};

// Draws the perception trace of that index; false for an index of another family. The renderer's
// traces need the viewer.
bool DibujaTrazaPercepcion(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso);

void RegistraTrazasPercepcion();
