/*
 * Runs the shark as a state machine: an order such as Goto3D or Gira stores a goal and enters a
 * state, and Run advances that state by one step per call. The steps work on m_Pose as a trial:
 * PasoGiro and PasoTraslacion fill it, EsPoseValida judges its sector, and SetOrientacion and
 * SetPosicion carry it over to the unit. A refused travel step goes through Reencara, which allows
 * one recovery before the order fails. EntraEstado keeps the active flag and the order status in
 * step with the state. Animation wishes gather in m_Peticion, which Run sends and clears at its
 * end.
 */
#include "Juego/UtilesCompor/MotorTiburon.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Distancias.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorComun.h"

namespace {

// Indexed by TEstado, so the entries must keep the order of the enum.
constexpr std::array<const char*, MotorTiburon::NUM_ESTADOS> kNombresTiburon = {
    "SIN_HACER_NADA", "MUERTO",          "DESCONOCIDO",      "ENCARANDO GOTO 3D", "ENCARANDO GOTO BUSCADOR 3D",
    "GOTO 3D",        "GOTO BUSCADOR 3D", "PUNTO ALCANZADO", "FALLADO"};
// Binary angles: a full turn is 2^32, so 6 degrees is 2^32 * 6 / 360, truncated to 71582788. Sums
// and differences wrap round by themselves.
constexpr uint32_t kSeisGrados = 71582788u;
constexpr uint32_t kCincoGrados = 59652323u;
constexpr float kSinLimite = 1e8f;
constexpr float kFlotanteMaxTiburon = 3.4028235e38f;

// Reads the upper half of the range as negative turns: 0xFFFFFFFF gives 1. Given a wrapped
// difference it yields the shorter arc, so headings of 350 and 10 degrees are 20 apart.
uint32_t AbsAnguloTiburon(uint32_t a) { return int32_t(a) < 0 ? 0u - a : a; }
uint32_t DireccionATiburon(const TVector3& desde, const TVector3& hacia) {
  return det::angle_from_atan2(double(hacia.y) - desde.y, double(hacia.x) - desde.x);
}
// True when w lies strictly between a and b, in either order: 1, 5 and w = 3 pass, w = 5 does not.
// With a equal to b it is false for every w.
bool EntreTiburon(float a, float b, float w) { return (w > a) != (w > b) && w != a && w != b; }
uint32_t AcelAngular() { return det::angle_from_degrees(2.5); }

}  // namespace

// Within a destructor the virtual call resolves to this class's Termina, even if the object was of
// a derived class.
MotorTiburon::~MotorTiburon() {
  if (m_bInicializado) Termina();
  m_Peticion.Limpia();
}

const char* MotorTiburon::NombreEstado(int32_t iEstado) {
  return iEstado >= 0 && iEstado < NUM_ESTADOS ? kNombresTiburon[size_t(iEstado)] : "DESCONOCIDO";
}

// A null sector counts as invalid. PasoTraslacion relies on this: it marks a blocked step by
// setting the pose's sector to null.
bool MotorTiburon::SectorValido(const CSector* pSector) {
  return pSector && pSector->EsTransitable() && pSector->EsAcuatico();
}

// ---- Lifecycle ----

int32_t MotorTiburon::Init(CMsb* pNodo, CBicho* pBicho) {
  // Closes a motor that is already running before it is set up again; on a fresh one this does
  // nothing.
  Termina();
  if (Motor::Init(pNodo, pBicho) != 0) {
    Termina();
    return 1;
  }
  m_iEstado = SIN_HACER_NADA;
  m_Pose = TPoseMotor{};
  m_aAnguloDeseado = 0;
  m_aAcelAngular = AcelAngular();
  m_bSuave = 1;
  m_pPuerta = nullptr;
  m_pChocado = nullptr;
  m_iTipoMotor = TIPO_MOTOR;
  return m_Peticion.Inicializa(pBicho);
}

// The test lets Init and a failed load call this without knowing whether the motor was ever set
// up.
void MotorTiburon::Termina() {
  if (m_bInicializado) Motor::Termina();
}

// Writes the state directly instead of through EntraEstado, so the flags, the order status and the
// order history stay as they were. The destination and the speeds are kept too.
void MotorTiburon::Reinicia() {
  m_iEstado = SIN_HACER_NADA;
  m_Pose = TPoseMotor{};
  m_aAnguloDeseado = 0;
  m_pPuerta = nullptr;
  m_pChocado = nullptr;
  m_aAcelAngular = AcelAngular();
  m_bSuave = m_byReservado = 1;
}

// Starts the trial pose from the unit's real placement, then sends the resting posture at once
// rather than waiting for Run. The request is cleared again afterwards so that the next Run does
// not repeat it.
void MotorTiburon::PostInit() {
  if (!m_bInicializado || !m_pBicho) return;
  m_Pose = TPoseMotor{};
  m_Pose.aAngulo = m_pBicho->m_aAngulo;
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  m_aVelAngularReal = 0;
  m_Peticion.Limpia();
  m_Peticion.SetAvance(0);
  m_Peticion.SetQuieto(QUIETO_BUCEANDO);
  m_Peticion.Aplica();
  m_Peticion.Limpia();
  m_pBicho->m_eEstadoFisico = FST_NADANDO;
}

// The single place where a state change also updates FL_ACTIVO, the order status and the history.
// States 2 to 6 are active and executing, 8 is failed, and 0, 1 and 7 count as fulfilled; the
// range test needs the enum to stay contiguous.
void MotorTiburon::EntraEstado(int32_t iEstado) {
  m_iEstado = iEstado;
  // Used for idling and failure only. Arrival does not pass through it, so the last velocity
  // survives and a following order blends on from it, unless Para has cleared it.
  const auto para = [&] {
    m_vVelAnterior = {0, 0};
    m_Pose.vVel = {0, 0};
    SetVelocidadGiro(kSeisGrados);
    SetVelocidadDeseada(5.0f);
  };
  const bool bActivo = iEstado >= GIRANDO && iEstado <= GOTO_BUSCADOR_3D;
  if (bActivo)
    m_uFlags |= FL_ACTIVO;
  else
    m_uFlags &= ~FL_ACTIVO;
  m_eEstadoOrden = bActivo ? EJECUTANDO : (iEstado == ESTADO_FALLADO ? FALLADO : CUMPLIDO);
  switch (iEstado) {
    case SIN_HACER_NADA:
      para();
      break;
    case MUERTO:
    case PUNTOALCANZADO:
      CumpleOrdenHistorial();
      break;
    case ENCARANDO_GOTO_3D:
    case ENCARANDO_GOTO_BUSCADOR_3D:
      // A refused step leaves the trial pose off course, perhaps with a null sector. Run tests
      // that pose on each facing step, so without this return to the unit's real place the turn
      // would fail at once.
      if (m_pBicho) {
        m_Pose.vPos = m_pBicho->m_Pos.vPos;
        m_Pose.pSector = m_pBicho->m_Pos.pSector;
      }
      break;
    case ESTADO_FALLADO:
      para();
      FallaOrdenHistorial();
      break;
    default:
      break;
  }
}

// ---- Orders ----

void MotorTiburon::Arranca(const TVector3& d, float fVel) {
  // Callers must have tested m_pBicho, and must enter the travel state themselves afterwards.
  SetVelocidadDeseada(fVel);
  SetVelocidadGiro(kSeisGrados);
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  m_vDestino = d;
  // Gives each new journey its one recovery from a blocked step; see Reencara.
  m_bSuave = 1;
  m_aAnguloDeseado = DireccionATiburon(m_pBicho->m_Pos.vPos, d);
  m_Peticion.SetAvance(AVANCE_BUCEANDO);
}

void MotorTiburon::Goto3D(const TVector3& d, float fVel, intptr_t /*iIgnorado*/) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Goto3D:\t\tx=%4.1f y=%4.1f z=%4.1f  Vel=%f\t\t", double(d.x), double(d.y),
                double(d.z), double(fVel));
  ComienzaOrdenHistorial(sz);
  // The distance is squared, so 4.0 means two units. That close, the order is fulfilled without
  // moving and the requested speed is not stored.
  if (Distancia2(m_pBicho->m_Pos.vPos, d) < 4.0f) {
    EntraEstado(PUNTOALCANZADO);
    return;
  }
  Arranca(d, fVel);
  EntraEstado(GOTO_3D);
}

void MotorTiburon::GotoBusc3D(const TVector3& d, intptr_t iLado, intptr_t /*i2*/, intptr_t /*i3*/) {
  GotoBuscador3D(d, reinterpret_cast<CLadoSector*>(iLado), m_fVelocidad);
}

// Without a gate, or with a gate that has no neighbour, the pose keeps a null sector, which
// EsPoseValida refuses.
void MotorTiburon::PoseTrasPuerta() {
  m_Pose.vPos = m_vDestino;
  m_Pose.pSector = m_pPuerta ? m_pPuerta->m_pVecino : nullptr;
  if (m_Pose.pSector) m_Pose.pSector->AcercaAlCentro(m_Pose.vPos);
}

void MotorTiburon::GotoBuscador3D(const TVector3& d, CLadoSector* pPuerta, float fVel) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoBuscador3D:  x=%4.1f y=%4.1f z=%4.1f  Vel=%f\t\t", double(d.x), double(d.y),
                double(d.z), double(fVel));
  ComienzaOrdenHistorial(sz);
  const CSector* s = m_pBicho->m_Pos.pSector;
  // The gate must be an element of the side array of the sector the unit is in now: with four
  // sides, m_pLados + 3 passes and m_pLados + 4 does not. A gate of another sector fails the
  // order.
  const bool bLadoPropio = pPuerta && s && pPuerta >= s->m_pLados && pPuerta < s->m_pLados + s->m_nLados;
  if (!bLadoPropio) {
    EntraEstado(ESTADO_FALLADO);
    return;
  }
  // Stored before the distance test because PoseTrasPuerta, used in the near case, reads both.
  m_pPuerta = pPuerta;
  m_vDestino = d;
  if (Distancia2(m_pBicho->m_Pos.vPos, d) >= 4.0f) {
    Arranca(d, fVel);
    EntraEstado(GOTO_BUSCADOR_3D);
    return;
  }
  // Already within two units of the goal: the shark is put beyond the gate directly, with no
  // swimming step.
  PoseTrasPuerta();
  if (EsPoseValida(&m_Pose)) {
    SetPosicion(&m_Pose);
    EntraEstado(PUNTOALCANZADO);
  } else {
    EntraEstado(ESTADO_FALLADO);
  }
}

void MotorTiburon::Gira(uint32_t a) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Gira:\t\tAng=%2.1f\t\t\t\t", det::degrees_from_angle(a));
  ComienzaOrdenHistorial(sz);
  // A turn of less than 6 degrees is fulfilled as it stands; the heading is not corrected.
  if (AbsAnguloTiburon(a - m_pBicho->m_aAngulo) < kSeisGrados) {
    EntraEstado(PUNTOALCANZADO);
    return;
  }
  SetVelocidadGiro(kSeisGrados);
  // Run tests the pose's sector on each turning step, so it must be the unit's current one.
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  m_aAnguloDeseado = a;
  EntraEstado(GIRANDO);
}

// Ends as a fulfilled order, not a failed one. The resting posture is applied here because the
// state entered is inactive and the stop should show without waiting for Run.
void MotorTiburon::Para() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Para:\t\t\t\t\t\t\t");
  m_aVelAngularReal = 0;
  m_vVelAnterior = {0, 0};
  EntraEstado(PUNTOALCANZADO);
  m_Peticion.SetAvance(0);
  m_Peticion.SetQuieto(QUIETO_BUCEANDO);
  m_Peticion.Aplica();
}

bool MotorTiburon::Transfer(CSector* pSector, const TVector3& v, uint32_t aAngulo, bool bPrueba, int32_t /*i*/) {
  if (m_iEstado == MUERTO || !m_pBicho) return false;
  ComienzaTransfer(*this, m_Pose, nullptr, pSector, v, aAngulo);
  // Only a tested transfer can be refused; with bPrueba false the sector is not checked.
  if (bPrueba && !EsPoseValida(&m_Pose)) {
    EntraEstado(ESTADO_FALLADO);
    return false;
  }
  EntraEstado(PUNTOALCANZADO);
  CompletaTransfer(*this, pSector, v, aAngulo);
  return true;
}

// Stops without a history entry or an animation request, unlike Para.
void MotorTiburon::ParaEnSeco() {
  if (m_iEstado != MUERTO) Reinicia();
}

// The other orders test MUERTO first, so the shark stays dead until Init or a load resets the
// state.
void MotorTiburon::Muerete() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Muerete:\t\t\t\t\t\t\t");
  EntraEstado(MUERTO);
}

// ---- Queries ----

float MotorTiburon::GetVelocidadActual() const {
  // Horizontal speed only: a shark rising straight up reads 0.
  return std::sqrt(m_vVelAnterior.x * m_vVelAnterior.x + m_vVelAnterior.y * m_vVelAnterior.y);
}

bool MotorTiburon::TengoIniciativaMovimiento() const {
  return !(m_iEstado == SIN_HACER_NADA || m_iEstado == MUERTO || m_iEstado == PUNTOALCANZADO ||
           m_iEstado == ESTADO_FALLADO);
}

// ---- Steps ----

void MotorTiburon::PasoGiro() {
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  m_Pose.aVelAngular = AbsAnguloTiburon(m_aVelAngular - m_aVelAngularReal) < kCincoGrados
                           ? m_aVelAngular
                           : m_aVelAngularReal + m_aAcelAngular;
  if (aRumbo == m_aAnguloDeseado) {
    m_Pose.aAngulo = m_aAnguloDeseado;
    return;
  }
  // The shorter way round.
  m_Pose.aVelAngular = int32_t(m_aAnguloDeseado - aRumbo) >= 0 ? m_aVelAngular : 0u - m_aVelAngular;
  // Turns by the full rate, then snaps once less than 6 degrees remain; without the snap the
  // heading would swing around the goal. From 0 to 20 degrees at 6 per step it goes 6, 12, and
  // then 18 becomes 20.
  m_Pose.aAngulo = aRumbo + m_Pose.aVelAngular;
  if (AbsAnguloTiburon(m_aAnguloDeseado - m_Pose.aAngulo) < kSeisGrados) m_Pose.aAngulo = m_aAnguloDeseado;
}

void MotorTiburon::PasoTraslacion() {
  const TVector3 u = m_pBicho->m_Pos.vPos;
  const TVector3 r = {m_vDestino.x - u.x, m_vDestino.y - u.y, m_vDestino.z - u.z};
  const float fLong = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  const TVector3 n = fLong > 0.0f ? TVector3{r.x / fLong, r.y / fLong, r.z / fLong} : TVector3{0, 0, 0};
  // The squared horizontal share of the direction: above 0.5 the goal lies less than 45 degrees up
  // or down.
  const float h = n.x * n.x + n.y * n.y;
  TVector3 m = {0, 0, 0};
  if (h > 0.5f) {
    // Dividing by h makes the horizontal speed the desired speed times the cosine of the heading
    // error, whatever the slope. At speed 5, an error of 60 degrees gives 2.5; near 90 degrees f
    // drops to 0.1 or less and the shark only turns.
    const double dRad = det::radians_from_angle(m_pBicho->m_aAngulo);
    const float num = float(n.x * det::cos(dRad) + n.y * det::sin(dRad));
    const float f = h * kFlotanteMaxTiburon <= std::fabs(num) ? 0.0f : num / h;
    if (f > 0.1f) m = {n.x * f * m_fVelocidad, n.y * f * m_fVelocidad, n.z * f * m_fVelocidad};
  } else {
    // On a steep course the heading says little about the way to the goal, so the shark moves
    // straight at it without regard to where it faces.
    m = {n.x * m_fVelocidad, n.y * m_fVelocidad, n.z * m_fVelocidad};
  }
  // Keeps 70% of the last velocity: from rest toward 5 per step it moves 1.5, then 2.55.
  if (m_bSuave) {
    m.x = 0.7f * m_vVelAnterior.x + 0.3f * m.x;
    m.y = 0.7f * m_vVelAnterior.y + 0.3f * m.y;
    m.z = 0.7f * m_fVelVertical + 0.3f * m.z;
  }
  m_Pose.vPos = {u.x + m.x, u.y + m.y, u.z + m.z};
  bool bCruzada = false;
  CSector* pFin = nullptr;
  TVector3 vParada = u;
  const bool bLibre = TrazaLineaHastaLado(u, m_Pose.vPos, m_pBicho->m_Pos.pSector, kSinLimite, kSinLimite, m_pPuerta,
                                          &bCruzada, &pFin, &vParada);
  CSector* pPropio = m_pBicho->m_Pos.pSector;
  // Blocked by something other than the gate: the null sector makes EsPoseValida refuse the pose,
  // and the caller turns to Reencara.
  if (!bLibre && !bCruzada) {
    m_Pose.pSector = nullptr;
  } else if (bCruzada && m_vDestino.z - m_Pose.vPos.z > 2.0f) {
    // Through the gate with the goal well above: rise first.
    m_Pose.vPos = {u.x, u.y, u.z + m_fVelocidad};
    m_Pose.pSector = pPropio;
  } else {
    m_Pose.pSector = pFin;
    const float fSuelo = pPropio ? pPropio->GetAltura(m_Pose.vPos.x, m_Pose.vPos.y) : m_Pose.vPos.z;
    if (m_Pose.vPos.z < fSuelo) m_Pose.vPos.z = fSuelo;
  }
  m_Pose.vVel = {m.x, m.y};
  // Taken after the floor correction, so the next blend starts from the climb really made: a dive
  // of 2 cut short by a floor 0.5 below is stored as -0.5.
  m_fVelVertical = m_Pose.vPos.z - u.z;
}

// m_bSuave doubles as the mark that a recovery is still available. The first blocked step clears
// it, so the next step drops the old momentum and heads straight along the new line; blocked again
// with it clear, the order fails. A completed turn or a new order sets it again.
void MotorTiburon::Reencara(int32_t iEstadoEncarando) {
  if (!m_bSuave) {
    EntraEstado(ESTADO_FALLADO);
    return;
  }
  if (AbsAnguloTiburon(m_aAnguloDeseado - m_pBicho->m_aAngulo) >= kSeisGrados) {
    EntraEstado(iEstadoEncarando);
  } else {
    // Nearly facing the goal already, so the heading is set exactly and the travel state goes on.
    m_Pose.aAngulo = m_aAnguloDeseado;
    SetOrientacion(&m_Pose);
  }
  m_bSuave = 0;
}

void MotorTiburon::PasoGoto3D() {
  const TVector3 u = m_pBicho->m_Pos.vPos;
  m_aAnguloDeseado = DireccionATiburon(u, m_vDestino);
  PasoGiro();
  // Must come before PasoTraslacion, which reads the unit's heading, not the pose's, to find how
  // far it may swim.
  SetOrientacion(&m_Pose);
  PasoTraslacion();
  if (!EsPoseValida(&m_Pose)) {
    Reencara(ENCARANDO_GOTO_3D);
    return;
  }
  const TVector3& p = m_Pose.vPos;
  const TVector3& d = m_vDestino;
  const float v2 = m_Pose.vVel.x * m_Pose.vVel.x + m_Pose.vVel.y * m_Pose.vVel.y;
  // Passing the goal on one axis is enough: from x = 10 to 14 with the goal at 12 the shark has
  // arrived, whatever y and z say. This and the test against the step's own length keep it from
  // circling a goal it has overshot.
  const bool bLlegado = Distancia2(p, d) < 4.0f || EntreTiburon(u.x, p.x, d.x) || EntreTiburon(u.y, p.y, d.y) ||
                        EntreTiburon(u.z, p.z, d.z) || Distancia2(p, d) < v2;
  if (bLlegado) EntraEstado(PUNTOALCANZADO);
  SetPosicion(&m_Pose);
}

void MotorTiburon::PasoGotoBuscador3D() {
  const TVector3 u = m_pBicho->m_Pos.vPos;
  m_aAnguloDeseado = DireccionATiburon(u, m_vDestino);
  PasoGiro();
  SetOrientacion(&m_Pose);
  PasoTraslacion();
  // Still in the same sector: the step is taken as it is, since arrival here depends on passing
  // the gate.
  if (m_Pose.pSector == m_pBicho->m_Pos.pSector) {
    SetPosicion(&m_Pose);
    return;
  }
  bool bCruzada = false;
  CSector* pFin = nullptr;
  TVector3 vParada = u;
  // An invalid pose skips the trace, which leaves bCruzada false and leads to the recovery below.
  if (EsPoseValida(&m_Pose)) {
    TrazaLineaHastaLado(u, m_Pose.vPos, m_pBicho->m_Pos.pSector, 90.0f, 90.0f, m_pPuerta, &bCruzada, &pFin,
                        &vParada);
  }
  if (!bCruzada) {
    Reencara(ENCARANDO_GOTO_BUSCADOR_3D);
    return;
  }
  if (m_pPuerta && pFin == m_pPuerta->m_pVecino) {
    SetPosicion(&m_Pose);
    EntraEstado(PUNTOALCANZADO);
    return;
  }
  // The step passed the gate but ended in a sector other than its neighbour. The first time the
  // shark faces the goal again; once the recovery is spent it is placed beyond the gate instead.
  if (m_bSuave) {
    Reencara(ENCARANDO_GOTO_BUSCADOR_3D);
    return;
  }
  PoseTrasPuerta();
  SetPosicion(&m_Pose);
  EntraEstado(PUNTOALCANZADO);
}

// The request at the end is sent even when the motor is inactive, so a gait asked for between
// ticks still goes out; the state step and the base's Run need an active state and a sector.
void MotorTiburon::Run() {
  if ((m_uFlags & FL_ACTIVO) && m_pBicho && m_pBicho->m_Pos.pSector) {
    switch (m_iEstado) {
      case GIRANDO:
      case ENCARANDO_GOTO_3D:
      case ENCARANDO_GOTO_BUSCADOR_3D: {
        PasoGiro();
        if (!EsPoseValida(&m_Pose)) {
          EntraEstado(ESTADO_FALLADO);
          break;
        }
        // The + 2 takes each facing state to its travel state, 3 to 5 and 4 to 6, so the enum must
        // keep that spacing.
        if (AbsAnguloTiburon(m_aAnguloDeseado - m_Pose.aAngulo) < kSeisGrados) {
          m_Pose.aAngulo = m_aAnguloDeseado;
          m_bSuave = 1;
          // Facing done: the turn ends, or the journey it interrupted goes on.
          EntraEstado(m_iEstado == GIRANDO ? PUNTOALCANZADO : m_iEstado + 2);
        }
        // Runs after the state change so that the last part of the turn still reaches the unit.
        SetOrientacion(&m_Pose);
        break;
      }
      case GOTO_3D:
        PasoGoto3D();
        break;
      case GOTO_BUSCADOR_3D:
        PasoGotoBuscador3D();
        break;
      default:
        break;
    }
    Motor::Run();
  }
  m_Peticion.Aplica();
  m_Peticion.Limpia();
}

// ---- Hooks ----

bool MotorTiburon::ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) {
  // Only a heavier kind (a lower value) stops the shark.
  if (!m_pBicho || !pOtro || !(pOtro->m_eTipoColision < m_pBicho->m_eTipoColision)) return false;
  return VolumenesChocan(m_pBicho, pose, pOtro, vPosOtro, aAnguloOtro);
}

bool MotorTiburon::ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) {
  return pOtro && ChocaCon(pose, pOtro, pOtro->m_Pos.vPos, pOtro->m_aAngulo);
}

// Clears the previous result first, so a miss leaves m_pChocado null. The search ends at the first
// hit in list order, which need not be the nearest unit, and skips elements that are not CBicho.
bool MotorTiburon::BuscaChoque(const TPoseMotor& pose) {
  m_pChocado = nullptr;
  if (!g_pMundo) return false;
  const CLista<IBicho*>& l = g_pMundo->m_lBichosChoc.m_Lista;
  for (auto* n = l.Primero(); n && !m_pChocado; n = l.Siguiente(n)) {
    auto* p = dynamic_cast<CBicho*>(n->m_Elemento);
    if (p && p != m_pBicho && ChocaConBicho(pose, p)) m_pChocado = p;
  }
  return m_pChocado != nullptr;
}

// Judges the sector alone; other units are the business of ChocaConAlguien.
bool MotorTiburon::EsPoseValida(const TPoseMotor* pPose) { return pPose && SectorValido(pPose->pSector); }

void MotorTiburon::SetOrientacion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  m_aVelAngularReal = pPose->aVelAngular;
  m_pBicho->m_aAngulo = pPose->aAngulo;
  m_pBicho->m_bPosPendiente = 0;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  ColocaVisualSecundarioEnSuelo(m_pBicho, m_pBicho->m_Pos.vPos.x, m_pBicho->m_Pos.vPos.y);
}

void MotorTiburon::SetPosicion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  // Stored only here during travel, so a refused step does not enter the smoothing or the reported
  // speed.
  m_vVelAnterior = pPose->vVel;
  ColocaSegunPose(m_pBicho, *pPose);
  ColocaVisualSecundarioEnSuelo(m_pBicho, m_pBicho->m_Pos.vPos.x, m_pBicho->m_Pos.vPos.y);
}

bool MotorTiburon::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  char sz[256];
  std::snprintf(sz, sizeof sz, "EstadoInterno: %s\n", NombreEstado(m_iEstado));
  pTraza->AddEntry("MOTOR: ", "Tiburon ", sz);
  Motor::DebugInfo(pTraza);
  std::snprintf(sz, sizeof sz, "Velocidad Lineal Actual : %f\nDestino: %4.3f %4.3f %4.3f\nVelocidad Angular Actual : %f\n",
                double(GetVelocidadActual()), double(m_vDestino.x), double(m_vDestino.y), double(m_vDestino.z),
                det::degrees_from_angle(m_aVelAngularReal));
  pTraza->AddEntry("MOTOR: ", "Tiburon ", sz);
  return true;
}
