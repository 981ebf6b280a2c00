/*
 * Moves a swimming unit in a straight line toward a point in space, one step a tick. Orders change
 * state through EntraEstado, which also sets or clears FL_ACTIVO, the bit Run looks at before
 * doing any work. Run lets CalculaPoseEstado write the next step into m_Pose, tests that pose, and
 * commits it to the unit through SetPosicion if it passes. A refused step fails the order and
 * leaves the unit where it was. Once the state is MUERTO, the orders return without acting.
 */
#include "Juego/UtilesCompor/MotorMina.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Distancias.h"
#include "Base/Log.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Juego/UtilesCompor/MotorComun.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Indexed by m_iEstado, so the order must follow TEstado. Raising NUM_ESTADOS without adding a
// name here would leave a null pointer at the end.
constexpr std::array<const char*, MotorMina::NUM_ESTADOS> kNombres = {"SIN_HACER_NADA", "MUERTO", "MOVIENDOSE",
                                                                      "PUNTOALCANZADO", "FALLADO"};


}  // namespace

MotorMina::~MotorMina() {
  if (m_bInicializado) Termina();
}

const char* MotorMina::NombreEstado(int32_t iEstado) {
  return iEstado >= 0 && iEstado < NUM_ESTADOS ? kNombres[size_t(iEstado)] : "DESCONOCIDO";
}

bool MotorMina::SectorValido(const CSector* pSector) {
  return pSector && pSector->EsTransitable() && pSector->EsAcuatico();
}

void MotorMina::ResetMiembros() {
  m_fAlturaEscalon = ALTURA_ESCALON;
  m_fAlturaBajada = ALTURA_BAJADA;
  m_fVelDeseada = 0.0f;
  m_vDestino = {0, 0, 0};
  m_vVelocidad = {0, 0};
  m_fVelocidadZ = 0.0f;
}

// Starts with Termina so that a second Init on the same motor releases the first. Returns 0 on
// success and 1 on failure.
int32_t MotorMina::Init(CMsb* pNodo, CBicho* pBicho) {
  Termina();
  if (Motor::Init(pNodo, pBicho) != 0) {
    Termina();
    return 1;
  }
  ResetMiembros();
  EntraEstado(SIN_HACER_NADA);
  m_iTipoMotor = TIPO_MOTOR;
  m_fnSectorValido = SectorValido;
  return 0;
}

void MotorMina::Termina() {
  if (m_bInicializado) Motor::Termina();
}

void MotorMina::PostInit() {
  if (!m_bInicializado || !m_pBicho) return;
  m_Pose.vVel = {0, 0};
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  m_PoseAnterior = m_Pose;
  const CSector* s = m_pBicho->m_Pos.pSector;
  // A null sector counts as dry land and gives FST_ANDANDO.
  m_pBicho->m_eEstadoFisico = s && s->EsAcuatico() ? FST_NADANDO : FST_ANDANDO;
}

// Reaching the point sets the order's status but not its history mark, which is left to the
// caller; a failure does both here.
void MotorMina::EntraEstado(int32_t iEstado) {
  const auto para = [&] {
    SetVelocidadDeseada(0.0f);
    m_vVelocidad = {0, 0};
    m_fVelocidadZ = 0.0f;
    m_Pose.vVel = {0, 0};
  };
  // Stored before para() runs, because SetVelocidadDeseada ignores the call while the state is
  // still MUERTO.
  m_iEstado = iEstado;
  if (iEstado == MOVIENDOSE)
    m_uFlags |= FL_ACTIVO;
  else
    m_uFlags &= ~FL_ACTIVO;
  if (iEstado == SIN_HACER_NADA) para();
  if (iEstado == PUNTOALCANZADO) {
    para();
    m_eEstadoOrden = CUMPLIDO;
  }
  if (iEstado == ESTADO_FALLADO) {
    para();
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
  }
}

void MotorMina::SetVelocidadDeseada(float fVel) {
  if (m_iEstado != MUERTO) m_fVelDeseada = fVel;
}

void MotorMina::Goto(const TVector3& d, float fVel) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Goto:\t\tx=%4.1f y=%4.1f z=%4.1f\t\t", double(d.x), double(d.y), double(d.z));
  ComienzaOrdenHistorial(sz);
  // A target this near is fulfilled at once, without a tick of movement; the threshold is the one
  // Run uses for arrival.
  if (Distancia2(m_pBicho->m_Pos.vPos, d) > 4.0f) {
    m_vDestino = d;
    m_fVelDeseada = fVel;
    EntraEstado(MOVIENDOSE);
    m_eEstadoOrden = EJECUTANDO;
  } else {
    EntraEstado(PUNTOALCANZADO);
    CumpleOrdenHistorial();
  }
}

void MotorMina::Para() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Para:\t\t\t\t\t\t\t");
  EntraEstado(SIN_HACER_NADA);
  CumpleOrdenHistorial();
  m_eEstadoOrden = CUMPLIDO;
}

// Unlike Para, it opens no history entry and does not report the order as fulfilled.
void MotorMina::ParaEnSeco() {
  if (m_iEstado == MUERTO) return;
  EntraEstado(SIN_HACER_NADA);
  m_eEstadoOrden = SIN_HACER_NADA;
}

void MotorMina::Muerete() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Muerete:\t\t\t\t\t\t\t");
  m_uFlags |= FL_MUERTO;
  EntraEstado(MUERTO);
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

// With bPrueba false the pose is not tested and the transfer goes ahead. A refused test ends in
// ESTADO_FALLADO and returns before CompletaTransfer.
bool MotorMina::Transfer(CSector* pSector, const TVector3& v, uint32_t aAngulo, bool bPrueba, int32_t /*i*/) {
  if (m_iEstado == MUERTO || !m_pBicho) return false;
  ComienzaTransfer(*this, m_Pose, &m_PoseAnterior, pSector, v, aAngulo);
  if (bPrueba && !EsPoseValida(&m_Pose)) {
    EntraEstado(ESTADO_FALLADO);
    return false;
  }
  EntraEstado(PUNTOALCANZADO);
  CompletaTransfer(*this, pSector, v, aAngulo);
  return true;
}

// Horizontal speed only: (3, 4) gives 5 whatever m_fVelocidadZ holds.
float MotorMina::GetVelocidadActual() const {
  return std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
}

// ---- Tick ----

void MotorMina::CalculaPoseEstado() {
  if (m_iEstado != MOVIENDOSE || !m_pBicho) return;
  const TVector3 u = m_pBicho->m_Pos.vPos;
  const float fVel = std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y +
                               m_fVelocidadZ * m_fVelocidadZ);
  // Nine tenths of the present 3D speed plus one tenth of the ordered one. From rest with 10
  // ordered, the ticks give 1, 1.9, 2.71 and so on, nearing 10 without passing it.
  const float s = 0.9f * fVel + (1.0f - 0.9f) * m_fVelDeseada;
  TVector3 d = {m_vDestino.x - u.x, m_vDestino.y - u.y, m_vDestino.z - u.z};
  const float fLong = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A destination on the mine gives no direction and no displacement.
  d = fLong > 0.0f ? TVector3{d.x / fLong, d.y / fLong, d.z / fLong} : TVector3{0, 0, 0};
  // The pose's velocity has two components, so the vertical one is kept in the motor for the next
  // tick's speed.
  m_fVelocidadZ = s * d.z;
  TVector3 objetivo = {u.x + s * d.x, u.y + s * d.y, u.z + s * d.z};
  TVector3 vChoque = objetivo;
  CSector* pFin = nullptr;
  if (!ChocaLineaConSuelo(u, objetivo, m_pBicho->m_Pos.pSector, &pFin, &vChoque, nullptr) && pFin)
    objetivo = vChoque;
  // Copies the float's bits into the integer field; an assignment would round the speed to a whole
  // number.
  std::memcpy(&m_Pose.iReservado, &s, sizeof s);
  // Taken from the direction and speed, not from the end point, so a step shortened by the floor
  // does not slow the mine.
  m_Pose.vVel = {s * d.x, s * d.y};
  m_Pose.vPos = objetivo;
  m_Pose.pSector = BuscaSectorRecorriendo({u.x, u.y}, {objetivo.x, objetivo.y}, m_pBicho->m_Pos.pSector);
}

void MotorMina::Run() {
  if (!(m_uFlags & FL_ACTIVO) || !m_pBicho) {
    // Idle, the per-tick lists are still emptied.
    Motor::Run();
    return;
  }
  m_PoseAnterior = m_Pose;
  // Copied before SetPosicion moves the unit: the passing test and the second visual both need the
  // old place.
  const TVector3 u = m_pBicho->m_Pos.vPos;
  CalculaPoseEstado();
  if (!EsPoseValida(&m_Pose)) {
    EntraEstado(ESTADO_FALLADO);
  } else if (m_iEstado == MOVIENDOSE) {
    const TVector3& p = m_Pose.vPos;
    // Positive once the step has gone beyond the destination in plan. From x=0 toward x=10, a step
    // to 5 gives -5*5 = -25, and one to 12 gives 2*12 = 24. This catches a fast mine that jumps
    // over the arrival radius.
    const float fPasa = (p.x - m_vDestino.x) * (p.x - u.x) + (p.y - m_vDestino.y) * (p.y - u.y);
    if (Distancia2(p, m_vDestino) < 4.0f || fPasa >= 0.0f) {
      EntraEstado(PUNTOALCANZADO);
      CumpleOrdenHistorial();
    }
    // The second visual keeps to the floor a tick behind the mine.
    ColocaVisualSecundarioEnSuelo(m_pBicho, u.x, u.y);
    // Also runs on the arrival tick, so the last step is still taken; EntraEstado has zeroed
    // m_Pose.vVel by then, and the unit ends at rest.
    SetPosicion(&m_Pose);
  }
  Motor::Run();
}

// ---- Hooks ----

bool MotorMina::ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) {
  return VolumenesChocan(m_pBicho, pose, pOtro, vPosOtro, aAnguloOtro);
}

bool MotorMina::ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) {
  return ChocaConIgualOMasPesado(*this, pose, pOtro);
}

// With a collision volume, the whole volume is tested at the pose; without one, the sector alone
// decides.
bool MotorMina::EsPoseValida(const TPoseMotor* pPose) {
  if (!pPose || !pPose->pSector) return false;
  if (m_pBicho && m_pBicho->m_pVolColision)
    return EsPoseValidaVolumen(m_pBicho->m_pVolColision, pPose->vPos, pPose->pSector, pPose->aAngulo);
  return SectorValido(pPose->pSector);
}

bool MotorMina::EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                                    uint32_t aAngulo) const {
  return pVol && VolumenSobreSectoresValidos(*pVol, vPos, pSector, aAngulo, SectorValido, ALTURA_ESCALON);
}

bool MotorMina::EsLadoTransitable(CLadoSector* pLado) const {
  return LadoTransitableDesde(m_Pose, pLado, SectorValido, ALTURA_ESCALON, ALTURA_BAJADA);
}

void MotorMina::SetPosicion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  m_vVelocidad = pPose->vVel;
  ColocaSegunPose(m_pBicho, *pPose);
}

bool MotorMina::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  Motor::DebugInfo(pTraza);
  char sz[256];
  std::snprintf(sz, sizeof sz, "EstadoInterno: %s\nVelocidad Actual : %f\nDestino: %4.3f %4.3f %4.3f\n",
                NombreEstado(m_iEstado), double(GetVelocidadActual()), double(m_vDestino.x), double(m_vDestino.y),
                double(m_vDestino.z));
  pTraza->AddEntry("MOTOR: Mina ", "", sz);
  return true;
}

// The order of the fields is the saved format, so reading and writing share this one sequence. A
// failure in the mine's own fields terminates the motor.
int32_t MotorMina::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Gives the members their defaults before reading, including the step heights, which are not
  // among the fields below.
  if (!bGraba) ResetMiembros();
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  c.I32(m_iReservado);
  c.F32(m_vDestino.x);
  c.F32(m_vDestino.y);
  c.F32(m_vDestino.z);
  c.F32(m_vVelocidad.x);
  c.F32(m_vVelocidad.y);
  c.F32(m_fVelocidadZ);
  c.F32(m_fVelDeseada);
  bool bOk = c.Bien();
  // Checked on load only, before a state from the stream can drive the motor.
  if (bOk && !bGraba && (m_iEstado < 0 || m_iEstado >= NUM_ESTADOS)) {
    GLOG("ERR: MotorMina: estado %d fuera de 0..4\n", m_iEstado);
    bOk = false;
  }
  // The && chain stops at the first failure, so no pose is read after a bad field.
  bOk = bOk && GrabaCargaPoseMotor(bGraba, &m_Pose, pStream) == 0 &&
        GrabaCargaPoseMotor(bGraba, &m_PoseAnterior, pStream) == 0;
  if (!bOk) {
    Termina();
    return 1;
  }
  // A function pointer cannot come from a saved stream, so it is set again.
  if (!bGraba) m_fnSectorValido = SectorValido;
  return 0;
}
