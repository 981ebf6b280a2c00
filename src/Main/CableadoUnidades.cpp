// The units' services: the world makes its units and names their messages through these slots;
// a starting mission preloads the shot sounds of its difficulty and releases them at its end.
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Mensajes.h"
#include "Juego/Unidades/Puerta.h"
#include "Main/Cableado_local.h"

void ConectaServiciosUnidades() {
  g_ServiciosMundo.fnCreaBicho = []() -> IBicho* { return new CBicho(); };
  g_ServiciosMundo.fnNombreMensaje = GetNombreMensaje;
  g_ServiciosMundo.fnPuertaTieneHermana = PuertaTieneHermana;
  g_ServiciosMision.fnPrecargaSonidosDisparo = [] {
    PrecargaSonidosDisparo(PrecargaSonido, g_pJuego ? g_pJuego->GetDificultad() : 0);
  };
  g_ServiciosMision.fnLiberaSonidosDisparo = LiberaSonidosDisparo;
  g_ServiciosMision.fnIniciaModuloAnimacion = Animador::IniciaModulo;
  g_ServiciosMision.fnLiberaModuloAnimacion = Animador::LiberaModulo;
}
