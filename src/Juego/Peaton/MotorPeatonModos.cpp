// Movement modes, physical state and posture changes: the orders that make a walking unit swim,
// dive, walk, crouch, carry something or take any posture, their feasibility rules, the posture
// table's transition sequences and body parameters, and the state in which a transition plays.
#include <cstdio>

#include "Base/Log.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"

using namespace peaton;

namespace {

// Angles use the full 32-bit range as one turn, so this is 2^32 / 720 = 5965232 after truncation,
// half a degree.
constexpr uint32_t kMedioGrado = 5965232;

// Ground for a standing body. Crouch-only sectors and wire fences are refused here, whatever the
// unit's flags say.
bool EsSuelo(const CSector* s) {
  return s->EsTransitable() && !s->EsAgua() && !s->EsSubmarino() && !s->EsSoloAgachado() && !s->EsAlambrada();
}
// Ground for a low body. Crouch-only sectors pass because they are not tested, and fences pass
// only when the caller says the unit can cross them.
bool EsSueloBajo(const CSector* s, bool bAlambradas) {
  return s->EsTransitable() && !s->EsAgua() && !s->EsSubmarino() && (bAlambradas || !s->EsAlambrada());
}
// Shore sectors count as water too, so a unit can start swimming from the edge before it stands in
// a water sector.
bool EsAguaTransitable(const CSector* s) { return s->EsTransitable() && (s->EsAgua() || s->EsOrilla() || s->EsSubmarino()); }
bool NoDoble(const CSector* s) { return !s->EsDoble(); }

enum TSuelo { SUELO_PIE, SUELO_BAJO, SUELO_AGUA, SUELO_NINGUNO };

// What each physical state asks of the motor and of the ground; the cabin states and the others
// are handled apart.
struct TReglaEstado {
  int32_t eEstado;
  uint32_t uHorizontales;  // bits of the horizontal modes accepted
  // These bits are read only when the activity is neither horizontal, static nor free 3D, since
  // those three have their own test in ReglaCambio.
  uint32_t uActividades;   // bits of the other activities accepted (0 any horizontal mode also)
  uint32_t uEstaticos;     // bits of the static modes accepted
  int32_t iSuelo;
};
// Valid for 0 to 31 only. ReglaCambio checks that range before it shifts a run-time mode, as a
// shift outside it is undefined.
constexpr uint32_t H(int32_t m) { return 1u << m; }
// Static modes 0 and 5 are left out, so a unit in either cannot go straight to a posture whose row
// uses this mask.
constexpr uint32_t kEstaticos = H(1) | H(2) | H(3) | H(4) | H(6) | H(7) | H(8);
constexpr uint32_t kTodos = 0xFFFFFFFFu;
// A row lists where a unit may come from, not where it may go. Carrying something, for example,
// accepts only MH_ANDANDO, so a crouching unit has to stand up before it can be given a load.
constexpr TReglaEstado kReglasModos[] = {
    {FST_ANDANDO, kTodos, H(ACTIVIDAD_EXTERIOR_HABITACULO) | H(ACTIVIDAD_HABITACULO), kTodos, SUELO_PIE},
    {FST_NADANDO, H(MH_NADANDO) | H(MH_ANDANDO) | H(MH_AGACHADO), H(ACTIVIDAD_HABITACULO), 0, SUELO_AGUA},
    {FST_BUCEANDO, H(MH_NADANDO) | H(MH_ANDANDO) | H(MH_AGACHADO),
     H(ACTIVIDAD_EXTERIOR_HABITACULO) | H(ACTIVIDAD_HABITACULO), 0, SUELO_AGUA},
    {FST_AGACHADO, H(MH_NADANDO) | H(MH_ANDANDO) | H(MH_AGACHADO) | H(MH_ENCORVADO),
     H(ACTIVIDAD_EXTERIOR_HABITACULO) | H(ACTIVIDAD_HABITACULO), kEstaticos, SUELO_BAJO},
    {FST_ENCORVADO, H(MH_ANDANDO) | H(MH_AGACHADO), 0, kEstaticos, SUELO_PIE},
    {FST_ARRODILLADO, H(MH_ANDANDO) | H(MH_AGACHADO) | H(MH_ENCORVADO), 0, kEstaticos, SUELO_PIE},
    {FST_TUMBADO, H(MH_ANDANDO) | H(MH_AGACHADO) | H(MH_ENCORVADO), 0, kEstaticos, SUELO_BAJO},
    {FST_VENTANA_ABAJO, kTodos, 0, kEstaticos, SUELO_PIE},
    {FST_VENTANA_LATERAL, kTodos, 0, kEstaticos, SUELO_PIE},
    {FST_PARAPETADO_ABAJO, H(MH_ANDANDO) | H(MH_AGACHADO), 0, 0, SUELO_PIE},
    {FST_PARAPETADO_ALTO, H(MH_ANDANDO) | H(MH_AGACHADO) | H(MH_ENCORVADO), 0, H(1) | H(2) | H(6) | H(7) | H(8),
     SUELO_PIE},
    {FST_PARAPETADO_LATERAL, H(MH_ANDANDO), 0, 0, SUELO_PIE},
    {FST_LLEVANDO_ALGO, H(MH_ANDANDO), 0, 0, SUELO_PIE},
    {FST_VIGILANDO_VENTANA, H(MH_ANDANDO), 0, 0, SUELO_PIE},
    {FST_BUSCANDO_EN_VENTANA, H(MH_ANDANDO), 0, 0, SUELO_PIE},
};

// Returns null for a state without a row, such as the cabin states or FST_ANDANDO_DE_LADO.
// ReglaCambio then decides without a table.
const TReglaEstado* ReglaDe(int32_t e) {
  for (const TReglaEstado& r : kReglasModos)
    if (r.eEstado == e) return &r;
  return nullptr;
}

bool EsEstadoHabitaculo(int32_t e) {
  return e == FST_ENHABITACULO || e == FST_ENTRANDO_HABITACULO || e == FST_SALIENDO_HABITACULO ||
         e == FST_EN_EXTERIOR_HABITACULO;
}

// What the end of a change sets, by target state: activity, mode and whether the unit may be
// asked to step aside; PFSECT ANDANDO unless the change chose the crouching rule.
struct TFinCambio {
  // eModo is stored only for the horizontal and static activities, which is why the sideways row
  // can hold -1.
  int32_t eEstado, eActividad, eModo;
  // bPFSectPropio keeps the sector rule that ComienzaCambioModo chose. It has to be true for
  // exactly the states that choose one there, crouching and lying, or the end of the change would
  // put the walking rule back.
  bool bApartable, bPFSectPropio;
};
constexpr TFinCambio kFines[] = {
    {FST_ANDANDO, ACTIVIDAD_HORIZONTAL, MH_ANDANDO, true, false},
    {FST_NADANDO, ACTIVIDAD_HORIZONTAL, MH_NADANDO, true, false},
    {FST_AGACHADO, ACTIVIDAD_HORIZONTAL, MH_AGACHADO, true, true},
    {FST_ENCORVADO, ACTIVIDAD_HORIZONTAL, MH_ENCORVADO, true, false},
    {FST_ANDANDO_DE_LADO, ACTIVIDAD_HORIZONTAL_DE_LADO, -1, true, false},
    {FST_LLEVANDO_ALGO, ACTIVIDAD_HORIZONTAL, MH_LLEVANDO_ALGO, true, false},
    {FST_ARRODILLADO, ACTIVIDAD_ESTATICA, MEST_ARRODILLADO, false, false},
    {FST_TUMBADO, ACTIVIDAD_ESTATICA, MEST_TUMBADO, false, true},
    {FST_VENTANA_ABAJO, ACTIVIDAD_ESTATICA, MEST_VENTANA_ABAJO, false, false},
    {FST_VENTANA_LATERAL, ACTIVIDAD_ESTATICA, MEST_VENTANA_LATERAL, false, false},
    {FST_VIGILANDO_VENTANA, ACTIVIDAD_ESTATICA, MEST_VIGILANDO_VENTANA, false, false},
    {FST_PARAPETADO_ABAJO, ACTIVIDAD_ESTATICA, MEST_PARAPETADO_ABAJO, false, false},
    {FST_PARAPETADO_LATERAL, ACTIVIDAD_ESTATICA, MEST_PARAPETADO_LATERAL, false, false},
    {FST_PARAPETADO_ALTO, ACTIVIDAD_ESTATICA, MEST_PARAPETADO_ALTO, false, false},
    {FST_BUSCANDO_EN_VENTANA, ACTIVIDAD_ESTATICA, MEST_BUSCANDO_EN_VENTANA, false, false},
};

}  // namespace

// ---- Feasibility ----

bool MotorPeaton::ReglaCambio(int32_t e, const CSector* s, bool bCambio) const {
  const CBicho& b = *m_pBicho;
  // Cabin states are accepted as a change without looking at the activity or the sector, so a null
  // sector passes here.
  if (bCambio && EsEstadoHabitaculo(e)) return true;
  const TReglaEstado* r = ReglaDe(e);
  // Diving has a row but is refused as a posture change. It is entered through SetModoBucear,
  // which reaches that row with bCambio false.
  if (!r || (bCambio && e == FST_BUCEANDO)) {
    if (bCambio) return false;
    return s && EsSuelo(s) && SectorDeTalla(s);
  }
  const int32_t eFisico = b.m_eEstadoFisico, eObjetivo = m_eModoEstadoFisico;
  // True while a change between the two states is playing, in either direction. It lets a new
  // order turn round a change that has not finished.
  auto cambiando = [&](int32_t x, int32_t y) {
    return m_eActividad == ACTIVIDAD_CAMBIANDO_MODO &&
           ((eFisico == x && eObjetivo == y) || (eFisico == y && eObjetivo == x));
  };
  bool bMotor = false;
  // Each activity reads its own mask. A mode outside 0 to 31 matches nothing and leaves bMotor
  // false.
  if (m_eActividad == ACTIVIDAD_HORIZONTAL)
    bMotor = m_eModoHorizontal >= 0 && m_eModoHorizontal < 32 && (r->uHorizontales & H(m_eModoHorizontal));
  else if (m_eActividad == ACTIVIDAD_ESTATICA)
    bMotor = m_eModoEstatico >= 0 && m_eModoEstatico < 32 && (r->uEstaticos & H(m_eModoEstatico));
  else if (m_eActividad == ACTIVIDAD_3DFREE)
    bMotor = m_eModo3D == M3D_BUCEANDO && (e == FST_ANDANDO || e == FST_NADANDO || e == FST_BUCEANDO);
  else if (m_eActividad >= 0 && m_eActividad < 32)
    bMotor = (r->uActividades & H(m_eActividad)) != 0;
  // No row accepts ACTIVIDAD_CAMBIANDO_MODO by its mask, so these lines list the running changes
  // that may be interrupted. Coming out of the water into walking counts one way only, while
  // standing and crouching count both ways.
  if (e == FST_ANDANDO)
    bMotor = bMotor || cambiando(FST_ANDANDO, FST_AGACHADO) ||
             (m_eActividad == ACTIVIDAD_CAMBIANDO_MODO && eFisico == FST_NADANDO && eObjetivo == FST_ANDANDO);
  if (e == FST_AGACHADO)
    bMotor = bMotor || cambiando(FST_ANDANDO, FST_AGACHADO) || cambiando(FST_NADANDO, FST_AGACHADO) ||
             cambiando(FST_ENCORVADO, FST_AGACHADO);
  // A unit halfway between standing and crouching may go on to any of these three, although it is
  // in no horizontal mode at that moment.
  if (e == FST_ENCORVADO || e == FST_ARRODILLADO || e == FST_TUMBADO)
    bMotor = bMotor || cambiando(FST_ANDANDO, FST_AGACHADO);
  if (!bMotor || !s) return false;
  switch (r->iSuelo) {
    case SUELO_PIE: return EsSuelo(s) && SectorDeTalla(s);
    // Fences depend on the unit's own flag here, whereas ColocaConPostura refuses them for every
    // unit.
    case SUELO_BAJO: return EsSueloBajo(s, (m_uFlags & FL_ATRAVIESA_ALAMBRADAS) != 0) && SectorDeTalla(s);
    case SUELO_AGUA: return EsAguaTransitable(s) && SectorDeTalla(s);
    default: return false;
  }
}

// Tests the sector the unit is on and logs each refusal. PuedeAndar asks the same rule without
// writing to the log.
bool MotorPeaton::PuedeAdoptarEstadoFisico(TEstadoFisico eEstado) const {
  if (!m_pBicho) return false;
  const CSector* s = m_pBicho->m_Pos.pSector;
  if (ReglaCambio(eEstado, s, true)) return true;
  GLOG("INF: MODOESTADOFISICO Erroneo. Bicho %s -- Sector %i -- a EstadoFisico %i\n", m_pBicho->m_szToken,
       IdSector(s), int(eEstado));
  return false;
}

// Asks about a sector the unit need not be on, yet its current activity still counts for every
// state that has a row.
bool MotorPeaton::PuedeAdoptarEstadoFisicoEn(TEstadoFisico eEstado, intptr_t, CSector* pSector) const {
  return m_pBicho && ReglaCambio(eEstado, pSector, false);
}

bool MotorPeaton::PuedeAndar() const { return m_pBicho && ReglaCambio(FST_ANDANDO, m_pBicho->m_Pos.pSector, true); }

// Finds a sector for swimming from x and y alone. Double sectors are filtered out because no
// height is given to choose between levels. The result is null without a world, a map or a sector
// that passes the swimming rule.
CSector* MotorPeaton::GetSectorValido(const TVector2& v, int32_t iEscenario) const {
  CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  CSector* s = m ? m->GetSector2DFiltrado(v, NoDoble) : nullptr;
  return s && ReglaCambio(FST_NADANDO, s, false) ? s : nullptr;
}

// The height picks the level here, so no filter is needed, and the sector is judged by the diving
// rule.
CSector* MotorPeaton::GetSectorValido(const TVector3& v, int32_t iEscenario) const {
  CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  CSector* s = m ? m->GetSector(v.x, v.y, v.z) : nullptr;
  return s && ReglaCambio(FST_BUCEANDO, s, false) ? s : nullptr;
}

// ---- The body of a posture ----

void MotorPeaton::AplicaParams(float fAltura, float fVisual, bool bPlano) {
  CBicho& b = *m_pBicho;
  if (b.m_pVolColision) b.m_pVolColision->m_fAltura = fAltura;
  b.Anim_SetAltura(fVisual);
  if (bPlano)
    b.SetZonaCharco(30);
  else
    b.SetZonaCilindro(10.0f, fAltura);
}

void MotorPeaton::AplicaParamsPostura(int32_t iFila) {
  if (!m_pBicho) return;
  // A row outside the table falls back to the class for no posture, so GetDatosPosturaClase
  // receives a valid index.
  const TDatosPostura& d = GetDatosPosturaClase(iFila >= 0 && iFila < NUM_CLASES_POSTURA ? iFila : SIN_CLASE_POSTURA);
  AplicaParams(d.fAlturaColision, d.fAlturaVisual, d.bZonaPlana != 0);
}

// Rebuilds the body from the physical state the unit is in now, which undoes any sizes set by hand
// with AplicaParams.
void MotorPeaton::RestauraParamsPostura() {
  if (m_pBicho) AplicaParamsPostura(GetClasePostura(m_pBicho->m_eEstadoFisico));
}

// Pitch, vertical speed and drawn inclination are cleared together. Clearing only some would leave
// the model tilted or the unit still rising or sinking.
void MotorPeaton::ResetPitch() {
  m_fPitch = 0;
  m_fVelZ = 0;
  if (m_pBicho) m_pBicho->Anim_SetInclinacion(0.0f);
}

// ---- Changes ----

void MotorPeaton::ComienzaCambioModo() {
  const int32_t e = m_eModoEstadoFisico;
  if (e == FST_AGACHADO || e == FST_TUMBADO)
    SetPFSECT((m_uFlags & FL_ATRAVIESA_ALAMBRADAS) ? PFSECT_AGACHADO_ALAMBRADA : PFSECT_AGACHADO);
  m_eActividad = ACTIVIDAD_CAMBIANDO_MODO;
  const TDatosPostura& d = GetDatosPostura(e);
  // The target's avoidance radius and centre offset apply from the start, so other units already
  // allow for the new shape while the sequence plays.
  m_fMargenEsquiva = d.fRadioColision;
  m_fDesplEsquiva = d.fDesplazamientoCentro;
  // Sizes are applied once per change: here when the target has bMantieneTamanos set, otherwise at
  // the end of TerminaCambioModo.
  if (d.bMantieneTamanos) AplicaParams(d.fAlturaColision, d.fAlturaVisual, d.bZonaPlana != 0);
}

void MotorPeaton::TerminaCambioModo() {
  CBicho& b = *m_pBicho;
  ParaSecuenciaLibre();
  // This and the dummy's removal need the state being left, so both must come before
  // m_eEstadoFisico is overwritten.
  if (b.m_eEstadoFisico == FST_BUCEANDO) ResetPitch();
  if (GetDatosPostura(b.m_eEstadoFisico).bPoneDummy) QuitaDummy(&b);
  const int32_t e = m_eModoEstadoFisico;
  b.m_eEstadoFisico = TEstadoFisico(e);
  const TDatosPostura& d = GetDatosPostura(e);
  m_fMargenEsquiva = d.fRadioColision;
  m_fDesplEsquiva = d.fDesplazamientoCentro;
  for (const TFinCambio& f : kFines) {
    if (f.eEstado != e) continue;
    m_eActividad = f.eActividad;
    if (f.eActividad == ACTIVIDAD_HORIZONTAL) m_eModoHorizontal = f.eModo;
    if (f.eActividad == ACTIVIDAD_ESTATICA) m_eModoEstatico = f.eModo;
    // Restores the walking rule unless the target brought its own. Standing up after a crouch
    // drops the crouching rule at this point.
    if (!f.bPFSectPropio) SetPFSECT(PFSECT_ANDANDO);
    PasaASinHacerNada();
    m_bPuedeApartarse = f.bApartable ? 1 : 0;
    break;
  }
  if (!d.bMantieneTamanos) AplicaParams(d.fAlturaColision, d.fAlturaVisual, d.bZonaPlana != 0);
}

// Starts a posture change and plays its sequence, or completes it within the call if the table has
// none. It does not test feasibility, so callers check that first.
void MotorPeaton::CambiaPostura(int32_t eObjetivo, CBicho* pVentana) {
  CBicho& b = *m_pBicho;
  // A running change is completed first so the next one starts from a settled state. If a unit
  // told to crouch is told to stand midway, it becomes crouched here and the crouched-to-standing
  // sequence is looked up.
  if (m_eActividad == ACTIVIDAD_CAMBIANDO_MODO) TerminaCambioModo();
  // Comes after the line above, because finishing the earlier change may remove a dummy.
  if (GetDatosPostura(eObjetivo).bPoneDummy && pVentana) PonDummy(&b, pVentana);
  m_eModoEstadoFisico = eObjetivo;
  const int32_t iSecuencia = GetTransicionPostura(b.m_eEstadoFisico, eObjetivo);
  ComienzaCambioModo();
  // With no transition sequence the start and end run back to back and the order is fulfilled now,
  // without passing through STIN_CAMBIANDO_MODO.
  if (iSecuencia == -1) {
    TerminaCambioModo();
    ResetPitch();
    CumpleOrden();
    return;
  }
  PonSecuenciaLibre(iSecuencia, -1);
  SetEstadoInterno(STIN_CAMBIANDO_MODO);
  m_bPuedeApartarse = 0;
  m_eEstadoOrden = EJECUTANDO;
  ResetPitch();
}

// A timed state entered at 0 ends on its next tick.
void MotorPeaton::TickCambiandoModo() {
  // With 3 ticks left the counter goes to 2, then 1, and the third tick ends the change and
  // fulfils the order.
  if (m_iTicksEstado > 1) {
    --m_iTicksEstado;
    return;
  }
  m_iTicksEstado = 0;
  TerminaCambioModo();
  CumpleOrden();
}

// Swimming has no transition: activity, mode and physical state are set directly and the order is
// fulfilled in the same call.
void MotorPeaton::EntraNadando(const TVector3& v, CSector* pSector) {
  CBicho& b = *m_pBicho;
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_eModoHorizontal = MH_NADANDO;
  m_bPuedeApartarse = 1;
  b.m_eEstadoFisico = FST_NADANDO;
  ParaSecuenciaLibre();
  InterrumpeActividad();
  // The unit is moved only when the sector differs. It then takes the sector's own height, so v.z
  // is ignored, and any pitch is cleared.
  if (pSector != b.m_Pos.pSector) {
    b.SetPosicion({v.x, v.y, pSector->GetAltura(v.x, v.y)}, pSector, b.m_aAngulo);
    ResetPitch();
  }
  SetPFSECT(PFSECT_NADANDO);
  CumpleOrden();
}

void MotorPeaton::EntraBuceando(const TVector3& v, CSector* pSector, uint32_t aAngulo, float fVelZ) {
  CBicho& b = *m_pBicho;
  b.Anim_QuitaPosicionOrden();
  m_peticion.SetAvance(41);
  m_peticion.SetQuieto(9);
  m_eActividad = ACTIVIDAD_3DFREE;
  m_eModo3D = M3D_BUCEANDO;
  m_bPuedeApartarse = 0;
  b.m_eEstadoFisico = FST_BUCEANDO;
  m_iAcelAngularTeclas = kMedioGrado;
  b.SetPosicion(v, pSector, aAngulo);
  SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
  m_fVelZ = fVelZ;
  // Entering downwards sets the pitch to pi. With zero or upward speed the previous pitch is kept.
  if (fVelZ < 0.0f) m_fPitch = 3.1415927f;
  SetPFSECT(PFSECT_BUCEANDO);
  InterrumpeActividad();
  CumpleOrden();
}

// ---- Orders ----

namespace {

// The common start of the mode orders: nothing while dying; the deferred failure cleared and,
// when a text is given, the history entry opened.
bool EmpiezaModo(MotorPeaton& m, const char* szTexto) {
  // Nothing has been opened at this point, so callers return at once without FallaOrden or
  // applying the request.
  if (m.m_bPalmando || !m.m_pBicho) return false;
  m.m_bFalloPendiente = 0;
  if (szTexto) m.ComienzaOrdenHistorial(szTexto);
  return true;
}

}  // namespace

bool MotorPeaton::SetModoNadar() {
  if (!EmpiezaModo(*this, "SetModoNadar:\t\t\t\t\t")) return false;
  CSector* s = m_pBicho->m_Pos.pSector;
  // Uses the sector question, not the change question, but the swimming row still tests the motor,
  // so a static unit is refused.
  const bool b = s && ReglaCambio(FST_NADANDO, s, false);
  if (b) EntraNadando(m_pBicho->m_Pos.vPos, s);
  else FallaOrden();
  // The pending request is applied whether the order succeeded or failed, as in the other mode
  // orders.
  m_peticion.Aplica();
  return b;
}

bool MotorPeaton::SetModoNadar(const TPosicionMotor* pPos, int32_t iEscenario) {
  if (!EmpiezaModo(*this, "SetModoNadar:\t\t\t\t\t")) return false;
  CSector* s = pPos ? GetSectorValido(TVector2{pPos->vPos.x, pPos->vPos.y}, iEscenario) : nullptr;
  if (s) EntraNadando(pPos->vPos, s);
  else FallaOrden();
  m_peticion.Aplica();
  return s != nullptr;
}

// Only the vertical part of vVel is used, and the unit keeps its present heading.
bool MotorPeaton::SetModoBucear(const TVector3& vPos, const TVector3& vVel, int32_t iEscenario) {
  if (!EmpiezaModo(*this, "SetModoBucear:\t\t\t\t\t")) return false;
  CSector* s = GetSectorValido(vPos, iEscenario);
  if (s) EntraBuceando(vPos, s, m_pBicho->m_aAngulo, vVel.z);
  else FallaOrden();
  m_peticion.Aplica();
  return s != nullptr;
}

bool MotorPeaton::SetModoAndar() {
  if (!EmpiezaModo(*this, "SetModoAndar:\t\t\t\t\t")) return false;
  const bool b = ReglaCambio(FST_ANDANDO, m_pBicho->m_Pos.pSector, true);
  if (b) {
    m_pBicho->Anim_QuitaPosicionOrden();
    CambiaPostura(FST_ANDANDO, nullptr);
  } else {
    FallaOrden();
  }
  m_peticion.Aplica();
  return b;
}

bool MotorPeaton::SetModoAgachado() {
  if (!EmpiezaModo(*this, "SetModoAgachado:\t\t\t\t\t")) return false;
  const bool b = ReglaCambio(FST_AGACHADO, m_pBicho->m_Pos.pSector, true);
  if (b)
    CambiaPostura(FST_AGACHADO, nullptr);
  else
    FallaOrden();
  m_peticion.Aplica();
  return b;
}

// The positioned forms: the unit is put on the sector there and takes the posture at once.
bool MotorPeaton::ColocaConPostura(const TVector3& v, int32_t iEscenario, int32_t eEstado) {
  if (!EmpiezaModo(*this, nullptr)) return false;
  CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  CSector* s = m ? m->GetSector(v.x, v.y, v.z) : nullptr;
  const bool bSuelo = s && (eEstado == FST_ANDANDO ? EsSuelo(s) : EsSueloBajo(s, false)) && SectorDeTalla(s);
  if (!bSuelo) {
    FallaOrden();
    m_peticion.Aplica();
    return false;
  }
  m_pBicho->SetPosicionEnEscenario(iEscenario, v, s);
  // The target is set before start and end run in a row, so the posture is complete without
  // playing a sequence.
  m_eModoEstadoFisico = eEstado;
  ComienzaCambioModo();
  TerminaCambioModo();
  m_peticion.Aplica();
  return true;
}

bool MotorPeaton::SetModoAndar(const TVector3& v, int32_t iEscenario) { return ColocaConPostura(v, iEscenario, FST_ANDANDO); }
bool MotorPeaton::SetModoAgachado(const TVector3& v, int32_t iEscenario) {
  return ColocaConPostura(v, iEscenario, FST_AGACHADO);
}

bool MotorPeaton::SetModoLlevandoAlgo(int32_t iCarga) {
  if (!EmpiezaModo(*this, "SetModoLlevandoAlgo:\t\t\t\t")) return false;
  const CSector* s = m_pBicho->m_Pos.pSector;
  // Only a unit in plain walking mode may pick up a load. The load index is checked before it is
  // stored, so a refused order leaves m_iCarga unchanged.
  const bool b = m_eActividad == ACTIVIDAD_HORIZONTAL && m_eModoHorizontal == MH_ANDANDO && s && EsSuelo(s) &&
                 SectorDeTalla(s) && iCarga >= 0 && iCarga < NUM_CARGAS;
  if (b) {
    m_iCarga = iCarga;
    CambiaPostura(FST_LLEVANDO_ALGO, nullptr);
  } else {
    FallaOrden();
  }
  m_peticion.Aplica();
  return b;
}

bool MotorPeaton::SetModoEstadoFisico(uint32_t uEstado, CBicho* pVentana) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "SetModoEstadoFisico:%u\t\t\t\t", uEstado);
  if (!EmpiezaModo(*this, sz)) return false;
  const int32_t e = int32_t(uEstado);
  // The range is tested first, so the rule tables never see an invalid state. A negative value
  // passed as unsigned becomes huge and is refused here.
  if (uEstado >= uint32_t(NUM_ESTADOS_FISICOS) || !PuedeAdoptarEstadoFisico(TEstadoFisico(e))) {
    FallaOrden();
    m_peticion.Aplica();
    return false;
  }
  m_pBicho->Anim_QuitaPosicionOrden();
  // A cabin state changes only the physical state, leaving activity and sizes alone. Swimming
  // starts no posture change here, and walking is never given a window.
  if (EsEstadoHabitaculo(e)) {
    m_pBicho->m_eEstadoFisico = TEstadoFisico(e);
  } else if (e != FST_NADANDO) {
    CambiaPostura(e, e == FST_ANDANDO ? nullptr : pVentana);
  }
  m_peticion.Aplica();
  return true;
}

bool MotorPeaton::SetModoEstadoFisicoInstantaneo(uint32_t uEstado, intptr_t) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "SetModoEstadoFisicoInstantaneo:%u\t\t\t", uEstado);
  if (!EmpiezaModo(*this, sz)) return false;
  if (uEstado >= uint32_t(NUM_ESTADOS_FISICOS) || !PuedeAdoptarEstadoFisico(TEstadoFisico(uEstado))) {
    FallaOrden();
    m_peticion.Aplica();
    return false;
  }
  // Runs both halves of the change at once, as ColocaConPostura does, but leaves the unit where it
  // stands and obeys the full change rule.
  m_eModoEstadoFisico = int32_t(uEstado);
  ComienzaCambioModo();
  TerminaCambioModo();
  m_peticion.Aplica();
  return true;
}
