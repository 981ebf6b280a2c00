#include "Interfaz/Inventario.h"

Inventario* g_pInventario = nullptr;
Manual* g_pManual = nullptr;
