// The world's small services: scenario queries, sight colours, background elements, the
// registers other subsystems fill, and the placement operations of ladders and pickers.
#include <cmath>
#include <cstdlib>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/TraceLine.h"
#include "Utils/Angulos.h"

// ---- Scenarios ----

IEscenario* CMundo::GetEscenario(int32_t i) { return m_pGestorEscenarios ? m_pGestorEscenarios->GetEscenario(i) : nullptr; }

// The wrappers of this section answer neutrally while there is no scenario manager: null for
// pointers, -1 for indices, 0 for the count. Callers need no test of their own before asking.
int32_t CMundo::GetIndiceEscenario(const char* szNombre) {
  return m_pGestorEscenarios && szNombre ? m_pGestorEscenarios->GetIndice(szNombre) : -1;
}

const char* CMundo::GetNombreEscenario(int32_t i) { return m_pGestorEscenarios ? m_pGestorEscenarios->GetNombre(i) : nullptr; }

int32_t CMundo::GetNumEscenarios() const { return m_pGestorEscenarios ? m_pGestorEscenarios->GetNumEscenarios() : 0; }

GEFondo3D* CMundo::GetFondo(int32_t i) const { return m_pGestorEscenarios ? m_pGestorEscenarios->GetFondo(i) : nullptr; }

int32_t CMundo::GetIndiceCambioMapa(int32_t iEscenario, const char* szNombre) const {
  return m_pGestorEscenarios ? m_pGestorEscenarios->GetCambioMapa(iEscenario, szNombre) : -1;
}

void CMundo::AplicaCambioMapa(int32_t iEscenario, int32_t iCambio, bool bActiva) {
  if (m_pGestorEscenarios) m_pGestorEscenarios->ConmutaCambioMapa(iEscenario, iCambio, bActiva);
}

int32_t CMundo::GetEscenarioSalidaBuceo(int32_t i) { return m_pGestorEscenarios ? m_pGestorEscenarios->GetSalidaBuceo(i) : -1; }

int32_t CMundo::GetEscenarioDestinoBuceo(const CSector* pSector) {
  // Without a sector there is no scenario to ask about, so even the scenario's default destination
  // is not tried.
  if (!pSector || !m_pGestorEscenarios) return -1;
  const int32_t s = pSector->GetIndiceEscenario();
  int32_t iDestino = -1;
  // Zones are walked to the end, so the last one holding the sector decides. If two zones with
  // destinations 3 and 5 both hold it, the answer is 5.
  for (int32_t k = 0, n = m_pGestorEscenarios->GetNumZonasBuceo(s); k < n; ++k) {
    const int32_t iZona = m_pGestorEscenarios->GetZonaBuceo(s, k);
    // The sign is tested before the cast; a negative zone would otherwise turn into a huge
    // unsigned number.
    if (iZona >= 0 && pSector->EnZona(static_cast<uint32_t>(iZona))) iDestino = m_pGestorEscenarios->GetDestinoZonaBuceo(s, k);
  }
  // The scenario's general destination is used when no zone holds the sector, or when the deciding
  // zone's own destination is -1.
  return iDestino != -1 ? iDestino : m_pGestorEscenarios->GetDestinoBuceo(s);
}

void* CMundo::GetDatosEscenarios() { return m_pGestorEscenarios ? m_pGestorEscenarios->GetDatosEscenarios() : nullptr; }

uint32_t CMundo::GetColorVista(int32_t iEscenario, int32_t k) {
  // This range test also protects the array read at the end. An index outside it gives colour 0.
  if (k < 0 || k >= NUM_COLORES_VISTA) return 0;
  uint32_t uColor = 0;
  // A colour set by the scenario goes before the world's own; the latter is used when the manager
  // is absent or reports none.
  if (m_pGestorEscenarios && m_pGestorEscenarios->GetColorVista(iEscenario, k, uColor)) return uColor;
  return m_auColorVista[k];
}

int32_t CMundo::BuscaElementoFondo(int32_t iEscenario, const char* szNombre) {
  return m_pGestorEscenarios && szNombre ? m_pGestorEscenarios->BuscaElementoFondo(iEscenario, szNombre) : -1;
}

void CMundo::SetEstadoElementoFondo(int32_t iEscenario, int32_t iElemento, int32_t iEstado) {
  // A negative element is ignored, which lets the by-name variant pass on the -1 of a failed
  // search without checking it.
  if (m_pGestorEscenarios && iElemento >= 0) m_pGestorEscenarios->SetEstadoElementoFondo(iEscenario, iElemento, iEstado);
}

void CMundo::SetEstadoElementoFondoPorNombre(int32_t iEscenario, const char* szNombre, int32_t iEstado) {
  SetEstadoElementoFondo(iEscenario, BuscaElementoFondo(iEscenario, szNombre), iEstado);
}

// ---- Registers ----

int32_t CMundo::MeteEnListaEscenario(IBicho* pBicho) {
  // The list is picked by the unit's current scenario, with both bounds checked. The result is 0
  // on success and 1 on failure, as in the other int32_t registers below.
  if (!m_bInicializado || !pBicho || pBicho->m_iEscenario < 0 ||
      static_cast<uint32_t>(pBicho->m_iEscenario) >= m_uNumListasEscenario)
    return 1;
  return m_pListasEscenario[pBicho->m_iEscenario].Anade(pBicho) ? 0 : 1;
}

int32_t CMundo::SacaDeListaEscenario(IBicho* pBicho) {
  // The unit must still carry the scenario it was entered under. If m_iEscenario changes first,
  // the search goes to another list, returns 1 and leaves the unit in the old one.
  if (!m_bInicializado || !pBicho || pBicho->m_iEscenario < 0 ||
      static_cast<uint32_t>(pBicho->m_iEscenario) >= m_uNumListasEscenario)
    return 1;
  return m_pListasEscenario[pBicho->m_iEscenario].BorraElemento(pBicho) ? 0 : 1;
}

IBicho* CMundo::BuscaEnListaEscenario(const CSector* pSector) {
  if (!m_bInicializado || !pSector) return nullptr;
  const int32_t s = pSector->GetIndiceEscenario();
  if (s < 0 || static_cast<uint32_t>(s) >= m_uNumListasEscenario) return nullptr;
  CLista<IBicho*>& lista = m_pListasEscenario[s];
  // Only units registered in the scenario's list are seen, and the first one standing in the
  // sector is returned.
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n))
    if (n->m_Elemento->m_Pos.pSector == pSector) return n->m_Elemento;
  return nullptr;
}

bool CMundo::MeteAccesoEscala(CSector* pSector, IBicho* pBicho) {
  return m_bInicializado && pSector && pBicho && m_SectoresBichos.Mete(pSector, pBicho);
}

bool CMundo::SacaAccesoEscala(CSector* pSector, IBicho* pBicho) {
  return m_bInicializado && pSector && pBicho && m_SectoresBichos.Saca(pSector, pBicho);
}

CLista<IBicho*>* CMundo::BuscaAccesosEscala(const CSector* pSector) {
  // Null also stands for a world not yet initialised or a missing sector, so the result must be
  // tested before it is walked.
  return m_bInicializado && pSector ? m_SectoresBichos.Lista(pSector) : nullptr;
}

IBicho* CMundo::BuscaEscalaDeAcceso(const CSector* pSector, int32_t i) {
  CLista<IBicho*>* l = BuscaAccesosEscala(pSector);
  int32_t k = 0;
  // Position i counts from 0. A negative i ends the loop at once, and one past the end gives null:
  // with two ladders, 0 and 1 are valid and 2 is not.
  for (auto* n = l ? l->Primero() : nullptr; n && i >= 0; n = l->Siguiente(n), ++k)
    if (k == i) return n->m_Elemento;
  return nullptr;
}

void CMundo::AnadeVolumenPuerta(void* pVolumen) {
  if (pVolumen) m_lVolumenesPuerta.Anade(pVolumen);
}

void CMundo::QuitaVolumenPuerta(void* pVolumen) { m_lVolumenesPuerta.BorraElemento(pVolumen); }

int32_t CMundo::MeteAliadoScript(IBicho* pBicho) {
  // A unit already registered is refused with 1, so the list holds it once and a single
  // SacaAliadoScript removes it.
  if (!pBicho || m_lAliadosScript.Busca(pBicho)) return 1;
  return m_lAliadosScript.Anade(pBicho) ? 0 : 1;
}

int32_t CMundo::SacaAliadoScript(IBicho* pBicho) { return pBicho && m_lAliadosScript.BorraElemento(pBicho) ? 0 : 1; }

void CMundo::MarcaTiposEnJuego() {
  // The table is rebuilt from nothing, so types marked earlier through MarcaTipoEnJuego are lost
  // unless a unit found below marks them again.
  for (uint8_t& b : m_abTiposEnJuego) b = 0;
  // One of these bits is enough to leave a unit out, whatever else is set: flags 0x3 are skipped
  // because of 0x1, while 0x2 passes.
  constexpr uint32_t kExcluidos = 0x1 | 0x10000 | 0x80000 | 0x100000;
  // Only the list itself is walked, not its pending operations, so a unit still queued to enter is
  // not counted.
  for (auto* n = m_lBichos.m_Lista.Primero(); n; n = m_lBichos.m_Lista.Siguiente(n)) {
    const IBicho* pBicho = n->m_Elemento;
    if (pBicho->m_uFlagsCogible == 0 || (pBicho->m_uFlagsCogible & kExcluidos)) continue;
    const IBicho* pDueno = pBicho->m_pContenidoEn;
    const int32_t iComando = pDueno ? GetIndiceComando(pDueno) : 0;
    // A unit held by no other always counts. A held one counts unless its holder's command index
    // is 0 or 9.
    if (!pDueno || (iComando != 0 && iComando != 9)) MarcaTipoEnJuego(pBicho->m_eTipoInfoEspecial);
  }
}

void CMundo::MarcaTipoEnJuego(int32_t iTipo) {
  // A type outside the table is dropped silently; TipoEnJuego answers false for it.
  if (iTipo >= 0 && iTipo < NUM_TIPOS_EN_JUEGO) m_abTiposEnJuego[iTipo] = 1;
}

bool CMundo::TipoEnJuego(int32_t iTipo) const {
  return iTipo >= 0 && iTipo < NUM_TIPOS_EN_JUEGO && m_abTiposEnJuego[iTipo] != 0;
}

void CMundo::MarcaObjetoEspecialMostrado(int32_t iTipo) {
  // A separate array from the one above: MarcaTiposEnJuego does not clear it.
  if (iTipo >= 0 && iTipo < NUM_TIPOS_EN_JUEGO) m_abObjetosEspecialesMostrados[iTipo] = 1;
}

bool CMundo::ObjetoEspecialMostrado(int32_t iTipo) const {
  return iTipo >= 0 && iTipo < NUM_TIPOS_EN_JUEGO && m_abObjetosEspecialesMostrados[iTipo] != 0;
}

// ---- Placement ----

namespace {

float Longitud(const CLadoSector& l) { return std::sqrt(l.m_fDx * l.m_fDx + l.m_fDy * l.m_fDy); }

// The side's normal into its own sector (the inside lies to the left of a side), unit length.
TVector2 NormalInterior(const CLadoSector& l) {
  // The side's direction turned a quarter to the left: (10, 0) gives (0, 1). A side without length
  // gives a zero vector, so an offset along it moves nothing.
  const float f = Longitud(l);
  return f > 0.0f ? TVector2{-l.m_fDy / f, l.m_fDx / f} : TVector2{0.0f, 0.0f};
}

// The point of the side nearest to p, kept at least 12 from both ends (the middle of a side
// shorter than 24); its parameter along the side in *pT.
TVector2 PuntoEnLadoConMargen(const CLadoSector& l, const TVector2& p, float* pT = nullptr) {
  const float fLong = Longitud(l);
  // Kept for a side without length, where any parameter yields its first point.
  float t = 0.5f;
  if (fLong > 0.0f) {
    // Below 24 the two margins of 12 would overlap and leave no valid stretch.
    if (fLong < 24.0f) {
      t = 0.5f;
    } else {
      // Here d is a distance from the first point, not a fraction. On a side 100 long, a
      // projection at 5 is raised to 12 (t = 0.12) and one at 95 lowered to 88 (t = 0.88).
      float d = ((p.x - l.m_pPunto1->x) * l.m_fDx + (p.y - l.m_pPunto1->y) * l.m_fDy) / fLong;
      d = d < 12.0f ? 12.0f : (d > fLong - 12.0f ? fLong - 12.0f : d);
      t = d / fLong;
    }
  }
  if (pT) *pT = t;
  return {l.m_pPunto1->x + t * l.m_fDx, l.m_pPunto1->y + t * l.m_fDy};
}

// The y difference goes first, as in atan2.
uint32_t AnguloHacia(float dx, float dy) { return det::angle_from_atan2(dy, dx); }

}  // namespace

int32_t CMundo::PuntoFrenteALado(const CLadoSector* pLado, const TVector3& vPunto, float fDistancia, TVector3* pPos) {
  // On failure the output keeps its former value.
  if (!pLado || !pLado->m_pSector || !pPos) return 1;
  const CSector* pSector = pLado->m_pSector;
  const TVector2 n = NormalInterior(*pLado);
  // The full distance is tried first. When it overshoots the sector, the point goes halfway to the
  // exit instead: asking for 10 in a sector 6 deep there gives 3.
  TVector2 q{vPunto.x + n.x * fDistancia, vPunto.y + n.y * fDistancia};
  if (!pSector->ContienePunto2D(q)) {
    CLadoSector* pSalida = nullptr;
    const float t = DistanciaASalidaSector(pSector, {vPunto.x, vPunto.y}, n, &pSalida);
    const float fMitad = t > 0.0f ? t * 0.5f : 0.0f;
    q = {vPunto.x + n.x * fMitad, vPunto.y + n.y * fMitad};
  }
  *pPos = {q.x, q.y, pSector->GetAltura(q.x, q.y)};
  return 0;
}

int32_t CMundo::PuntoJuntoALado(const CLadoSector* pLado, const TVector3& vDesde, TVector3* pPos, CSector** ppSector,
                                uint32_t* pAngulo) {
  // The twin is the same edge seen from the neighbouring sector, so its inner normal points away
  // from the starting side. A side without a twin has nothing beyond it, and the call fails.
  const CLadoSector* pGemelo = pLado ? pLado->m_pGemelo : nullptr;
  if (!pGemelo || !pGemelo->m_pSector) return 1;
  const TVector2 p = PuntoEnLadoConMargen(*pGemelo, {vDesde.x, vDesde.y});
  TVector3 vPos;
  CSector* pSector = nullptr;
  if (pGemelo->m_pSector->EsValla()) {
    // Across the fence sector to the side it is left through; the unit stands beyond it.
    const TVector2 n = NormalInterior(*pGemelo);
    CLadoSector* pSalida = nullptr;
    const float t = DistanciaASalidaSector(pGemelo->m_pSector, p, n, &pSalida);
    // The fence must be left through a side that has a sector behind it; otherwise there is no
    // place to stand.
    if (!pSalida || t == SIN_CORTE || !pSalida->m_pGemelo || !pSalida->m_pVecino) return 1;
    // The zero height is harmless: PuntoFrenteALado reads only x and y and takes the height from
    // its sector.
    const TVector3 vSalida{p.x + n.x * t, p.y + n.y * t, 0.0f};
    // The exit side's twin is used so that the offset of 10 goes on outwards, not back into the
    // fence.
    if (PuntoFrenteALado(pSalida->m_pGemelo, vSalida, 10.0f, &vPos) != 0) return 1;
    pSector = pSalida->m_pVecino;
  } else {
    if (PuntoFrenteALado(pGemelo, {p.x, p.y, 0.0f}, 10.0f, &vPos) != 0) return 1;
    pSector = pGemelo->m_pSector;
  }
  vPos.z = pSector->GetAltura(vPos.x, vPos.y);
  // The outputs are optional and are written only once nothing can fail any more, so a result of 1
  // leaves them untouched.
  if (pPos) *pPos = vPos;
  if (ppSector) *ppSector = pSector;
  // The direction is (dy, -dx) of the twin, the opposite of its inner normal, so the unit faces
  // back towards the side. For a twin (10, 0) the normal is (0, 1) and the facing (0, -1).
  if (pAngulo) *pAngulo = det::angle_from_atan2(-pGemelo->m_fDx, pGemelo->m_fDy);
  return 0;
}

int32_t CMundo::PuntoDespliegueEscala(const CLadoSector* pLado, const TVector3& vPosBicho, TVector3* pPos,
                                      CSector** ppSector, uint32_t* pAngulo) {
  if (!pLado || !pLado->PuedeDesplegarEscala()) return 1;
  return PuntoJuntoALado(pLado, vPosBicho, pPos, ppSector, pAngulo);
}

int32_t CMundo::PuntoUsoEscala(IBicho* pBicho, TVector3* pPos, CSector** ppSector, uint32_t* pAngulo) {
  // The unit passed in is the ladder itself: its own data gives the side, and its own position is
  // the start of the search. A non-null side implies that the data exists.
  const TInfoEscala* pInfo = InfoEscalaDe(pBicho);
  const CLadoSector* pLado = pInfo ? pInfo->pParedSubida : nullptr;
  if (!pLado || !pLado->EscalaDesplegadaLibre()) return 1;
  return PuntoJuntoALado(pLado, pBicho->m_Pos.vPos, pPos, ppSector, pAngulo);
}

int32_t CMundo::ReposicionaEscalaEnLado(const CLadoSector* pLado, IBicho* pBicho, IBicho* pEscala) {
  if (!pLado || !pBicho || !InfoEscalaDe(pEscala)) return 1;
  // The point of the side nearest to the unit, its height interpolated along the side.
  const float fLong2 = pLado->m_fDx * pLado->m_fDx + pLado->m_fDy * pLado->m_fDy;
  float t = 0.0f;
  if (fLong2 > 0.0f) {
    // Dividing by the squared length gives the fraction directly: on a side (10, 0), a unit 4
    // along it gives 40 / 100 = 0.4.
    t = ((pBicho->m_Pos.vPos.x - pLado->m_pPunto1->x) * pLado->m_fDx +
         (pBicho->m_Pos.vPos.y - pLado->m_pPunto1->y) * pLado->m_fDy) /
        fLong2;
    // Unlike PuntoEnLadoConMargen this keeps no margin, so a unit beyond an end places the ladder
    // exactly at that end.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  }
  TVector3 vPunto{pLado->m_pPunto1->x + t * pLado->m_fDx, pLado->m_pPunto1->y + t * pLado->m_fDy,
                  pLado->m_fAltura1 + t * (pLado->m_fAltura2 - pLado->m_fAltura1)};
  // Lives on this stack frame and travels by address, so the receiver may use it only during the
  // call.
  TReposicionEscala r{const_cast<CLadoSector*>(pLado), vPunto};
  // The new place is sent before the order to unroll, so the ladder already has its side and point
  // when the second message arrives. That one carries the unit.
  pEscala->RecibeMensaje(MSG_REPOSICIONAESCALA, reinterpret_cast<intptr_t>(&r));
  pEscala->RecibeMensaje(MSG_DESENROLLATE, reinterpret_cast<intptr_t>(pBicho));
  return 0;
}

int32_t CMundo::ReposicionaEscalaEnVentana(IBicho* pBicho, IBicho* pVentana, IBicho* pEscala) {
  // Both types are checked because the messages carry bare pointers, which tell the receiver
  // nothing about what they point to.
  if (!pBicho || !pVentana || pVentana->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !pEscala ||
      pEscala->m_eTipoInfoEspecial != INFO_ESPECIAL_ESCALA_PORTATIL)
    return 1;
  TReposicionEscalaVentana r{pVentana};
  pEscala->RecibeMensaje(MSG_REPOSICIONAESCALA_EN_VENTANA, reinterpret_cast<intptr_t>(&r));
  pEscala->RecibeMensaje(MSG_DESENROLLATE, reinterpret_cast<intptr_t>(pBicho));
  return 0;
}

int32_t CMundo::GetPuntoEscalaDesenrollable(const IBicho* pEscala, TVector3* pPunto, CSector** ppSector,
                                            uint32_t* pAngulo) const {
  // The type is read only after the null test, and only a portable ladder goes on to have its data
  // asked for.
  const TInfoEscala* i = pEscala && pEscala->m_eTipoInfoEspecial == INFO_ESPECIAL_ESCALA_PORTATIL ? InfoEscalaDe(pEscala)
                                                                                                  : nullptr;
  // A rolled-up position without a sector counts as no position at all.
  if (!i || !i->posEnrollada.pSector) return 1;
  if (pPunto) *pPunto = {i->posEnrollada.x, i->posEnrollada.y, i->posEnrollada.z};
  if (ppSector) *ppSector = i->posEnrollada.pSector;
  if (pAngulo) *pAngulo = i->posEnrollada.uAngulo;
  return 0;
}

int32_t CMundo::EnrollaEscala(IBicho* pEscala, IBicho* pBicho) {
  if (!InfoEscalaDe(pEscala)) return 1;
  // The result 0 means the order was sent, not that the ladder obeyed it. The unit is passed on as
  // given.
  pEscala->RecibeMensaje(MSG_ENROLLATE, reinterpret_cast<intptr_t>(pBicho));
  return 0;
}

// ---- Candidate pickers ----

void CMundo::BuscaBichosCercanos(CLista<IBicho*>& lista, IBicho* pBicho, float fRadio, uint32_t uMascaraCursor,
                                 uint32_t uMascaraUsable, uint32_t uMascaraCogible) {
  if (!pBicho) return;
  const TVector3& a = pBicho->m_Pos.vPos;
  // Matches are appended and the caller's list is not emptied first. Only the selectable units are
  // candidates, without their pending operations.
  for (auto* n = m_lBichosSele.m_Lista.Primero(); n; n = m_lBichosSele.m_Lista.Siguiente(n)) {
    IBicho* pOtro = n->m_Elemento;
    if (pOtro == pBicho || pOtro->m_iEscenario != pBicho->m_iEscenario) continue;
    // One shared bit with any of the three masks is enough. A zero mask switches its own test off,
    // and three zero masks select nothing.
    if (!(pOtro->m_uFlagsCursor & uMascaraCursor) && !(pOtro->m_uFlagsUsable & uMascaraUsable) &&
        !(pOtro->m_uFlagsCogible & uMascaraCogible))
      continue;
    const TVector3& b = pOtro->m_Pos.vPos;
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    // Squares are compared to spare the root, height included, and the edge counts as inside: an
    // offset of (30, 40, 0) with radius 50 gives 2500 on both sides and passes.
    if (dx * dx + dy * dy + dz * dz > fRadio * fRadio) continue;
    // Without the service nothing counts as in front, and only the handling radius below can admit
    // a unit.
    const bool bDelante = g_ServiciosMundo.fnEnRegionFrontal && g_ServiciosMundo.fnEnRegionFrontal(a, pBicho->m_aAngulo, b);
    if (bDelante || pBicho->EstaEnRadioManejo(pOtro)) lista.Anade(pOtro);
  }
}

// The placed dummies of the unit's scenario within the radius in front of it (the unit's own
// dummy aside).
void CMundo::BuscaDummiesCercanos(CLista<CDummy*>& lista, IBicho* pBicho, float fRadio) {
  if (!pBicho) return;
  const TVector3& a = pBicho->m_Pos.vPos;
  for (auto* n = m_lDummiesActivos.m_Lista.Primero(); n; n = m_lDummiesActivos.m_Lista.Siguiente(n)) {
    CDummy* d = n->m_Elemento;
    if (!d || d->m_pBicho == pBicho || d->GetIndiceEscenario() != pBicho->m_iEscenario) continue;
    const TVector3& b = d->m_Pos.vPos;
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    if (dx * dx + dy * dy + dz * dz > fRadio * fRadio) continue;
    // There is no handling radius to fall back on here, so without the service no dummy is added.
    if (g_ServiciosMundo.fnEnRegionFrontal && g_ServiciosMundo.fnEnRegionFrontal(a, pBicho->m_aAngulo, b)) lista.Anade(d);
  }
}

void CMundo::BuscaVallasCercanas(std::vector<TAproximacion>& lista, const TVector3& vPos, const CSector* pSector,
                                 uint32_t aAngulo, float fAlcance) {
  // The service does the geometry; without it the list stays as the caller passed it.
  if (!pSector || !g_ServiciosMundo.fnAproximacionValla) return;
  const int32_t s = pSector->GetIndiceEscenario();
  for (auto* n = m_lBichos.m_Lista.Primero(); n; n = m_lBichos.m_Lista.Siguiente(n)) {
    IBicho* pValla = n->m_Elemento;
    // Fences are picked out of the full unit list by their type, since they need not be
    // selectable.
    if (pValla->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA || pValla->m_iEscenario != s) continue;
    // Starts zeroed for each candidate, so nothing carries over from the one before; it is stored
    // only when the service accepts.
    TAproximacion a{};
    if (g_ServiciosMundo.fnAproximacionValla(vPos, aAngulo, fAlcance, pValla, &a)) lista.push_back(a);
  }
}

void CMundo::BuscaFachadasCercanas(std::vector<TAproximacion>& lista, const TVector3& vPos, const CSector* pSector,
                                   uint32_t aAngulo, float fAlcance) {
  if (!pSector || !g_ServiciosMundo.fnAproximacionFachada) return;
  const int32_t s = pSector->GetIndiceEscenario();
  for (auto* n = m_lFachadas.Primero(); n; n = m_lFachadas.Siguiente(n)) {
    IFachada* pFachada = n->m_Elemento;
    if (pFachada->GetIndiceEscenario() != s) continue;
    TAproximacion a{};
    if (g_ServiciosMundo.fnAproximacionFachada(vPos, aAngulo, fAlcance, pFachada, &a)) lista.push_back(a);
  }
}

namespace {
// Whether the target lies within 45 degrees of the direction seen from the point, or within 90
// degrees when it is 70 units or nearer.
bool EnDireccion(const TVector3& vPunto, const TVector3& vObjetivo, uint32_t aDireccion) {
  const float dx = vObjetivo.x - vPunto.x, dy = vObjetivo.y - vPunto.y;
  const float fDist2 = dx * dx + dy * dy;
  // The unsigned subtraction wraps, and read as signed it gives the shorter turn: 0x10 minus
  // 0xFFFFFFF0 is 0x20. It is widened before taking the absolute value because 2147483648, the
  // half turn, does not fit in 32 bits.
  const int64_t iDif = std::llabs(static_cast<int64_t>(static_cast<int32_t>(AnguloHacia(dx, dy) - aDireccion)));
  // 4900 is 70 squared: an offset of (42, 56) gives exactly that and still gets the wider angle.
  // The angle limits themselves are excluded.
  return iDif < (fDist2 > 4900.0f ? int64_t{ANG_45} : int64_t{ANG_90});
}
}  // namespace

void CMundo::BuscaEnDireccion(CLista<IBicho*>& bichos, CLista<CDummy*>& dummies, const TVector3& vPunto,
                              const CSector* pSector, uint32_t aDireccion, uint32_t uMascaraCursor) {
  if (!pSector) return;
  const int32_t s = pSector->GetIndiceEscenario();
  for (auto* n = m_lBichosSele.m_Lista.Primero(); n; n = m_lBichosSele.m_Lista.Siguiente(n)) {
    IBicho* pBicho = n->m_Elemento;
    // The mask is tested on the unit alone, so a unit that fails it keeps its dummy out as well.
    if (!(pBicho->m_uFlagsCursor & uMascaraCursor)) continue;
    // No continue follows a miss: the dummy is judged by its own scenario and position, so it can
    // be found when its unit is not, and the reverse. Distance sets no limit here.
    if (pBicho->m_iEscenario == s && EnDireccion(vPunto, pBicho->m_Pos.vPos, aDireccion)) bichos.Anade(pBicho);
    CDummy* pDummy = pBicho->m_pDummy;
    if (pDummy && (pDummy->m_uFlags & CDummy::FL_DUMMY_ACTIVO) && pDummy->GetIndiceEscenario() == s &&
        EnDireccion(vPunto, pDummy->m_Pos.vPos, aDireccion))
      dummies.Anade(pDummy);
  }
}
