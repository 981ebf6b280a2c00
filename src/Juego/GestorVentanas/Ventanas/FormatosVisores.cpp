#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"

namespace {
constexpr int32_t kNumFormatos = 6;
TFormatoVisores s_aFormatos[kNumFormatos];
}  // namespace

void InicializaFormatosVisores() {
  for (int32_t i = 0; i < kNumFormatos; ++i) s_aFormatos[i].iNumVisores = i + 1;
}

const TFormatoVisores* GetFormatoVisores(int32_t iFormato) {
  if (iFormato < 0 || iFormato >= kNumFormatos) return nullptr;
  return &s_aFormatos[iFormato];
}
