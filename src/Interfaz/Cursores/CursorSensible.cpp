#include "Interfaz/Cursores/CursorSensible.h"

#include "AppWindow/EventoInput.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Bits of the squad member's state word.
constexpr uint32_t SEN_EN_MOVIMIENTO = 0x80;
constexpr uint32_t SEN_ASOMADO = 0xf00;
constexpr uint32_t SEN_APUNTANDO_POR_VENTANA = 0x1000;
constexpr uint32_t SEN_ESCONDIDO = 0x40000;
constexpr uint32_t SEN_EN_HOYO = 0x80000;
// Bits of his ability word.
constexpr uint32_t SEN_PUEDE_NADAR = 0x4;
constexpr uint32_t SEN_PUEDE_BUCEAR_POR_PUERTA = 0x20;
constexpr int32_t kSenModoBucear = 2;

const TInfoAliado* InfoSen(const CBicho* p) { return p ? p->m_pInfoAliado : nullptr; }
uint32_t EstadoSen(const CBicho* p) { return InfoSen(p) ? InfoSen(p)->m_uEstado : 0; }
uint32_t CapacidadesSen(const CBicho* p) { return InfoSen(p) ? InfoSen(p)->m_uCapacidades : 0; }
bool PuedePasarTransfersSen(const CBicho* p) { return InfoSen(p) && (InfoSen(p)->m_uPuedeUsar & FU_TRANSFER_PASAR); }
bool CanijoSen(const CBicho* p) { return p && (p->m_uFlagsBicho & FL_BICHO_CANIJO); }

const TInfoPuerta* PuertaSen(const IBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<const TInfoPuerta*>(p->m_pInfoEspecial)
                                                             : nullptr;
}
bool EsPuertaSen(const IBicho* p) { return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA; }

bool DePieSen(TEstadoFisico e) { return e == FST_ANDANDO || e == FST_AGACHADO || e == FST_PEGADO_PARED; }

// The states in which a click on the ground walks.
bool AndaAlSueloSen(TEstadoFisico e) {
  switch (e) {
    case FST_ANDANDO: case FST_AGACHADO: case FST_PEGADO_PARED: case FST_ARRODILLADO: case FST_TUMBADO:
    case FST_VENTANA_ABAJO: case FST_VENTANA_LATERAL: case FST_PARAPETADO_LATERAL: case FST_PARAPETADO_ABAJO:
    case FST_LLEVANDO_ALGO: case FST_VIGILANDO_VENTANA: return true;
    default: return false;
  }
}

// The states in which a right click orders nothing: in the air, over an obstacle, on a wall and
// getting in or out of a cabin.
bool SinClickDerechoSen(TEstadoFisico e) {
  return e == FST_CAYENDO || e == FST_SALTANDO_VALLA || e == FST_ENCARAMANDOSE || e == FST_SALTANDO_TRANSFER ||
         e == FST_SALTANDO || (e >= FST_ESCALANDO_MURO && e <= FST_SALIENDO_HABITACULO);
}

bool InvulnerableSen() { return g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas()); }

}  // namespace

int32_t CCursorSensibleSimple::Init(int32_t iGrafico, int32_t iSegundo, int32_t iVerboPosicion, int32_t iVerboDerecho,
                                   uint32_t uMascara, uint8_t bClickDerecho) {
  m_iGrafico = m_iSegundo = m_iVerboPosicion = m_iVerboDerecho = 0;
  m_uMascara = 0;
  m_bClickDerecho = 0;
  CursorLogicoSimple::Init();
  m_iGrafico = iGrafico, m_iSegundo = iSegundo, m_iVerboPosicion = iVerboPosicion, m_iVerboDerecho = iVerboDerecho;
  m_uMascara = uMascara, m_bClickDerecho = bClickDerecho;
  return 0;
}

bool CCursorSensibleSimple::PuedeUsarBicho(const IBicho* pBicho, const CBicho* pActor) const {
  const TInfoAliado* a = InfoSen(pActor);
  if (!pBicho || !a || !(pBicho->m_uFlagsUsable & a->m_uPuedeUsar)) return false;
  if (!EsPuertaSen(pBicho)) return false;  // STAND-IN(subsystem 24): the other kinds
  const TInfoPuerta* p = PuertaSen(pBicho);
  if (p && p->m_bSellada) return true;
  if (!PuedePasarTransfersSen(pActor)) return false;
  if (p && p->m_bSoloCanijos && !CanijoSen(pActor)) return false;
  if (p && p->m_iModoAlEntrar == kSenModoBucear) return (a->m_uCapacidades & SEN_PUEDE_BUCEAR_POR_PUERTA) != 0;
  return true;
}

bool CCursorSensibleSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (!pBicho || !pActor) return false;
  const TEstadoFisico e = pActor->m_eEstadoFisico;
  if (DePieSen(e)) {
    if ((pBicho->m_uFlagsCursor & m_uMascara) && pBicho != pActor) return true;
    return PuedeUsarBicho(pBicho, pActor);
  }
  if (e == FST_LLEVANDO_ALGO) {
    const TInfoPuerta* p = PuertaSen(pBicho);
    return p && PuedePasarTransfersSen(pActor) && (CanijoSen(pActor) || !p->m_bSoloCanijos);
  }
  return false;
}

int32_t CCursorSensibleSimple::GraficoPuerta(const IBicho* pPuerta, const CBicho*) const {
  const TInfoPuerta* p = PuertaSen(pPuerta);
  if (!p) return 55;
  switch (p->m_iTipo) {
    // STAND-IN(subsystem 24): lock picks and keys (93, 95) come with the squad's tools.
    case PUERTA_NORMAL: return p->EstaBloqueada() ? 56 : 55;
    case 1: return 61;
    case 2: return 58;
    case 3: return 57;
    case 4:
      if (p->m_bSellada) return 75;  // STAND-IN(subsystem 24): 73 with a blowtorch
      return p->EstaBloqueada() ? 56 : 62;
    default: return 55;
  }
}

int32_t CCursorSensibleSimple::GraficoUsar(const IBicho* pBicho, const CBicho* pActor) const {
  if (EsPuertaSen(pBicho)) return PuedePasarTransfersSen(pActor) ? GraficoPuerta(pBicho, pActor) : 1;
  return 67;
}

int32_t CCursorSensibleSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  int32_t iGrafico = m_iGrafico;
  if (pInfo && pInfo->pSector && pInfo->pSector->EsAutoTransfer()) iGrafico = 58;
  if (!pActor || (pActor->m_uFlagsBicho & FL_BICHO_MUERTO) || !pInfo) return iGrafico;
  const TEstadoFisico e = pActor->m_eEstadoFisico;
  if (DePieSen(e)) {
    if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) {
      if (PuedeUsarBicho(pInfo->pBicho, pActor)) return GraficoUsar(pInfo->pBicho, pActor);
      return iGrafico;
    }
    if (pInfo->pSector && pInfo->pSector->EsAguaProfunda() && (CapacidadesSen(pActor) & SEN_PUEDE_NADAR)) return 24;
    return iGrafico;
  }
  if (e == FST_PASANDO_CANALON)
    return pInfo->pBicho && pInfo->pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? 66 : iGrafico;
  if (e == FST_LLEVANDO_ALGO && pInfo->pBicho && EsPuertaSen(pInfo->pBicho) && EsBichoValido(pInfo->pBicho, pActor))
    return GraficoPuerta(pInfo->pBicho, pActor);
  return iGrafico;
}

TVerbo CCursorSensibleSimple::VerboUsar(const IBicho* pBicho, const CBicho*) const {
  const TInfoPuerta* p = PuertaSen(pBicho);
  // STAND-IN(subsystem 24): breaking, cutting, picking and unlocking doors, and every other kind.
  if (!p) return V_NULO;
  if (!p->EstaBloqueada() || InvulnerableSen()) return V_USA_TRANSFER;
  return V_NULO;
}

TVerbo CCursorSensibleSimple::VerboSobreBicho(const IBicho* pBicho, const CBicho* pActor) const {
  const TInfoAliado* a = InfoSen(pActor);
  if (pBicho && a && (pBicho->m_uFlagsUsable & a->m_uPuedeUsar)) return VerboUsar(pBicho, pActor);
  return V_NULO;  // STAND-IN(subsystem 24): carrying, driving, freeing, gagging, safes
}

TVerbo CCursorSensibleSimple::VerboDerecho(const CBicho* pActor) const {
  if (!pActor || SinClickDerechoSen(pActor->m_eEstadoFisico)) return V_NULO;
  const uint32_t u = EstadoSen(pActor);
  if (u & SEN_APUNTANDO_POR_VENTANA) return V_DEJA_DE_APUNTAR_POR_TRANSFER;
  if (u & SEN_ASOMADO) return V_DEJA_DE_ASOMARTE;
  if (pActor->m_eEstadoFisico == FST_PASANDO_CANALON) return V_DEJA_CANALON;
  if (u & SEN_ESCONDIDO) return V_SAL_DEL_ESCONDITE;
  if (u & SEN_EN_HOYO) return V_SAL_DEL_HOYO;
  if (u & SEN_EN_MOVIMIENTO) return V_DEJA_DE_IR;
  return static_cast<TVerbo>(m_iVerboDerecho);
}

void CCursorSensibleSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  if (pActor->m_eEstadoFisico == FST_ENHABITACULO || pActor->m_eEstadoFisico == FST_EN_EXTERIOR_HABITACULO) return;
  TOrdenUsuario o;
  const TInfoPickVisor* pInfo = pEvento->pPick;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = VerboDerecho(pActor);
  } else if (iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK) {
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
    if (EstadoSen(pActor) & SEN_ESCONDIDO) {
      SalDelEscondite(o, pInfo);
    } else if (pInfo && pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) {
      o.u.pBicho = pInfo->pBicho;
      o.eVerbo = VerboSobreBicho(pInfo->pBicho, pActor);
    } else if (pInfo && pInfo->pSector && pInfo->pSector->EsAguaProfunda()) {
      // STAND-IN(subsystem 24): throwing a carried body into the water
      if (CapacidadesSen(pActor) & SEN_PUEDE_NADAR) OrdenAPunto(o, V_NADA_A_PUNTO, pInfo);
    } else if (AndaAlSueloSen(pActor->m_eEstadoFisico)) {
      OrdenAPunto(o, static_cast<TVerbo>(m_iVerboPosicion), pInfo);
    }
  }
  EnviaOrden(o);
}

int32_t CCursorSensibleSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iGrafico);
  c.I32(m_iSegundo);
  c.I32(m_iVerboPosicion);
  c.I32(m_iVerboDerecho);
  c.U32(m_uMascara);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}
