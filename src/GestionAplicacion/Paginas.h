#pragma once
// The pages of the menu screens and of the end-of-mission screen. Each page is built once by its
// host (Construye), shown with Activa and left with Desactiva; its commands come from its
// children (EventoHijo), keys, joystick buttons (Notifica, event 0x401) and right presses.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "GestionAplicacion/PaginaMenu.h"
#include "Juego/Mision/PuntuacionMision.h"

class GEGraficoCache;
class GEDatosAnimacion3d;
class GELibreriaGrafica;
class GEReproductorAnimacion;
class VentanaBotonTexto;
class VentanaDeslizador;

// The pages a menu screen can hold, by the code a page asks its host for.
enum TPaginaMenu : int32_t {
  PAG_ESCRITORIO_TUTORIAL = 0,
  PAG_TUTORIALES,
  PAG_CREDITOS,
  PAG_MENU_PRINCIPAL,
  PAG_JUGADORES,
  PAG_DIFICULTAD,
  PAG_MISIONES,
  PAG_MISIONES_DESARROLLO,
  PAG_CARGAR_PARTIDA,
  PAG_OPCIONES,
  PAG_NOTA_VIDEO,
  PAG_OPCIONES_SONIDO,
  PAG_OPCIONES_JUEGO,
  PAG_JUGADORES_RED,
  PAG_CONEXION_RED,
  PAG_IN_GAME,
  PAG_GRABAR_PARTIDA,
  PAG_IN_GAME_RED,
  PAG_SESIONES_RED,
  PAG_MISIONES_RED,
  PAG_FORMAR_COOPERATIVA,
  PAG_FORMAR_VERSUS,
  NUM_PAGINAS_MENU
};

// A page of the menus: its own code, then the common conventions.
class PaginaMenuHost : public PaginaMenu {
 protected:
  // Asks the host for another page (nothing on host kinds it is not listed for).
  void VeA(TPaginaMenu ePagina);
  // The host's background of a GRL of DATA\MENUS (host kinds 0 and 1 unless said otherwise).
  void Fondo(const char* szGrl, const char* szGrafico);
  bool HostMenus() const { return m_iTipoHost == paginas::HOST_PRINCIPAL || m_iTipoHost == paginas::HOST_JUEGO; }
};

// --- main menu --------------------------------------------------------------------------------
class PaginaMenuPrincipal : public PaginaMenuHost {
 public:
  enum { SOLO, MULTI, OPCIONES, CREDITOS, TUTORIAL, SALIR, NUM_BOTONES };
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaBotonTexto* GetBoton(int32_t i) const { return m_apBotones[size_t(i)]; }

 private:
  std::array<VentanaBotonTexto*, NUM_BOTONES> m_apBotones{};
};

// --- profiles ---------------------------------------------------------------------------------
class PaginaJugadores : public PaginaMenuHost {
 public:
  explicit PaginaJugadores(bool bRed = false) : m_bRed(bRed) {}
  enum { ACEPTAR, BORRAR, EDITAR, NUEVO, NUM_BOTONES };
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaLista* GetLista() const { return m_pLista; }
  VentanaBoton* GetBoton(int32_t i) const { return m_apBotones[size_t(i)]; }

 private:
  void Acepta();
  void Renombra();
  void Nuevo();
  bool m_bRed;
  std::array<VentanaBoton*, NUM_BOTONES> m_apBotones{};
  VentanaLista* m_pLista = nullptr;
};

// --- mission choice and difficulty ------------------------------------------------------------
class PaginaMisiones : public PaginaMenuHost {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaLista* GetLista() const { return m_pLista; }
  VentanaBoton* GetEmpezar() const { return m_pEmpezar; }
  VentanaBoton* GetPartidas() const { return m_pPartidas; }

 private:
  void Elige();
  VentanaBoton* m_pEmpezar = nullptr;
  VentanaBoton* m_pPartidas = nullptr;
  VentanaLista* m_pLista = nullptr;
};

class PaginaDificultad : public PaginaMenuHost {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaBoton* GetBoton(int32_t iNivel) const { return m_apNiveles[size_t(iNivel)]; }

 private:
  std::array<VentanaBoton*, 3> m_apNiveles{};
};

class PaginaMisionesDesarrollo : public PaginaMenuHost {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaLista* GetLista() const { return m_pLista; }
  VentanaDeslizador* GetBarra() const { return m_pBarra; }
  // Every mission file under DATA\MISIONES\<folder>\, in the file system's order.
  void EscaneaMisiones();

 private:
  void Arranca();
  VentanaBotonTexto* m_pEmpezar = nullptr;
  VentanaDeslizador* m_pBarra = nullptr;
  VentanaLista* m_pLista = nullptr;
};

// --- save and load ----------------------------------------------------------------------------
class PaginaPartidas : public PaginaMenuHost {
 public:
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  VentanaLista* GetLista() const { return m_pLista; }

 protected:
  // One row per slot of the current profile (none without one); the last page shown.
  void LlenaLista(bool bEditable);
  void Atras();
  VentanaLista* m_pLista = nullptr;
};

class PaginaGrabarPartida : public PaginaPartidas {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  void Run() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  bool GrabacionPendiente() const { return m_iSlotPendiente >= 0; }
  VentanaBoton* GetGrabar() const { return m_pGrabar; }

 private:
  void Graba();
  // The save that was asked has been carried out (or dropped): the slot is named only when the
  // game was written; otherwise the row goes back to free.
  void TerminaGrabacion(bool bGrabada);
  VentanaBoton* m_pGrabar = nullptr;
  int32_t m_iSlotPendiente = -1;
  std::string m_sNombreAnterior;
  bool m_bUsadaAntes = false;
  std::string m_sNombre, m_sFecha, m_sHora;
};

class PaginaCargarPartida : public PaginaPartidas {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaBoton* GetEmpezar() const { return m_pEmpezar; }
  VentanaBoton* GetRapida() const { return m_pRapida; }

 private:
  void Carga();
  VentanaBoton* m_pEmpezar = nullptr;
  VentanaBoton* m_pRapida = nullptr;
};

// --- options ----------------------------------------------------------------------------------
class PaginaOpciones : public PaginaMenuHost {
 public:
  enum { VIDEO, CONTROLES, SONIDO, JUEGO, NUM_BOTONES };
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaBoton* GetBoton(int32_t i) const { return m_apBotones[size_t(i)]; }

 private:
  std::array<VentanaBoton*, NUM_BOTONES> m_apBotones{};
};

class PaginaOpcionesSonido : public PaginaMenuHost {
 public:
  enum { EFECTOS, MUSICA, GENERAL, ALIADOS, BRIEFING, INTERRUPTOR_MUSICA, CALIDAD, NUM_BARRAS };
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaDeslizador* GetBarra(int32_t i) const { return m_apBarras[size_t(i)]; }

 private:
  std::array<VentanaDeslizador*, NUM_BARRAS> m_apBarras{};
};

class PaginaNotaVideo : public PaginaMenuHost {
 public:
  void Entra() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
};

class PaginaOpcionesJuego : public PaginaMenuHost {
 public:
  enum { PINTAR_SONIDOS, TOOLTIP, DETALLE, NUM_BARRAS };
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Draw(GEContextoGrafico& ctx) override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaDeslizador* GetBarra(int32_t i) const { return m_apBarras[size_t(i)]; }
  VentanaBoton* GetCheck() const { return m_pCheck; }

 private:
  VentanaBoton* m_pCheck = nullptr;
  std::array<VentanaDeslizador*, NUM_BARRAS> m_apBarras{};
};

// --- in-game menus ----------------------------------------------------------------------------
class PaginaInGame : public PaginaMenuHost {
 public:
  enum { SALIR, CARGA_RAPIDA, GRABA_RAPIDA, CARGAR, GRABAR, REINICIAR, OPCIONES, NUM_BOTONES };
  // The network page has exit, quick load, quick save and restart only, blended when lit.
  explicit PaginaInGame(bool bRed = false) : m_bRed(bRed) {}
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaBoton* GetBoton(int32_t i) const { return m_apBotones[size_t(i)]; }

 private:
  int32_t NumBotones() const { return m_bRed ? REINICIAR + 1 : NUM_BOTONES; }
  void VuelveAlJuego();
  bool m_bRed;
  std::array<VentanaBoton*, NUM_BOTONES> m_apBotones{};
};

// --- credits, tutorials -----------------------------------------------------------------------
class PaginaCreditos : public PaginaMenuHost {
 public:
  static constexpr int32_t NUM_IMAGENES = 11;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t, const TEventoInput&) override {}
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  int32_t GetIndice() const { return m_iIndice; }
  static const char* NombreImagen(int32_t i);

 private:
  void Muestra();
  int32_t m_iIndice = 0;
};

class PaginaTutoriales : public PaginaMenuHost {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaLista* GetLista() const { return m_pLista; }

 private:
  void Elige();
  VentanaBoton* m_pEmpezar = nullptr;
  VentanaLista* m_pLista = nullptr;
};

// The hand that brings the next tutorial's sheet: an animated model whose sheet texture
// ("HOJA.BMP", 256x256 8-bit) shows a sepia thumbnail of the screen that was left.
class HojaTutorial {
 public:
  HojaTutorial();
  ~HojaTutorial();
  HojaTutorial(const HojaTutorial&) = delete;
  HojaTutorial& operator=(const HojaTutorial&) = delete;
  // 0 when the animation loaded; the thumbnail is pasted from the back buffer when asked.
  int32_t Carga(const char* szFichero, bool bPegaMiniatura);
  void Avanza(bool bForzado, float fPaso);
  void Dibuja(GEContextoGrafico& ctx, int32_t x, int32_t y);
  // The sprite scaled by s, its corner at (x, y).
  void DibujaEscalado(GEContextoGrafico& ctx, float x, float y, float s);
  void Relanza(int32_t iSecuencia, bool bAdelante);
  bool Terminada() const;
  void Libera();
  bool Cargada() const;
  bool TieneSprite() const { return m_pSprite != nullptr; }
  // The thumbnail of a W x H RGB565 frame into a 256-byte-row texture: false (nothing written,
  // logged) when it does not fit.
  static bool PegaMiniatura(const uint16_t* pFrame, int32_t iAncho, int32_t iAlto, int32_t iPaso, uint8_t* pTextura,
                            int32_t iLadoTextura, int32_t iAltoTextura);

 private:
  std::unique_ptr<GEDatosAnimacion3d> m_pDatos;
  std::unique_ptr<GEReproductorAnimacion> m_pReproductor;
  std::unique_ptr<GEGraficoCache> m_pSprite;
  int32_t m_iUltimoFrame = -1;
};

class PaginaEscritorioTutorial : public PaginaMenuHost {
 public:
  static constexpr int32_t NUM_TUTORIALES = 16;
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Cierra() override;
  void Entra() override;
  void Sale() override;
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void Notifica(int32_t iOrigen, const TEventoInput& e) override;
  void SetTutorial(int32_t iIndice) { m_iObjetivo = m_iActual = iIndice; }
  int32_t GetObjetivo() const { return m_iObjetivo; }
  int32_t GetActual() const { return m_iActual; }
  HojaTutorial* GetHoja() const { return m_pHoja.get(); }
  static std::string Escritorio(int32_t i);
  static std::string Demo(int32_t i);
  static std::string IdTitulo(int32_t i);
  // Set when the player goes back to the list: no zoom-out.
  static inline bool s_bSaltaZoom = false;

 private:
  void ArrancaDemo();
  std::unique_ptr<HojaTutorial> m_pHoja;
  int32_t m_iObjetivo = 0, m_iActual = 0;
};

// --- end of mission ---------------------------------------------------------------------------
// The three message pages: continue goes back to the game (1), starts the mission again (2) or
// shows the score page (3). The text is the screen's.
class PaginaMensaje : public PaginaVentana {
 public:
  explicit PaginaMensaje(int32_t iTipo) : m_iTipo(iTipo) {}
  int32_t ConstruyeVentana(PantallaMensajeIntendencia* pPantalla);
  void Entra() override;
  void Draw(GEContextoGrafico& ctx) override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  void Continua();
  int32_t GetTipo() const { return m_iTipo; }
  VentanaBotonTexto* GetContinuar() const { return m_pContinuar; }

 private:
  int32_t m_iTipo;
  VentanaBotonTexto* m_pContinuar = nullptr;
};

class PaginaPuntuacion : public PaginaVentana {
 public:
  PaginaPuntuacion();
  ~PaginaPuntuacion() override;
  int32_t ConstruyeVentana(PantallaMensajeIntendencia* pPantalla);
  // A copy of the record; the time and count texts are made from it.
  void SetPuntuacion(const PuntuacionMision& puntuacion);
  const PuntuacionMision& GetPuntuacion() const { return m_Puntuacion; }
  const char* GetTextoTiempo() const { return m_szTiempo; }
  const char* GetTextoCuenta() const { return m_szCuenta; }
  void Entra() override;
  void Sale() override;
  void Draw(GEContextoGrafico& ctx) override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  void Continua();
  // "%02d:%02d:%02d" of a tick count at 25 a second (hours are not cut at 99).
  static void FormateaTiempo(uint32_t uTicks, char* szBuffer, size_t uTam);
  static constexpr int32_t kYValoraciones[NUM_VALORACIONES_MISION] = {75, 126, 179, 231, 282, 363};

 private:
  VentanaBoton* m_pContinuar = nullptr;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  GEGrafico* m_pMedalla = nullptr;
  PuntuacionMision m_Puntuacion;
  char m_szTiempo[24] = {};
  char m_szCuenta[16] = {};
};

// --- the window-system test window --------------------------------------------------------------
class VentanaPrueba : public Ventana {
 public:
  int32_t Init(const char* szNombre, const TRect& rect);
  void Draw(GEContextoGrafico& ctx) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  const char* GetMensaje() const { return m_szMensaje; }

 private:
  std::array<VentanaBotonTexto*, 3> m_apBotones{};
  const char* m_szMensaje = nullptr;
};
