/*
 * Holds the one service table, whose factory pointer starts null.
 */
#include "Juego/Manejables/ServiciosManejables.h"

TServiciosManejables g_ServiciosManejables;
