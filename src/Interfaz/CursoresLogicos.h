#pragma once
// Logical-cursor tables and item tables of the in-game interface, built once at start-up.
#include <cstdint>

int32_t CreaCursoresLogicosSimples();
int32_t CreaCursoresLogicosMulti();
void LiberaCursoresLogicosSimples();
void LiberaCursoresLogicosMulti();
int32_t CreaTablaItemsSimples();
int32_t CreaTablaItemsMulti();
