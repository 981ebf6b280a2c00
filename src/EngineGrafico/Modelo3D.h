#pragma once
// GEModelo3D: the drawable part of a 3D animation file, its skeleton of mesh objects and its
// materials, and the pipeline that poses, projects and rasterises one mesh object of one model
// instance: TransformaMallas, Proyecta, CalculaProfundidad, PreparaBufferModelo3D (BufferModelo3D.h)
// and Rasteriza, run in that order. The materials of every model live in one shared container,
// where identical materials of different models become one; it is emptied when the last model
// holding a skeleton is freed. Main thread only (the rasterisers' span state is shared).
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/EstadoModelo3D.h"

class CStream;
class GEBufferModelo3D;
class GEContenedorMateriales;
class GEControladorHuesos;
class GEEsqueleto;
class GEFiltroColor;
struct TCamaraGeometria;

class GEModelo3D {
 public:
  GEModelo3D() = default;
  // Out of line: the skeleton is only declared here.
  ~GEModelo3D();
  GEModelo3D(const GEModelo3D&) = delete;
  GEModelo3D& operator=(const GEModelo3D&) = delete;

  // Clears every field (no skeleton, no materials, no remap, root values 0); frees nothing.
  void Init();
  // When a skeleton is held: frees it, leaves the shared container (emptied when this was the
  // last model holding a skeleton) and frees the remap.
  void Libera();
  // Frees the current skeleton as Libera does, takes the new one and joins the shared container.
  void SetEsqueleto(std::unique_ptr<GEEsqueleto> pEsqueleto);
  // The flags word of bone b (bit 0 upright, bit 1 facing the screen); nothing without it.
  void SetFlagsHueso(uint32_t b, uint32_t uFlags);

  // Poses the bones from the state's tracks (blending the two when both are given) for mesh
  // object `objeto` (−1: every bone of the state's mask) into the records, through the controller
  // for the bones it claims. 0; 1 for a null state, no skeleton or an object out of range;
  // otherwise the records' preparation result.
  int32_t TransformaMallas(const GEEstadoModelo3D* pEstado, GEDatosRenderModelo& datos, GEControladorHuesos* pControlador,
                           int32_t objeto);
  // Projects object `objeto` through the camera (rows m0..m8 and translation), optionally flattened
  // along the light as a shadow (anguloOffset: the binary angle subtracted from the light angle) and
  // optionally in perspective (both eye values given). Vertices of unposed bones become hidden.
  // 0 when at least one vertex was projected; 1 otherwise or when a vertex fails the perspective test.
  int32_t Proyecta(const GEEstadoModelo3D* pEstado, const GEDatosRenderModelo& datos, GEProyeccionModelo3D& proy,
                   int32_t objeto, const TCamaraGeometria& cam, uint32_t anguloOffset, bool bSombra,
                   const TVector3* pOffsetOjo, bool bPerspectiva, const TVector3* pPosOjo);
  // The packed depth word of each projected vertex over the depth range [min.z, max.z] (a zero
  // range counts as 1). 0, or 1 without skeleton, object or projected vertices.
  int32_t CalculaProfundidad(const TVector3& vMin, const TVector3& vMax, const GEEstadoModelo3D* pEstado,
                             const GEDatosRenderModelo& datos, GEProyeccionModelo3D& proy, int32_t objeto);
  // Fills the polygons of `objeto` into the buffer with palette row `fila`, then those of
  // `objetoSombra` (whose vertices are in pSombra) in the shadow colour behind everything drawn.
  // The provider (may be null) scrolls textures. A polygon with a hidden corner, or one outside the
  // buffer (size it to both projections), is not drawn. 0, or 1 without skeleton or buffer.
  int32_t Rasteriza(uint32_t fila, const GEEstadoModelo3D* pEstado, const GEProyeccionModelo3D& proy,
                    const GEProyeccionModelo3D* pSombra, GEBufferModelo3D& buffer, int32_t objeto, int32_t objetoSombra,
                    const GEControladorHuesos* pProveedor);

  GEEsqueleto* GetEsqueleto() { return m_pEsqueleto.get(); }
  const GEEsqueleto* GetEsqueleto() const { return m_pEsqueleto.get(); }
  GEContenedorMateriales* GetMateriales() const { return m_pMateriales; }
  // Container index of file material i, −1 for an entry without a material.
  int32_t GetRemapeo(uint32_t i) const { return i < m_uNumRemapeo ? m_pRemapeo[i] : -1; }
  uint32_t GetNumRemapeo() const { return m_uNumRemapeo; }

  // Gives file material i the w × h (powers of two up to 256) 8-bit picture and its 768 palette
  // bytes: in its own texels when the size is the material's, else in new texels of its container.
  // The palette's rows are computed again (with the mission's filters while a world exists). 0; 1
  // for a missing material, a bad size or no texels to be had (the material is left as it was).
  int32_t CambiaTextura(uint32_t i, const uint8_t* pPixels, uint32_t w, uint32_t h, const uint8_t* pPaleta);

  static GEContenedorMateriales& ContenedorCompartido();
  // Models that hold a skeleton.
  static uint32_t NumModelosCompartidos();
  static TAjustesModelo3D& Ajustes();

  float m_vPivoteRaiz[3] = {};    // bone 0's rest position
  float m_vPosicionRaiz[3] = {};  // bone 0's world position after the last TransformaMallas

 private:
  friend class GELectorModelo3D;

  std::unique_ptr<GEEsqueleto> m_pEsqueleto;
  GEContenedorMateriales* m_pMateriales = nullptr;  // the shared container, not owned
  std::unique_ptr<int32_t[]> m_pRemapeo;
  uint32_t m_uNumRemapeo = 0;
};

// Reads the model section of an animation file: the materials (merged into the shared container)
// and the skeleton block.
class GELectorModelo3D {
 public:
  // Filters: the running mission's three palette filters, all or none. 0; 2 without a stream,
  // 3 without a model. Nothing is owned.
  int32_t Init(CStream* pStream, GEModelo3D* pModelo, float fEscala, const GEFiltroColor* f1, const GEFiltroColor* f2,
               const GEFiltroColor* f3);
  // Reads with the file's version key. 0; 1 without stream, model or version; 4 a short entry
  // count; 7 a material entry that cannot be read or placed (a size that is not a power of two up
  // to 256 included); 6 a failed skeleton. On failure the model's data is freed.
  int32_t Lee(uint32_t uVersion);

 private:
  int32_t LeeMateriales(bool bNombres);
  int32_t LeeMaterial(uint32_t i, bool bNombres);

  CStream* m_pStream = nullptr;
  GEModelo3D* m_pModelo = nullptr;
  float m_fEscala = 1;
  const GEFiltroColor* m_apFiltros[3] = {};
};
