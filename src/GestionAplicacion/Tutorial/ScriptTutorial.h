#pragma once
// The tutorial script: commands that give the player control of the mission or take it away,
// wait for mission events, and draw marks and texts. Not built yet: a script never loads
// (Carga logs and fails), and a script not loaded has nothing left to run, so it is finished.
// STAND-IN(subsystem 25): a script that never loads.
#include <cstdint>
#include <string>

class GEContextoGrafico;

class ScriptTutorial {
 public:
  // Reads the script under "DATA\BRIEFING\"; 0 on success.
  int32_t Carga(const char* szNombre);
  void Run() {}
  void Draw(GEContextoGrafico&) {}
  void LimpiaMarcas() {}
  // Ends a wait for that mission-logic event.
  void Evento(uint32_t /*uCodigo*/) {}
  void Libera();

  bool HaTerminado() const { return !m_bCargado || m_bTerminado; }

  bool m_bCargado = false;
  bool m_bControl = false;    // the player controls the mission
  bool m_bTerminado = false;
  std::string m_szBriefing;   // the script's briefing file name
};
