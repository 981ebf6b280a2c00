/*
 * Defines the one shared service table; its slots stay null until assigned.
 */
#include "Interfaz/ServiciosInterfaz.h"

TServiciosInterfaz g_ServiciosInterfaz;
