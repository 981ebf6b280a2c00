#pragma once
// What the tank's and the patrol boat's animation managers share: the motion of the tick in the
// hull's frame, the hull's inertial tilt with its ramps, the rock of the hull when its gun fires or
// a shell hits it, and the destruction's explosion stages. Each manager embeds them and saves their
// fields inside its own blocks at its own offsets. Main thread only.
#include <cstddef>
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CBloqueCrudo;
class CMsb;
class CSector;
class CStreamGrabacarga;

// The floor height at a point, walking from the unit's sector; 0 without sector or when none is
// found.
float AlturaSueloVehiculo(const CBicho& b, float x, float y);
// Whether three points lie in one vertical plane (no ground surface passes through them).
bool AlineadosEnPlanta(const TVector3& p1, const TVector3& p2, const TVector3& p3);
// A magnitude limited to +-a.
inline float LimitaSimetrico(float v, float a) { return v > a ? a : v < -a ? -a : v; }

// A ramp of an angle towards its target: at once when the target lies within the step, else the
// step with the target's sign each tick until it passes the target.
void RampaAngulo(float fObjetivo, float fAcel, uint8_t& bRampa, float& fPaso, float& fDestino, float& fAngulo);

// The vehicle's motion of one tick. Free mode reads the motor (velocity, signed speed, turn);
// rails mode the displacement since the last tick (the last position and heading then take the
// unit's). The hull-frame velocities and the accelerations follow.
struct TMovimientoVehiculo {
  static constexpr size_t TAM = 68;  // its saved stretch
  TVector3 vPosAnterior{0, 0, 0};
  uint32_t aRumboAnterior = 0;
  TVector3 vMovimiento{0, 0, 0};
  float fModulo = 0, fVelConSigno = 0;
  uint32_t aGiro = 0;
  uint8_t bAtras = 0;  // moving backwards; kept for the saved stretch only
  TVector2 vAnterior{0, 0};
  float fVelLateral = 0, fVelAvance = 0, fAcelLateral = 0, fAcelAvance = 0;

  void TomaPosicion(const CBicho& b);
  void Calcula(const CBicho& b, bool bRailes);
  void Campos(CBloqueCrudo& b, size_t off);
};

// The hull's tilt under acceleration: a target pitch and roll from the accelerations, clamped,
// reached through ramps of a given step.
struct TInclinacionInercial {
  static constexpr size_t TAM = 60;
  float fLongDefecto = 0, fTransDefecto = 0, fMaxLong = 0, fMaxTrans = 0, fAcelLong = 0, fAcelTrans = 0,
        fFactorLong = 0, fFactorTrans = 0;
  uint8_t bRampaLong = 0, bRampaTrans = 0;
  float fPasoLong = 0, fPasoTrans = 0, fObjLong = 0, fObjTrans = 0, fLong = 0, fTrans = 0;

  void Lee(const CMsb* p);
  void Paso(const TMovimientoVehiculo& m);
  bool EnRampa() const { return bRampaLong || bRampaTrans; }
  void Campos(CBloqueCrudo& b, size_t off);
};

// The rock of the hull: three stages (up to a fraction of the amplitude, back to 0, a damped
// oscillation) along a direction, the pitch and roll it gives and the hull's height under it.
struct TBalanceoVehiculo {
  static constexpr size_t TAM = 88;
  int32_t iContador = 0;
  int32_t aEtapa[3] = {};  // end ticks of the three stages
  float fDirLong = 0, fDirTrans = 0;
  float fMaxLong = 0, fMaxTrans = 0;
  float fCabeceo = 0, fBalanceo = 0, fAltura = 0;
  float fAmpIniLong = 0, fAmpIniTrans = 0, fAmpFinLong = 0, fAmpFinTrans = 0;
  float fK0Trans = 1, fK0Long = 1, fK1Trans = 1, fK1Long = 1;
  float fTantoLong = 0, fTantoTrans = 0, fT2Ang = 0;

  void Lee(const CMsb* p);
  // The stage factors from the stage lengths and the fractions.
  void Factores();
  // The rock angles at the counter; false once past the last stage (everything 0 then).
  bool Angulos();
  // The height the rock lifts the hull by, with its four lever arms.
  void Altura(float fAnchuraIz, float fAnchuraDer, float fLarguraDetras, float fLarguraDelante);
  // A hit from the origin rocks the hull: 1 up to 100 units, falling to 0 at 300.
  void Canonazo(const CBicho& b, const TVector3& vOrigen);
  void Campos(CBloqueCrudo& b, size_t off);
};

// A bullet of the shooter's side made, initialised, handed to the world and launched at the point;
// false when none results. The bursts fire through the pointer (tests count the bullets there).
bool LanzaBalaRafaga(CBicho& tirador, const TVector3& v, CSector* pSector);
extern bool (*g_fnBalaRafaga)(CBicho& tirador, const TVector3& v, CSector* pSector);

// A machine-gun burst swept across a target: its length across the target, the sweep's step per
// tick and the ticks between bullets (scaled by the distance); a bullet of the shooter's side
// each time the interval has passed and the ground under the sweep lies near the target's height.
struct TRafagaVehiculo {
  static constexpr size_t TAM = 40;
  static constexpr int32_t DESDE_ULTIMA_INICIAL = 1000;  // the first bullet goes at once
  float fLongArco = 0;
  uint32_t aVelGiro = 0;
  int32_t iTicksEntreBalas = 0;
  int32_t iIntervalo = 0;
  uint32_t aTotal = 0, aBarrido = 0;
  int32_t iDesdeUltima = 0;
  float fInicioX = 0, fInicioY = 0, fAltura = 0;

  void Lee(const CMsb* p);
  // False, and no burst, for a target at the origin or a sweep that never moves.
  bool Inicia(const TVector3& vOrigen, const TVector3& vBlanco);
  bool Completa() const { return aBarrido >= aTotal; }
  void Paso(CBicho& tirador, const TVector3& vOrigen, float fAlturaBlanco);
  void Campos(CBloqueCrudo& b, size_t off);
};

// The factor of a stage: reaching the fraction over the stage's length. 1 (no rock) for a length
// of 0 or less and for a fraction of 1 or more.
float FactorEtapa(float fTanto, int32_t iTicks);

// The destruction: stage 0 waits for the wreck's motor to stop, then the explosion effects and
// sound; stage 1 plays the explosion sequence at FRAME_INICIO and freezes the wreck when it ends.
struct TExplosionVehiculo {
  static constexpr size_t TAM_BLOQUE = 120;
  int32_t iEtapa = 0;
  uint8_t bExplotando = 0;
  char szAni[100] = {};
  int32_t bCambiarAni = 0, iFrameInicio = 0, iContador = 0, iSecuencia = -1, iRestantes = 0;

  void Lee(const CMsb* p);
  void Inicia(CBicho& b);
  void Paso(CBicho& b, const char* szEmisor);
  // The 120-byte block.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);
};
