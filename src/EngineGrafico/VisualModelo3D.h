#pragma once
// GEVisualModelo3D: the visual (kind 4) that shows an animated 3D model in a scene. For each view
// it renders the model once into the shared off-screen model buffer, turns the buffer into a
// run-length image held by an element of its rendered-image cache, and draws that image scaled
// to the viewer's zoom and cut by the scenery masks. An image is reused while its key (pose,
// angles, light) holds and redrawn at half resolution per level of detail. Up to eight visuals
// may form a tree (children drawn into the same buffer); an optional silhouette visual gets the
// outline of the image. Main thread only: every model visual renders through one set of shared
// work slots and one model buffer.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Visual.h"

class GEBitmap;
class GECacheImagenes3D;
class GEGraficoCache;
class GEControladorHuesos;
class GEImagenCache3D;
class GEReproductorAnimacion;
class GEVisualSilueta;
struct GEEstadoModelo3D;
struct TPeticionImagen3D;

class GEVisualModelo3D : public GEVisual {
 public:
  static constexpr int32_t TIPO = 4;
  static constexpr uint32_t MAX_ARBOL = 8;
  // Effect modes: which kind of image cache the visual keeps.
  static constexpr int32_t EFECTO_PRIMERO = 0, EFECTO_ALTERNO = 1, EFECTO_NINGUNO = 2;
  static constexpr int32_t MAXIMO_DEFECTO = 8;

  GEVisualModelo3D();
  ~GEVisualModelo3D() override;

  // Releases, base set-up, no children, parent, player or controller, effect mode 2 with (8, 0)
  // (the cache is kept only when it already was of that kind). 0; kind 4.
  int32_t Init();
  void Libera() override;

  // Attaches a child drawn with this visual; false when this one is not set up, the child is null,
  // already has a parent, is this visual or one of its ancestors, 8 children are attached or the
  // tree of the root would exceed 8 visuals.
  bool AnadeHijo(GEVisualModelo3D* pHijo);
  // False when it is not a child of this one; else the last child takes its place.
  bool QuitaHijo(GEVisualModelo3D* pHijo);

  bool QuitaEfecto() override;
  bool PonEfecto(uint32_t a, uint32_t b) override;
  bool PonEfectoAlterno(uint32_t a, uint32_t b) override;
  void CreaCacheVistas() override;
  void LiberaCacheVistas() override;
  // Kept for the owner's running animation; no drawing of ours blurs yet.
  bool SetMotionBlur(bool b) override {
    m_bMotionBlur = b;
    return true;
  }
  bool GetMotionBlur() const { return m_bMotionBlur; }
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  bool GetRect(TRectVista& rect, int32_t iVista) const override;
  bool GetRectEscalado(TRectVista& rect, int32_t iVista) const override;
  // Renders the view's image unless its cache element already holds it, and computes the view's
  // rectangles. True when the image is ready.
  bool PreparaDibujo(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor,
                     const TParametrosVista& vista, int32_t iDetalle, bool bOtroEscenario) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

  // The model and its pose come from the player (not owned); the controller (not owned, may be
  // null) poses bones and scrolls textures.
  void SetReproductor(GEReproductorAnimacion* p) { m_pReproductor = p; }
  void SetControlador(GEControladorHuesos* p) { m_pControlador = p; }
  GEControladorHuesos* GetControlador() const { return m_pControlador; }
  void SetSilueta(GEVisualSilueta* p) { m_pSilueta = p; }
  // The outline of what the scenery hides of the figure (a squad member behind a wall or under a
  // roof), in one colour: view state, owned by this visual, rebuilt from its image with each
  // preparation and drawn right after it. Off with false.
  void SetContornoOculto(bool bActivo, uint8_t r, uint8_t g, uint8_t b);
  const GEVisualSilueta* GetContornoOculto() const { return m_pContornoOculto.get(); }
  GEReproductorAnimacion* GetReproductor() const { return m_pReproductor; }
  GEVisualModelo3D* GetPadre() const { return m_pPadre; }
  uint32_t GetNumHijos() const { return m_uNumHijos; }
  GEVisualModelo3D* GetHijo(uint32_t i) const { return i < m_uNumHijos ? m_apHijos[i] : nullptr; }
  int32_t GetTamArbol() const { return m_iTamArbol; }
  // The do-not-draw flag (set by the owner; each projection clears it).
  void SetNoDibujar(bool b) { m_bFlag1 = b ? 1 : 0; }
  bool GetNoDibujar() const { return m_bFlag1 != 0; }
  void SetPerspectiva(bool b) { m_bFlag2 = b ? 1 : 0; }
  // Hidden with its owner's entity: as a child it is left out of its parent's picture (a hidden
  // rider's own position is not kept up, so it would stretch the picture to a stale point).
  void SetOculto(bool b) { m_bOculto = b; }
  bool EstaOculto() const { return m_bOculto; }
  // The view's image (null when the view has no element or it holds nothing).
  const GEGraficoCache* GetImagen(int32_t iVista) const;
  // Images rendered by this visual since it was made (a reused image renders nothing).
  uint32_t GetNumRenderizados() const { return m_uNumRenderizados; }
  // Visuals set up at the moment (they share the work slots and the model buffer).
  static uint32_t GetNumInicializados();

  TVector3 m_vPosOjo{0, 0, 0};
  float m_fEscala = 1, m_fInvEscala = 1;
  GEVisualSilueta* m_pSilueta = nullptr;  // not owned
  int32_t m_iAngulo = 0;
  TVector3 m_vPos{0, 0, 0};
  std::unique_ptr<GECacheImagenes3D> m_pCache;
  GEImagenCache3D* m_apElementos[NUM_VISTAS] = {};
  int32_t m_iModoEfecto = EFECTO_NINGUNO;
  int32_t m_aParametrosCache[2] = {MAXIMO_DEFECTO, 0};  // maximum element count, value
  int32_t m_iCuentaDesuso = 0;

 private:
  struct TDibujo;
  struct TGuardado;

  // Releases the view's element: one use less, its image dropped when none is left.
  void SueltaElemento(int32_t v);
  bool CambiaEfecto(int32_t iModo, int32_t a, int32_t b);
  // Poses, projects and rasterises the tree into the element's image at level t.
  void Renderiza(GEImagenCache3D& e, const TRegistroVisor& visor, const TPunto2F& pantalla, float px, float py,
                 int32_t t, GEControladorHuesos* pControlador);
  // Poses and projects this visual and its descendants into the shared slots from `slot` on.
  void PosaYProyecta(TDibujo& d, uint32_t& slot, GEControladorHuesos* pControlador);
  void Rasteriza(TDibujo& d, uint32_t& slot, GEControladorHuesos* pControlador);
  void CalculaRects(int32_t v, float px, float py, int32_t t);
  void DibujaImagen(GEContextoGrafico* ctx, int32_t v, const TParametrosVista& vista, GEFuenteMascara* pMascara);
  void AjustaArbol(int32_t iDelta);

  GEVisualModelo3D* m_pPadre = nullptr;
  uint32_t m_uNumHijos = 0;
  int32_t m_iTamArbol = 1;
  GEVisualModelo3D* m_apHijos[MAX_ARBOL] = {};
  GEReproductorAnimacion* m_pReproductor = nullptr;
  GEControladorHuesos* m_pControlador = nullptr;
  std::unique_ptr<TGuardado[]> m_pGuardados;  // save-under bitmaps, one per view
  int32_t m_aNivelVista[NUM_VISTAS] = {};
  uint32_t m_uNumRenderizados = 0;
  bool m_bContado = false;  // counted among the visuals set up
  bool m_bMotionBlur = false;
  bool m_bOculto = false;
  std::unique_ptr<GEVisualSilueta> m_pContornoOculto;
};
