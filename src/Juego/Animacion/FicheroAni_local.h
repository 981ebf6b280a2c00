#pragma once
// Helpers shared by the .ANI reader's files.
#include <cstdint>

class CMsb;

namespace fichero_ani {

// The three lines of a missing required key; szLinea takes one %s (or none).
void FaltaTag(const char* szTag, const char* szLinea, const char* szArg);
// Text of a child key into a buffer of iLong bytes (cut to fit); false when the key is absent.
bool LeeTexto(const CMsb* pMsb, const char* szKey, char* pBuffer, int32_t iLong);
// Number of elements of a list node (0 for null).
int32_t NumElementos(const CMsb* pLista);

}  // namespace fichero_ani
