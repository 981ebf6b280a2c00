/*
 * Runs a state machine that decides each tick where a unit's head points and hands that angle to
 * its animation, its sight and its active dummy. An order stores what to look at and enters a
 * state through CambiaEstado; for a living unit Run then advances that state and finishes in
 * AplicaCabeza, which limits the angle and passes it on. Fixing and facing turn the body through
 * the movement manager with the head at the front, while scans, side looks and approaches move the
 * head with PasoCabeza. Init clears the unit and the manager, so both are set after it.
 */
#include "Juego/UtilesCompor/Vigilador.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"

namespace {

// A whole turn is 2^32, so 90 degrees is 0x40000000, sums wrap by themselves, and a cast to
// int32_t reads 270 degrees as -90.
constexpr uint32_t GRADOS_5 = 0x38E38E3;
constexpr uint32_t GRADOS_10 = 0x71C71C7;
constexpr uint32_t GRADOS_12 = 0x8888888;
constexpr uint32_t GRADOS_60 = 0x2AAAAAAA;
constexpr uint32_t GRADOS_90 = 0x40000000;
constexpr uint32_t GRADOS_180 = 0x80000000;
constexpr uint32_t GRADOS_270 = 0xC0000000;
constexpr uint32_t FL_VISTA_VIGILADA = 0x1;
constexpr uint32_t FL_DUMMY_ACTIVO_VIGILADOR = 0x4;
constexpr int32_t TICKS_EN_LADO = 8;
// Kept in m_iPasoAlrededor beside the step's index once that step has been started; RunAlrededor
// strips it to get the index back.
constexpr uint32_t MARCA_INICIADO = 0x80000000u;

// The look-around scripts by composition of place: {kind, parameter}; kind 0 ends, 1 turns the
// body by degrees, 2 looks to the sides that many times, 3 waits ticks.
struct TPasoAlrededor {
  int16_t iTipo, iParametro;
};
// Indexed by the mask from CalculaComposicion, so the rows have to follow its bit order. Row 5
// (binary 0101: 315 and 135 degrees free) turns -45 and then 180 more, which ends at 135. No row
// fills its fifth entry, whose zeros are the kind that ends the script.
constexpr TPasoAlrededor kAlrededor[16][5] = {
    {{3, 8}},
    {{1, -45}, {3, 8}},
    {{1, 45}, {3, 8}},
    {{2, 2}},
    {{1, 135}, {3, 8}},
    {{1, -45}, {1, 180}},
    {{1, 90}, {2, 2}},
    {{2, 2}, {1, 135}, {3, 8}},
    {{1, -135}, {3, 8}},
    {{1, -90}, {2, 2}},
    {{1, 45}, {3, 8}, {1, 180}, {3, 8}},
    {{2, 2}, {1, -135}, {3, 8}},
    {{1, 180}, {3, 8}, {2, 2}},
    {{1, -90}, {2, 2}, {1, -135}, {3, 8}},
    {{1, 90}, {2, 2}, {1, 135}, {3, 8}},
    {{1, 90}, {2, 2}, {1, 180}, {2, 2}},
};

// A number with no entry, such as 9 or 18, comes back as Desconocido and not as null, so the trace
// can print the result directly.
const char* NombreEstado(int32_t e) {
  struct TNombre {
    int32_t e;
    const char* sz;
  };
  static constexpr TNombre kNombres[] = {
      {1, "PREPARANDO_FIJANDO_EN_TARGET"}, {2, "PREPARANDO_FIJANDO_EN_BICHO"}, {3, "PREPARANDO_FIJANDO_EN_PUNTO"},
      {4, "PREPARANDO_ENCARANDO"}, {5, "MIRANDO_LADOS"}, {6, "MIRANDO_ALREDEDOR"}, {7, "ESCANEANDO"},
      {8, "APROX_A_PUNTO_SIEMPRE"}, {11, "FIJANDO_EN_TARGET"}, {12, "FIJANDO_EN_BICHO"}, {13, "FIJANDO_EN_PUNTO"},
      {14, "ENCARANDO"}, {15, "CUMPLIDO_MIRAR_ALREDEDOR"}, {16, "CUMPLIDO_MIRAR_LADOS"}, {17, "HACIENDO_NADA"},
      {20, "FALLADO_FIJANDO_EN_TARGET"}, {21, "FALLADO_FIJANDO_EN_PUNTO"}, {22, "FALLADO_FIJANDO_EN_BICHO"},
      {23, "FALLADO_ENCARANDO"}};
  for (const TNombre& n : kNombres)
    if (n.e == e) return n.sz;
  return "Desconocido";
}

// Reads the angle as unsigned: a head turned 10 degrees to the negative side is traced as about
// 350.
double Grados(uint32_t a) { return double(a) * 360.0 / 4294967296.0; }

// Null unless the unit has a dummy and that dummy carries the active flag, so callers test one
// pointer for both conditions.
CDummy* DummyActivoVigilador(const CBicho* b) {
  return b->m_pDummy && (b->m_pDummy->m_uFlags & FL_DUMMY_ACTIVO_VIGILADOR) ? b->m_pDummy : nullptr;
}

int32_t IndiceSector(const CSector* s) {
  return s && s->m_pMapa ? static_cast<int32_t>(s->m_pMapa->IndiceEnGrupo(s)) : -1;
}

int32_t EscenarioDe(const TDescriptorPos& pos) { return pos.pSector ? pos.pSector->GetIndiceEscenario() : -1; }

}  // namespace

// The factor is 2^32 / 360, so 45 gives 0x20000000. The look-around scripts pass negative degrees
// too, and count on the wrap to bring -45 to 0xE0000000.
uint32_t Vigilador::GradosABinario(float fGrados) { return det::wrap_angle(double(fGrados) * 11930464.711111112); }
uint32_t Vigilador::AnguloDireccion(float dx, float dy) { return AnguloDeVector(dx, dy); }

// ---- Set-up and queries ----

int32_t Vigilador::Init(const CMsb* pRegistro) {
  // The links are dropped without touching the old unit's sight.
  m_pBicho = nullptr;
  m_pGestor = nullptr;
  m_Punto = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_Target.Limpia();
  m_aCabeza = m_aDeseado = m_aPaso = m_aExtremoA = m_aExtremoB = 0;
  m_iTimer = m_iVecesEnLado = m_iRango = m_iPasoAlrededor = m_iComposicion = 0;
  m_eEstado = HACIENDO_NADA;
  m_bSuspendido = m_bGiroVentana = m_bCompartirUltimoVisto = false;
  m_pCompartido = nullptr;
  auto leeGrados = [pRegistro](const char* szClave, float fDef) {
    return GradosABinario(pRegistro ? pRegistro->GetFloatDef(szClave, fDef) : fDef);
  };
  auto leeFloat = [pRegistro](const char* szClave, float fDef) {
    return pRegistro ? pRegistro->GetFloatDef(szClave, fDef) : fDef;
  };
  // The sight kinds and the sweep step are fixed here; the lengths, amplitudes and maximum sweep
  // come from the record, key by key, with these defaults.
  m_Config.uTipoNormal = 1, m_Config.uTipoCorto = 0, m_Config.uTipoLargo = 1;
  m_Config.fLongCorta = leeFloat("LONG_CORTA", 300.0f);
  m_Config.fLongNormal = leeFloat("LONG_NORMAL", 600.0f);
  m_Config.fLongLarga = leeFloat("LONG_LARGA", 601.0f);
  m_Config.aAmplCorta = leeGrados("AMPL_CORTA", 40.0f);
  m_Config.aAmplNormal = leeGrados("AMPL_NORMAL", 40.0f);
  m_Config.aAmplLarga = leeGrados("AMPL_LARGA", 40.0f);
  m_Config.aMaxBarrido = leeGrados("MAX_ANG_BARRIDO", 45.0f);
  m_Config.aPasoBarrido = PASO_BARRIDO;
  m_bInicializado = true;
  return 0;
}

Vista* Vigilador::GetVista() const { return m_pBicho ? m_pBicho->m_pVista : nullptr; }

// Marks the new unit's sight as watched and gives it the normal range at once. With a null unit,
// or one without sight, both steps do nothing.
int32_t Vigilador::SetBicho(CBicho* pBicho) {
  m_pBicho = pBicho;
  ControlaVista();
  RangoNormal();
  return 0;
}

void Vigilador::ControlaVista() {
  if (Vista* v = GetVista()) v->m_uFlags |= FL_VISTA_VIGILADA;
}
uint32_t Vigilador::GetFlagsVista() const {
  const Vista* v = GetVista();
  return v ? v->m_uFlags : 0;
}

void Vigilador::SueltaVista() {
  if (Vista* v = GetVista()) {
    v->m_uFlags &= ~FL_VISTA_VIGILADA;
    v->VaciaVistos();
  }
}

// The state and the desired angle are kept, so Reanuda carries on with the same order. Run goes on
// applying the head while suspended, and the 0 set here is what brings it back to the front.
void Vigilador::Suspende() {
  m_bSuspendido = true;
  m_aCabeza = 0;
  SueltaVista();
}

void Vigilador::Reanuda() {
  m_bSuspendido = false;
  ControlaVista();
}

// The numbering of the states carries the meaning: 11 to 17 answer 1, HACIENDO_NADA included, and
// the failed states 20 to 23 answer 2. A new state needs a number inside the right range.
int32_t Vigilador::GetEstado() const {
  if (EstaPreparando()) return 0;
  return m_eEstado >= FIJANDO_EN_TARGET && m_eEstado <= HACIENDO_NADA ? 1 : 2;
}

bool Vigilador::VeoTargetAhora(const TTarget* pTarget) const {
  if (!pTarget) {
    GLOG("ERR: Vigilador: Se ha pasado un target nulo a VeoTargetAhora()\n");
    return false;
  }
  if (!pTarget->m_pBicho && !pTarget->m_pDummy) {
    GLOG("ERR: Vigilador: Se ha pasado un target que no es ni bicho ni dummy a VeoTargetAhora()\n");
  } else if (m_pBicho) {
    if (pTarget->m_pBicho && m_pBicho->VeBicho(pTarget->m_pBicho)) return true;
    if (pTarget->m_pDummy && GetVista()) {
      const Vista* v = GetVista();
      for (int32_t i = 0; i < v->GetNumDummiesVistos(); ++i)
        if (v->GetDummyVisto(i) == pTarget->m_pDummy) return true;
    }
  }
  // With sharing on, a target this unit does not see itself still counts as seen when the shared
  // one names the same unit. The shared target is only borrowed, so it has to outlive its use here
  // or be replaced through SetCompartirUltimoVisto.
  return m_bCompartirUltimoVisto && m_pCompartido && !m_pCompartido->EstaVacio() &&
         m_pCompartido->GetBicho() == pTarget->GetBicho();
}

void Vigilador::SetConfiguracion(const TConfiguracion& c) {
  m_Config = c;
  // Leaving ESCANEANDO first gets past the early return in Escanea, so the new ranges reach the
  // sight even if the sweep is unchanged. In other states they wait until the sight's range is
  // next set.
  if (m_eEstado == ESCANEANDO) {
    m_eEstado = HACIENDO_NADA;  // restarts the scan with the new sweep
    Escanea(m_Config.aMaxBarrido, 0u - m_Config.aMaxBarrido, PASO_BARRIDO);
  }
}

// ---- Ranges and state changes ----

void Vigilador::RangoNormal() {
  if (Vista* v = GetVista()) {
    v->SetSubtipo(m_Config.uTipoNormal);
    v->SetAmplitud(m_Config.aAmplNormal);
    v->SetRangoMaximo(m_Config.fLongNormal);
  }
}

// A request is used once: the bits are cleared after applying, and 0 means that none is waiting.
// If both bits of a group are set, short wins for the kind, but long wins for amplitude and
// length. RANGO_TIPO_LARGO | RANGO_LONG_LARGA, for example, gives the long kind and length with
// the normal amplitude.
void Vigilador::AplicaRango() {
  if (!m_iRango) return;
  if (Vista* v = GetVista()) {
    const int32_t r = m_iRango;
    v->SetSubtipo(r & RANGO_TIPO_CORTO ? m_Config.uTipoCorto : r & RANGO_TIPO_LARGO ? m_Config.uTipoLargo
                                                                                    : m_Config.uTipoNormal);
    v->SetAmplitud(r & RANGO_AMPL_LARGA ? m_Config.aAmplLarga : r & RANGO_AMPL_CORTA ? m_Config.aAmplCorta
                                                                                     : m_Config.aAmplNormal);
    v->SetRangoMaximo(r & RANGO_LONG_LARGA ? m_Config.fLongLarga : r & RANGO_LONG_CORTA ? m_Config.fLongCorta
                                                                                        : m_Config.fLongNormal);
  }
  m_iRango = 0;
}

// While the unit looks around it does not step aside for others: the motor's step-aside
// permission is cleared on entering that state and set again on leaving it.
void Vigilador::CambiaEstado(int32_t eEstado) {
  Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr;
  if (m && m_eEstado == MIRANDO_ALREDEDOR && eEstado != MIRANDO_ALREDEDOR) m->SetApartable(true);
  if (m && eEstado == MIRANDO_ALREDEDOR) m->SetApartable(false);
  // Each change of state goes back to the normal range. The request in m_iRango survives this and
  // is applied later, when the new state's own condition calls AplicaRango.
  RangoNormal();
  m_eEstado = eEstado;
}

// ---- Points and directions ----

bool Vigilador::PosEnMiEscenario(const TDescriptorPos& pos) const {
  if (!m_pBicho || !pos.pSector) return false;
  const int32_t e = EscenarioDe(pos);
  if (e == m_pBicho->m_iEscenario) return true;
  // While the unit looks through a window or sits in a cabin, the scenario of its active dummy is
  // accepted as well. CalculaDeseado repeats this test to choose the origin it measures from, so
  // the two have to agree.
  const CDummy* d = DummyActivoVigilador(m_pBicho);
  return d && (m_pBicho->m_pVentanaMirada || m_pBicho->m_pHabitaculoDentro) && e == d->GetIndiceEscenario();
}

// On failure the state has already been changed to eFallo when this returns, so callers do not set
// one themselves.
bool Vigilador::PuntoUsable(const TDescriptorPos& pos, int32_t eFallo) {
  const char* szToken = m_pBicho ? m_pBicho->m_szToken : "";
  if (!pos.pSector) {
    GLOG("ERR: Vigilador de %s: Se ha intentado operar sobre una posicion con sector nulo\n", szToken);
  } else if (!PosEnMiEscenario(pos)) {
    GLOG("ERR: Vigilador de %s: Se ha intentado operar sobre una posicion de otro escenario\n", szToken);
  } else {
    return true;
  }
  CambiaEstado(eFallo);
  return false;
}

// Leaves in m_aDeseado the direction to the point relative to the body. When the point is in
// neither accepted scenario, bForzar keeps the previous angle; without it the angle becomes 0, the
// front.
void Vigilador::CalculaDeseado(const TDescriptorPos& pos, bool bForzar) {
  CBicho* b = m_pBicho;
  if (!b) return;
  const int32_t e = EscenarioDe(pos);
  const bool bEnMio = pos.pSector && e == b->m_iEscenario;
  const CDummy* d = DummyActivoVigilador(b);
  uint32_t a = 0;
  bool bCalculado = true;
  if (d && (b->m_pVentanaMirada || b->m_pHabitaculoDentro) && pos.pSector && e == d->GetIndiceEscenario()) {
    a = AnguloDireccion(pos.vPos.x - d->m_Pos.vPos.x, pos.vPos.y - d->m_Pos.vPos.y);
    const CBicho* v = b->m_pVentanaMirada;
    // Carries the direction from the dummy's side of the window to the unit's side. With a
    // destination angle of 30 and a window angle of 90, a point at 30 degrees from the dummy
    // becomes 30 - 30 + 180 + 90 = 270, and a body facing 270 gets a relative angle of 0.
    if (v && v->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA && v->m_pInfoEspecial)
      a = a - static_cast<uint32_t>(static_cast<const TInfoVentana*>(v->m_pInfoEspecial)->m_iAnguloDestino) +
          GRADOS_180 + v->m_aAngulo;
  } else if (bEnMio) {
    a = AnguloDireccion(pos.vPos.x - b->m_Pos.vPos.x, pos.vPos.y - b->m_Pos.vPos.y);
  } else {
    bCalculado = false;
    if (!bForzar) m_aDeseado = 0;
  }
  if (bCalculado) m_aDeseado = a - b->m_aAngulo;
  // Only a point in the unit's own scenario can ask for the window turn. GiraCuerpo uses the flag
  // and clears it, so it serves one turn.
  m_bGiroVentana = bEnMio && b->m_pGEL && b->m_pGEL->GetEstado() == EL_VENTANA_ABAJO;
}

// At a low window the body turns with the window order, seated in a vehicle with the cabin order,
// else with the plain relative turn.
void Vigilador::GiraCuerpo() {
  if (m_pGestor) {
    if (m_bGiroVentana)
      m_pGestor->GirarDesdeVentana(m_aDeseado, 0);
    else
      GiraRelativo(m_aDeseado);
  }
  m_bGiroVentana = false;
}

// Uses m_pGestor without testing it, so callers have to do that first.
void Vigilador::GiraRelativo(uint32_t aAngulo) {
  if (m_pBicho && m_pBicho->m_pHabitaculoDentro)
    m_pGestor->GirarDesdeHabitaculo(aAngulo, 0);
  else
    m_pGestor->GirarRelativo(aAngulo, 0);
}

// Takes one step and reports arrival, snapping to the goal when no more than a step is left. Going
// from 0 to 25 degrees by 10, the first call stops at 10; the second reaches 20 and takes the last
// 5 at once. Called again on the goal, it steps off and snaps back, so it keeps answering true
// while the head holds. The sign of m_aPaso has to lead towards the goal.
bool Vigilador::PasoCabeza() {
  m_aCabeza += m_aPaso;
  if (DiferenciaAngular(0, m_aPaso) >= DiferenciaAngular(m_aDeseado, m_aCabeza)) {
    m_aCabeza = m_aDeseado;
    return true;
  }
  return false;
}

// ---- Orders ----

void Vigilador::FijaEnPunto(const TDescriptorPos& pos, int32_t iRango) {
  // The body does the turning, so the head goes to the front and the preparing state waits for the
  // manager to finish. The range request waits too, until Run reaches FIJANDO_EN_PUNTO.
  m_iRango = iRango;
  m_Punto = pos;
  m_aCabeza = 0;
  if (!PuntoUsable(pos, FALLADO_FIJANDO_EN_PUNTO)) return;
  CalculaDeseado(pos, false);
  GiraCuerpo();
  CambiaEstado(PREPARANDO_FIJANDO_EN_PUNTO);
}

void Vigilador::FijaEnTarget(const TTarget* pTarget, int32_t iRango) {
  m_aCabeza = 0;
  if (!pTarget) {
    CambiaEstado(FALLADO_FIJANDO_EN_TARGET);
    return;
  }
  if (!PuntoUsable(pTarget->GetDescriptorPos(), FALLADO_FIJANDO_EN_TARGET)) return;
  // Lets a behaviour repeat the order every tick without restarting it; the range given with the
  // repeat is ignored. No turn is asked for in this method, since RunTarget does that on the next
  // tick.
  if ((m_eEstado == PREPARANDO_FIJANDO_EN_TARGET || m_eEstado == FIJANDO_EN_TARGET) && *pTarget == m_Target) return;
  m_Target = *pTarget;
  m_iRango = iRango;
  CambiaEstado(PREPARANDO_FIJANDO_EN_TARGET);
}

// A target without a sector frees the head here, where FijaEnTarget would enter its failed state.
// A null target is still passed on and does end in that failure.
void Vigilador::FijaEnTargetMismoEscenario(const TTarget* pTarget, int32_t iRango) {
  if (pTarget && !pTarget->GetDescriptorPos().pSector) {
    GLOG("ERR: Vigilador de %s: Se ha intentado operar sobre una posicion con sector nulo\n",
         m_pBicho ? m_pBicho->m_szToken : "");
    SetCabezaLibre();
    return;
  }
  FijaEnTarget(pTarget, iRango);
}

void Vigilador::Escanea(uint32_t aExtremoA, uint32_t aExtremoB, uint32_t aPaso) {
  if (m_eEstado == ESCANEANDO && m_aExtremoA == aExtremoA && m_aExtremoB == aExtremoB && m_aPaso == aPaso) return;
  if (m_eEstado == ESCANEANDO && m_aExtremoA == aExtremoA && m_aExtremoB == aExtremoB && m_aPaso == 0u - aPaso)
    return;  // the same scan on its way back
  m_aExtremoA = aExtremoA;
  m_aExtremoB = aExtremoB;
  // The head goes first to the end opposite the side it is on. With ends of 45 and -45, a head at
  // 20 makes for -45 by -3 a tick, and a head at 0 makes for 45 by +3. Extreme A therefore has to
  // be the end that positive steps lead to.
  if (static_cast<int32_t>(m_aCabeza) > 0) {
    m_aDeseado = aExtremoB;
    m_aPaso = 0u - aPaso;
  } else {
    m_aDeseado = aExtremoA;
    m_aPaso = aPaso;
  }
  CambiaEstado(ESCANEANDO);
}

void Vigilador::EscaneaPorDefecto() { Escanea(m_Config.aMaxBarrido, 0u - m_Config.aMaxBarrido, PASO_BARRIDO); }

// The first side is the positive one, five ticks from the front at 12 degrees a tick. iVeces
// counts the stops at a side, not pairs of them.
void Vigilador::PonLados(int32_t iVeces) {
  m_iTimer = TICKS_EN_LADO;
  m_iVecesEnLado = iVeces;
  m_aDeseado = GRADOS_60;
  m_aPaso = GRADOS_12;
}

void Vigilador::MiraALosLados(int32_t iVeces) {
  PonLados(iVeces);
  CambiaEstado(MIRANDO_LADOS);
}

void Vigilador::MiraAlrededor() {
  // The free diagonals are measured once, from the body's heading at the time of the order, and
  // the whole script follows from them. The turns it makes later do not measure again.
  m_iPasoAlrededor = 0;
  m_iComposicion = CalculaComposicion();
  CambiaEstado(MIRANDO_ALREDEDOR);
}

void Vigilador::AproximaAPunto(const TDescriptorPos& pos, int32_t iRango) {
  m_Punto = pos;
  m_iRango = iRango;
  // A bad point leaves the watcher idle instead of in a failed state. The head is reset only then,
  // since an accepted approach goes on from its present angle.
  if (PuntoUsable(pos, HACIENDO_NADA))
    CambiaEstado(APROX_A_PUNTO_SIEMPRE);
  else
    m_aCabeza = 0;
}

void Vigilador::Encara(const TDescriptorPos& pos) {
  m_aCabeza = 0;
  if (!PuntoUsable(pos, FALLADO_ENCARANDO)) return;
  CalculaDeseado(pos, false);
  GiraCuerpo();
  CambiaEstado(PREPARANDO_ENCARANDO);
}

void Vigilador::SetCabezaLibre() {
  m_aCabeza = 0;
  CambiaEstado(HACIENDO_NADA);
}

// Goes further than SetCabezaLibre: it also stops the body and takes the watched mark off the
// sight, which stays off until ControlaVista, Reanuda or SetBicho sets it again.
void Vigilador::Reset() {
  SetCabezaLibre();
  if (m_pGestor) m_pGestor->Para();
  SueltaVista();
}

void Vigilador::EncararDeFrente() {
  GLOG("ERR: Vigilador: Se esta usando EncararDeFrente(), usad SetCabezaLibre()\n");
  SetCabezaLibre();
}

// Keeps m_aCabeza, unlike SetCabezaLibre, so the head stays at the angle where the last order left
// it.
void Vigilador::Para() {
  GLOG("ERR: Vigilador: Se ha llamado a Para(), usad SetCabezaLibre()\n");
  CambiaEstado(HACIENDO_NADA);
}

// Like the two methods after it, changes amplitude and length but not the sight's kind, and lasts
// at most until CambiaEstado restores the normal range.
void Vigilador::SetVistaNormal() {
  GLOG("ERR: SetVistaNormal() es un metodo obsoleto\n");
  if (Vista* v = GetVista()) v->SetAmplitud(m_Config.aAmplNormal), v->SetRangoMaximo(m_Config.fLongNormal);
}
void Vigilador::SetVistaLarga() {
  GLOG("ERR: SetVistaLarga() es un metodo obsoleto\n");
  if (Vista* v = GetVista()) v->SetAmplitud(m_Config.aAmplLarga), v->SetRangoMaximo(m_Config.fLongLarga);
}
void Vigilador::SetVistaCorta() {
  GLOG("ERR: SetVistaCorta() es un metodo obsoleto\n");
  if (Vista* v = GetVista()) v->SetAmplitud(m_Config.aAmplCorta), v->SetRangoMaximo(m_Config.fLongCorta);
}

// ---- Tick ----

void Vigilador::Run() {
  CBicho* b = m_pBicho;
  if (!b) return;
  if (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) {
    // Repeated on each tick while the unit is dead or dying, so a state set by an order in the
    // meantime falls back to idle on the next one.
    b->Anim_Cabeza(0, 0);
    SueltaVista();
    CambiaEstado(HACIENDO_NADA);
    return;
  }
  if (!m_bSuspendido) {
    switch (m_eEstado) {
      case PREPARANDO_FIJANDO_EN_TARGET: RunTarget(true); break;
      case FIJANDO_EN_TARGET: RunTarget(false); break;
      case PREPARANDO_FIJANDO_EN_PUNTO:
      case PREPARANDO_ENCARANDO: {
        // Without a manager there is no turn to wait for, so it counts as done.
        const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GestorMovimiento::CUMPLIDO;
        if (e == GestorMovimiento::CUMPLIDO)
          CambiaEstado(m_eEstado == PREPARANDO_ENCARANDO ? ENCARANDO : FIJANDO_EN_PUNTO);
        else if (e == GestorMovimiento::FALLADO && m_eEstado == PREPARANDO_FIJANDO_EN_PUNTO)
          CambiaEstado(FALLADO_FIJANDO_EN_PUNTO);
        break;
      }
      case MIRANDO_LADOS:
        RunLados();
        if (m_iVecesEnLado == -1) CambiaEstado(CUMPLIDO_MIRAR_LADOS);
        break;
      case MIRANDO_ALREDEDOR: RunAlrededor(); break;
      case ESCANEANDO:
        if (PasoCabeza()) {
          // The goal and the sign of the step change together; with only one of them changed, the
          // head would walk away from its goal.
          m_aDeseado = m_aDeseado == m_aExtremoA ? m_aExtremoB : m_aExtremoA;
          m_aPaso = 0u - m_aPaso;
        }
        break;
      case APROX_A_PUNTO_SIEMPRE: {
        // Worked out again each tick, because the angle is relative to a unit that may be moving.
        // If the point stops being reachable the goal becomes 0 and the head returns to the front.
        CalculaDeseado(m_Punto, false);
        const Vista* v = GetVista();
        // The sight still holds the angle that AplicaCabeza gave it on an earlier tick, so the
        // range is applied once the eyes are within 5 degrees, not when the head has merely been
        // sent there.
        if (v && DiferenciaAngular(v->GetAnguloCabeza(), m_aDeseado) <= GRADOS_5) AplicaRango();
        // The signed difference picks the shorter way round: a head at 350 and a goal at 10 give
        // -20, so the step is positive.
        m_aPaso = static_cast<int32_t>(m_aCabeza - m_aDeseado) >= 0 ? 0u - GRADOS_10 : GRADOS_10;
        PasoCabeza();
        break;
      }
      case FIJANDO_EN_PUNTO: AplicaRango(); break;
      default: break;
    }
  }
  AplicaCabeza();
}

// Once fixed, the body is turned every tick to follow the target, and the first tick without
// seeing it is a failure. While preparing, not seeing it is allowed until the turn is over.
void Vigilador::RunTarget(bool bPreparando) {
  const bool bLocalizado = !m_Target.EstaVacio() && m_Target.GetDescriptorPos().pSector;
  const bool bVisto = bLocalizado && VeoTargetAhora(&m_Target);
  if (!bPreparando) {
    if (!bVisto) {
      CambiaEstado(FALLADO_FIJANDO_EN_TARGET);
      return;
    }
    m_Target.ActualizaPosiciones();
    CalculaDeseado(m_Target.GetDescriptorPos(), true);
    GiraCuerpo();
    AplicaRango();
    return;
  }
  if (!bLocalizado) {
    CambiaEstado(FALLADO_FIJANDO_EN_TARGET);
    return;
  }
  // An unseen target keeps its recorded position, so the unit still turns towards that place
  // before giving up.
  if (bVisto) m_Target.ActualizaPosiciones();
  const uint32_t aAntes = m_aDeseado;
  CalculaDeseado(m_Target.GetDescriptorPos(), true);
  // Turns are asked for again as long as the relative angle keeps changing and is over 5 degrees.
  // When it is close, or has stopped changing, sight decides between fixed and failed. A target in
  // another scenario leaves the angle untouched, and so ends the preparation here.
  if (m_aDeseado != aAntes && DiferenciaAngular(0, m_aDeseado) > GRADOS_5) {
    GiraCuerpo();
    return;
  }
  CambiaEstado(bVisto ? FIJANDO_EN_TARGET : FALLADO_FIJANDO_EN_TARGET);
}

// The side-look countdown: at each side the head waits its ticks, then turns to the other side,
// and back to the front after the last one; the sides left reach -1 when it is over.
void Vigilador::RunLados() {
  // The timer is tested before it is lowered, so 8 gives nine ticks at a side, counting that of
  // arrival.
  if (!PasoCabeza() || m_iTimer-- != 0) return;
  const int32_t iAntes = m_iVecesEnLado;
  m_iTimer = TICKS_EN_LADO;
  --m_iVecesEnLado;
  m_aDeseado = 0u - m_aDeseado;
  m_aPaso = 0u - m_aPaso;
  // With two sides asked for, the stop at 60 leaves 1 and the stop at -60 leaves 0 and sends the
  // head to the front. The timer of 0 makes arrival there count at once, which leaves the -1 that
  // callers test.
  if (iAntes == 1) m_aDeseado = 0, m_iTimer = 0;
}

void Vigilador::RunAlrededor() {
  const int32_t iPaso = m_iPasoAlrededor & 0x7FFFFFFF;
  const TPasoAlrededor p = iPaso < 5 ? kAlrededor[m_iComposicion & 0xF][iPaso] : TPasoAlrededor{0, 0};
  // A step takes one tick to start and is polled on the following ones. Finishing it stores the
  // next index without the mark, so the next tick starts that step.
  if (!(static_cast<uint32_t>(m_iPasoAlrededor) & MARCA_INICIADO)) {
    switch (p.iTipo) {
      case 0: CambiaEstado(CUMPLIDO_MIRAR_ALREDEDOR); return;
      case 1:
        m_aDeseado = GradosABinario(p.iParametro);
        if (m_pGestor) GiraRelativo(m_aDeseado);
        break;
      case 2: PonLados(p.iParametro); break;
      case 3: m_iTimer = p.iParametro; break;
      default: break;
    }
    m_iPasoAlrededor = static_cast<int32_t>(static_cast<uint32_t>(iPaso) | MARCA_INICIADO);
    return;
  }
  bool bFin = false;
  switch (p.iTipo) {
    case 1: {
      const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GestorMovimiento::CUMPLIDO;
      // A failed turn ends the step too, so a body that cannot turn does not hold up the rest of
      // the script.
      bFin = e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO;
      break;
    }
    case 2:
      RunLados();
      bFin = m_iVecesEnLado == -1;
      break;
    case 3: bFin = m_iTimer-- == 0; break;
    default: bFin = true; break;
  }
  if (bFin) m_iPasoAlrededor = iPaso + 1;
}

// Which of the four diagonals around the unit are free (bits 0 to 3 for 315, 45, 135, 225 degrees).
// Seated in a vehicle, the unit's sector is found in the vehicle's map, from the vehicle's sector.
int32_t Vigilador::CalculaComposicion() const {
  CBicho* b = m_pBicho;
  // 0 means that no diagonal is free, and its script only waits.
  if (!b || !g_ServiciosUnidades.fnLineaDespejada) return 0;
  TVector3 o = b->m_Pos.vPos;
  CSector* pSector = b->m_Pos.pSector;
  if (const CBicho* v = b->m_pHabitaculoDentro) {
    CSector* pDelVehiculo = v->m_Pos.pSector;
    pSector = pDelVehiculo && pDelVehiculo->m_pMapa ? pDelVehiculo->m_pMapa->GetSectorCerca(pDelVehiculo, o.x, o.y)
                                                     : nullptr;
  }
  if (b->m_pVolColision) o.z += b->m_pVolColision->m_fAltura;
  // The position in this array is the bit number that kAlrededor relies on. Each entry is added to
  // the body's angle: a body at 90 degrees tests bit 1 (45) towards 135, at a point 60 units away
  // and at the same height as the origin.
  static constexpr uint32_t kDirecciones[4] = {0xE0000000u, 0x20000000u, 0x60000000u, 0xA0000000u};
  int32_t c = 0;
  for (int i = 0; i < 4; ++i) {
    const double r = det::radians_from_angle(b->m_aAngulo + kDirecciones[i]);
    const TVector3 p{float(o.x + 60.0 * det::cos(r)), float(o.y + 60.0 * det::sin(r)), o.z};
    if (g_ServiciosUnidades.fnLineaDespejada(o, pSector, p, b, nullptr)) c |= 1 << i;
  }
  return c;
}

void Vigilador::AplicaCabeza() {
  CBicho* b = m_pBicho;
  Vista* v = GetVista();
  const bool bEspera = m_pGestor && m_pGestor->EsperandoPostura();
  const bool bBajo = b->m_pGEL && b->m_pGEL->GetEstado() == EL_VENTANA_ABAJO;
  const bool bPorVentana = b->m_pVentanaMirada != nullptr;
  const uint32_t aVista = v ? v->GetAnguloCabeza() : 0;
  // A sight that is not yet at 0 does not stop here, so the return to the front is still passed on
  // once to the dummy and the sight.
  if (!bEspera && !bBajo && aVista == m_aCabeza && m_aCabeza == 0) {
    b->Anim_Cabeza(0, 0);
    return;
  }
  const bool bActivo = !(bEspera || (bBajo && bPorVentana));
  uint32_t a = 0;
  // Low at a window but not looking through it, the head is measured from 270 degrees and is not
  // limited.
  if (bBajo && !bPorVentana) {
    a = m_aCabeza + GRADOS_270;
  } else if (!bEspera) {
    // Taken as signed so that both sides are limited alike: 120 becomes 90, and 0xE0000000 is -45,
    // not 315. Looking through a window from below halves the limited angle, which leaves 45 at
    // most.
    int32_t h = static_cast<int32_t>(m_aCabeza);
    if (h > static_cast<int32_t>(GRADOS_90)) h = static_cast<int32_t>(GRADOS_90);
    if (h < -static_cast<int32_t>(GRADOS_90)) h = -static_cast<int32_t>(GRADOS_90);
    if (bBajo && bPorVentana) h /= 2;
    a = static_cast<uint32_t>(h);
  }
  b->Anim_Cabeza(bActivo ? 1 : 0, static_cast<int32_t>(a));
  if (CDummy* d = DummyActivoVigilador(b))
    d->Anim_Cabeza(bActivo ? 1 : 0, static_cast<int32_t>(bPorVentana ? a + d->m_aAnguloBase : a));
  // The sight gets the angle after limiting, not m_aCabeza, and without the dummy's base angle.
  // Run compares against this value while approaching a point.
  if (v) v->SetAnguloCabeza(a);
}

void Vigilador::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  const Vista* v = GetVista();
  const float fLong = v ? v->GetRangoMaximo() : 0.0f;
  // Judged by the length alone and in this order, so when two settings share a length the earlier
  // name is shown.
  const char* szRango = fLong == m_Config.fLongNormal  ? "Normal"
                        : fLong == m_Config.fLongLarga ? "Largo"
                        : fLong == m_Config.fLongCorta ? "Corto"
                                                       : "Rango desconocido";
  const CBicho* pTarget = m_Target.GetBicho();
  char szBody[DebugTraceList::TAM_BODY];
  std::snprintf(szBody, sizeof(szBody),
                "Estado ejecucion: %s\nTarget: %s\nPosicion: (%f, %f, %f/%d)\nTimer: %d\nAngulo cabeza: %f grados\n"
                "Angulo deseado: %f grados\nAngulo delta: %f grados\nRango de la vista: %s (%f)\nVeces en lado: %d\n"
                "Composicion de lugar: 0x%x\n",
                NombreEstado(m_eEstado), pTarget ? pTarget->m_szToken : "NINGUNO", double(m_Punto.vPos.x),
                double(m_Punto.vPos.y), double(m_Punto.vPos.z), IndiceSector(m_Punto.pSector),
                m_iTimer, Grados(m_aCabeza), Grados(m_aDeseado), Grados(m_aPaso), szRango, double(fLong),
                m_iVecesEnLado, static_cast<unsigned>(m_iComposicion));
  pTraza->AddEntry("VIGILADOR:", "", szBody);
}
