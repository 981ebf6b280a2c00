#pragma once
// CViajeCamara: the camera-zone interpolator of a world viewer. When a followed unit enters a
// sector of an automatic-camera zone, the viewer's rotation, inclination, zoom and the screen
// position of a world point are eased there over 10 to 30 frames by four independent smoothers.
// The viewer calls Inicia every frame while it follows a unit and Avanza while a travel is
// active, and reads the outputs. No clock: one step per call.
#include <cstdint>

#include "Base/Vectores.h"
#include "EngineGrafico/Camara.h"

class CSector;
class CStreamGrabacarga;

// One smoothed value. Angles (bEnvuelve) are kept in (-180, 180] degrees.
struct TSuavizadorEscalar {
  uint8_t bEnvuelve = 0;
  float fObjetivo = 0;
  float fSalida = 0;
  float fVelocidad = 0;
  uint8_t bHecho = 1;
  int32_t iPasos = 0;
  int32_t iDuracion = 0;
  float fVelMax = 0, fAcelMax = 0, fDistFrenado = 0, fDistParada = 0;
  float fVelMin = 1.0f;

  void Paso(float v);
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);  // 48 bytes
};

// A screen position moving to the projection of a world point.
struct TSuavizadorPantalla {
  TVector3 vObjetivo{0, 0, 0};
  TPunto2F vPos{0, 0};
  TPunto2F vVelocidad{0, 0};
  uint8_t bHecho = 1;
  int32_t iPasos = 0;
  int32_t iDuracion = 0;
  float fVelMax = 0, fAcelMax = 0, fDistFrenado = 0, fDistParada = 0;

  void Paso(TPunto2F s, const GECamara& camara);
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);  // 60 bytes (the last 4 zero)
};

class CViajeCamara {
 public:
  CViajeCamara();
  // Inactive, every smoother done and still.
  void Init();
  // Starts a travel when the sector's zone changed (or its mode is 1) and runs its first step.
  void Inicia(const TVector3& vPunto, const CSector* pSector, float fRotacion, float fInclinacion, float fZoom,
              TPunto2F vPantalla, const GECamara& camara);
  void Avanza(float fRotacion, float fInclinacion, float fZoom, TPunto2F vPantalla, const GECamara& camara);

  bool EstaActivo() const { return m_bActivo != 0; }
  float GetRotacion() const { return m_Rotacion.fSalida; }
  float GetInclinacion() const { return m_Inclinacion.fSalida; }
  float GetZoom() const { return m_Zoom.fSalida; }
  TPunto2F GetPosicion() const { return m_Pantalla.vPos; }
  const TSuavizadorEscalar& GetSuavizadorRotacion() const { return m_Rotacion; }
  const TSuavizadorEscalar& GetSuavizadorZoom() const { return m_Zoom; }
  int32_t GetZona() const { return m_iZona; }

  // The viewer's record of the interpolator: 12 bytes (active flag padded to 4, scenario, zone),
  // the last sector, three 48-byte smoothers and the 60-byte screen smoother.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  void Pasos(float fRotacion, float fInclinacion, float fZoom, TPunto2F vPantalla, const GECamara& camara);

  uint8_t m_bActivo = 0;
  int32_t m_iEscenario = -1;
  int32_t m_iZona = -1;
  CSector* m_pUltimoSector = nullptr;
  TSuavizadorEscalar m_Rotacion, m_Inclinacion, m_Zoom;
  TSuavizadorPantalla m_Pantalla;
};

// d wrapped into (-180, 180].
float EnvuelveGrados(float d);
