#pragma once
// The eighteen screens of the application manager, one per state. These are their skeletons:
// each initialises, runs and draws what exists of the subsystems it hosts; the menu pages,
// briefings, tutorials and interludes fill them as they are built.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "GestionAplicacion/Pantalla.h"

class CBriefing;
class CInterludio;
class GARed;
class GEAnimacionRLE16;
class GEBitmap;
class GestorVentanas;
class PaginaMenu;
class PaginaPuntuacion;
struct PuntuacionMision;
class ScriptTutorial;
class GELibreriaGrafica;
class GEGrafico;

// States of the application manager.
enum : int32_t {
  ESTADO_NINGUNO = 0,
  ESTADO_JUEGO = 1,
  ESTADO_JUEGO_RED = 2,
  ESTADO_MENUS_PRINCIPAL = 3,
  ESTADO_MENUS_JUEGO = 4,
  ESTADO_MENUS_JUEGO_RED = 5,
  ESTADO_PRUEBA = 6,
  ESTADO_INVENTARIO = 7,
  ESTADO_INVENTARIO_RED = 8,
  ESTADO_MENSAJE_INTENDENCIA = 9,
  ESTADO_BRIEFING = 10,
  ESTADO_BRIEFING_RED = 11,
  ESTADO_TUTORIAL = 12,
  ESTADO_PAUSA = 13,
  ESTADO_INTERLUDIO = 14,
  ESTADO_MANUAL = 15,
  ESTADO_MANUAL_RED = 16,
  ESTADO_AYUDA = 17,
  ESTADO_IMAGEN = 18,
  NUM_ESTADOS = 19,
};

// The common life cycle: Init calls Fin and marks the screen initialised.
class PantallaBase : public Pantalla {
 public:
  ~PantallaBase() override { PantallaBase::Fin(); }
  int32_t Init() {
    Fin();
    m_bInicializada = true;
    return Crea();
  }
  void Run() override {}
  void Draw(GEContextoGrafico&) override {}
  void EventoInput(const TEventoInput& evento) override;

 protected:
  // What the screen keeps for its life, made by Init; nonzero when something cannot be made.
  virtual int32_t Crea() { return 0; }
  // Menu-like screens toggle full screen on Alt+Enter.
  bool m_bAltEnter = true;
};

// States 1 and 2: the running mission.
class PantallaJuego : public PantallaBase {
 public:
  PantallaJuego() { m_bAltEnter = false; }
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void RatonFuera() override;
  void CapturaCambiada() override;
  void Entra() override;
  void Sale() override;
  void PreparaMisionNueva() override { m_bSalida = false; m_bReiniciaVista = true; }
  void PreparaPartidaCargada() override { m_bSalida = false; }
  int32_t GetCursor() override;
  // Keeps the mouse reader coupled to the mouse mode the mission asks for (after its run).
  static void SincronizaRatonJuego();
  // The game screens' input: the mission first, then its logical command or the event itself.
  static void EventoJuego(const TEventoInput& evento);

 protected:
  bool m_bSalida = false;
  bool m_bReiniciaVista = false;
  bool m_bMusica = true;  // the single-player screen resumes the mission music
};

class PantallaJuegoRed : public PantallaJuego {
 public:
  PantallaJuegoRed() { m_bMusica = false; }
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void PreparaMisionNueva() override;
  void PreparaMisionReiniciadaRed() override { m_bSalida = false; m_bReiniciaVista = true; }

 private:
  GARed* m_pRed = nullptr;
};

// Before a screen runs the mission: the input device manager's held keys and buttons (live, or a
// playing demo's) become the input mapper's.
void CopiaTeclasRetenidas();
// A key held across a screen switch counts as released.
void LimpiaMascaraTeclas();

// States 3, 4 and 5: the menu pages, one at a time the root of the screen's window manager, over
// the background the shown page asked for. The screen owns its pages for its life and carries out
// what reaches beyond the front end (a mission start, a load, the way back to the game).
class PantallaMenus : public PantallaBase {
 public:
  // The manager's context number (state 3: 5, 4: 6, 5: 4) and the pages' host kind (0, 1, 2).
  PantallaMenus(const char* szTitulo, int32_t iContextoVentanas, int32_t iContextoPaginas);
  ~PantallaMenus() override;
  void Fin() override;
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void RatonFuera() override;
  void CapturaCambiada() override;
  void Entra() override;
  void Sale() override;
  int32_t GetCursor() override;
  const GestorVentanas* GetVentanas() const { return m_pVentanas.get(); }
  GestorVentanas* GetVentanas() { return m_pVentanas.get(); }
  // The page shown (null: none).
  PaginaMenu* GetPagina() const { return m_pPagina; }
  // A page this screen holds (null when it holds none of that code).
  PaginaMenu* GetPagina(int32_t iPagina) const;
  // Leaves the shown page, drops its background, shows the new one (null: none). Asked while an
  // event or a run is being handled, the change happens once that handling ends.
  void SetPagina(PaginaMenu* pPagina);

  // Host services of the pages: a background graphic from a library or a JPEG picture (the
  // shown flag is set even when it does not load), and a graphic of that library.
  void CargaFondo(const char* szGrl, const char* szGrafico);
  void CargaFondoImagen(const char* szImagen, const char* szNombre);
  GEGrafico* GetGrafico(const char* szNombre) const;
  GEGrafico* GetGraficoFondo() const { return m_pGraficoFondo; }
  bool FondoMostrado() const { return m_bFondo; }
  // Title code of the page shown ("" for a page without one).
  const char* GetTitulo() const;
  // The menu music (the sound-options page sets its volume); handle 0 when none plays.
  void SetVolumenMusica(float fVolumen);
  int32_t GetMusica() const { return m_iMusica; }
  void ParaMusica();

  // What the pages ask beyond the front end.
  void ArrancaMision();
  // The slot of the current profile; false (nothing happens) when its file is missing.
  bool CargaPartida(int32_t iSlot);
  bool CargaRapida();
  void GrabaRapida();
  void AbandonaMision();
  void ReiniciaMision();
  void VuelveAlJuego();
  void AbandonaPartidaRed();
  // The current mission of the front end starts as a network mission.
  void ArrancaMisionRed();
  void ReiniciaPartidaRed();

 protected:
  int32_t Crea() override;
  void LiberaFondo();
  void ArrancaMusica();
  // The background graphic at the menu corner when shown; false when there is none to draw.
  bool DibujaFondo(GEContextoGrafico& ctx, int32_t x, int32_t y);
  // The page of the current title code becomes the shown page.
  void MuestraPagina();
  void AplicaPagina(PaginaMenu* pPagina);
  void CambioPendiente();

  const char* m_szTitulo;
  int32_t m_iContextoVentanas;
  int32_t m_iContextoPaginas;
  std::unique_ptr<GestorVentanas> m_pVentanas;
  std::array<std::unique_ptr<PaginaMenu>, 22> m_apPaginas;
  PaginaMenu* m_pPagina = nullptr;
  int32_t m_iProfundidad = 0;  // events or runs being handled
  bool m_bCambio = false;
  PaginaMenu* m_pPaginaPendiente = nullptr;
  std::unique_ptr<GELibreriaGrafica> m_pFondo;
  GEGrafico* m_pGraficoFondo = nullptr;
  bool m_bFondo = false;
  int32_t m_iMusica = 0;
};

class PantallaMenusPrincipal : public PantallaMenus {
 public:
  PantallaMenusPrincipal();
  ~PantallaMenusPrincipal() override;
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void Entra() override;
  void Sale() override;
  void VuelveAEscritorioTutorial() override { m_bEscritorioTutorial = true; }
  void VuelveAOpcionesJuego() override { m_bOpcionesJuego = true; }
  void ParaMusicaMenu() override { ParaMusica(); }
  // The tutorial pages ask for their list at the next entry.
  void VuelveAListaTutoriales() { m_bListaTutoriales = true; }
  bool GetVuelveAEscritorio() const { return m_bEscritorioTutorial; }
  bool GetVuelveAListaTutoriales() const { return m_bListaTutoriales; }
  bool EsperaVuelta() const override { return m_bEscritorioTutorial || m_bOpcionesJuego || m_bListaTutoriales; }
  void OlvidaVuelta() override { m_bEscritorioTutorial = m_bOpcionesJuego = m_bListaTutoriales = false; }
  const GEAnimacionRLE16* GetAnimacion() const { return m_pAnimacion.get(); }

 private:
  void LiberaAnimacion();
  std::unique_ptr<GEAnimacionRLE16> m_pAnimacion;
  bool m_bEscritorioTutorial = false, m_bOpcionesJuego = false, m_bListaTutoriales = false;
};
class PantallaMenusJuego : public PantallaMenus {
 public:
  PantallaMenusJuego(int32_t iContextoVentanas = 6, int32_t iContextoPaginas = 1)
      : PantallaMenus("MING", iContextoVentanas, iContextoPaginas) {}
  void Entra() override;
  void Sale() override;
};
class PantallaMenusJuegoRed : public PantallaMenusJuego {
 public:
  PantallaMenusJuegoRed() : PantallaMenusJuego(4, 2) {}
  void Run() override;
  void Entra() override;
  void Sale() override;
  void Draw(GEContextoGrafico& ctx) override;
};

// State 6: one developer test window "PANTALLAPRUEBA" on the whole display; no way out.
class PantallaPrueba : public PantallaBase {
 public:
  PantallaPrueba();
  ~PantallaPrueba() override;
  void Fin() override;
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void RatonFuera() override;
  void CapturaCambiada() override;
  int32_t GetCursor() override;
  const GestorVentanas* GetVentanas() const { return m_pVentanas.get(); }

 protected:
  int32_t Crea() override;

 private:
  std::unique_ptr<GestorVentanas> m_pVentanas;
};

// States 7, 8, 15, 16: the mission's inventory and manual.
class PantallaInventario : public PantallaBase {
 public:
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void RatonFuera() override;
  void CapturaCambiada() override;
  void Entra() override;
  int32_t GetCursor() override;

 protected:
  bool m_bRed = false;  // the network game driver runs underneath, the mission is drawn first
};
class PantallaInventarioRed : public PantallaInventario {
 public:
  PantallaInventarioRed() { m_bRed = true; }
};

class PantallaManual : public PantallaBase {
 public:
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void RatonFuera() override;
  void CapturaCambiada() override;
  void Entra() override;
  void Sale() override;

 protected:
  bool m_bRed = false;
};
class PantallaManualRed : public PantallaManual {
 public:
  PantallaManualRed() { m_bRed = true; }
};

// State 9: the mission logic's messages and the score page, one page at a time over the
// mission-logic background.
class PantallaMensajeIntendencia : public PantallaBase {
 public:
  PantallaMensajeIntendencia();
  ~PantallaMensajeIntendencia() override;
  void Fin() override;
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void RatonFuera() override;
  void CapturaCambiada() override;
  void Entra() override;
  void Sale() override;
  int32_t GetCursor() override;

  // Types 1, 2 and 3 have a page; any other shows the background only.
  void MuestraMensaje(int32_t iTipo, const char* szTexto);
  // Type 3: also records the mission result in the player's profile.
  void MuestraMensaje(int32_t iTipo, const char* szTexto, int32_t iResultado);
  // Kind 4 with a score record shows the score page; returns kind for other kinds, 0 without a record.
  int32_t MuestraPuntuacion(int32_t iTipo, const PuntuacionMision* pPuntuacion);
  // A graphic of the application manager's mission-logic library as the background.
  void FondoIntendencia(const char* szNombre);
  void CargaFondo(const char* szGrl, const char* szGrafico);

  int32_t GetTipo() const { return m_iTipo; }
  const char* GetTexto() const { return m_szTexto.c_str(); }
  const PaginaMenu* GetPagina() const { return m_pPagina; }
  const PaginaMenu* GetPaginaTipo(int32_t iTipo) const;
  const PaginaPuntuacion* GetPaginaPuntuacion() const;
  const GestorVentanas* GetVentanas() const { return m_pVentanas.get(); }
  bool FondoMostrado() const { return m_bFondo; }
  const GEGrafico* GetGraficoFondo() const { return m_pGraficoFondo; }

 protected:
  int32_t Crea() override;

 private:
  void MuestraPagina(PaginaMenu* pPagina);
  void LiberaFondo();

  // Pages of message types 1, 3 and 2, then the score page.
  std::array<std::unique_ptr<PaginaMenu>, 4> m_apPaginas;
  PaginaMenu* m_pPagina = nullptr;
  std::unique_ptr<GestorVentanas> m_pVentanas;
  int32_t m_iTipo = 0;
  std::string m_szTexto;
  GEGrafico* m_pGraficoFondo = nullptr;
  bool m_bFondo = false;
  std::unique_ptr<GELibreriaGrafica> m_pFondo;
};

// States 10, 11, 12, 14: briefings, the tutorial and interludes.
class PantallaBriefing : public PantallaBase {
 public:
  PantallaBriefing();
  ~PantallaBriefing() override;
  void Fin() override;
  // Loads the briefing (its result; 0 on success) and the state to come back to.
  int32_t CargaBriefing(const char* szFichero, int32_t iEstadoVuelta);
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void Entra() override;
  void Sale() override;
  int32_t NotificaMensaje(const char* szTexto) override;
  // Ends the briefing: back to the return state.
  void TerminaBriefing();
  bool EnPausa() const { return !m_bRed && m_iValor != 0; }
  CBriefing* GetBriefing() const { return m_pBriefing.get(); }

 protected:
  int32_t Crea() override;
  void RunRed();

  int32_t m_iEstadoVuelta = ESTADO_MENUS_PRINCIPAL;
  std::unique_ptr<CBriefing> m_pBriefing;
  bool m_bRed = false;  // state 11: no cursor or player-input changes, at most three frames
  int32_t m_iValor = 0;  // state 10: paused flag; state 11: run counter
  bool m_bFinPedido = false;
};
class PantallaBriefingRed : public PantallaBriefing {
 public:
  PantallaBriefingRed() { m_bRed = true; }
};

// State 12: a tutorial script and its briefing over the mission; the script gives the player
// control of the mission and takes it away.
class PantallaTutorial : public PantallaBase {
 public:
  PantallaTutorial();
  ~PantallaTutorial() override;
  void Fin() override;
  // The script, then the briefing it names; the first error is returned.
  int32_t CargaTutorial(const char* szFichero);
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void RatonFuera() override;
  void CapturaCambiada() override;
  void Entra() override;
  void Sale() override;
  int32_t GetCursor() override;
  int32_t NotificaMensaje(const char* szTexto) override;
  int32_t NotificaEvento(uint32_t uCodigo) override;

  bool GetControlJugador() const { return m_bControlJugador; }
  ScriptTutorial* GetScript() const { return m_pScript.get(); }
  CBriefing* GetBriefing() const { return m_pBriefing.get(); }

 protected:
  int32_t Crea() override;

 private:
  bool IsOk() const { return m_pScript != nullptr; }
  bool ComprobadoOk() const;
  void DaControl(bool bControl);

  bool m_bControlJugador = false;
  std::unique_ptr<ScriptTutorial> m_pScript;
  std::unique_ptr<CBriefing> m_pBriefing;
};

// State 14: an interlude over the running mission.
class PantallaInterludio : public PantallaBase {
 public:
  PantallaInterludio();
  ~PantallaInterludio() override;
  void Fin() override;
  // 0 when the interlude at that position loaded.
  int32_t CargaInterludio(const char* szNombre, int32_t iX, int32_t iY);
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void Sale() override;
  CInterludio* GetInterludio() const { return m_pInterludio.get(); }
  int32_t m_iEstadoVuelta = ESTADO_JUEGO;

 protected:
  int32_t Crea() override;

 private:
  std::unique_ptr<CInterludio> m_pInterludio;
};

// State 13: the last game picture, frozen.
class PantallaPausa : public PantallaBase {
 public:
  PantallaPausa();
  ~PantallaPausa() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void Entra() override;
  void Sale() override;
  const GEBitmap* GetCongelada() const { return m_pCongelada.get(); }
  int32_t m_iEstadoVuelta = ESTADO_JUEGO;

 private:
  std::unique_ptr<GEBitmap> m_pCongelada;
};

// States 17 and 18: a picture, loaded on every entry and released on leaving.
class PantallaAyuda : public PantallaBase {
 public:
  PantallaAyuda();
  ~PantallaAyuda() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoInput(const TEventoInput& evento) override;
  void Entra() override;
  void Sale() override;
  const GEGrafico* GetGrafico() const { return m_pGrafico; }

 protected:
  void CargaImagen(const char* szFichero, const char* szNombre);
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  GEGrafico* m_pGrafico = nullptr;
};

class PantallaImagen : public PantallaAyuda {
 public:
  void SetFichero(const char* szNombre) { m_bTieneFichero = szNombre != nullptr; m_szFichero = szNombre ? szNombre : ""; }
  const char* GetFichero() const { return m_bTieneFichero ? m_szFichero.c_str() : nullptr; }
  void EventoInput(const TEventoInput& evento) override;
  void Entra() override;

 private:
  bool m_bTieneFichero = false;
  std::string m_szFichero;
};

// Allocates the screen of a state (1..18); null for any other.
std::unique_ptr<Pantalla> CreaPantalla(int32_t iEstado);
// Init of the screen (the non-virtual Init of each class).
int32_t InitPantalla(Pantalla& pantalla);
