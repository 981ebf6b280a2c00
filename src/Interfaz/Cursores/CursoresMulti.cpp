#include "Interfaz/Cursores/CursoresMulti.h"

#include "AppWindow/EventoInput.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Every unit of the selection, in list order, as the game's units.
template <class F>
void PorCadaBicho(const TListaSeleccion& lista, F&& fn) {
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n))
    if (auto* p = dynamic_cast<CBicho*>(n->m_Elemento)) fn(*p);
}

bool EsClickQueOrdena(int32_t iCodigo) { return iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK; }

bool EnSectorDeAgua(const CBicho& b) { return b.m_Pos.pSector && b.m_Pos.pSector->EsAgua(); }

bool EnCabinaSinBit0(const CBicho& b) {
  return b.m_pHabitaculoDentro && b.m_pHabitaculoDentro->m_pHabitaculo &&
         !(b.m_pHabitaculoDentro->m_pHabitaculo->m_uFlags & CHabitaculo::FH_CONDUCTOR_EN_0);
}

bool EnAsientoDeConductor(const CBicho& b) { return b.m_pUsoHabitaculo && b.m_pUsoHabitaculo->m_bConduciendo; }

// STAND-IN(subsystem 24): the group walk's formation gives each unit a point of its own; until it
// exists the whole selection walks to the clicked point.
void AndaEnGrupo(const TInfoPickVisor* pInfo, int32_t iSubtipo) {
  TOrdenUsuario o;
  OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
  o.iSubtipo = iSubtipo;
  CursorLogicoMulti::EnviaOrden(o, CursorLogicoMulti::A_TODOS, nullptr);
}

}  // namespace

int32_t CCursorMoverMulti::GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion*) const {
  return pInfo && pInfo->pSector && pInfo->pSector->EsAutoTransfer() ? 58 : 0;
}

void CCursorMoverMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  int32_t nBichos = 0, nNadan = 0;
  PorCadaBicho(*pLista, [&](const CBicho& b) { ++nBichos, nNadan += EnSectorDeAgua(b) ? 1 : 0; });
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
    return EnviaOrden(o, A_TODOS, nullptr);
  }
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (!EsClickQueOrdena(iCodigo) || !pInfo || !pInfo->pSector) return;
  const int32_t iSubtipo = iCodigo == EVI_LBUTTONDBLCLK ? 1 : 0;
  const bool bTodosNadan = nNadan == nBichos;
  if (!bTodosNadan) {
    if (nNadan == 0) AndaEnGrupo(pInfo, iSubtipo);
    return;
  }
  // Swimmers swim on through water and climb out where the point is dry, as one swimmer does.
  if (pInfo->pSector->EsAgua()) return AndaEnGrupo(pInfo, iSubtipo);
  OrdenAPunto(o, V_SAL_DEL_AGUA_EN_PUNTO, pInfo);
  o.iSubtipo = iSubtipo;
  EnviaOrden(o, A_TODOS, nullptr);
}

int32_t CCursorConducirMulti::Init(int32_t iGrafico, int32_t iVerboConducir, int32_t iVerboParar, uint32_t uMascara,
                                   uint8_t bClickDerecho) {
  m_iGrafico = m_iVerboConducir = m_iVerboParar = 0;
  m_uMascara = 0;
  m_bClickDerecho = 0;
  CursorLogicoMulti::Init();
  m_iGrafico = iGrafico, m_iVerboConducir = iVerboConducir, m_iVerboParar = iVerboParar;
  m_uMascara = uMascara, m_bClickDerecho = bClickDerecho;
  return 0;
}

bool CCursorConducirMulti::EsBichoValido(const IBicho* pBicho, const TListaSeleccion*) const {
  return pBicho && (pBicho->m_uFlagsCursor & m_uMascara) != 0;
}

int32_t CCursorConducirMulti::GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion* pLista) const {
  if (!pLista) return 1;
  bool bTodos = true;
  PorCadaBicho(*pLista, [&](const CBicho& b) { bTodos = bTodos && EnCabinaSinBit0(b); });
  return bTodos ? m_iGrafico : 1;
}

void CCursorConducirMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const CBicho* pConductor = nullptr;
  PorCadaBicho(*pLista, [&](const CBicho& b) {
    if (!pConductor && EnAsientoDeConductor(b)) pConductor = &b;
  });
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (EsClickQueOrdena(iCodigo) && (!pInfo || !pInfo->pSector)) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    TOrdenUsuario o;
    const bool bAbordo = b.m_pHabitaculoDentro != nullptr;
    if (iCodigo == EVI_RBUTTONUP) o.eVerbo = !bAbordo ? V_DEJA_DE_IR : &b == pConductor ? V_DEJA_DE_CONDUCIR : V_NULO;
    if (EsClickQueOrdena(iCodigo) && (!bAbordo || &b == pConductor)) {
      OrdenAPunto(o, bAbordo ? V_CONDUCE_A_PUNTO : V_VETE_A_PUNTO, pInfo);
      if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
    }
    EnviaOrden(o, DIRECTA, &b);
  });
}

int32_t CCursorConducirMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iGrafico);
  c.I32(m_iVerboConducir);
  c.I32(m_iVerboParar);
  c.U32(m_uMascara);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}

bool UnidadConArma(const CBicho& b, int32_t iArma) {
  // STAND-IN(subsystem 10): the transfer a unit looks through is not kept yet, so no unit is ruled
  // out for looking through a window.
  if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT || b.m_pHabitaculoDentro || !b.m_pContenedor) return false;
  const bool bArma = iArma == 1   ? b.m_pContenedor->ContieneTipo(INFO_ESPECIAL_PISTOLA)
                     : iArma == 2 ? b.m_pContenedor->ContieneTipo(INFO_ESPECIAL_RIFLE) &&
                                        b.m_pContenedor->ContieneTipo(INFO_ESPECIAL_CARGADOR)
                                  : false;
  return bArma && (b.m_eEstadoFisico == FST_ANDANDO || b.m_eEstadoFisico == FST_AGACHADO);
}

bool CCursorPistolaMulti::EsBichoValido(const IBicho* pBicho, const TListaSeleccion*) const {
  return pBicho && (pBicho->m_uFlagsCursor & FL_CUR_DISPARABLE);
}

namespace {

// The shot a taking-part unit can make at the pick: at the pointed unit, else at the point; V_NULO.
TOrdenUsuario DisparoPistola(CBicho& b, const TInfoPickVisor& info) {
  TOrdenUsuario o;
  auto* pBlanco = dynamic_cast<CBicho*>(info.pBicho);
  if (pBlanco && PuedeDispararArmaABicho(pBlanco, &b, ARMA_PISTOLA)) {
    o.eVerbo = V_DISPARA_PISTOLA_A_BICHO;
    o.u.pBicho = pBlanco;
  } else if (info.pSector && PuedeDispararArmaAPunto(info.vMundo, info.pSector, &b, ARMA_PISTOLA)) {
    OrdenAPunto(o, V_DISPARA_PISTOLA_A_POSICION, &info);
  }
  return o;
}
}  // namespace

int32_t CCursorPistolaMulti::GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const {
  if (!pInfo || !pLista) return 155;
  bool bAlguno = false;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    bAlguno = bAlguno || (UnidadConArma(b, ARMA_PISTOLA) && DisparoPistola(b, *pInfo).eVerbo != V_NULO);
  });
  return bAlguno ? 154 : 155;
}

void CCursorPistolaMulti::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  if (!pInfo || !pInfo->pSector || !pLista) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    if (!UnidadConArma(b, ARMA_PISTOLA) || !MismoMapaSectores(b.m_Pos.pSector, pInfo->pSector)) return;
    TOrdenUsuario o;
    OrdenAPunto(o, V_APUNTA_A_DIRECCION, pInfo);
    EnviaOrden(o, DIRECTA, &b);
  });
}

void CCursorPistolaMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista || !pEvento->pPick || !EsClickQueOrdena(CodigoEvento(pEvento))) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    if (UnidadConArma(b, ARMA_PISTOLA)) EnviaOrden(DisparoPistola(b, *pEvento->pPick), DIRECTA, &b);
  });
}

int32_t CCursorVehiculoMulti::Init() {
  CursorLogicoMulti::Init();
  m_iGrafico = 10, m_iVerboConducir = V_CONDUCE_A_PUNTO, m_iVerboParar = V_DEJA_DE_CONDUCIR;
  m_iReservado = 0;
  m_bClickDerecho = 1;
  return 0;
}

int32_t CCursorVehiculoMulti::GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion* pLista) const {
  if (!pLista) return 1;
  const CBicho* pVehiculo = nullptr;
  bool bIguales = true, bAlgunoConduce = false, bHay = false;
  PorCadaBicho(*pLista, [&](const CBicho& b) {
    if (!bHay) pVehiculo = b.m_pHabitaculoDentro;
    bHay = true;
    bIguales = bIguales && b.m_pHabitaculoDentro && b.m_pHabitaculoDentro == pVehiculo;
    bAlgunoConduce = bAlgunoConduce || EnAsientoDeConductor(b);
  });
  return bHay && bIguales && bAlgunoConduce ? m_iGrafico : 1;
}

void CCursorVehiculoMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (EsClickQueOrdena(iCodigo) && (!pInfo || !pInfo->pSector)) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    TOrdenUsuario o;
    const bool bConduce = EnAsientoDeConductor(b), bAPie = !b.m_pHabitaculoDentro;
    if (iCodigo == EVI_RBUTTONUP) o.eVerbo = bConduce ? V_DEJA_DE_CONDUCIR : bAPie ? V_DEJA_DE_IR : V_NULO;
    if (EsClickQueOrdena(iCodigo) && (bConduce || bAPie)) {
      OrdenAPunto(o, bConduce ? V_CONDUCE_A_PUNTO : V_VETE_A_PUNTO, pInfo);
      if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
    }
    EnviaOrden(o, DIRECTA, &b);
  });
}

int32_t CCursorVehiculoMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  for (int32_t* p : {&m_iGrafico, &m_iVerboConducir, &m_iVerboParar, &m_iReservado}) c.I32(*p);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}

int32_t CCursorSubirBajarMulti::GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion* pLista) const {
  auto* n = pLista ? pLista->Primero() : nullptr;
  const auto* pPrimero = n ? dynamic_cast<const CBicho*>(n->m_Elemento) : nullptr;
  int32_t iGrafico = 0;
  return pPrimero && GraficoAscensor(*pPrimero, iGrafico) ? iGrafico : 0;
}

void CCursorSubirBajarMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) {
    TOrdenUsuario o;
    o.eVerbo = V_PAUSA_ESCALADA;
    return EnviaOrden(o, A_TODOS, nullptr);
  }
  if (iCodigo != EVI_LBUTTONDOWN || !pEvento->pPick) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    bool bHayCamara = false;
    const bool bArriba = HaciaArriba(*pEvento->pPick, b, bHayCamara);
    if (!bHayCamara) return;
    TOrdenUsuario o;
    o.eVerbo = VerboSubirBajar(b, bArriba);
    EnviaOrden(o, POR_SU_SUBINTERFAZ, &b);
  });
}

void CCursorAliadosMulti::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  TOrdenUsuario o;
  OrdenAPunto(o, V_GIRA_HACIA_POSICION, pEvento->pPick);
  EnviaOrden(o, A_TODOS, nullptr);
}

void CCursorAliadosMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista || !EsClickQueOrdena(CodigoEvento(pEvento))) return;
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (!pInfo || !pInfo->pSector) return;
  const int32_t iEscenario = pInfo->pSector->GetIndiceEscenario();
  PorCadaBicho(*pLista, [&](CBicho& b) {
    if (b.m_eTipoInfoEspecial != INFO_ESPECIAL_ALIADO_SCRIPT || b.m_iEscenario != iEscenario) return;
    TOrdenUsuario o;
    OrdenAPunto(o, V_VIGILA_ZONA, pInfo);
    EnviaOrden(o, DIRECTA, &b);
  });
}
