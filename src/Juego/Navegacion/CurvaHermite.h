#pragma once
// A planar cubic Hermite curve over s in [0, 1]: P0 with tangent T0 at s = 0, P1 with T1 at s = 1,
// evaluated in Horner form in single precision, by parameter or by fixed steps (one step per unit
// of chord times the density). Route edges are such curves; the rail motor walks them. A plain
// value: callers keep one on the stack, Init it, Define it and Libera it around each use.
#include <cstdint>

#include "Base/Vectores.h"

class CCurvaHermite {
 public:
  CCurvaHermite() = default;

  // Clears points, tangents, coefficients and steps; 0 (it cannot fail).
  int32_t Init(float fDensidad);
  // The four vectors and their coefficients; the step count (chord × density, truncated).
  uint32_t Define(const TVector2& p0, const TVector2& p1, const TVector2& t0, const TVector2& t1);
  uint32_t DefineDesde3D(const float* pA, const float* pB, const TVector2& t0, const TVector2& t1);
  // The point and tangent at step i (s = i · step; a curve without steps answers its start).
  void Evalua(uint32_t i, TVector2* pPos, TVector2* pTangente) const;
  // The same at a parameter; outside [0, 1] the cubic extrapolates.
  void EvaluaEn(float s, TVector2* pPos, TVector2* pTangente) const;
  // The step index bounding s from above, by bisection; 0 for a curve without steps.
  uint32_t PasoDeParametro(float s) const;
  // Arc length by chords of parameter ds; the largest float when not defined.
  float Longitud(float ds) const;
  // The sample (s = 0, ds, 2·ds... below 1) nearest Q; nothing when Q or the output is null.
  void PuntoMasCercano(const TVector2* pQ, TVector2* pCercano, float* pS, float ds) const;
  // The same sampling; the smallest squared distance (the largest float when Q is null).
  float DistanciaCuadradoAPunto(const TVector2* pQ, TVector2* pCercano, float* pS, float ds) const;
  void Libera() { m_bInicializada = 0; }

  uint8_t m_bInicializada = 0;
  uint8_t m_bDefinida = 0;
  TVector2 m_P0 = {0, 0}, m_P1 = {0, 0}, m_T0 = {0, 0}, m_T1 = {0, 0};
  float m_ax = 0, m_bx = 0, m_cx = 0, m_dx = 0;
  float m_ay = 0, m_by = 0, m_cy = 0, m_dy = 0;
  float m_fDensidad = 0;
  float m_fPaso = 0;
  uint32_t m_uPasos = 0;

 private:
  // The sample loop shared by the two nearest-point searches.
  float Muestrea(const TVector2& q, TVector2* pCercano, float* pS, float ds) const;
};
