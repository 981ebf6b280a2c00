/*
 * Reads the dummy's scenario from its current sector on every call.
 */
#include "Juego/Mundo/Dummy.h"

#include "Juego/Mundo/Sector.h"

int32_t CDummy::GetIndiceEscenario() const { return m_Pos.pSector ? m_Pos.pSector->GetIndiceEscenario() : -1; }
