#pragma once
// The picture of a player's current pose for the interface (animated faces, 3D sequence windows):
// the model seen from the side (rotation 90 degrees, inclination 0), rendered through the model
// pipeline and turned into a run-length graphic whose empty pixels are transparent, hot spot at
// its top-left corner.
#include <cstdint>

class GEGraficoCache;
class GEReproductorAnimacion;

// A new graphic the caller owns; null when the player has no model or nothing is drawn.
GEGraficoCache* RenderizaFotograma3D(GEReproductorAnimacion& reproductor);
// The same through a camera of that rotation and inclination (binary angles, a full turn 2^32);
// with bHotProyeccion the hot spot is where the projection puts the model's origin.
GEGraficoCache* RenderizaFotograma3D(GEReproductorAnimacion& reproductor, uint32_t uRotacion, uint32_t uInclinacion,
                                     bool bHotProyeccion);
