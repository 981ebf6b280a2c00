#pragma once
// GERenderEscena: the scene renderer of one world viewer. It holds the viewer's camera and the
// view parameters that turn camera-plane coordinates into viewer pixels (a camera-plane point p
// goes to ((p.x - m_fOrigenX) * m_fZoom, (p.y - m_fOrigenY) * m_fZoom)), owns the background cell
// cache of a pre-drawn scenario and the weather layers, and draws each frame: the background, then
// the entity lists in their fixed order, each entity hidden where scenery stands in front of it.
//
// The world viewer writes m_iAncho, m_iAlto, m_fAnchoCamara, m_fAltoCamara, m_fOrigenX,
// m_fOrigenY, m_fZoom, m_fInvZoom and m_uFlags directly, keeping m_fInvZoom = 1 / m_fZoom and the
// camera size = pixel size * m_fInvZoom.
#include <cstdint>
#include <memory>

#include "Base/ArrayDin.h"
#include "Base/Lista.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/BufferRender3D.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/ListaMascaras.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/Visual.h"

class GEBitmap;
class GEBitmapAgua;
class GECacheFondo;
class GEContextoGrafico;
class GEEntidadVisual;
class GEFondo3D;
class GEGrafico;
class GEGrupoMascaras;
class GEHuella;
class GELluvia;
class GENieve;
class GEVista3D;
class GEVistaFondo;

// Options of one draw (all clear when none is given).
struct TOpcionesRender {
  static constexpr uint32_t LISTA_SIN_ORDEN = 1;  // preferred and creature lists in list order
  static constexpr uint32_t SIN_FONDO = 2;        // the viewer is filled black (2D) or the scene colour (3D)
  static constexpr uint32_t SIN_ENTIDADES = 4;    // no entity pass at all
  static constexpr uint32_t SIN_MASCARAS = 8;     // entities drawn without scenery masks
  uint32_t uFlags = 0;
};

class GERenderEscena {
 public:
  static constexpr uint32_t FLAGS_INICIALES = 0x108;
  static constexpr uint32_t FLAG_FONDO_MEZCLADO = 0x1000;
  static constexpr uint32_t FLAG_DESACTIVADO = 0x10000;
  static constexpr int32_t CAPACIDAD_MASCARAS = 20;
  static constexpr uint32_t DENSIDAD_CLIMA = 256;  // viewer pixels per snow flake or rain drop

  GERenderEscena();
  virtual ~GERenderEscena();
  GERenderEscena(const GERenderEscena&) = delete;
  GERenderEscena& operator=(const GERenderEscena&) = delete;

  // --- Life and set-up ---
  int32_t Init(GEFondo3D* pEscena);
  void Libera();
  void SetCamara(uint32_t uRotacion, uint32_t uInclinacion, const TVector2& vOffset);
  // Shows a camera view of the scene (loading it when needed), or none.
  void SetVista(GEVistaFondo* pVista);
  void SetVista3D(GEVista3D* pVista);
  void SetEscala3D(float s);

  // --- Coordinates ---
  TPunto2F MundoAVisor(const TVector3& p) const;
  TVectorI2 MundoAVisorEntero(const TVector3& p) const;
  TVector3 VisorAMundo(const TPunto2F& px, float z) const;
  TVector3 VisorAMundoEntero(const TVectorI2& px, float z) const;
  TVector3 GetPosCentro() const;
  void Centra(const TVector3& p);
  TRectVista GetRectVisor() const;
  TRegistroVisor GetRegistroVisor() const { return {m_iRotacion, m_iInclinacion, &m_Camara}; }
  TParametrosVista GetParametrosVista() const { return {m_fOrigenX, m_fOrigenY, m_fZoom}; }
  // 0 at zoom >= 0.66, 1 down to 0.33, 2 below.
  int32_t NivelDetalle() const;
  // The limit of the view in camera units: for a pre-drawn background {0, 0, picture width,
  // picture height} of the current view at scale 1.0; for a 3D background the rectangle of the
  // last RefrescaVista3D; all zero when unknown.
  TRect GetRectLimite() const;
  // Recomputes the 3D view's limit rectangle from the scene's extent and the base scale.
  void RefrescaVista3D();

  // --- Background state ---
  bool FondoListo() const;
  bool TieneNivel(uint32_t uZoom) const;
  // Whether the background of the scene can be copied under a polygon: the cell cache is set up
  // (pre-drawn), or the 3D target holds its second picture (real 3D).
  virtual bool FondoCargado() const;
  // The background picture's rectangle {0, 0, width, height} in pixels, or all zero.
  void GetTamanoFondo(TRect& r) const;
  // The "Calc 3D" step alone, for callers that need the 3D background before the draw.
  void Prepara3D(const TOpcionesRender* pOpciones);

  // --- Per frame ---
  // The scene's per-frame set-up: view number v of the frame; `bPrimero` when this renderer is the
  // first of the frame to show its view (it prepares the entities).
  void PreparaDibujo(int32_t v, bool bPrimero);
  void ActualizaClima();
  void Draw(GEContextoGrafico* pContexto, const TOpcionesRender* pOpciones);

  // The renderer inside Draw, or null. Draw sets it and clears it.
  static GERenderEscena* GetRenderEnDibujo();
  static void SetRenderEnDibujo(GERenderEscena* pRender);

  // Developer views laid over the viewer (into a sub-context of its size): every scenery volume
  // of the scene; the creatures and the preferred entities with their volumes, numbered in depth
  // order; the masks of the current view.
  void DibujaVolumenesEscenario(GEContextoGrafico* pContexto);
  void DibujaOrdenEntidades(GEContextoGrafico* pContexto);
  void DibujaMascaras(GEContextoGrafico* pContexto);
  // One entity of the scene drawn again over the viewer without scenery masks (the developer
  // traces' depth-sorted solids draw the entities among them): it must have been prepared by this
  // frame's scene draw.
  void DibujaEntidadSuelta(GEContextoGrafico* pContexto, GEEntidadVisual& e);

  // Copies the background whose top-left corner is (x, y) (camera-plane units: the view picture's
  // pixels at full level) into the 16-bit buffer: w pixels per row, h rows, buffer row i from
  // background row y + i; what lies outside the background is left as it was. Pre-drawn: the
  // cells (filtro: their filtered colours), then the water of the view of the renderer being
  // drawn (none outside a draw); real 3D: the target's second picture. The buffer must hold
  // w × h pixels in rows of w (a bitmap of that size); nothing is copied otherwise.
  virtual void CopiaFondo(GEBitmap* pBuffer, int32_t x, int32_t y, int32_t w, int32_t h, int32_t filtro);
  // The same sampled from (x, y) with `paso` (16.16) background pixels between buffer pixels
  // and between buffer rows.
  virtual void CopiaFondoEscalado(GEBitmap* pBuffer, float x, float y, int32_t w, int32_t h, uint32_t paso);

  GEListaMascaras m_MascarasEntidad;
  CArrayDin<GEGrupoMascaras*> m_aMascarasCandidatas;
  GEFondo3D* m_pEscena = nullptr;
  uint32_t m_iRotacion = 0, m_iInclinacion = 0x40000000u;
  float m_fOffsetX = 0, m_fOffsetY = 0;
  GECamara m_Camara;
  float m_fOrigenX = 0, m_fOrigenY = 0;
  float m_fZoom = 1, m_fInvZoom = 1;
  float m_fEscala3D = 1, m_fInvEscala3D = 1;
  int32_t m_iAncho = 0, m_iAlto = 0;
  float m_fAnchoCamara = 0, m_fAltoCamara = 0;
  GEVistaFondo* m_pVistaCamara = nullptr;
  GEVista3D* m_pCamara3D = nullptr;
  uint32_t m_uFlags = FLAGS_INICIALES;
  TRect m_rLimite3D{};
  int32_t m_iVista = 0;
  GEBufferRender3D m_Buffer3D;
  // The scene's geometry stamp m_Buffer3D was drawn with: a new one (blocks cut away or shown
  // again) draws it anew.
  uint32_t m_uSelloGeometria = 0;
  // What m_Buffer3D was drawn for (camera-plane units) when its draw left part of the geometry
  // out: a view that leaves it draws it anew. Empty when the buffer holds the whole geometry.
  TRect m_rDibujado3D{};
  // What else m_Buffer3D's picture depends on, as it was drawn: a forced redraw (the viewer asks for
  // one on every scroll step) with all of it unchanged would draw the same picture again.
  struct TClaveDibujo3D {
    GECamara camara;
    float fEscala = 0, fInvEscala = 0;
    uint32_t uAjustes = 0, uColorFondo = 0;
    bool bFiltro = false, bSegundo = false;
  };
  TClaveDibujo3D m_ClaveDibujo3D;
  bool m_bUsaCache = false;
  std::unique_ptr<GECacheFondo> m_pCache;
  bool m_bFocos = false;
  std::unique_ptr<GENieve> m_pNieve;
  std::unique_ptr<GELluvia> m_pLluvia;

 private:
  struct Listas;
  void Draw2D(GEContextoGrafico* pContexto, const TOpcionesRender& opc);
  void Draw3D(GEContextoGrafico* pContexto, const TOpcionesRender& opc);
  // The 3D target of this frame: the 3D view's own, or m_Buffer3D drawn when asked to or unprepared.
  GEBufferRender3D* Calcula3D(const TRectVista& rVisor);
  static TRect AlrededorDe(const TRectVista& r);
  bool FueraDeLoDibujado(const TRectVista& r) const;
  // Draws the scene's geometry into m_Buffer3D for the clip and notes what it holds.
  void DibujaGeometria3D(const TRect& clip, bool bSegundo);
  TClaveDibujo3D ClaveDibujo3D(bool bSegundo) const;
  bool MismoDibujo3D(const TClaveDibujo3D& k) const;
  void PasaAjustesGeometria() const;
  void PasaAjustesModelo() const;
  // pImagen: the picture drawn without the cell cache (the view's, or a 3D target's colour buffer).
  void DibujaFondo(GEContextoGrafico& ctx, GEGrafico* pImagen, float ox, float oy);
  void FundeListas(Listas& l);
  // t: the 3D target whose depth hides the entities (null: drawn as in the 2D sequence).
  void DibujaLista(GEContextoGrafico& ctx, const TRegistroVisor& visor, const TRectVista& rVisor,
                   CLista<GEEntidadVisual*>& lista, bool bOrdenada, bool bMascaras, int32_t iDetalle,
                   GEBufferRender3D* t = nullptr);
  void DibujaEntidad(const TRectVista& rVisor, GEContextoGrafico& ctx, const TRegistroVisor& visor, bool bMascaras,
                     GEEntidadVisual& e, int32_t iDetalle);
  void DibujaEntidad3D(GEContextoGrafico& ctx, GEBufferRender3D& t, const TRegistroVisor& visor, bool bMascaras,
                       GEEntidadVisual& e, int32_t iDetalle);
  void DibujaPegotes(GEContextoGrafico& ctx);
  void DibujaHuellas(GEContextoGrafico& ctx, const TRegistroVisor& visor);
  void DibujaHuella(GEContextoGrafico& ctx, const TRegistroVisor& visor, int32_t v, GEHuella& f);
  void DibujaClima(GEContextoGrafico& ctx);
  bool ArcoAdmite(const struct TArcoEscenaAdicional* pArco) const;
  TRegistroEscala m_Escala{0, 1, 1};
};
