/*
 * Answers the loaders' questions through one global table of function pointers, testing a slot
 * before calling it so that an empty one gives its default.
 */
#include "EngineGrafico/Animacion/ServiciosAnimacion.h"

TServiciosAnimacion g_ServiciosAnimacion;

bool HayMundoAnimacion() { return g_ServiciosAnimacion.fnHayMundo && g_ServiciosAnimacion.fnHayMundo(); }

bool CompresionAnimaciones() {
  return !g_ServiciosAnimacion.fnCompresionAnimaciones || g_ServiciosAnimacion.fnCompresionAnimaciones();
}

bool EliminaMaterialesRedundantes() {
  return g_ServiciosAnimacion.fnEliminaMaterialesRedundantes && g_ServiciosAnimacion.fnEliminaMaterialesRedundantes();
}

void FiltrosModelo(const GEFiltroColor*& f1, const GEFiltroColor*& f2, const GEFiltroColor*& f3) {
  // Cleared first, so the caller gets nulls when the call below is skipped.
  f1 = f2 = f3 = nullptr;
  if (HayMundoAnimacion() && g_ServiciosAnimacion.fnFiltrosMision) g_ServiciosAnimacion.fnFiltrosMision(f1, f2, f3);
}
