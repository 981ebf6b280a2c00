/*
 * Reads a whole file through LeeFicheroEntero and reports its size as size_t, 0 on failure.
 */
#include "Base/LeeFicheroEntero.h"
#include "Base/Msb/Msb_local.h"

namespace msb_detail {
std::unique_ptr<char[]> LeeFicheroMsb(const char* szRuta, size_t* pTam) {
  int32_t iTam = 0;
  std::unique_ptr<char[]> p = LeeFicheroEntero(szRuta, &iTam);
  if (pTam) *pTam = p ? static_cast<size_t>(iTam) : 0;
  return p;
}
}  // namespace msb_detail
