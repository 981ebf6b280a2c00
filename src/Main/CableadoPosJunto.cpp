// The interface's free-spot searches beside a unit, one per approach kind, and its re-check of a
// place, handed to the world's positioning services.
#include "Interfaz/PosicionLibre.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Main/Cableado_local.h"

void ConectaServiciosPosJunto() {
  g_ServiciosPosJunto.afnBusca[0] = BuscaPosLibreCircular<0>;
  g_ServiciosPosJunto.afnBusca[1] = BuscaPosLibreCircular<1>;
  g_ServiciosPosJunto.afnBusca[2] = BuscaPosLibreCircular<2>;
  g_ServiciosPosJunto.afnBusca[3] = BuscaPosLibreCircular<3>;
  g_ServiciosPosJunto.afnBusca[4] = BuscaPosLibreCircular<4>;
  g_ServiciosPosJunto.afnBusca[5] = BuscaPosLibreCircular<5>;
  g_ServiciosPosJunto.fnPosicionLibre = PosicionLibreJuntoABicho;
}
