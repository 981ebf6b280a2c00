/*
 * Turns pointer position and mouse events into orders at a point, driven by one row of constants
 * per cursor. The base class asks PuntoValido both when it picks the graphic and again when a
 * click arrives, so picture and order follow the same test. A valid left click then goes through
 * Verbo and ConPunto to EnviaOrden, while events the row does not cover fall to OtroEvento. The
 * cursors hold no progress of their own: the trip-wire reads its first point from the member's
 * record, and the spy's distance limit has to be loaded by Init or from a saved game before any
 * point passes.
 */
#include "Interfaz/Cursores/CursoresPosicion.h"

#include "Base/Distancias.h"
#include "Base/Log.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Interfaz/Cursores/CursoresDisparo.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Disparos.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/ParametrosGlobales.h"

using namespace cursores;

namespace {

using TD = CCursorPosicionSimple::TDoble;

// Both limits are squared so that they compare directly with Distancia2, and both ends are
// excluded: exactly 20 (400) or exactly 255 (65025) apart is refused.
constexpr float kTrampaMin2 = 400.0f;     // 20 squared
constexpr float kTrampaMax2 = 65025.0f;   // 255 squared
constexpr int32_t TIPO_COMIDA_PERRO = INFO_ESPECIAL_COMIDA_PERRO;

// A null sector gives false, so a pointer off every sector counts as an invalid point.
bool NiAguaNiSubmarino(const CSector* s) { return s && !s->EsAgua() && !s->EsSubmarino(); }

// A throw of tobacco or dog food: the member carries it, the point is walkable, and the throw
// reaches it in his scenario or, while he looks out of a transfer, in the scenario he sees.
bool LanzamientoValido(const TInfoPickVisor& info, const CBicho& actor, int32_t iTipoObjeto) {
  // A true result guarantees a non-null sector, which the tobacco and dog food tests rely on when
  // they dereference info.pSector after the &&.
  const CSector* s = info.pSector;
  if (!s || !actor.ContieneTipo(iTipoObjeto) || !s->EsTransitable() || !Info(&actor)) return false;
  auto* pTirador = const_cast<CBicho*>(&actor);
  const int32_t iEscenario = s->GetIndiceEscenario();
  // A member using a transfer is judged by the scenario he looks at, not the one he stands in, and
  // the throw test then needs that scenario's index too.
  if (Info(&actor)->m_pTransferEnUso) {
    const int32_t iMirado = actor.GetEscenarioMirado();
    return iEscenario == iMirado && PuedeLanzarTabacoPosDeOtroEscenario(pTirador, info.vMundo, iMirado, 0);
  }
  return iEscenario == actor.m_iEscenario && PuedeLanzarTabacoPos(pTirador, info.vMundo, 0);
}

// The order's point: the pointed one; a right click's kind-1 verb off every sector takes the
// member's own place (its packed form needs a sector, and the cancel reads no point).
void ConPunto(TOrdenUsuario& o, TVerbo eVerbo, const TInfoPickVisor* pInfo, const CBicho& actor) {
  // The verb is set whatever the pointer hits. With neither a pointed sector nor a matching verb
  // row, the order keeps its default point.
  o.eVerbo = eVerbo;
  if (pInfo && pInfo->pSector) {
    o.u.pos = {pInfo->vMundo, pInfo->pSector};
    return;
  }
  const TFilaVerbo* f = GetFilaVerbo(eVerbo);
  if (f && f->iTipoArgumento == 1 && !f->bPermitirSectorNulo) o.u.pos = actor.m_Pos;
}

}  // namespace

int32_t CCursorPosicionSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  return pInfo && pActor && PuntoValido(*pInfo, *pActor) ? m_Posicion.iValido : m_Posicion.iNoValido;
}

void CCursorPosicionSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  // A double click counts as a left press unless the row says NADA; then it goes to OtroEvento, as
  // does a right release whose verb is V_NULO.
  const bool bIzquierdo = iCodigo == EVI_LBUTTONDOWN || (iCodigo == EVI_LBUTTONDBLCLK && m_Posicion.eDoble != TD::NADA);
  if (iCodigo == EVI_RBUTTONUP && m_Posicion.eDerecho != V_NULO) {
    ConPunto(o, m_Posicion.eDerecho, pInfo, *pActor);
  } else if (bIzquierdo && pInfo) {
    // The point is tested afresh here instead of trusting the last graphic drawn, since the member
    // or the pointer may have changed since.
    if (PuntoValido(*pInfo, *pActor))
      ConPunto(o, Verbo(*pActor, *pInfo), pInfo, *pActor);
    else if (m_Posicion.bAnda)
      OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
    // This follows both branches, so a double click also runs on the fallback walk: with the
    // shovel, double-clicking ground that cannot be dug sends V_VETE_A_PUNTO with sub-kind 1.
    if (iCodigo == EVI_LBUTTONDBLCLK && m_Posicion.eDoble == TD::CORRIENDO) o.iSubtipo = 1;
  } else {
    OtroEvento(iCodigo, o);
  }
  EnviaOrden(o);
}

// Row order is valid graphic, invalid graphic, verb, double click, right release, exit rule, walk
// on an invalid point. Here a double click runs and the right release sends V_DEJA_DE_IR.
CCursorSenueloSimple::CCursorSenueloSimple()
    : CCursorPosicionSimple({162, 163, V_PON_SENUELO, TD::CORRIENDO, V_DEJA_DE_IR, TSalida::ESTANDAR, false}) {}
bool CCursorSenueloSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return NiAguaNiSubmarino(info.pSector);
}

CCursorMunecoSimple::CCursorMunecoSimple()
    : CCursorPosicionSimple({160, 161, V_USA_MUNECO, TD::NADA, V_NULO, TSalida::SIEMPRE, false}) {}
bool CCursorMunecoSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return info.pSector && info.pSector->EsTransitable() && !info.pSector->EsAgua();
}

CCursorCepoSimple::CCursorCepoSimple()
    : CCursorPosicionSimple({141, 142, V_PON_CEPO, TD::CORRIENDO, V_DEJA_DE_IR, TSalida::ESTANDAR, false}) {}
bool CCursorCepoSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return NiAguaNiSubmarino(info.pSector);
}

// The final true makes a click on ground that cannot be dug an order to walk there instead of no
// action.
CCursorPalaSimple::CCursorPalaSimple()
    : CCursorPosicionSimple({143, 144, V_EXCAVA_TRAMPA_FOSO, TD::CORRIENDO, V_DEJA_DE_IR, TSalida::ESTANDAR, true}) {}
bool CCursorPalaSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return info.pSector && info.pSector->EsEnterrable();
}

CCursorEnterrarseSimple::CCursorEnterrarseSimple()
    : CCursorPosicionSimple({107, 108, V_ENTIERRATE, TD::CORRIENDO, V_DEJA_DE_IR, TSalida::ESTANDAR, true}) {}
bool CCursorEnterrarseSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return info.pSector && info.pSector->EsEnterrable();
}
// The choice is made from the member's state at the click: in FST_LLEVANDO_ALGO the same point
// gets V_ENTIERRA_MUERTO, otherwise V_ENTIERRATE.
TVerbo CCursorEnterrarseSimple::Verbo(const CBicho& actor, const TInfoPickVisor&) const {
  return actor.m_eEstadoFisico == FST_LLEVANDO_ALGO ? V_ENTIERRA_MUERTO : V_ENTIERRATE;
}

CCursorTabacoSimple::CCursorTabacoSimple()
    : CCursorPosicionSimple({129, 130, V_LANZARTABACO, TD::NADA, V_NULO, TSalida::SIEMPRE, false}) {}
bool CCursorTabacoSimple::PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const {
  return LanzamientoValido(info, actor, INFO_ESPECIAL_TABACO) && !info.pSector->EsAgua();
}

CCursorComidaPerroSimple::CCursorComidaPerroSimple()
    : CCursorPosicionSimple({123, 124, V_LANZARCOMIDAPERRO, TD::NADA, V_NULO, TSalida::ESTANDAR, false}) {}
int32_t CCursorComidaPerroSimple::Init() {
  Desactiva();
  return CursorLogicoSimple::Init();
}
bool CCursorComidaPerroSimple::PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const {
  return LanzamientoValido(info, actor, TIPO_COMIDA_PERRO) && !info.pSector->EsAgua();
}

CCursorMolotovSimple::CCursorMolotovSimple()
    : CCursorPosicionSimple({117, 118, V_LANZA_MOLOTOV, TD::NADA, V_NULO, TSalida::SIEMPRE, false}) {}
// A carried molotov thrown on the member's sector map, as far as a grenade reaches.
bool CCursorMolotovSimple::PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const {
  // Both sectors are checked before their maps are compared. Unlike tobacco there is no case for a
  // member looking out of a transfer: the target must share the map he stands on.
  const CSector* s = info.pSector;
  return s && actor.ContieneTipo(INFO_ESPECIAL_MOLOTOV) && actor.m_Pos.pSector &&
         s->m_pMapa == actor.m_Pos.pSector->m_pMapa &&
         PuedeDispararGranadaPos(const_cast<CBicho*>(&actor), info.vMundo, 0);
}

// Both graphics are 1, so the picture does not show whether the point is valid; a press outside
// water still sends no dive.
CCursorBucearSimple::CCursorBucearSimple()
    : CCursorPosicionSimple({1, 1, V_BUCEA_A_PUNTO, TD::CORRIENDO, V_PARA_BUCEAR, TSalida::SIEMPRE, false}) {}
bool CCursorBucearSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return info.pSector && (info.pSector->EsAgua() || info.pSector->EsSubmarino());
}

// COMO_IZQUIERDO makes a double click send the same order as a press, without the run sub-kind.
CCursorVigilarZonaSimple::CCursorVigilarZonaSimple()
    : CCursorPosicionSimple({20, 20, V_VIGILA_ZONA, TD::COMO_IZQUIERDO, V_VIGILA_COMO_ESTES, TSalida::SIEMPRE, false}) {}
bool CCursorVigilarZonaSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return info.pSector != nullptr;
}

CCursorGirarVigilarSimple::CCursorGirarVigilarSimple()
    : CCursorPosicionSimple({67, 67, V_VIGILA_ZONA, TD::NADA, V_NULO, TSalida::SIEMPRE, false}) {}
// The scenario the member watches: his own, or through the window he looks out of, his dummy's.
bool CCursorGirarVigilarSimple::PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const {
  // Both the window and the dummy must be set for the dummy's scenario to count; with either one
  // null the member's own scenario is used.
  if (!info.pSector) return false;
  const int32_t iVigilado =
      actor.m_pVentanaMirada && actor.m_pDummy ? actor.m_pDummy->GetIndiceEscenario() : actor.m_iEscenario;
  return info.pSector->GetIndiceEscenario() == iVigilado;
}
// The cancel goes out on the right press and carries no point; the right release does nothing
// because the row's right verb is V_NULO.
void CCursorGirarVigilarSimple::OtroEvento(int32_t iCodigo, TOrdenUsuario& o) const {
  if (iCodigo == EVI_RBUTTONDOWN) o.eVerbo = V_DEJA_DE_IR;
}
// Each move over a sector sends a turn order without asking PuntoValido, so the scenario limit
// applies to the watch click but not to the turning.
void CCursorGirarVigilarSimple::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  if (!pInfo || !pInfo->pSector || !pActor) return;
  TOrdenUsuario o;
  OrdenAPunto(o, V_GIRA_HACIA_POSICION, pInfo);
  EnviaOrden(o);
}

CCursorMirarEspiaSimple::CCursorMirarEspiaSimple()
    : CCursorPosicionSimple({151, 151, V_ORDENA_MIRAR, TD::COMO_IZQUIERDO, V_NULO, TSalida::SIEMPRE, false}) {}
int32_t CCursorMirarEspiaSimple::Init() {
  // When PrimerInit refuses, the method returns 1 before Desactiva, leaving the cursor's present
  // state untouched.
  if (!PrimerInit(*this, "MirarEspia")) return 1;
  Desactiva();
  return CursorLogicoSimple::Init();
}
bool CCursorMirarEspiaSimple::PuntoValido(const TInfoPickVisor& info, const CBicho&) const {
  return info.pSector != nullptr;
}

// ---- id 75 ----

namespace {

// The named value's index, looked up by the one Init of a program run; a missing entry is said
// then and counts as 0.
int32_t IndiceDistanciaOrdenar() {
  // A missing parameter table gives -1 just like a missing entry, so the caller has one failure
  // case, and an index of 0 or more implies the table exists.
  const int32_t i = g_pParametrosGlobales ? g_pParametrosGlobales->FindDatoPorNombre("MAXDISTANCIAORDENAR_2") : -1;
  if (i < 0)
    GLOG("WAR: CursorLogico VeAPuntoEspia: falta MAXDISTANCIAORDENAR_2 en PARGLOBAL.DAT; el espia no envia a nadie\n");
  return i;
}

}  // namespace

CCursorVeAPuntoEspiaSimple::CCursorVeAPuntoEspiaSimple()
    : CCursorPosicionSimple({152, 153, V_ORDENA_IR_A_PUNTO, TD::COMO_IZQUIERDO, V_NULO, TSalida::SIEMPRE, false}) {}

int32_t CCursorVeAPuntoEspiaSimple::Init() {
  if (!PrimerInit(*this, "VeAPuntoEspia")) return 1;
  // Desactiva zeroes the limit, so it has to run before the new value is stored below.
  Desactiva();
  CursorLogicoSimple::Init();
  const int32_t i = IndiceDistanciaOrdenar();
  const int32_t iValor = i >= 0 ? g_pParametrosGlobales->GetDato(i).iValor : 0;
  // Negative values become 0 before the cast; otherwise -1 would turn into 4294967295 and let
  // nearly every point through. A limit of 0 refuses every point, because 0 is never greater than
  // an unsigned distance.
  m_uDistanciaMaxima2 = static_cast<uint32_t>(iValor < 0 ? 0 : iValor);
  return 0;
}

bool CCursorVeAPuntoEspiaSimple::Desactiva() {
  m_uDistanciaMaxima2 = 0;
  return CursorLogicoSimple::Desactiva();
}

// A point closer than the limit: the squared distance compared as a non-negative integer.
bool CCursorVeAPuntoEspiaSimple::PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const {
  if (!info.pSector) return false;
  const double d2 = Distancia2(actor.m_Pos.vPos, info.vMundo);
  // The cap avoids converting a double that does not fit in 32 bits, which is undefined. The
  // fraction is dropped: with a limit of 10000, a squared distance of 9999.8 becomes 9999 and
  // passes, while 10000 is refused.
  const uint32_t u = d2 >= 4294967295.0 ? 0xffffffffu : static_cast<uint32_t>(d2);
  return m_uDistanciaMaxima2 > u;
}

int32_t CCursorVeAPuntoEspiaSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Clearing before a load means that a failed base load, or a cursor saved uninitialised, leaves
  // a limit of 0 and not a stale one. The limit follows the base data in the stream, in the same
  // place for saving and loading.
  if (!bGraba) m_uDistanciaMaxima2 = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_uDistanciaMaxima2);
  return c.Bien() ? 0 : 1;
}

// ---- id 73 ----

CCursorCableTrampaSimple::CCursorCableTrampaSimple()
    : CCursorPosicionSimple(
          {148, 149, V_TIENDE_TRAMPA_CABLE, TD::CORRIENDO, V_ANULA_TENDER_TRAMPA_CABLE, TSalida::SIEMPRE, false}) {}

// 147 marks the first point; 148 a second point 20 to 255 away over open, unwired ground; 149 none.
int32_t CCursorCableTrampaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  // This graphic is also the decision: PuntoValido and Verbo below read its 147, 148 and 149, so a
  // changed number must change in all three and in the constructor's row.
  CSector* s = SectorApuntado(pInfo);
  if (!s || !pActor || !pActor->m_Pos.pSector) return 149;
  if (s->GetIndiceEscenario() != pActor->m_Pos.pSector->GetIndiceEscenario()) return 149;
  const TInfoAliado* a = Info(pActor);
  // A member without a record is treated as having no first point yet. The first point needs just
  // a sector in his scenario; distance and ground are tested for the second.
  if (!a || !(a->m_uEstado & EST_PRIMER_PUNTO)) return 147;
  const TDescriptorPos& p = a->m_PosPendiente;
  const float d2 = Distancia2(p.vPos, pInfo->vMundo);
  // The cheap tests come before the line trace, which also needs the first point's sector. Points
  // 100 apart give 10000 and go on to the trace; 300 apart give 90000 and stop here. The negated
  // form also refuses a NaN distance.
  if (!(d2 < kTrampaMax2) || !(d2 > kTrampaMin2) || !p.pSector) return 149;
  const bool bLibre = TrazaLineaFlags(p.vPos, pInfo->vMundo, p.pSector, SECTOR_TRANSITABLE,
                                      SECTOR_DEJAN_HUELLAS | SECTOR_ALAMBRADA, nullptr, nullptr);
  return bLibre ? 148 : 149;
}

bool CCursorCableTrampaSimple::PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const {
  return GetCursorGrafico(&info, &actor) != 149;
}

TVerbo CCursorCableTrampaSimple::Verbo(const CBicho& actor, const TInfoPickVisor& info) const {
  // The click handler calls this after PuntoValido has ruled out 149, so anything but 147 means a
  // good second point. The first press thus records a point, and once EST_PRIMER_PUNTO is set a
  // valid press lays the wire.
  return GetCursorGrafico(&info, &actor) == 147 ? V_RECUERDA_PUNTO_TRAMPA_CABLE : V_TIENDE_TRAMPA_CABLE;
}
