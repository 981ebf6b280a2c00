#pragma once
// GEEntidadVisual: one thing drawn in a scene on top of the background: a position, a heading, a
// volume for depth order and an owned, ordered set of visuals. Entities are created and destroyed
// by their scene (GEFondo3D); per camera view of the frame they project once and are sorted.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Visual.h"
#include "EngineGrafico/Volumen.h"

class GECamara;
class GEContextoGrafico;
class GEFuenteMascara;

class GEEntidadVisual {
 public:
  static constexpr uint32_t FLAG_INICIALIZADA = 1;
  static constexpr uint32_t FLAG_OCULTA = 2;     // not drawn, not sorted
  static constexpr uint32_t FLAG_DIBUJABLE = 8;  // a visual answered true to the last PreparaDibujo
  static constexpr int NUM_VISTAS = GEVisual::NUM_VISTAS;

  GEEntidadVisual() = default;
  ~GEEntidadVisual() { Libera(); }
  GEEntidadVisual(const GEEntidadVisual&) = delete;
  GEEntidadVisual& operator=(const GEEntidadVisual&) = delete;

  // Fresh state with one empty visual slot. 0, or 1 when the slot cannot be had.
  int32_t Reset();
  // Deletes the visuals and comparables; not set up afterwards.
  void Libera();
  // Deletes every visual and allocates n empty slots. True when n > 0 and they could not be had
  // (the entity then has none).
  bool SetNumVisuales(uint32_t n);
  // Deletes the visual in slot i and stores the new one (ownership passes to the entity). A slot
  // past the count is a programming error: asserted, false, and the caller keeps the visual.
  bool SetVisual(GEVisual* pVisual, uint32_t i);
  // Hands back the visual of slot i (not deleted) and empties the slot; null past the count.
  GEVisual* QuitaVisual(uint32_t i);
  void LiberaComparables();

  void SetLuz(int32_t iModo) { m_iLuz = iModo; }
  void SetResaltado(bool b) { m_bResaltado = b ? 1 : 0; }
  void SetSinResaltado(bool b) { m_bSinResaltado = b ? 1 : 0; }
  // The owner stands in a light (a lamp at night, everywhere by day): the byte the highlight
  // modes read, so a lit unit keeps its palette row.
  void SetIluminada(uint8_t b) { m_bResaltado = b ? 1 : 0; }
  bool EstaIluminada() const { return m_bResaltado != 0; }
  // The owner stands in a shadow sector.
  void SetEnSombra(uint8_t b) { m_bEnSombra = b ? 1 : 0; }
  // Motion blur on or off on every visual that keeps it.
  void ActivaMotionBlur() { PonMotionBlur(true); }
  void QuitaMotionBlur() { PonMotionBlur(false); }
  void QuitaEfecto();
  void PonEfecto(uint32_t a, uint32_t b);
  void CreaCacheVistas();
  void LiberaCacheVistas();

  // Projects the volume for view v (once per frame and view): 0 visible, 1 not.
  int32_t ProyectaEnVista(int32_t v, const TRegistroVisor& visor, const TRectVista* pClip);
  // Union of the visuals' rectangles for view v; true when every visual gave one.
  bool GetRect(TRectVista& out, int32_t v) const;
  // Highlight mode, then every visual's preparation for view v.
  void Prepara(int32_t v, const TRegistroVisor& visor, const TRegistroEscala& escala);
  void PreparaDibujo(GEContextoGrafico* pContexto, int32_t v, const TRegistroVisor& visor,
                     const TParametrosVista& vista, int32_t iDetalle, bool bOtroEscenario);
  // Draws every visual that has a scaled rectangle for view v, each through the part of the mask
  // source that meets it (or with no mask).
  void Dibuja(GEContextoGrafico* pContexto, int32_t v, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara);

  // Developer marks for view v: a cross at the visual point, the volume's height, heading and
  // outline (a prism's edges bright where they face the viewer).
  void DibujaVolumen(GEContextoGrafico* pContexto, int32_t v, const TRegistroVisor& visor,
                     const TParametrosVista& vista) const;

  // Whether the entity stands in a viewer's world rectangle (GERenderEscena::GetRectVisor, camera
  // plane units): its visual point through the viewer's camera falls inside it.
  bool EnVisor(const TRectVista& rVisor, const GECamara& camara) const;

  // The highlight mode the visuals get: 0, 1 highlighted, 2 lit scene, 3 both.
  int32_t ModoResaltado() const;
  uint32_t GetNumVisuales() const { return m_uNumVisuales; }
  GEVisual* GetVisual(uint32_t i) const { return i < m_uNumVisuales ? m_apVisuales[i] : nullptr; }
  bool EstaOculta() const { return (m_uFlags & FLAG_OCULTA) != 0; }
  void SetOculta(bool b) { m_uFlags = b ? (m_uFlags | FLAG_OCULTA) : (m_uFlags & ~FLAG_OCULTA); }

  uint32_t m_uFlags = 0;
  TVector3 m_vPosVolumen{0, 0, 0};
  TVector3 m_vPosVisual{0, 0, 0};
  uint32_t m_auDatosEntidad[5] = {};  // the fifth is the scenario the entity belongs to
  int32_t m_iLuz = 0;
  uint8_t m_bResaltado = 0;
  uint8_t m_bSinResaltado = 0;
  // The owner stands in an alternative-shadow zone of its scenario (set by it every tick).
  uint8_t m_bZonaSombraAlternativa = 0;
  uint8_t m_bEnSombra = 0;
  uint32_t m_iAngulo = 0;
  GEVolumen m_Volumen;
  GEComparable* m_apComparables[NUM_VISTAS] = {};
  uint32_t m_uComparablesValidos = 0;
  int16_t m_iColorDepuracion = -1;
  // Static drawing: 0 ordinary; set non-zero (a cache of the next render), the scene's pre-draw
  // step makes it 1 and its post-draw step 2.
  int32_t m_iClase = 0;
  bool m_bEfectoActivo = false;

 private:
  void BorraVisuales();
  void PonMotionBlur(bool b);

  std::unique_ptr<GEVisual*[]> m_apVisuales;
  uint32_t m_uNumVisuales = 0;
};
