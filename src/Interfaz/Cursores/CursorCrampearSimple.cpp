// The climbing iron, and the facade climb and exit searches the sensitive cursor shares.
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Interfaz/Cursores/CursoresPared.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/Mundo.h"

using namespace cursores;

namespace {

TVectorI2 PuntoPantalla(const TInfoPickVisor& info) { return {det::to_int32(info.fCamaraX), det::to_int32(info.fCamaraY)}; }

// Null for a null object or one of another class. The const is cast away because the callers need
// a mutable area.
AreaFachada* ZonaFachada(const IObjetoMundo* p) { return dynamic_cast<AreaFachada*>(const_cast<IObjetoMundo*>(p)); }

Fachada* FachadaDeId(int32_t iId) { return g_pMundo ? dynamic_cast<Fachada*>(g_pMundo->GetFachada(iId)) : nullptr; }

// The view ray meets the face under an exit or a fence of its top.
bool SalidaPor(const Fachada& f, const TVectorI2& p, const GECamara& cam, TVector3& v) {
  // The base point is found before the exit is tested, so v may already be written when the answer
  // is false; use it only on true.
  return f.PuntoBaseBajoCursor(p, cam, &v) && (f.HaySalidaArriba(p, cam) || f.HayVallaArriba(p, cam));
}

}  // namespace

// Looks for an exit under the pointer, first on the actor's own facade and then on the others of
// its group, so the own one wins when several match. The actor must already be on a facade:
// otherwise the assertion reports it and the answer is null.
Fachada* BuscaSalidaFachada(const CBicho& actor, const TInfoPickVisor& info, TVector3& vSalida) {
  const TInfoAliado* a = Info(&actor);
  Fachada* pPropia = a ? FachadaDeId(a->m_iFachadaActual) : nullptr;
  ASSERTGLOG(pPropia, "El bicho est\xE1 sobre una fachada de valor NULL\n");
  if (!pPropia || !info.pCamara) return nullptr;
  const TVectorI2 p = PuntoPantalla(info);
  if (SalidaPor(*pPropia, p, *info.pCamara, vSalida)) return pPropia;
  // g_pMundo needs no test here, because FachadaDeId would have given a null pPropia without a
  // world.
  for (auto* n = g_pMundo->m_lFachadas.Primero(); n; n = g_pMundo->m_lFachadas.Siguiente(n)) {
    auto* f = dynamic_cast<Fachada*>(n->m_Elemento);
    if (f && f != pPropia && f->m_iGrupo == pPropia->m_iGrupo && SalidaPor(*f, p, *info.pCamara, vSalida)) return f;
  }
  return nullptr;
}

// Builds the climb from up to two points under the pointer, the foot of the facade and an element
// of its top. One is enough, except for a cable. The order is left untouched when there is no
// facade, camera or point, so its verb stays as the caller set it.
void OrdenAccesoFachada(TOrdenUsuario& o, AreaFachada& area, const TInfoPickVisor& info) {
  Fachada* f = area.GetFachada();
  if (!f || !info.pCamara) return;
  const TVectorI2 p = PuntoPantalla(info);
  TDescriptorPos base{{0, 0, 0}, nullptr}, arriba{{0, 0, 0}, nullptr};
  const bool bBase = area.PuntoInicioEscalada(p, *info.pCamara, base.vPos, &base.pSector);
  const Fachada::TElemento* e = nullptr;
  int32_t iTipo = 0;
  const bool bArriba = area.PuntoElementoSuperior(p, *info.pCamara, arriba.vPos, e, iTipo, &arriba.pSector);
  if (!bBase && !bArriba) return;
  // A failed search may have left something in its outputs, so the sector goes back to null. In
  // the next line the comma puts both assignments under the same condition.
  if (!bBase) base.pSector = nullptr;
  if (!bArriba) arriba.pSector = nullptr, iTipo = 0;
  // What the top holds: 0 and 3 (nothing, an exit) climb plainly, 1 from a fence, 2 from a cable.
  switch (bArriba && e ? iTipo : 0) {
    case Fachada::ELEM_VALLA:
      o.eVerbo = V_TREPA_PARED_CON_VALLA;
      o.u.InfoAccesoAFachadaDesdeValla = {arriba, base, f, e->pValla};
      return;
    case Fachada::ELEM_CANALON:
      // Its packed form needs both points.
      if (!bBase) return;
      o.eVerbo = V_TREPA_PARED_CON_CABLE;
      o.u.InfoAccesoAFachadaDesdeCable = {arriba, base, f, e->pCable};
      return;
    default:
      o.eVerbo = V_TREPA_PARED;
      o.u.InfoAccesoAFachada = {arriba, base, f};
      return;
  }
}

bool CCursorCrampearSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  return PuedeColarsePorVentana(Unidad(pBicho), pActor);
}

bool CCursorCrampearSimple::EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const {
  const auto* a = dynamic_cast<const Area*>(pZona);
  return a && Info(pActor) && PuedeUsarAreaFachada(a, pActor);
}

// The tests follow the click's order: a window to slip through gives 66, then a usable facade area
// keeps the plain 0 even if an exit lies there too, and only then does an exit give 145.
int32_t CCursorCrampearSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pActor) return 0;
  if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) return 66;
  if (!pInfo->pSector || (pInfo->pObjeto && EsZonaValida(pInfo->pObjeto, pActor))) return 0;
  TVector3 v{0, 0, 0};
  return BuscaSalidaFachada(*pActor, *pInfo, v) ? 145 : 0;
}

void CCursorCrampearSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_TREPAR;
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    // A facade index of -1 means the actor is on none. The same area then means a climb from
    // outside instead of a move along the wall, and the exit search, which asserts a current
    // facade, is not called.
    const bool bEnFachada = Info(pActor) && Info(pActor)->m_iFachadaActual != -1;
    AreaFachada* pArea = pInfo->pObjeto && EsZonaValida(pInfo->pObjeto, pActor) ? ZonaFachada(pInfo->pObjeto) : nullptr;
    TVector3 vSalida{0, 0, 0};
    if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) {
      OrdenABicho(o, V_CUELATE_POR_TRANSFER_EN_PARED, pInfo->pBicho);
    } else if (pArea && pArea->GetFachada() && bEnFachada) {
      auto& m = o.u.InfoMoversePorFachada;
      m.pFachada = pArea->GetFachada();
      // The verb is set only once the position is found. Until then the facade already stored in
      // the order has no effect, because an order of V_NULO is dropped by EnviaOrden.
      if (pInfo->pCamara && pArea->GetPosicion(PuntoPantalla(*pInfo), *pInfo->pCamara, m.pos.vPos, &m.pos.pSector))
        o.eVerbo = V_MUEVETE_POR_PARED;
    } else if (pArea) {
      OrdenAccesoFachada(o, *pArea, *pInfo);
    } else if (Fachada* f = bEnFachada ? BuscaSalidaFachada(*pActor, *pInfo, vSalida) : nullptr) {
      o.eVerbo = V_SAL_DE_FACHADA;
      o.u.InfoMoversePorFachada.pFachada = f;
      o.u.InfoMoversePorFachada.pos = {vSalida, nullptr};
    }
    if (o.eVerbo != V_NULO) Corre(o, iCodigo);
  }
  EnviaOrden(o);
}
