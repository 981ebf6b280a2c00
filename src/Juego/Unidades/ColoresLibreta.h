#pragma once
// The notebook colours a unit's dot can take ("COLORPUNTOLIBRETA"): the unit reads its key by name
// without regard to case; the mission editor offers the names. A null name ends the table.
#include <cstdint>

struct TFilaColorLibreta {
  int32_t iValor;
  const char* szNombre;
};

inline constexpr TFilaColorLibreta ColoresLibreta[] = {{0, "INDEFINIDO"}, {1, "ALIADO"}, {2, "ALEMAN"}, {3, "ANIMAL"},
                                                   {4, "OBJETO"},     {6, "DEPENDEBANDO"}, {0, nullptr}};
