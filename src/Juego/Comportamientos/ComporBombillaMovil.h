#pragma once
// A searchlight: its light's aim runs along a smooth path through key points (a Kochanek-Bartels
// spline on the ground, at the floor's height under it) and, when a soldier tells it, swings onto
// a target, follows it and, once the target is gone, waits and returns to its path. Switched off
// and on like a lamp; a breakable one is put out by a shot or a stone, but its dark aim moves on.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Target.h"

class FocoLogico;

// A key of the path: its parameter, its point and its shape (tension, continuity, bias).
struct TClaveCamino {
  float t = 0, x = 0, y = 0, fTension = 0, fContinuidad = 0, fSesgo = 0;
};

class CCaminoLuz {
 public:
  // Keys at parameters spread so that key 1 lies at 0 and key n - 2 at 1 (the end keys only shape
  // the ends); with fewer than four points, key i lies at 1 + i.
  void Construye(const std::vector<TVector2>& puntos);
  // The point at the parameter: (0, 0) without keys, the key with one, the line through two,
  // else the curve between the keys around it (extended past the ends).
  TVector2 Evalua(float p) const;
  std::vector<TClaveCamino> m_Claves;

 private:
  // The incoming and outgoing tangents of key i (clamped to 1 .. n - 2).
  void Tangentes(size_t i, TVector2& vEntrada, TVector2& vSalida) const;
};

class ComporBombillaMovil : public CComportamiento {
 public:
  enum TEstado : int32_t { SIGUE_CAMINO = 1, VA_AL_TARGET = 2, SIGUE_TARGET = 3, ESPERA = 4, VUELVE = 5 };
  static constexpr int32_t TICKS_ESPERA = 50;
  static constexpr float PASO_IR = 8.0f, PASO_SEGUIR = 3.0f, DISTANCIA_PERDIDO = 64.0f;

  ~ComporBombillaMovil() override;
  // DELTAT (required, below 1), KEYS (required), RADIO_LUZ (64), PINGPONG (true), ROMPIBLE.
  int32_t Init(const CMsb* pMsb) override;
  // Makes the light (with a drawn beam) aiming at the path's start; fails without it.
  int32_t Liga(CBicho* pBicho) override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // 36 bytes, the light by name, the keys, the target. A key count past the bytes left and a
  // state outside 0..5 are refused.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = 0;
  int32_t m_iEspera = 0;
  TVector3 m_vUltimoPunto = {0, 0, 0};
  uint8_t m_bPingPong = 1;
  uint8_t m_bEncendida = 1;
  uint8_t m_bRompible = 0;
  uint8_t m_bRota = 0;
  float m_fRadioLuz = 64.0f;
  float m_fDeltaT = 0.0f;
  float m_fParametro = 0.0f;
  FocoLogico* m_pFoco = nullptr;
  CCaminoLuz m_Camino;
  TTarget m_Target;

 private:
  void Resetea();
  void SigueCamino();
  void VaAlTarget();
  void SigueTarget();
  void Espera();
  void Vuelve();
  // SIGUE_TARGET when the light lights the target, else VA_AL_TARGET.
  void HaciaElTarget();
  TVector3 PosTarget();
  // Moves the aim up to d towards the point (onto it when not further); answers the distance
  // there was.
  float AcercaMira(const TVector3& vPunto, float d);
};
