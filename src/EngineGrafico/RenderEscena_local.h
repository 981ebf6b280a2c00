#pragma once
// What the scene renderer's two files share: its profiler sections and the entity lists of a draw.
#include "Base/Lista.h"
#include "EngineGrafico/RenderEscena.h"
#include "Utils/Profiler.h"

namespace render_escena {

// The renderer's profiler section of that name (made on first use, under one root), or null
// while the profiler is not set up.
CSeccionPerfil* Seccion(const char* szNombre);

// Times its scope under a named section.
struct Tramo {
  CSeccionPerfil* s;
  explicit Tramo(const char* n) : s(Seccion(n)) { g_Profiler.Begin(s); }
  ~Tramo() { g_Profiler.End(s); }
  Tramo(const Tramo&) = delete;
  Tramo& operator=(const Tramo&) = delete;
};

template <class F>
void PorEntidad(CLista<GEEntidadVisual*>& l, F f) {
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) f(*n->m_Elemento);
}

}  // namespace render_escena

// The entity lists of one draw: the scene's own, or temporary ones merged with additional scenes.
struct GERenderEscena::Listas {
  CLista<GEEntidadVisual*> bichos, preferentes, quesitos, focos, fondo;
  CLista<GEEntidadVisual*>*pBichos = nullptr, *pPreferentes = nullptr, *pQuesitos = nullptr, *pFocos = nullptr,
  *pFondo = nullptr;
};
