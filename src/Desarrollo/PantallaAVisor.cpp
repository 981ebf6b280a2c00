/*
 * Subtracts the view's origin before scaling, so the origin counts in unzoomed units.
 */
#include "Desarrollo/PantallaAVisor.h"

void PantallaAVisor(const TParametrosVista& vista, TPunto2F& pixel, const TPunto2F& pantalla) {
  pixel.x = (pantalla.x - vista.x) * vista.zoom;
  pixel.y = (pantalla.y - vista.y) * vista.zoom;
}
