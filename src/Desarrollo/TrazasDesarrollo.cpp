#include "Desarrollo/TrazasDesarrollo.h"

// The overlays keep no table until they are built.
void LiberaTrazasDesarrollo() {}
