#pragma once
// The debug entry of the door-breaking user action: its state and whether it breaks the door down
// or only knocks. The action itself belongs to the player's units; this is its text.
#include <cstdint>

class DebugTraceList;

// The action's states in order; any other value is "desconocido".
const char* NombreEstadoDerribarPuerta(int32_t iEstado);
// Adds one entry: "AcUsuario: ", "ID_AU_DERRIBAR_PUERTA" and the state and action lines. Nothing
// without a list.
void DebugInfoDerribarPuerta(DebugTraceList* pTraza, int32_t iEstado, bool bDerribar);
