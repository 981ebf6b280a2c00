/*
 * Defines the one table of scene services, its slots initially null.
 */
#include "EngineGrafico/ServiciosEscena.h"

TServiciosEscena g_ServiciosEscena;
