// The pedestrian motor's frame: reset, initialisation from the definition, post-initialisation,
// the per-tick step, the small queries and the debug panel.
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

constexpr uint32_t kGrado = peaton::GRADO;
constexpr float kRadioPeaton = 12.0f;

// The sequence capability bits and the sequences each needs.
struct TCapacidad {
  // PostInit sets the bit only when the unit's animation has the whole list, so one missing
  // sequence disables the capability.
  uint32_t uBit;
  std::initializer_list<int32_t> secuencias;
};
// Each row has a bit of its own, and none uses 4096. Bit 32 also makes PostInit replace the
// angular limits read from the definition.
const TCapacidad kCapacidades[] = {
    {1, {SEC_SUBIR_ESCALERAS}},
    {2, {SEC_BAJAR_ESCALERAS}},
    {4, {SEC_CORRER_SUBIR_ESCALERAS}},
    {8, {SEC_CORRER_BAJAR_ESCALERAS}},
    {16, {SEC_INC_MURO_DESDE_ABAJO, SEC_INC_MURO_DESDE_ARRIBA, SEC_SAL_MURO_POR_ABAJO, SEC_SAL_MURO_POR_ARRIBA,
          SEC_SAL_MURO_POR_VALLA, SEC_SUBIR_MURO, SEC_BAJAR_MURO}},
    {32, {SEC_COMIENZA_ANDAR_GIRO_180_IZQ, SEC_COMIENZA_ANDAR_GIRO_90_IZQ, SEC_COMIENZA_ANDAR_GIRO_180_DRH,
          SEC_COMIENZA_ANDAR_GIRO_90_DRH}},
    {64, {SEC_QUIETO_GIRO_180_IZQ, SEC_QUIETO_GIRO_90_IZQ, SEC_QUIETO_GIRO_180_DRH, SEC_QUIETO_GIRO_90_DRH}},
    {128, {SEC_CORRER_GIRO_IZQ, SEC_CORRER_GIRO_DRH}},
    {256, {SEC_SUBIR_ESCALA, SEC_BAJAR_ESCALA}},
    {512, {SEC_CORRER_FRENADA}},
    {1024, {SEC_ARRASTRARSE_GIRO_180_IZQ, SEC_ARRASTRARSE_GIRO_90_IZQ, SEC_ARRASTRARSE_GIRO_180_DRH,
            SEC_ARRASTRARSE_GIRO_90_DRH}},
    {2048, {SEC_FACHADA_ENCARAMARSE_A_VALLA}},
    {8192, {SEC_FACHADA_PEGAR_POR_VALLA}},
    {16384, {SEC_FACHADA_SALIR_POR_ARRIBA}},
};

// The sounds every walker needs, in the order they are preloaded.
constexpr uint32_t kSonidos[] = {SECodigo("ZAMB"), SECodigo("SAHI"), SECodigo("NDR4"),
                                 SECodigo("BUZ1"), SECodigo("BUZ3"), SECodigo("ESF1")};

// Reads degrees and returns a binary angle, in which a full turn is the whole 32-bit range. A null
// node gives the default.
uint32_t GradosDefinicion(const CMsb* pNodo, const char* szClave, float fDefecto) {
  const float f = pNodo ? pNodo->GetFloatDef(szClave, fDefecto) : fDefecto;
  return det::angle_from_degrees(double(f));
}

// The activity a cabin gives by the unit's physical state; -1 (logged) for a state that has none.
int32_t ActividadEnHabitaculo(const CBicho& b) {
  switch (b.m_eEstadoFisico) {
    case FST_ENHABITACULO:
    case FST_ENTRANDO_HABITACULO:
    case FST_SALIENDO_HABITACULO: return ACTIVIDAD_HABITACULO;
    case FST_EN_EXTERIOR_HABITACULO: return ACTIVIDAD_EXTERIOR_HABITACULO;
    default:
      // The literal is split after the second escape because the c that follows is a hex digit and
      // would be read as part of it; in the first word the s ends the escape by itself.
      GLOG("ERR: Estado f\xEDsico '%s' no reconocido dentro de un veh\xED" "culo\n", CBicho::GetNombreEstadoFisico(b.m_eEstadoFisico));
      return -1;
  }
}

}  // namespace

// A locked list (m_iBloqueo not 0) refuses the point and returns false, so the caller must not
// assume it was stored.
bool CListaPuntos::Anade(const TVector3& v) {
  if (m_iBloqueo != 0) return false;
  m_Puntos.push_back(v);
  return true;
}

bool CListaPuntos::InsertaDelante(const TVector3& v) {
  if (m_iBloqueo != 0) return false;
  m_Puntos.insert(m_Puntos.begin(), v);
  return true;
}

MotorPeaton::MotorPeaton() {
  // InicializaCampos carries this value across its reset, so it needs a defined value before the
  // first Init.
  m_uCapacidades = 0;
  m_peticion.bActiva = 0;
}

MotorPeaton::~MotorPeaton() {
  if (m_bInicializado) {
    m_lEsquinas.Vacia();
    m_lRodeo.Vacia();
    Motor::Termina();
  }
  m_peticion.Limpia();
}

// Resets the fields by assigning a fresh TCamposPeaton over that base part, after copying out the
// values that must survive. A field added to TCamposPeaton is therefore reset by default; to
// outlive Init it must be saved above the assignment and restored below it.
void MotorPeaton::InicializaCampos() {
  // What the reset leaves alone: the capabilities (post-initialisation), the jump and pad values.
  const uint32_t uCapacidades = m_uCapacidades;
  const float fProgreso = m_fProgresoSalto, fVelSalto = m_fVelSalto;
  const int32_t iTicksSalto = m_iTicksSalto, iPasados = m_iTicksSaltoPasados;
  const uint8_t bRapido = m_bSaltoRapido, bPad = m_bPadInput, bGiroPad = m_bPrimerGiroPad;
  const uint8_t bAutoPad = m_bAutoTransferPad;
  static_cast<TCamposPeaton&>(*this) = TCamposPeaton{};
  m_uCapacidades = uCapacidades;
  m_fProgresoSalto = fProgreso, m_fVelSalto = fVelSalto;
  m_iTicksSalto = iTicksSalto, m_iTicksSaltoPasados = iPasados;
  m_bSaltoRapido = bRapido, m_bPadInput = bPad, m_bPrimerGiroPad = bGiroPad, m_bAutoTransferPad = bAutoPad;
  m_fAlturaEscalon = m_fAlturaBajada = 10.0f;
  ResetFachada();
  ReiniciaCablePoste();
  ResetVentana();
}

void MotorPeaton::ResetFachada() {
  // A default-built copy supplies the visual radius, so the starting value stays defined in one
  // place.
  const TCamposPeaton limpio{};
  TCamposPeaton& c = *this;
  c.m_fRadioVisualFachada = limpio.m_fRadioVisualFachada;
  c.m_vDestinoParcial = c.m_vPuntoConexion = c.m_vPivoteCambio = c.m_vPosInicioCambio = {0, 0, 0};
  c.m_aGiroDibujoCambio = c.m_aGiroMovimientoCambio = c.m_aGiroDibujoAcumulado = c.m_aGiroMovimientoAcumulado = 0;
  m_pFachada = m_pFachadaDestino = nullptr;
  m_vDirFachada = {0, 0, 0};
  m_iTipoObjetivoFachada = 0;
  m_pObjetivoFachada = nullptr;
  m_bElementoArriba = m_bConexionLateral = m_bFondo = m_bSonidoCaida = 0;
  m_aAnguloInicioCambio = 0;
  m_pSectorInicioCambio = nullptr;
  m_uFramesCambio = 0;
  m_iFaseCaida = m_iFaseMuerte = 0;
  m_bAterrizajeCaidaPedido = m_bAterrizajeMuertePedido = m_bEsquina = m_byReservadoFachada = 0;
  m_bObjetivoVerticalPad = m_bObjetivoLateralPad = m_bDireccionObjetivoPad = 0;
  std::fill(std::begin(m_aiReservadoFachada), std::end(m_aiReservadoFachada), 0);
  m_bPadVertical = m_bPadPositivo = 0;
}

void MotorPeaton::ReiniciaCablePoste() {
  m_pCable = nullptr;
  m_bAgarrado = m_bCableReverse = m_bApostado = 0;
}

void MotorPeaton::ResetVentana() {
  m_bHastaObjeto = m_bHastaEscala = 0;
  m_pVentana = nullptr;
}

// Prepares the motor from its definition node; a missing key or node falls back to the defaults
// given here. Whatever depends on the unit's animations, position or volume waits for PostInit.
// Returns 1 if the base motor, the request or a sound preload fails.
int32_t MotorPeaton::Init(CMsb* pNodo, CBicho* pBicho) {
  // A motor being reused first gives up its old lists and base state; InicializaCampos then wipes
  // the fields, so the order matters.
  Termina();
  InicializaCampos();
  if (Motor::Init(pNodo, pBicho) != 0) {
    m_lEsquinas.Vacia();
    m_lRodeo.Vacia();
    Motor::Termina();
    return 1;
  }
  m_iTipoMotor = 0;
  m_fAlturaEscalon = m_fAlturaBajada = 10.0f;
  m_iVelAngularMax = GradosDefinicion(pNodo, "VELANGULARMAX", 15.0f);
  m_iAcelAngular = GradosDefinicion(pNodo, "ACELANGULAR", 5.0f);
  m_fVelMax = pNodo ? pNodo->GetFloatDef("VELMAX", 5.0f) : 5.0f;
  m_fAcel = pNodo ? pNodo->GetFloatDef("ACEL", 0.1f) : 0.1f;
  m_bComienzaAgachado = pNodo && pNodo->GetIntDef("COMIENZAAGACHADO", 0) == 1 ? 1 : 0;
  if (pNodo && pNodo->GetIntDef("ATRAVIESAALAMBRADAS", 0) == 1) m_uFlags |= FL_ATRAVIESA_ALAMBRADAS;
  if (m_peticion.Inicializa(pBicho) != 0) {
    m_bInicializado = false;
    return 1;
  }
  m_fVelDeseada = 0;
  SetEstadoInterno(STIN_SIN_HACER_NADA);
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
  for (uint32_t u : kSonidos)
    if (PrecargaSonido(u) != 0) return 1;
  return 0;
}

void MotorPeaton::Termina() {
  // Init calls this first on motors that were never initialised, where there is nothing to end.
  if (!m_bInicializado) return;
  m_lEsquinas.Vacia();
  m_lRodeo.Vacia();
  Motor::Termina();
}

// Second stage, run when the unit has its place, animations and collision volume. It copies the
// unit's pose, derives the capabilities, chooses the starting posture and seeds the sound timer.
// Without a successful Init or a unit it does nothing.
void MotorPeaton::PostInit() {
  if (!m_bInicializado || !m_pBicho) return;
  CBicho& b = *m_pBicho;
  m_ptActual = TPoseMotor{};
  m_ptActual.aAngulo = b.m_aAngulo;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_iVelAngular = 0;
  // Rebuilt from zero because the loop only adds bits; old ones would otherwise remain after a
  // change of animations.
  m_uCapacidades = 0;
  for (const TCapacidad& c : kCapacidades) {
    bool bTodas = true;
    for (int32_t s : c.secuencias) bTodas = bTodas && b.Anim_TieneSecuencia(s);
    if (bTodas) m_uCapacidades |= c.uBit;
  }
  m_bTieneAndarSigilo = b.Anim_TieneSecuencia(SEC_ANDAR_SIGILO);
  m_bTieneQuietoNadar = b.Anim_TieneSecuencia(SEC_QUIETO_NADAR) && b.Anim_TieneSecuencia(SEC_NADAR_A_QUIETO_NADAR);
  m_bTieneNadarLento = b.Anim_TieneSecuencia(SEC_NADAR_LENTO);
  m_byPostInit = 0;
  // Searched from the highest down, so the field gets the highest explosion number present: if
  // SEC_EXPLOSION_1 is the first found, i is 2 and 3 - 2 stores 1. With none found, the field is
  // left as it was.
  const int32_t kExplosiones[] = {SEC_EXPLOSION_3, SEC_EXPLOSION_2, SEC_EXPLOSION_1, SEC_EXPLOSION_0};
  for (int32_t i = 0; i < 4; ++i)
    if (b.Anim_TieneSecuencia(kExplosiones[i])) {
      m_iNumExplosiones = 3 - i;
      break;
    }
  // Units with turning starts use fixed limits, 7 degrees per tick at most and an acceleration of
  // 1, in place of VELANGULARMAX and ACELANGULAR.
  if (m_uCapacidades & 32) {
    m_iVelAngularMax = 83513252;  // 7 degrees
    m_iAcelAngular = kGrado;
  }
  m_peticion.Limpia();
  m_peticion.SetAvance(0);
  m_fAlturaVolumen = b.m_pVolColision ? b.m_pVolColision->m_fAltura : 0.0f;
  b.Anim_GetRadioCilindro(&m_fRadioVisual);
  m_eModo3D = M3D_NINGUNO;
  // A unit that starts crouched begins and ends the mode change at once, so it is already crouched
  // at its first tick. Its dodge margin and offset also differ from those of a standing unit.
  if (m_bComienzaAgachado) {
    m_eModoEstadoFisico = FST_AGACHADO;
    ComienzaCambioModo();
    TerminaCambioModo();
    m_fMargenEsquiva = 15.0f;
    m_fDesplEsquiva = -2.0f;
  } else {
    m_fMargenEsquiva = 12.0f;
    m_fDesplEsquiva = 0.0f;
    // A scenario with a diving exit starts the unit in 3D diving; this is set before
    // PonPosturaDeSuelo runs.
    if (g_pMundo && g_pMundo->GetEscenarioSalidaBuceo(b.m_iEscenario) >= 0) {
      m_eActividad = ACTIVIDAD_3DFREE;
      m_eModo3D = M3D_BUCEANDO;
    }
    PonPosturaDeSuelo();
  }
  const CVolumenColision* v = b.m_pVolColision;
  // The type is tested before the cast, so the radius is read only from a real cylinder. A
  // mismatch is logged and the motor carries on.
  if (!v || v->m_eTipo != CVolumenColision::VOL_CILINDRO || static_cast<const Cilindro*>(v)->m_fRadio != kRadioPeaton)
    GLOG("ERR: AL LORO!. Peaton sin volumen de colision cilindrico de radio %f\n", double(kRadioPeaton));
  PonPoseQuieto();
  // The request built up during this setup is applied once and then emptied, so the first tick
  // starts with none pending.
  m_peticion.Aplica();
  m_peticion.Limpia();
  // Seeding the flag from the unit's current cabin makes the first TickHabitaculo see a unit that
  // was already inside, not one just entering.
  m_bEnHabitaculo = b.m_pHabitaculoDentro ? 1 : 0;
  if (b.m_eEstadoFisico == FST_EN_EXTERIOR_HABITACULO) m_eActividad = ACTIVIDAD_EXTERIOR_HABITACULO;
  // The ambient sounds of different units fall on different ticks of their period.
  const TVector3& p = b.m_Pos.vPos;
  // Hashes the rounded position; a unit at (10, 0, 2) gives 30 + 0 + 38 = 68, to which the token's
  // first character and length may add.
  int64_t h = det::to_int64(std::floor(3.0 * double(p.x) + 13.0 * double(p.y) + 19.0 * double(p.z) + 0.5));
  const int64_t n = int64_t(std::strlen(b.m_szToken));
  h += int64_t(static_cast<signed char>(b.m_szToken[0])) * (n * (n - 1) / 2);
  // The unsigned conversion comes before the remainder, so a negative hash still lands in 0..75:
  // -1 becomes 4294967295, which leaves 43.
  m_iTicksSonido = int32_t(uint32_t(uint64_t(h)) % 76u);
}

// ---- The tick ----

void MotorPeaton::TickHabitaculo() {
  CBicho& b = *m_pBicho;
  const bool bEnCabina = b.m_pHabitaculoDentro != nullptr;
  if (m_bEnHabitaculo && bEnCabina) {
    const int32_t a = ActividadEnHabitaculo(b);
    if (a >= 0) m_eActividad = a;
    if (a == ACTIVIDAD_EXTERIOR_HABITACULO) m_bPuedeApartarse = 0;
  } else if (m_bEnHabitaculo) {
    // Leaving restores the ground posture and drops gathered pushes, since Run does not reach its
    // own reset while the unit is inside.
    PonPosturaDeSuelo();
    PonPoseQuieto();
    ReseteaEmpujes();
    m_bEsquivadoPorOtro = 0;
    m_bEnHabitaculo = 0;
  } else if (bEnCabina) {
    const int32_t a = ActividadEnHabitaculo(b);
    if (a >= 0) m_eActividad = a;
    if (a == ACTIVIDAD_EXTERIOR_HABITACULO) m_bPuedeApartarse = 0;
    // Entering puts the motor in its idle state once; later ticks take the first branch and only
    // refresh the activity.
    PasaASinHacerNada();
    m_bEnHabitaculo = 1;
  }
}

// On a cable or under water, a sound every 76 ticks at the unit: ESF1 on a cable, BUZ1 for an
// allied diver, BUZ3 for a German one.
void MotorPeaton::SonidoAmbiente() {
  const int32_t e = m_pBicho->m_eEstadoFisico;
  if (e != FST_PASANDO_CABLE && e != FST_BUCEANDO) return;
  if (m_iTicksSonido > 75) m_iTicksSonido = 75;
  if (--m_iTicksSonido >= 0) return;
  m_iTicksSonido = 75;
  // A diver of another side leaves u at 0 and stays silent, though the countdown has already
  // restarted.
  uint32_t u = 0;
  if (e == FST_PASANDO_CABLE)
    u = SECodigo("ESF1");
  else if (m_pBicho->m_eBando == ALIADO)
    u = SECodigo("BUZ1");
  else if (m_pBicho->m_eBando == ALEMAN)
    u = SECodigo("BUZ3");
  if (u) TocaSonido(u, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, nullptr, 0.75f);
}

// One tick, in a fixed order: cabin changes, ambient sound, contact counts, the internal state,
// pushes, pose, and last the request. The base motor's Run closes the tick on every path.
void MotorPeaton::Run() {
  if (!m_bInicializado || !m_pBicho) {
    Motor::Run();
    return;
  }
  // A counter of 1 reaches 0 on this tick, which forgets the automatic transfer's sector and
  // clears the flag.
  if ((m_uFlagsAutoTransfer & 1) && --m_uTicksAutoTransfer == 0) {
    m_pSectorAutoTransfer = nullptr;
    m_uFlagsAutoTransfer &= uint8_t(~1u);
  }
  TickHabitaculo();
  SonidoAmbiente();
  // Inside a cabin the motor neither moves, pushes nor applies its request; a unit on the cabin's
  // exterior still does all of it.
  if (!m_pBicho->m_pHabitaculoDentro || m_eActividad == ACTIVIDAD_EXTERIOR_HABITACULO) {
    m_pPeatonEnContacto = nullptr;
    m_iNumEsperando = 0;
    // Collision types sort the contacts: an equal or higher type is waiting for this unit, a lower
    // one is pushing it. For a unit of type 2, a contact of type 2 waits and one of type 1 pushes.
    for (const CBicho* p : m_Contactos)
      if (p && p->m_eTipoColision >= m_pBicho->m_eTipoColision) ++m_iNumEsperando;
    m_iNumEmpujando = 0;
    for (const TAtropelloMotor& a : m_Atropellos)
      if (a.bPresente && a.pBicho && !a.pBicho->m_pHabitaculoDentro &&
          a.pBicho->m_eTipoColision < m_pBicho->m_eTipoColision)
        ++m_iNumEmpujando;
    // Contacts add to the count already made from the run-over list, so a unit in both is counted
    // twice; the test below only needs to know whether it is above zero.
    for (const CBicho* p : m_Contactos)
      if (p && !p->m_pHabitaculoDentro && p->m_eTipoColision < m_pBicho->m_eTipoColision) ++m_iNumEmpujando;
    // An inactive motor steps aside for a waiting unit, unless another has already dodged it.
    // FL_ACTIVO is read again below, so a motor activated here also runs its state this tick.
    if (!(m_uFlags & FL_ACTIVO) && m_bPuedeApartarse && m_bApartable && m_iNumEsperando > 0 && !m_bEsquivadoPorOtro) {
      PasaAApartandose();
      PonPoseAvance();
    }
    if (m_uFlags & FL_ACTIVO) {
      EjecutaTickEstado();
      // The 3D inputs last one tick and are cleared only after the state has used them. Input 4
      // moves into m_bVelAlternativa, where the next tick finds it; input 2 is left alone.
      if (m_eActividad == ACTIVIDAD_3DFREE) {
        m_ab3D[0] = m_ab3D[1] = m_ab3D[3] = 0;
        m_bVelAlternativa = m_ab3D[4];
        m_ab3D[4] = 0;
      }
    }
    // Cleared before the pushes are worked out, so that it speaks for this tick alone.
    m_bEmpujadoEsteTick = 0;
    if (m_iNumEmpujando > 0 || !m_Impactos.empty()) PasoEmpujes();
    // A thrown unit takes off once the pushes stop, or when its wait is over.
    if (m_eEstadoInterno == STIN_VOLANDO_POR_LOS_AIRES &&
        ((m_bEmpujadoTickAnterior && !m_bEmpujadoEsteTick) || m_iTicksEstado == 0))
      DespegaVuelo();
    // Saved only after the take-off test; copied earlier, both flags would be equal and the end of
    // a push would go unnoticed.
    m_bEmpujadoTickAnterior = m_bEmpujadoEsteTick;
    ActualizaPose();
    ReseteaEmpujes();
    m_bEsquivadoPorOtro = 0;
    // Applied after the pose is updated, then emptied so that nothing in it is repeated next tick.
    m_peticion.Aplica();
    m_peticion.Limpia();
  }
  Motor::Run();
}

// ---- Queries ----

float MotorPeaton::GetVelocidadActual() const {
  return std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
}

void MotorPeaton::SetTipoAndar(uint32_t uEstilo) {
  // An unknown style is ignored and the current one kept; a negative value converted to unsigned
  // is also too large.
  if (uEstilo < uint32_t(NUM_ESTILOS)) m_iEstilo = int32_t(uEstilo);
}

// The special info is cast only when the sector's type says it is a fixed or portable ladder;
// otherwise, or when the unit is not climbing, the result is null.
TInfoEscala* MotorPeaton::GetEscala() const {
  if (m_eActividad != ACTIVIDAD_ESCALANDO || !m_pEscala) return nullptr;
  const int32_t t = m_pEscala->m_eTipoInfoEspecial;
  return t == INFO_ESPECIAL_ESCALA || t == INFO_ESPECIAL_ESCALA_PORTATIL
             ? static_cast<TInfoEscala*>(m_pEscala->m_pInfoEspecial)
             : nullptr;
}

int32_t MotorPeaton::EstaEncarado() const {
  if (!m_pBicho) return 0;
  const int32_t d = int32_t(m_iAnguloDeseado - m_pBicho->m_aAngulo);
  // The wrapped difference gives the short way round: 350 degrees wanted against 10 now is -20,
  // which passes, while exactly 30 fails. A half turn gives INT32_MIN, which cannot be negated and
  // is excluded first.
  return d != INT32_MIN && (d < 0 ? -d : d) < int32_t(30 * kGrado) ? 1 : 0;
}

// m_bCorriendo serves both running on land and fast swimming; the horizontal mode separates this
// query from EstaNadandoRapido.
bool MotorPeaton::EstaCorriendo() const {
  return m_bCorriendo && m_eActividad == ACTIVIDAD_HORIZONTAL && m_eModoHorizontal == MH_ANDANDO &&
         m_eEstadoOrden == EJECUTANDO;
}

bool MotorPeaton::EstaNadandoRapido() const {
  return m_bCorriendo && m_eActividad == ACTIVIDAD_HORIZONTAL && m_eModoHorizontal == MH_NADANDO &&
         m_eEstadoOrden == EJECUTANDO;
}

bool MotorPeaton::SeHunde() const { return m_pBicho && (m_pBicho->m_uFlagsBicho & FL_SE_HUNDE); }

// Only the listed states lack initiative, so a newly added state counts as moving on its own
// unless it is listed here.
bool MotorPeaton::TengoIniciativaMovimiento() const {
  switch (m_eEstadoInterno) {
    case STIN_SIN_HACER_NADA:
    case STIN_MUERTO:
    case STIN_PUNTOALCANZADO:
    case STIN_PAUSADO:
    case STIN_FALLADO: return false;
    default: return true;
  }
}

// A turning state pauses whatever the animator says. Otherwise wounded mode 1 pauses, as does a
// mode the animator does not support; with no animator the answer is no.
bool MotorPeaton::DebePausarseSiHerido() const {
  if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_GIRANDO) return true;
  const Animador* a = m_pBicho ? m_pBicho->m_pAnimador : nullptr;
  if (!a) return false;
  const int32_t k = a->GetModoHerido();
  return k == 1 || !a->SoportaModoHerido(k);
}

// A shadow sector does not hide a unit in 3D movement, on a cable or on a drainpipe.
bool MotorPeaton::EstaEnSombra() const {
  const CSector* s = m_pBicho ? m_pBicho->m_Pos.pSector : nullptr;
  return s && s->EsSombra() && m_eActividad != ACTIVIDAD_3DFREE && m_eActividad != ACTIVIDAD_PASANDO_CABLE &&
         m_eActividad != ACTIVIDAD_PASANDO_CANALON;
}

// ---- Debug panel ----

std::string MotorPeaton::TextoDebugPeaton() const {
  // Reads the binary angle as signed, so 0x40000000 shows as 90 and 0xC0000000 as -90.
  auto grados = [](uint32_t a) { return double(int32_t(a)) * 180.0 / 2147483648.0; };
  auto si = [](bool b) { return b ? "SI" : "NO"; };
  char szEstado[96];
  std::snprintf(szEstado, sizeof szEstado, "EstadoInterno: %s\n", NombreEstadoInterno(m_eEstadoInterno));
  const char* szGiro = m_eProxGiro == 0 ? "RECTO" : m_eProxGiro == 1 ? "IZQ" : "DER";
  std::string s(2048, '\0');
  const int n = std::snprintf(
      s.data(), s.size(),
      "%sVelocidad Deseada: %f\nVelocidad Actual : %f\nVector Velocidad: %4.3f %4.3f \nVelZ: %4.3f\nImpulso "
      "Instantaneo: %4.3f %4.3f \nAngulo Deseado: %f Vel.Angular: %f\nAcumulador:     %f   IncAcumulador:  "
      "%f\nDestino: %4.3f %4.3f %4.3f\nInercias: %s\nPitch: %f\nApartable: %s\nProxGiroGotoBusc: %s\nFrenando: %s "
      "DerribandoPuerta: %s\nPrimerNodoPath: %s\nPalmando: %s\tHaTerminadoDePalmar: %s\nCableReverse: "
      "%s\nBichoNoEmpujadoPorMi: %s\nMotorAceptaOrdenes: %s\n",
      szEstado, double(GetVelocidadDeseada()), double(GetVelocidadActual()), double(m_vVelocidad.x),
      double(m_vVelocidad.y), double(m_fVelZ), double(m_vImpulso.x), double(m_vImpulso.y), grados(m_iAnguloDeseado),
      grados(m_iVelAngular), grados(m_iAcumulador), grados(m_iIncAcumulador), double(m_vDestino.x),
      double(m_vDestino.y), double(m_vDestino.z), si(m_bInercias), double(m_fPitch) * 57.2958, si(m_bApartable && m_bPuedeApartarse),
      szGiro, si(m_bFrenando), si(m_bDerribandoPuerta), si(m_bPrimerNodoPath), si(m_bPalmando),
      si(m_bHaTerminadoDePalmar), si(m_bCableReverse),
      m_pBichoNoEmpujadoPorMi ? m_pBichoNoEmpujadoPorMi->m_szToken : "<none>", si(MotorAceptaOrdenes()));
  // snprintf returns the length it wanted, not what it wrote, so text that was cut is capped at
  // 2047 characters and an error gives an empty string.
  s.resize(n > 0 ? size_t(n) < s.size() ? size_t(n) : s.size() - 1 : 0);
  s += LineaActividad(m_eActividad);
  s += LineaModo(m_eActividad, m_eModoHorizontal, m_eModo3D, m_eModoIninterrumpible, m_eModoEstatico, m_eModoCambio);
  s += LineaPFSect(m_ePFSect);
  return s;
}

bool MotorPeaton::DebugInfo(DebugTraceList* pTraza) {
  // The base class decides first; if it refuses, no pedestrian entry is added.
  if (!Motor::DebugInfo(pTraza)) return false;
  pTraza->AddEntry("MOTOR: Peaton ", "", TextoDebugPeaton().c_str());
  return true;
}
