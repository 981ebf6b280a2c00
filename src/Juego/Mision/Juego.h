#pragma once
// The mission root: one per running mission, created and deleted by the application manager.
// It builds the mission from its .MIS file in a fixed order (world, viewers, music, libraries,
// interface), runs one frame (the world ticks through the application's step gate), draws the
// window tree around the world's draw passes, routes input, and tears everything down whole on
// a failed start or at the end. The window manager with its root window and the viewer manager
// exist from construction: the screens and the developer options reach them before a start.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/GestorVentanas/Ventanas/OpcionesDesarrollo.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"

class CFicheroMsb;
class CGestorStr;
class CMsb;
class CMundo;
class CResourceLibrary;
class CStreamGrabacarga;
class GEGrafico;
class GestorMusicaJuego;
class GestorOrdenesUsuario;
class ISupraInterfaz;
class IBicho;
class GEContextoGrafico;
class GestorGeneralSecuencias3D;
class GestorVentanas;
class SoundWavePainter;
class GVentanasVisor;
class IAtajoEscenarios;
class VentanaVisorMundo;
class Ventana;
struct TEventoInput;
struct TModoVideo;
struct TOrdenUsuario;

class CJuego {
 public:
  static constexpr int32_t TICKS_POR_SEGUNDO = 25;
  static constexpr int32_t NUM_VISORES = 6;
  // The option that also turns the profiler on.
  static constexpr int32_t OPCION_PROFILER = 3;

  // Tests of the shell reach its success paths through this: when set, starting and loading a
  // mission answer what it returns (0 success) instead of reading a mission.
  using FuncArranquePrueba = int32_t (*)(CJuego&);
  static FuncArranquePrueba s_pfnArranquePrueba;

  // The mission's window manager with its root window "RAIZ JUEGO" on the whole game screen, its
  // terminal graphics and its 3D sequence manager.
  CJuego();
  ~CJuego();
  CJuego(const CJuego&) = delete;
  CJuego& operator=(const CJuego&) = delete;

  // 0 on success; on failure (everything torn down) the caller deletes the mission root.
  int32_t ArrancaMision(const char* szCarpeta, const char* szNombre);
  // Releases everything the start built; safe on a partly built mission.
  void Termina();
  bool EnMarcha() const { return m_bEnMarcha != 0; }
  // Entering the game screen: the viewers back to the mission's views, the music re-armed.
  void PreparaPantallaJuego();
  // Saved games (JuegoGrabaCarga.cpp): the full "SAVT" file, or the short compressed form when
  // the global parameter GRABACARGASENCILLO is non-zero. 0 on success, 1 on failure. A load tears
  // down whatever ran first; on failure the caller deletes the root. A save is serialised in
  // memory first and then replaces the file in one step (a temporary file renamed over it).
  int32_t CargaPartida(const char* szFichero);
  int32_t GrabaPartida(const char* szFichero);
  // Header field 28: the difficulty level; loading sets it. 0, or 1.
  int32_t GrabaCargaDificultad(bool bGraba, CStreamGrabacarga* pStream);
  // True when saved games take the short form (the parameter is looked up once).
  static bool FormaSencilla();

  void Run(bool bPermiteTickMundo);
  void Draw(GEContextoGrafico& ctx);
  // Every event goes to the mission's window manager with origin 0; true when a window used a key.
  bool EventoInput(const TEventoInput& evento);
  // Logical commands: the interface's keys, then the player's in-game command table.
  void EventoJVKey(const TEventoInput& evento);
  // The in-game command table (its rows are the interface's): true when a row ran.
  bool EjecutaOrdenesTeclado(const TEventoInput& evento);
  // The cursor the mission's window manager asks for.
  int32_t GetCursor() const;
  // The mission adapts its windows to a new video mode.
  void CambioModoVideo(const TModoVideo& modo);
  uint32_t GetAnchoModoVideo() const { return m_uAnchoModo; }
  uint32_t GetAltoModoVideo() const { return m_uAltoModo; }

  // The global trace list {trace, data}: appended in order (nothing while the list is being
  // walked, and the same trace may be listed twice); trace 3 also turns the profiler on, and
  // removing it turns the profiler off; the pair (0, 0) shows the program-tick information during
  // rolling playback. Removing takes every entry of the trace; toggling removes a listed trace or
  // appends it with data 0. The option bit is flipped once per listed entry.
  void AnadeOpcion(int32_t iOpcion, int32_t iValor);
  void QuitaOpcion(int32_t iOpcion);
  bool TieneOpcion(int32_t iOpcion) const { return m_Opciones.Contiene(iOpcion); }
  void ConmutaOpcion(int32_t iOpcion);
  void ConmutaBitOpciones(int32_t iBit);
  const ListaOpcionesDesarrollo& GetOpciones() const { return m_Opciones; }
  // The scenario shortcut window of the developer tools (null until one is loaded or made); the
  // mission root runs it each frame and frees it with the mission.
  IAtajoEscenarios* GetAtajoEscenarios() const { return m_pAtajoEscenarios.get(); }
  void SetAtajoEscenarios(std::unique_ptr<IAtajoEscenarios> p);
  // While set the profiler measures (nothing is measured outside a mission).
  uint8_t GetProfiling() const { return m_bProfiling; }
  // One of the six world viewers (0 is the first); null outside 0..5.
  VentanaVisorMundo* GetVisorMundo(int32_t i);
  // The mission's world-viewer manager (built with the mission root, initialised at mission start).
  GVentanasVisor* GetGVentanasVisor() const { return m_pGVentanasVisor.get(); }

  // Ticks per second of the mission (positive).
  int32_t GetTicksPorSegundo() const { return m_iTicksPorSegundo; }
  // The developer panel's frame rate for this mission (a new mission starts at its own again).
  void SetTicksPorSegundo(int32_t iTicks) { m_iTicksPorSegundo = iTicks < 1 ? 1 : iTicks; }
  uint32_t GetTicks() const { return m_uTicks; }
  // One world tick, counted: what a frame does when the world may tick.
  void TickMundo();
  // Names of the mission's briefing and tutorial script, or null.
  const char* GetBriefing() const { return m_sBriefing.empty() ? nullptr : m_sBriefing.c_str(); }
  const char* GetTutorial() const { return m_sTutorial.empty() ? nullptr : m_sTutorial.c_str(); }
  const char* GetNombreMision() const { return m_szNombreMision; }
  const char* GetDirMision() const { return m_szDirMision; }
  // The viewer records of VISORES and VISOR_POR_DEFECTO; the default is false while its scenario
  // is -1 (not given, or not a scenario). A load brings the record back from the header.
  const TInfoVisor& GetInfoVisores() const { return m_aInfoVisores[0]; }
  bool GetVistaPorDefecto(TInfoVisor& vista) const;
  // The developer switches of the application manager, read through the mission.
  bool GetInvulnerable() const { return Switch(1); }
  bool GetInvulnerableProtas() const { return Switch(2); }
  bool GetInvisible() const { return Switch(3); }
  bool GetACubierto() const { return Switch(4); }
  bool GetSinChequeoDistancia() const { return Switch(5); }
  GestorMusicaJuego* GetGestorMusicaJuego() const { return m_pGestorMusicaJuego.get(); }
  // The mission's user-order manager (made at a start or a load), or null.
  GestorOrdenesUsuario* GetGestorOrdenesUsuario() const { return m_pGestorOrdenesUsuario.get(); }
  // Every player's order for one unit goes through here: 0 given, 1 refused (no mission, no unit,
  // no order, or the manager refuses it).
  int32_t DaOrden(IBicho* pBicho, const TOrdenUsuario* pOrden);
  ISupraInterfaz* GetSupraInterfaz() const { return m_pSupraInterfaz.get(); }
  // Replaces the interface (the tests of the code that asks it put theirs here).
  void SetSupraInterfaz(std::unique_ptr<ISupraInterfaz> p);
  CResourceLibrary* GetCarasResourceLibrary() const { return m_pCarasResourceLibrary.get(); }
  GEGrafico* GetGraficoContornoLupa() const { return m_pGraficoContornoLupa; }
  GEGrafico* GetGraficoParapeto() const { return m_pGraficoParapeto; }
  // The game's shared sight graphic (a sniper's aim marker shows it), the terminal library's
  // "MIRA" (both terminal libraries hold one); null when not loaded.
  GEGrafico* GetGraficoMira() const { return m_pGraficoMira; }
  // The notebook of LIBRETA.
  struct TLibreta {
    char szBitmap[260] = {};
    int32_t iMundoX = 0;
    int32_t aiP0[2] = {0, 0};
    int32_t aiP1[2] = {0, 0};
  };
  const TLibreta& GetLibreta() const { return m_Libreta; }
  void SetMusicaVolumen(float fVolumen);
  // The world's physical sounds at this volume (0..1).
  void SetVolumenEfectos(float fVolumen);
  uint8_t GetVisorLibre() const { return m_bVisorLibre; }
  void SetVisorLibre(uint8_t b) { m_bVisorLibre = b; }
  uint8_t GetPunteroVisores() const { return m_bPunteroVisores; }
  void SetPunteroVisores(uint8_t b) { m_bPunteroVisores = b; }
  uint8_t GetMenuAbierto() const { return m_bMenuAbierto; }
  void SetMenuAbierto(uint8_t b) { m_bMenuAbierto = b; }
  // Input events 33 and 34 held (drawn flashes only; outside the world and the saved game).
  int32_t GetResaltado() const { return m_iResaltado; }
  void SetResaltado(int32_t i) { m_iResaltado = i; }

  // The mouse mode the mission asks for: relative motion, optionally confined to a rectangle,
  // and the position reported while the unconfined mode runs.
  struct TModoRaton {
    bool bRelativo = false;
    bool bConfinado = false;
    int32_t x = 0, y = 0, ancho = 0, alto = 0;
    int32_t iRefX = 0, iRefY = 0;
  };
  const TModoRaton& GetModoRaton() const { return m_ModoRaton; }
  void SetModoRaton(const TModoRaton& modo) { m_ModoRaton = modo; }
  // The relative motion of this frame (unconfined mode).
  void SetMovimientoRaton(int32_t dx, int32_t dy) { m_iMovX = dx; m_iMovY = dy; }
  int32_t GetMovimientoX() const { return m_iMovX; }
  // The free look of the current squad member: on, and held (the offsets keep still while held).
  // Interface state of this machine only: not saved, never read by the world.
  uint8_t GetMiradaLibre() const { return m_bMiradaLibre; }
  void SetMiradaLibre(uint8_t b) { m_bMiradaLibre = b; }
  uint8_t GetMiradaRetenida() const { return m_bMiradaRetenida; }
  void SetMiradaRetenida(uint8_t b) { m_bMiradaRetenida = b; }
  int32_t GetMovimientoY() const { return m_iMovY; }
  // The viewers back to the mission's start layout and view.
  void ReiniciaVisores() { ++m_uReiniciosVisores; }
  uint32_t GetReiniciosVisores() const { return m_uReiniciosVisores; }
  // The world's static sounds, paused while another screen covers the mission.
  void PausaSonidos() { m_bSonidosPausados = true; }
  void ReanudaSonidos() { m_bSonidosPausados = false; }
  bool SonidosPausados() const { return m_bSonidosPausados; }
  // The mission's window manager: the pointer left the window, the capture was lost.
  void RatonFuera();
  void CapturaCambiada();
  GestorVentanas* GetGestorVentanas() const { return m_pGestorVentanas.get(); }
  Ventana* GetRaizVentanas() const;
  CResourceLibrary* GetTerminalResourceLibrary() const { return m_pTerminalResourceLibrary.get(); }
  GestorGeneralSecuencias3D* GetGestorSecuencias3D() const { return m_pGestorSecuencias3D.get(); }
  // The sound-ring painter: made (loaded and its maps built) at mission start and on loading a
  // saved game while the preference "PINTARSONIDOS" is on, or on request; null otherwise.
  SoundWavePainter* GetPintorOndas() const { return m_pPintorOndas.get(); }
  void CreaPintorOndas();

  // While a briefing is shown the viewers do not scroll at the window edges and the interface
  // ignores the pointer.
  void SetBriefingMostrado(bool b) { m_bBriefingMostrado = b; }
  bool GetBriefingMostrado() const { return m_bBriefingMostrado; }
  void SetInterfazActiva(bool b) { m_bInterfazActiva = b; }
  bool GetInterfazActiva() const { return m_bInterfazActiva; }

  void SetControlInterfaz(bool) {}
  int32_t GetControlInterfaz() const { return 1; }
  void SetSinTerminal(bool) {}
  void SetControlVisores(bool) {}
  // The end screens the mission logic asks the application manager for: a message page whose
  // continue returns to the mission, the mission-failed page, the mission-accomplished page
  // (the value is recorded in the player's profile). Logged; nothing without the service.
  void MuestraMensajeMision(const char* szTexto) { PideFinal(1, szTexto, 0); }
  void MisionFallada(const char* szTexto) { PideFinal(2, szTexto, 0); }
  void MisionCumplida(const char* szTexto, int32_t iValor) { PideFinal(3, szTexto, iValor); }
  void SetDificultad(uint8_t uDificultad) { m_uDificultad = uDificultad; }
  uint8_t GetDificultad() const { return m_uDificultad; }

 private:
  // A key the window manager did not take goes to the developer hot keys: whether a row fired.
  bool DespachaTeclasDesarrollo(const TEventoInput& e);
  // The start's steps (JuegoArranque.cpp).
  void ReiniciaMiembros();
  void CreaBase();
  bool CreaObjetos();
  bool LeeCabecera(const CMsb* pRaiz, const CMsb* pRaizBase, const char* szCarpeta);
  bool LeeLibreta(const CMsb* pRaiz, const CMsb* pRaizBase);
  bool IniciaVentanas();
  void AnadeLibrerias();
  bool IniciaMundo(const CMsb* pRaiz, const CMsb* pRaizBase, const char* szCarpeta);
  void IniciaVisores(const CMsb* pRaiz);
  bool IniciaMusicaYLibrerias(const CMsb* pRaiz, bool bFallo);
  bool IniciaInterfaz(const CMsb* pRaiz);
  // The user-order manager made afresh and initialised (a start's step 5, a load's step 4).
  bool CreaGestorOrdenes();
  // The path finders' pools of the mission (ERR logged when one cannot be had).
  bool IniciaPoolsCaminos();
  bool ReservaNodosCaminos();
  bool Switch(int32_t iNumero) const;
  void PideFinal(int32_t iTipo, const char* szTexto, int32_t iValor);
  void AplicaInvulnerableInvisible(const CMsb* pRaiz);
  // The saved game's steps (JuegoGrabaCarga.cpp).
  int32_t GrabaCargaCabecera(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaCargaLibrerias(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaCargaSecciones(CStreamGrabacarga* pStream);
  bool CargaCabecera(CStreamGrabacarga* pStream);
  bool ReconstruyeMision(const CMsb* pRaiz, CStreamGrabacarga* pStream);
  int32_t GrabaFormaCompleta(const char* szFichero);
  int32_t CargaFormaCompleta(const char* szFichero);

  uint8_t m_bEnMarcha = 0;
  char m_szFicheroStr[260] = {};
  char m_szNombreMision[260] = {};
  char m_szDirMision[260] = {};
  uint8_t m_bVisorLibre = 1;
  TLibreta m_Libreta;
  std::string m_sBriefing, m_sTutorial;
  uint8_t m_bMenuAbierto = 0;
  int32_t m_iGuardaIzq = 0, m_iGuardaDer = 0;
  TInfoVisor m_aInfoVisores[2];
  uint8_t m_bPunteroVisores = 1;
  uint8_t m_bMiradaLibre = 0, m_bMiradaRetenida = 0;
  int32_t m_iResaltado = 0;
  GEGrafico* m_pGraficoContornoLupa = nullptr;
  GEGrafico* m_pGraficoParapeto = nullptr;
  GEGrafico* m_pGraficoMira = nullptr;
  std::unique_ptr<uint8_t> m_pEstadoRutas;
  std::unique_ptr<CGestorStr> m_pGestorStrMision;
  std::unique_ptr<CMundo> m_pMundo;
  std::unique_ptr<ISupraInterfaz> m_pSupraInterfaz;
  std::unique_ptr<CResourceLibrary> m_pCarasResourceLibrary;
  std::unique_ptr<GestorMusicaJuego> m_pGestorMusicaJuego;
  std::unique_ptr<GestorOrdenesUsuario> m_pGestorOrdenesUsuario;
  int32_t m_iTicksPorSegundo = TICKS_POR_SEGUNDO;
  uint32_t m_uTicks = 0;
  uint8_t m_uDificultad = 0;
  TModoRaton m_ModoRaton;
  int32_t m_iMovX = 0, m_iMovY = 0;
  uint32_t m_uReiniciosVisores = 0;
  bool m_bSonidosPausados = false;
  bool m_bBriefingMostrado = false;
  bool m_bInterfazActiva = true;
  ListaOpcionesDesarrollo m_Opciones;
  uint8_t m_bProfiling = 0;
  // The trace-3 flag of the saved header.
  uint8_t m_bTraza3 = 0;
  uint32_t m_uAnchoModo = 0, m_uAltoModo = 0;
  std::unique_ptr<GestorVentanas> m_pGestorVentanas;
  std::unique_ptr<CResourceLibrary> m_pTerminalResourceLibrary;
  std::unique_ptr<GestorGeneralSecuencias3D> m_pGestorSecuencias3D;
  std::unique_ptr<SoundWavePainter> m_pPintorOndas;
  std::unique_ptr<IAtajoEscenarios> m_pAtajoEscenarios;
  // Released before the window manager: its viewers hang in the manager's tree.
  std::unique_ptr<GVentanasVisor> m_pGVentanasVisor;
};

extern CJuego* g_pJuego;
