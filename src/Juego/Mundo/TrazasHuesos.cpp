/*
 * Keeps one fixed-size block of records and a count: recording appends until the capacity is
 * reached, reading walks the indices below the count, and emptying resets only the count, so the
 * same block serves again.
 */
#include "Juego/Mundo/TrazasHuesos.h"

#include <memory>
#include <new>

namespace {

// The block is freed at program exit with the list.
struct TListaTrazas {
  std::unique_ptr<TTrazaHueso[]> pBloque;
  int32_t iNum = 0;
  int32_t iCapacidad = 0;
};
TListaTrazas g_Trazas;

}  // namespace

int32_t IniciaTrazasHuesos() {
  LiberaTrazasHuesos();
  g_Trazas.pBloque.reset(new (std::nothrow) TTrazaHueso[MAX_TRAZAS_HUESOS]);
  if (!g_Trazas.pBloque) return 1;
  g_Trazas.iCapacidad = MAX_TRAZAS_HUESOS;
  return 0;
}

void LiberaTrazasHuesos() {
  g_Trazas.pBloque.reset();
  // A capacity of 0 makes MeteTrazaHueso refuse records while there is no block to write to.
  g_Trazas.iNum = g_Trazas.iCapacidad = 0;
}

void VaciaTrazasHuesos() { g_Trazas.iNum = 0; }

int32_t MeteTrazaHueso(const TTrazaHueso& traza) {
  if (g_Trazas.iNum >= g_Trazas.iCapacidad) return 1;
  g_Trazas.pBloque[g_Trazas.iNum++] = traza;
  return 0;
}

int32_t GetNumTrazasHuesos() { return g_Trazas.iNum; }

const TTrazaHueso* GetTrazaHueso(int32_t i) {
  return i >= 0 && i < g_Trazas.iNum ? &g_Trazas.pBloque[i] : nullptr;
}
