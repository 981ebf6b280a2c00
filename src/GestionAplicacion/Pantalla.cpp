/*
 * Passes a screen's wanted display size to the application manager, if there is one, and
 * recognises the key-down events for Alt+Enter (code 13) and Escape (code 27).
 */
#include "GestionAplicacion/Pantalla.h"

#include "AppWindow/EventoInput.h"
#include "GestionAplicacion/GestorAplicacion.h"

void Pantalla::SetModoVideo(int32_t iAncho, int32_t iAlto) {
  if (g_pGestorAplicacion) g_pGestorAplicacion->AjustaModoVideo(iAncho, iAlto);
}

bool EsAltEnter(const TEventoInput& e) {
  return e.iTipo == EVI_KEYDOWN && e.a == 13 && e.uModificadores == MOD_ALT;
}

bool EsEscape(const TEventoInput& e, bool bSinModificadores) {
  return e.iTipo == EVI_KEYDOWN && e.a == 27 && (!bSinModificadores || e.uModificadores == 0);
}
