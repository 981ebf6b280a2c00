/*
 * Prints one line of text with the state of the global input device manager, read afresh at each
 * call; without a context or a manager it draws nothing.
 */
#include "GestionAplicacion/TrazaDispositivosInput.h"

#include "EngineGrafico/ContextoGrafico.h"
#include "GestionAplicacion/GestorDispositivosInput.h"

void DibujaTrazaDispositivosInput(GEContextoGrafico* pContexto) {
  const GestorDispositivosInput* g = g_pGestorDispositivosInput;
  if (!pContexto || !g) return;
  static const char* const kModos[] = {"NORMAL", "REPRODUCIENDO", "GRABANDO"};
  // The mode indexes kModos, so it is range-checked when printed: a value outside 0 to 2 shows as
  // "?".
  const int32_t iModo = g->GetModo();
  GEContextoGrafico::Printf(pContexto, 10, 20, pContexto->RGBToPixel(255, 255, 255), 0,
                            "\t090Input: \t990%s\t090 Inactivo: \t990%d\t090 Botones: \t990%08X\t090 Reproduccion: "
                            "\t990%d%s",
                            iModo >= 0 && iModo < 3 ? kModos[iModo] : "?", g->GetFramesInactivo(),
                            g->GetBotones().uBits, g->GetContadorReproduccion(),
                            g->GetReproduccionRapida() ? " RAPIDA" : "");
}
