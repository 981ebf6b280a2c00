#pragma once
// What the engine's developer drawings ask of the developer tools. src/Main fills the slots at
// start-up; every caller tests each slot for null.
#include <cstdint>

#include "EngineGrafico/Visual.h"

class GEContextoGrafico;
class GEEntidadVisual;

struct TServiciosDesarrollo {
  // Draws one visual entity in a world viewer (opaque here) through its scene renderer, given the
  // viewer's world rectangle and render record.
  void (*fnDibujaEntidadEnVisor)(void* pVisor, GEContextoGrafico* pContexto, const TRectVista& rVisor,
                                 const TRegistroVisor& info, GEEntidadVisual* pEntidad) = nullptr;

  bool Completo() const { return fnDibujaEntidadEnVisor != nullptr; }
};

extern TServiciosDesarrollo g_ServiciosDesarrollo;
