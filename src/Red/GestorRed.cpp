#include "Red/GestorRed.h"

GestorRed* g_pGestorRed = nullptr;
