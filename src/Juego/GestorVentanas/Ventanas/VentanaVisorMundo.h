#pragma once
// VentanaVisorMundo: a world viewer, a window that shows one scenario of the running mission
// through the scenario's per-viewer scene renderer, with its camera controller (CamaraVisor), its
// border, developer traces, cables, optics frame and buttons. It remembers the last view it had of
// each scenario and saves itself into the viewer manager's "GVVI" section. The manager
// (GVentanasVisor) owns six of them and the picture-in-picture viewer. Main thread only.
#include <cfloat>
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Lista.h"
#include "Base/RefSegura.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Visual.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/AnimacionesCamara.h"
#include "Juego/GestorVentanas/Ventanas/OpcionesDesarrollo.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class BotonVisor;
class CamaraVisor;
class CStreamGrabacarga;
class CViajeCamara;
class GERenderEscena;
class GVentanasVisor;
class IBicho;
class IEscenario;
class MarcoVisor;
struct TCamaraEscenario;
struct TEventoVisor;

// The 28-byte short form of the active view in the short saved game: 0, or 1 (logged) for a
// truncated record or a zoom or origin out of range.
int32_t GrabaCargaVistaCorta(bool bGraba, CStreamGrabacarga* pStream, TVistaCorta& v);

// The camera looks horizontally: its depth row has no height component to speak of.
bool CamaraHorizontal(const GECamara& c);

// The entry of a CAMARAS list the camera list keys turn to from a rotation in degrees; -1 for an
// empty list.
int32_t EligeCamaraGiro(const std::vector<TCamaraEscenario>& lista, float fRotacion, bool bSiguiente);

// The last view shown of a scenario (angles in degrees).
struct TVistaEscenario {
  int32_t iEscenario = 0;
  TVector3 vCentro{0, 0, 0};
  int32_t iCamara = -1;
  float fRotacion = FLT_MAX, fInclinacion = FLT_MAX;
  float fZoom = -1.0f;
};

class VentanaVisorMundo : public Ventana {
 public:
  static constexpr int32_t TAM_INFO_DIBUJO = 28;
  // Renderer flag bits the viewer computes.
  static constexpr uint32_t FR_REDIBUJA = 1u << 8, FR_RAPIDO = 1u << 12, FR_GIRADO = 1u << 13,
                            FR_OCULTO = 1u << 16;
  static constexpr uint32_t FR_PINTA_FONDO = 1u << 2, FR_PINTA_DINAMICOS = 1u << 4;

  VentanaVisorMundo();
  ~VentanaVisorMundo() override;

  int32_t Init(GVentanasVisor* pGestor, int32_t iCapa, const char* szNombre, const TInfoVisor* pVista, bool bSecundario);
  void Cierra() override;
  void Libera();

  // --- View ---
  void SetVista(int32_t iEscenario, const float pos[3], int32_t iCamara, float fInclinacion, float fRotacion,
                float fZoom, const int32_t* puntoVisor, bool bSueltaSeguimiento);
  virtual void SetRectVisor(const TRect& r);
  bool GetRectRecorte(TRect& r) override;
  void SetPadre(Ventana* pPadre) override;
  void Draw(GEContextoGrafico& ctx) override;
  void PreDibuja();
  void ActualizaOculto();
  uint32_t CalculaFlagsRender();

  // --- Remembered views ---
  void GuardaVistaEscenario(int32_t iEscenario, const TVector3& vCentro, int32_t iCamara, float fRotacion,
                            float fInclinacion, float fZoom);
  void GetVistaEscenario(int32_t iEscenario, TVistaEscenario& salida) const;
  void VeAEscenario(int32_t iEscenario);
  void RecolocaVista();
  void BorraVistasEscenario();
  int32_t NumVistasEscenario() const { return m_lVistasEscenario.Num(); }

  // --- Traces ---
  // The viewer's world traces {trace, data}, drawn after its scene in the order appended. Adding
  // is refused while the list is walked (the entry is then lost), and a trace may be listed twice;
  // removing takes every entry of the trace; toggling removes a listed trace or appends it with
  // data 0; the option bit is flipped once per entry. The list survives the viewer's Init and goes
  // with the viewer; it is never saved.
  void AnadeTraza(int32_t iId, int32_t iParametro);
  void QuitaTraza(int32_t iId);
  bool TieneTraza(int32_t iId) const;
  void ConmutaTraza(int32_t iId);
  void ConmutaBitTrazas(int32_t iBit);
  // A copy of the entries in order (what a mission start carries over to the next mission).
  std::vector<TTrazaVisor> CopiaTrazas() const;

  // --- Switches ---
  void SetVistaCambiada(bool b);
  void SetOptica(int32_t iTipo);
  void BotonPulsado(int32_t iId);
  void ColocaBotones();

  // --- Frame and camera moves ---
  void InicioFrame();
  void Run() override;
  void FinFrame();
  void ScrollIzquierda(float fPaso) { Scroll(-fPaso, 0); }
  void ScrollDerecha(float fPaso) { Scroll(fPaso, 0); }
  void ScrollArriba(float fPaso) { Scroll(0, -fPaso); }
  void ScrollAbajo(float fPaso) { Scroll(0, fPaso); }
  void ZoomIn(int32_t iClase);
  void ZoomOut(int32_t iClase);
  void SetZoom(float fZoom);
  void ZoomNormal();
  void GiraIzquierda(uint32_t uPaso);
  void GiraDerecha(uint32_t uPaso);
  void InclinaArriba();
  void InclinaAbajo();
  void SetAngulos(uint32_t uRotacion, uint32_t uInclinacion);
  void SetRotacion(uint32_t uRotacion);
  // The 3D scenario's CAMARAS list: the neighbour of the entry the camera stands on, else the
  // entry nearest behind ("anterior") or farthest behind ("siguiente"). Nothing for an empty list.
  void CamaraGiroAnterior() { CamaraGiro(false); }
  void CamaraGiroSiguiente() { CamaraGiro(true); }
  // Either scroll velocity reaches three quarters of the cap.
  bool ScrollRapido() const;
  // The world point the view turns about, recomputed when stale.
  TVector3 GetPivote();
  void SetCamara(int32_t n);
  void CamaraSiguiente();
  void CamaraAnterior();
  void UltimaCamara();
  // The first pre-drawn view matching the angles in whole degrees goes to the renderer (true);
  // otherwise the renderer takes the angles directly.
  bool SeleccionaVista(uint32_t uRotacion, uint32_t uInclinacion, const TVector2& vOffset);
  // Replaces any turn animation by a turn to the nearest allowed view.
  void IniciaGiro(float fAceleracion, float fVelMax);
  void Centra(const TVector3& p);
  void CentraConZoom(const TVector3& p, float fZoom);
  void CentraCamaraPunto(const TPunto2F& p);
  // Travels and followings (the manager uses acceleration 4 and maximum speed 40).
  void ViajaAPunto(const TPunto2F& p, float fAceleracion, float fVelMax);
  void ViajaAPuntoMundo(const TVector3& p, float fAceleracion, float fVelMax);
  void SigueBicho(IBicho* pBicho, bool bFijo, float fAceleracion, float fVelMax);
  void ViajaAVista(const TVector3& vAnterior, const TVector3& vPos, int32_t iEscenario, float fRotacion,
                   float fInclinacion, float fZoom);
  void Desengancha();
  void ParaCamara();
  // Scrolls the view by the delta (3D limit rules on request), zeroing each component whose axis
  // did not move; whether anything moved.
  bool DesplazaVista(float delta[2], bool bReglas3D);
  // The next zoom step may be shown: the scaled picture of a 2D view is ready; 3D always.
  bool ZoomListo() const;
  ViajeCamara* GetViaje() const { return m_pViaje.get(); }
  GiroCamara* GetGiro() const { return m_pGiro.get(); }
  AcercaZoom* GetAcercaZoom() const { return m_pAcercaZoom.get(); }
  AlejaZoom* GetAlejaZoom() const { return m_pAlejaZoom.get(); }
  void GetPosCentro(TVector3& salida, bool bAltura, bool* pEnSector);
  void CalculaCentro(TVector3& salida, bool* pEnSector);
  void OlvidaCentro();
  void CamaraAutomatica();
  void GetVistaCorta(TVistaCorta& v) const;
  void SetVistaCorta(const TVistaCorta& v);

  // --- Mouse input and picking ---
  // Picks at an application-window point (clamped to the drawing area); whether the point lies in
  // the window.
  bool Pick(TInfoPickVisor* pSalida, int32_t x, int32_t y);
  // Picks at a drawing-area pixel: the camera point, the floor, and with an active interface the
  // nearest accepted object and unit and the first accepted dummy.
  void PickMundo(int32_t px, int32_t py, TInfoPickVisor& pick);
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void RatonEntra() override;
  void RatonSigueDentro() override;
  void RatonSale() override;
  void PierdeCaptura() override;
  // A plain band ends on any modifier; a Shift+Alt band unless exactly Shift and Alt are held.
  void ActualizaArrastre(uint32_t uFlags);
  // Picks again at the last mouse point and hands the pick on.
  void ActualizaPick();
  IBicho* GetBichoBajoRaton();
  int32_t GetCursor() override;
  const char* GetTooltip(int32_t x, int32_t y) override;
  TObjetoEnPunto GetObjetoEnPunto(int32_t x, int32_t y) override;
  static TRect RectArrastre(float x0, float y0, float x1, float y1);
  void SeleccionaEnRect(const TRect& r);
  void SeleccionaTodosEnRect(const TRect& r);

  // --- Getters (the renderer must exist) ---
  float GetZoom() const;
  TPunto2F GetOrigen() const;
  const GECamara* GetProyeccion() const;
  // The renderer's view record {origin x, origin y, zoom}; the start values without a renderer.
  TParametrosVista GetPosCamara() const;
  uint32_t GetAnguloCamara() const;
  uint32_t GetInclinacionCamara() const;
  // The renderer's 2D offset of the camera; zeros without a renderer.
  TPunto2F GetOffsetCamara() const;
  // The scenario's 3D camera list (CAMARAS); null and 0 without a scenario.
  const TCamaraEscenario* GetCamarasEscenario() const;
  int32_t GetNumCamarasEscenario() const;
  TRect GetRectMundo() const;
  TPunto2F GetCentroCamara() const;
  bool EsVisible(const TVector3& p) const;
  bool Es2D() const;
  bool Es3D() const;
  int32_t GetCamaraActual() const { return m_nCamara; }
  int32_t GetEscenario() const { return m_nEscenario; }
  int32_t GetEscenarioAnterior() const { return m_nEscenarioAnterior; }
  IEscenario* GetEscenarioPtr() const { return m_pEscenario; }
  GERenderEscena* GetRender() const { return m_pRender; }
  CamaraVisor* GetCamaraVisor() const { return m_pCamaraVisor.get(); }
  GVentanasVisor* GetGestorVisor() const { return m_pGestorVisor; }
  const TRect& GetRectDibujo() const { return m_rVisor; }
  MarcoVisor* GetOptica() const { return m_pOptica.get(); }
  BotonVisor* GetBoton(int32_t iId) const;
  // A button being deleted leaves the viewer.
  void OlvidaBoton(BotonVisor* pBoton);
  bool HuelgaEnArbol() const { return m_pPadre != nullptr; }
  bool EnArbol() const { return m_pPadre != nullptr; }

  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream, GVentanasVisor* pGestor);

  uint8_t m_bActivo = 0;
  int32_t m_nCamara = 1;
  TVector3 m_vCentro{FLT_MAX, FLT_MAX, FLT_MAX};
  uint8_t m_bCentroEnSector = 0;
  uint8_t m_bCentroPendiente = 0;
  uint8_t m_bLimites = 1;
  uint8_t m_bDibujaEscena = 1;
  uint8_t m_bTrazaRender = 0, m_bTrazaHuesos = 0, m_bTrazaRender2 = 0;
  uint8_t m_bCamaraLibre = 0;
  uint8_t m_bRatonDentro = 0;
  int32_t m_nRatonX = 0, m_nRatonY = 0;
  uint8_t m_bArrastreSeleccion = 0, m_bArrastreTodos = 0;
  float m_fArrastreIniX = 0, m_fArrastreIniY = 0, m_fArrastreFinX = 0, m_fArrastreFinY = 0;
  int32_t m_nOrden = 0;
  uint8_t m_bVistaCambiada = 0;
  uint8_t m_bSeguimientoFijo = 0;
  uint8_t m_bSecundario = 0;
  uint8_t m_bBotonesVisibles = 1;
  uint8_t m_bGirando = 0;
  uint8_t m_bRedibujar = 1;
  uint8_t m_bCambioFueraRun = 0;
  uint8_t m_bEnFrame = 0;
  uint8_t m_bGiradoEsteFrame = 0;
  int32_t m_nFramesRapidos = 0;
  uint8_t m_bFrenaScroll = 1;
  uint8_t m_bEsperaFondo = 0;
  uint8_t m_bSigueBicho = 0;
  CRefSegura<IBicho> m_refBichoPendiente;  // the unit whose following resumes next frame
  uint8_t m_bPendienteFijo = 0;
  uint8_t m_infoDibujo[TAM_INFO_DIBUJO] = {};
  int32_t m_nBorde = 0;
  int32_t m_nEscenarioAnterior = 0;
  float m_fVelMaxScroll = 16.0f;
  float m_fVelScrollX = 0, m_fVelScrollY = 0;
  float m_fImpulsoX = 0, m_fImpulsoY = 0;
  int32_t m_nDetallePrev0 = 0, m_nDetallePrev1 = 0;

 private:
  void Scroll(float dx, float dy);
  bool AplicaScroll();
  void MarcaCambiada();
  void RefrescaPick();
  void PixelDibujo(int32_t x, int32_t y, int32_t& px, int32_t& py) const;
  bool PuntoCamara(int32_t x, int32_t y, int32_t& gx, int32_t& gy) const;
  IBicho* PrimerBichoEn(int32_t gx, int32_t gy, int32_t iTipo) const;
  void EmpiezaArrastre(uint32_t uFlags, const TInfoPickVisor& pick);
  void SueltaArrastre(uint32_t uFlags, const TInfoPickVisor& pick, const TEventoVisor& ev);
  void Gira(uint32_t uRotacion, uint32_t uInclinacion);
  void CamaraGiro(bool bSiguiente);
  void SoltaViajeAPunto();
  void NuevoSeguimiento(IBicho* pBicho, bool bFijo, float fAceleracion, float fVelMax);
  void AjustaZoomANivel();
  void FinZooms();
  void DibujaBorde(GEContextoGrafico& ctx, int32_t w, int32_t h);
  void DibujaCables(GEContextoGrafico& ctx);
  void CreaRender();
  void DevuelveRender();
  void SetEscenarioActual(int32_t iEscenario);
  TPunto2F Proyecta(const TVector3& p) const;
  int32_t GrabaCargaRender(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaCargaInterp(bool bGraba, CStreamGrabacarga* pStream);

  CLista<TTrazaVisor*> m_lTrazas;
  CLista<TVistaEscenario*> m_lVistasEscenario;
  std::unique_ptr<CamaraVisor> m_pCamaraVisor;
  std::unique_ptr<MarcoVisor> m_pOptica;
  std::unique_ptr<CViajeCamara> m_pInterpCamara;
  std::unique_ptr<ViajeCamara> m_pViaje;
  std::unique_ptr<GiroCamara> m_pGiro;
  std::unique_ptr<AlejaZoom> m_pAlejaZoom;
  std::unique_ptr<AcercaZoom> m_pAcercaZoom;
  GERenderEscena* m_pRender = nullptr;
  GVentanasVisor* m_pGestorVisor = nullptr;
  TRect m_rVisor{};
  int32_t m_nEscenario = 0;
  IEscenario* m_pEscenario = nullptr;
  BotonVisor* m_pBotonCamara = nullptr;
  BotonVisor* m_pBotonCerrar = nullptr;
  BotonVisor* m_pBotonIr = nullptr;
};
