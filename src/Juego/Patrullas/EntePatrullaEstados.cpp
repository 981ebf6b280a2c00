// The patrol's states: their table (names, cursor flags, watcher orders), entering one, whether
// the members have finished, regrouping and the two formations, what comes after regrouping, the
// orders' distribution over the members, and the jail and rest states.
#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"

using O = TOrdenPatrulla;

namespace {

constexpr uint32_t DA = FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE;
// The distractible flag goes to Distraido and to the Patrullando and SinPatrullaje rows; the other
// rows carry DA or no flag.
constexpr uint32_t DADi = DA | FL_CUR_DISTRAIBLE;

// One state's row. The director (member 0) and the soldiers behind him can get different watcher
// orders, as in EncarcelandoEsperando with 2 and 5.
struct TFilaEstado {
  const char* szNombre;
  uint32_t uCursor;
  int8_t iVigDirector, iVigSoldado;
};

// The state number is the index and nothing else ties a row to its state, so rows must keep the
// order of the state constants. A row left out would shift those after it and leave the last one
// zeroed, with a null name. The number also goes into the saved record, so reordering changes what
// stored states mean.
constexpr TFilaEstado kEstados[NUM_ESTADOS_PATRULLA] = {
    {"Inicio", 0, 8, 8},
    {"EnCasa", 0, 1, 1},
    {"Fantasma", 0, 8, 8},
    {"Muerta", 0, 8, 8},
    {"ConflictoApuntando", DA, 0, 0},
    {"ConflictoDisparando", DA, 0, 0},
    {"ConflictoDeteniendo", DA, 0, 0},
    {"Reagrupando", DA, 5, 5},
    {"ReagrupandoEnfundando", DA, 5, 5},
    {"Distraido", DADi, 11, 11},
    {"AtendiendoCadaverYendo", DA, 4, 4},
    {"AtendiendoCadaverEmparrados", DA, 5, 5},
    {"AtendiendoCadaverAtendiendo", DA, 5, 5},
    {"AtendiendoPisadas", DA, 5, 1},
    {"AtendiendoPisadasMirandoAlrededor", DA, 10, 1},
    {"AtendiendoSonidoEncarando", DA, 3, 3},
    {"AtendiendoSonidoEmparrados", DA, 5, 5},
    {"AtendiendoSonidoYendo", DA, 0, 0},
    {"AtendiendoSonidoMirandoAlrededor", DA, 10, 3},
    {"AtendiendoGolpeEncarando", DA, 3, 3},
    {"AtendiendoGolpeEmparrados", DA, 5, 5},
    {"AtendiendoGolpeYendo", DA, 0, 0},
    {"AtendiendoGolpeMirandoAlrededor", DA, 10, 3},
    {"AtendiendoPasosYendo", DA, 5, 5},
    {"AtendiendoPasosMirandoAlrededor", DA, 10, 3},
    {"AtendiendoMovimientoEncarando", DA, 3, 3},
    {"AtendiendoMovimientoEmparrados", DA, 5, 5},
    {"AtendiendoSenueloYendo", DA, 5, 5},
    {"AtendiendoSenueloEmparrados", DA, 5, 5},
    {"AtendiendoSenueloBuscando", DA, 0, 0},
    {"AtendiendoSenueloPateando", DA, 0, 0},
    {"AtendiendoCivilYendo", DA, 2, 5},
    {"AtendiendoCivilEchandoBulla", DA, 2, 5},
    {"AtendiendoAtontadoYendo", DA, 2, 3},
    {"AtendiendoAtontadoEsperando", DA, 1, 5},
    {"AtendiendoTabacoYendo", DA, 5, 5},
    {"AtendiendoTabacoEmparrados", DA, 5, 5},
    {"AtendiendoTabacoCogiendo", DA, 5, 5},
    {"PatrullandoYendoAPunto", DADi, 1, 1},
    {"PatrullandoEsperando", DADi, 1, 1},
    {"PatrullandoEncarando", DADi, 1, 1},
    {"PatrullandoTirandoseAlSuelo", DADi, 5, 5},
    {"PatrullandoArrodillandose", DADi, 5, 5},
    {"PatrullandoLevantandose", DADi, 5, 5},
    {"PatrullandoPasandoPorTransfer", DADi, 1, 1},
    {"PatrullandoLanzandoTrigger", DADi, 1, 1},
    {"PatrullandoEnlazandoConRuta", DADi, 1, 1},
    {"EncarcelandoYendo", DA, 1, 1},
    {"EncarcelandoEsperando", DA, 2, 5},
    {"InvasionDejandoDeSerFantasma", 0, 7, 7},
    {"InvasionYendo", DA, 1, 1},
    {"InvasionYendoPorTransfer", DA, 1, 1},
    {"InvasionYendoPorTransferResto", DA, 1, 1},
    {"ScriptYendo", DA, 6, 6},
    {"ScriptEsperando", DA, 6, 6},
    {"ScriptEsperandoInfinito", DA, 6, 6},
    {"ScriptDisparandoPos", DA, 3, 3},
    {"ScriptIgnorando", DA, 6, 6},
    {"ScriptFantasma", 0, 8, 8},
    {"ScriptDejandoDeSerFantasma", 0, 7, 7},
    {"ScriptInvasion", DA, 6, 6},
    {"ScriptCambiandoVisibilidad", DA, 6, 6},
    {"ScriptRutaYendoAPunto", DA, 6, 6},
    {"ScriptRutaEsperando", DA, 6, 6},
    {"ScriptRutaEncarando", DA, 6, 6},
    {"ScriptRutaTirandoseAlSuelo", DA, 6, 6},
    {"ScriptRutaLevantandose", DA, 6, 6},
    {"ScriptRutaArrodillandose", DA, 6, 6},
    {"ScriptRutaPasandoPorTransfer", DA, 6, 6},
    {"ScriptRutaLanzandoTrigger", DA, 6, 6},
    {"ScriptRutaEnlazandoConRuta", DA, 6, 6},
    {"SinPatrullajeYendoAPosReposo", DADi, 1, 1},
    {"SinPatrullajeReagrupando", DADi, 1, 1},
    {"SinPatrullajeEsperandoInfinito", DADi, 1, 1},
};

// The point and sector where a unit carried in a vehicle's cabin is: the vehicle's.
const CBicho* Portador(const CBicho* p) { return p && p->m_pHabitaculoDentro ? p->m_pHabitaculoDentro : p; }

// GetPosDirector returns a reference, so its answer for a missing member must outlive the call.
// The null sector marks it as no position.
const TDescriptorPos kPosNula = {{0.0f, 0.0f, 0.0f}, nullptr};

}  // namespace

const char* EntePatrulla::NombreEstado(int32_t e) {
  return e >= 0 && e < NUM_ESTADOS_PATRULLA ? kEstados[e].szNombre : "Desconocido";
}

uint32_t EntePatrulla::FlagsCursorEstado() const {
  return m_eEstado >= 0 && m_eEstado < NUM_ESTADOS_PATRULLA ? kEstados[m_eEstado].uCursor : 0;
}

// The state is set before the watchers are ordered because AplicaVigilanciaEstado reads it from
// m_eEstado. Movement and weapon orders are left to the caller.
void EntePatrulla::Entra(int32_t eEstado) {
  m_eEstado = eEstado;
  AplicaVigilanciaEstado();
}

// Slots without a soldier, such as a prisoner's, get no watcher order. A state outside the table
// leaves the watchers as they were.
void EntePatrulla::AplicaVigilanciaEstado() {
  if (m_eEstado < 0 || m_eEstado >= NUM_ESTADOS_PATRULLA) return;
  const TFilaEstado& f = kEstados[m_eEstado];
  for (uint32_t i = m_uCantBichos; i-- > 0;)
    if (CPatrullero* p = GetPatrullero(i)) p->OrdenVigilador(i == 0 ? f.iVigDirector : f.iVigSoldado);
}

// ---- Members' progress ----

bool EntePatrulla::HaTerminado(uint32_t i) {
  const CPatrullero* p = GetPatrullero(i);
  if (!p) return false;
  // A failed order counts as finished, so nobody waits for it, but it leaves its mark in
  // m_bSinFallos. RunEncarcelandoYendo reads that mark to tell an arrival from a failure;
  // Tranquiliza sets it back to 1.
  if (p->GetFlags() & CPatrullero::FL_FALLADO) {
    m_bSinFallos = 0;
    return true;
  }
  return (p->GetFlags() & CPatrullero::FL_CUMPLIDO) != 0;
}

// Goes from the last member down and stops at the first unfinished one, so a failure in a lower
// slot is not noted in that call. A slot holding neither soldier nor prisoner gives false; a
// patrol with no members gives true.
bool EntePatrulla::HanTerminadoTodos() {
  for (uint32_t i = m_uCantBichos; i-- > 0;) {
    if (GetPatrullero(i)) {
      if (!HaTerminado(i)) return false;
      continue;
    }
    CBicho* pPreso = GetDetenido(i);
    if (!pPreso) return false;
    // A prisoner answers by writing through the pointer in the message. Starting at 0 makes one
    // that does not answer count as unfinished.
    uint8_t bCumplido = 0;
    pPreso->RecibeMensaje(MSG_PATRULLA_QUERY_HAS_CUMPLIDO, reinterpret_cast<intptr_t>(&bCumplido));
    if (!bCumplido) return false;
  }
  return true;
}

bool EntePatrulla::HayDirector() const { return GetPatrullero(0) != nullptr; }

// Refers to the live position of member 0, or of the vehicle carrying him, so it changes as he
// moves; copy it to keep a value. With no member 0 the sector is null.
const TDescriptorPos& EntePatrulla::GetPosDirector() const {
  const CBicho* p = Portador(GetMiembro(0));
  return p ? p->m_Pos : kPosNula;
}

uint32_t EntePatrulla::GetAnguloDirector() const {
  const CBicho* p = Portador(GetMiembro(0));
  return p ? p->m_aAngulo : 0;
}

// ---- Regrouping and formations ----

void EntePatrulla::Tranquiliza() {
  m_bNerviosos = 0;
  // The conflict stops ignoring this event type when it opens fire; here it is ignored again.
  m_Sentidos.IgnoraTipo(EventoSentidos::VEO_TRANSFER, true);
  // Lowers the threshold that UmbralIgual and UmbralMayor raised for the last reaction. Left
  // raised, it would go on holding back events after that reaction is over.
  m_Sentidos.SetPrioridadIgnorada(0);
  m_EventoActual.Reset();
  m_bSinFallos = 1;
}

// Calming down comes first, so failures seen from here on belong to the regrouping. A patrol with
// fewer than two soldiers gets no formation order but enters the state all the same. The order
// carries the director's own position, so he turns on the spot.
void EntePatrulla::Reagrupa() {
  Tranquiliza();
  if (CuentaSoldados() >= 2)
    OrdenFormacion(O(O::VE_A_PUNTO_Y_ENCARA, GetPosDirector(), GetAnguloDirector(), VELOCIDAD_PROPIA, false, 0));
  Entra(EP_REAGRUPANDO);
}

// The director turns to face his men; the others stand on their slots facing his heading.
void EntePatrulla::OrdenFormacion(const O& o) {
  O director = o;
  // Angles are 32 bits to the full turn, so adding half a turn wraps by itself: 0xC0000000 becomes
  // 0x40000000.
  director.Angulo = o.Angulo + 0x80000000u;
  OrdenABicho(0, director);
  const CBicho* pDirector = Portador(GetMiembro(0));
  if (!pDirector) return;
  float c = 0.0f, s = 0.0f;
  // The slots are laid out from where the director is and faces now, not from the order's point:
  // (c, s) is forward and (-s, c) sideways. At angle 0 the first row lies SEPARACION_FILAS behind
  // him along x, with its columns spread along y.
  det::cos_sin_float(pDirector->m_aAngulo, c, s);
  const uint32_t n = m_uCantBichos;
  for (uint32_t col = m_uColumnas; col-- > 0;)
    for (uint32_t fila = NumFilas(); fila-- > 0;) {
      // Member 0 is the director and the rest fill row after row: with 3 columns, row 1 and column
      // 2 give member 1 + 3 + 2 = 6. The last row may be incomplete, hence the check that follows.
      const uint32_t i = 1 + fila * m_uColumnas + col;
      if (i >= n) continue;
      const float fLateral = 16.0f * float(m_uColumnas - 1) - SEPARACION_COLUMNAS * float(col);
      const float fAtras = SEPARACION_FILAS * float(fila + 1);
      TDescriptorPos p = pDirector->m_Pos;
      p.vPos.x = pDirector->m_Pos.vPos.x - fAtras * c - fLateral * s;
      p.vPos.y = pDirector->m_Pos.vPos.y - fAtras * s + fLateral * c;
      O hueco = director;
      // The second half turn undoes the first, which gives back the heading in the order.
      hueco.Angulo = director.Angulo + 0x80000000u;
      // The reach is measured from the member's own position, so a slot he cannot walk to straight
      // is shortened towards him, at worst to where he already stands.
      hueco.DescPos = AjustaPuntoAlcanzable(p, m_apBichos[i]->m_Pos);
      OrdenABicho(i, hueco);
    }
}

// Rows needed behind the director, rounded up: 6 members in 2 columns give (6 + 2 - 2) / 2 = 3.
// The test keeps the unsigned subtraction from wrapping for an empty patrol with one column. The
// column count must be at least 1, which loading enforces.
uint32_t EntePatrulla::NumFilas() const {
  const uint32_t n = m_uCantBichos;
  return n + m_uColumnas >= 2 ? (n + m_uColumnas - 2) / m_uColumnas : 0;
}

// Rows after the first aim at the spot where the member ahead stands now, with no gap added: with
// 3 columns, row 1 and column 2 follow member 3. If nobody is there the null position comes back.
TDescriptorPos EntePatrulla::PosHuecoFormacion(uint32_t uFila, uint32_t uColumna) const {
  if (uFila > 0) {
    const CBicho* p = GetMiembro(1 + (uFila - 1) * m_uColumnas + uColumna);
    return p ? p->m_Pos : kPosNula;
  }
  const TDescriptorPos& d = GetPosDirector();
  float c = 0.0f, s = 0.0f;
  det::cos_sin_float(GetAnguloDirector(), c, s);
  // Centres the row on the director: 3 columns give offsets of -1, 0 and 1 separations, 2 columns
  // give -0.5 and 0.5.
  const float f = SEPARACION_COLUMNAS * (float(uColumna) - float(m_uColumnas - 1) / 2.0f);
  TDescriptorPos p = d;
  p.vPos.x = d.vPos.x - f * s;
  p.vPos.y = d.vPos.y + f * c;
  return AjustaPuntoAlcanzable(p, d);
}

// One row a tick follows the director: the first abreast of him, the later ones behind the member
// ahead in their column.
void EntePatrulla::ReorganizaFila() {
  const uint32_t uFilas = NumFilas();
  // With 2 rows the turns go 0, 1, 2 and round again, turn 0 moving nobody. A lone director has no
  // rows, so the remainder is always 0 and the method ends here.
  const uint32_t k = m_uFilaReorganizar % (uFilas + 1);
  ++m_uFilaReorganizar;
  if (k == 0) return;
  const uint32_t fila = k - 1;
  // The row copies the director's pace and posture. When slot 0 holds no soldier it walks, with
  // posture 0.
  const CPatrullero* pDirector = GetPatrullero(0);
  const bool bCorre = pDirector && pDirector->GetOrden().Corriendo;
  const uint32_t uPostura = pDirector ? pDirector->GetOrden().Postura : 0;
  for (uint32_t col = m_uColumnas; col-- > 0;) {
    if (1 + fila * m_uColumnas + col >= m_uCantBichos) continue;
    OrdenAHueco(fila, col, O(O::VE_A_PUNTO_EN_FORMACION, PosHuecoFormacion(fila, col), 0.0f, bCorre, uPostura));
  }
}

// A point pulled back to where a unit can walk from the reference position.
TDescriptorPos EntePatrulla::AjustaPuntoAlcanzable(const TDescriptorPos& punto, const TDescriptorPos& ref) const {
  TDescriptorPos p = punto;
  CSector* pSector = nullptr;
  TVector3 v = punto.vPos;
  const CBicho* pDirector = GetMiembro(0);
  // When the trace succeeds, its end point and sector replace the requested ones, so the sector
  // matches the point.
  if (ref.pSector && TrazaLineaMovimiento(ref.vPos, punto.vPos, ref.pSector, 7, &pSector, &v, nullptr, pDirector)) {
    p = {v, pSector};
  } else if (ref.pSector) {
    // Otherwise the point stops one unit short of where the trace left v: at distance 10 the
    // factor is 0.9. At one unit or less the reference itself is used, which also avoids dividing
    // by zero. The sector has to be looked up again for the moved point.
    const float dx = v.x - ref.vPos.x, dy = v.y - ref.vPos.y, dz = v.z - ref.vPos.z;
    const float d = float(std::sqrt(double(dx * dx + dy * dy + dz * dz)));
    if (d > 1.0f) {
      const float f = (d - 1.0f) / d;
      p.vPos = {ref.vPos.x + dx * f, ref.vPos.y + dy * f, ref.vPos.z + dz * f};
      p.pSector = ref.pSector->m_pMapa
                      ? ref.pSector->m_pMapa->BuscaSectorDesde(ref.vPos, p.vPos.x, p.vPos.y, p.vPos.z, ref.pSector)
                      : nullptr;
    } else {
      p = ref;
    }
  }
  // Last resort for all the cases above: a point without a sector, or in one the director may not
  // use, becomes the reference. The test uses the director even when the point is for another
  // member.
  if (!p.pSector || (pDirector && !SectorValidoParaBicho(p.pSector, pDirector))) p = ref;
  return p;
}

// True means the state has changed and the caller must choose nothing else. Only the director is
// sent; the others follow through ReorganizaFila while the state runs.
bool EntePatrulla::VaACarcel() {
  if (CuentaDetenidos() == 0 || !m_pCarcel || m_pCarcel->EstaMuerto()) return false;
  OrdenDirector(O(O::VE_A_PUNTO, m_PosCarcel, VELOCIDAD_PROPIA, false, 0));
  Entra(EP_ENCARCELANDO_YENDO);
  return true;
}

void EntePatrulla::VeAPosReposo() {
  OrdenDirector(O(O::VE_A_PUNTO_Y_ENCARA, m_PosReposo, uint32_t(m_iAnguloReposo), VELOCIDAD_PROPIA, false, 0));
  Entra(EP_SIN_PATRULLAJE_YENDO);
}

// Prisoners come before everything, then the flag for an unusable route, and only then the mode,
// held in the low four bits. An unlisted mode leaves the state unchanged.
void EntePatrulla::TrasReagrupar() {
  if (VaACarcel()) return;
  if (m_uModo & MODO_PATRULLAJE_JODIDO) return VeAPosReposo();
  switch (m_uModo & 0xF) {
    case MODO_INDEPENDIENTE: return SiguienteEscalaPatrulla();
    case MODO_INVADIENDO: return PasoInvasion();
    case MODO_SCRIPT: return SiguienteLineaScript();
    default: return;
  }
}

// ---- Orders to the members ----

void EntePatrulla::OrdenATodos(const O& o) {
  for (uint32_t i = m_uCantBichos; i-- > 0;) OrdenABicho(i, o);
}

void EntePatrulla::OrdenASoldados(const O& o) {
  for (uint32_t i = m_uCantBichos; i-- > 0;) OrdenAPatrullero(i, o);
}

// The prisoner is tried only when the slot has no soldier, so one order reaches a mixed patrol and
// each kind takes it in its own way.
void EntePatrulla::OrdenABicho(uint32_t i, const O& o) {
  if (!OrdenAPatrullero(i, o)) OrdenADetenido(i, o);
}

bool EntePatrulla::OrdenAPatrullero(uint32_t i, const O& o) {
  CPatrullero* p = GetPatrullero(i);
  if (!p) return false;
  p->Orden(o);
  return true;
}

void EntePatrulla::OrdenAHueco(uint32_t uFila, uint32_t uColumna, const O& o) {
  const uint32_t i = 1 + uFila * m_uColumnas + uColumna;
  // A soldier whose target is going through a transfer keeps his order; a formation order would
  // replace it and call him off.
  if (const CPatrullero* p = GetPatrullero(i); p && p->TargetPasandoPorTransfer()) return;
  OrdenABicho(i, o);
}

bool EntePatrulla::OrdenADetenido(uint32_t i, const O& o) {
  CBicho* p = GetDetenido(i);
  if (!p) return false;
  switch (o.Tipo) {
    case O::VE_A_PUNTO:
    case O::VE_A_PUNTO_EN_FORMACION:
      p->RecibeMensaje(MSG_PATRULLA_VE_A_PUNTO, reinterpret_cast<intptr_t>(&o.DescPos));
      break;
    case O::VE_A_PUNTO_Y_ENCARA: {
      // This struct and the order's own position are passed by address and belong to the callers'
      // frames, so the pointers hold only while the message is being handled.
      TPuntoYEncara r{o.DescPos, o.Angulo};
      p->RecibeMensaje(MSG_PATRULLA_VE_A_PUNTO_Y_ENCARA, reinterpret_cast<intptr_t>(&r));
      break;
    }
    case O::ENTRA_EN_CARCEL:
      p->RecibeMensaje(MSG_PATRULLA_ENTRA_EN_CARCEL, reinterpret_cast<intptr_t>(o.Bicho));
      break;
    // Any other order, such as DEJA_LO_QUE_HACES, reaches a prisoner as a plain stop.
    default:
      p->RecibeMensaje(MSG_PATRULLA_DETENTE, 0);
      break;
  }
  return true;
}

// ---- Taking the prisoners to jail ----

void EntePatrulla::RunEncarcelandoYendo() {
  ReorganizaFila();
  // An event that starts a reaction has already set another state, so nothing more may be done for
  // this one.
  if (TrataEvento() || !HaTerminado(0)) return;
  // A director who failed to arrive has cleared m_bSinFallos through HaTerminado; the patrol then
  // regroups, and TrasReagrupar may try the jail again.
  if (m_bSinFallos && CuentaDetenidos() > 0) {
    OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
    // Must follow the order to all soldiers, which includes the director and would cancel his aim.
    OrdenDirector(O(O::APUNTA, DetenidoMasCercano()));
    const O carcel(O::ENTRA_EN_CARCEL, m_pCarcel);
    for (uint32_t i = m_uCantBichos; i-- > 0;) OrdenADetenido(i, carcel);
    Entra(EP_ENCARCELANDO_ESPERANDO);
    return;
  }
  Reagrupa();
}

void EntePatrulla::RunEncarcelandoEsperando() {
  if (TrataEvento()) return;
  if (CuentaDetenidos() > 0) {
    // Repeated each tick, since the nearest prisoner changes as they go in.
    OrdenDirector(O(O::APUNTA_QUIETO, DetenidoMasCercano()));
    return;
  }
  if (m_uModo & MODO_PATRULLAJE_JODIDO) return VeAPosReposo();
  switch (m_uModo & 0xF) {
    case MODO_INDEPENDIENTE: return SiguienteEscalaPatrulla();
    case MODO_INVADIENDO: return PasoInvasion();
    case MODO_SCRIPT: return SiguienteLineaScript();
    default: return;
  }
}

// ---- Without a usable route ----

void EntePatrulla::RunSinPatrullaje() {
  switch (m_eEstado) {
    case EP_SIN_PATRULLAJE_YENDO:
      ReorganizaFila();
      if (TrataEvento() || !HaTerminado(0)) return;
      // Here the formation is ordered without Tranquiliza, so the event threshold and current
      // event stay as they are.
      if (CuentaSoldados() >= 2)
        OrdenFormacion(O(O::VE_A_PUNTO_Y_ENCARA, GetPosDirector(), GetAnguloDirector(), VELOCIDAD_PROPIA, false, 0));
      Entra(EP_SIN_PATRULLAJE_REAGRUPANDO);
      return;
    case EP_SIN_PATRULLAJE_REAGRUPANDO:
      if (TrataEvento() || !HanTerminadoTodos()) return;
      OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
      // Given after the general order, which reaches the director too. The time is the largest
      // 32-bit value, in practice an endless wait; from then on only an event moves the patrol.
      OrdenDirector(O(O::ESPERA, O::TTiempo{0xFFFFFFFFu}));
      Entra(EP_SIN_PATRULLAJE_ESPERANDO);
      return;
    default:
      TrataEvento();
      return;
  }
}
