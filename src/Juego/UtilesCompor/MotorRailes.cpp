/*
 * Moves a unit along the edges of a route graph. Its place is m_PosRail, an edge with a parameter
 * from 0 to 1 and a sense, and m_Pose is derived from it. Orders check their arguments, set
 * direction and speed and enter a state that raises FL_ACTIVO; Run then advances the parameter,
 * tests the new pose for collisions and either places the unit or goes back to where the tick
 * began. The end of an order is only noted during the advance, in m_bFinOrden and
 * m_iEstadoPendiente, and takes effect once the step has been accepted.
 */
#include "Juego/UtilesCompor/MotorRailes.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/CurvaArista.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorComun.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

constexpr std::array<const char*, MotorRailes::NUM_ESTADOS> kNombresRailes = {
    "SIN_HACER_NADA",    "MUERTO",      "STIN_GOTO_RAILES_BUSCADOR", "STIN_GOTO_RAILES",
    "STIN_PUNTOALCANZADO", "AVANZANDO", "STIN_FALLADO",              "STIN_MURIENDOSE"};

// Gives -1 for a null sector or when the world service is not there.
int32_t NumeroSector(const CSector* pSector) {
  IMundoGrabacarga* m = g_ServiciosGrabacarga.pMundo;
  return pSector && m ? m->NumeroSector(pSector) : -1;
}

}  // namespace

MotorRailes::~MotorRailes() {
  if (m_bInicializado) Termina();
}

const char* MotorRailes::NombreEstado(int32_t iEstado) {
  return iEstado >= 0 && iEstado < NUM_ESTADOS ? kNombresRailes[size_t(iEstado)] : "DESCONOCIDO";
}

// The step's length travels in the pose's iReservado field as the raw bits of a float, so reading
// that field as a number gives nonsense (1.0 would show as 0x3F800000). Copying with memcpy avoids
// the undefined behaviour of a pointer cast.
float MotorRailes::LongitudPaso(const TPoseMotor& pose) {
  float f;
  std::memcpy(&f, &pose.iReservado, sizeof f);
  return f;
}

void MotorRailes::SetLongitudPaso(TPoseMotor& pose, float f) { std::memcpy(&pose.iReservado, &f, sizeof f); }

// ---- Lifecycle ----

void MotorRailes::Limpia() {
  // Init runs this before the base's Init, so a motor that fails to start is left with no edge and
  // no pending order.
  m_iEstado = m_iEstadoPendiente = m_iEstadoPausado = SIN_HACER_NADA;
  m_PosRail = m_PosRailGuardada = TPosicionRail{};
  m_Pose.pSector = m_PoseAnterior.pSector = nullptr;
  m_vDeceleracion = {0, 0};
  m_fCambioDeslizamiento = m_fVelDeslizamiento = m_fVelocidad = 0.0f;
  m_bAdelante = 0;
  m_aVelAngularMax = UN_GRADO;
  m_iIdAristaSig = -1;
  m_pAristaSig = nullptr;
  m_bFinOrden = m_bMovido = 0;
  m_fVarT = 0.1f;
  m_fMediaVarT = 0.0f;
  m_fAlturaEscalon = 15.0f;
  m_fAlturaBajada = 20.0f;
}

int32_t MotorRailes::Init(CMsb* pNodo, CBicho* pBicho) {
  Termina();
  Limpia();
  if (!pNodo || !pBicho) return 1;
  if (Motor::Init(pNodo, pBicho) != 0) {
    Termina();
    return 1;
  }
  m_fAlturaEscalon = 15.0f;  // the base's Init resets them
  m_fAlturaBajada = 20.0f;
  const float fGrados = pNodo->GetFloatDef("VELANGULARMAX", 1.0f);
  // Angles are 32-bit fractions of a turn: 90 degrees is 1073741824 and 1 degree is 11930464.
  // Going through int64_t makes values outside one turn wrap, so 360 degrees becomes 0.
  m_aVelAngularMax = uint32_t(int64_t(double(fGrados) * 4294967296.0 / 360.0));
  SetEstadoInterno(SIN_HACER_NADA);
  m_iTipoMotor = TIPO_MOTOR;
  return 0;
}

void MotorRailes::Termina() {
  if (!m_bInicializado) return;
  Motor::Termina();
}

// Sets the state, the order's status and FL_ACTIVO together. PAUSADO falls in the default case:
// nothing but the state changes, so speed, flag and order status survive a pause. The travelling
// states do not touch the speed, which their callers set beforehand.
void MotorRailes::SetEstadoInterno(int32_t iEstado) {
  m_iEstado = iEstado;
  const auto para = [&] {
    m_fVelocidad = 0.0f;
    m_Pose.vVel = {0, 0};
    SetLongitudPaso(m_Pose, 0.0f);
    m_uFlags &= ~FL_ACTIVO;
  };
  switch (iEstado) {
    case SIN_HACER_NADA:
      m_eEstadoOrden = SIN_HACER_NADA;
      para();
      break;
    case MUERTO:
      m_eEstadoOrden = CUMPLIDO;
      m_uFlags &= ~FL_ACTIVO;
      break;
    case GOTO_RAILES_BUSCADOR:
    case GOTO_RAILES:
    case MURIENDOSE:
      m_eEstadoOrden = EJECUTANDO;
      m_uFlags |= FL_ACTIVO;
      break;
    case PUNTOALCANZADO:
      m_eEstadoOrden = CUMPLIDO;
      para();
      break;
    case ESTADO_FALLADO:
      m_eEstadoOrden = FALLADO;
      para();
      // A refused order opens no entry: the previous order's finished one keeps its mark.
      if (!m_bActualTerminada) FallaOrdenHistorial();
      break;
    default:
      break;
  }
}

// ---- Orders ----

void MotorRailes::ColocaEnRail(TAristaRuta* pArista, float fParam, uint8_t bSentido) {
  // Kept so that a refused placement can put the old rail position back.
  const TPosicionRail previa = m_PosRail;
  m_PosRail = {pArista, fParam, bSentido};
  m_PoseAnterior = m_Pose;
  // Works on a copy, so a point that cannot be resolved leaves m_Pose untouched.
  TPoseMotor pose = m_Pose;
  // A point of the rails outside the sector map cannot take the unit.
  if (PuntoEnArista(pArista, fParam, bSentido, &pose.vPos, &pose.pSector, &pose.aAngulo) != 0) {
    m_PosRail = previa;
    SetEstadoInterno(ESTADO_FALLADO);
    return;
  }
  pose.aVelAngular = 0;
  pose.vVel = {0, 0};
  SetLongitudPaso(pose, 0.0f);
  m_Pose = pose;
  if (ChocaYEmpuja(m_Pose)) {
    m_PosRail = previa;
    SetEstadoInterno(ESTADO_FALLADO);
    return;
  }
  // The unit is moved, turned and given its rail position before the order is declared reached.
  SetPosicion(&m_Pose);
  SetOrientacion(&m_Pose);
  CopiaRailABicho();
  SetEstadoInterno(PUNTOALCANZADO);
  CumpleOrdenHistorial();
}

// The edge arrives as an integer that holds its pointer; null is accepted and fails the order.
void MotorRailes::SetPosRailes(intptr_t iArista, float fParam, uint8_t bySentido) {
  if (m_iEstado == MUERTO) return;
  auto* pArista = reinterpret_cast<TAristaRuta*>(iArista);
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "SetPosRailes:\tArista %d, param %4.1f, Sentido Def. %s", pArista ? pArista->iId : -1,
                double(fParam), bySentido ? "SI" : "NO");
  ComienzaOrdenHistorial(sz);
  // Written as a negated range so that a NaN parameter is refused too.
  if (!pArista || !pArista->pNodo0 || !pArista->pNodo1 || !(fParam >= 0.0f && fParam <= 1.0f)) {
    SetEstadoInterno(ESTADO_FALLADO);
    return;
  }
  ColocaEnRail(pArista, fParam, bySentido);
}

// Finds the edge by place and heading in the graph of the sector's scenario. A null sector, a
// scenario without a graph or a search that finds nothing fails the order.
void MotorRailes::SetPosRailesAsoc(const TVector3& vPos, CSector* pSector, uint32_t aRumbo) {
  if (m_iEstado == MUERTO) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "SetPosRailesAsoc.:\t%4.1f,%4.1f,%4.1f Id=%d Ang=%4.1f", double(vPos.x), double(vPos.y),
                double(vPos.z), NumeroSector(pSector), det::degrees_from_angle(aRumbo));
  ComienzaOrdenHistorial(sz);
  IGrafosRutas* pGrafos = g_pMundo ? g_pMundo->m_pGrafosRutas : nullptr;
  CGrafoRuta* pGrafo = pSector && pGrafos ? pGrafos->BuscaGrafo(pSector->GetIndiceEscenario()) : nullptr;
  TAristaRuta* pArista = nullptr;
  float fParam = 0.0f;
  uint8_t bSentido = 0;
  if (!pGrafo || BuscaAristaCercana(vPos, aRumbo, pGrafo, &pArista, &fParam, &bSentido, 1, 0) != 0) {
    SetEstadoInterno(ESTADO_FALLADO);
    return;
  }
  ColocaEnRail(pArista, fParam, bSentido);
}

void MotorRailes::GotoRailes(float fDestino, float fVel) {
  if (m_iEstado == MUERTO) return;
  // Checked before the history entry is opened, so a refusal here leaves no entry of its own.
  if (!(fDestino >= 0.0f && fDestino <= 1.0f) || !m_PosRail.pArista) {
    SetEstadoInterno(ESTADO_FALLADO);
    return;
  }
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoRailes:\t\tDestParam=%f\t\t", double(fDestino));
  ComienzaOrdenHistorial(sz);
  CCurvaHermite curva;
  // Starts as the unit's own place: if the edge's curve cannot be defined, the distance below is 0
  // and the order ends at once as reached.
  TVector2 p = {m_Pose.vPos.x, m_Pose.vPos.y};
  if (DefineArista(*m_PosRail.pArista, curva)) curva.EvaluaEn(fDestino, &p, nullptr);
  const float dx = p.x - m_Pose.vPos.x, dy = p.y - m_Pose.vPos.y;
  if (dx * dx + dy * dy <= DISTANCIA_LLEGADA * DISTANCIA_LLEGADA) {
    SetEstadoInterno(PUNTOALCANZADO);
    CumpleOrdenHistorial();
    return;
  }
  m_fParamDestino = fDestino;
  // From parameter 0.3, a destination of 0.8 goes forward and one of 0.1 goes backward.
  m_bAdelante = fDestino > m_PosRail.fParam ? 1 : 0;
  m_fVelocidad = fVel;
  // A first velocity along the heading. CalculaPaso replaces it on the next tick with the
  // displacement really made; until then Muerete takes its direction from it.
  const double h = det::radians_from_angle(m_Pose.aAngulo);
  m_Pose.vVel = {float(fVel * det::cos(h)), float(fVel * det::sin(h))};
  SetEstadoInterno(GOTO_RAILES);
}

void MotorRailes::GotoRailesBuscador(intptr_t iNodo, intptr_t iArista, float fVel) {
  if (m_iEstado == MUERTO) return;
  auto* pNodo = reinterpret_cast<TNodoRuta*>(iNodo);
  auto* pSig = reinterpret_cast<TAristaRuta*>(iArista);
  const TAristaRuta* pActual = m_PosRail.pArista;
  // The node must be one end of the current edge, and the next edge must be a different one that
  // the node lists. Edges are matched by number in that list, by pointer against the current one.
  bool bValida = pActual && pNodo && pSig && pSig != pActual &&
                 (pNodo->iId == pActual->iNodo0 || pNodo->iId == pActual->iNodo1);
  bool bDelNodo = false;
  for (size_t i = 0; bValida && i < pNodo->aristas.size(); ++i)
    bDelNodo = bDelNodo || (pNodo->aristas[i] && pNodo->aristas[i]->iId == pSig->iId);
  if (!bValida || !bDelNodo) {
    SetEstadoInterno(ESTADO_FALLADO);
    return;
  }
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoRailesBuscador:\tNodo/Arista=%d/%d", pNodo->iId, pSig->iId);
  ComienzaOrdenHistorial(sz);
  m_pAristaSig = pSig;
  m_iIdAristaSig = pSig->iId;
  m_iIdNodoObjetivo = pNodo->iId;
  m_bSigDesdeNodo0 = pNodo->iId == pSig->iNodo0 ? 1 : 0;
  // The sense is kept when one edge's end 1 meets the other's end 0, and flips when both meet at
  // the same end, because the parameter then runs the opposite way. Leaving by end 1 into an edge
  // whose end 1 is this node turns a sense of 1 into 0.
  const uint8_t s = m_PosRail.bSentido ? 1 : 0;
  if (pNodo->iId == pActual->iNodo0)
    m_bSentidoSig = s ^ m_bSigDesdeNodo0;
  else
    m_bSentidoSig = m_bSigDesdeNodo0 ? s : uint8_t(!s);
  // Forward means a growing parameter, toward end 1 of the current edge.
  m_bAdelante = pNodo->iId == pActual->iNodo1 ? 1 : 0;
  m_fVelocidad = fVel;
  const double h = det::radians_from_angle(m_Pose.aAngulo);
  m_Pose.vVel = {float(fVel * det::cos(h)), float(fVel * det::sin(h))};
  SetEstadoInterno(GOTO_RAILES_BUSCADOR);
}

void MotorRailes::Para() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Para:\t\t\t\t\t\t\t");
  SetEstadoInterno(SIN_HACER_NADA);
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

// A second pause is ignored; otherwise PAUSADO would overwrite the state to return to.
void MotorRailes::Pausa() {
  if (m_iEstado == MUERTO || m_iEstado == PAUSADO) return;
  m_iEstadoPausado = m_iEstado;
  SetEstadoInterno(PAUSADO);
}

void MotorRailes::ReanudaOrdenAnterior() {
  // Written directly, not through SetEstadoInterno, which would set the order's status again and,
  // for a resting state, clear the speed.
  if (m_iEstado == PAUSADO) m_iEstado = m_iEstadoPausado;
}

// Does not kill at once: the unit slides on from its last step and Run enters MUERTO when the
// slide ends. The history entry is closed here, but the order's status stays EJECUTANDO until
// then.
void MotorRailes::Muerete() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Muerete:\t\t\t\t\t\t\t");
  m_uFlags |= FL_MUERTO;
  SetEstadoInterno(MURIENDOSE);
  m_fVelDeslizamiento = LongitudPaso(m_Pose);
  // The velocity divided by its length gives the direction; the change per tick is laid along it.
  const float l = std::sqrt(m_Pose.vVel.x * m_Pose.vVel.x + m_Pose.vVel.y * m_Pose.vVel.y);
  // Standing still, there is no direction to slow down along.
  m_vDeceleracion = l > 0.0f ? TVector2{m_Pose.vVel.x / l * CAMBIO_DESLIZAMIENTO, m_Pose.vVel.y / l * CAMBIO_DESLIZAMIENTO}
                             : TVector2{0, 0};
  m_fCambioDeslizamiento = CAMBIO_DESLIZAMIENTO;
  CumpleOrdenHistorial();
}

// ---- Tick ----

void MotorRailes::CalculaPaso() {
  TPoseMotor& p = m_Pose;
  // Outside the sector map the pose keeps its old place.
  PuntoEnArista(m_PosRail.pArista, m_PosRail.fParam, m_PosRail.bSentido, &p.vPos, &p.pSector, &p.aAngulo);
  // Unsigned subtraction wraps, so a turn from 350 to 10 degrees gives 20. This and the velocity
  // are measured against m_PoseAnterior, which Run must have filled from the unit first.
  p.aVelAngular = p.aAngulo - m_PoseAnterior.aAngulo;
  p.vVel = {p.vPos.x - m_PoseAnterior.vPos.x, p.vPos.y - m_PoseAnterior.vPos.y};
  SetLongitudPaso(p, std::sqrt(p.vVel.x * p.vVel.x + p.vVel.y * p.vVel.y));
}

// With bConSiguiente the order ends on crossing into the next edge; without it, on reaching
// m_fParamDestino.
void MotorRailes::Avanza(bool bConSiguiente) {
  TAvanceArista av;
  const float fGrados = float(double(m_aVelAngularMax) * 360.0 / 4294967296.0);
  AvanzaEnArista(m_PosRail.pArista, bConSiguiente ? m_pAristaSig : nullptr, m_bSigDesdeNodo0 != 0, m_bAdelante != 0,
                 m_fVelocidad, fGrados, &m_PosRail.fParam, &av);
  m_fVarT = av.fIncremento;
  // The latest increment weighs half: a mean of 0 followed by 0.1 gives 0.05.
  m_fMediaVarT = (m_fMediaVarT + av.fIncremento) / 2.0f;
  // The end is only noted, because Run may still find the step blocked and restore the old edge.
  if (bConSiguiente && av.bPasaSiguiente) {
    m_PosRail.pArista = m_pAristaSig;
    m_PosRail.bSentido = m_bSentidoSig;
    m_bFinOrden = 1;
    m_iEstadoPendiente = PUNTOALCANZADO;
  } else if (!bConSiguiente) {
    // An overshoot is cut back to the destination: going forward to 0.5, a parameter of 0.53
    // becomes 0.5.
    const float s = m_PosRail.fParam;
    if (m_bAdelante ? s >= m_fParamDestino : s <= m_fParamDestino) {
      m_PosRail.fParam = m_fParamDestino;
      m_bFinOrden = 1;
      m_iEstadoPendiente = PUNTOALCANZADO;
    }
  }
  // Comes last, since the pose must be derived from the final edge and parameter.
  CalculaPaso();
}

// Slides in a straight line, off the rail. m_fVelDeslizamiento counts down separately from the
// pose, so the slide still comes to an end when the early returns below leave the pose where it
// was.
void MotorRailes::Desliza() {
  m_fVelocidad += m_fCambioDeslizamiento;
  m_fVelDeslizamiento += m_fCambioDeslizamiento;
  if (LongitudPaso(m_Pose) + m_fCambioDeslizamiento <= 0.0f || !m_pBicho) return;
  const TVector2 v = {m_Pose.vVel.x + m_vDeceleracion.x, m_Pose.vVel.y + m_vDeceleracion.y};
  const float x = m_Pose.vPos.x + v.x, y = m_Pose.vPos.y + v.y;
  CSector* pDesde = m_pBicho->m_Pos.pSector;
  CSector* pSector = pDesde && pDesde->m_pMapa
                         ? pDesde->m_pMapa->BuscaSectorDesde2D({m_pBicho->m_Pos.vPos.x, m_pBicho->m_Pos.vPos.y}, x, y,
                                                                pDesde)
                         : nullptr;
  if (!pSector) return;
  m_Pose.vVel = v;
  SetLongitudPaso(m_Pose, std::sqrt(v.x * v.x + v.y * v.y));
  // The height comes from the sector's floor, no longer from the edge.
  m_Pose.vPos = {x, y, pSector->GetAltura(x, y)};
  m_Pose.pSector = pSector;
}

void MotorRailes::CopiaRailABicho() {
  if (!m_pBicho) return;
  // An edge number of -1 tells that the unit is on no rail.
  m_pBicho->m_iAristaRuta = m_PosRail.pArista ? m_PosRail.pArista->iId : -1;
  m_pBicho->m_fParamArista = m_PosRail.fParam;
}

void MotorRailes::Run() {
  // A paused motor skips the base's tick as well.
  if (m_iEstado == PAUSADO) return;
  m_bMovido = 0;
  if ((m_uFlags & FL_ACTIVO) && m_pBicho) {
    m_bFinOrden = 0;
    // Taken from the unit itself: it is both the reference for the step's velocity and the pose to
    // go back to when blocked.
    m_PoseAnterior.aAngulo = m_pBicho->m_aAngulo;
    m_PoseAnterior.vPos = m_pBicho->m_Pos.vPos;
    m_PoseAnterior.pSector = m_pBicho->m_Pos.pSector;
    m_PosRailGuardada = m_PosRail;
    if (m_iEstado == GOTO_RAILES_BUSCADOR || m_iEstado == GOTO_RAILES)
      Avanza(m_iEstado == GOTO_RAILES_BUSCADOR);
    else if (m_iEstado == MURIENDOSE)
      Desliza();
    ++s_uSerieMovimiento;
    // Entering ESTADO_FALLADO also clears the velocity and step length that the restored pose
    // brings with it.
    if (ChocaYEmpuja(m_Pose)) {
      // Blocked: back where the tick started, and the order fails (it is not also fulfilled).
      m_PosRail = m_PosRailGuardada;
      m_Pose = m_PoseAnterior;
      m_bFinOrden = 0;
      SetEstadoInterno(ESTADO_FALLADO);
    } else {
      m_bMovido = 1;
      SetPosicion(&m_Pose);
      SetOrientacion(&m_Pose);
      // A dying unit has left the rail, so its edge and parameter are not copied. It dies when its
      // sliding speed would drop below zero or its last step was 0.1 or shorter.
      if (m_iEstado == MURIENDOSE) {
        if (m_fVelDeslizamiento + m_fCambioDeslizamiento < 0.0f || LongitudPaso(m_Pose) <= 0.1f)
          SetEstadoInterno(MUERTO);
      } else {
        CopiaRailABicho();
      }
    }
    // Reached only with an accepted step, since a blocked one clears the mark.
    if (m_bFinOrden) {
      CumpleOrdenHistorial();
      SetEstadoInterno(m_iEstadoPendiente);
    }
  }
  Motor::Run();
}

// ---- Hooks ----

bool MotorRailes::ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) {
  return VolumenesChocan(m_pBicho, pose, pOtro, vPosOtro, aAnguloOtro);
}

bool MotorRailes::ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) {
  return ChocaConIgualOMasPesado(*this, pose, pOtro);
}

// Marks the unit as moved, even if the angle is the same.
void MotorRailes::SetOrientacion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  m_pBicho->m_aAngulo = pPose->aAngulo;
  m_pBicho->m_bPosPendiente = 0;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

void MotorRailes::SetPosicion(const TPoseMotor* pPose) {
  if (!pPose) return;
  ColocaSegunPose(m_pBicho, *pPose);
}

// The speed shown is the length of the last step, and the angular speed is given in degrees per
// tick.
bool MotorRailes::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  Motor::DebugInfo(pTraza);
  char sz[320];
  std::snprintf(sz, sizeof sz,
                "Estado: %s\nVel: %.2f (%.2f, %.2f)\nVelAng: %.2f\nvar T: %.5f\nMedia Var T: %.5f\nNum It Var T: %d\n",
                NombreEstado(m_iEstado), double(LongitudPaso(m_Pose)), double(m_Pose.vVel.x), double(m_Pose.vVel.y),
                det::degrees_from_angle(m_Pose.aVelAngular), double(m_fVarT), double(m_fMediaVarT),
                int(g_nIteracionesAvance));
  pTraza->AddEntry("MOTOR: Railes ", "", sz);
  return true;
}
