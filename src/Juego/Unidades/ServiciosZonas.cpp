/*
 * Defines the shared zone-service table, its slots null until filled.
 */
#include "Juego/Unidades/ServiciosZonas.h"

TServiciosZonas g_ServiciosZonas;
