#include "Interfaz/CursoresLogicos.h"

// The tables fill as the in-game interface is built; building an empty one cannot fail.
int32_t CreaCursoresLogicosSimples() { return 0; }
int32_t CreaCursoresLogicosMulti() { return 0; }
void LiberaCursoresLogicosSimples() {}
void LiberaCursoresLogicosMulti() {}
int32_t CreaTablaItemsSimples() { return 0; }
int32_t CreaTablaItemsMulti() { return 0; }
