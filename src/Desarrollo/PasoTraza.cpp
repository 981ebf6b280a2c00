/*
 * Builds a trace's drawing state as a snapshot: the option word and the view transform are copied
 * at construction, so later changes to them do not reach an existing object, while the viewer is
 * only pointed to and must outlive it.
 */
#include "Desarrollo/PasoTraza.h"

#include "Desarrollo/PantallaAVisor.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"

TPasoTraza::TPasoTraza(const VentanaVisorMundo& visor, int32_t iIndice)
    : proy(visor), iEscenario(visor.GetEscenario()), uFlags(FlagsTrazaMundo(iIndice)), pVisor(&visor) {}

TPixelTraza TPasoTraza::PixelCamara(float x, float y) const {
  TPunto2F pixel;
  PantallaAVisor(proy.GetVista(), pixel, TPunto2F{x, y});
  return {TruncaPixel(pixel.x), TruncaPixel(pixel.y)};
}

uint16_t ColorTraza(const GEContextoGrafico& ctx, int r, int g, int b) {
  return ctx.RGBToPixel(uint32_t(r), uint32_t(g), uint32_t(b));
}
