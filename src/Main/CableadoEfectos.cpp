// The services the effects, lenses, ring visuals and the video player ask of higher layers.
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineSonido/HardwareSound_wnd.h"
#include "EngineSonido/SoundDevice.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/Juego.h"
#include "Main/Cableado_local.h"
#include "Main/Programa_local.h"
#include "Platform/AudioDevice.h"

namespace {

GELupa* Lupa(int32_t i) { return g_pGestorAplicacion ? g_pGestorAplicacion->GetLupa(i) : nullptr; }
SoundWavePainter* PintorOndas() { return g_pJuego ? g_pJuego->GetPintorOndas() : nullptr; }
platform::AudioMixer* Mezclador() {
  platform::AudioDevice* d = g_Programa.pSoundDevice ? g_Programa.pSoundDevice->Hardware().Salida() : nullptr;
  return d ? &d->mixer() : nullptr;
}

}  // namespace

// The world's weather settings, sector-map picks and decorations come with the world (8); the
// mission's animation libraries with the unit animation (12).
void ConectaServiciosEfectos() {
  TServiciosEfectos& s = g_ServiciosEfectos;
  s.fnLupa = Lupa;
  s.fnPintorOndas = PintorOndas;
  s.fnMezclador = Mezclador;
}
