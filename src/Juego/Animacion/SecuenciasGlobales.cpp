#include "Juego/Animacion/SecuenciasGlobales.h"

#include "Base/Texto.h"
#include "Juego/Animacion/ErroresAnimacion.h"

namespace {

#define VELTA_NOMBRE_SEC(n) #n,
constexpr const char* kNombres[] = {VELTA_SECUENCIAS_GLOBALES(VELTA_NOMBRE_SEC)};
#undef VELTA_NOMBRE_SEC
static_assert(sizeof kNombres / sizeof kNombres[0] == NUM_SECUENCIAS_GLOBALES);

#define VELTA_ID_SEC(n) ID_##n,
enum : int32_t { VELTA_SECUENCIAS_GLOBALES(VELTA_ID_SEC) };
#undef VELTA_ID_SEC

}  // namespace

#define VELTA_DEFINE_SEC(n) extern const int32_t SEC_##n = ID_##n;
VELTA_SECUENCIAS_GLOBALES(VELTA_DEFINE_SEC)
#undef VELTA_DEFINE_SEC

int32_t FindGlobalSequence(const char* szNombre, bool bReporta) {
  if (szNombre) {
    for (int32_t i = 0; i < NUM_SECUENCIAS_GLOBALES; ++i)
      if (IgualesSinCaso(kNombres[i], szNombre)) return i;
  }
  if (bReporta) AnotaErrorAnimacion(ERRANIM_SEC_GLOBAL_DESCONOCIDA, "", "", szNombre ? szNombre : "", 0);
  return -1;
}

const char* GetGlobalSequenceName(int32_t iId) {
  return static_cast<uint32_t>(iId) < static_cast<uint32_t>(NUM_SECUENCIAS_GLOBALES) ? kNombres[iId] : nullptr;
}
