#pragma once
// Helpers shared by the scenario manager's and the scenarios' saved records.
#include <cstddef>
#include <cstdint>

#include "Base/Log.h"
#include "Utils/CampoGrabacarga.h"

namespace grabacarga_escenarios {

// Logs the failed record; false, so that callers can return it.
inline bool Falla(const char* szRegistro) {
  GLOG("ERR: Seccion MUND: falla %s\n", szRegistro);
  return false;
}

// A presence word: written as 1 or 0; read as whether it is non-zero.
inline bool Presencia(CCampoGrabacarga& c, bool& bPresente) {
  uint32_t u = bPresente ? 1u : 0u;
  c.U32(u);
  if (!c.Graba() && c.Bien()) bPresente = u != 0;
  return c.Bien();
}

// A count; on reading, n entries of at least `tamMinimo` bytes must fit in what is left.
inline bool Cuenta(CCampoGrabacarga& c, uint32_t& n, size_t tamMinimo) {
  c.U32(n);
  return c.Bien() && (c.Graba() || uint64_t(n) * tamMinimo <= c.Restantes());
}

}  // namespace grabacarga_escenarios
