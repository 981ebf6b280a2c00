#pragma once
// The short-lived camera animations of a world viewer: a travel that glides the view to a camera
// point or keeps a unit in sight, a stepped zoom in or out between two adjacent zoom levels, and a
// turn to the nearest allowed view of the scenario. The viewer owns at most one of each, runs them
// once per frame and deletes one when its run reports the end. They move the view only through
// the viewer and its camera controller. Main thread only.
#include <cstdint>

#include "Base/RefSegura.h"
#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"

class CStreamGrabacarga;
class VentanaVisorMundo;

// Degrees to a binary angle (truncated towards zero) and the size of a binary-angle difference in
// degrees (the most negative difference counts as 2^31 - 1).
uint32_t AnguloDeGrados(float fGrados);
float GradosDeDiferencia(int32_t iDiferencia);

class ViajeCamara {
 public:
  virtual ~ViajeCamara() = default;

  // Travel to a fixed camera point.
  int32_t Init(VentanaVisorMundo* pVisor, float x, float y, float fAceleracion, float fVelMax);
  // Follow a unit: the first target is its position seen through a copy of the viewer's camera.
  int32_t InitBicho(VentanaVisorMundo* pVisor, IBicho* pBicho, float fAceleracion, float fVelMax);
  // A new target for a travel to a point; the speed is kept.
  void SetDestino(float x, float y) { m_fDestX = x, m_fDestY = y; }
  // Wait 10 frames before moving again.
  void Espera();
  // One frame. True when a travel to a point arrived or the followed unit no longer exists.
  // May make the viewer show another scenario, which deletes this travel: nothing is touched
  // after that call.
  bool Run();
  // The followed unit's position raised by half the height of its collision volume.
  TVector3 GetPuntoFoco() const;
  // Followed unit (null for a travel to a point or once the unit is gone).
  IBicho* GetBicho() const { return m_refBicho.Get(); }
  bool EsSeguimiento() const { return m_bSeguimiento != 0; }
  // Saved record: initialised flag, then the unit's token and 24 bytes. 1 on failure (an
  // unresolved unit drops the travel).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream, VentanaVisorMundo* pVisor);

  uint8_t m_bIniciada = 0;
  VentanaVisorMundo* m_pVisor = nullptr;
  float m_fDestX = 0, m_fDestY = 0;
  int32_t m_nEspera = 0;
  float m_fAceleracion = 0, m_fVelMax = 0, m_fVelocidad = 0;

 private:
  bool Paso();

  CRefSegura<IBicho> m_refBicho;
  uint8_t m_bSeguimiento = 0;
};

// Stepped zoom between two adjacent levels: in multiplies by the factor each step, out divides.
class AnimacionZoom {
 public:
  virtual ~AnimacionZoom() = default;
  int32_t Init(VentanaVisorMundo* pVisor, float fZoomInicio, float fZoomFinal, float fFactor, int32_t nPasos,
               int32_t nVelocidad);
  virtual bool Run() = 0;
  float GetZoomFinal() const { return m_fZoomFinal; }
  int32_t GetVelocidad() const { return m_nVelocidad; }

  uint8_t m_bIniciada = 0;
  int32_t m_nVelocidad = 0;
  int32_t m_nPasos = 0;
  float m_fZoom = 0, m_fZoomFinal = 0, m_fFactor = 1;
  VentanaVisorMundo* m_pVisor = nullptr;
  int32_t m_nEspera = 0;

 protected:
  // A demo is being recorded or played back: steps run one per frame without the renderer.
  static bool EnDemo();
  bool SiguienteListo() const;
  void Aplica(float z) const;
  void EsperaFondo(bool b) const;
};

class AcercaZoom : public AnimacionZoom {
 public:
  bool Run() override;
  uint8_t m_bFinalPuesto = 0;
};

class AlejaZoom : public AnimacionZoom {
 public:
  bool Run() override;
  uint8_t m_bEmpezado = 0, m_bEsperando = 0;
};

class GiroCamara {
 public:
  virtual ~GiroCamara() = default;
  // Chooses the target view: the next one of the list when the camera stands on one, else the
  // nearest by rotation plus inclination.
  int32_t Init(VentanaVisorMundo* pVisor, float fAceleracion, float fVelMax);
  // One frame; true when both angles arrived.
  bool Run();

  uint8_t m_bIniciada = 0;
  VentanaVisorMundo* m_pVisor = nullptr;
  uint32_t m_nRotacionDestino = 0;
  uint8_t m_bRotacionHecha = 0, m_bInclinacionHecha = 0;
  uint32_t m_nInclinacionDestino = 0;
  float m_fAceleracion = 0, m_fVelMax = 0, m_fVelocidad = 0;
};
