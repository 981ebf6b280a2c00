#pragma once
// Records that the world viewers exchange with the mission root, the world and the interface.
#include <cfloat>
#include <cstdint>

#include "Base/Vectores.h"

class CDummy;
class CSector;
class GECamara;
class IBicho;
class IObjetoMundo;

// A view of a world viewer (VISORES and VISOR_POR_DEFECTO of the mission file). Angles in
// degrees; FLT_MAX takes the scenario's default; camera -1 the scenario's default view.
struct TInfoVisor {
  int32_t iEscenario = 0;
  float x = 0, y = 0, z = 0;
  int32_t iCamara = -1;
  float fInclinacion = FLT_MAX;
  float fRotacion = FLT_MAX;
};

// The view a dramatic event asks of the picture-in-picture viewer. Angles in degrees.
struct TVistaDramatica {
  int32_t iEscenario = 0;
  int32_t iTamano = 0;  // size class: 0 a quarter of the screen, 1 a half, 2 three quarters
  float x = 0, y = 0, z = 0;
  uint8_t bLimites = 0;
  uint8_t bBotonesVisibles = 0;
  float fZoom = 1.0f;
  float fInclinacion = FLT_MAX;
  float fRotacion = FLT_MAX;
};

// What lies under a screen point of a world viewer.
struct TInfoPickVisor {
  float fCamaraX = 0, fCamaraY = 0;  // the point in camera units
  TVector3 vMundo{0, 0, 0};           // world point, (0, 0, 0) when nothing was hit
  const GECamara* pCamara = nullptr;  // the viewer's camera
  CSector* pSector = nullptr;
  IBicho* pBicho = nullptr;             // nearest unit the interface accepts
  IObjetoMundo* pObjeto = nullptr;  // nearest world object the interface accepts
  CDummy* pDummy = nullptr;             // first dummy whose owner the interface accepts
  void* pLado = nullptr;                // the sector pick's third result
};

// The short saved-game form of the active viewer's view (28 bytes when stored).
struct TVistaCorta {
  int32_t iEscenario = 0;
  int32_t iCamara = 0;
  uint32_t uInclinacion = 0, uRotacion = 0;  // binary angles
  float fZoom = 1.0f;
  float fOrigenX = 0, fOrigenY = 0;
};

// One cable of the world as the viewers draw it.
struct TPuntoCable {
  float x = 0, y = 0, z = 0;
  float fOffsetAltura = 0;  // the point's height is z + fOffsetAltura
};
struct TColgadoCable {
  TVector3 vPos{0, 0, 0};
  int32_t iTipoVolumen = 0;  // collision-volume kind (1 cylinder), 0 without a volume
  float fRadio = 0;
  float fAltura = 0;
};
struct TCableVisor {
  int32_t iEscenario = -1;
  bool bMostrado = false;
  int32_t iNumPuntos = 0;
  const TPuntoCable* aPuntos = nullptr;
  // The units hanging on it that still exist.
  int32_t iNumColgados = 0;
  const TColgadoCable* aColgados = nullptr;
};
