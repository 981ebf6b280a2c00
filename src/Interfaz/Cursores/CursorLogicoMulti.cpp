/*
 * Saves the cursor's initialised byte and routes the orders built for a multiple selection, either
 * to an installed hook or through the mission interface.
 */
#include "Interfaz/Cursores/CursorLogicoMulti.h"

#include "Interfaz/SubInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/Mision/Juego.h"
#include "Utils/CampoGrabacarga.h"

int32_t CursorLogicoMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  return c.Bien() ? 0 : 1;
}

void CursorLogicoMulti::EnviaOrden(const TOrdenUsuario& orden, TVia eVia, IBicho* pBicho) {
  if (orden.eVerbo == V_NULO) return;
  // The hook is tested before the mission is looked up, so it receives orders even with no game
  // running.
  if (s_fnDestino) return s_fnDestino(orden, eVia, pBicho);
  auto* pSupra = g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
  if (!pSupra) return;
  if (eVia == POR_SU_SUBINTERFAZ) {
    if (SubInterfaz* pSub = pSupra->GetSubInterfazDeBicho(pBicho)) pSub->DaOrden(orden, 0);
    return;
  }
  // Only A_TODOS and DIRECTA get this far; pBicho has no part in the first.
  auto* pMultiple = dynamic_cast<SubInterfaz*>(pSupra->GetSubInterfazMultiple());
  if (!pMultiple) return;
  if (eVia == A_TODOS) return pMultiple->DaOrden(orden, 0);
  pMultiple->DaOrdenDirecta(orden, pBicho);
}
