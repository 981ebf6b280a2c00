/*
 * Turns pointer events over the world into aiming and shooting orders, and chooses the graphic
 * that shows whether a shot is possible. Each event brings a pick, which is put through shot tests
 * for the acting unit; the first kind of target that passes fills a TOrdenUsuario, and
 * CursorLogicoSimple::EnviaOrden sends it. The hand weapons run the same code and differ by the
 * TArma given in their constructors, while the pistol and the flame-thrower have their own
 * handlers. Click and move handlers are const, so what carries over between events is the unit's
 * state and not the cursor's.
 */
#include "Interfaz/Cursores/CursoresDisparo.h"

#include "Base/Log.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Disparos.h"
#include "Utils/CampoGrabacarga.h"

using namespace cursores;

namespace {

// Graphic ids of the hand weapons. GiraAlMover also compares with kNoPuedeDisparar, so the two
// values must stay different.
constexpr int32_t kPuedeDisparar = 154, kNoPuedeDisparar = 155;


}  // namespace

bool PrimerInit(const CursorLogicoSimple& cursor, const char* szNombre) {
  if (!cursor.EstaInicializado()) return true;
  GLOG("ERR: Cursor Logico %s : No inicializado CursorLogicoSimple\n", szNombre);
  return false;
}

void ApuntaAlPuntero(const TInfoPickVisor& info) {
  TOrdenUsuario o;
  OrdenAPunto(o, V_APUNTA_A_DIRECCION, &info);
  CursorLogicoSimple::EnviaOrden(o);
}

// ---- ids 6, 7, 8, 46, 65 ----

CCursorMetralletaSimple::CCursorMetralletaSimple()
    : CCursorArmaManoSimple({ARMA_METRALLETA, V_DISPARA_METRALLETA_A_BICHO, V_DISPARA_METRALLETA_A_DUMMY,
                             V_DISPARA_METRALLETA_A_POSICION, "Metralleta"}) {}
CCursorRifleCortoSimple::CCursorRifleCortoSimple()
    : CCursorArmaManoSimple({ARMA_RIFLE, V_DISPARA_RIFLECORTO_A_BICHO, V_DISPARA_RIFLECORTO_A_DUMMY,
                             V_DISPARA_RIFLECORTO_A_POSICION, "RifleCorto"}) {}
// The slingshot's shot tests run with the kind ARMA_PISTOLA_SIN_LISTO; its verbs and its own
// GiraAlMover are what set it apart.
CCursorTirachinasSimple::CCursorTirachinasSimple()
    : CCursorArmaManoSimple({ARMA_PISTOLA_SIN_LISTO, V_DISPARA_TIRACHINAS_A_BICHO, V_DISPARA_TIRACHINAS_A_DUMMY,
                             V_DISPARA_TIRACHINAS_A_POSICION, "Tirachinas"}) {}
CCursorBazookaSimple::CCursorBazookaSimple()
    : CCursorArmaManoSimple({ARMA_BAZOOKA, V_DISPARA_BAZOOKA_A_BICHO, V_DISPARA_BAZOOKA_A_DUMMY,
                             V_DISPARA_BAZOOKA_A_POSICION, "Bazooka"}) {}
// The harpoon never shoots at a point.
CCursorArponSimple::CCursorArponSimple()
    : CCursorArmaManoSimple({ARMA_ARPON, V_DISPARA_ARPON_A_BICHO, V_DISPARA_ARPON_A_DUMMY, V_NULO, "Arpon"}) {}

// The check comes before Desactiva, so a refused second call leaves a working cursor as it was.
// The pistol's Init, by contrast, may be repeated.
int32_t CCursorArmaManoSimple::Init() {
  if (!PrimerInit(*this, m_Arma.szNombre)) return 1;
  Desactiva();
  return CursorLogicoSimple::Init();
}

bool CCursorArmaManoSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  // A weapon without a point verb takes any unit, even a null one, so the click handler tests
  // pBicho before it asks here.
  if (m_Arma.eAPosicion == V_NULO) return true;  // the harpoon
  return pBicho && (pBicho->m_uFlagsCursor & FL_CUR_DISPARABLE);
}

int32_t CCursorArmaManoSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pActor) return kNoPuedeDisparar;
  // Unit and dummy are tried before the point, the same order as in the click, so that graphic and
  // order agree on the target.
  if (ABicho(*pInfo, *pActor, m_Arma.iArma) || ADummy(*pInfo, *pActor, m_Arma.iArma)) return kPuedeDisparar;
  // A dummy that cannot be hit stands in the way of the point behind it.
  const bool bAPunto = m_Arma.eAPosicion != V_NULO && APunto(*pInfo, *pActor, m_Arma.iArma);
  return bAPunto ? kPuedeDisparar : kNoPuedeDisparar;
}

void CCursorArmaManoSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    // One order per press: the first branch that passes wins. A unit that fails its test does not
    // end the search, as the dummy and then the point are still tried.
    if (pInfo->pBicho && ABicho(*pInfo, *pActor, m_Arma.iArma) && EsBichoValido(pInfo->pBicho, pActor)) {
      OrdenABicho(o, m_Arma.eABicho, pInfo->pBicho);
    } else if (pInfo->pDummy && ADummy(*pInfo, *pActor, m_Arma.iArma)) {
      o.eVerbo = m_Arma.eADummy;
      o.u.pDummy = pInfo->pDummy;
    } else if (m_Arma.eAPosicion != V_NULO && APunto(*pInfo, *pActor, m_Arma.iArma)) {
      OrdenAPunto(o, m_Arma.eAPosicion, pInfo);
    }
    Corre(o, iCodigo);
  }
  // Reached by other buttons and releases too, and by presses without a target; the order then
  // goes out with no target or shot verb set by this method.
  EnviaOrden(o);
}

bool CCursorArmaManoSimple::GiraAlMover(const TInfoPickVisor& info, const CBicho& actor) const {
  // By default the unit turns just where a shot is possible, so the tests behind the graphic are
  // reused.
  return GetCursorGrafico(&info, &actor) != kNoPuedeDisparar;
}

void CCursorArmaManoSimple::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  // A pick without a sector gives no point to aim at, and a unit not in EST_APUNTA_CON_PUNTERO
  // must not be turned by mere pointer moves.
  if (!pInfo || !pInfo->pSector || !pActor || !(Estado(pActor) & EST_APUNTA_CON_PUNTERO)) return;
  if (GiraAlMover(*pInfo, *pActor)) ApuntaAlPuntero(*pInfo);
}

bool CCursorArmaManoSimple::SaleConClickDerecho(const CBicho* pActor) const {
  // A right click leaves the cursor unless the unit's state holds EST_MANTIENE_CURSOR.
  return !(Estado(pActor) & EST_MANTIENE_CURSOR);
}

// The slingshot turns the unit towards any point of its map while it looks out of no window.
bool CCursorTirachinasSimple::GiraAlMover(const TInfoPickVisor& info, const CBicho& actor) const {
  return !actor.m_pVentanaMirada && MismoMapaSectores(info.pSector, actor.m_Pos.pSector);
}

// ---- id 36 ----

int32_t CCursorDispararPistolaSimple::Init() {
  // Deactivating first makes a repeated Init start afresh. The base Init's result is not used;
  // EstaInicializado decides at the end between 0 for success and 1.
  Desactiva();
  m_iGraficoPuede = m_iGraficoNoPuede = 0;
  m_uMascara = 0;
  CursorLogicoSimple::Init();
  m_iGraficoPuede = 3, m_iGraficoNoPuede = 4;
  m_uMascara = FL_CUR_DISPARABLE;
  return EstaInicializado() ? 0 : 1;
}

bool CCursorDispararPistolaSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  // The mask is 0 until Init or a load sets it, and with 0 no unit is valid.
  return pBicho && (pBicho->m_uFlagsCursor & m_uMascara);
}

bool CCursorDispararPistolaSimple::PuedeABicho(const TInfoPickVisor& info, const CBicho& actor) const {
  // Unidad may give null for what was picked, and then there is no shot at a unit.
  CBicho* b = Unidad(info.pBicho);
  return b && PuedeDispararPistolaBicho(Tirador(&actor), b, 0);
}

bool CCursorDispararPistolaSimple::PuedeAPunto(const TInfoPickVisor& info, const CBicho& actor) const {
  // Any picked unit rules out the point shot, so a unit that cannot be hit does not turn into a
  // shot at the ground beneath it.
  return !info.pBicho && PuedeDispararPistolaPos(Tirador(&actor), info.vMundo, 0);
}

int32_t CCursorDispararPistolaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pActor) return m_iGraficoNoPuede;
  return PuedeABicho(*pInfo, *pActor) || PuedeAPunto(*pInfo, *pActor) ? m_iGraficoPuede : m_iGraficoNoPuede;
}

void CCursorDispararPistolaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (EsPulsacionIzquierda(CodigoEvento(pEvento)) && pInfo) {
    if (PuedeABicho(*pInfo, *pActor))
      OrdenABicho(o, V_DISPARA_PISTOLA_A_BICHO, pInfo->pBicho);
    else if (PuedeAPunto(*pInfo, *pActor))
      OrdenAPunto(o, V_DISPARA_PISTOLA_A_POSICION, pInfo);
  }
  EnviaOrden(o);
}

int32_t CCursorDispararPistolaSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Cleared before reading, so that loading a cursor saved as not initialised, which ends after
  // the base part, leaves no old graphics or mask behind.
  if (!bGraba) m_iGraficoPuede = m_iGraficoNoPuede = 0, m_uMascara = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // The order of these three fields is the saved layout, for writing and reading alike.
  c.I32(m_iGraficoPuede);
  c.I32(m_iGraficoNoPuede);
  c.U32(m_uMascara);
  return c.Bien() ? 0 : 1;
}

// ---- id 45 ----

bool CCursorLanzallamasSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return pBicho && !(pBicho->m_uFlagsCursor & FL_CUR_DISPARABLE);
}

void CCursorLanzallamasSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (EsPulsacionIzquierda(iCodigo)) OrdenAPunto(o, V_DISPARA_LANZALLAMAS, pEvento->pPick);
  // Every left release lets the trigger go, a flame lit or not.
  if (iCodigo == EVI_LBUTTONUP) o.eVerbo = V_DEJA_DISPARAR_LANZALLAMAS;
  // Sent for every event, with the press or release verb when one applies.
  EnviaOrden(o);
}

void CCursorLanzallamasSimple::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  if (!pInfo || !pInfo->pSector || !pActor || !(Estado(pActor) & EST_APUNTA_CON_PUNTERO)) return;
  // The aim follows the pointer just within the unit's own scenario index; elsewhere the move is
  // ignored.
  if (pInfo->pSector->GetIndiceEscenario() == pActor->m_iEscenario) ApuntaAlPuntero(*pInfo);
}
