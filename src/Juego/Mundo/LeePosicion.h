#pragma once
// The position reader of mission data: {ESC scenario name, XYZ three numbers} (or the child POS)
// into a position with its sector in the scenario's sector map.
#include <cstdint>

class CMsb;
struct TDescriptorPos;

// With bDirecta the node itself holds ESC and XYZ, else its child POS. szContexto names the reader
// in the error lines; with bInforma clear a missing node gives a zero position and 0 (any other
// fault is logged whatever bInforma says). 0 when read;
// on failure the descriptor keeps what was read so far (a null sector at least).
int32_t LeePosicion(const CMsb* pNodo, TDescriptorPos* pPos, bool bDirecta, const char* szContexto, bool bInforma);
