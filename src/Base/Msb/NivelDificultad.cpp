#include "Base/Msb/NivelDificultad.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_uNivelDificultad{NORMAL};
}

uint32_t GetNivelDificultad() { return g_uNivelDificultad.load(std::memory_order_relaxed); }
void SetNivelDificultad(uint32_t uNivel) { g_uNivelDificultad.store(uNivel, std::memory_order_relaxed); }
