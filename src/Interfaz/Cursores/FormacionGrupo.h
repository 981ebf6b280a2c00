#pragma once
// The group move's formation: several selected units sent to one clicked point do not all walk to
// the same spot. Each gets its own point from a fixed table of offsets for the size of the group
// (world x and y, not turned with the camera), farthest unit first and each to the free offset
// nearest to him, pulled back toward the centre where the map or an obstacle says so, and its own
// order, handed to it alone through the multiple selection (CursorLogicoMulti::EnviaOrden).
#include <cstdint>

#include "Base/Vectores.h"
#include "Interfaz/Cursores/CursorLogicoMulti.h"

class CBicho;
class CSector;

// The most units a formation (and a multiple selection) holds.
inline constexpr int32_t MAX_FORMACION = 10;

struct TOffsetFormacion {
  float x, y;
};
// Row n of the table (1 to 10): its n offsets; null for another n. Rows 7 to 10 repeat offsets,
// so that two units of such a group may share a point; row 10 ends with (-64, 0).
const TOffsetFormacion* FilaFormacion(int32_t n);

// Where one unit of the group goes for a formation point: aboard a cabin, the centre itself;
// otherwise the point's sector found from the centre (the centre when none suits the unit), pulled
// back to where the unit's straight movement line from the centre stops, on the floor there.
void AjustaDestinoGrupo(const TVector3& vObjetivo, const CBicho& b, const TVector3& vCentro, CSector* pCentro,
                        TVector3& vFin, CSector*& pFin);

// How a unit without a valid centre is met: the move cursor stops at the first; the sensitive
// cursor logs every one. Either way nobody is sent.
enum class TRevisionFormacion : int32_t { HASTA_EL_PRIMERO = 0, TODOS = 1 };

// The group move of a click (its world point and sector), for every unit of the selection in the
// list's order: the order of that verb with the run flag as its sub-kind, one per unit. Nothing
// without a sector under the pointer. True when the orders went out.
bool MueveEnGrupo(const TInfoPickVisor& info, const TListaSeleccion& lista, int32_t iSubtipo, TVerbo eVerbo,
                  TRevisionFormacion eRevision);
