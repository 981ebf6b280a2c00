/*
 * Holds what the single-unit cursors share: the initialised flag and its saving, the standard
 * click, and helpers that fill an order from the pointed place. A click handler starts with an
 * empty order, gives it a verb only when the click makes sense, and hands it to EnviaOrden, which
 * drops it if no verb was set.
 */
#include "Interfaz/Cursores/CursorLogicoSimple.h"

#include <cstring>

#include "AppWindow/EventoInput.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Utils/CampoGrabacarga.h"

namespace {

constexpr uint32_t ESTADO_EN_MOVIMIENTO = 0x80;

}  // namespace

bool CursorLogicoSimple::Desactiva() {
  const bool bAntes = m_bInicializado != 0;
  m_bInicializado = 0;
  return bAntes;
}

int32_t CursorLogicoSimple::Init() {
  m_bInicializado = 1;
  return 0;
}

int32_t CursorLogicoSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Bytes(&m_bInicializado, 1);
  return c.Bien() ? 0 : 1;
}

void CursorLogicoSimple::EnviaOrden(const TOrdenUsuario& orden, int32_t iDestino) {
  if (orden.eVerbo == V_NULO) return;
  if (s_fnDestino) return s_fnDestino(orden, iDestino);
  if (!g_pJuego) return;
  if (auto* pSupra = dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz())) pSupra->DaOrdenActual(orden, iDestino);
}

void CursorLogicoSimple::ClickEstandar(const TEventoVisor* pEvento, CBicho* pActor, TVerbo eVerbo) const {
  if (!pEvento || !pActor) return;
  TOrdenUsuario o;
  const TInfoPickVisor* pInfo = pEvento->pPick;
  switch (CodigoEvento(pEvento)) {
    case EVI_RBUTTONUP: o.eVerbo = V_DEJA_DE_IR; break;
    case EVI_LBUTTONDBLCLK:
    case EVI_LBUTTONDOWN:
      if (pInfo && pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) {
        o.eVerbo = eVerbo;
        o.u.pBicho = pInfo->pBicho;
      } else {
        OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
      }
      // Applied to both outcomes, so a double click on a valid unit runs as well as one on the
      // ground.
      if (CodigoEvento(pEvento) == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
      break;
    default: break;
  }
  EnviaOrden(o);
}

// A missing actor or ally record counts as not moving, so the mode may end.
bool CursorLogicoSimple::SaleSiNoSeMueve(const CBicho* pActor) {
  return !pActor || !pActor->m_pInfoAliado || !(pActor->m_pInfoAliado->m_uEstado & ESTADO_EN_MOVIMIENTO);
}

int32_t CodigoEvento(const TEventoVisor* pEvento) { return pEvento && pEvento->pEvento ? pEvento->pEvento->iTipo : 0; }

void OrdenAPunto(TOrdenUsuario& o, TVerbo eVerbo, const TInfoPickVisor* pInfo) {
  // Leaves the order as it was, so one that has no verb yet stays without one.
  if (!pInfo || !pInfo->pSector) return;
  o.eVerbo = eVerbo;
  o.u.pos.vPos = pInfo->vMundo;
  o.u.pos.pSector = pInfo->pSector;
}

void SalDelEscondite(TOrdenUsuario& o, const TInfoPickVisor* pInfo) {
  o.eVerbo = V_SAL_DEL_ESCONDITE;
  const float af[2] = {pInfo ? pInfo->fCamaraX : 0.0f, pInfo ? pInfo->fCamaraY : 0.0f};
  // The two floats are copied bit by bit into integer words, not converted; the reader must take
  // them back as floats.
  std::memcpy(o.u.aiValores, af, sizeof af);
}
