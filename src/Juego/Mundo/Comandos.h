#pragma once
// The squad roster of the running mission: the unit that plays each of the squad's specialist
// roles, bound by its fixed token when the world is initialised or loaded. Row 9 stands for the
// crowd allies and is never bound to one unit. Main thread only.
#include <cstdint>

class CMundo;
class IBicho;

namespace IdAliado {
enum : int32_t {
  ID_NULO = 0,
  ID_COMANDO = 1,
  ID_FRANCOTIRADOR = 2,
  ID_CONDUCTOR = 3,
  ID_ARTIFICIERO = 4,
  ID_ESPIA = 5,
  ID_LANCHERO = 6,
  ID_TAMSIRA = 7,
  ID_RATERO = 8,
  ID_CHUSMA = 9,
};
}  // namespace IdAliado
constexpr int32_t NUM_FILAS_ALIADOS = 10;

// The role name (token) of a row: "COMANDO" .. "RATERO", "CHUSMA"; null for 0 and outside 0..9.
const char* GetNombreComando(int32_t i);
// Clears rows 1 to 8, then binds each to the world's unit with its role name (no error logged).
void RellenaListaAliados(CMundo& mundo);
// Clears rows 1 to 8.
void VaciaListaAliados();
// The unit of rows 1 to 9 (9 is always null); null for any other index.
IBicho* GetBichoComando(int32_t i);
// Exact (case-sensitive) match against rows 9 down to 1; 0 when none.
int32_t GetIndiceComandoPorNombre(const char* szNombre);
// 9 for a crowd ally; else the row bound to the unit (9 down to 1); 0 when not in the roster.
int32_t GetIndiceComando(const IBicho* pBicho);
// A unit that goes away leaves the roster (its row would otherwise point at a freed unit).
void QuitaComando(const IBicho* pBicho);
