#pragma once
// What the raster core needs of the 3D background scenery: the program-wide current background
// scene, whether it offers depth-tested drawing and its renderer, which paints the background
// under light spots. The background subsystem derives its scenes from this.
// STAND-IN(subsystem 5): only what the raster core asks of the background scene.
class GERenderEscena;

class GEFondo3D {
 public:
  virtual ~GEFondo3D() = default;

  // False without a scene; otherwise the scene's own answer.
  static bool HayProfundidad(const GEFondo3D* pEscena) { return pEscena && pEscena->TieneProfundidad(); }
  // The current scene, or null (not owned).
  static GEFondo3D* GetEscenaActual();
  static void SetEscenaActual(GEFondo3D* pEscena);

  virtual bool TieneProfundidad() const = 0;
  // The renderer that paints this scene's background; may be null.
  virtual GERenderEscena* GetRender() = 0;
};
