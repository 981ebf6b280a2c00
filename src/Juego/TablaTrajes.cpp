/*
 * Turns the suit and rank names into their row numbers in two fixed tables; a name that is not
 * found is logged and gives the "none" value.
 */
#include "Juego/TablaTrajes.h"

#include <cstddef>

#include "Base/Log.h"
#include "Base/Texto.h"

namespace {

// The row is the number returned, so the order matters: NINGUNTRAJE has to stay at row 5 to match
// TRAJE_NINGUNO.
constexpr const char* kTrajes[] = {"TRAJENIEVE", "TRAJEBUZO", "TRAJEPRESO", "VESTIDOTAMSIRA", "UNIFORME", "NINGUNTRAJE"};
constexpr const char* kRangos[] = {"RANGO_NINGUNO", "RANGO_SOLDADO", "RANGO_CABO", "RANGO_OFICIAL"};

// The row of the name; -1 when none.
template <size_t N>
int32_t FilaDeNombre(const char* const (&aNombres)[N], const char* szNombre) {
  // A null name ends the loop before any comparison and gives -1.
  for (size_t i = 0; szNombre && i < N; ++i)
    if (IgualesSinCaso(aNombres[i], szNombre)) return int32_t(i);
  return -1;
}

}  // namespace

int32_t BuscaTipoTraje(const char* szNombre) {
  const int32_t i = FilaDeNombre(kTrajes, szNombre);
  if (i >= 0) return i;
  ASSERTGLOG(false, "Tipo de traje %s no reconocido ... le pongo NINGUNTRAJE", szNombre ? szNombre : "");
  return TRAJE_NINGUNO;
}

int32_t BuscaRango(const char* szNombre) {
  const int32_t i = FilaDeNombre(kRangos, szNombre);
  if (i >= 0) return i;
  ASSERTGLOG(false, "Rango de traje %s no reconocido ... le pongo RANGO_NINGUNO", szNombre ? szNombre : "");
  return RANGO_NINGUNO;
}
