#pragma once
// The two forms of a user order outside memory, both chosen by the verb's argument kind:
// - packed (network): the unit's token, the verb as 16 bits, the sub-kind's low byte, then the
//   union's fields (units, dummies and cables by name, facades by id, places with the sector's
//   number and scenario index, the pair -1, -4947 for none, a wall by its side index in the
//   sector of the place before it);
// - saved (by verb): the verb, the union's fields through the saved game's reference routines,
//   then the sub-kind word.
#include <cstdint>
#include <vector>

#include "Juego/Unidades/OrdenUsuario.h"

class CBufferBytes;
class CCampoGrabacarga;
class CStreamGrabacarga;
class IFormasOrden;

// The sector pair of a place packed without a sector.
constexpr int32_t SECTOR_EMPAQUETADO_NULO = -1;
constexpr int32_t ESCENARIO_EMPAQUETADO_NULO = -4947;

// Appends the order for the unit to `destino`, sized by its content. A null reference that may not
// be null asserts and logs with the verb's name and is packed as an empty token or id -1.
void EmpaquetaOrden(const IBicho* pBicho, const TOrdenUsuario& orden, std::vector<uint8_t>& destino);
// Reads one packed order at the buffer's position and advances past it. False, with a logged line
// (unless bInforma is off) and `orden` cleared, when the bytes run short, a token has no NUL, the verb is outside the table,
// or a named unit, dummy, facade, cable, sector or side is not in the world; `pBicho` is then null.
bool DesempaquetaOrden(CBufferBytes& buffer, IBicho*& pBicho, TOrdenUsuario& orden, bool bInforma = true);

// The common save routine of every verb: the verb, the union by kind, the sub-kind word. 0 on
// success; 1 for a verb outside the table or a failed field (the rest is skipped, and a read
// order is cleared).
int32_t SerializaOrden(bool bGraba, CStreamGrabacarga* pStream, TOrdenUsuario* pOrden);
using TFuncSerializaOrden = int32_t (*)(bool bGraba, CStreamGrabacarga* pStream, TOrdenUsuario* pOrden);
// The save routine of a verb; null outside 0..266.
TFuncSerializaOrden GetFuncSerializaOrden(int32_t iVerbo);
// One kept order: the verb as a key, then its save routine. Reading fails when the key and the
// routine's verb differ.
bool GrabaCargaOrden(CCampoGrabacarga& c, bool bGraba, TOrdenUsuario& orden, CStreamGrabacarga* pStream);

// Field by field, the fields the verb's argument kind uses (places bit for bit), with the verb and
// the sub-kind word.
bool MismosCamposOrden(const TOrdenUsuario& a, const TOrdenUsuario& b);

// What the user-order manager asks of an order's content, built on the functions above.
IFormasOrden& FormasOrden();
