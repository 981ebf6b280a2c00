#include "Interfaz/Inventario.h"

Inventario* g_pInventario = nullptr;
