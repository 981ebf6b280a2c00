#pragma once
// A scenario of the running mission as the world viewers see it. The scenario record of the
// mission layer derives from IEscenario and fills the fields below from its definition (the
// scenario list of the mission file); the viewers read them and call the virtual operations,
// whose defaults are neutral. The small queries below the fields are computed here from them.
#include <cfloat>
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CPoligono2D;
class CSector;
class GEFondo3D;

// One allowed view of a 3D scenario (CAMARAS), in degrees.
struct TCamaraEscenario {
  float fRotacion = 0;
  float fInclinacion = 0;
};

// A CONTORNOS entry: the outline, in camera units, of pre-drawn view iVista.
struct TContornoEscenario {
  int32_t iVista = 0;
  const CPoligono2D* pPoligono = nullptr;  // owned by the scenario
};

// An automatic-camera zone of a sector (ZONAS_CAMARA_AUTOMATICA).
struct TZonaCamara {
  int32_t iZona = -1;
  int32_t iModo = 0;  // 1: the position is the followed unit's
  float fRotacion = 0, fInclinacion = 0, fZoom = 1;  // degrees; zoom
  TVector3 vPos{0, 0, 0};
};

class IEscenario {
 public:
  static constexpr int32_t TIPO_2D = 0, TIPO_3D = 1;
  static constexpr int32_t PIVOTE_NINGUNO = 0, TIENDE_A_POSGIRO = 1, LIMITE_CIRCULAR = 2;

  virtual ~IEscenario() = default;

  // The automatic-camera zone holding the sector; false when none does.
  virtual bool GetZonaCamara(const CSector* /*pSector*/, TZonaCamara& /*zona*/) const { return false; }
  // The scenario's pre-draw step: each frame, for every viewer of the window tree that shows it,
  // before anything is drawn.
  virtual void PreDibuja() {}
  // Releases the scenario's dynamic data (masks and comparables of 3D scenarios).
  virtual void LiberaDinamicos() { m_bDinamicos = 0; }

  // True for a 3D scenario with a loaded background and a pivot.
  bool PuedeGirar() const;
  bool TienePivote() const { return m_vPosGiro.x != FLT_MAX; }
  // The pre-drawn view whose rotation in whole degrees matches; -1 for a 3D scenario, without
  // background or without a match.
  int32_t GetCamaraDeRotacion(float fRotacion) const;
  // The enabled pre-drawn view whose rotation is nearest; -1 for a 3D scenario or without
  // background.
  int32_t CamaraMasCercana(float fRotacion) const;
  // The outline of the CONTORNOS entry for that view (the last match wins), or null.
  const CPoligono2D* BuscaContorno(int32_t iVista) const;

  char m_szNombre[32] = {};
  int32_t m_iTipo = TIPO_2D;
  GEFondo3D* m_pFondo = nullptr;  // not owned; null when the scenario has no background
  uint8_t m_bFondoCargado = 0;
  float m_fZoomBase = 1.0f;                  // ZOOM_BASE
  int32_t m_iCamaraDefecto = 1;              // CAMARADEFECTO
  TVector3 m_vXYZDefecto{0, 0, 0};           // XYZDEFECTO
  TVector3 m_vPosGiro{FLT_MAX, 0, 0};        // POSGIRO; x = FLT_MAX when absent
  int32_t m_iTipoPivote = PIVOTE_NINGUNO;    // PIVOTADO3D TIPO
  float m_fRadioPivote = 1.0f;               // PIVOTADO3D RADIO
  std::vector<TCamaraEscenario> m_aCamaras;  // CAMARAS
  std::vector<TContornoEscenario> m_aContornos;  // CONTORNOS
  int32_t m_iNumZonasCamara = 0;             // ZONAS_CAMARA_AUTOMATICA entries
  // The world's light mode when the scenario declares it (NOCTURNO, VIRADO_SEPIA, COLORIZE), else
  // 0; and the shadow a unit casts in it (degrees, length), the defaults of a point's light.
  int32_t m_iModoLuz = 0;
  float m_fAnguloSombra = 0.0f;
  float m_fLongitudSombra = 0.0f;
  // Written by the viewer manager for the scenario manager's pre-draw step.
  uint8_t m_bListado = 0, m_bEnUso = 0;
  uint32_t m_uMascaraVistas = 0;
  uint8_t m_bDinamicos = 0;  // the dynamic data are loaded
};
