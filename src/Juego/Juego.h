#pragma once
// The mission root: one per running mission, created and deleted by the application manager.
// Only what the shell calls exists yet; missions themselves are not built, so starting or
// loading one fails with a logged error and the shell returns to the main menu.
#include <cstdint>

class GEContextoGrafico;
struct TEventoInput;

class CJuego {
 public:
  static constexpr int32_t TICKS_POR_SEGUNDO = 25;

  // 0 on success; on failure the caller deletes the mission root.
  int32_t ArrancaMision(const char* szCarpeta, const char* szNombre);
  int32_t CargaPartida(const char* szFichero);
  // 0 when the game was written.
  int32_t GrabaPartida(const char* szFichero);

  void Run(bool bPermiteTickMundo);
  void Draw(GEContextoGrafico& ctx);
  bool EventoInput(const TEventoInput& evento);
  void EventoJVKey(const TEventoInput& evento);
  int32_t GetCursor() const { return 0; }

  // Ticks per second of the mission (positive).
  int32_t GetTicksPorSegundo() const { return m_iTicksPorSegundo; }
  uint32_t GetTicks() const { return m_uTicks; }
  // Names of the mission's briefing and tutorial script, or null.
  const char* GetBriefing() const { return nullptr; }
  const char* GetTutorial() const { return nullptr; }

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
};

extern CJuego* g_pJuego;
