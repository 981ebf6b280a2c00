#pragma once
// The selection-zone kinds the units' own code makes but that live in the geometry folder (doors'
// puddle and doorway zones, the window clone's frame zone). Filled at start-up by src/Main; each
// answers a new zone the caller owns, or null when it cannot be made.
#include <cstdint>

#include "Base/Vectores.h"

class ZonaSeleccion;

// A doorway panel across its owner's facing: height, widths to the right and the left, vertical
// and back offsets, facing angle and whether it hides when seen from behind.
struct TZonaLinExtru {
  float fAltura = 0.0f;
  float fAnchoDer = 0.0f, fAnchoIzq = 0.0f;
  float fDespZ = 0.0f, fDespAtras = 0.0f;
  uint32_t aAngulo = 0;
  bool bOcultarInvertido = false;
};

struct TServiciosZonas {
  // A "Charco" zone of that radius fixed at the position, in the scenario.
  ZonaSeleccion* (*fnCreaZonaCharco)(int32_t iRadio, const TVector3& vPos, int32_t iEscenario) = nullptr;
  // A "LinExtru" zone.
  ZonaSeleccion* (*fnCreaZonaLinExtru)(const TZonaLinExtru& z) = nullptr;

  bool Completo() const { return fnCreaZonaCharco && fnCreaZonaLinExtru; }
};

extern TServiciosZonas g_ServiciosZonas;
