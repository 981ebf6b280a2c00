#pragma once
// The highlight the world models take (their layer reaches it through g_ServiciosUnidades).
#include "Juego/Unidades/Modelo3DMundo.h"

// A new CResaltado behind the model's interface, owned by the caller.
IResaltadoModelo* CreaResaltadoModelo();
