#pragma once
// What one world trace draws with: the viewer's projection, its scenario and the trace's option
// word. The table's rows build it from the viewer; the tests and the benchmark build it from a
// camera and a view transform of their own, so that a trace draws the same on any surface.
#include <cstdint>

#include "Base/Lista.h"
#include "Desarrollo/ProyeccionTrazas.h"

class GEContextoGrafico;
class VentanaVisorMundo;

struct TPasoTraza {
  TProyeccionTraza proy;
  int32_t iEscenario = 0;
  uint32_t uFlags = 0;
  const VentanaVisorMundo* pVisor = nullptr;  // null when drawn apart from a viewer

  // The viewer's projection and scenario with the index's option word.
  TPasoTraza(const VentanaVisorMundo& visor, int32_t iIndice);
  TPasoTraza(const TProyeccionTraza& p, int32_t iEsc, uint32_t uOpciones)
      : proy(p), iEscenario(iEsc), uFlags(uOpciones) {}

  bool Bit(int32_t i) const { return (uFlags >> i) & 1u; }
  // A camera-plane point (a zone's outline) through the view transform only.
  TPixelTraza PixelCamara(float x, float y) const;
};

// An (r, g, b) colour of 8-bit components as the context's pixel.
uint16_t ColorTraza(const GEContextoGrafico& ctx, int r, int g, int b);

// Each element of a list, first to last, read without touching the list.
template <class T, class Fn>
void CadaElemento(const CLista<T>& lista, Fn&& fn) {
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) fn(n->m_Elemento);
}
