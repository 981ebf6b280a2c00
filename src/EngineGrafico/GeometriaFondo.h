#pragma once
// GEGeometriaFondo: the 3D geometry of one real 3D scenario background, loaded from its ".mbi"
// file (full layout "NIBM" with float data and one block "Base", or compact layout "1IBM" with
// 16-bit data and a block table): vertices, textured polygons with their face normals, named
// blocks with a mask of visible blocks, and the materials. Dibuja renders the visible blocks
// through a camera into a GEBufferRender3D. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Poligono3D.h"
#include "EngineGrafico/Rect.h"

class CStream;
class GEBufferRender3D;
class GEFiltroColor;

struct TBloqueGeometria {
  char szNombre[32] = {};  // NUL-terminated
  float x = 0, y = 0, z = 0;
  uint16_t uPrimero = 0, uFin = 0;  // polygons [uPrimero, uFin)
};

// What a draw needs of the camera (its 3 × 3 rows m0..m8 and translation): screen x = (m0, m1, m2)·P
// + tx, screen y = (m6, m7, m8)·P + ty, depth = tz − (m3·X + m4·Y − m5·Z); all times the zoom.
struct TCamaraGeometria {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  float tx = 0, ty = 0, tz = 0;
};

// The renderer's settings for background geometry: texture filter level 0..3, draw mode, and the
// flat-colour debug view. Process-wide; the scene renderer sets them before drawing.
struct TAjustesGeometria {
  uint32_t uNivelFiltro = 0;
  uint32_t uModo = 1;
  bool bColorPlano = false;
};

class GEGeometriaFondo {
 public:
  GEGeometriaFondo();
  ~GEGeometriaFondo();
  GEGeometriaFondo(const GEGeometriaFondo&) = delete;
  GEGeometriaFondo& operator=(const GEGeometriaFondo&) = delete;

  // Opens the file through the file system, frees what was held, loads and closes. filtro (not
  // owned, may be null) gives every palette a filtered second row; every coordinate is multiplied
  // by escala. 0 when loaded; otherwise the loader's code, with nothing held.
  int32_t Carga(const char* szFichero, const GEFiltroColor* pFiltro, float fEscala);
  // The loader on an open stream (same contract): 1 no stream, bad magic, no memory, a short read
  // of counts, vertices, blocks or materials, 64 blocks or more, a refused material, a vertex index
  // ≥ V or ≥ 32768, a material ≥ M, a block end > P or P > 65535; 5 no magic; from the polygon
  // reader 5, 6, 7, 8.
  int32_t CargaDeStream(CStream* pStream, const GEFiltroColor* pFiltro, float fEscala);
  // Frees everything; nothing when not loaded.
  void Libera();

  bool EstaCargada() const { return m_pVertices != nullptr; }
  // The first block with this name (case-insensitive), or −1 (also when not loaded).
  int32_t BuscaBloque(const char* szNombre) const;
  // The block whose position is nearest to the point (the lower index on ties), or −1.
  int32_t BloqueMasCercano(float x, float y, float z) const;
  // The blocks standing over a point (bit b for block b): those with a polygon that is not
  // upright whose outline, seen from above, holds the point and which passes more than
  // `fMargen` above it there (a roof or an upper floor over a unit). 0 when not loaded.
  uint64_t BloquesSobre(const TVector3& p, float fMargen) const;
  // The visible-block words as one mask (bit b: block b is drawn), and the reverse.
  uint64_t GetBloquesVisibles() const { return uint64_t(m_uBloquesVisibles1) << 32 | m_uBloquesVisibles0; }
  void SetBloquesVisibles(uint64_t u) { m_uBloquesVisibles0 = uint32_t(u), m_uBloquesVisibles1 = uint32_t(u >> 32); }

  // Renders the visible blocks into the target. clip: x, y, width, height in unzoomed screen
  // units (width or height 0: no clipping). filtrada: draw with the filtered palette row; segundo:
  // also draw the other row into the second colour buffer (both only when the palettes hold a
  // filtered row). Nothing in view frees the target and succeeds. 0, or 1 when the target's
  // buffers cannot be had (the target is then freed).
  int32_t Dibuja(const TCamaraGeometria& cam, GEBufferRender3D& t, const TRect& clip, bool filtrada, bool segundo,
                 float zoom, float escala, uint16_t colorFondo);

  // The first half of Dibuja (transform, cull by block and face, clip, sort), kept until the
  // next Dibuja or Libera. False when nothing passed the face test or memory is short.
  bool ProyectaYOrdena(const TCamaraGeometria& cam, const TRect& clip, float zoom);
  // Polygons listed by the last ProyectaYOrdena.
  uint32_t GetNumListados() const;
  // The last ProyectaYOrdena left polygons out by its clip: its target holds only part of the
  // geometry (the rest was not drawn).
  bool UltimoRecortado() const { return m_bUltimoRecortado; }
  // The screen rectangle at zoom 1 of what a draw through the camera would cover (the polygons of
  // the visible blocks that face it), without drawing. False when nothing would be drawn.
  bool Extension(const TCamaraGeometria& cam, TRect& r) const;

  static TAjustesGeometria& Ajustes();

  // Read-only views for the renderer, tools and tests.
  uint32_t GetNumVertices() const { return m_uNumVertices; }
  uint32_t GetNumPoligonos() const { return m_uNumPoligonos; }
  uint32_t GetNumBloques() const { return m_uNumBloques; }
  const TVector3* GetVertices() const { return m_pVertices.get(); }
  const TVector3* GetNormales() const { return m_pNormales.get(); }
  const GEPoligono3D* GetPoligonos() const { return m_pPoligonos.get(); }
  const TBloqueGeometria* GetBloques() const { return m_pBloques.get(); }
  GEContenedorMateriales& GetMateriales() { return m_Materiales; }
  bool TieneFiltro() const { return m_bFiltro; }

  bool m_bFiltro = false;
  float m_fZoom = 1;
  uint32_t m_uBloquesVisibles0 = 0;   // bit b: block b is drawn
  uint32_t m_uBloquesVisibles1 = 0;   // bit b − 32: block b is drawn
  TVector3 m_vDirVista{0, 0, 0};
  TVector3 m_vInvDirVista{0, 0, 0};

 private:
  struct Carga_;
  friend struct Carga_;
  struct TDibujo;  // what one draw works on

  int32_t Rasteriza(const TCamaraGeometria& cam, GEBufferRender3D& t, bool filtrada, bool segundo, float escala,
                    uint16_t colorFondo);

  uint32_t m_uNumVertices = 0;
  uint32_t m_uNumPoligonos = 0;
  std::unique_ptr<TVector3[]> m_pVertices;
  std::unique_ptr<TVector3[]> m_pNormales;
  std::unique_ptr<GEPoligono3D[]> m_pPoligonos;
  GEPoolPoligonos m_Pools;
  uint32_t m_uNumBloques = 0;
  std::unique_ptr<TBloqueGeometria[]> m_pBloques;
  GEContenedorMateriales m_Materiales;
  std::unique_ptr<TDibujo> m_pDibujo;
  bool m_bUltimoRecortado = false;
};
