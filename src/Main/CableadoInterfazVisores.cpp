// The world viewers' mouse input: the in-game interface, the editor and the traces it reaches
// (the recorder until they exist).
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/RegistroInterfazVisores.h"
#include "Main/Cableado_local.h"

void ConectaServiciosInterfazVisores() { RegistroInterfazVisores::Conecta(g_ServiciosInterfazVisores); }
