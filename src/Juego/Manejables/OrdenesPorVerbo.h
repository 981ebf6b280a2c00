#pragma once
// An order's saved form by its verb's argument kind: 4 bytes verb, 4 bytes sub-kind, then the
// union's fields by kind (units by reference, places with their sectors, words).
// STAND-IN(subsystem 23): the kinds that name walls, facades, fences, dummies or inventory cells
// are saved by the order packing of the mission logic; until then such an order is saved as no
// order, with a warning.
#include "Juego/Unidades/OrdenUsuario.h"

class CCampoGrabacarga;
class CStreamGrabacarga;

// True on success. Reading fails on a verb outside the table.
bool GrabaCargaOrden(CCampoGrabacarga& c, bool bGraba, TOrdenUsuario& orden, CStreamGrabacarga* pStream);
