/*
 * Defines the one global callback table through which the world notifies navigation.
 */
#include "Juego/Mundo/ServiciosNavegacion.h"

TServiciosNavegacion g_ServiciosNavegacion;
