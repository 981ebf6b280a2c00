#pragma once
// Helpers the transfer behaviours (doors, windows) share: the destination read from a POS record,
// the sector search around their unit, and four-character sound codes from a text.
#include <cstdint>

#include <vector>

#include "Base/Vectores.h"

class CBicho;
class CMsb;
class CStreamGrabacarga;
class CSector;
class IBicho;

// The first four characters of a text packed big-endian (missing characters are zero bytes); 0
// for null or an empty text.
uint32_t CodigoCuatroLetras(const char* sz);

// POS: XYZ and ESC (scenario name). The sector is the one at (X, Y, Z) of that scenario's map,
// else at (X, Y). An ESC that names no scenario leaves no destination (bTiene 0) with an ERR
// line naming the owner: such a transfer refuses passage. True when a destination was set.
bool LeeDestino(const CMsb& pos, const char* szDueno, TVector3& v, CSector*& pSector, int32_t& iEscenario,
                uint8_t& bTiene);

// The sector of a point of the unit's own map, walking from the unit's position and sector.
CSector* BuscaSectorDesdeBicho(const IBicho& bicho, const TVector3& v);

// The sector at (X, Y, Z), else at (X, Y), of a scenario's map; null without map.
CSector* SectorDeEscenario(int32_t iEscenario, const TVector3& v);

// A list of unit references in a saved game: a 32-bit count, checked against the bytes left,
// then the units. 0 on success.
int32_t GrabaCargaListaBichos(bool bGraba, std::vector<CBicho*>& lista, CStreamGrabacarga* pStream);
