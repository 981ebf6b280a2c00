#pragma once
// The network game pages of the main menu: the connection, the sessions found at the session
// address, the missions a new session may play, and the two pages on which a game forms (players
// and their colours or sides, allies, difficulty, chat) until the server starts it. The forming
// pages poll the network once per frame and handle the setting messages; a message from a peer
// is checked before it is used (its sender, its indices).
#include <array>
#include <cstdint>
#include <string>

#include "GestionAplicacion/ListaMisionesRed.h"
#include "GestionAplicacion/Paginas.h"

class CMsgRed;
class GARed;
class SesionRed;
class VentanaCasilla;

namespace paginas_red {
// The players' colours, by index.
inline constexpr uint16_t kColores[8] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF, 0xFFFF, 0x0410};
inline constexpr int32_t NUM_COLOR_INVALIDO = -1;
inline constexpr int32_t CANT_ALIADOS_RED = 8;
// A chat line holds at most this many characters.
inline constexpr int32_t LONG_LINEA_CHAT = 39;
inline constexpr int32_t LINEAS_CHAT = 5;
// The driver of the application manager (null without one).
GARed* Red();
}  // namespace paginas_red

// --- rows ---------------------------------------------------------------------------------------

class FilaConexionRed : public FilaMenu {
 public:
  FilaConexionRed(const GEFuente* pFuente, const char* szNombre, bool bDisponible)
      : FilaMenu(pFuente), m_sNombre(szNombre ? szNombre : ""), m_bDisponible(bDisponible) {}
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  std::string m_sNombre;
  bool m_bDisponible;
};

class FilaSesionRed : public FilaMenu {
 public:
  FilaSesionRed(const GEFuente* pFuente, const char* szTitulo, const char* szTipo, int32_t iJugadores, bool bUnible,
                bool bDisponible, int32_t iIndice)
      : FilaMenu(pFuente),
        m_sTitulo(szTitulo ? szTitulo : ""),
        m_sTipo(szTipo ? szTipo : ""),
        m_iJugadores(iJugadores),
        m_bUnible(bUnible),
        m_bDisponible(bDisponible),
        m_iIndice(iIndice) {}
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  std::string m_sTitulo, m_sTipo;
  int32_t m_iJugadores;
  bool m_bUnible, m_bDisponible;
  int32_t m_iIndice;   // in the last listing of sessions
  int32_t m_iTipo = -1;  // the mission's type
};

class FilaMisionRed : public FilaMenu {
 public:
  FilaMisionRed(const GEFuente* pFuente, const char* szTitulo, int32_t iMision)
      : FilaMenu(pFuente), m_sTitulo(szTitulo ? szTitulo : ""), m_iMision(iMision) {}
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  std::string m_sTitulo;
  int32_t m_iMision;
};

class FilaJugadorCooperativa : public FilaMenu {
 public:
  FilaJugadorCooperativa(const GEFuente* pFuente, const char* szNombre, int32_t iId)
      : FilaMenu(pFuente), m_sNombre(szNombre ? szNombre : ""), m_iId(iId) {}
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  // A player keeps the colour first given to it.
  void SetColor(int32_t iColor);
  std::string m_sNombre;
  int32_t m_iId;
  int32_t m_uIndColor = paginas_red::NUM_COLOR_INVALIDO;
};

class FilaJugadorVersus : public FilaMenu {
 public:
  FilaJugadorVersus(const GEFuente* pFuente, const char* szNombre, int32_t iId)
      : FilaMenu(pFuente), m_sNombre(szNombre ? szNombre : ""), m_iId(iId) {}
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  std::string m_sNombre;
  int32_t m_iId;
  int32_t m_iBando = 0;  // 0 none, 1 or 2
};

// --- pages --------------------------------------------------------------------------------------

class PaginaConexionRed : public PaginaMenuHost {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaLista* GetLista() const { return m_pLista; }

 private:
  void Elige();
  void Atras();
  VentanaBoton* m_pEmpezar = nullptr;
  VentanaLista* m_pLista = nullptr;
};

class PaginaSesionesRed : public PaginaMenuHost {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaLista* GetLista() const { return m_pLista; }
  // The list again from a new listing of the sessions.
  void Refresca();

 private:
  void Une();
  void Atras();
  VentanaBoton* m_pUnir = nullptr;
  VentanaBoton* m_pCrear = nullptr;
  VentanaBoton* m_pRefrescar = nullptr;
  VentanaLista* m_pLista = nullptr;
};

class PaginaMisionesRed : public PaginaMenuHost {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  VentanaLista* GetLista() const { return m_pLista; }

 private:
  void Llena();
  void Crea();
  VentanaBoton* m_pEmpezar = nullptr;
  VentanaBoton* m_pCooperativa = nullptr;
  VentanaLista* m_pLista = nullptr;
};

// What the two forming pages share: the session, its polling, the chat and the start.
class PaginaFormarPartidaRed : public PaginaMenuHost {
 public:
  void Run() override;
  void Draw(GEContextoGrafico& ctx) override;
  SesionRed* GetSesion() const { return m_pSesion; }
  const std::string& GetLineaChat(int32_t i) const { return m_aChat[size_t(i)]; }
  int32_t GetLineasChat() const { return m_iLineasChat; }
  VentanaLista* GetLista() const { return m_pLista; }
  // A CHAT text becomes the next line (at most 39 characters); the sixth scrolls the first out.
  void AnadeChat(const char* szTexto);

 protected:
  // The page's own part of entering, after the session is taken.
  void EntraFormando();
  void SaleFormando();
  void VuelveASesiones();
  // The rows again from the session's machines.
  virtual void RehaceFilas() = 0;
  // On the server, when the machine list changed: the whole setting again for all.
  virtual void EnviaAjustes() = 0;
  // One setting message; false for a type the page does not take.
  virtual bool Mensaje(const CMsgRed& msg) = 0;
  // EMPEZAR_PARTIDA: the mission and the settings, then the network mission starts.
  virtual void Empieza() = 0;
  // The message comes from the session's server (a line otherwise).
  bool DelServidor(const CMsgRed& msg) const;
  // The mission list entry of the session, or null (logged) for an index outside the list.
  const CListaMisionesRed::TDatosMision* MisionSesion() const;

  SesionRed* m_pSesion = nullptr;
  VentanaLista* m_pLista = nullptr;
  std::array<std::string, paginas_red::LINEAS_CHAT> m_aChat;
  int32_t m_iLineasChat = 0;
};

class PantallaMenuFormarPartidaRed_Cooperativa : public PaginaFormarPartidaRed {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  void Draw(GEContextoGrafico& ctx) override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  int32_t GetPropietario(int32_t iAliado) const { return m_aPropietarios[size_t(iAliado)]; }
  VentanaBoton* GetBotonAliado(int32_t i) const { return m_apAliados[size_t(i)]; }
  bool AliadoMostrado(int32_t i) const { return m_abAliadoMostrado[size_t(i)]; }
  VentanaDeslizador* GetDificultad() const { return m_pDificultad; }
  VentanaDeslizador* GetRedBarra() const { return m_pRed; }
  VentanaBoton* GetEmpezar() const { return m_pEmpezar; }
  // The colour of the player of that id (NUM_COLOR_INVALIDO when none).
  int32_t ColorDe(int32_t iJugador) const;

 protected:
  void RehaceFilas() override;
  void EnviaAjustes() override;
  bool Mensaje(const CMsgRed& msg) override;
  void Empieza() override;

 private:
  void ColocaAliados();
  void EnviaPartida();
  VentanaBoton* m_pEmpezar = nullptr;
  VentanaDeslizador* m_pDificultad = nullptr;
  VentanaDeslizador* m_pRed = nullptr;
  std::array<VentanaBoton*, paginas_red::CANT_ALIADOS_RED> m_apAliados{};
  std::array<bool, paginas_red::CANT_ALIADOS_RED> m_abAliadoMostrado{};
  std::array<int32_t, paginas_red::CANT_ALIADOS_RED> m_aPropietarios{};
};

class PantallaMenuFormarPartidaRed_Versus : public PaginaFormarPartidaRed {
 public:
  int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) override;
  void Entra() override;
  void Sale() override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato) override;
  int32_t GetBando() const { return m_iBando; }
  uint8_t GetOpcionVersus() const { return m_uOpcionVersus; }

 protected:
  void RehaceFilas() override;
  void EnviaAjustes() override;
  bool Mensaje(const CMsgRed& msg) override;
  void Empieza() override;

 private:
  void EmpiezaSiListos();
  VentanaBotonTexto* m_pEmpezar = nullptr;
  VentanaBotonTexto* m_pChat = nullptr;
  VentanaBotonTexto* m_pAliados = nullptr;
  VentanaBotonTexto* m_pAlemanes = nullptr;
  VentanaCasilla* m_pOpcion = nullptr;
  int32_t m_iBando = 0;
  uint8_t m_uOpcionVersus = 0;
};
