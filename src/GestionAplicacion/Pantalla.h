#pragma once
// The screen base: one screen object per state of the application manager, created once with the
// manager. `Init` makes what the screen keeps for its life; `Entra` and `Sale` what it needs only
// while current.
#include <cstdint>

class GEContextoGrafico;
struct TEventoInput;

class Pantalla {
 public:
  virtual ~Pantalla() = default;
  virtual void Fin() { m_bInicializada = false; }
  virtual void Run() = 0;
  virtual void Draw(GEContextoGrafico& ctx) = 0;
  virtual void EventoInput(const TEventoInput& evento) = 0;
  virtual void RatonFuera() {}
  virtual void CapturaCambiada() {}
  virtual void Entra() {}
  virtual void Sale() {}
  virtual void PreparaMisionNueva() {}
  virtual void PreparaPartidaCargada() {}
  virtual void PreparaMisionReiniciadaRed() {}
  virtual void VuelveAEscritorioTutorial() {}
  virtual void VuelveAOpcionesJuego() {}
  // Whether the menus asked to come back to one of their pages at the next entry (a demo they
  // started), and forgetting it when the demo could not start.
  virtual bool EsperaVuelta() const { return false; }
  virtual void OlvidaVuelta() {}
  virtual void ParaMusicaMenu() {}
  // A mission text for the screen's briefing, a mission event for its tutorial script.
  virtual int32_t NotificaMensaje(const char* /*szTexto*/) { return 0; }
  virtual int32_t NotificaEvento(uint32_t /*uCodigo*/) { return 0; }
  virtual int32_t GetCursor() { return 0; }

  bool EstaInicializada() const { return m_bInicializada; }

  // Sets the display to this size at 16 bits per pixel unless it already has it.
  static void SetModoVideo(int32_t iAncho, int32_t iAlto);

 protected:
  bool m_bInicializada = false;
};

// Key-down of Enter with exactly Alt held: the screens that toggle full screen on it.
bool EsAltEnter(const TEventoInput& evento);
// Key-down of Escape; `bSinModificadores` also asks for no modifier bits.
bool EsEscape(const TEventoInput& evento, bool bSinModificadores);
