/*
 * Animates a wheeled vehicle or a boat each tick. Init reads the settings and a Liga call binds
 * the unit; without both, Run does nothing. Run first measures the tick's motion, and the later
 * steps work from that shared result: skid, steering, wheel roll and hull tilt, or the boat's oar
 * sounds. The occupants are then placed with the finished tilt, and jeeps and trucks get their
 * model posed last. The entry and seating hooks prepare what the steering and rowing steps read,
 * and grabacarga stores the state in fixed-layout blocks.
 */
#include "Juego/Comportamientos/GestorAnimVehiculo.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/EfectosEscena.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/PiezasAnimVehiculo.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/Plano.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr float RAD = float(PI / 180.0);

// Both tables keep the same order round the hull: rear left, front left, front right, rear right.
// Entry i becomes wheel i in m_aHuesos, and the heights and roll angles use the same index, so a
// reordering here moves every one of them.
const char* const kHuesosJeep[] = {"RuedaBL", "RuedaFL", "RuedaFR", "RuedaBR"};
const char* const kHuesosCamion[] = {"Rueda_Trasera_Izda", "Rueda_Delantera_Izda", "Rueda_Delantera_Dcha",
                                     "Rueda_Trasera_Dcha"};

// Limits v to the range -a to a, with a not negative. A limit of 0 gives 0, so a maximum angle
// left out of the settings switches that inertial tilt off.
float Clamp(float v, float a) { return v > a ? a : v < -a ? -a : v; }

// Signed degrees between two binary angles, -180 to 180.
float GradosEntre(uint32_t a, uint32_t b) { return float(det::degrees_from_angle(a - b)); }

}  // namespace

// Assigning a fresh object returns every field to its declared default, the binding included.
// Nothing is undone on the unit's model.
void CGestorAnimVehiculo::Reset() { *this = CGestorAnimVehiculo(); }

// Returns 0 only with a node and one of the four accepted kinds. Init starts with a Reset, so it
// has to come before Liga and not after it.
int32_t CGestorAnimVehiculo::Init(const CMsb* p) {
  Reset();
  for (int32_t& m : m_aMarcasRemo) m = INT32_MAX;  // never fire until the rower sits down
  if (!p) return 1;
  char sz[100] = {};
  p->GetStringDef("TIPO", sz, 50, "DESCONOCIDO");
  const int32_t eTipo = TipoVehiculoDeTexto(sz);
  p->GetStringDef("MODO", sz, int32_t(sizeof sz), "RAILES");
  // Only the exact text LIBRE selects the free mode; any other value, misspelt ones included,
  // means rails.
  m_eModo = std::strcmp(sz, "LIBRE") == 0 ? MODO_LIBRE : MODO_RAILES;
  m_bCambiarAni = p->GetBoolDef("CAMBIAR_ANI", false) ? 1 : 0;
  p->GetStringDef("ANI_EXPLOTANDO", m_szAniExplotando, int32_t(sizeof m_szAniExplotando), "");
  char szSec[100] = {};
  p->GetStringDef("SEC_EXPLOTANDO", szSec, int32_t(sizeof szSec), "");
  // An empty name is not looked up and gives -1, which Destruye takes as an explosion of zero
  // frames.
  m_iSecExplotando = szSec[0] ? FindGlobalSequence(szSec, false) : -1;
  m_fRuedasRadio = p->GetFloatDef("RUEDAS_RADIO", 0);
  m_fMaxAnguloVelMin = p->GetFloatDef("RUEDAS_MAX_ANGULO_A_VEL_MIN", 0);
  m_fMaxAnguloVelMax = p->GetFloatDef("RUEDAS_MAX_ANGULO_A_VEL_MAX", 0);
  m_fAvanceLineal = p->GetFloatDef("RUEDAS_AVANCE_FACTOR_LINEAL", 0);
  m_fAvanceAngular = p->GetFloatDef("RUEDAS_AVANCE_FACTOR_ANGULAR", 0);
  m_fVolanteVelMin = p->GetFloatDef("VOLANTE_ANGULO_A_VEL_MIN", 0);
  m_fVolanteVelMax = p->GetFloatDef("VOLANTE_ANGULO_A_VEL_MAX", 0);
  m_fVolanteAcel = p->GetFloatDef("VOLANTE_ACELERACION", 0);
  m_fMaxLongitudinal = p->GetFloatDef("MAX_ANGULO_LONGITUDINAL", 0);
  m_fAcelLongitudinal = p->GetFloatDef("ACELERACION_LONGITUDINAL", 0);
  m_fFactorLongitudinal = p->GetFloatDef("FACTOR_LONGITUDINAL", 0);
  m_fMaxTransversal = p->GetFloatDef("MAX_ANGULO_TRANSVERSAL", 0);
  m_fAcelTransversal = p->GetFloatDef("ACELERACION_TRANSVERSAL", 0);
  m_fFactorTransversal = p->GetFloatDef("FACTOR_TRANSVERSAL", 0);
  m_fAnchuraIz = p->GetFloatDef("VEHICULO_ANCHURA_IZ", 0);
  m_fAnchuraDer = p->GetFloatDef("VEHICULO_ANCHURA_DER", 0);
  m_fLarguraDetras = p->GetFloatDef("VEHICULO_LARGURA_DETRAS", 0);
  m_fLarguraDelante = p->GetFloatDef("VEHICULO_LARGURA_DELANTE", 0);
  m_fLongitudinalDefecto = p->GetFloatDef("ANGULO_LONGITUDINAL_DEFECTO", 0);
  m_fTransversalDefecto = p->GetFloatDef("ANGULO_TRANSVERSAL_DEFECTO", 0);
  m_nBrazosExplosion = p->GetIntDef("NUM_BRAZOS_EXPLOSION_VEHICULO", 0);
  m_bDerrape = p->GetBoolDef("DERRAPE", false) ? 1 : 0;
  // The skid settings are read only when DERRAPE is on; otherwise they keep their defaults and Run
  // never enters PasoDerrape.
  if (m_bDerrape) {
    p->GetVector3Def("EJE_GIRO_IZQUIERDA", m_vEjeIzquierda, 0, 0, 0);
    p->GetVector3Def("EJE_GIRO_DERECHA", m_vEjeDerecha, 0, 0, 0);
    m_iUmbralPrederrape = p->GetIntDef("UMBRAL_TICKS_PREDERRAPE", 0);
    m_iTicksParoDerrape = p->GetIntDef("TICKS_ESPERA_PARO_DERRAPE", 0);
    m_fMaxAnguloDerrape = p->GetFloatDef("MAX_ANGULO_DERRAPE", 0);
    m_fVelDerrape = p->GetFloatDef("VEL_DERRAPE", 0);
    m_fCorreccionNormal = p->GetFloatDef("FACTOR_RELACION_AVANCE_CORRECION_ALFA_A_VEL_NORMAL", 0);
    m_fCorreccionRapida = p->GetFloatDef("FACTOR_RELACION_AVANCE_CORRECION_ALFA_A_VEL_RAPIDA", 0);
  }
  // The kind is checked after the settings are read, but m_eTipo and m_bInicializado are set only
  // past this point. A refused kind therefore leaves the manager idle even though other fields are
  // filled.
  if (eTipo != TV_WILLIS && eTipo != TV_CAMION && eTipo != TV_ZODIAC && eTipo != TV_PATRULLERA) return 1;
  m_eTipo = eTipo;
  m_bInicializado = 1;
  // This is the stroke sound that PasoRemo plays; it is requested here, ahead of the first stroke,
  // whatever the kind.
  PrecargaSonido(CodigoFli("REMR"));
  return 0;
}

int32_t CGestorAnimVehiculo::Liga(CBicho* b, GestorEstadosVehiculo* pEstados) {
  // A binding that cannot be made is a failure; a vehicle without a model has nothing to animate
  // and runs with the manager idle.
  if (!b || m_pBicho || !pEstados) return 1;
  // Success without a binding: m_pBicho stays null, and that is what makes Run return at once.
  if (!b->m_pAnimador) return 0;
  bool bHay = true;
  if (m_eTipo == TV_PATRULLERA) {
    m_vHuesoTorreta = b->m_pAnimador->GetPosicionNodo("torreta", &bHay);
    if (!bHay) GLOG("ERR: CGestorAnimVehiculo::Liga --> El ani actual no tiene Hueso de la torreta\n");
    return 1;
  }
  // The bones stay at zero for a kind without wheels. That does no harm, because only the jeep and
  // the truck run the steps that read them.
  TVector3 aHuesos[NUM_RUEDAS] = {};
  if (m_eTipo == TV_WILLIS || m_eTipo == TV_CAMION) {
    const char* const* h = m_eTipo == TV_WILLIS ? kHuesosJeep : kHuesosCamion;
    for (int32_t i = 0; i < NUM_RUEDAS; ++i) {
      aHuesos[i] = b->m_pAnimador->GetPosicionNodo(h[i], &bHay);
      // One missing wheel bone refuses the whole binding, since the ground fit needs all four
      // contact points. No member has been written yet at this point.
      if (!bHay) return 1;
    }
  }
  return LigaConHuesos(b, pEstados, aHuesos);
}

// Makes the binding without any check of its own: aHuesos must hold NUM_RUEDAS positions in the
// order of the bone tables, and the pointers are kept, not owned. The previous position is not
// taken here; that is TomaPosicionAnterior's work.
int32_t CGestorAnimVehiculo::LigaConHuesos(CBicho* b, GestorEstadosVehiculo* pEstados, const TVector3* aHuesos) {
  for (int32_t i = 0; i < NUM_RUEDAS; ++i) m_aHuesos[i] = aHuesos[i];
  m_pBicho = b;
  m_pEstados = pEstados;
  return 0;
}

// Sets the reference for the next position difference. Without it after a binding or a teleport,
// Movimiento on rails would read the whole jump as one tick's motion and tilt the hull and spin
// the wheels to match.
void CGestorAnimVehiculo::TomaPosicionAnterior() {
  if (!m_pBicho) return;
  m_vPosAnterior = m_pBicho->m_Pos.vPos;
  m_aRumboAnterior = m_pBicho->m_aAngulo;
}

// Null when the vehicle is unbound, has no cabin or has nobody driving, so callers test the result
// before using it.
CBicho* CGestorAnimVehiculo::Conductor() const {
  const CHabitaculo* h = m_pBicho ? m_pBicho->m_pHabitaculo : nullptr;
  const TPasajeroHabitaculo* p = h ? h->GetConductor() : nullptr;
  return p ? p->pBicho : nullptr;
}

// The sum of three parts in degrees: the ground's slope, the lean from acceleration and the fixed
// default from the settings. Only the lean is limited by a maximum angle.
float CGestorAnimVehiculo::GetCabeceoTotal() const {
  return m_fTerrenoLongitudinal + m_fInercialLongitudinal + m_fLongitudinalDefecto;
}
float CGestorAnimVehiculo::GetBalanceoTotal() const {
  return m_fTerrenoTransversal + m_fInercialTransversal + m_fTransversalDefecto;
}

// Gives the same totals in radians. Either pointer may be null when the caller wants just the
// other angle.
void CGestorAnimVehiculo::GetParametrosPasajero(float* pfCabeceo, float* pfBalanceo) const {
  if (pfCabeceo) *pfCabeceo = GetCabeceoTotal() * RAD;
  if (pfBalanceo) *pfBalanceo = GetBalanceoTotal() * RAD;
}

// ---- One tick ----

void CGestorAnimVehiculo::Run() {
  if (!m_bInicializado || !m_pBicho) return;
  // Comes first because the other steps read the motion it leaves. PasoVolante must also precede
  // PasoRuedas, which turns the steering factor into the front wheel angle, and PasoInclinacion
  // must precede ColocaOcupantes, or riders would sit one tick behind the hull.
  Movimiento();
  if (m_bDerrape) PasoDerrape();
  if (m_eTipo == TV_WILLIS || m_eTipo == TV_CAMION) {
    PasoVolante();
    PasoRuedas();
    PasoInclinacion();
  } else if (m_eTipo == TV_ZODIAC && m_eModo == MODO_LIBRE) {
    PasoRemo();
  }
  ColocaOcupantes();
  if (m_eTipo == TV_WILLIS || m_eTipo == TV_CAMION) PosaModelo();
}

// On rails, or without an engine, the motion is the difference from the last position and heading.
// In free mode it comes from the engine's velocity, which has no vertical part.
void CGestorAnimVehiculo::Movimiento() {
  // Kept before the new motion overwrites it; the acceleration below is the difference between the
  // two.
  m_vMovimientoAnterior = {m_vMovimiento.x, m_vMovimiento.y};
  const CBicho& b = *m_pBicho;
  if (m_eModo == MODO_RAILES || !b.m_pMotor) {
    m_vMovimiento = {b.m_Pos.vPos.x - m_vPosAnterior.x, b.m_Pos.vPos.y - m_vPosAnterior.y,
                     b.m_Pos.vPos.z - m_vPosAnterior.z};
    // A length is never negative, so in this branch the signed speed cannot report reverse. Only
    // the engine's own speed can.
    m_fModulo = m_fVelConSigno = std::sqrt(m_vMovimiento.x * m_vMovimiento.x + m_vMovimiento.y * m_vMovimiento.y +
                                           m_vMovimiento.z * m_vMovimiento.z);
    // Unsigned subtraction wraps, so a turn across zero stays small: from 0xFFFFFFF0 to 0x10 gives
    // 0x20. Readers cast it to a signed value to get the side.
    m_aGiroTick = b.m_aAngulo - m_aRumboAnterior;
    // Stored only after the differences have been taken; any earlier and the motion would come out
    // as zero.
    m_vPosAnterior = b.m_Pos.vPos;
    m_aRumboAnterior = b.m_aAngulo;
  } else {
    const TVector2& v = *b.m_pMotor->GetVectorVelocidad();
    m_vMovimiento = {v.x, v.y, 0.0f};
    m_fModulo = std::sqrt(v.x * v.x + v.y * v.y);
    m_fVelConSigno = b.m_pMotor->GetVelocidad();
    m_aGiroTick = b.m_pMotor->GetVelAngular();
  }
  // The motion in the hull's frame, and its change since the last tick.
  const TVector2 e = det::heading_vector(b.m_aAngulo);
  // Projects the motion on the heading and on its left-hand normal. With the heading (0, 1) and a
  // motion of (1, 0), the advance is 0 and the lateral part is -1, a slide to the right.
  const float fAvance = m_vMovimiento.x * e.x + m_vMovimiento.y * e.y;
  const float fLateral = -m_vMovimiento.x * e.y + m_vMovimiento.y * e.x;
  const float dx = m_vMovimiento.x - m_vMovimientoAnterior.x, dy = m_vMovimiento.y - m_vMovimientoAnterior.y;
  // The change is taken in world axes and then projected on the present heading, so a turn at
  // constant speed still gives a lateral acceleration, which is what leans the hull in bends.
  m_fAcelAvance = dx * e.x + dy * e.y;
  m_fAcelLateral = -dx * e.y + dy * e.x;
  m_fVelAvance = fAvance;
  m_fVelLateral = fLateral;
}

// The angle between the direction of motion and the hull, -180 to 180 degrees.
static float AnguloMovimiento(const TVector3& v, uint32_t aRumbo) {
  return GradosEntre(det::angle_from_atan2(v.y, v.x), aRumbo);
}

// Moves the steering factor, 0 to 1 with 0.5 as straight ahead, towards a target by at most
// m_fVolanteAcel a tick. With nobody driving, the wheel stays where it was.
void CGestorAnimVehiculo::PasoVolante() {
  if (!Conductor()) return;
  float t = m_fFactorVolante;
  const bool bParado = m_fVelConSigno == 0.0f;
  if (bParado) {
    // At a standstill a ramp already under way is finished first; once it ends, the next tick aims
    // at the centre.
    t = m_bRampaVolante ? m_fObjetivoVolante : 0.5f;
  } else if (m_eModo == MODO_RAILES) {
    t = 0.0f;
  } else if (m_fModulo >= 0.5f) {
    const float c = AnguloMovimiento(m_vMovimiento, m_pBicho->m_aAngulo);
    const float d = m_iMarcha == 0 ? m_fVolanteVelMax : m_fVolanteVelMin;
    // Folds reverse motion into the forward half, so backing up straight counts as no deviation:
    // 170 degrees becomes 10 and -170 becomes -10.
    const float delta = c > 90.0f ? 180.0f - c : c < -90.0f ? -180.0f - c : c;
    // A zero deviation setting turns nothing.
    if (d != 0.0f) t = std::fmin(1.0f, std::fmax(0.0f, (d + delta) / (2.0f * d)));
  }
  // Within one step of the target the factor lands on it exactly and the ramp ends. With a step of
  // 0.1, going from 0.5 to 0.75 passes 0.6 and 0.7 and arrives on the third tick.
  if (std::fabs(t - m_fFactorVolante) <= m_fVolanteAcel) {
    m_fFactorVolante = t;
    m_bRampaVolante = 0;
    return;
  }
  m_bRampaVolante = 1;
  m_fObjetivoVolante = t;
  m_fPasoVolante = t > m_fFactorVolante ? m_fVolanteAcel : -m_fVolanteAcel;
  m_fFactorVolante += m_fPasoVolante;
  if ((m_fPasoVolante > 0 && m_fFactorVolante > t) || (m_fPasoVolante < 0 && m_fFactorVolante < t)) {
    m_fFactorVolante = t;
    m_bRampaVolante = 0;
  }
}

void CGestorAnimVehiculo::PasoRuedas() {
  const float A = m_iMarcha == 0 ? m_fMaxAnguloVelMin : m_fMaxAnguloVelMax;
  // Spreads the factor over -A to A degrees with the sign turned round: with A at 30, a factor of
  // 0.5 gives 0, 0.75 gives -15 and 0 gives 30.
  m_fGiroRuedaDelantera = (m_fFactorVolante - 0.5f) * 2.0f * -A;
  // Without a wheel radius the wheels do not roll.
  if (m_fRuedasRadio == 0.0f) return;
  // Wheels roll less the harder the vehicle steers. At a factor of 0.75 in gear 0 the roll is 1 -
  // 0.5 * 0.8 = 0.6 of the straight value; at full lock it is 0.2, or 0.66 in the other gears.
  const float k = 1.0f - 2.0f * std::fabs(m_fFactorVolante - 0.5f) * (m_iMarcha == 0 ? 0.8f : 0.34f);
  // Distance over radius is the roll in radians, scaled so that PI becomes 2147483648, half a turn
  // of a binary angle. Travelling PI times the radius when straight is thus half a turn.
  double r = double(m_fModulo / m_fRuedasRadio) * 2147483648.0 / PI * double(k);
  // The length has no sign, so reverse is recognised by a motion more than 90 degrees away from
  // the hull's heading.
  if (m_fModulo > 0.0f && std::fabs(AnguloMovimiento(m_vMovimiento, m_pBicho->m_aAngulo)) > 90.0f) r = -r;
  const uint32_t aPaso = det::wrap_angle(r);
  for (uint32_t& a : m_aGiroRuedas) a += aPaso;
}

// Finds the ground's slope from the heights under the four wheels, then adds the lean from this
// tick's acceleration as two separate ramps.
void CGestorAnimVehiculo::PasoInclinacion() {
  const CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  float c, s;
  det::cos_sin_float(b.m_aAngulo, c, s);
  TVector3 contacto[NUM_RUEDAS];
  // Each wheel samples the ground half a radius behind and half a radius ahead of its bone and
  // takes the mean, which softens steps and kerbs. With a radius of 0 both samples fall on the
  // same spot.
  const float m = m_fRuedasRadio * 0.5f;
  for (int32_t i = 0; i < NUM_RUEDAS; ++i) {
    const TVector3& h = m_aHuesos[i];
    float fSuma = 0;
    for (float d : {-m, m}) {
      const float lx = h.x + d, ly = h.y;
      fSuma += AlturaSueloVehiculo(b, p.x + lx * c - ly * s, p.y + lx * s + ly * c);
    }
    contacto[i] = {p.x + h.x, p.y + h.y, fSuma * 0.5f};
  }
  // A ground fit needs four points of which no three lie in one vertical plane.
  static constexpr int32_t kTrios[4][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}};
  // When any three points line up in plan, the slope, wheel heights and hull height keep their
  // last values, because no plane can be drawn through such points.
  bool bPlano = true;
  for (const auto& t : kTrios) bPlano = bPlano && !AlineadosEnPlanta(contacto[t[0]], contacto[t[1]], contacto[t[2]]);
  if (bPlano) {
    // Four points seldom share one plane, so the four planes through three of them are averaged
    // with equal weight. Each is held as z = a * x + b * y + c.
    TPlano media;
    for (const auto& t : kTrios) {
      const TPlano q = PlanoPorTresPuntos(contacto[t[0]], contacto[t[1]], contacto[t[2]]);
      media.a += q.a * 0.25f, media.b += q.b * 0.25f, media.c += q.c * 0.25f;
    }
    float fX = 0, fY = 0;
    InclinacionPlano(media.a, media.b, &fX, &fY);
    m_fTerrenoLongitudinal = fX / RAD;
    m_fTerrenoTransversal = -fY / RAD;
    // Heights are relative to the unit's own z, as PosaModelo hands them on. The hull's height is
    // the mean plane evaluated at the unit's position, less that same z.
    for (int32_t i = 0; i < NUM_RUEDAS; ++i) m_aAlturaRuedas[i] = contacto[i].z - p.z;
    m_fAlturaCasco = media.a * p.x + media.b * p.y + media.c - p.z;
  }
  // The target lean is the factor times the acceleration, held within the maximum: a factor of 10
  // and an acceleration of 0.4 ask for 4 degrees, and a maximum of 3 leaves 3. The transversal
  // target takes the opposite sign.
  const float fObjL = Clamp(m_fFactorLongitudinal * m_fAcelAvance, m_fMaxLongitudinal);
  const float fObjT = Clamp(-m_fFactorTransversal * m_fAcelLateral, m_fMaxTransversal);
  RampaAngulo(fObjL, m_fAcelLongitudinal, m_bRampaLongitudinal, m_fPasoLongitudinal, m_fObjetivoLongitudinal,
              m_fInercialLongitudinal);
  RampaAngulo(fObjT, m_fAcelTransversal, m_bRampaTransversal, m_fPasoTransversal, m_fObjetivoTransversal,
              m_fInercialTransversal);
}

// ---- Skid ----

void CGestorAnimVehiculo::CambiaDerrape(int32_t e) {
  // Repeating the current state is not a change, so the history holds transitions and not ticks.
  // When the ring is full the oldest entry is overwritten, while m_nCambiosDerrape goes on
  // counting.
  if (e == m_eDerrape) return;
  m_eDerrape = e;
  m_aHistorialDerrape[m_iEscribeDerrape] = e;
  m_iEscribeDerrape = (m_iEscribeDerrape + 1) % NUM_HISTORIAL;
  if (m_nHistorialDerrape < NUM_HISTORIAL) ++m_nHistorialDerrape;
  ++m_nCambiosDerrape;
  // Leaving the skid also clears the vehicle's extra state, which PasoDerrape sets only while
  // skidding and would otherwise leave on.
  if (e != STD_DERRAPANDO && m_pEstados) m_pEstados->DesactivaExtra(GestorEstadosVehiculo::STX_DERRAPANDO);
}

// Gives the vehicle and its passengers the same pivot axis and angle, so that they swing as one
// body; turning the hull alone would leave the riders behind. With bQuita the pivot is taken off
// all of them.
void CGestorAnimVehiculo::PonDerrapeEnModelos(bool bQuita) {
  const TVector3* pEje = m_bDerrapeIzquierda ? &m_vEjeIzquierda : &m_vEjeDerecha;
  const int32_t a = int32_t(det::angle_from_degrees(-double(m_fAnguloDerrape)));
  auto pon = [&](CBicho* u) {
    if (!u) return;
    if (bQuita) return u->Anim_QuitaPivote();
    u->Anim_SetPivote(pEje);
    u->Anim_SetAnguloPivote(a);
  };
  pon(m_pBicho);
  if (!m_pBicho->m_pHabitaculo) return;
  const CLista<TPasajeroHabitaculo*>& l = m_pBicho->m_pHabitaculo->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) pon(n->m_Elemento->pBicho);
}

// Runs the skid as a state machine: fast turning builds up to it, the angle grows while it lasts,
// and a correcting phase brings the angle back to zero before another can start.
void CGestorAnimVehiculo::PasoDerrape() {
  const float k = 0.15f * m_fModulo;
  const int32_t iGiro = int32_t(m_aGiroTick);
  const bool bRapido = m_fVelConSigno > 0.0f && iGiro != 0 && m_iMarcha == 1;
  // The angle's step grows with speed: a motion of 2 and a m_fVelDerrape of 5 give 0.3 * 5 = 1.5
  // degrees a tick.
  const float fPaso = k * m_fVelDerrape;
  switch (m_eDerrape) {
    case STD_SIN_DERRAPAR:
      if (!bRapido) {
        // The count drains instead of clearing, so a short break in the turn does not lose it all.
        // With a threshold of 10, six fast ticks and two slow ones leave 4, and six more start the
        // skid.
        if (m_iContadorDerrape > 0) --m_iContadorDerrape;
        return;
      }
      if (++m_iContadorDerrape < m_iUmbralPrederrape) return;
      m_bDerrapeIzquierda = iGiro < 0 ? 1 : 0;
      // From here the counter changes its meaning: it now holds how many ticks the skid outlasts
      // the fast turn.
      m_iContadorDerrape = m_iContadorDerrapeInicial = m_iTicksParoDerrape;
      m_fAnguloDerrape = m_bDerrapeIzquierda ? -fPaso : fPaso;
      CambiaDerrape(STD_DERRAPANDO);
      PonDerrapeEnModelos(false);
      return;
    case STD_DERRAPANDO: {
      // A turn to the other side only reverses the step, so the angle swings back through zero
      // without a jump.
      if (bRapido && (iGiro < 0) != (m_bDerrapeIzquierda != 0)) m_bDerrapeIzquierda = iGiro < 0 ? 1 : 0;
      m_fAnguloDerrape = Clamp(m_fAnguloDerrape + (m_bDerrapeIzquierda ? -fPaso : fPaso), m_fMaxAnguloDerrape);
      // The extra state is on only within half a degree of the maximum angle, and goes off again
      // when the angle swings away from it.
      const bool bAlLimite = std::fabs(std::fabs(m_fAnguloDerrape) - m_fMaxAnguloDerrape) <= 0.5f;
      if (m_pEstados) {
        if (bAlLimite)
          m_pEstados->ActivaExtra(GestorEstadosVehiculo::STX_DERRAPANDO);
        else
          m_pEstados->DesactivaExtra(GestorEstadosVehiculo::STX_DERRAPANDO);
      }
      PonDerrapeEnModelos(false);
      if (bRapido) {
        if (m_iContadorDerrape < m_iContadorDerrapeInicial) ++m_iContadorDerrape;
        return;
      }
      // The angle has already been advanced this tick, so the skid goes on growing while the
      // counter drains. With 5 ticks left, the state changes on the sixth tick without a fast
      // turn.
      if (m_iContadorDerrape > 0) {
        --m_iContadorDerrape;
        return;
      }
      // The two outcomes are told apart in the history, but both are handled by the default branch
      // below.
      const bool bRecto = m_fVelConSigno > 0.0f && iGiro == 0 && m_iMarcha != 0;
      CambiaDerrape(bRecto ? STD_INESTABILIDAD : STD_ESPERANDO_CORREGIR_ANGULO);
      return;
    }
    default: {
      // A stopped vehicle keeps its skewed angle; the correction goes on only while it moves.
      if (m_fModulo <= 0.0f) return;
      const float fCorr = m_fCorreccionNormal * m_fVelDerrape * k;
      const float fAntes = m_fAnguloDerrape;
      m_fAnguloDerrape += fAntes > 0 ? -fCorr : fCorr;
      // Goes on while the angle keeps its sign and is at least half a degree. Crossing zero counts
      // as done, otherwise a large correction could swing from side to side without end.
      if ((m_fAnguloDerrape > 0) == (fAntes > 0) && std::fabs(m_fAnguloDerrape) >= 0.5f) {
        PonDerrapeEnModelos(false);
        return;
      }
      CambiaDerrape(STD_SIN_DERRAPAR);
      m_fAnguloDerrape = 0;
      // Removes the pivot from the models instead of leaving one at zero. The counter is cleared
      // too, so the next skid has to build up from the start.
      PonDerrapeEnModelos(true);
      m_iContadorDerrape = 0;
      return;
    }
  }
}

// ---- The boat's rower ----

void CGestorAnimVehiculo::PasoRemo() {
  // Plays the stroke sound when the rower's animation reaches its marked frame, and only while the
  // boat moves. The marks are those AlSentarPasajero read.
  CBicho* d = Conductor();
  if (!d || m_fModulo <= 0.0f || !d->m_pAnimador || !m_pBicho->m_pHabitaculo) return;
  const bool bAtras = m_fVelConSigno < 0.0f;
  const int32_t k = bAtras ? 1 : 0;
  const int32_t iFrame = int32_t(d->m_pAnimador->GetFrame());
  for (int32_t m = 0; m < 2; ++m) {
    // The marks lie in pairs, forward then backward: mark 1 when rowing backward is entry 1 * 2 +
    // 1 = 3.
    const int32_t iMarca = m_aMarcasRemo[m * 2 + k];
    // A frame can last several ticks, so the flag lets a mark act once and is lifted when the
    // animation leaves that frame, ready for the next stroke.
    if (iFrame != m_aFrameTocado[m]) m_aMarcaTocada[m] = 0;
    if (iFrame != iMarca || m_aMarcaTocada[m]) continue;
    m_aMarcaTocada[m] = 1;
    m_aFrameTocado[m] = iFrame;
    if (m != 0) continue;
    // Angle, distance and height of the stroke relative to the rower: {0, 1.5, 0.2} is a point 1.5
    // ahead of him and 0.2 above.
    const float* r = m_aPosRelGen[k];
    const uint32_t a = d->m_aAngulo + uint32_t(int32_t(r[0]));
    const TVector2 e = det::heading_vector(a);
    const TVector3 v{d->m_Pos.vPos.x + e.x * r[1], d->m_Pos.vPos.y + e.y * r[1], d->m_Pos.vPos.z + r[2]};
    CSector* s = m_pBicho->m_Pos.pSector;
    CSector* pDestino = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(m_pBicho->m_Pos.vPos, v.x, v.y, v.z, s) : nullptr;
    // A point outside the map's sectors makes no sound, neither the logical one nor the audible
    // one.
    if (!pDestino) continue;
    EmiteSonidoLogico(CodigoFli("CHP1"), v, pDestino, m_pBicho);
    TocaSonidoCategoria(CodigoFli("REMR"), v, m_pBicho->m_iEscenario, 2, m_pBicho->m_szToken, 0.75f);
  }
}

// ---- Occupants and model ----

void CGestorAnimVehiculo::ColocaOcupantes() {
  // Carries the occupants along with the tilted hull. It needs this tick's tilt and hull height,
  // so it runs after PasoInclinacion.
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (!h) return;
  const CBicho& v = *m_pBicho;
  const double p = double(GetCabeceoTotal()) * PI / 180.0, r = double(GetBalanceoTotal()) * PI / 180.0;
  const double cp = det::cos(p), sp = det::sin(p);
  const double cr = det::cos(-r), sr = det::sin(-r);
  float ch, sh;
  det::cos_sin_float(v.m_aAngulo, ch, sh);
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const TPasajeroHabitaculo& pas = *n->m_Elemento;
    CBicho* u = pas.pBicho;
    // Entries with a state other than 0 are left where they are, as are entries without a unit.
    if (!u || pas.uEstado) continue;
    if (m_eDerrape != STD_SIN_DERRAPAR) u->Anim_SetAnguloPivote(int32_t(det::angle_from_degrees(-double(m_fAnguloDerrape))));
    // In the jeep a rider takes the vehicle's own position and gets the tilt as pose parameters.
    // In the other kinds the seat's offset is rotated here and only the pitch is passed on.
    if (m_eTipo == TV_WILLIS) {
      u->m_Pos.vPos = v.m_Pos.vPos;
      u->m_aAngulo = v.m_aAngulo;
      u->m_uFlagsBicho |= FL_BICHO_MOVIDO;
      u->Anim_SetParametrosCtrl3D(float(p), float(r));
      continue;
    }
    const TPlazaHabitaculo* a = pas.pAsiento;
    if (!a) continue;
    const TVector3& o = a->vXYZDentro;
    // Pitched about the lateral axis, then rolled by -r about the pitched longitudinal axis.
    const double x1 = o.x * cp - o.z * sp, y1 = o.y, z1 = o.x * sp + o.z * cp;
    // The hull's long axis after the pitch. The roll has to turn about this axis and not the level
    // one, or seats would drift off the hull on a slope.
    const double kx = cp, ky = 0.0, kz = sp;
    const double dot = kx * x1 + ky * y1 + kz * z1;
    const double cx = ky * z1 - kz * y1, cy = kz * x1 - kx * z1, cz = kx * y1 - ky * x1;
    // Rodrigues' rotation formula about that axis. With no pitch and a roll of 90 degrees, a seat
    // at (0, 1, 0) ends at (0, 0, -1).
    const double x2 = x1 * cr + cx * sr + kx * dot * (1 - cr);
    const double y2 = y1 * cr + cy * sr + ky * dot * (1 - cr);
    const double z2 = z1 * cr + cz * sr + kz * dot * (1 - cr);
    // The heading is applied last, once the offset is tilted. m_fAlturaCasco is the same lift
    // PosaModelo gives the hull, so the seats rise with it.
    u->m_Pos.vPos = {v.m_Pos.vPos.x + float(x2 * ch - y2 * sh), v.m_Pos.vPos.y + float(x2 * sh + y2 * ch),
                     v.m_Pos.vPos.z + float(z2) + m_fAlturaCasco};
    u->m_aAngulo = v.m_aAngulo + a->aAnguloDentro;
    u->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    u->Anim_SetParametroCtrl3D(float(p));
  }
}

// Hands the tick's results to the vehicle's model, turning degrees into binary angles. The
// steering factor goes to the driver's model, as it is his hands that follow the wheel.
void CGestorAnimVehiculo::PosaModelo() {
  CBicho& b = *m_pBicho;
  if (CBicho* d = Conductor()) d->Anim_SetFactorVolante(m_fFactorVolante);
  b.Anim_SetDireccion(int32_t(det::angle_from_degrees(m_fGiroRuedaDelantera)));
  const uint32_t* g = m_aGiroRuedas;
  // The call lists the wheels in its own order, so they are picked by their RUEDA_ index; the
  // heights below must be passed in the same order.
  b.Anim_SetGiroRuedas(int32_t(g[RUEDA_DD]), int32_t(g[RUEDA_DI]), int32_t(g[RUEDA_TD]), int32_t(g[RUEDA_TI]));
  b.Anim_SetSuspension(int32_t(det::angle_from_degrees(GetCabeceoTotal())),
                       int32_t(det::angle_from_degrees(GetBalanceoTotal())));
  b.Anim_SetElevacion(m_fAlturaCasco);
  const float* h = m_aAlturaRuedas;
  b.Anim_SetAlturaRuedas(true, true, true, true, h[RUEDA_DD], h[RUEDA_DI], h[RUEDA_TD], h[RUEDA_TI]);
}

// ---- Hooks and destruction ----

void CGestorAnimVehiculo::AlEmpezarEntrada(bool bConduce, bool /*bAnimado*/) {
  if (!bConduce) return;
  m_fFactorVolante = 0.5f;
  // Without this a ramp left by the last driver would go on pulling the wheel to its old target,
  // since a stopped vehicle finishes its ramp first.
  m_bRampaVolante = 0;
  if (CBicho* d = Conductor()) d->Anim_SetFactorVolante(0.5f);
}

void CGestorAnimVehiculo::AlSentarPasajero(bool bAsientoConductor) {
  // Only the rowed boat needs this, and only for the driver's seat. Until it has run, the marks
  // keep the value set in Init and no stroke sounds.
  if (!bAsientoConductor || m_eTipo != TV_ZODIAC || !m_pBicho || !m_pBicho->m_pHabitaculo) return;
  CBicho* d = Conductor();
  if (!d) return;
  // Forward sequence first, backward second, the order of k in PasoRemo.
  const int32_t aSec[2] = {m_pBicho->m_pHabitaculo->m_iAnimConducirDelante, m_pBicho->m_pHabitaculo->m_iAnimConducirAtras};
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t iR = d->Anim_GetMarcaTiempo(aSec[k], "SONIDO_REMAR");
    const int32_t iC = d->Anim_GetMarcaTiempo(aSec[k], "CHAPUZON_REMO");
    // A sequence without the mark stores a frame number the animation never reaches, so it stays
    // silent.
    m_aMarcasRemo[k] = iR < 0 ? INT32_MAX : iR;
    m_aMarcasRemo[2 + k] = iC < 0 ? INT32_MAX : iC;
    int32_t a = 0;
    float fD = 0, fH = 0;
    d->Anim_GetPosRelGen(aSec[k], a, fD, fH);
    m_aPosRelGen[k][0] = float(a), m_aPosRelGen[k][1] = fD, m_aPosRelGen[k][2] = fH;
  }
}

void CGestorAnimVehiculo::Destruye() {
  if (!m_pBicho) return;
  CBicho& b = *m_pBicho;
  // Only a vehicle with CAMBIAR_ANI swaps its model for the exploding one. The explosion effect
  // and its sound follow in either case.
  if (m_bCambiarAni) {
    b.Anim_CambiaAni(m_szAniExplotando);
    b.Anim_PonSecuencia(m_iSecExplotando, -1.0f, 1.0f);
    m_nFramesExplosion = m_iSecExplotando >= 0 ? b.Anim_GetNumFrames(m_iSecExplotando) : 0;
    // With no frames to play, the vehicle is not marked as exploding.
    if (m_nFramesExplosion > 0) m_bExplotando = 1;
  }
  if (g_pMundo) {
    if (GEFondo3D* pEscena = g_pMundo->GetFondo(b.m_iEscenario)) {
      auto p = std::make_unique<GEEfectoExplosion>();
      // The count is held at 0 or more because a negative one would become huge as unsigned. The
      // world takes the effect over only if Crea succeeds; otherwise the unique_ptr frees it.
      if (p->Crea(pEscena, b.m_Pos.vPos, uint32_t(std::max(0, m_nBrazosExplosion)), "CscAsfalto") == 0)
        g_pMundo->MeteParticula(p.release());
    }
  }
  TocaSonido(CodigoFli("EXVE"), b.m_Pos.vPos, b.m_iEscenario, b.m_szToken, 0.75f);
}

// ---- Panel and saved game ----

void CGestorAnimVehiculo::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  static const char* const kDerrapes[] = {"STD_SIN_DERRAPAR", "STD_DERRAPANDO", "STD_ESPERANDO_CORREGIR_ANGULO",
                                          "STD_INESTABILIDAD"};
  static const char* const kMarchas[] = {"NORMAL", "TURBO", "SUPER TURBO"};
  const int32_t iGiro = int32_t(m_aGiroTick);
  char sz[1500];
  int n = std::snprintf(
      sz, sizeof sz,
      "Giro:                      %s\nMovimiento:                %s\nVelocidad:                 %s\nCounterDerrape "
      "(Init/Curr) %4d/%4d\nAngulo derrape             %4.4f\nHistorial derrape...\n\n",
      iGiro == 0 ? "NO HAY GIRO" : iGiro > 0 ? "IZQUIERDA" : "DERECHA",
      m_fVelConSigno > 0 ? "AVANCE" : m_fVelConSigno < 0 ? "RETROCESO" : "NO HAY MOVIMIENTO",
      m_iMarcha >= 0 && m_iMarcha <= 2 ? kMarchas[m_iMarcha] : "DESCONOCIDA", m_iContadorDerrapeInicial,
      m_iContadorDerrape, double(m_fAnguloDerrape));
  // Lists the newest change first and fills up with EMPTY. snprintf returns the length it wanted,
  // so n can pass the buffer's end; the loop stops there, before the remaining size would wrap
  // round.
  for (int32_t i = 0; i < NUM_HISTORIAL && n > 0 && size_t(n) < sizeof sz; ++i) {
    if (i >= m_nHistorialDerrape) {
      n += std::snprintf(sz + n, sizeof sz - size_t(n), "..........%s\n", "EMPTY");
      continue;
    }
    // Steps back from the next write slot. The remainder keeps the sign in C++, hence the second
    // addition: with ten slots and the write index at 0, -1 becomes 9.
    const int32_t e = m_aHistorialDerrape[((m_iEscribeDerrape - 1 - i) % NUM_HISTORIAL + NUM_HISTORIAL) % NUM_HISTORIAL];
    n += std::snprintf(sz + n, sizeof sz - size_t(n), "%4d......%s\n", m_nCambiosDerrape - i,
                       e >= 0 && e <= 3 ? kDerrapes[e] : "DESCONOCIDO\n");
  }
  pTraza->AddEntry("GESTOR ANIM VEHICULO: ", "GENERAL", sz);
}

// The same lambdas save and load, so the two directions cannot drift apart. The offsets are the
// saved format: moving one makes existing saves load wrong values. The buffers start zeroed, so
// the gaps between fields are written as zeros.
bool CGestorAnimVehiculo::GrabaCargaBloques(bool g, CStreamGrabacarga* s) {
  uint8_t a[TAM_BLOQUE_1] = {}, b2[TAM_BLOQUE_2] = {}, b3[TAM_BLOQUE_3] = {};
  auto V = [](CBloqueCrudo& b, size_t o, TVector3& v) { b.F32(o, v.x), b.F32(o + 4, v.y), b.F32(o + 8, v.z); };
  int32_t r = GrabaCargaBloque(g, a, s, [&](CBloqueCrudo& b) {
    b.I32(0, m_eModo), b.I32(4, m_eTipo), b.I32(8, m_iMarcha), b.Byte(12, m_bFlagSinUso), b.Byte(13, m_bExplotando);
    V(b, 16, m_vHuesoTorreta);
    float* f5[] = {&m_fRuedasRadio, &m_fMaxAnguloVelMin, &m_fMaxAnguloVelMax, &m_fAvanceLineal, &m_fAvanceAngular};
    for (size_t i = 0; i < 5; ++i) b.F32(28 + 4 * i, *f5[i]);
    // Bones take 12 bytes each from 48, so the fourth starts at 84 and ends where the heights
    // begin, at 96.
    for (size_t i = 0; i < NUM_RUEDAS; ++i) V(b, 48 + 12 * i, m_aHuesos[i]), b.F32(96 + 4 * i, m_aAlturaRuedas[i]);
    b.F32(112, m_fGiroRuedaDelantera);
    b.F32(116, m_fVolanteVelMin), b.F32(120, m_fVolanteVelMax), b.F32(124, m_fVolanteAcel);
    b.Byte(128, m_bRampaVolante), b.F32(132, m_fPasoVolante), b.F32(136, m_fObjetivoVolante);
    b.F32(140, m_fLongitudinalDefecto), b.F32(144, m_fTransversalDefecto), b.I32(148, m_nBrazosExplosion);
    float* f6[] = {&m_fMaxLongitudinal,  &m_fMaxTransversal,    &m_fAcelLongitudinal,
                   &m_fAcelTransversal, &m_fFactorLongitudinal, &m_fFactorTransversal};
    for (size_t i = 0; i < 6; ++i) b.F32(152 + 4 * i, *f6[i]);
    b.Byte(176, m_bRampaLongitudinal), b.Byte(177, m_bRampaTransversal);
    b.F32(180, m_fPasoLongitudinal), b.F32(184, m_fPasoTransversal), b.F32(188, m_fObjetivoLongitudinal),
        b.F32(192, m_fObjetivoTransversal);
    b.F32(196, m_fInercialLongitudinal), b.F32(200, m_fInercialTransversal);
    b.F32(204, m_fTerrenoLongitudinal), b.F32(208, m_fTerrenoTransversal), b.F32(212, m_fAlturaCasco);
    b.I32(216, m_iPalabraSinUso);
    b.F32(220, m_fAnchuraIz), b.F32(224, m_fAnchuraDer), b.F32(228, m_fLarguraDetras), b.F32(232, m_fLarguraDelante);
    b.F32(236, m_fFactorVolante);
    for (size_t i = 0; i < NUM_RUEDAS; ++i) b.U32(240 + 4 * i, m_aGiroRuedas[i]);
    V(b, 256, m_vPosAnterior), b.U32(268, m_aRumboAnterior);
    V(b, 272, m_vMovimiento), b.F32(284, m_fModulo), b.F32(288, m_fVelConSigno), b.U32(292, m_aGiroTick);
    b.F32(296, m_vMovimientoAnterior.x), b.F32(300, m_vMovimientoAnterior.y);
    b.F32(304, m_fVelLateral), b.F32(308, m_fVelAvance), b.F32(312, m_fAcelLateral), b.F32(316, m_fAcelAvance);
  });
  // A sector slot that nothing here uses: null is written on saving and the value read is dropped,
  // but it must stay so that the blocks after it are found in place.
  CSector* pSinUso = nullptr;
  if (r != 0 || GrabaCargaSector(g, &pSinUso, s) != 0) return false;
  r = GrabaCargaBloque(g, b2, s, [&](CBloqueCrudo& b) {
    b.Bytes(0, m_szAniExplotando, 100), b.Byte(100, m_bCambiarAni), b.I32(104, m_iSecExplotando),
        b.I32(108, m_nFramesExplosion);
    for (size_t i = 0; i < 4; ++i) b.I32(112 + 4 * i, m_aMarcasRemo[i]);
    for (size_t k = 0; k < 2; ++k)
      for (size_t j = 0; j < 3; ++j) b.F32(128 + 12 * k + 4 * j, m_aPosRelGen[k][j]);
    b.Byte(152, m_aMarcaTocada[0]), b.Byte(153, m_aMarcaTocada[1]), b.I32(156, m_aFrameTocado[0]),
        b.I32(160, m_aFrameTocado[1]);
  });
  if (r != 0) return false;
  r = GrabaCargaBloque(g, b3, s, [&](CBloqueCrudo& b) {
    for (size_t i = 0; i < NUM_HISTORIAL; ++i) b.I32(4 * i, m_aHistorialDerrape[i]);
    b.I32(40, m_iEscribeDerrape), b.I32(44, m_nHistorialDerrape), b.I32(48, m_nCambiosDerrape);
    b.Byte(52, m_bDerrape), b.I32(56, m_eDerrape);
    V(b, 60, m_vEjeIzquierda), V(b, 72, m_vEjeDerecha);
    b.I32(84, m_iUmbralPrederrape), b.I32(88, m_iTicksParoDerrape);
    b.F32(92, m_fMaxAnguloDerrape), b.F32(96, m_fVelDerrape), b.F32(100, m_fCorreccionNormal),
        b.F32(104, m_fCorreccionRapida);
    b.Byte(108, m_bDerrapeIzquierda), b.I32(112, m_iContadorDerrapeInicial), b.I32(116, m_iContadorDerrape);
    b.F32(120, m_fAnguloDerrape);
  });
  if (r != 0) return false;
  // The checks below concern only values that come from a stream.
  if (g) return true;
  // The name arrives as raw bytes, so the terminator is forced before anything reads it as text.
  m_szAniExplotando[sizeof m_szAniExplotando - 1] = 0;
  // Indices and states out of their ranges refuse the record.
  return m_iEscribeDerrape >= 0 && m_iEscribeDerrape < NUM_HISTORIAL && m_nHistorialDerrape >= 0 &&
         m_nHistorialDerrape <= NUM_HISTORIAL && m_eDerrape >= 0 && m_eDerrape <= STD_INESTABILIDAD &&
         (m_eModo == MODO_RAILES || m_eModo == MODO_LIBRE);
}

// Returns 0 or 1, and on a failure clears m_bInicializado so that Run stays idle with half-read
// fields, also when saving. The state manager's pointer is not part of the record; the skid code
// tests it before use.
int32_t CGestorAnimVehiculo::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba, s);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  // A manager that was never initialised is a valid record made of this one flag, and nothing more
  // is read or written for it.
  if (!m_bInicializado) return 0;
  c.Etiqueta("GEST", false);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, s) != 0 || !GrabaCargaBloques(bGraba, s)) {
    m_bInicializado = 0;
    return 1;
  }
  // The closing tag shows that the blocks before it took up exactly the length expected.
  c.Etiqueta("GEST", false);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  return 0;
}
