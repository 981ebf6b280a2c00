#pragma once
// The briefing player: scripted lines over or instead of the mission. The player is not built
// yet; a briefing never loads (Carga logs and fails) and a briefing not loaded is finished.
// STAND-IN(subsystem 25): a briefing that never loads.
#include <cstdint>

class GEContextoGrafico;

class CBriefing {
 public:
  // 0 on success.
  int32_t Carga(const char* szNombre);
  // One step; true when the briefing has finished.
  bool Run(bool /*bTickCheck*/) { return !m_bCargado; }
  void Draw(GEContextoGrafico&) {}
  void Para() {}
  void SetPausa(bool bPausa) { m_bPausa = bPausa; }
  // Passes a value to every line.
  void Notifica(void*) {}
  // Steps the lines that run alongside the game while the player has control.
  void AvanzaEnJuego() {}

  bool m_bCargado = false;
  bool m_bEjecutaMision = false;  // the mission runs under the briefing
  bool m_bDibujaMision = false;   // the mission is drawn under it
  bool m_bEventoFin = false;      // it has an end event
  uint32_t m_uEventoFin = 0;      // four-character code raised when it ends
  bool m_bPausa = false;
};
