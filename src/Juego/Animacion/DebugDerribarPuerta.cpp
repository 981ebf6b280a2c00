/*
 * Turns a state number into its Spanish name and formats it with the chosen action as one entry of
 * the trace list.
 */
#include "Juego/Animacion/DebugDerribarPuerta.h"

#include <cstdio>

#include "Base/DebugTraceList.h"

const char* NombreEstadoDerribarPuerta(int32_t iEstado) {
  static constexpr const char* kNombres[] = {"inactivo", "yendo", "girando", "golpeando", "derribando", "cumplido"};
  // The count follows the table, so its six names admit states 0 to 5, while -1 or 6 gives
  // "desconocido".
  constexpr int32_t kNum = int32_t(sizeof kNombres / sizeof kNombres[0]);
  return iEstado >= 0 && iEstado < kNum ? kNombres[iEstado] : "desconocido";
}

void DebugInfoDerribarPuerta(DebugTraceList* pTraza, int32_t iEstado, bool bDerribar) {
  if (!pTraza) return;
  char szCuerpo[128];
  // Texts are Windows-1252: 0xF3 is the accented o.
  std::snprintf(szCuerpo, sizeof szCuerpo, "Estado: %s\nAcci\xF3n: %s\n", NombreEstadoDerribarPuerta(iEstado),
                bDerribar ? "Derribar" : "Golpear");
  pTraza->AddEntry("AcUsuario: ", "ID_AU_DERRIBAR_PUERTA", szCuerpo);
}
