#pragma once
// Static lookup tables of the soldiers' behaviours, filled once at start-up.
// STAND-IN(subsystem 19): the tables hold no entries yet (every lookup answers -1).
#include <cstdint>

#include "Juego/Animacion/SecuenciasGlobales.h"

// The carried-sequence table: for the carrier's global sequence id, the sequence its carried unit
// plays. All entries -1 first, then the listed pairs.
void LlenaTablaSecuenciasLlevado();
void InicializaTablaVerbosScript();
// The entry of a global sequence id, -1 when it has none (or the id is out of range).
int32_t GetSecuenciaLlevado(int32_t iSecuenciaGlobal);
