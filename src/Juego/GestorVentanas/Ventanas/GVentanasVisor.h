#pragma once
// GVentanasVisor: the manager of the world viewers of a running mission. It owns six world
// viewers and at most one picture-in-picture viewer, lays the six out in one of nine formats or a
// free rectangle, keeps one active, turns the logical scroll, zoom and camera keys into moves of
// the active viewer, moves viewers away from scenarios where the player has nobody, opens the
// dramatic viewer, and saves all as the "GVVI" section. The mission root owns exactly one.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Rect.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"

class CStreamGrabacarga;
class CursorMundo;
class GEContextoGrafico;
class GestorVentanas;
class GestorVentanasDramaticas;
class IBicho;
class IEscenario;
class Ventana;
class VentanaVisorMundo;

class GVentanasVisor {
 public:
  static constexpr int32_t NUM_VISORES = 6;
  static constexpr int32_t CAPA_VISORES = 100, CAPA_DRAMATICO = 105;

  // Not initialised; the six viewer objects exist from the start (their developer options are
  // kept before the mission is built).
  GVentanasVisor();
  virtual ~GVentanasVisor();
  GVentanasVisor(const GVentanasVisor&) = delete;
  GVentanasVisor& operator=(const GVentanasVisor&) = delete;

  // When initialised: Libera, not initialised.
  virtual void Fin();
  void Libera();
  // The mission's window manager the viewers hang in (not owned). Set before Init.
  void SetGestorVentanas(GestorVentanas* pGestor) { m_pGestorVentanas = pGestor; }
  GestorVentanas* GetGestorVentanas() const { return m_pGestorVentanas; }
  // 0, or 1 with everything released.
  int32_t Init(const TInfoVisor* pVista);

  // --- Layout ---
  void SetFormato(int32_t iFormato, bool bOrdenar, const TRect& rLibre);
  void AplicaFormato(int32_t iFormato);
  void AplicaFormatoLibre(const TRect& r);
  void Recoloca();
  void SetLadoBotonCamara(bool bDerecha);
  void AlineaVisores();
  void SetVistaTodos(const TInfoVisor* pVista);
  void ParaCamaras();
  void LimpiaCambios();
  void BorraVistasEscenario();
  void RecolocaVistas();
  void Run();
  // Before the frame is drawn: every viewer's renderer flags and its scenario's pre-draw.
  void PreDibuja();
  void ActualizaOyente();
  int32_t MarcaEscenariosVisibles(IEscenario** salida);
  // Once per frame: the world cursor marker advances (its scene draws it).
  void DibujaCursorMundo(GEContextoGrafico& ctx);
  void CompruebaEscenarios();

  // --- Active viewer and mouse ---
  void SetVisorActivo(VentanaVisorMundo* pVisor);
  VentanaVisorMundo* GetVisorActivo() const { return m_pVisorActivo; }
  bool FiltraPulsacion(VentanaVisorMundo* pVisor, int32_t iTipoEvento);
  VentanaVisorMundo* GetVisorBajoRaton() const;
  VentanaVisorMundo* GetVisorPrincipalBajoRaton() const;
  void SetInfoRaton(const TInfoPickVisor* pInfo, int32_t iEscenario);
  void GetInfoRaton(TInfoPickVisor* pSalida, int32_t* pEscenario) const;
  IBicho* GetBichoBajoRaton() const;
  void SetCursorMundoVisible(bool b);
  int32_t GetEscenarioActivo() const;

  // --- Camera entry points (the active viewer) ---
  void CentraEnBicho(IBicho* pBicho);
  void CentraEnPos(const TVector3& p);
  void CentraEnEscenario(const TVector3& p, int32_t iEscenario);
  void VeAEscenario(const TVector3& p, int32_t iEscenario, float fRotacion);
  int32_t SetVistaActivo(const TVector3& p, int32_t iEscenario, float fRotacion, float fInclinacion);
  // The view of a position in a scenario with those angles (degrees) in which the anchor point
  // keeps the window pixel it has now, gliding on to centre the position afterwards; the zoom is
  // the current one times the scale.
  void MuestraPosAnclada(const TVector3& vAncla, const TVector3& vPos, int32_t iEscenario, float fRotacion,
                         float fInclinacion, float fEscala);
  // Smooth travels to a camera point or a world point (acceleration 4, maximum speed 40).
  void VeAPos(const TPunto2F& p);
  void VeAPosMundo(const TVector3& p);
  void SetVistaInfo(const TInfoVisor& v);
  void CentraCamara(const TPunto2F& p);
  bool EsVisibleEnActivo(const TVector3& p) const;
  void GetCentroYTamActivo(TVector3& centro, TPunto2F& tam);
  void SetZoom(float fZoom);
  void MultiplicaZoom(float f);
  void DivideZoom(float f);
  void CamaraSiguiente();
  void CamaraAnterior();
  void CamaraSiguiente2D();
  void CamaraAnterior2D();
  void UltimaCamara2D();
  // The next or previous entry of a 3D scenario's camera list.
  void CamaraGiroSiguiente();
  void CamaraGiroAnterior();
  // A 2D scenario without free camera: the next pre-drawn view; otherwise a turn to the nearest
  // allowed view (acceleration 0.5, maximum 5 degrees a frame).
  void SiguienteVista();
  void EscenarioSiguiente();
  void EscenarioAnterior();
  // Back to the scenario the active viewer showed before its last change.
  void UltimoEscenario();
  void GetVistaCorta(TVistaCorta& v) const;
  void SetVistaCorta(const TVistaCorta& v);
  void SetOptica(int32_t iTipo);
  void SetOpticaDramatico(int32_t iTipo);
  bool BichoVisible(const IBicho* pBicho) const;

  // --- Developer switches (the active viewer) ---
  void ConmutaTraza(int32_t iId);
  void ConmutaBitTrazas(int32_t iBit);
  void ConmutaLimites();
  void ConmutaCamaraLibre();
  void ConmutaDibujaEscena();
  void ConmutaTrazaRender();
  void ConmutaTrazaRender2();
  void ConmutaTrazaHuesos();
  void SetPintaFondo(bool b);
  void ConmutaPintaFondo();
  void SetPintaDinamicos(bool b);
  void ConmutaPintaDinamicos();
  void CopiaPosRaton();
  // The modifiers held with a key: the active viewer's selection bands end as they do on a mouse
  // event with them.
  void NotificaModificadores(uint32_t uModificadores);

  // --- Picture-in-picture viewer ---
  int32_t AbreDramatico(const TVistaDramatica& v);
  int32_t ActualizaDramatico(const TVistaDramatica& v);
  void CierraDramatico();
  // The viewer's own close button: the viewer is closed at the start of the next frame, not from
  // inside its button's handler.
  void PideCierreDramatico() { m_bCierreDramaticoPedido = 1; }
  VentanaVisorMundo* GetVisorDramatico() const { return m_pVisorDramatico; }
  bool DramaticoAbierto() const { return m_bDramaticoAbierto != 0; }
  GestorVentanasDramaticas* GetGestorDramaticas() const { return m_pGestorDramaticas.get(); }

  // --- Saved game ---
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaCargaDramaticas(bool bGraba, CStreamGrabacarga* pStream);

  // A viewer being deleted leaves the manager.
  void OlvidaVisor(VentanaVisorMundo* pVisor);
  VentanaVisorMundo* GetVisor(int32_t i) const { return i >= 0 && i < NUM_VISORES ? m_apVisores[i] : nullptr; }
  int32_t GetNumVisoresFormato() const { return m_nVisoresFormato; }
  int32_t GetFormato() const { return m_nFormato; }
  bool EstaIniciado() const { return m_bIniciado != 0; }
  CursorMundo* GetCursorMundo() const { return m_pCursorMundo.get(); }
  Ventana* GetRaiz() const;
  void GetTamPantalla(int32_t& w, int32_t& h) const;

  uint8_t m_bIniciado = 0;
  int32_t m_nVisoresFormato = 0;
  int32_t m_nFormato = 0;
  uint8_t m_bDramaticoAbierto = 0;
  TInfoPickVisor m_infoRaton;
  int32_t m_nEscenarioRaton = 0;
  int32_t m_nMargenIzq = 0, m_nMargenDer = 0, m_nMargenSup = 0, m_nMargenInf = 0;
  int32_t m_nDetalleEscenario = 0;
  int32_t m_nDetalleDinamicos = 3;
  uint8_t m_bForzarRedibujo = 0;
  uint8_t m_bBotonCamaraDerecha = 0;
  uint8_t m_bOrigenEntero = 1;
  uint8_t m_bScrollBorde = 0;
  uint8_t m_bScrollBordeBloqueado = 0;
  uint8_t m_bRecolocarVistas = 0;
  uint8_t m_bCierreDramaticoPedido = 0;

 private:
  void CreaVisores();
  void TeclasCamara();
  void Cuelga(VentanaVisorMundo* pVisor, bool bMostrar);
  void OrdenaPorRango();
  void ActualizaOcultos();
  void LiberaVisor(VentanaVisorMundo*& pVisor);
  void ReiniciaMiembros();

  VentanaVisorMundo* m_apVisores[NUM_VISORES] = {};
  VentanaVisorMundo* m_pVisorActivo = nullptr;
  VentanaVisorMundo* m_pVisorDramatico = nullptr;
  std::unique_ptr<CursorMundo> m_pCursorMundo;
  std::unique_ptr<GestorVentanasDramaticas> m_pGestorDramaticas;
  GestorVentanas* m_pGestorVentanas = nullptr;
};

// JV keys the manager reads.
enum : int32_t {
  JVK_SCROLLYZOOM_RAPIDO = 0,
  JVK_SCROLLYZOOM_LENTO = 1,
  JVK_ZOOM_IN = 2,
  JVK_ZOOM_OUT = 3,
  JVK_ZOOM_NORMAL = 4,
  JVK_SCROLL_UP = 5,
  JVK_SCROLL_DOWN = 6,
  JVK_SCROLL_LEFT = 7,
  JVK_SCROLL_RIGHT = 8,
  JVK_CAMARA_LEFT = 9,
  JVK_CAMARA_RIGHT = 10,
  JVK_CAMARA_UP = 11,
  JVK_CAMARA_DOWN = 12,
};
