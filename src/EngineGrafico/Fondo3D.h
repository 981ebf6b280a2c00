#pragma once
// GEFondo3D: the background scene of one scenario: a pre-drawn background (camera views streamed
// in cells, with masks, scenery volumes, decals, destructions, water and footprints) or a real 3D
// scene, plus everything drawn on top of it: five entity lists, the renderers of the viewers that
// show it, its lights and the additional scenes drawn with it. One per scenario, made and
// destroyed by the running mission; there is no program-wide current scene.
#include <cstdint>
#include <memory>

#include "Base/Lista.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/BufferRender3D.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/Huellas.h"
#include "EngineGrafico/Pegotes.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "EngineGrafico/VistaFondo.h"
#include "EngineGrafico/VolumenEscenario.h"

class CClima;
class FuenteBloques;
class GECamara;
class GEEntidadVisual;
class GEFiltroColor;
class GEFoco;
class GERenderEscena;

// One camera view of a real 3D scene.
class GEVista3D {
 public:
  void SetGeometria(GEGeometriaFondo* pGeometria) {
    m_pGeometria = pGeometria;
    m_bCambiado = 1;
  }
  void QuitaGeometria() {
    if (m_pGeometria) m_bCambiado = 1;
    m_pGeometria = nullptr;
  }
  void SetCamara(uint32_t uRotacion, uint32_t uInclinacion, float fOffsetX, float fOffsetY);
  // True when the view or the viewer's change flag is set; clears the view's flag.
  bool Cambiado(bool bCambioVisor);

  GEGeometriaFondo* m_pGeometria = nullptr;
  GEBufferRender3D m_Buffer;
  uint32_t m_uRotacion = 0, m_uInclinacion = 0x40000000u;
  float m_fOffsetX = 0, m_fOffsetY = 0;
  uint8_t m_bCambiado = 0;
};

// An additional scene whose entities are drawn with this one's, and its record.
struct TEscenaAdicional {
  GEFondo3D* pEscena;
  const TArcoEscenaAdicional* pRegistro;
};

class GEFondo3D {
 public:
  // States: bit 4 loaded, low four bits the kind.
  static constexpr uint32_t ESTADO_VACIO = 0, ESTADO_PRUEBA = 16, ESTADO_PREDIBUJADO = 17, ESTADO_3D = 18;
  static constexpr uint32_t MAX_VISTAS = 8;

  GEFondo3D() = default;
  ~GEFondo3D();
  GEFondo3D(const GEFondo3D&) = delete;
  GEFondo3D& operator=(const GEFondo3D&) = delete;

  // --- Life ---
  // A pre-drawn scenario. 0 or the stage reader's code (the scene then stays empty).
  int32_t Init(const char* szFichero, int32_t iEscenario, const char* szAgua, const char* szDES, FuenteBloques* pFuente,
               bool bCargaMascaras);
  // A real 3D scenario with n generated views (the first from above, the rest at 40 degrees). 0 or 1.
  int32_t Init3D(uint32_t n);
  // The developer harness's build: as Init3D with camera views too. 0 or 1.
  int32_t InitPrueba(uint32_t n);
  // The developer harness's stage: the scenery volumes and camera records of a stage file read
  // into a scene already set up, which keeps its kind and no more views than it had. 0 or 1.
  int32_t Carga(const char* szFichero);
  void Reset();

  // --- Views ---
  GEVistaFondo* GetCamara(uint32_t i);
  int32_t GetIndiceCamara(const void* pVista) const;
  GEVista3D* GetVista3D(uint32_t i);
  int32_t PreparaVista(int32_t i, bool bMascaras);
  void ActualizaVistas(uint32_t uMascara, bool bCarga, bool bLibera, bool bConstruye);
  void LiberaComparablesVista(int32_t i);
  void CreaComparablesVista(int32_t i);

  // --- Renderers and lights ---
  GERenderEscena* CreaRender();
  void DestruyeRender(GERenderEscena* pRender);
  GEFoco* CreaFoco();
  void DestruyeFoco(GEFoco* pFoco);
  bool TieneRenderActivo() const;

  // --- Entities ---
  GEEntidadVisual* CreaEntidad(CLista<GEEntidadVisual*>* pLista);
  void DestruyeEntidades(CLista<GEEntidadVisual*>& lista);
  int32_t MueveEntidad(GEFondo3D* pOtra, GEEntidadVisual* pEntidad);
  int32_t MueveEntidadPreferente(GEFondo3D* pOtra, GEEntidadVisual* pEntidad);
  int32_t MueveObjetoFondo(GEFondo3D* pOtra, GEEntidadVisual* pEntidad);
  int32_t PasaEntidadAPreferentes(GEEntidadVisual* pEntidad);
  void ReiniciaClases();
  void AvanzaClases();

  // --- Per tick and frame ---
  void Actualiza();
  // Numbers the distinct views of the enabled renderers of the frame in `aVistas` (shared by
  // every scene of the frame, at most 8) and prepares each renderer.
  void PreparaRenders(const void** aVistas, int32_t& iNumVistas);

  // --- Background parts ---
  int32_t CargaGeometria(const char* szFichero);
  void LiberaGeometria();
  // A real 3D scene draws its geometry through the camera into t (the renderer's arguments:
  // clip in unzoomed camera-plane units, width or height 0 for none; bSegundo asks for the
  // unfiltered second picture; zoom and the target's scale factor), filtered when the scene has
  // a colour filter, cleared to m_uColorFondo: the geometry's result. Other scenes draw nothing
  // and answer their kind.
  int32_t Dibuja3D(const GECamara& camara, const TRect& clip, bool bSegundo, GEBufferRender3D& t, float fZoom,
                   float fEscala);
  // The last Dibuja3D left part of the geometry out by its clip.
  bool UltimoDibujoRecortado() const { return m_Geometria.UltimoRecortado(); }
  // A real 3D scene's extent through the camera in camera units at base scale 1.0: what its
  // loaded geometry would draw, else m_rExtension3D; all zero when neither is known.
  TRect Extension3D(const GECamara& camara) const;
  // The geometry blocks cut away (bit b: block b is not drawn): view state, set before the
  // frame is drawn. A change gives the geometry a new stamp, and each renderer draws its 3D
  // background again.
  void SetBloquesCortados(uint64_t uBloques);
  uint64_t GetBloquesCortados() const { return ~m_Geometria.GetBloquesVisibles(); }
  uint32_t GetSelloGeometria() const { return m_uSelloGeometria; }
  void SetFiltro(const GEFiltroColor* pFiltro);
  void SetParametrosAgua(int32_t iVista, const char* szMalla, float a, float b);
  void SetClima(CClima* pClima);
  bool AnadeEscenaAdicional(GEFondo3D* pOtra, const TArcoEscenaAdicional* pRegistro);

  bool EstaCargado() const { return (m_uEstado & 16) != 0; }
  uint32_t GetTipo() const { return m_uEstado & 15; }

  int32_t m_iEscenario = 0;
  uint32_t m_uEstado = ESTADO_VACIO;
  const GEFiltroColor* m_pFiltro = nullptr;
  uint32_t m_uColorFondo = 0;
  uint32_t m_uNumVistas = 0;
  uint8_t m_bUltimaVistaEspecial = 0;
  int32_t m_iLuz = 0;
  uint8_t m_bNieva = 0, m_bLlueve = 0;
  CClima* m_pClima = nullptr;
  std::unique_ptr<GEVistaFondo[]> m_aVistas;
  std::unique_ptr<GEVista3D[]> m_aVistas3D;
  GMA m_Agua;
  FuenteBloques* m_pFuenteImagen = nullptr;
  CLista<GERenderEscena*> m_lRenders;
  CLista<GEFoco*> m_lFocos;
  CLista<GEEntidadVisual*> m_lBichos;
  CLista<GEEntidadVisual*> m_lObjetosFondo;
  CLista<GEEntidadVisual*> m_lPreferentes;
  CLista<GEEntidadVisual*> m_lEntidadesFocos;
  CLista<GEEntidadVisual*> m_lQuesitos;
  CLista<TEscenaAdicional*> m_lEscenasAdicionales;
  uint32_t m_uNumVolumenes = 0;
  std::unique_ptr<GEVolumenEscenario[]> m_aVolumenes;
  GEGeometriaFondo m_Geometria;
  GEFicheroFondo m_Fichero;
  GEHuellas m_Huellas;
  GEPegotes m_Pegotes;
  GEDestrucciones m_Destrucciones;
  uint32_t m_uFrame = 0;
  uint32_t m_uSelloGeometria = 0;
  // A real 3D scene's extent in camera units at base scale 1.0, for a scene that holds no
  // geometry (all zero when unknown).
  TRect m_rExtension3D{};

 private:
  int32_t CreaVistas3D(uint32_t n, bool bConCamaras);
  int32_t Mueve(CLista<GEEntidadVisual*>& desde, CLista<GEEntidadVisual*>& hacia, GEEntidadVisual* e, int32_t iLuz);
};

// Unlinks the entity from the list (when there) and destroys it. Null arguments do nothing.
void DestruyeEntidadVisual(CLista<GEEntidadVisual*>* pLista, GEEntidadVisual* pEntidad);
