#pragma once
// What the commanded ally could do to a unit or object he has not been told what to do with: one
// table of thirty rows, each naming the target flag bits that make it a candidate, the order's
// verb, the mouse-cursor graphic that shows it and, for most rows, a test of the ally and the
// target that must also pass. The pad-driven interface walks it for every unit near the ally to
// build its menu of actions.
#include <cstdint>

class CBicho;
struct TAproximacion;

struct TAccionPorDefecto {
  int32_t iGrafico;  // mouse-cursor table number
  uint32_t uMascaraCursor, uMascaraCarga, uMascaraUso;  // over FL_CUR_, FC_ and FU_
  int32_t eVerbo;
  // The ally (never null), the target unit (null for a fence or facade met through its approach
  // record) and that record (null for a unit). Null: the row needs no test.
  bool (*fnPrueba)(const CBicho* pActor, const CBicho* pObjetivo, const TAproximacion* pRegistro);
};

inline constexpr int32_t NUM_ACCIONES_POR_DEFECTO = 30;
int32_t GetNumAccionesPorDefecto();
// The row iFila (0..29, not checked) when its three masks are zero or one of them shares a bit
// with the target's matching word; null otherwise.
const TAccionPorDefecto* GetAccionPorDefecto(int32_t iFila, uint32_t uFlagsCursor, uint32_t uFlagsCarga,
                                             uint32_t uFlagsUso);
// The row's test (true for a row without one).
bool PasaAccionPorDefecto(const TAccionPorDefecto& fila, const CBicho* pActor, const CBicho* pObjetivo,
                          const TAproximacion* pRegistro);
