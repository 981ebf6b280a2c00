#pragma once
// The player's direct commands during a mission: quick save and load, the in-game menu, pause,
// help, full screen, the video modes, the viewer layouts and cameras, and the selection of squad
// members by number. One fixed table of rows keyed by logical command; every row whose command an
// input message carries runs, in table order.
#include <cstdint>
#include <span>

class CJuego;
struct TEventoInput;

struct TComandoJuego {
  int32_t iJVKey;
  void (*fnEjecuta)(CJuego& juego, int32_t iParam1, int32_t iParam2);
  int32_t iParam1, iParam2;
};

std::span<const TComandoJuego> TablaComandosJuego();
// The mission root's CJuego::EjecutaOrdenesTeclado: true when at least one row ran.
bool EjecutaOrdenesTeclado(CJuego& juego, const TEventoInput& e);
