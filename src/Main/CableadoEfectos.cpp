// The services the effects, lenses, ring visuals and the video player ask of higher layers.
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineSonido/HardwareSound_wnd.h"
#include "EngineSonido/SoundDevice.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Juego/Mision/Juego.h"
#include "Main/Cableado_local.h"
#include "Main/Programa_local.h"
#include "Platform/AudioDevice.h"

namespace {

GELupa* Lupa(int32_t i) { return g_pGestorAplicacion ? g_pGestorAplicacion->GetLupa(i) : nullptr; }
SoundWavePainter* PintorOndas() { return g_pJuego ? g_pJuego->GetPintorOndas() : nullptr; }
// The running mission's sprite libraries (DATA\ANIMS\GRL\), loaded on first request.
GELibreriaGrafica* LibreriaAnimaciones(const char* szNombre) {
  return g_pGestorLibreriasAnim ? g_pGestorLibreriasAnim->GetLibreria(szNombre) : nullptr;
}
platform::AudioMixer* Mezclador() {
  platform::AudioDevice* d = g_Programa.pSoundDevice ? g_Programa.pSoundDevice->Hardware().Salida() : nullptr;
  return d ? &d->mixer() : nullptr;
}

}  // namespace

// The world's weather settings, sector-map picks and decorations come with the world (8).
void ConectaServiciosEfectos() {
  TServiciosEfectos& s = g_ServiciosEfectos;
  s.fnLupa = Lupa;
  s.fnPintorOndas = PintorOndas;
  s.fnLibreriaAnimaciones = LibreriaAnimaciones;
  s.fnMezclador = Mezclador;
}
