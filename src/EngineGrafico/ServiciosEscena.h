#pragma once
// What the scene code asks of higher layers (preferences, load progress, the scenario manager's
// additional-scene test, the world's weather object). src/Main fills it at start-up
// (ConectaServiciosEscena); every caller tests each slot for null.
#include <cstdint>

#include "Base/Vectores.h"

class CClima;
struct TArcoEscenaAdicional;

struct TServiciosEscena {
  // Preference GESTION_DINAMICA_VOLSCOMP: scenery comparables made lazily (default off).
  bool (*fnGestionDinamicaVolsComp)() = nullptr;
  // Preference AVISA_LIMITE_MASCARAS_SOBREPASADO: a full mask list writes a warning (default off).
  bool (*fnAvisaLimiteMascaras)() = nullptr;
  // Passes a load percentage to the load-progress display.
  void (*fnInformaProgresoCarga)(int32_t iPorcentaje) = nullptr;
  // Whether an entity at `pos` belongs to the additional scene whose record this is; true for an
  // inactive record.
  bool (*fnContienePunto)(const TArcoEscenaAdicional* pRegistro, const TVector3& pos) = nullptr;
  // The world's weather object: its kind (1 snow, 2 rain) and its per-frame step. Filled by the
  // world once it exists; a scene without them has no weather.
  int32_t (*fnTipoClima)(const CClima* pClima) = nullptr;
  void (*fnActualizaClima)(CClima* pClima) = nullptr;
  // Appends a line to the world's debug lines (colour 0xRRGGBB); 1 when the list is full. Filled
  // by the world once it exists; the model visual traces skeletons with it.
  int32_t (*fnAnadeLineaDepuracion)(const TVector3& a, const TVector3& b, uint32_t uColor) = nullptr;

  // Every slot that start-up fills (the weather and debug-line ones come with the world).
  bool Completo() const {
    return fnGestionDinamicaVolsComp && fnAvisaLimiteMascaras && fnInformaProgresoCarga && fnContienePunto;
  }
};

extern TServiciosEscena g_ServiciosEscena;

// What the renderer reads of an additional scene's record (the scenario manager's record derives
// from it): while active, the scene shows only for camera rotations in [uDesde, uHasta] (binary
// angles compared unsigned; from > to wraps through 0).
struct TArcoEscenaAdicional {
  uint8_t bActivo = 0;
  uint32_t uDesde = 0, uHasta = 0;
};
