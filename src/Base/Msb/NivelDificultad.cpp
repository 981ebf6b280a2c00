/*
 * Keeps the current difficulty level, one for the whole process, and translates level names to
 * numbers.
 */
#include "Base/Msb/NivelDificultad.h"

#include <atomic>

#include "Base/Log.h"
#include "Base/Texto.h"

namespace {
// Relaxed access is enough: the level is a lone value, and no other data is published through it.
std::atomic<uint32_t> g_uNivelDificultad{NORMAL};
}

uint32_t GetNivelDificultad() { return g_uNivelDificultad.load(std::memory_order_relaxed); }
void SetNivelDificultad(uint32_t uNivel) {
  ASSERTGLOG(uNivel < CANT_NIVELES_DIFICULTAD, "Se ha intentado poner un nivel de dificultad inexistente: %d\n",
             int(uNivel));
  if (uNivel < CANT_NIVELES_DIFICULTAD) g_uNivelDificultad.store(uNivel, std::memory_order_relaxed);
}

uint32_t GetNivelDificultadPorNombre(const char* szNombre) {
  // The position is the result, so the order must match the enum: "DIFICIL" is at 2.
  static constexpr const char* kNombres[CANT_NIVELES_DIFICULTAD] = {"FACIL", "NORMAL", "DIFICIL"};
  for (uint32_t i = 0; i < CANT_NIVELES_DIFICULTAD; ++i)
    if (IgualesSinCaso(kNombres[i], szNombre)) return i;
  const bool bEncontrado = false;
  ASSERTGLOG(bEncontrado);
  return NORMAL;
}
