#pragma once
// Static lookup tables of the scripted enemy soldiers, filled once at start-up.
// STAND-IN(subsystem 19): the tables hold no entries yet (every lookup answers -1).
#include <cstdint>

constexpr int32_t NUM_SECUENCIAS_GLOBALES = 614;

void InicializaTablaSecuenciasAlemanes();
void InicializaTablaVerbosScript();
// The entry of a global sequence id, -1 when it has none (or the id is out of range).
int32_t GetSecuenciaAleman(int32_t iSecuenciaGlobal);
