/*
 * Computes the moving parts of a vehicle's animation: its motion per tick, the hull's tilt under
 * acceleration, its rocking after a hit, a sweeping machine gun burst and its destruction. Tuning
 * values come from a CMsb node through the Lee methods, and the running state is copied to fixed
 * offsets of a raw block for saving. The tilt uses the accelerations that
 * TMovimientoVehiculo::Calcula leaves, so Calcula has to run first in a tick. For the rock,
 * Canonazo sets the direction and restarts the counter, Angulos gives the angles and Altura turns
 * them into a height.
 */
#include "Juego/Comportamientos/PiezasAnimVehiculo.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Armas/EfectosExplosion.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"

float AlturaSueloVehiculo(const CBicho& b, float x, float y) {
  CSector* s = b.m_Pos.pSector;
  if (!s || !s->m_pMapa) return 0.0f;
  CSector* d = s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, x, y, b.m_Pos.vPos.z, s);
  // A point with no sector gives 0, which a caller cannot tell from ground at height 0.
  return d ? d->GetAltura(x, y) : 0.0f;
}

bool AlineadosEnPlanta(const TVector3& p1, const TVector3& p2, const TVector3& p3) {
  // Twice the signed area of the triangle in plan, with z ignored. (0,0), (1,1), (2,2) give 1*2 -
  // 1*2 = 0; two coinciding points also count as aligned. The comparison is exact, with no
  // tolerance.
  return (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x) == 0.0f;
}

void RampaAngulo(float fObjetivo, float fAcel, uint8_t& bRampa, float& fPaso, float& fDestino, float& fAngulo) {
  // A target no larger than one step is taken at once, whatever the current angle is.
  if (std::fabs(fObjetivo) <= fAcel) {
    fAngulo = fObjetivo;
    bRampa = 0;
    return;
  }
  bRampa = 1;
  fDestino = fObjetivo;
  // The sign follows the target, not the distance left. From 0 to a target of 5 with a step of 2
  // the angle goes 2, 4, then 6 is cut to 5 and bRampa clears. From 8 the same target is reached
  // in one call, as 10 is cut to 5.
  fPaso = fObjetivo > 0 ? fAcel : -fAcel;
  fAngulo += fPaso;
  if ((fPaso > 0 && fAngulo > fDestino) || (fPaso < 0 && fAngulo < fDestino)) {
    fAngulo = fDestino;
    bRampa = 0;
  }
}

// ---- Motion ----

void TMovimientoVehiculo::TomaPosicion(const CBicho& b) {
  // This is the base for the next displacement on rails. The motor branch of Calcula does not
  // refresh it, so a change from motor to rails needs this call first, or the first displacement
  // covers all the way since the last one.
  vPosAnterior = b.m_Pos.vPos;
  aRumboAnterior = b.m_aAngulo;
}

void TMovimientoVehiculo::Calcula(const CBicho& b, bool bRailes) {
  // Kept before vMovimiento is overwritten, as the accelerations below are the difference between
  // the two.
  vAnterior = {vMovimiento.x, vMovimiento.y};
  if (bRailes || !b.m_pMotor) {
    vMovimiento = {b.m_Pos.vPos.x - vPosAnterior.x, b.m_Pos.vPos.y - vPosAnterior.y, b.m_Pos.vPos.z - vPosAnterior.z};
    // A length is never negative, so bAtras is always 0 in this branch; only the motor's signed
    // speed can report reversing.
    fModulo = fVelConSigno = std::sqrt(vMovimiento.x * vMovimiento.x + vMovimiento.y * vMovimiento.y +
                                       vMovimiento.z * vMovimiento.z);
    // Unsigned angles wrap, so the difference holds across zero: from 0xFFFFFFF0 to 0x10 the turn
    // is 0x20.
    aGiro = b.m_aAngulo - aRumboAnterior;
    TomaPosicion(b);
  } else {
    const TVector2& v = *b.m_pMotor->GetVectorVelocidad();
    vMovimiento = {v.x, v.y, 0.0f};
    fModulo = std::sqrt(v.x * v.x + v.y * v.y);
    fVelConSigno = b.m_pMotor->GetVelocidad();
    aGiro = b.m_pMotor->GetVelAngular();
  }
  bAtras = fVelConSigno < 0.0f ? 1 : 0;
  // The motion in the hull's frame, and its change since the last tick.
  const TVector2 e = det::heading_vector(b.m_aAngulo);
  // Projects the motion on the heading e and on its left normal (-e.y, e.x). With e = (0, 1) a
  // motion of (3, 4) gives 4 forward and -3 lateral.
  fVelAvance = vMovimiento.x * e.x + vMovimiento.y * e.y;
  fVelLateral = -vMovimiento.x * e.y + vMovimiento.y * e.x;
  const float dx = vMovimiento.x - vAnterior.x, dy = vMovimiento.y - vAnterior.y;
  // The change is taken in world axes and then projected on the present heading, so a hull that
  // turns while its motion stays the same shows no acceleration.
  fAcelAvance = dx * e.x + dy * e.y;
  fAcelLateral = -dx * e.y + dy * e.x;
}

void TMovimientoVehiculo::Campos(CBloqueCrudo& b, size_t o) {
  b.F32(o, vPosAnterior.x), b.F32(o + 4, vPosAnterior.y), b.F32(o + 8, vPosAnterior.z), b.U32(o + 12, aRumboAnterior);
  b.F32(o + 16, vMovimiento.x), b.F32(o + 20, vMovimiento.y), b.F32(o + 24, vMovimiento.z);
  // The offsets are the saved layout and must not shift. The byte at 40 is followed by a gap so
  // that the next float starts at 44.
  b.F32(o + 28, fModulo), b.F32(o + 32, fVelConSigno), b.U32(o + 36, aGiro), b.Byte(o + 40, bAtras);
  b.F32(o + 44, vAnterior.x), b.F32(o + 48, vAnterior.y);
  b.F32(o + 52, fVelLateral), b.F32(o + 56, fVelAvance), b.F32(o + 60, fAcelLateral), b.F32(o + 64, fAcelAvance);
}

// ---- Inertial tilt ----

void TInclinacionInercial::Lee(const CMsb* p) {
  fLongDefecto = p->GetFloatDef("ANGULO_LONGITUDINAL_DEFECTO", 0);
  fTransDefecto = p->GetFloatDef("ANGULO_TRANSVERSAL_DEFECTO", 0);
  fMaxLong = p->GetFloatDef("MAX_ANGULO_LONGITUDINAL", 0);
  fAcelLong = p->GetFloatDef("ACELERACION_LONGITUDINAL", 0);
  fFactorLong = p->GetFloatDef("FACTOR_LONGITUDINAL", 0);
  fMaxTrans = p->GetFloatDef("MAX_ANGULO_TRANSVERSAL", 0);
  fAcelTrans = p->GetFloatDef("ACELERACION_TRANSVERSAL", 0);
  fFactorTrans = p->GetFloatDef("FACTOR_TRANSVERSAL", 0);
}

void TInclinacionInercial::Paso(const TMovimientoVehiculo& m) {
  // At steady motion both targets are 0, so RampaAngulo takes its direct branch and the hull
  // levels in a single step; the ramp acts only on the way to a tilt.
  RampaAngulo(LimitaSimetrico(fFactorLong * m.fAcelAvance, fMaxLong), fAcelLong, bRampaLong, fPasoLong, fObjLong, fLong);
  RampaAngulo(LimitaSimetrico(-fFactorTrans * m.fAcelLateral, fMaxTrans), fAcelTrans, bRampaTrans, fPasoTrans, fObjTrans, fTrans);
}

void TInclinacionInercial::Campos(CBloqueCrudo& b, size_t o) {
  // The order of this table is the saved order, which differs from the one in Lee; swapping
  // entries would load values into the wrong fields.
  float* f8[] = {&fLongDefecto, &fTransDefecto, &fMaxLong, &fMaxTrans, &fAcelLong, &fAcelTrans, &fFactorLong, &fFactorTrans};
  for (size_t i = 0; i < 8; ++i) b.F32(o + 4 * i, *f8[i]);
  b.Byte(o + 32, bRampaLong), b.Byte(o + 33, bRampaTrans);
  float* f6[] = {&fPasoLong, &fPasoTrans, &fObjLong, &fObjTrans, &fLong, &fTrans};
  for (size_t i = 0; i < 6; ++i) b.F32(o + 36 + 4 * i, *f6[i]);
}

// ---- Rock ----

float FactorEtapa(float fTanto, int32_t iTicks) {
  // A stage of no length, or a fraction that would need an infinite factor, rocks nothing.
  if (iTicks <= 0 || !(fTanto < 1.0f)) return 1.0f;
  // Solves k^iTicks = 1 / (1 - fTanto), so that 1 - 1/k^n reaches fTanto at the last tick. For
  // 0.75 in 2 ticks k is 2, giving 0.5 after one tick and 0.75 after two.
  return float(det::pow(1.0 / (1.0 - double(fTanto)), 1.0 / double(iTicks)));
}

void TBalanceoVehiculo::Lee(const CMsb* p) {
  aEtapa[0] = p->GetIntDef("T_ETAPA0_DISPARO", 0);
  aEtapa[1] = p->GetIntDef("T_ETAPA1_DISPARO", 0);
  aEtapa[2] = p->GetIntDef("T_ETAPA2_DISPARO", 0);
  fMaxLong = p->GetFloatDef("MAX_ANG_LONG_DISPARO", 0);
  fMaxTrans = p->GetFloatDef("MAX_ANG_TRAN_DISPARO", 0);
  fAmpIniLong = p->GetFloatDef("T_ETAPA2_AMP_INI_LONG", 0);
  fAmpIniTrans = p->GetFloatDef("T_ETAPA2_AMP_INI_TRAN", 0);
  fAmpFinLong = p->GetFloatDef("T_ETAPA2_AMP_FIN_LONG", 0);
  fAmpFinTrans = p->GetFloatDef("T_ETAPA2_AMP_FIN_TRAN", 0);
  fT2Ang = p->GetFloatDef("T_2_ANG", 0);
  fTantoLong = p->GetFloatDef("TANTO_X_UNO_MAX_LONG", 0);
  fTantoTrans = p->GetFloatDef("TANTO_X_UNO_MAX_TRAN", 0);
}

void TBalanceoVehiculo::Factores() {
  fK0Long = FactorEtapa(fTantoLong, aEtapa[0]);
  fK0Trans = FactorEtapa(fTantoTrans, aEtapa[0]);
  // The stage limits are ticks counted from the start of the rock, not lengths, so the second
  // stage lasts the difference. They are expected in ascending order.
  fK1Long = FactorEtapa(fTantoLong, aEtapa[1] - aEtapa[0]);
  fK1Trans = FactorEtapa(fTantoTrans, aEtapa[1] - aEtapa[0]);
}

namespace {

float RocaEtapas(int32_t n, const int32_t* aEtapa, float k0, float k1, float fMax, float fIni, float fFin, float fT2,
           float fDir) {
  // Rises quickly and then ever more slowly. With k0 = 2, limits 2 and 4 and fMax 10, ticks 0, 1
  // and 2 give 0, 5 and 7.5, the last from the stage below.
  if (n < aEtapa[0]) return float((1.0 - 1.0 / det::pow(k0, n)) * fMax * fDir);
  // The same curve run backwards, counting the ticks left, so it starts where the rise ended and
  // falls towards 0: with k1 = 2, tick 3 gives 5.
  if (n < aEtapa[1]) return float((1.0 - 1.0 / det::pow(k1, aEtapa[1] - n)) * fMax * fDir);
  if (n < aEtapa[2]) {
    const int32_t m = n - aEtapa[1];
    const int32_t iLargo = aEtapa[2] - aEtapa[1];
    // The last stage swings as a sine of fT2 radians per tick while the amplitude goes in a
    // straight line from fIni to fFin. It begins at 0, and iLargo cannot be 0 because n lies
    // between the two limits.
    const double fAmp = fIni + double(m) * (fFin - fIni) / double(iLargo);
    return float(-det::sin(double(m) * fT2) * fAmp * fDir);
  }
  return 0.0f;
}

}  // namespace

bool TBalanceoVehiculo::Angulos() {
  const int32_t n = iContador;
  // False once the counter has passed all the limits, when both angles are 0. The counter is not
  // advanced here; that is left to the caller.
  const bool bSigue = n < aEtapa[2] || n < aEtapa[1] || n < aEtapa[0];
  fCabeceo = RocaEtapas(n, aEtapa, fK0Long, fK1Long, fMaxLong, fAmpIniLong, fAmpFinLong, fT2Ang, fDirLong);
  fBalanceo = RocaEtapas(n, aEtapa, fK0Trans, fK1Trans, fMaxTrans, fAmpIniTrans, fAmpFinTrans, fT2Ang, fDirTrans);
  return bSigue;
}

void TBalanceoVehiculo::Altura(float fIz, float fDer, float fDetras, float fDelante) {
  constexpr double kRadPiezas = 3.14159265358979323846 / 180.0;
  const double p = double(fCabeceo) * kRadPiezas, r = double(fBalanceo) * kRadPiezas;
  // The sign of each angle picks which side's distance counts, so the two heights add up instead
  // of cancelling. The angles are in degrees: a pitch of 45 with fDetras 2 gives 2. Angulos must
  // have run first.
  const double h = p >= 0 ? det::tan(p) * fDetras : det::tan(-p) * fDelante;
  const double t = r >= 0 ? det::tan(r) * fIz : det::tan(-r) * fDer;
  fAltura = float(h + t);
}

void TBalanceoVehiculo::Canonazo(const CBicho& b, const TVector3& o) {
  const double dx = double(b.m_Pos.vPos.x) - o.x, dy = double(b.m_Pos.vPos.y) - o.y,
               dz = double(b.m_Pos.vPos.z) - o.z;
  const double fDist = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Full strength up to 100 units, then a straight fall to 0 at 300: a blast at 200 rocks at half
  // strength. Farther ones still restart the counter, with a direction of 0.
  const double fAmp = fDist <= 100.0 ? 1.0 : fDist <= 300.0 ? 1.0 - (fDist - 100.0) * 0.005 : 0.0;
  // The bearing runs from the blast to the vehicle, relative to its heading. A blast straight
  // behind gives an angle of 0, hence fDirLong -1 at full strength and no sideways part.
  const uint32_t d = det::angle_from_atan2(dy, dx) - b.m_aAngulo;
  const double a = det::radians_from_angle(d);
  fDirLong = float(-fAmp * det::cos(a));
  fDirTrans = float(fAmp * det::sin(a));
  iContador = 0;
  Factores();
}

void TBalanceoVehiculo::Campos(CBloqueCrudo& b, size_t o) {
  b.I32(o, iContador), b.I32(o + 4, aEtapa[0]), b.I32(o + 8, aEtapa[1]), b.I32(o + 12, aEtapa[2]);
  // K0Trans and K1Trans are saved before their Long counterparts; keep this order, as it fixes
  // each field's offset.
  float* f[] = {&fDirLong,     &fDirTrans,  &fMaxLong,    &fMaxTrans,  &fCabeceo,   &fBalanceo, &fAltura,
                &fAmpIniLong,  &fAmpIniTrans, &fAmpFinLong, &fAmpFinTrans, &fK0Trans, &fK0Long,  &fK1Trans,
                &fK1Long,      &fTantoLong, &fTantoTrans, &fT2Ang};
  for (size_t i = 0; i < 18; ++i) b.F32(o + 16 + 4 * i, *f[i]);
}

// ---- Burst ----

bool LanzaBalaRafaga(CBicho& t, const TVector3& v, CSector* pSector) {
  std::unique_ptr<CBala> p(CreaBalaDeBando(t.m_eBando));
  TVector3 w = v;
  // The unique_ptr frees the bullet on every failure. Only after MeteBala has accepted it is it
  // released, and launched after that.
  if (!p || p->Init(&t, &w, pSector, 6, false, false, true, false, 0) != 0 || !g_pMundo || g_pMundo->MeteBala(p.get()) != 0)
    return false;
  p.release()->Lanza(false);
  return true;
}

// Paso fires through this pointer, so another launch function can be put in without touching the
// sweep.
bool (*g_fnBalaRafaga)(CBicho&, const TVector3&, CSector*) = LanzaBalaRafaga;

void TRafagaVehiculo::Lee(const CMsb* p) {
  fLongArco = p->GetFloatDef("RAFAGA_AMETRALLADORA_LONG_ARCO_DISPARO", 0);
  aVelGiro = det::angle_from_degrees(p->GetFloatDef("RAFAGA_AMETRALLADORA_VEL_GIRO", 0));
  iTicksEntreBalas = p->GetIntDef("RAFAGA_AMETRALLADORA_NUM_TICKS_ENTRE_BALAS", 0);
}

bool TRafagaVehiculo::Inicia(const TVector3& o, const TVector3& v) {
  const double dx = double(v.x) - o.x, dy = double(v.y) - o.y, dz = double(v.z) - o.z;
  const double fDist = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Distance is a divisor below and a turn speed of 0 would never sweep, so both are refused
  // before any field changes.
  if (fDist <= 0.0 || aVelGiro == 0) return false;
  // The angle that fLongArco spans at the target's distance: a length of 20 at distance 10 gives 2
  // * atan(1), or 90 degrees.
  aTotal = det::angle_from_radians(2.0 * det::atan(double(fLongArco) / (2.0 * fDist)));
  aBarrido = 0;
  iDesdeUltima = DESDE_ULTIMA_INICIAL;
  float c, s;
  det::cos_sin_float(aTotal / 2, c, s);
  // Turns the line to the target by half the arc to get the first edge. Paso turns it back by
  // aBarrido, so the sweep crosses the target halfway through.
  fInicioX = float(dx * c - dy * s);
  fInicioY = float(dx * s + dy * c);
  fAltura = float(dz);
  // The interval shrinks with distance: 4 ticks become 8 at distance 133 and 2 at 532.
  iIntervalo = det::to_int32(double(iTicksEntreBalas) * 266.0 / fDist);
  return true;
}

void TRafagaVehiculo::Paso(CBicho& t, const TVector3& o, float fAlturaBlanco) {
  // The comparison is strict and a firing step does not count: with an interval of 2, three steps
  // bring the counter from 0 to 3 and the fourth fires.
  if (iDesdeUltima > iIntervalo) {
    float c, s;
    det::cos_sin_float(0u - aBarrido, c, s);
    // The edge offset stays fixed while o is given on each call, so the sweep moves along with the
    // shooter.
    TVector3 v{o.x + fInicioX * c - fInicioY * s, o.y + fInicioX * s + fInicioY * c, o.z + fAltura};
    CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(t.m_iEscenario) : nullptr;
    CSector* pSector = pMapa ? pMapa->GetSector2D(v.x, v.y) : nullptr;
    // Ground far from the target's height takes no bullet; the next step tries again.
    if (pSector && std::fabs(pSector->GetAltura(v.x, v.y) - fAlturaBlanco) < 15.0f) {
      if (g_fnBalaRafaga(t, v, pSector)) iDesdeUltima = 0;
    }
  } else {
    ++iDesdeUltima;
  }
  // The sweep advances even when no bullet leaves. It is not compared with aTotal here, so ending
  // the burst is up to the caller.
  aBarrido += aVelGiro;
}

void TRafagaVehiculo::Campos(CBloqueCrudo& b, size_t o) {
  b.F32(o, fLongArco), b.U32(o + 4, aVelGiro), b.I32(o + 8, iTicksEntreBalas), b.I32(o + 12, iIntervalo);
  b.U32(o + 16, aTotal), b.U32(o + 20, aBarrido), b.I32(o + 24, iDesdeUltima);
  b.F32(o + 28, fInicioX), b.F32(o + 32, fInicioY), b.F32(o + 36, fAltura);
}

// ---- Destruction ----

void TExplosionVehiculo::Lee(const CMsb* p) {
  bCambiarAni = p->GetBoolDef("CAMBIAR_ANI", false) ? 1 : 0;
  p->GetStringDef("ANI_EXPLOTANDO", szAni, int32_t(sizeof szAni), "");
  char sz[100] = {};
  p->GetStringDef("SEC_EXPLOTANDO", sz, int32_t(sizeof sz), "");
  // No name means -1, which Paso takes as a sequence with no frames to wait for.
  iSecuencia = sz[0] ? FindGlobalSequence(sz, false) : -1;
  iFrameInicio = p->GetIntDef("FRAME_INICIO", 0);
}

void TExplosionVehiculo::Inicia(CBicho& b) {
  b.Anim_SetPuntoReferencia({b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z - 1.0f}, 1);
  if (b.m_pMotor) b.m_pMotor->Muerete();
  bExplotando = 1;
  iEtapa = 0;
}

void TExplosionVehiculo::Paso(CBicho& b, const char* szEmisor) {
  if (iEtapa == 0) {
    // The blast waits until the motor, told to die in Inicia, finishes its order; a vehicle
    // without a motor explodes on the first step.
    if (b.m_pMotor && b.m_pMotor->GetEstadoOrden() == Motor::EJECUTANDO) return;
    iEtapa = 1;
    TVector3 v = b.m_Pos.vPos;
    if (b.m_pVolColision) v.z += b.m_pVolColision->m_fAltura * 0.5f;
    CreaEfectosExplosion(v, b.m_Pos.pSector, 6);
    TocaSonido(CodigoFli("EXB2"), v, b.m_iEscenario, szEmisor, 0.75f);
    return;
  }
  ++iContador;
  // With FRAME_INICIO 10 and a sequence of 30 frames, count 10 swaps the animation, counts 11 to
  // 40 use up iRestantes, and 41 ends the explosion and freezes the animator. Without a swap it
  // ends at count 11.
  if (iContador == iFrameInicio && bCambiarAni) {
    b.Anim_CambiaAni(szAni);
    b.Anim_PonSecuencia(iSecuencia, -1.0f, 1.0f);
    iRestantes = iSecuencia >= 0 ? b.Anim_GetNumFrames(iSecuencia) : 0;
    return;
  }
  if (iContador <= iFrameInicio) return;
  if (iRestantes > 0) {
    --iRestantes;
    return;
  }
  bExplotando = 0;
  if (b.m_pAnimador) b.m_pAnimador->Congela(true);
}

int32_t TExplosionVehiculo::GrabaCarga(bool bGraba, CStreamGrabacarga* s) {
  uint8_t img[TAM_BLOQUE] = {};
  // The same lambda serves saving and loading, so the offsets are written once for both
  // directions.
  const int32_t r = GrabaCargaBloque(bGraba, img, s, [&](CBloqueCrudo& b) {
    b.Bytes(0, szAni, 100), b.I32(100, bCambiarAni), b.I32(104, iFrameInicio), b.I32(108, iContador),
        b.I32(112, iSecuencia), b.I32(116, iRestantes);
  });
  // The name is stored as 100 raw bytes that may lack a NUL when read, so the last one is forced.
  szAni[sizeof szAni - 1] = 0;
  // A sequence id off the vocabulary refuses the record.
  return r != 0 || iSecuencia < -1 || iSecuencia >= NUM_SECUENCIAS_GLOBALES ? 1 : 0;
}
