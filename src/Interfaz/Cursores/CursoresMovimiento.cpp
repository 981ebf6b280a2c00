#include "Interfaz/Cursores/CursoresMovimiento.h"

#include <cstring>

#include "AppWindow/EventoInput.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Bits of the squad member's state word.
constexpr uint32_t EN_MOVIMIENTO = 0x80;
constexpr uint32_t ASOMADO = 0xf00;  // to a window, door, ladder or ladder access
constexpr uint32_t APUNTANDO_POR_VENTANA = 0x1000;
constexpr uint32_t ESCONDIDO = 0x40000;
constexpr uint32_t EN_HOYO = 0x80000;

uint32_t EstadoAliado(const CBicho* p) { return p && p->m_pInfoAliado ? p->m_pInfoAliado->m_uEstado : 0; }

// The states in which the default cursor takes clicks.
bool AndarAtiende(TEstadoFisico e) {
  switch (e) {
    case FST_ANDANDO: case FST_AGACHADO: case FST_PEGADO_PARED: case FST_ARRODILLADO: case FST_TUMBADO:
    case FST_VENTANA_ABAJO: case FST_VENTANA_LATERAL: case FST_PASANDO_CANALON: case FST_PARAPETADO_LATERAL:
    case FST_PARAPETADO_ABAJO: case FST_LLEVANDO_ALGO: case FST_VIGILANDO_VENTANA: return true;
    default: return false;
  }
}

// Leaving a hiding place carries the pointer's screen point, not a world point.
void SalDelEscondite(TOrdenUsuario& o, const TInfoPickVisor* pInfo) {
  o.eVerbo = V_SAL_DEL_ESCONDITE;
  const float af[2] = {pInfo ? pInfo->fCamaraX : 0.0f, pInfo ? pInfo->fCamaraY : 0.0f};
  std::memcpy(o.u.aiValores, af, sizeof af);
}

TVerbo VerboClickDerechoAndar(uint32_t uEstado, TEstadoFisico e) {
  if (uEstado & APUNTANDO_POR_VENTANA) return V_DEJA_DE_APUNTAR_POR_TRANSFER;
  if (uEstado & ASOMADO) return V_DEJA_DE_ASOMARTE;
  if (e == FST_PASANDO_CANALON) return V_DEJA_CANALON;
  if (uEstado & ESCONDIDO) return V_SAL_DEL_ESCONDITE;
  if (uEstado & EN_HOYO) return V_SAL_DEL_HOYO;
  if (e == FST_PEGADO_PARED && (uEstado & EN_MOVIMIENTO)) return V_DESPEGATE_DE_PARED;
  return V_DEJA_DE_IR;
}

// The wall the unit is pressed against, as its walker keeps it.
const CLadoSector* ParedDe(const CBicho* p) {
  const auto* pPeaton = p ? dynamic_cast<const MotorPeaton*>(p->m_pMotor) : nullptr;
  return pPeaton ? pPeaton->m_pLadoPared : nullptr;
}

bool MismaPared(const CLadoSector* a, const CLadoSector* b) {
  if (!a || !b) return false;
  return a == b || a->m_pGemelo == b || (a->m_nGrupo >= 0 && a->m_nGrupo == b->m_nGrupo);
}

void ClickIzquierdoAndar(TOrdenUsuario& o, const TInfoPickVisor* pInfo, const CBicho* pActor) {
  const TEstadoFisico e = pActor->m_eEstadoFisico;
  if (EstadoAliado(pActor) & ESCONDIDO) return SalDelEscondite(o, pInfo);
  if (!pInfo || !pInfo->pSector) return;
  auto* pLado = static_cast<CLadoSector*>(pInfo->pLado);
  if (pLado && pLado->EsSolida() && (e == FST_ANDANDO || e == FST_PEGADO_PARED)) {
    o.eVerbo = e == FST_ANDANDO ? V_PEGATE_A_PARED : MismaPared(pLado, ParedDe(pActor)) ? V_VES_SOBRE_PARED : V_CAMBIA_DE_PARED;
    o.u.InfoPared.pPared = pLado;
    o.u.InfoPared.pos.vPos = pInfo->vMundo;
    o.u.InfoPared.pos.pSector = pInfo->pSector;
    return;
  }
  OrdenAPunto(o, e == FST_PEGADO_PARED ? V_DESPEGATE_DE_PARED : V_VETE_A_PUNTO, pInfo);
}

}  // namespace

int32_t CCursorAndarSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pActor) return 0;
  if (EstadoAliado(pActor) & ESCONDIDO) return 106;
  return pInfo && pInfo->pSector && pInfo->pSector->EsAutoTransfer() ? 58 : 0;
}

void CCursorAndarSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !AndarAtiende(pActor->m_eEstadoFisico)) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = VerboClickDerechoAndar(EstadoAliado(pActor), pActor->m_eEstadoFisico);
    if (o.eVerbo == V_SAL_DEL_ESCONDITE) SalDelEscondite(o, pEvento->pPick);
  } else if (iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK) {
    ClickIzquierdoAndar(o, pEvento->pPick, pActor);
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
  }
  EnviaOrden(o);
}

void CCursorEspecialSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho*) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  IBicho* pObjetivo = pInfo ? pInfo->pBicho : nullptr;
  if (!pObjetivo && pInfo && pInfo->pDummy) pObjetivo = pInfo->pDummy->GetDueno();
  if (!pObjetivo) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_LBUTTONDOWN) pObjetivo->RecibeMensaje(MSG_ESPECIAL_LEFTCLICK, 0);
  if (iCodigo == EVI_RBUTTONUP) pObjetivo->RecibeMensaje(MSG_ESPECIAL_RIGHTCLICK, 0);
}

int32_t CCursorIrSimple::Init() {
  CursorLogicoSimple::Init();
  m_iModo = 1;
  return 0;
}

void CCursorIrSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !pEvento->pPick) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) o.eVerbo = (pActor->m_uFlagsBicho & FL_APOSTADO) ? V_DESAPOSTATE : V_DEJA_DE_IR;
  if (iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK) {
    OrdenAPunto(o, V_VETE_A_PUNTO, pEvento->pPick);
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
  }
  EnviaOrden(o);
}

int32_t CCursorIrSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iModo);
  return c.Bien() ? 0 : 1;
}
