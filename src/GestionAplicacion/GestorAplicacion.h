#pragma once
// The application manager: the program-lifetime object that decides what the program shows.
// It is always in one of eighteen states, each served by one screen; it runs and draws the
// current screen once per frame for the main loop, starts, loads and saves missions, carries out
// other parts' requests one frame late through deferred commands and paces the frames.
// One instance, g_pGestorAplicacion, created by the program entry. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "GestionAplicacion/AplicacionInput.h"
#include "GestionAplicacion/CabeceraRolling.h"
#include "GestionAplicacion/ComandoDiferido.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/RitmoFrames.h"
#include "Juego/GestorVentanas/Ventanas/OpcionesDesarrollo.h"

class CCampaign;
class GARed;
class GECursorRaton;
class GEDisplay;
class GEFuente;
class GELupa;
class GestorCursoresGraficos;
class GestorGraficosIntendencia;
class MapeadorInput;
class CListaMisionesRed;
class GEContextoGrafico;
struct TModoVideo;

class GestorAplicacion : public InputHost {
 public:
  GestorAplicacion();
  ~GestorAplicacion() override;
  GestorAplicacion(const GestorAplicacion&) = delete;
  GestorAplicacion& operator=(const GestorAplicacion&) = delete;

  // 0 success, 1 failure (everything made so far released).
  int32_t Init();
  void Fin();
  void Run();
  void Draw(GEContextoGrafico& ctx);

  // Immediate change: forget the last presses, leave the old screen, enter the new one.
  void CambiaEstado(int32_t iEstado);
  int32_t GetEstado() const { return m_iEstado; }
  int32_t GetEstadoAnterior() const { return m_iEstadoAnterior; }
  Pantalla* GetPantalla(int32_t iEstado) const;

  // Deferred requests: each replaces the pending command.
  void PideEstado(int32_t iEstado);
  void PideMenuPrincipal() { PideEstado(ESTADO_MENUS_PRINCIPAL); }
  void PideJuego();
  void PideMenuJuego();
  void PideInventario();
  void PideManual();
  void PideAyuda() { PideEstado(ESTADO_AYUDA); }
  void PidePantallaPrueba() { PideEstado(ESTADO_PRUEBA); }
  void PideImagen(const char* szFichero);
  void PidePausa();
  void PideInterludio(const char* szNombre, int32_t iX = 0, int32_t iY = 0);
  void PideBriefing(const char* szFichero, int32_t iEstadoVuelta);
  void PideMensajeIntendencia(int32_t iTipo, const char* szTexto);
  void PideResultadoIntendencia(int32_t iTipo, const char* szTexto, int32_t iResultado);
  void PideArrancarMision(const char* szCarpeta, const char* szNombre);
  void PideArrancarMisionRed(const char* szCarpeta, const char* szNombre);
  void PideGrabarRolling(const char* szCarpeta, const char* szNombre, const char* szFichero, bool bControlInterfaz,
                         bool bTraza);
  void PideReproducirRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal, bool bCursor,
                             bool bTraza, bool bRutaTalCual);
  void PideCargarPartida(const char* szFichero);
  void PideGrabarPartida(const char* szFichero);
  void PideCheckCPU();
  // Replaces the pending command (null: nothing pending).
  void PideComando(std::unique_ptr<ComandoDiferido> pComando);
  const ComandoDiferido* GetComandoPendiente() const { return m_pComando.get(); }

  void VuelveAlMenuPrincipal();

  // Carried out by the deferred commands.
  void ArrancaMision(const char* szCarpeta, const char* szNombre, bool bRed);
  void ReiniciaMisionRed(const char* szCarpeta, const char* szNombre);
  void IniciaMision(const char* szCarpeta, const char* szNombre, bool bRed, bool bReiniciada);
  // How many mission starts failed since start-up (a headless run then ends with a failure status).
  int32_t GetMisionesFallidas() const { return m_iMisionesFallidas; }
  void CargaPartida(const char* szFichero);
  // True when the game was written.
  bool GrabaPartida(const char* szFichero);
  void MuestraBriefing(const char* szFichero, int32_t iEstadoVuelta);
  void MuestraInterludio(const char* szNombre, int32_t iX, int32_t iY);
  void Pausa() { CambiaEstado(ESTADO_PAUSA); }
  void MuestraMensajeIntendencia(int32_t iTipo, const char* szTexto);
  void MuestraResultadoIntendencia(int32_t iTipo, const char* szTexto, int32_t iResultado);
  // False when the recording did not start (the .ROL could not be created, or not to be overwritten).
  bool GrabaRolling(const char* szCarpeta, const char* szNombre, const char* szFichero, bool bControlInterfaz,
                    bool bTraza);
  void ReproduceRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal, bool bCursor,
                        bool bTraza, bool bRutaTalCual);
  void ArrancaCheckCPU();

  // InputHost.
  bool AceptaInput() const override { return m_bAceptaInput; }
  void EventoInput(const TEventoInput& evento) override;
  void CapturaCambiada() override;
  void RatonFuera() override;
  void LimpiaTablaTemporal() override;
  bool ModoDesarrollo() const override { return m_bModoDesarrollo; }
  // The developer key sequence completed: developer mode stays on for the rest of the program.
  void SetModoDesarrollo() { m_bModoDesarrollo = true; }
  int32_t GetControlInterfaz() const override;
  void FinReproduccion() override;

  // The settings a rolling demo carries: display size and cheat switches.
  void GetAjustes(TCabeceraRolling& c) const;
  void SetAjustes(const TCabeceraRolling& c);

  void SetPosicionCursor(int32_t x, int32_t y);
  void SetCursorVisible(bool bVisible);
  bool GetCursorVisible() const { return m_bCursorVisible; }
  void SetAceptaInput(bool bAcepta);

  void SetPantallaCompleta(bool bCompleta);
  void CambiaPantallaCompleta();
  // The display has a new mode: the cursor sprite's saved background is dropped and the mission,
  // the inventory and the manual adapt to it. 0.
  int32_t CambioModoVideo(const TModoVideo& modo);
  // The display to this size at 16 bits per pixel unless it already has it.
  void AjustaModoVideo(int32_t iAncho, int32_t iAlto);

  // The step gate: with step-by-step mode off, true; with it on, true and one pending step used
  // while steps remain, else false.
  bool PuedeAvanzarMundo();
  // Step-by-step mode: switching it on clears the pending steps, switching it off keeps them.
  void SetModoPaso(bool bModoPaso);
  void ConmutaModoPaso() { SetModoPaso(!m_bModoPaso); }
  bool GetModoPaso() const { return m_bModoPaso; }
  void AnadePaso() { ++m_iPasosRestantes; }
  int32_t GetPasosRestantes() const { return m_iPasosRestantes; }
  void SwitchCheat(int32_t iNumero);  // 1, 2, 3 or 5
  // The developer switches' keys: in a network game the four shared ones become the network
  // driver's request (every machine flips them at one tick); "A Cubierto" changes this machine's
  // world only and is refused there with a log line.
  void ConmutaInvulnerable() { SwitchCheat(1); }
  void ConmutaInvulnerableProtas() { SwitchCheat(2); }
  void ConmutaInvisible() { SwitchCheat(3); }
  void ConmutaSinChequeoDistancia() { SwitchCheat(5); }
  void ConmutaACubierto();
  // Whether a network game is being played (the developer keys that change one machine's world
  // are refused then).
  bool PartidaRed() const { return EnPartidaRed(); }
  bool GetCheat(int32_t iNumero) const { return iNumero >= 1 && iNumero <= 5 && m_abCheats[iNumero - 1]; }
  // The mission file's INVULNERABLE_INVISIBLE sets switches 1 and 3 outside developer mode.
  void SetCheat(int32_t iNumero, bool b) {
    if (iNumero >= 1 && iNumero <= 5) m_abCheats[static_cast<size_t>(iNumero - 1)] = b;
  }
  bool InterfazConsolas() const { return m_bInterfazConsolas; }
  // Mission texts and events reach the current screen.
  int32_t NotificaMensaje(const char* szTexto);
  int32_t NotificaEvento(uint32_t uCodigo);
  static const char* TextoVersion();

  // Settings of the program entry.
  bool m_bDibujoActivo = true;   // cleared by "NoDraw"
  bool m_bPeticionGrabaRolling = false;
  bool m_bPeticionCargaRolling = false;
  // The rolling recorder dialog's request to keep recording the quick rolling.
  bool m_bSigueQuickRolling = false;

  RitmoFrames& Ritmo() { return m_Ritmo; }
  const RitmoFrames& Ritmo() const { return m_Ritmo; }
  bool FrameDibujado() const { return m_Ritmo.FrameDibujado(); }
  CCampaign* GetCampaign() const { return m_pCampaign.get(); }
  GARed* GetRed() const { return m_pRed.get(); }
  CListaMisionesRed* GetListaMisionesRed() const { return m_pListaMisionesRed.get(); }
  bool EstaInicializado() const { return m_bInicializado; }
  int32_t GetCursorX() const { return m_iCursorX; }
  int32_t GetCursorY() const { return m_iCursorY; }
  bool RatonDentro() const { return m_bRatonDentro; }
  int32_t GetCursorActual() const { return m_iCursorActual; }
  bool TieneSpriteCursor() const { return m_pCursor != nullptr; }
  MapeadorInput* GetMapeador() const { return m_pMapeador.get(); }
  GestorCursoresGraficos* GetCursores() const { return m_pCursores.get(); }
  GestorGraficosIntendencia* GetGraficosIntendencia() const { return m_pGraficosIntendencia.get(); }
  // The two lenses kept for the whole run: 0 the circular cursor lens, 1 the binocular lens; null
  // for another number or a lens that could not be made.
  GELupa* GetLupa(int32_t i) const;
  // The current cursor's lens effect, then its graphic, at the cursor position in the context's
  // coordinates (the world viewers draw the pointer this way).
  void DibujaCursorEnContexto(GEContextoGrafico& ctx);

 private:
  void Reinicia();
  int32_t CreaPantallas();
  void DecideFrameadoAdaptativo();
  void LanzaRollingAutomatico();
  void PantallaCompletaRolling();
  // The rolling quick save and quick load asked while recording.
  void RollingRapido();
  void ReiniciaMisionActual();
  void BorraMision();
  bool EnPartidaRed() const;
  // The running mission's global traces and its first viewer's traces, kept across a mission
  // replacement (without a running mission what is kept stays); given to the new mission, in
  // order, once it has started or loaded, and dropped.
  void GuardaOpciones();
  void RestauraOpciones();
  void TerminaCheck(const RitmoFrames::TResultadoCheck& r);

  bool m_bInicializado = false;
  std::array<bool, 5> m_abCheats{};
  bool m_bModoPaso = false;
  int32_t m_iPasosRestantes = 0;
  bool m_bInterfazConsolas = false;
  int32_t m_iSiguienteRolling = 0;
  bool m_bRatonDentro = false;
  int32_t m_iCursorX = 0, m_iCursorY = 0;
  int32_t m_iEstado = ESTADO_NINGUNO;
  int32_t m_iEstadoAnterior = ESTADO_NINGUNO;
  bool m_bAceptaInput = true;
  std::array<std::unique_ptr<Pantalla>, NUM_ESTADOS> m_Pantallas;
  std::unique_ptr<GARed> m_pRed;
  std::unique_ptr<ComandoDiferido> m_pComando;
  std::unique_ptr<CCampaign> m_pCampaign;
  std::unique_ptr<CListaMisionesRed> m_pListaMisionesRed;
  bool m_bCursorVisible = true;
  int32_t m_iCursorActual = 0;
  bool m_bModoDesarrollo = false;
  int32_t m_iMisionesFallidas = 0;
  RitmoFrames m_Ritmo;
  int32_t m_iContadorReproduccion = 0;
  std::array<std::unique_ptr<GEFuente>, 8> m_Fuentes;
  std::unique_ptr<MapeadorInput> m_pMapeador;
  std::unique_ptr<GestorGraficosIntendencia> m_pGraficosIntendencia;
  std::unique_ptr<GestorCursoresGraficos> m_pCursores;
  std::unique_ptr<GECursorRaton> m_pCursor;  // null without the cursor library
  std::array<std::unique_ptr<GELupa>, 2> m_Lupas;
  std::vector<TOpcionDesarrollo> m_OpcionesJuego;
  std::vector<TTrazaVisor> m_TrazasVisor;

  void CreaFuentes();
  void LiberaFuentes();
  void CreaCursor();
  void CreaLupas();
  void PosicionaSprite();
};

// The global fonts, made by the application manager's Init and deleted by its Fin.
extern GEFuente* g_pFuente14;
extern GEFuente* g_pFuente8;
extern GEFuente* g_pFuente26;
extern GEFuente* g_pFuente26Bis;
extern GEFuente* g_pFuente8Libreta;
extern GEFuente* g_pFuente6;
extern GEFuente* g_pFuente12Color;
extern GEFuente* g_pFuente19Color;

extern GestorAplicacion* g_pGestorAplicacion;
