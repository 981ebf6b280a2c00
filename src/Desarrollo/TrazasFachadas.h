#pragma once
// The facade and fence traces of a world viewer: the facades with their outlines, rectangles and
// base spans and where a unit would climb at the mouse point (26), a flat diagram of the facade
// under the mouse (27), the sectors' fence crossings and the fence boxes (44), and the facades and
// fences the world finds near the units the player controls, with each unit's interest sector
// (45, 46). They only read the world.
#include <cstdint>

class Fachada;
class GEContextoGrafico;
struct TPasoTraza;

enum : int32_t {
  TRAZA_FACHADAS = 26,
  TRAZA_FACHADAS_2D = 27,
  TRAZA_VALLAS = 44,
  TRAZA_FACHADAS_INTERESANTES = 45,
  TRAZA_VALLAS_INTERESANTES = 46,
};

// One facade of the viewer's scenario: its ids at its centre, its outline points with crosses and
// the direction of its first two, the facade map's rectangles and base spans.
void TrazaFachada(GEContextoGrafico& ctx, const TPasoTraza& paso, const Fachada& f);

// Draws the facade trace of that index; false for an index of another family.
bool DibujaTrazaFachadas(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso);

void RegistraTrazasFachadas();
