#pragma once
// The mission root: one per running mission, created and deleted by the application manager.
// Only what the shell calls exists yet; missions themselves are not built, so starting or
// loading one fails with a logged error and the shell returns to the main menu.
// STAND-IN(subsystem 9): the least mission root the shell calls.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Juego/GestorVentanas/Ventanas/OpcionesDesarrollo.h"

class CResourceLibrary;
class GEContextoGrafico;
class GestorGeneralSecuencias3D;
class GestorVentanas;
class SoundWavePainter;
class GVentanasVisor;
class VentanaVisorMundo;
class Ventana;
struct TEventoInput;
struct TModoVideo;

class CJuego {
 public:
  static constexpr int32_t TICKS_POR_SEGUNDO = 25;
  static constexpr int32_t NUM_VISORES = 6;
  // The option that also turns the profiler on.
  static constexpr int32_t OPCION_PROFILER = 3;

  // Until missions exist, tests reach the shell's success paths through this: when set, starting
  // and loading a mission answer what it returns (0 success) instead of failing.
  using FuncArranquePrueba = int32_t (*)(CJuego&);
  static FuncArranquePrueba s_pfnArranquePrueba;

  // The mission's window manager with its root window "RAIZ JUEGO" on the whole game screen, its
  // terminal graphics and its 3D sequence manager.
  CJuego();
  ~CJuego();
  CJuego(const CJuego&) = delete;
  CJuego& operator=(const CJuego&) = delete;

  // 0 on success; on failure the caller deletes the mission root.
  int32_t ArrancaMision(const char* szCarpeta, const char* szNombre);
  int32_t CargaPartida(const char* szFichero);
  // 0 when the game was written.
  int32_t GrabaPartida(const char* szFichero);

  void Run(bool bPermiteTickMundo);
  void Draw(GEContextoGrafico& ctx);
  // Every event goes to the mission's window manager with origin 0; true when a window used a key.
  bool EventoInput(const TEventoInput& evento);
  void EventoJVKey(const TEventoInput& evento);
  // The cursor the mission's window manager asks for.
  int32_t GetCursor() const;
  // The mission adapts its windows to a new video mode.
  void CambioModoVideo(const TModoVideo& modo);
  uint32_t GetAnchoModoVideo() const { return m_uAnchoModo; }
  uint32_t GetAltoModoVideo() const { return m_uAltoModo; }

  // Developer option pairs: appended in order (nothing while the list is being walked); option 3
  // also turns the profiler on; the pair (0, 0) shows the program-tick information during
  // rolling playback.
  void AnadeOpcion(int32_t iOpcion, int32_t iValor);
  const ListaOpcionesDesarrollo& GetOpciones() const { return m_Opciones; }
  // While set the profiler measures (nothing is measured outside a mission).
  uint8_t GetProfiling() const { return m_bProfiling; }
  // One of the six world viewers (0 is the first); null outside 0..5.
  VentanaVisorMundo* GetVisorMundo(int32_t i);
  // The mission's world-viewer manager (built with the mission root, initialised at mission start).
  GVentanasVisor* GetGVentanasVisor() const { return m_pGVentanasVisor.get(); }

  // Ticks per second of the mission (positive).
  int32_t GetTicksPorSegundo() const { return m_iTicksPorSegundo; }
  uint32_t GetTicks() const { return m_uTicks; }
  // Names of the mission's briefing and tutorial script, or null.
  const char* GetBriefing() const { return nullptr; }
  const char* GetTutorial() const { return nullptr; }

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
  void SetDificultad(uint8_t uDificultad) { m_uDificultad = uDificultad; }
  uint8_t GetDificultad() const { return m_uDificultad; }

 private:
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
  uint32_t m_uAnchoModo = 0, m_uAltoModo = 0;
  std::unique_ptr<GestorVentanas> m_pGestorVentanas;
  std::unique_ptr<CResourceLibrary> m_pTerminalResourceLibrary;
  std::unique_ptr<GestorGeneralSecuencias3D> m_pGestorSecuencias3D;
  std::unique_ptr<SoundWavePainter> m_pPintorOndas;
  // Released before the window manager: its viewers hang in the manager's tree.
  std::unique_ptr<GVentanasVisor> m_pGVentanasVisor;
};

extern CJuego* g_pJuego;
