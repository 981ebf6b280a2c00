#pragma once
// A point of a world viewer's camera picture (before the view's scroll and zoom) turned into the
// viewer's pixels: the mouse's camera point as the overlays and editors compare it with what they
// draw.
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Visual.h"

// ((x - origin x) * zoom, (y - origin y) * zoom) of the view record (GERenderEscena's
// GetParametrosVista).
void PantallaAVisor(const TParametrosVista& vista, TPunto2F& pixel, const TPunto2F& pantalla);
