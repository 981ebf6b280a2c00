#pragma once
// What the renderer's own files share.
#include "Base/Lista.h"
#include "EngineGrafico/RenderEscena.h"

// The entity lists of one draw: the scene's own, or temporary ones merged with additional scenes.
struct GERenderEscena::Listas {
  CLista<GEEntidadVisual*> bichos, preferentes, quesitos, focos, fondo;
  CLista<GEEntidadVisual*>*pBichos = nullptr, *pPreferentes = nullptr, *pQuesitos = nullptr, *pFocos = nullptr,
  *pFondo = nullptr;
};
