#pragma once
// Static lookup tables of the scripted units' behaviours, filled once at start-up before any
// mission exists and read for the whole run.
#include <cstdint>

#include "Juego/Animacion/SecuenciasGlobales.h"

// Script-action types a verb is carried out by (the type a script action answers).
enum TTipoAS : int32_t {
  AS_NINGUNA = 0, AS_GOTO = 1, AS_USAR_ESCALA = 2, AS_USAR_TRANSFER = 3, AS_CAMBIAR_POSTURA = 4, AS_GUIA = 5,
  AS_USAR_RADIO = 6, AS_ABRIR_PUERTA_INTERIOR = 7
};

// The carried-sequence table: for the carrier's global sequence id, the sequence its carried unit
// plays. All entries -1 first, then the listed pairs.
void LlenaTablaSecuenciasLlevado();
// The verb to script-action table.
void InicializaTablaVerbosScript();
// The entry of a global sequence id, -1 when it has none (or the id is out of range).
int32_t GetSecuenciaLlevado(int32_t iSecuenciaGlobal);
// The script-action type of a verb; a verb outside 0 .. 266 is logged and gives AS_NINGUNA.
int32_t BuscaASPorVerbo(int32_t iVerbo);
