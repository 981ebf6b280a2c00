#pragma once
// The facade and fence traces of a world viewer: the facades with their outlines, rectangles and
// base spans (26), and the fence boxes (44). They only read the world.
#include <cstdint>

class Fachada;
class GEContextoGrafico;
struct TPasoTraza;

enum : int32_t {
  TRAZA_FACHADAS = 26,
  TRAZA_VALLAS = 44,
};

// One facade of the viewer's scenario: its ids at its centre, its outline points with crosses and
// the direction of its first two, the facade map's rectangles and base spans.
void TrazaFachada(GEContextoGrafico& ctx, const TPasoTraza& paso, const Fachada& f);

// Draws the facade trace of that index; false for an index of another family.
bool DibujaTrazaFachadas(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso);

void RegistraTrazasFachadas();
