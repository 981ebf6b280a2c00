#pragma once
// The program-lifetime tables of the logical cursors (Cursores/CursorLogicoSimple.h) and of the
// interface items, built once at start-up and released at shutdown. The cursor families fill
// their own rows of the creation table; the ids no cursor has (0, 22, 31, 32 and 33) stay empty
// slots, which every caller of BuscaCursorLogicoSimple tests for.
#include <cstdint>

// Creates and initialises the simple cursors in their fixed order: 0, or the first failing Init's
// result (every stored cursor is then destroyed and all slots cleared).
int32_t CreaCursoresLogicosSimples();
int32_t CreaCursoresLogicosMulti();
void LiberaCursoresLogicosSimples();
void LiberaCursoresLogicosMulti();
// The item tables (TablasItems.h): 0, or 1 when a table's room is exceeded.
int32_t CreaTablaItemsSimples();
int32_t CreaTablaItemsMulti();
