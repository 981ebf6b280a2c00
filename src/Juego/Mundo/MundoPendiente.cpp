// The world's readers and tick steps whose Parts come later: each does the least its caller needs.
// STAND-IN(subsystem 8): zones
// holding units.
#include "Juego/Mundo/Mundo.h"

void CMundo::RevisaZonasConBichos() {}
