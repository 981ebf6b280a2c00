#pragma once
// The three scenario filters (g_FiltroEscenario, g_FiltroEscenarioOscurecido,
// g_FiltroOscurecedor) built for the mission's visual mode: 0 none, 1 night, 2 sepia, 3 colourise
// with the world's tint. Main thread only, at the scenario manager's start and release.
#include <cstdint>

void ConstruyeFiltrosEscenario(int32_t iModo, const uint8_t (&tinte)[3]);
void LiberaFiltrosEscenario();
