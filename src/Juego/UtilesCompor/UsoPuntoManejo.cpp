// The handling-point user: computing the point, walking there, following a moving target.
#include "Juego/UtilesCompor/UsoPuntoManejo.h"

#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/PathTool.h"

namespace {

// How a usage kind turns the target (and its descriptor kind) into a point.
enum TRegla : uint8_t {
  FALLA,         // no point
  POSICION,      // the target's own position and sector
  POS_ANGULO,    // the same, the point angle from the target's and the descriptor's
  SOLIDO,        // beside the target's solid outline, toward the owner
  APROX_SIN,     // approach search without line test
  APROX_CON,     // approach search with line test
  ASIENTO,       // seat choice among the descriptor's boarding entries
  ASIENTO_MIXTO, // the same, classing entries by whether the owner's motor takes them when it takes some only
  ASIENTO_SENTADO,  // seat choice placing a reachable entry with its seat's own angle
  ENTRADA,       // the descriptor's entry nearest to the owner
  ASCENSOR,      // the lift's lower or upper stop by where its motor stands
  PUERTA,        // the door record's opening point, facing the door
  ESCALA,        // an unrolling ladder: by its record's flags
  VENTANA_ANTE,  // the window record's point, facing the window
  VENTANA_SALTO,      // where a jump through the window starts
  VENTANA_SALTO_ANIM, // that start moved back by the owner's first jump sequence
};

// Short names that keep the table below readable as a grid.
constexpr TRegla P = POSICION, A = POS_ANGULO, S = APROX_SIN, C = APROX_CON, F = FALLA;

// Rows: usage kind 0..11; columns: without descriptor, then descriptor kinds 1..11.
constexpr TRegla kPrimera[CUsoPuntoManejo::NUM_USOS][12] = {
    {P, SOLIDO, P, A, S, C, ASIENTO_MIXTO, ENTRADA, ASIENTO, ASCENSOR, F, F},
    {F, F, F, F, F, F, F, F, ASIENTO_SENTADO, F, F, F},
    {C, P, P, A, S, C, C, C, C, C, C, P},
    {PUERTA, PUERTA, PUERTA, PUERTA, PUERTA, PUERTA, PUERTA, PUERTA, PUERTA, PUERTA, PUERTA, PUERTA},
    {P, F, F, F, F, F, F, ENTRADA, F, F, F, F},
    {C, P, P, A, F, F, F, F, F, F, F, F},
    {C, P, P, A, S, C, C, C, C, C, ESCALA, F},
    {F, F, F, F, F, F, F, F, F, F, F, VENTANA_ANTE},
    {F, F, F, F, F, F, F, F, F, F, F, VENTANA_SALTO_ANIM},
    {F, F, F, F, F, F, F, F, F, F, F, VENTANA_SALTO},
    {F, F, F, F, F, F, F, F, F, F, F, VENTANA_ANTE},
    {F, F, F, F, F, F, F, F, F, F, F, VENTANA_ANTE},
};

// Usage kinds whose recomputation needs the target to have changed.
bool RecalculoPideCambio(int32_t iUso) { return iUso != 2 && iUso != 5 && iUso != 6; }

// One degree in 32-bit angle units, where a full turn is 2^32 and sums wrap around: 4294967296 /
// 360 is 11930464.7, cut to an integer.
constexpr uint32_t kUnGradoUso = 11930464u;

float AlturaVolumen(const CBicho* b) { return b->m_pVolColision ? b->m_pVolColision->m_fAltura : 0.0f; }

// The type tag decides what the special record really is, so it has to be tested before the cast;
// other targets give null.
const TInfoVentana* InfoVentanaDe(const CBicho* b) {
  return b->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<const TInfoVentana*>(b->m_pInfoEspecial)
                                                          : nullptr;
}

// Zero for a null unit, a unit without volume or a volume that is not a cylinder, so callers can
// add or subtract it without a test of their own.
float RadioCilindro(const CBicho* b) {
  const CVolumenColision* v = b ? b->m_pVolColision : nullptr;
  return v && v->m_eTipo == CVolumenColision::VOL_CILINDRO ? static_cast<const Cilindro*>(v)->m_fRadio : 0.0f;
}

}  // namespace

// Leaves the state at FALLADO, so Run does nothing useful until Ve succeeds. The path tool is
// forgotten as well.
void CUsoPuntoManejo::Reset() {
  m_bInicializado = 0;
  m_pBicho = m_pObjetivo = nullptr;
  m_bTieneDescriptor = m_bPuntoCalculado = m_bRecalculando = 0;
  m_vObjetivo = {0, 0, 0};
  m_aObjetivo = 0;
  m_iMovilidadCalculo = m_iContadorAsientos = 0;
  m_aPunto = 0;
  m_eEstado = FALLADO;
  m_pPathTool = nullptr;
  m_iUso = 0;
  m_fVelocidad = 0;
  m_iMovilidad = 0;
  m_bCorrer = m_bFrenando = 0;
  m_iFlagsCamino = 0;
  m_fSeparacion = 0;
  m_bLlegada = m_bGirarAlLlegar = m_bGirando = 0;
  m_aLlegada = 0;
  m_pSectorObjetivo = nullptr;
  m_vPunto = {0, 0, 0};
  m_pSectorPunto = nullptr;
}

int32_t CUsoPuntoManejo::SetBicho(CBicho* pBicho) {
  // Owners bind their unit again after a load: the same unit keeps the use under way.
  if (pBicho && m_bInicializado && pBicho == m_pBicho) return 0;
  // A different unit, or null, drops the use under way together with the path tool, so the tool
  // has to be given after the unit is bound.
  Reset();
  if (!pBicho) return 1;
  m_pBicho = pBicho;
  m_bInicializado = 1;
  return 0;
}

// ---- the point ----

bool CUsoPuntoManejo::Posicion(TVector3* pv, CSector** ppSector) const {
  *pv = m_pObjetivo->m_Pos.vPos;
  *ppSector = m_pObjetivo->m_Pos.pSector;
  return *ppSector != nullptr;
}

// Searches the target's outline for a standing place, starting on the side that faces the owner
// and fanning out to both sides a degree at a time. The first direction that passes the sector
// tests wins, so the result stays as near as possible to the owner's side. The angle returned
// looks back at the target.
bool CUsoPuntoManejo::Aproximacion(bool bConLinea, TVector3* pv, CSector** ppSector, uint32_t* pa) const {
  const CBicho& t = *m_pObjetivo;
  const TVector3& o = t.m_Pos.vPos;
  const float ex = m_pBicho->m_Pos.vPos.x - o.x, ey = m_pBicho->m_Pos.vPos.y - o.y;
  // An owner exactly on the target gives no direction to start from, so the target's own position,
  // sector and angle are taken.
  if (ex == 0.0f && ey == 0.0f) {
    *pv = o;
    *ppSector = t.m_Pos.pSector;
    *pa = t.m_aAngulo;
    return *ppSector != nullptr;
  }
  // The direction toward the owner in the target's frame.
  const uint32_t aLocal = det::angle_from_atan2(double(ey), double(ex)) - t.m_aAngulo;
  for (int32_t i = 0; i <= 360; ++i) {
    // The integer division pairs the steps: i = 3 gives 4 / 2 = 2 degrees, i = 4 gives 5 / 2 = 2
    // and the sign makes it -2. At i = 360 the step is -180, so the whole circle has been covered.
    const int32_t iPaso = (i + 1) / 2 * (i % 2 ? 1 : -1);  // 0, +1, -1, +2, -2 ... degrees
    const uint32_t a = aLocal + uint32_t(iPaso) * kUnGradoUso;
    const double r = det::radians_from_angle(a);
    const float dx = float(det::cos(r)), dy = float(det::sin(r));
    const float d = DistanciaContornoLocal(t.m_pVolColision, dx, dy);
    TVector3 w{0, 0, 0};
    uint32_t aw = 0;
    // The offset is in the target's frame and is turned by the target's angle here. Half a turn is
    // added to the direction because the owner stands outside and faces inward.
    PosMundoDesdeOffsetLocal({dx * d, dy * d, 0}, a + 0x80000000u, o, nullptr, t.m_aAngulo, &w, &aw);
    if (bConLinea) {
      CSector* pFin = nullptr;
      TVector3 vFin{0, 0, 0};
      // The line runs from the target outward. When it gets through, the outline point itself is
      // taken at the height of the end sector.
      if (TrazaLineaMovimiento(o, w, t.m_Pos.pSector, m_iMovilidadCalculo, &pFin, &vFin, nullptr, m_pObjetivo)) {
        if (!pFin) continue;
        *pv = {w.x, w.y, pFin->GetAltura(w.x, w.y)};
        *ppSector = pFin;
        *pa = aw;
        return true;
      }
      // A line cut short can still serve: the place where it stopped is used if the movement type
      // may stand in that sector. Otherwise the next direction is tried.
      if (pFin && EsSectorTransitable(m_iMovilidadCalculo, pFin, nullptr, false, false)) {
        *pv = vFin;
        *ppSector = pFin;
        *pa = aw;
        return true;
      }
    } else {
      // Without the line test the sector is found by walking the sectors from the owner toward the
      // point, not from the target.
      CSector* s = BuscaSectorRecorriendo({m_pBicho->m_Pos.vPos.x, m_pBicho->m_Pos.vPos.y}, {w.x, w.y},
                                          m_pBicho->m_Pos.pSector);
      if (s && EsSectorTransitable(m_iMovilidadCalculo, s, nullptr, false, false)) {
        *pv = {w.x, w.y, s->GetAltura(w.x, w.y)};
        *ppSector = s;
        *pa = aw;
        return true;
      }
    }
  }
  return false;
}

// Finds the point on the straight line between owner and target where the owner's cylinder just
// touches the target's outline. It needs a target volume that is a polygon or a cylinder, and the
// two positions must differ in plan.
bool CUsoPuntoManejo::PuntoSolido(TVector3* pv, CSector** ppSector) const {
  const CBicho& t = *m_pObjetivo;
  const TVector3& o = t.m_Pos.vPos;
  const TVector3& b = m_pBicho->m_Pos.vPos;
  const CVolumenColision* v = t.m_pVolColision;
  const float rMio = RadioCilindro(m_pBicho);
  float dx = o.x - b.x, dy = o.y - b.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (!v || !(d > 0.0f)) return false;
  TVector2 p;
  if (v->m_eTipo == CVolumenColision::VOL_POLIGONO) {
    float tc[2];
    TCruceArista ar[2];
    const int32_t k = CruceSegmentoVolumen({b.x, b.y}, {dx, dy}, *v, o, t.m_aAngulo, tc, ar);
    if (k == CRUCE_NINGUNO) return false;
    // The crossing is a fraction of the distance. With 0.75 over a distance of 200 the outline
    // lies at 150, and an owner radius of 10 stops the walk at 140. An owner already closer than
    // its radius gets a negative length, which is a point behind it.
    const float fCorte = tc[0] * d - rMio;
    p = {b.x + dx / d * fCorte, b.y + dy / d * fCorte};
  } else if (v->m_eTipo == CVolumenColision::VOL_CILINDRO) {
    // Centre distance at which the two cylinders touch: radii of 30 and 10 put the point 40 from
    // the target's centre, back toward the owner.
    const float k = static_cast<const Cilindro*>(v)->m_fRadio + rMio;
    p = {o.x - dx / d * k, o.y - dy / d * k};
  } else {
    return false;
  }
  CSector* s = BuscaSectorRecorriendo({o.x, o.y}, p, t.m_Pos.pSector);
  if (!s) return false;
  *pv = {p.x, p.y, s->GetAltura(p.x, p.y)};
  *ppSector = s;
  return true;
}

// Picks the rule for the usage kind and the descriptor kind and lets it fill in the point, its
// sector and, for the rules that define one, m_aPunto. False means there is no usable point, and
// both Ve and Recalcula turn that into FALLADO.
bool CUsoPuntoManejo::CalculaPunto(bool bRecalculo, TVector3* pv, CSector** ppSector) {
  if (!m_pBicho || !m_pObjetivo || m_iUso < 0 || m_iUso >= NUM_USOS) return false;
  const CPuntoManejo* pDesc = m_bTieneDescriptor ? m_pObjetivo->m_pPuntoManejo : nullptr;
  const int32_t iTipo = pDesc ? pDesc->m_iTipo : 0;
  // The kind is used as a column of the table, so a value outside 1..11 must not get past here.
  // Column 0 stands for a target without descriptor.
  if (pDesc && (iTipo < 1 || iTipo > 11)) return false;
  if (bRecalculo) {
    // For these kinds an unchanged target would give the same point again. Refusing makes the use
    // fail when a path ends short of its goal, where a retry would only repeat it.
    if (RecalculoPideCambio(m_iUso) && !ObjetivoMovido()) return false;
    if (m_iUso == 0 && (iTipo == 4 || iTipo == 5 || iTipo == 9)) return false;
    if (m_iUso == 2 && iTipo == 10) return false;
    // A street jump follows the window's own point into the sector found from where it stands.
    if (m_iUso == 7 && iTipo == CPuntoManejo::VENTANA) return PuntoVentanaRecalculo(pv, ppSector);
  }
  // Rules that read the descriptor must never stand in the table's first column, since pDesc is
  // null there.
  switch (kPrimera[m_iUso][iTipo]) {
    case FALLA:
      return false;
    case POSICION:
      return Posicion(pv, ppSector);
    case POS_ANGULO:
      // Unsigned addition wraps at a full turn, so the two angles can be summed without
      // normalising.
      m_aPunto = m_pObjetivo->m_aAngulo + pDesc->m_aAngulo;
      return Posicion(pv, ppSector);
    case SOLIDO:
      return PuntoSolido(pv, ppSector);
    case APROX_SIN:
      return Aproximacion(false, pv, ppSector, &m_aPunto);
    case APROX_CON:
      return Aproximacion(true, pv, ppSector, &m_aPunto);
    case ASIENTO:
      return EligeAsiento(*pDesc, false, false, pv, ppSector);
    case ASIENTO_MIXTO:
      return EligeAsiento(*pDesc, EntradasMixtas(*pDesc), false, pv, ppSector);
    case ASIENTO_SENTADO:
      return EligeAsiento(*pDesc, false, true, pv, ppSector);
    case ENTRADA:
      return EntradaCercana(*pDesc, pv, ppSector);
    case ASCENSOR:
      return PuntoAscensor(*pDesc, pv, ppSector);
    case PUERTA:
      return PuntoPuerta(pv, ppSector);
    case ESCALA:
      return PuntoEscala(pv, ppSector);
    case VENTANA_ANTE:
    case VENTANA_SALTO:
    case VENTANA_SALTO_ANIM:
      // The subtraction turns the rule into the variant number 0, 1 or 2, which depends on the
      // three window rules staying consecutive and in this order in TRegla.
      return PuntoVentana(kPrimera[m_iUso][iTipo] - VENTANA_ANTE, pv, ppSector);
  }
  return false;
}

// ---- points read from the target's records ----

bool CUsoPuntoManejo::PuntoPuerta(TVector3* pv, CSector** ppSector) {
  const auto* i = m_pObjetivo->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA
                      ? static_cast<const TInfoPuerta*>(m_pObjetivo->m_pInfoEspecial)
                      : nullptr;
  // The door rule fills the whole row of its usage kind, whatever the descriptor, so the record
  // test is what rejects a target that is not a door. A door without an opening sector gives no
  // point either.
  if (!i || !i->m_PuntoParaAbrir.pSector) return false;
  *pv = i->m_PuntoParaAbrir.vPos;
  *ppSector = i->m_PuntoParaAbrir.pSector;
  m_aPunto = m_pObjetivo->m_aAngulo + 0x80000000u;
  return true;
}

// 0 facing the window, 1 the jump's start, 2 that start moved back by the owner's jump sequence.
bool CUsoPuntoManejo::PuntoVentana(int32_t iVariante, TVector3* pv, CSector** ppSector) {
  const TInfoVentana* i = InfoVentanaDe(m_pObjetivo);
  if (!i || !i->m_pPropia) return false;
  CSector* pSector = nullptr;
  if (iVariante == 0)
    i->GetPosAnte(*pv, pSector, m_aPunto);
  else if (iVariante == 1)
    i->GetPosEmpiezaSalto(*pv, pSector, m_aPunto);
  else
    i->GetPosEmpiezaSaltoAnim(m_pBicho, *pv, pSector, m_aPunto);
  *ppSector = pSector;
  return pSector != nullptr;
}

bool CUsoPuntoManejo::PuntoVentanaRecalculo(TVector3* pv, CSector** ppSector) {
  const TInfoVentana* i = InfoVentanaDe(m_pObjetivo);
  const TDescriptorPos& o = m_pObjetivo->m_Pos;
  const CMapaSectores* pMapa = o.pSector ? o.pSector->m_pMapa : nullptr;
  if (!i || !i->m_pPropia || !pMapa) return false;
  const TVector3& p = i->m_pPropia->m_Pos.vPos;
  // The search starts in the target's sector and looks for the one that holds the window's own
  // position. The point keeps that position's height and is not dropped to the sector's floor.
  CSector* pSector = pMapa->BuscaSectorDesde(o.vPos, p.x, p.y, p.z, o.pSector);
  if (!pSector) return false;
  *pv = p;
  *ppSector = pSector;
  m_aPunto = i->m_pPropia->m_aAngulo + 0x80000000u;
  return true;
}

// Only a rope ladder; lying rolled it is approached as a solid, unrolled it is taken at the far
// end when it hangs over a fence, else where its record keeps it rolled up.
bool CUsoPuntoManejo::PuntoEscala(TVector3* pv, CSector** ppSector) {
  const TInfoEscala* i = m_pObjetivo->m_eTipoInfoEspecial == INFO_ESPECIAL_ESCALA_PORTATIL ? InfoEscalaDe(m_pObjetivo)
                                                                                          : nullptr;
  if (!i || !i->bPortatil) return false;
  if (!i->bDesenrollada) return Aproximacion(true, pv, ppSector, &m_aPunto);
  if (i->bSobreValla) {
    if (!i->pSecAlto) return false;
    *pv = i->PuntoAlto;
    *ppSector = i->pSecAlto;
    return true;
  }
  // The world's call answers 0 on success, hence the comparison; without a world there is no
  // point.
  return g_pMundo && g_pMundo->GetPuntoEscalaDesenrollable(m_pObjetivo, pv, ppSector, &m_aPunto) == 0;
}

// The lower stop while the lift's motor stands below half way, the upper one above; none at half.
bool CUsoPuntoManejo::PuntoAscensor(const CPuntoManejo& d, TVector3* pv, CSector** ppSector) {
  // A target without motor counts as 0 and so gives the lower stop. A value of 0.2 picks m_vAbajo,
  // 0.8 picks m_vArriba.
  const float f = m_pObjetivo->m_pMotor ? m_pObjetivo->m_pMotor->GetParamMovimiento() : 0.0f;
  if (f == 0.5f) return false;
  const TDescriptorPos& o = m_pObjetivo->m_Pos;
  const CMapaSectores* pMapa = o.pSector ? o.pSector->m_pMapa : nullptr;
  if (!pMapa) return false;
  TVector3 w{0, 0, 0};
  PosMundoDesdeOffsetLocal(f < 0.5f ? d.m_vAbajo : d.m_vArriba, 0, o.vPos, nullptr, m_pObjetivo->m_aAngulo, &w, nullptr);
  // The height of the stop's offset is discarded: the sector is looked up at the top of the
  // target's volume, and the final height then comes from that sector.
  w.z = o.vPos.z + AlturaVolumen(m_pObjetivo);
  CSector* pSector = pMapa->GetSector(w.x, w.y, w.z);
  if (!pSector) return false;
  *pv = {w.x, w.y, pSector->GetAltura(w.x, w.y)};
  *ppSector = pSector;
  return true;
}

// The entry nearest to the owner in the target's frame, walked to from the target and cut where
// the walk stops.
bool CUsoPuntoManejo::EntradaCercana(const CPuntoManejo& d, TVector3* pv, CSector** ppSector) {
  const TDescriptorPos& o = m_pObjetivo->m_Pos;
  if (d.m_Puntos.empty() || !o.pSector) return false;
  const TVector3 yo = ALocal(m_pBicho->m_Pos.vPos);
  const TEntradaManejo* pMejor = nullptr;
  float fMejor = 0.0f;
  for (const TEntradaManejo& e : d.m_Puntos) {
    const float f = Distancia2(yo, e.vPos);
    // The strict comparison keeps the earlier entry when two are equally near.
    if (!pMejor || f < fMejor) pMejor = &e, fMejor = f;
  }
  TVector3 w = AMundo(pMejor->vPos);
  const TParamsMovilidad* pm = GetParamsMovilidad(m_iMovilidadCalculo);
  CSector* pFin = nullptr;
  TVector3 vParada = w;
  // A walk that is cut short moves the point back to where it stopped, which still counts as long
  // as a sector was found. An unknown movement type gets zero climb and drop.
  if (!TrazaLineaTransitable(o.vPos, w, o.pSector, pm ? pm->fSubida : 0.0f, pm ? pm->fBajada : 0.0f, &pFin, &vParada))
    w = vParada;
  if (!pFin) return false;
  *pv = {w.x, w.y, pFin->GetAltura(w.x, w.y)};
  *ppSector = pFin;
  return true;
}

// ---- the target's frame ----

TVector3 CUsoPuntoManejo::AMundo(const TVector3& vLocal) const {
  // Only the position is converted: the angle passed is 0 and its result is not asked for. ALocal
  // is the inverse.
  TVector3 w{0, 0, 0};
  PosMundoDesdeOffsetLocal(vLocal, 0, m_pObjetivo->m_Pos.vPos, nullptr, m_pObjetivo->m_aAngulo, &w, nullptr);
  return w;
}

TVector3 CUsoPuntoManejo::ALocal(const TVector3& vMundo) const {
  TVector3 l{0, 0, 0};
  OffsetLocalDesdePosMundo(vMundo, 0, m_pObjetivo->m_Pos.vPos, m_pObjetivo->m_aAngulo, &l, nullptr);
  return l;
}

// Squared distance in plan, heights ignored: a difference of 3 and 4 gives 25. That is enough for
// comparing and saves the root.
float CUsoPuntoManejo::Distancia2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// ---- walking there ----

bool CUsoPuntoManejo::HaLlegado() const {
  // Without a descriptor, or with a simple solid, arrival means being within handling range, even
  // if the path is still running. Every other kind has to finish its path. Owner and target must
  // be set.
  const CPuntoManejo* pDesc = m_bTieneDescriptor ? m_pObjetivo->m_pPuntoManejo : nullptr;
  if (!pDesc || pDesc->m_iTipo == CPuntoManejo::SOLIDO_SIMPLE) return m_pBicho->EstaEnRadioManejo(m_pObjetivo);
  return m_pPathTool && m_pPathTool->GetEstado() == PathTool::CUMPLIDO;
}

// Records what ObjetivoMovido compares against. It has to be taken again whenever a change has
// been dealt with, or the target would count as moved on every Run.
void CUsoPuntoManejo::Instantanea() {
  m_vObjetivo = m_pObjetivo->m_Pos.vPos;
  m_aObjetivo = m_pObjetivo->m_aAngulo;
  m_iContadorAsientos = m_pObjetivo->m_pHabitaculo ? int32_t(m_pObjetivo->m_pHabitaculo->GetContadorCambios()) : 0;
}

bool CUsoPuntoManejo::ObjetivoMovido() const {
  const TVector3& v = m_pObjetivo->m_Pos.vPos;
  // Exact comparison: the smallest shift or turn of the target counts as movement.
  if (v.x != m_vObjetivo.x || v.y != m_vObjetivo.y || v.z != m_vObjetivo.z || m_pObjetivo->m_aAngulo != m_aObjetivo)
    return true;
  const CPuntoManejo* pDesc = m_bTieneDescriptor ? m_pObjetivo->m_pPuntoManejo : nullptr;
  const bool bAsientos = pDesc && (pDesc->m_iTipo == CPuntoManejo::ZODIAC ||
                                   pDesc->m_iTipo == CPuntoManejo::PRECONFIGURADO_HABITACULO);
  // For the boarding kinds a change in the compartment's counter also counts as movement, since
  // the entry chosen earlier may no longer be the right one.
  return bAsientos && m_pObjetivo->m_pHabitaculo &&
         int32_t(m_pObjetivo->m_pHabitaculo->GetContadorCambios()) != m_iContadorAsientos;
}

// Turns the owner to the point's angle and reads the motor's answer at once.
void CUsoPuntoManejo::EmpiezaGiro() {
  Motor* pMotor = m_pBicho->m_pMotor;
  if (!pMotor) {
    m_eEstado = FALLADO;
    return;
  }
  pMotor->Gira(m_aPunto);
  m_eEstado = EJECUTANDO;
  m_bGirando = 1;
  // The motor may answer at once, for instance when no turn is needed; otherwise m_bGirando stays
  // set and Run waits for the result.
  const int32_t e = pMotor->GetEstadoOrden();
  if (e == Motor::CUMPLIDO || e == Motor::FALLADO) {
    m_bGirando = 0;
    m_eEstado = e == Motor::CUMPLIDO ? CUMPLIDO : FALLADO;
  }
}

// Starts a use: computes the point, takes the snapshot and sends the path tool there. A return of
// 0 means the order was accepted, and the outcome is then read from the state. The target, usage
// kind and movement type are stored before the computation because CalculaPunto reads them from
// the members.
int32_t CUsoPuntoManejo::Ve(CBicho* pObjetivo, int32_t iUso, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                            float fSeparacion, uint8_t bLlegada, int32_t iFlagsCamino, uint8_t bGirarAlLlegar) {
  if (!m_bInicializado || !pObjetivo) {
    m_eEstado = FALLADO;
    return 1;
  }
  m_pObjetivo = pObjetivo;
  m_bTieneDescriptor = pObjetivo->m_pPuntoManejo ? 1 : 0;
  m_iUso = iUso;
  m_iMovilidadCalculo = iMovilidad;
  m_bRecalculando = 0;
  TVector3 v{0, 0, 0};
  CSector* pSector = nullptr;
  if (!CalculaPunto(false, &v, &pSector)) {
    m_eEstado = FALLADO;
    return 1;
  }
  m_bPuntoCalculado = 1;
  Instantanea();
  m_vPunto = v;
  m_pSectorPunto = pSector;
  if (!m_pPathTool ||
      m_pPathTool->Mueve(pSector, v, fVel, iMovilidad, bCorrer, iFlagsCamino, fSeparacion, bLlegada) != 0) {
    m_eEstado = FALLADO;
    return 1;
  }
  m_bGirarAlLlegar = bGirarAlLlegar;
  m_bGirando = 0;
  // The owner may already be in place, in which case the path just ordered is stopped again and
  // only the turn, if wanted, remains.
  if (HaLlegado()) {
    m_pPathTool->Para();
    m_eEstado = CUMPLIDO;
    if (bGirarAlLlegar) EmpiezaGiro();
  } else {
    m_eEstado = EJECUTANDO;
  }
  // Kept so that Recalcula can repeat the same order when the target changes.
  m_fVelocidad = fVel;
  m_iMovilidad = iMovilidad;
  m_bCorrer = bCorrer;
  m_bFrenando = 0;
  m_iFlagsCamino = iFlagsCamino;
  m_fSeparacion = fSeparacion;
  m_bLlegada = bLlegada;
  m_pSectorObjetivo = pObjetivo->m_Pos.pSector;
  return 0;
}

void CUsoPuntoManejo::Run() {
  if (m_eEstado == CUMPLIDO) return;
  if (m_eEstado == FALLADO || !m_pPathTool || !m_pBicho || !m_pObjetivo) {
    m_eEstado = FALLADO;
    return;
  }
  const int32_t ePt = m_pPathTool->GetEstado();
  // While braking, being in range no longer ends the use; the path tool has to come to rest first.
  const bool bLlegado = !m_bFrenando && HaLlegado();
  const bool bMovido = ObjetivoMovido();
  const bool bSector = m_pObjetivo->m_Pos.pSector != m_pSectorObjetivo;
  const bool bHecho = ePt == PathTool::CUMPLIDO;
  // During the final turn only the motor counts, and movement of the target is ignored. An owner
  // that has lost its motor fails here.
  if (m_bGirando) {
    const int32_t e = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::SIN_HACER_NADA;
    if (e == Motor::EJECUTANDO) return;
    m_bGirando = 0;
    m_eEstado = e == Motor::CUMPLIDO ? CUMPLIDO : FALLADO;
    return;
  }
  // Nothing is changed in the middle of a special step. A move of the target is not lost
  // meanwhile, because the snapshot and the stored sector stay old and the test succeeds again
  // afterwards.
  if ((bLlegado || bHecho || bSector || bMovido) && !m_pPathTool->EnPasoEspecial()) {
    if (bLlegado) {
      m_eEstado = CUMPLIDO;
      m_bFrenando = 0;
      if (!bHecho) m_pPathTool->Para();
    } else if (bHecho && m_bFrenando) {
      // A braked path that has ended is a success wherever the owner stopped.
      m_eEstado = CUMPLIDO;
    } else {
      // A path that ended out of range or a new target sector asks for a full search; a mere move
      // first gets a direct correction.
      Recalcula(bMovido, bHecho || bSector);
    }
    // Covers all three branches, including an arrival found inside Recalcula. Once the turn
    // succeeds the state is CUMPLIDO and Run returns at its first line, so the turn is not started
    // twice.
    if (m_eEstado == CUMPLIDO && m_bGirarAlLlegar) EmpiezaGiro();
    return;
  }
  m_eEstado = ePt == PathTool::FALLADO ? FALLADO : EJECUTANDO;
}

void CUsoPuntoManejo::Recalcula(bool bMovido, bool bReplanifica) {
  m_bRecalculando = 1;
  TVector3 v{0, 0, 0};
  CSector* pSector = nullptr;
  if (!CalculaPunto(true, &v, &pSector)) {
    m_eEstado = FALLADO;
    return;
  }
  m_vPunto = v;
  m_pSectorPunto = pSector;
  bool bRecto = false;
  if (bMovido) {
    // Taken before the direct move is tried, so a refusal is not repeated each tick while the
    // target stands still.
    Instantanea();
    if (m_pPathTool->MueveSinBuscar(pSector, v, m_fVelocidad, m_iMovilidad, m_bCorrer, m_iFlagsCamino, m_fSeparacion,
                                    m_bLlegada) == 0) {
      bRecto = true;
      m_eEstado = EJECUTANDO;
      if (HaLlegado()) {
        m_pPathTool->Para();
        m_eEstado = CUMPLIDO;
      }
    }
  }
  // If the direct move was refused and no search is asked for, the path under way goes on with the
  // state unchanged.
  if (bRecto || !bReplanifica) return;
  m_pSectorObjetivo = m_pObjetivo->m_Pos.pSector;
  if (m_pPathTool->Mueve(pSector, v, m_fVelocidad, m_iMovilidad, m_bCorrer, m_iFlagsCamino, m_fSeparacion,
                         m_bLlegada) != 0) {
    m_eEstado = FALLADO;
    return;
  }
  m_eEstado = EJECUTANDO;
  if (HaLlegado()) {
    m_pPathTool->Para();
    m_eEstado = CUMPLIDO;
  }
}

// Stopping counts as success, so Run returns at once and no arrival turn begins.
void CUsoPuntoManejo::Para() {
  m_eEstado = CUMPLIDO;
  m_bFrenando = 0;
  if (m_pPathTool) m_pPathTool->Para();
}

void CUsoPuntoManejo::Frena() {
  // The state goes back to EJECUTANDO so that Run keeps watching until the path tool reports its
  // end.
  m_eEstado = EJECUTANDO;
  m_bFrenando = 1;
  if (m_pPathTool) m_pPathTool->Frena();
}

const char* CUsoPuntoManejo::NombreEstado() const {
  // Without a path tool the state is not shown at all, whatever its value.
  if (!m_pPathTool) return "NO ACTIVO";
  switch (m_eEstado) {
    case EJECUTANDO:
      return "EJECUTANDO";
    case FALLADO:
      return "FALLADO";
    case CUMPLIDO:
      return "CUMPLIDO";
    default:
      return "NO RECONOCIDO";
  }
}

bool CUsoPuntoManejo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  // The fixed text takes 26 characters and the longest state name 13, so the buffer has room to
  // spare; a longer name would be cut by snprintf.
  char sz[64];
  std::snprintf(sz, sizeof sz, "Estado del modo sencillo: %s", NombreEstado());
  pTraza->AddEntry("CUsoPuntoManejo: ", "GENERAL", sz);
  return true;
}
