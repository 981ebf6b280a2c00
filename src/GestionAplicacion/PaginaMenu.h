#pragma once
// Menu pages of the front end, shown one at a time as the root window of the menu and message
// screens' window managers. The pages' contents are not built yet: a page knows its host, context
// and title, draws its title and whether it is shown.
// STAND-IN(subsystem 25): pages without contents.
#include <cstdint>
#include <string>

#include "EngineGrafico/Rect.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class Pantalla;

class PaginaMenu : public Ventana {
 public:
  // Context: 0 main menu, 1 in-game menu, 2 network in-game menu. Title: a text id or "".
  void Build(Pantalla* pHost, int32_t iContexto, const char* szTitulo, const TRect& rect);
  // The message screen's pages take the host only.
  void Build(Pantalla* pHost) { Build(pHost, 0, "", TRect{0, 0, 640, 480}); }
  // The title, in the 640x480 menu rectangle centred on the frame.
  void Draw(GEContextoGrafico& ctx) override;

  Pantalla* GetHost() const { return m_pHost; }
  const char* GetTitulo() const { return m_szTitulo.c_str(); }
  void SetTitulo(const char* szTitulo) { m_szTitulo = szTitulo ? szTitulo : ""; }
  int32_t GetContexto() const { return m_iContexto; }

 private:
  Pantalla* m_pHost = nullptr;
  int32_t m_iContexto = 0;
  std::string m_szTitulo;
};

// The score page: shows the mission logic's score record (not owned).
class PaginaPuntuacion : public PaginaMenu {
 public:
  void SetPuntuacion(void* pPuntuacion) { m_pPuntuacion = pPuntuacion; }
  void* GetPuntuacion() const { return m_pPuntuacion; }

 private:
  void* m_pPuntuacion = nullptr;
};

// A page of the message screen: the message text centred with a "CONT" button; the button,
// Enter or Escape go on as the message type says (1 back to the game, 2 the mission again,
// 3 the score page).
class PaginaMensaje : public PaginaMenu {
 public:
  explicit PaginaMensaje(int32_t iTipo) : m_iTipo(iTipo) {}
  void Draw(GEContextoGrafico& ctx) override;
  bool EventoTeclado(int32_t iContexto, const TEventoInput& e) override;
  void Continua();
  int32_t GetTipo() const { return m_iTipo; }

 private:
  int32_t m_iTipo;
};
