/*
 * Turns a fixed unit on the spot and relocates it at once when ordered. Gira stores the wanted
 * heading and sets FL_ACTIVO; each tick Run has CalculaPoseGiro prepare the turn in m_Pose, tests
 * it, and commits it with SetOrientacion. Acaba is the common way out of an order and clears
 * FL_ACTIVO. Angles are unsigned 32-bit fractions of a full turn, so differences wrap by
 * themselves and their sign bit tells the side.
 */
#include "Juego/UtilesCompor/MotorObjeto.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// One degree: 2^32 / 360 = 11930464.7, cut to a whole number.
constexpr uint32_t kUnGrado = 11930464u;

// Size of a turn whichever way it goes: a difference of 350 degrees has the top bit set and comes
// back as 10. Exactly half a turn stays half a turn.
uint32_t AbsAnguloObjeto(uint32_t a) { return int32_t(a) < 0 ? 0u - a : a; }

// Slot 3 is a filler, since TEstado skips that value; without it the later names would shift by
// one.
constexpr std::array<const char*, MotorObjeto::NUM_ESTADOS> kNombresObjeto = {
    "SIN_HACER_NADA", "MUERTO", "GIRANDO", "DESCONOCIDO", "PUNTOALCANZADO", "PAUSADO", "FALLADO"};

}  // namespace

MotorObjeto::MotorObjeto() = default;

MotorObjeto::~MotorObjeto() {
  if (m_bInicializado) Termina();
}

const char* MotorObjeto::NombreEstado(int32_t iEstado) {
  return iEstado >= 0 && iEstado < NUM_ESTADOS ? kNombresObjeto[size_t(iEstado)] : "DESCONOCIDO";
}

bool MotorObjeto::SectorValido(const CSector* pSector) { return pSector && pSector->EsTransitable(); }

int32_t MotorObjeto::Init(CMsb* pNodo, CBicho* pBicho) {
  Termina();
  if (Motor::Init(pNodo, pBicho) != 0) {
    Termina();
    return 1;
  }
  const auto grados = [&](const char* szClave, float fDef) {
    return det::angle_from_degrees(pNodo ? pNodo->GetFloatDef(szClave, fDef) : fDef);
  };
  m_aVelAngularMax = grados("VELANGULARMAX", 45.0f);
  m_aAcelAngular = grados("ACELANGULAR", 5.0f);
  m_iEstadoPausado = SIN_HACER_NADA;
  // The float overload takes degrees; the uint32_t one takes the raw angle.
  SetVelocidadGiro(45.0f);
  pBicho->m_eEstadoFisico = FST_ANDANDO;
  m_iEstado = SIN_HACER_NADA;
  m_uFlags &= ~FL_ACTIVO;
  m_iTipoMotor = TIPO_MOTOR;
  return 0;
}

void MotorObjeto::Termina() {
  if (m_bInicializado) Motor::Termina();
}

// vPos is not copied here, because CalculaPoseGiro refreshes it on each tick of a turn.
void MotorObjeto::PostInit() {
  if (!m_bInicializado || !m_pBicho) return;
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  m_Pose.aAngulo = m_pBicho->m_aAngulo;
  m_Pose.aVelAngular = 0;
  m_aVelAngular = 0;
  m_PoseAnterior = m_Pose;
}

// A status other than CUMPLIDO or FALLADO, as ParaEnSeco passes, leaves the history unmarked.
void MotorObjeto::Acaba(int32_t iEstado, int32_t eOrden) {
  m_iEstado = iEstado;
  m_uFlags &= ~FL_ACTIVO;
  m_eEstadoOrden = eOrden;
  if (eOrden == CUMPLIDO) CumpleOrdenHistorial();
  if (eOrden == FALLADO) FallaOrdenHistorial();
}

// ---- Orders ----

void MotorObjeto::Para() {
  if (m_iEstado == MUERTO) return;
  Acaba(SIN_HACER_NADA, CUMPLIDO);
}

void MotorObjeto::ParaEnSeco() {
  if (m_iEstado == MUERTO) return;
  Acaba(SIN_HACER_NADA, SIN_HACER_NADA);
}

void MotorObjeto::Muerete() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Muerete:\t\t\t\t\t\t\t");
  m_uFlags |= FL_MUERTO;
  Acaba(MUERTO, CUMPLIDO);
}

// Teleport comes through here too. When the test refuses the pose, the unit itself is not moved; a
// null sector is refused by the test and shown as -1 in the history.
bool MotorObjeto::Transfer(CSector* pSector, const TVector3& v, uint32_t aAngulo, bool bPrueba, int32_t /*i*/) {
  if (m_iEstado == MUERTO || !m_pBicho) return false;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Transfer:\tx=%4.1f y=%4.1f z=%4.1f, Esc.%i\t\t", double(v.x), double(v.y),
                double(v.z), pSector ? pSector->GetIndiceEscenario() : -1);
  ComienzaOrdenHistorial(sz);
  m_Pose.vPos = v;
  m_Pose.pSector = pSector;
  m_Pose.aAngulo = aAngulo;
  if (bPrueba && !EsPoseValida(&m_Pose)) {
    Acaba(ESTADO_FALLADO, FALLADO);
    return false;
  }
  Acaba(PUNTOALCANZADO, CUMPLIDO);
  m_pBicho->SetPosicion(v, pSector, aAngulo);
  return true;
}

void MotorObjeto::Gira(uint32_t a) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Gira:\t\tAng=%2.1f\t\t\t\t", det::degrees_from_angle(a));
  ComienzaOrdenHistorial(sz);
  // The subtraction wraps, so from 359.5 to 0.2 degrees counts as 0.7 and is fulfilled at once,
  // without touching the heading.
  if (AbsAnguloObjeto(a - m_pBicho->m_aAngulo) < kUnGrado) {
    m_pBicho->m_eEstadoFisico = FST_ANDANDO;
    Acaba(PUNTOALCANZADO, CUMPLIDO);
    return;
  }
  m_aAnguloDeseado = a;
  m_iEstado = GIRANDO;
  m_uFlags |= FL_ACTIVO;
  m_eEstadoOrden = EJECUTANDO;
}

// FL_ACTIVO and the order's status stay as they were, so Run goes on but finds no GIRANDO and
// turns nothing. A second Pausa is ignored, since it would overwrite the saved state with PAUSADO
// and the turn could not be resumed.
void MotorObjeto::Pausa() {
  if (m_iEstado == MUERTO || m_iEstado == PAUSADO) return;
  m_iEstadoPausado = m_iEstado;
  m_iEstado = PAUSADO;
}

void MotorObjeto::ReanudaOrdenAnterior() {
  if (m_iEstado == PAUSADO) m_iEstado = m_iEstadoPausado;
}

// ---- Tick ----

void MotorObjeto::Run() {
  if ((m_uFlags & FL_ACTIVO) && m_pBicho) {
    if (m_pBicho->m_pPortador) {
      // Carried: it follows its carrier and gives up the turn, state and status untouched.
      m_uFlags &= ~FL_ACTIVO;
    } else {
      CalculaPoseGiro();
      // The collision test is skipped when the sector is already refused. On either refusal
      // SetOrientacion is not called, so the unit keeps its heading and angular speed.
      if (!EsPoseValida(&m_Pose) || ChocaYEmpuja(m_Pose)) {
        if (m_iEstado == GIRANDO) Acaba(ESTADO_FALLADO, FALLADO);
      } else if (m_iEstado == GIRANDO) {
        // Under one degree short counts as arrived. The step is still applied below, and the
        // heading is not snapped to the exact angle.
        if (std::fabs(det::degrees_from_angle(m_aAnguloDeseado - m_Pose.aAngulo)) < 1.0)
          Acaba(PUNTOALCANZADO, CUMPLIDO);
        SetOrientacion(&m_Pose);
      }
    }
  }
  Motor::Run();
}

// Writes to m_Pose only, leaving the unit and m_aVelAngular for SetOrientacion to change once the
// pose is accepted.
void MotorObjeto::CalculaPoseGiro() {
  if (m_iEstado != GIRANDO || !m_pBicho) return;
  // The turn is tested where the unit stands, not where the last transfer put the pose.
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  // The rate climbs by m_aAcelAngular while it is over 10 degrees from the ordered one, then jumps
  // to it. With 45 ordered and steps of 5, 30 becomes 35, but 40 becomes 45.
  const uint32_t aDif = m_aVelocidadGiro - m_aVelAngular;
  if (std::fabs(det::degrees_from_angle(aDif)) > 10.0)
    m_Pose.aVelAngular = int32_t(aDif) >= 0 ? m_aVelAngular + m_aAcelAngular : m_aVelAngular - m_aAcelAngular;
  else
    m_Pose.aVelAngular = m_aVelocidadGiro;
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  // The sign picks the shorter way round: at 350 degrees with 20 wanted it is +30, so a rate of 5
  // gives 355; at 10 with 350 wanted it is -20, giving 5.
  const uint32_t aFalta = m_aAnguloDeseado - aRumbo;
  if (AbsAnguloObjeto(aFalta) > m_Pose.aVelAngular) {
    m_Pose.aAngulo = int32_t(aFalta) >= 0 ? aRumbo + m_Pose.aVelAngular : aRumbo - m_Pose.aVelAngular;
  } else {
    // The rest fits in one step, so it lands exactly on the wanted heading instead of swinging
    // past it.
    m_Pose.aAngulo = m_aAnguloDeseado;
    m_Pose.aVelAngular = 0;
  }
}

// ---- Collision hooks ----

bool MotorObjeto::ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) {
  if (!m_pBicho || !pOtro || !pOtro->m_pVolColision || !pOtro->m_Pos.pSector) return false;
  if (!MismoMapaSectores(m_pBicho->m_Pos.pSector, pOtro->m_Pos.pSector)) return false;
  // Only a lighter unit (a greater collision kind) blocks the object.
  if (!(pOtro->m_eTipoColision > m_pBicho->m_eTipoColision)) return false;
  if (!PuntoEnVolumen({pose.vPos.x, pose.vPos.y}, *pOtro->m_pVolColision, vPosOtro, aAnguloOtro)) return false;
  const float fAlturaPropia = m_pBicho->m_pVolColision ? m_pBicho->m_pVolColision->m_fAltura : 0.0f;
  // Height ranges that merely touch count as a collision: a unit at z 0 with height 10 meets an
  // object standing at z 10.
  return vPosOtro.z + pOtro->m_pVolColision->m_fAltura >= pose.vPos.z && pose.vPos.z + fAlturaPropia >= vPosOtro.z;
}

bool MotorObjeto::ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) {
  return pOtro && ChocaCon(pose, pOtro, pOtro->m_Pos.vPos, pOtro->m_aAngulo);
}

bool MotorObjeto::EsPoseValida(const TPoseMotor* pPose) { return pPose && SectorValido(pPose->pSector); }

void MotorObjeto::SetOrientacion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  m_aVelAngular = pPose->aVelAngular;
  m_pBicho->m_aAngulo = pPose->aAngulo;
  // Set with each new heading, even though the position has not changed.
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

// ---- Panel and saved body ----

bool MotorObjeto::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  char szEstado[64];
  std::snprintf(szEstado, sizeof szEstado, "EstadoInterno: %s\n", NombreEstado(m_iEstado));
  char sz[128];
  std::snprintf(sz, sizeof sz, "Angulo Deseado   : %f\n%s\n", det::degrees_from_angle(m_aAnguloDeseado),
                (m_uFlags & 0x08) ? "Chocando" : "No Chocando");
  const std::string s = TextoDebug() + sz;
  pTraza->AddEntry("MOTOR: Objeto ", szEstado, s.c_str());
  return true;
}

int32_t MotorObjeto::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_iEstadoPausado = SIN_HACER_NADA;
    // 45 degrees a tick, as SetVelocidadGiro(45.0f) turns it (2^29), without the conversion
    // at every motor a load makes.
    MotorObjeto::SetVelocidadGiro(uint32_t{1} << 29);
  }
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaPropia(bGraba, pStream) != 0) {
    Termina();
    return 1;
  }
  if (!bGraba) m_fnSectorValido = SectorValido;
  return 0;
}

// The order of the fields is the saved format. Both states are checked before the poses are read,
// and a nonzero result makes grabacarga terminate the motor.
int32_t MotorObjeto::GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  c.I32(m_iEstadoPausado);
  if (!c.Bien()) return 1;
  // State 3 is never entered: a record holding it is as broken as one out of range.
  const auto valido = [](int32_t e) { return e >= 0 && e < NUM_ESTADOS && e != 3; };
  if (!bGraba && (!valido(m_iEstado) || !valido(m_iEstadoPausado))) {
    GLOG("ERR: MotorObjeto: estado %d/%d no valido\n", m_iEstado, m_iEstadoPausado);
    return 1;
  }
  if (GrabaCargaPoseMotor(bGraba, &m_Pose, pStream) != 0 || GrabaCargaPoseMotor(bGraba, &m_PoseAnterior, pStream) != 0)
    return 1;
  c.U32(m_aAnguloDeseado);
  c.U32(m_aVelAngularMax);
  c.U32(m_aVelocidadGiro);
  c.U32(m_aVelAngular);
  c.U32(m_aAcelAngular);
  return c.Bien() ? 0 : 1;
}
