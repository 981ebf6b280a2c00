/*
 * Turns viewer events into orders for a member who is on a wall, a facade or a cable, peeking
 * through a transfer, or unrolling a ladder. Each click handler starts with an empty order, picks
 * a verb from the event code, the pick under the pointer and the member's state, and passes the
 * result to EnviaOrden. The graphic methods repeat the target tests of the clicks, so the two must
 * change together. The cursors keep no click state; the cable cursor alone holds a field here, its
 * default graphic, which is saved and loaded.
 */
#include "Interfaz/Cursores/CursoresPared.h"

#include "EngineGrafico/Camara.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/CampoGrabacarga.h"

using namespace cursores;

namespace {

// A null pick gives a null side, so callers need to test only the result.
const CLadoSector* Lado(const TInfoPickVisor* pInfo) {
  return pInfo ? static_cast<const CLadoSector*>(pInfo->pLado) : nullptr;
}

// The position pairs the picked world point with the sector of the pick, not with one asked of the
// wall. The cast is there because the order's field takes a non-const wall.
void OrdenAPared(TOrdenUsuario& o, TVerbo eVerbo, const CLadoSector* pLado, const TInfoPickVisor& info) {
  o.eVerbo = eVerbo;
  o.u.InfoPared.pPared = const_cast<CLadoSector*>(pLado);
  o.u.InfoPared.pos = {info.vMundo, info.pSector};
}

// The pointer's screen y against the member's drawn position: -1 above, 1 below, 0 level; false
// without the viewer's camera.
bool LadoVertical(const TInfoPickVisor& info, const CBicho& actor, int32_t& iLado) {
  // The false return is distinct from level: iLado is then left untouched, so callers must check
  // the result before reading it. With the member drawn at y 240, a pointer at 310 gives 1 and one
  // at 200 gives -1.
  if (!info.pCamara) return false;
  const float y = info.pCamara->MundoAPantalla(actor.m_Pos.vPos).y;
  iLado = info.fCamaraY > y ? 1 : info.fCamaraY < y ? -1 : 0;
  return true;
}

}  // namespace

// ---- id 67 ----

void CCursorPegadoParedSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DESPEGATE_DE_PARED;
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    // Only a solid side keeps the member on the wall. Any other spot uses the same verb as the
    // right click, but with the clicked point as its destination.
    const CLadoSector* l = Lado(pInfo);
    if (l && l->EsSolida())
      OrdenAPared(o, V_VES_SOBRE_PARED, l, *pInfo);
    else
      OrdenAPunto(o, V_DESPEGATE_DE_PARED, pInfo);
  }
  EnviaOrden(o);
}

// ---- id 68 ----

bool CCursorEscalaEnrollableSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  // The type test must come first, since m_pInfoEspecial may be read as a TInfoVentana only for a
  // window.
  const auto* v = Tipo(pBicho) == INFO_ESPECIAL_VENTANA ? static_cast<const TInfoVentana*>(pBicho->m_pInfoEspecial) : nullptr;
  return v && v->PuedeDesenrollarEscala();
}

int32_t CCursorEscalaEnrollableSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo) return 134;
  if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) return 133;
  const CLadoSector* l = Lado(pInfo);
  return l && l->PuedeDesplegarEscala() ? 133 : 134;
}

void CCursorEscalaEnrollableSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    const CLadoSector* l = Lado(pInfo);
    // A valid window wins over the wall side behind it, the same precedence as in
    // GetCursorGrafico.
    if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor))
      OrdenABicho(o, V_SACA_ESCALA_POR_VENTANA, pInfo->pBicho);
    else if (l && l->PuedeDesplegarEscala())
      OrdenAPared(o, V_DEJA_ESCALA, l, *pInfo);
    // The verb is still V_NULO when neither target fits, and there is then nothing to run.
    if (o.eVerbo != V_NULO) Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

// ---- id 59 ----

void CCursorColgarseSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TEstadoFisico e = pActor->m_eEstadoFisico;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    // The verb that ends the peeking must match how the member holds on: facade, cable, or the
    // plain case for the other states.
    o.eVerbo = e == FST_ENFACHADA        ? V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED
               : e == FST_PASANDO_CABLE ? V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE
                                        : V_DEJA_DE_ASOMARTE;
  } else if (CBicho* t = Info(pActor) ? Info(pActor)->m_pTransferEnUso : nullptr; EsPulsacionIzquierda(iCodigo) && t) {
    const bool bColgarse = (Capacidades(pActor) & CAP_COLGARSE) != 0;
    const int32_t iTipo = Tipo(t);
    // On a cable the hanging ability is not asked for. A member on a facade without it falls
    // through to the last test, where a ladder access, a ladder or a door still gets the plain
    // verb; other transfers give no order.
    if (e == FST_ENFACHADA && bColgarse)
      OrdenABicho(o, V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED, t);
    else if (e == FST_PASANDO_CABLE)
      OrdenABicho(o, V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE, t);
    else if (bColgarse || iTipo == INFO_ESPECIAL_ACCESO_ESCALA || iTipo == INFO_ESPECIAL_ESCALA ||
             iTipo == INFO_ESPECIAL_PUERTA)
      OrdenABicho(o, V_CUELATE_POR_TRANSFER_ASOMADO, t);
  }
  EnviaOrden(o);
}

// ---- id 60 ----

int32_t CCursorMoverFachadaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  int32_t iLado = 0;
  if (!pInfo || !pActor || !LadoVertical(*pInfo, *pActor, iLado)) return 101;
  // A level pointer shares graphic 101 with one above, although a left click there leaves the verb
  // at V_NULO.
  return iLado > 0 ? 102 : 101;
}

void CCursorMoverFachadaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  int32_t iLado = 0;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_TREPAR;
  } else if (EsPulsacionIzquierda(iCodigo) && pEvento->pPick && LadoVertical(*pEvento->pPick, *pActor, iLado)) {
    o.eVerbo = iLado < 0 ? V_SUBE_POR_PARED : iLado > 0 ? V_BAJA_POR_PARED : V_NULO;
    if (o.eVerbo != V_NULO) Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

bool CCursorMoverFachadaSimple::SaleConClickDerecho(const CBicho* pActor) const {
  return Info(pActor) && !SeMueve(pActor);
}

// ---- id 30 ----

namespace {

const CCable* CableDe(const CBicho* pActor) {
  return Info(pActor) ? static_cast<const CCable*>(Info(pActor)->m_pCableColgado) : nullptr;
}

// A sector of the member's scenario under the pointer.
bool SectorDelEscenario(const TInfoPickVisor* pInfo, const CBicho& actor) {
  return pInfo && pInfo->pSector && pInfo->pSector->GetIndiceEscenario() == actor.m_iEscenario;
}

// Towards the end on the pointer's side of the member on the screen, whatever the cable's
// direction in the world: by x, or by y when the pointer is level with him.
TVerbo DireccionCable(const CCable& cable, const TInfoPickVisor& info, const CBicho& actor) {
  // An empty cable must stop here, or the last-node index would be -1.
  if (!info.pCamara || cable.GetNumNodos() < 1) return V_NULO;
  const auto& a = cable.GetNodo(0);
  const auto& b = cable.GetNodo(cable.GetNumNodos() - 1);
  const TPunto2F pA = info.pCamara->MundoAPantalla({a.x, a.y, a.z}), pB = info.pCamara->MundoAPantalla({b.x, b.y, b.z});
  const TPunto2F pU = info.pCamara->MundoAPantalla(actor.m_Pos.vPos);
  // The y axis decides only when both x values are exactly equal.
  const bool bPorX = info.fCamaraX != pU.x;
  const float fPuntero = bPorX ? info.fCamaraX : info.fCamaraY, fUnidad = bPorX ? pU.x : pU.y;
  const float fInicio = bPorX ? pA.x : pA.y, fFin = bPorX ? pB.x : pB.y;
  // Example by x: start drawn at 300, end at 100, member at 200. A pointer at 250 is to his right
  // and 300 > 100, so he goes to the start; at 150 the second return finds 300 < 100 false and
  // picks the end. Ends that tie on the chosen axis give the end node.
  if (fPuntero > fUnidad) return fInicio > fFin ? V_GOTO_INICIO_CABLE : V_GOTO_FIN_CABLE;
  return fInicio < fFin ? V_GOTO_INICIO_CABLE : V_GOTO_FIN_CABLE;
}

}  // namespace

int32_t CCursorCableSimple::Init() {
  CursorLogicoSimple::Init();
  m_iGrafico = 45;
  return 0;
}

bool CCursorCableSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (Tipo(pBicho) == INFO_ESPECIAL_POSTE) return true;
  // A post is accepted whatever the member's state, while a window also depends on whether he can
  // enter it from the cable.
  return Tipo(pBicho) == INFO_ESPECIAL_VENTANA && PuedeEntrarDesdeCable(Unidad(pBicho), pActor);
}

int32_t CCursorCableSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  if (b && EsBichoValido(b, pActor)) return Tipo(b) == INFO_ESPECIAL_VENTANA ? 66 : 46;
  return m_iGrafico;
}

void CCursorCableSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const CCable* pCable = CableDe(pActor);
  if (!pEvento || !pActor || !pCable) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  // This comes before the button tests, so a right click outside the member's scenario does not
  // leave the cable either. It also guarantees a non-null pInfo for the code below.
  if (!SectorDelEscenario(pInfo, *pActor)) return;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_CABLE;
  } else if (EsPulsacionIzquierda(iCodigo)) {
    if (IBicho* b = pInfo->pBicho; b && EsBichoValido(b, pActor))
      OrdenABicho(o, Tipo(b) == INFO_ESPECIAL_VENTANA ? V_CUELATE_POR_TRANSFER_DESDE_CABLE : V_USA_POSTE_CON_CABLE, b);
    else
      o.eVerbo = DireccionCable(*pCable, *pInfo, *pActor);
    if (o.eVerbo != V_NULO) Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorCableSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Cleared before anything is read, so a load that fails or finds the cursor uninitialised leaves
  // 0 and not the old graphic.
  if (!bGraba) m_iGrafico = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  // Saving and loading both stop here for an uninitialised cursor, so the graphic is in the stream
  // only for an initialised one.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iGrafico);
  return c.Bien() ? 0 : 1;
}
