/*
 * Takes one unit to a facade by its foot, its top or a fence beside it, attaches it, moves it over
 * the wall by path, motor or pad, and lets it look or squeeze through windows. AceptaOrdenEnCurso
 * starts a movement and sets m_uEstado; on each tick Run polls the walk, motor, sequence or facade
 * path tool that state waits on and picks the next state. Para is the common ending: it returns to
 * INACTIVA but leaves the unit hanging. The look states share m_pVentana, m_bAsomado and the
 * window's block, which have to be undone together.
 */
#include "Juego/Manejables/AUTreparPared.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The two kBit values are positions passed to PonBitOrden, while the two kFlag2 values are masks
// ORed straight into m_uCapacidades.
constexpr int32_t kBitTreparPared = 84;
constexpr int32_t kBitAsomableEnPared = 69;
constexpr uint32_t kFlag2Crampones = 0x800;
constexpr uint32_t kFlag2Escala = 0x1000;

// DebugInfo indexes this table with m_uEstado, so the order must match TEstado and a new state
// needs its name at the same position.
const char* const kNombresTreparPared[AUTreparPared::NUM_ESTADOS] = {
    "inactivo", "yendo", "desconocido", "levantando", "pegandose", "desconocido", "trepando", "frenando",
    "cayendo", "quieto_en_fachada", "yendo_a_colarse_por_ventana", "colandose_por_ventana", "desconocido",
    "asomandose_por_ventana", "asomado_en_ventana", "saliendo de fachada", "Subiendo", "Bajando",
    "trepando segun pad", "desconocido", "desconocido"};

// A binary angle in degrees, [0, 360).
float GradosPad(uint32_t aAngulo) {
  // The angle is reread as signed, so the upper half of the circle comes out negative and is
  // lifted by a full turn: 0x40000000 gives 90, while 0xC0000000 gives -90 and then 270.
  float f = float(double(int32_t(aAngulo)) * (360.0 / 4294967296.0));
  if (f < 0.0f) f += 360.0f;
  return f;
}

}  // namespace

// ---- Lifecycle ----

AUTreparPared::~AUTreparPared() { SueltaPathTool(); }

// The delete acts on whatever FPT_Destroy leaves in the pointer. Deleting null does nothing, so
// calling this with no tool held is harmless.
void AUTreparPared::SueltaPathTool() {
  if (m_pPathToolFachada) FPT_Destroy(&m_pPathToolFachada);
  // A tool outside the pool (the pool gone before the action) is ours to free.
  delete m_pPathToolFachada;
  m_pPathToolFachada = nullptr;
}

// The flag is read before the base class does its own clearing.
void AUTreparPared::Limpia() {
  if (m_bInicializado) SueltaPathTool();
  CAcUsuario::Limpia();
}

// Resets only the state of the current climb. The two capabilities and the path tool are left
// alone, so Init and the loading code deal with those themselves.
void AUTreparPared::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pFachada = nullptr;
  m_pVentana = nullptr;
  m_iEscenario = -1;
  m_pValla = nullptr;
  m_bAsomado = m_bPadPendiente = 0;
}

// Returns 0 on success and 1 on failure. A null node counts as having neither capability, and
// having neither is only logged: the action still initialises.
int32_t AUTreparPared::Init(const CMsb* pNodo) {
  LimpiaCampos();
  m_bCramponea = m_bEscala = 0;
  if (CAcUsuario::Init(pNodo) != 0) return 1;
  m_bCramponea = pNodo && pNodo->GetBoolDef("CRAMPEA", false) ? 1 : 0;
  m_bEscala = pNodo && pNodo->GetBoolDef("ESCALA", false) ? 1 : 0;
  if (!m_bCramponea && !m_bEscala) GLOG("ERR: Un aliado tiene AUTreparPared pero no puede escalar ni camprear\n");
  // Released before creating, so that a repeated Init does not leak the earlier tool.
  SueltaPathTool();
  if (FPT_Create(&m_pPathToolFachada) != 0 || m_pPathToolFachada->Init() != 0) {
    SueltaPathTool();
    return 1;
  }
  return 0;
}

// The base binding comes first and its failure ends the call. With no path tool there is nothing
// more to bind and the result is still success.
int32_t AUTreparPared::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  if (CAcUsuario::Liga(pBicho, pUsuario) != 0) return 1;
  return m_pPathToolFachada ? m_pPathToolFachada->SetBicho(pBicho) : 0;
}

// Covers the states driven by the path tool, the fall and the rest on the facade. Anything else
// may be interrupted, including ASOMADO and COLANDOSE, so Para has to be able to clean up after
// those.
bool AUTreparPared::EsInterrumpible() const {
  switch (m_uEstado) {
    case TREPANDO: case CAYENDO: case QUIETO_EN_FACHADA: case YENDO_A_COLARSE: case YENDO_A_ASOMARSE: case SALIENDO:
      return false;
    default:
      return true;
  }
}

// ---- Helpers ----

int32_t AUTreparPared::EstadoMotor() const {
  // A missing motor reads as FALLADO, so a state waiting on it ends instead of waiting forever.
  return m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::FALLADO;
}

int32_t AUTreparPared::EstadoPathTool() const {
  return m_pPathToolFachada ? m_pPathToolFachada->GetEstado() : FachadaPathTool::FALLADO;
}

void AUTreparPared::ParaPathTool() {
  if (m_pPathToolFachada) m_pPathToolFachada->Para();
}

TInfoVentana* AUTreparPared::InfoVentana() const {
  // The type tag is tested before the cast because m_pInfoEspecial may describe another kind of
  // object. Callers must expect null, both for that case and when no window is held.
  return m_pVentana && m_pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
             ? static_cast<TInfoVentana*>(m_pVentana->m_pInfoEspecial)
             : nullptr;
}

// The window's far side is a 2D scenario: the unit's dummy stands there while it looks.
bool AUTreparPared::Escenario2D() const {
  // The answer depends on the current m_pVentana, so it has to be asked before that field is
  // cleared or replaced.
  const TInfoVentana* v = InfoVentana();
  return v && GetDescriptorEscenario2D(v->m_iEscenarioDestino) != nullptr;
}

// The view beyond the window closes: the dramatic viewer, or the camera turned back in 2D.
void AUTreparPared::CierraMirada() {
  // Needs m_pVentana still set, or the camera would not be turned back from a 2D scenario.
  if (m_pVentana && Escenario2D()) MuestraDesdeLadoLejanoVentana(m_pBicho, m_pVentana);
  CierraVentanasDramaticas(m_pBicho);
}

// ---- Orders ----

bool AUTreparPared::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  // True means that the verb belongs to this action, not that the order was carried out: an order
  // refused by a check or ignored in the current state also returns true.
  if (!pOrden) return true;
  const TVerbo v = pOrden->eVerbo;
  // A trip to a window is dropped before another order is taken. The two stop verbs are left out
  // because they handle these states themselves: after Para the state would be INACTIVA, and
  // DejaDeTrepar would then let go of the wall instead of just halting.
  if ((m_uEstado == YENDO_A_COLARSE || m_uEstado == YENDO_A_ASOMARSE) && v != V_DEJA_DE_TREPAR &&
      v != V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED)
    Para(PARA_FIN);
  Motor* m = m_pBicho->m_pMotor;
  switch (v) {
    case V_NULO:
    case V_TREPA_PARED_CON_CABLE:
      return true;
    case V_TREPA_PARED:
      return AceptaAcceso(*pOrden);
    case V_TREPA_PARED_CON_VALLA:
      return AceptaAccesoDesdeValla(*pOrden);
    // The result of VeAFachada is not tested here. RunPorEstado ends TREPANDO as soon as the tool
    // is no longer EJECUTANDO, which also covers a path that did not start.
    case V_MUEVETE_POR_PARED: {
      const auto& o = pOrden->u.InfoMoversePorFachada;
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      m_pFachada = o.pFachada;
      if (m_pPathToolFachada)
        m_pPathToolFachada->VeAFachada(o.pos.vPos, m_pFachada, GetVelocidadAliado(m_pBicho, VEL_FACHADA));
      m_pUsuario->SetActuando(true);
      m_uEstado = TREPANDO;
      return true;
    }
    case V_SUBE_POR_PARED:
    case V_BAJA_POR_PARED:
      // The motor climbs by itself here, without the path tool, on the facade the unit is already
      // on rather than one named by the order.
      m_pFachada = m_pBicho->m_pFachada;
      if (m) v == V_SUBE_POR_PARED ? m->EscalaHaciaArriba() : m->EscalaHaciaAbajo();
      m_uEstado = v == V_SUBE_POR_PARED ? SUBIENDO : BAJANDO;
      return true;
    case V_TREPA_SEGUN_PAD:
      TrepaSegunPad(uint32_t(pOrden->u.aiValores[0]));
      return true;
    case V_ASOMATE_A_TRANSFER_EN_PARED:
    case V_CUELATE_POR_TRANSFER_EN_PARED:
      // A unit that was already on its way to a window has been set to INACTIVA by the Para above,
      // so it can change from looking to squeezing, or to another window, in one order.
      if (m_uEstado == INACTIVA || m_uEstado == TREPANDO || m_uEstado == QUIETO_EN_FACHADA || m_uEstado == SALIENDO)
        VeAVentana(static_cast<CBicho*>(pOrden->u.pBicho), v == V_CUELATE_POR_TRANSFER_EN_PARED);
      return true;
    case V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED:
      if (m_uEstado == ASOMADO) ColateAsomado(static_cast<CBicho*>(pOrden->u.pBicho));
      return true;
    case V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED:
      DejaDeAsomarte();
      return true;
    case V_DEJA_DE_TREPAR:
      DejaDeTrepar();
      return true;
    case V_SAL_DE_FACHADA:
      SalDeFachada(*pOrden);
      return true;
    default:
      return false;
  }
}

// A null pSector marks a point as absent. With only the base point the unit goes there (YENDO),
// with only the top point it goes up there (YENDO_ARRIBA), and with both the better one is chosen.
bool AUTreparPared::AceptaAcceso(const TOrdenUsuario& orden) {
  const auto& o = orden.u.InfoAccesoAFachada;  // pos1 the top point, pos2 the base point
  if (!o.pFachada) {
    Para(PARA_FIN);
    return true;
  }
  m_pFachada = o.pFachada;
  const bool bCorrer = orden.iSubtipo == 1;
  if (!o.pos1.pSector) {
    if (m_pUsuario->IrAPunto(o.pos2, bCorrer) != 0) return Para(PARA_FIN), true;
    m_uEstado = YENDO;
  } else if (o.pos2.pSector) {
    const TDescriptorPos puntos[2] = {o.pos1, o.pos2};
    // The result indexes puntos, so 0 is the top and 1 the base. A negative result leaves the
    // state as it was.
    const int32_t i = m_pUsuario->VeAlMejorPunto(puntos, bCorrer);
    if (i < 0) return true;
    m_uEstado = i == 1 ? YENDO : YENDO_ARRIBA;
  } else {
    if (m_pUsuario->IrAPunto(o.pos1, bCorrer) != 0) return Para(PARA_FIN), true;
    m_uEstado = YENDO_ARRIBA;
  }
  m_pUsuario->SetActuando(true);
  return true;
}

// Same choice of points as AceptaAcceso, but the first one leads to YENDO_A_VALLA and the fence is
// kept for the jump made on arrival. An order without a facade is ignored and does not stop what
// is under way.
bool AUTreparPared::AceptaAccesoDesdeValla(const TOrdenUsuario& orden) {
  const auto& o = orden.u.InfoAccesoAFachadaDesdeValla;  // pos1 by the fence, pos2 the base point
  if (!o.pFachada) return true;
  m_pFachada = o.pFachada;
  m_pValla = static_cast<CBicho*>(o.pValla);
  const bool bCorrer = orden.iSubtipo == 1;
  // On failure the action has already been stopped when this returns false, so the caller must
  // return at once: reaching SetActuando(true) would mark a stopped unit as busy.
  const auto ve = [&](const TDescriptorPos& pos, int32_t iEstado) {
    if (m_pUsuario->IrAPunto(pos, bCorrer) != 0) {
      TocaSonidoESA(m_pBicho, ESA_NEGACION);
      Para(PARA_FIN);
      return false;
    }
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    m_uEstado = iEstado;
    return true;
  };
  if (!o.pos1.pSector) {
    if (!ve(o.pos2, YENDO)) return true;
  } else if (o.pos2.pSector) {
    const TDescriptorPos puntos[2] = {o.pos1, o.pos2};
    const int32_t i = m_pUsuario->VeAlMejorPunto(puntos, bCorrer);
    if (i < 0) return true;
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    m_uEstado = i == 1 ? YENDO : YENDO_A_VALLA;
  } else {
    if (!ve(o.pos1, YENDO_A_VALLA)) return true;
  }
  m_pUsuario->SetActuando(true);
  return true;
}

// A held pad renews this order every tick; its four quarters move up, down, left and right.
void AUTreparPared::TrepaSegunPad(uint32_t aAngulo) {
  // Examples: 90 degrees is vertical and positive, 270 vertical and negative, 180 horizontal and
  // negative, 0 or 330 horizontal and positive. On the borders, 45 and 135 count as up and 225 as
  // down, while exactly 315 falls to the last branch.
  m_pFachada = m_pBicho->m_pFachada;
  const float f = GradosPad(aAngulo);
  bool bVertical, bPositivo;
  if (f >= 45.0f && f <= 135.0f)
    bVertical = true, bPositivo = true;
  else if (f >= 225.0f && f < 315.0f)
    bVertical = true, bPositivo = false;
  else if (f > 135.0f && f < 225.0f)
    bVertical = false, bPositivo = false;
  else
    bVertical = false, bPositivo = true;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AvanzaEnFachadaSegunPad(bVertical, bPositivo);
  m_bPadPendiente = 1;
  m_uEstado = TREPANDO_SEGUN_PAD;
}

void AUTreparPared::VeAVentana(CBicho* pVentana, bool bColarse) {
  // Squeezing and looking have separate checks. A refusal here changes nothing, so the current
  // activity goes on.
  const bool bPuede = bColarse ? PuedeColarsePorVentana(pVentana, m_pBicho) : PuedeMirarPorVentana(pVentana, m_pBicho);
  if (!bPuede) return;
  m_pVentana = pVentana;
  // Kept so that COLANDOSE can notice when the unit has crossed into another scenario.
  m_iEscenario = pVentana->m_iEscenario;
  const TInfoVentana* v = InfoVentana();
  Fachada* f = v ? v->GetFachada() : nullptr;
  // Each use has its own point on the facade: the first for squeezing, the second for looking. The
  // window's own position only gives the reference something to bind to, because without window
  // data f is null and the order is refused below.
  const TVector3& vPunto = v ? (bColarse ? v->m_vPuntoFachada1 : v->m_vPuntoFachada2) : pVentana->m_Pos.vPos;
  if (!f || !m_pPathToolFachada ||
      m_pPathToolFachada->VeAFachada(vPunto, f, GetVelocidadAliado(m_pBicho, VEL_FACHADA)) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->SetActuando(true);
  m_uEstado = bColarse ? YENDO_A_COLARSE : YENDO_A_ASOMARSE;
}

// From a look through one window into another (normally the same): when the new one cannot be
// passed, the looked-through window stays held and blocked, so that a later stop frees it.
void AUTreparPared::ColateAsomado(CBicho* pVentana) {
  // Held in a local because m_pVentana is replaced further down, and a refusal must block this
  // same window again.
  TInfoVentana* pAnterior = InfoVentana();
  if (pAnterior) pAnterior->Desbloquea();
  if (!PuedeColarsePorVentana(pVentana, m_pBicho)) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    if (pAnterior) pAnterior->Bloquea();
    return;
  }
  // The look is undone by hand in this method, so the flag is cleared to keep a later Para from
  // undoing it a second time.
  m_bAsomado = 0;
  // Must be read before m_pVentana changes, since Escenario2D looks at that field. It tells
  // whether the old window had a dummy to remove.
  const bool b2DAntes = Escenario2D();
  m_pVentana = pVentana;
  if (Escenario2D()) QuitaDummy(m_pBicho);
  Motor* m = m_pBicho->m_pMotor;
  if (m) {
    m->SetApartable(false);
    m->CuelatePorVentanaDesdeFachada(pVentana);
  }
  m_uEstado = COLANDOSE;
  CierraVentanasDramaticas(m_pBicho);
  m_pBicho->DejaDeMirarPorTransfer();
  if (b2DAntes) QuitaDummy(m_pBicho);
  m_pUsuario->SetActuando(true);
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
}

void AUTreparPared::DejaDeAsomarte() {
  switch (m_uEstado) {
    case YENDO:
    case LEVANTANDO:
      // The unit is still on its way to the wall, so it brakes and FRENANDO waits for the movement
      // to end.
      m_pUsuario->FrenaMovimiento();
      m_uEstado = FRENANDO;
      return;
    case TREPANDO:
    case YENDO_A_COLARSE:
    case YENDO_A_ASOMARSE:
    case SALIENDO:
      ParaPathTool();
      Para(PARA_FIN);
      return;
    // The view, the block and the dummy all need m_pVentana, so it is cleared only after them.
    // With m_bAsomado already 0, the closing Para does not repeat that work.
    case ASOMADO:
      CierraMirada();
      if (TInfoVentana* v = InfoVentana()) {
        if (v->EstaBloqueada()) v->Desbloquea();
        if (Escenario2D()) QuitaDummy(m_pBicho);
      }
      m_pVentana = nullptr;
      m_bAsomado = 0;
      m_pUsuario->ParaSecuencia();
      m_pBicho->DejaDeMirarPorTransfer();
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// What the order does depends on the state: a moving unit only halts on the wall and one at rest
// lets go. Since halting leads to INACTIVA, giving the order twice during a climb first stops the
// unit and then drops it.
void AUTreparPared::DejaDeTrepar() {
  Motor* m = m_pBicho->m_pMotor;
  switch (m_uEstado) {
    case INACTIVA:
    case QUIETO_EN_FACHADA:
      // Zero means that the motor accepted. Only then does the state become CAYENDO; otherwise the
      // unit stays as it was.
      if (m && m->DespegateDeFachada() == 0) {
        TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
        m_uEstado = CAYENDO;
      }
      return;
    case YENDO:
    case LEVANTANDO:
      m_pUsuario->FrenaMovimiento();
      m_uEstado = FRENANDO;
      return;
    case TREPANDO:
    case YENDO_A_COLARSE:
    case YENDO_A_ASOMARSE:
    case SALIENDO:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      ParaPathTool();
      Para(PARA_FIN);
      return;
    case SUBIENDO:
    case BAJANDO:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      if (m) m->Para();
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// The current path is stopped before the way out is requested. If there is no facade, no tool or
// no path, the action ends with the unit still on the wall.
void AUTreparPared::SalDeFachada(const TOrdenUsuario& orden) {
  const auto& o = orden.u.InfoMoversePorFachada;
  m_pFachada = m_pBicho->m_pFachada;
  ParaPathTool();
  if (o.pFachada && m_pPathToolFachada &&
      m_pPathToolFachada->VeASalida(o.pos.vPos, o.pFachada, GetVelocidadAliado(m_pBicho, VEL_FACHADA)) == 0) {
    m_pUsuario->SetActuando(true);
    m_uEstado = SALIENDO;
    return;
  }
  Para(PARA_FIN);
}

// ---- Messages ----

void AUTreparPared::CaePorEsfuerzo() {
  // The look is closed before detaching, while the window is still known, and m_bAsomado is
  // cleared so that Para will not free the window again.
  if (m_uEstado == ASOMADO) {
    CierraMirada();
    if (TInfoVentana* v = InfoVentana()) {
      v->Desbloquea();
      // The dummy goes with the look on either path: nothing stands for a fallen unit at the window.
      if (Escenario2D()) QuitaDummy(m_pBicho);
    }
    m_pBicho->DejaDeMirarPorTransfer();
    m_bAsomado = 0;
  }
  // A unit without a motor is treated like one whose motor refuses to detach: the action stops
  // instead of waiting in CAYENDO.
  if (!m_pBicho->m_pMotor || m_pBicho->m_pMotor->DespegateDeFachada() != 0) {
    GLOG("ERR: Por alguna raz\xF3n, el Aliado no se puede caer a pesar de que su esfuerzo ha llegado a 0\n");
    Para(PARA_FIN);
    return;
  }
  m_uEstado = CAYENDO;
}

bool AUTreparPared::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ESFUERZO_AGOTADO) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  // Run makes the same check on effort, so both routes can report one exhaustion. The test keeps a
  // fall already under way from being started again.
  if (m_uEstado != CAYENDO) CaePorEsfuerzo();
  return true;
}

// ---- Per tick ----

void AUTreparPared::Run() {
  LimpiaMarcaImpacto();
  // Exhaustion comes before any progress in the tick. CAYENDO is left out so that the fall is not
  // restarted on every tick, and INACTIVA because no climb is under way.
  if (m_uEstado != CAYENDO && m_uEstado != INACTIVA && m_pUsuario->GetInfo().m_fEsfuerzo <= 0.0f) {
    CaePorEsfuerzo();
    return;
  }
  // Updated before the state machine, so that the states below read this tick's result.
  if (m_pPathToolFachada) m_pPathToolFachada->Actualiza();
  RunPorEstado();
}

void AUTreparPared::LlegaAVentanaParaMirar() {
  // Checked again on arrival because the window may have been taken or changed during the trip.
  if (!PuedeMirarPorVentana(m_pVentana, m_pBicho)) {
    ParaPathTool();
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->LanzaSecuencia(FindGlobalSequence("FACHADA_MIRAR_VENTANA", false));
  m_uEstado = ASOMANDOSE;
  m_pBicho->MiraPorTransfer(m_pVentana, false);
  if (TInfoVentana* v = InfoVentana()) v->Bloquea();
  if (Escenario2D()) PonDummy(m_pBicho, m_pVentana);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  // Set already in ASOMANDOSE, before the view opens, because the window is blocked and a dummy
  // may be in place from here on. Para relies on it to undo both if the sequence is cut short.
  m_bAsomado = 1;
}

void AUTreparPared::RunPorEstado() {
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  // When this returns true the action has already ended, so the calling state must return without
  // touching m_uEstado.
  const auto caminoFallado = [&] {
    if (e != GestorMovimiento::FALLADO) return false;
    m_pUsuario->SetActuando(false);
    Para(PARA_FIN);
    return true;
  };
  Motor* m = m_pBicho->m_pMotor;
  switch (m_uEstado) {
    case YENDO:
      if (caminoFallado()) return;
      // Reaching the base is not enough: the unit first changes to the normal posture, and
      // LEVANTANDO waits for that before attaching.
      if (e == GestorMovimiento::CUMPLIDO) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDO;
      }
      return;
    case YENDO_A_VALLA:
      if (caminoFallado()) return;
      if (e == GestorMovimiento::CUMPLIDO) {
        // The fence is handed over as an integer of pointer width, so the value is not cut on
        // 64-bit builds.
        if (m) m->SaltaVallaHastaFachada(reinterpret_cast<intptr_t>(m_pValla));
        m_uEstado = PEGANDOSE_DESDE_VALLA;
      }
      return;
    case LEVANTANDO:
      if (caminoFallado()) return;
      if (e == GestorMovimiento::CUMPLIDO) {
        if (!m_pFachada || !m) return Para(PARA_FIN);
        m->PegateAFachada(m_pFachada);
        m_uEstado = PEGANDOSE;
      }
      return;
    case PEGANDOSE: {
      const int32_t em = EstadoMotor();
      if (em == Motor::CUMPLIDO) {
        // A unit with crampons stays attached and free for orders. Without them it starts straight
        // up; with both capabilities the crampons win.
        if (m_bCramponea) return Para(PARA_FIN);
        if (m) m->EscalaHaciaArriba();
        m_uEstado = SUBIENDO;
      } else if (em == Motor::FALLADO) {
        m_pUsuario->SetActuando(false);
        Para(PARA_FIN);
      }
      return;
    }
    case PEGANDOSE_DESDE_VALLA:
    // Both ways in start from above, so a unit without crampons goes down here, where PEGANDOSE
    // sends it up.
    case PEGANDOSE_POR_ARRIBA: {
      const int32_t em = EstadoMotor();
      if (em == Motor::CUMPLIDO) {
        if (m_bCramponea) return Para(PARA_FIN);
        if (m) m->EscalaHaciaAbajo();
        m_uEstado = BAJANDO;
      } else if (em == Motor::FALLADO) {
        // Logged once; the action ends rather than waiting on a motor that has given up.
        GLOG("ERR: El motor fall\xF3 al pegarse a una fachada desde una valla\n");
        m_pUsuario->SetActuando(false);
        Para(PARA_FIN);
      }
      return;
    }
    case TREPANDO:
    case SALIENDO:
      // Success and failure end alike: whatever the tool reports other than EJECUTANDO closes the
      // climb.
      if (EstadoPathTool() != FachadaPathTool::EJECUTANDO) {
        if (m_uEstado == SALIENDO) m_pUsuario->SetActuando(false);
        Para(PARA_FIN);
      }
      return;
    case FRENANDO:
      if (e == GestorMovimiento::EJECUTANDO) return;
      // Once braked, a unit already on the facade is detached and falls, while one still on the
      // ground simply stops.
      if (m_pBicho->m_eEstadoFisico == FST_ENFACHADA && m && m->DespegateDeFachada() == 0)
        m_uEstado = CAYENDO;
      else
        Para(PARA_FIN);
      return;
    case CAYENDO:
      // A finished and a failed fall both end the action.
      if (EstadoMotor() == Motor::EJECUTANDO) return;
      m_pUsuario->SetActuando(false);
      Para(PARA_FIN);
      return;
    case YENDO_A_COLARSE: {
      const int32_t ep = EstadoPathTool();
      if (ep == FachadaPathTool::CUMPLIDO) {
        // If the window cannot be passed yet the state does not change, so the check is repeated
        // on the next tick while the tool still reports CUMPLIDO.
        if (PuedeColarsePorVentana(m_pVentana, m_pBicho)) {
          if (m) m->CuelatePorVentanaDesdeFachada(m_pVentana);
          m_uEstado = COLANDOSE;
        }
      } else if (ep == FachadaPathTool::FALLADO) {
        ParaPathTool();
        Para(PARA_FIN);
      }
      return;
    }
    case COLANDOSE: {
      // The stored scenario is updated at once, so the view is moved a single time per crossing
      // and not on every tick.
      if (m_pBicho->m_iEscenario != m_iEscenario) {
        m_iEscenario = m_pBicho->m_iEscenario;
        MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pVentana);
      }
      const int32_t em = EstadoMotor();
      if (em == Motor::CUMPLIDO || em == Motor::FALLADO) {
        m_pUsuario->SetActuando(false);
        Para(PARA_FIN);
      }
      return;
    }
    case YENDO_A_ASOMARSE: {
      const int32_t ep = EstadoPathTool();
      if (ep == FachadaPathTool::CUMPLIDO) {
        LlegaAVentanaParaMirar();
      } else if (ep == FachadaPathTool::FALLADO) {
        ParaPathTool();
        Para(PARA_FIN);
      }
      return;
    }
    case ASOMANDOSE: {
      const int32_t iSec = FindGlobalSequence("FACHADA_MIRAR_VENTANA", false);
      const int32_t es = m_pUsuario->GetEstadoSecuencia();
      // Time marks in the sequence decide when the view opens: at the mark if it has them,
      // otherwise when it ends.
      const bool bMarcas = m_pUsuario->TieneMarcasTiempo(iSec);
      const auto abre = [&] {
        if (Escenario2D()) {
          m_pBicho->MiraPorTransfer(m_pVentana, true);
          MuestraLadoLejanoDesdeVentana(m_pBicho, m_pVentana);
        } else {
          AbreVentanaDramaticaYCentra(m_pVentana, m_pBicho);
        }
      };
      if (es == CReproductorSecuencia::REPRODUCIENDO) {
        if (bMarcas && m_pUsuario->EnMarcaTiempo(iSec)) {
          abre();
          m_uEstado = ASOMADO;
        }
      } else if (es == CReproductorSecuencia::TERMINADA) {
        // With marks, the view belongs to the marked moment handled above, so it is opened here
        // only for a sequence without any.
        if (!bMarcas) abre();
        m_uEstado = ASOMADO;
      } else {
        ParaPathTool();
        Para(PARA_FIN);
      }
      return;
    }
    case SUBIENDO:
    case BAJANDO:
      if (EstadoMotor() != Motor::EJECUTANDO) Para(PARA_FIN);
      return;
    case TREPANDO_SEGUN_PAD:
      // Each pad order raises the flag and each tick lowers it. With an order per tick the climb
      // goes on; after the last one, the next tick lowers the flag and the one after finds it at 0
      // and stops.
      if (!m_bPadPendiente) return Para(PARA_FIN);
      m_bPadPendiente = 0;
      return;
    // Unlike YENDO, there is no change of posture in between: the motor attaches the unit from
    // above on arrival.
    case YENDO_ARRIBA:
      if (caminoFallado()) return;
      if (e == GestorMovimiento::CUMPLIDO) {
        if (m) m->PegateAFachadaPorArriba(m_pFachada);
        m_uEstado = PEGANDOSE_POR_ARRIBA;
      }
      return;
    default:
      return;
  }
}

// ---- Stop ----

// Every window this action blocked is freed here, whatever the mode; the motor and the facade
// path tool carry on (the unit stays on the facade).
void AUTreparPared::Para(int32_t /*iModo*/) {
  // An action not yet bound to a unit has nothing to stop.
  if (!m_pBicho || !m_pUsuario) return;
  // True from the start of the look sequence, so this covers both ASOMANDOSE and ASOMADO. It is
  // cleared below, which makes a second Para skip the window.
  if (m_bAsomado) {
    CierraMirada();
    if (TInfoVentana* v = InfoVentana()) {
      v->Desbloquea();
      if (Escenario2D()) QuitaDummy(m_pBicho);
    }
  }
  m_pBicho->DejaDeMirarPorTransfer();
  m_pUsuario->ParaMovimiento();
  // Ended on the facade or off it, the member is free for the next order.
  m_pUsuario->SetActuando(false);
  m_bAsomado = 0;
  m_uEstado = INACTIVA;
  m_pValla = nullptr;
  m_bPadPendiente = 0;
}

// ---- Interface, panel and saved form ----

void AUTreparPared::RellenaInfo(TInfoAliado* pInfo) {
  PonBitOrden(pInfo, kBitTreparPared);
  const int32_t e = m_pBicho->m_eEstadoFisico;
  // The id is given while the unit is on a facade or changing between two; otherwise -1 says that
  // there is none.
  pInfo->m_iFachadaActual = (e == FST_ENFACHADA || e == FST_CAMBIANDO_DE_FACHADA) && m_pBicho->m_pFachada
                                ? m_pBicho->m_pFachada->GetId()
                                : -1;
  // A unit already looking reports the window it uses instead of the bit for looking.
  if (m_uEstado == ASOMADO)
    pInfo->m_pTransferEnUso = m_pVentana;
  else
    PonBitOrden(pInfo, kBitAsomableEnPared);
  // The capability word is the one the cursors and the use checks read.
  if (m_bCramponea) pInfo->m_uCapacidades |= kFlag2Crampones;
  if (m_bEscala) pInfo->m_uCapacidades |= kFlag2Escala;
}

void AUTreparPared::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  // The range test protects the table, so a value outside it prints as "desconocido" instead of
  // reading past the end.
  s += m_uEstado >= 0 && m_uEstado < NUM_ESTADOS ? kNombresTreparPared[m_uEstado] : "desconocido";
  s += std::string("\nCamprea: ") + (m_bCramponea ? "SI" : "NO") + "\nEscala: " + (m_bEscala ? "SI" : "NO") + "\n";
  pTraza->AddEntry("AcUsuario: ", "ID_AU_TREPAR_PARED", s.c_str());
  if (m_pPathToolFachada) m_pPathToolFachada->DebugInfo(pTraza);
}

// Saving and loading share this one sequence of calls, so the order and width of the fields are
// the saved format: changing either makes existing saves unreadable. Returns 0 on success and 1 on
// failure.
int32_t AUTreparPared::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // Leaves no half-read pointers or tool behind when the record is cut short or invalid.
  const auto falla = [this] {
    SueltaPathTool();
    LimpiaCampos();
    return 1;
  };
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  // A negative result is tolerated for the facade reference, whereas for the units any nonzero
  // result is a failure.
  if (!c.Bien() || GrabaCargaFachadaRef(bGraba, &m_pFachada, p) > 0 || GrabaCargaBicho(bGraba, &m_pVentana, p) != 0)
    return falla();
  c.I32(m_iEscenario);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pValla, p) != 0) return falla();
  for (uint8_t* b : {&m_bCramponea, &m_bEscala, &m_bAsomado, &m_bPadPendiente}) c.Byte(*b);
  // When saving, this tells whether a tool record follows; when loading, the value is overwritten
  // by the one in the stream.
  uint32_t uHayPathTool = m_pPathToolFachada ? 1 : 0;
  c.U32(uHayPathTool);
  // The state is checked before it can drive the state machine, because an unknown value would
  // match no case there and would never end.
  if (!c.Bien() || m_uEstado < INACTIVA || m_uEstado >= NUM_ESTADOS) return falla();
  if (!bGraba) {
    // The tool from Init is dropped and a new one is made only if the record has one, so that the
    // tool held matches the flag before its data is read.
    SueltaPathTool();
    if (uHayPathTool && FPT_Create(&m_pPathToolFachada) != 0) return falla();
  }
  // The tool's record holds its feeder's unit and place on the path: binding it again would start
  // the feeder afresh.
  if (uHayPathTool && m_pPathToolFachada->grabacarga(bGraba, p) != 0) return falla();
  return 0;
}
