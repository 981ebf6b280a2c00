// The squad roster. STAND-IN(subsystem 10): the slots the world clears, rebuilds and reads.
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"

namespace {
constexpr const char* kTokensComando[9] = {nullptr,   "COMANDO",  "FRANCOTIRADOR", "CONDUCTOR", "ARTIFICIERO",
                                           "ESPIA",   "LANCHERO", "TAMSIRA",       "RATERO"};
IBicho* g_apComandos[10] = {};
}  // namespace

IBicho* GetBichoComando(int32_t i) { return i >= 1 && i <= 9 ? g_apComandos[i] : nullptr; }

int32_t GetIndiceComando(const IBicho* pBicho) {
  if (!pBicho) return 0;
  for (int32_t i = 1; i <= 9; ++i)
    if (g_apComandos[i] == pBicho) return i;
  return 0;
}

void LimpiaComandos() {
  for (int32_t i = 1; i <= 8; ++i) g_apComandos[i] = nullptr;
}

void ReconstruyeComandos(CMundo& mundo) {
  for (int32_t i = 1; i <= 8; ++i) g_apComandos[i] = mundo.GetBicho(kTokensComando[i], false);
}

void QuitaComando(const IBicho* pBicho) {
  for (IBicho*& p : g_apComandos)
    if (p == pBicho) p = nullptr;
}
