#include "Juego/Registros.h"

// The registries fill as the unit classes are built; nothing registers yet.
void InicializaRegistros() {}
