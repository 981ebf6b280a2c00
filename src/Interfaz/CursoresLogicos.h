#pragma once
// Logical-cursor tables and item tables of the in-game interface, built once at start-up.
// STAND-IN(subsystem 24): the tables are built empty.
#include <cstdint>

int32_t CreaCursoresLogicosSimples();
int32_t CreaCursoresLogicosMulti();
void LiberaCursoresLogicosSimples();
void LiberaCursoresLogicosMulti();
int32_t CreaTablaItemsSimples();
int32_t CreaTablaItemsMulti();
