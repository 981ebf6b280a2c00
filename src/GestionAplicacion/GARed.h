#pragma once
// The network game driver, its mission list and the network-game settings: what the application
// manager and the screens use of them until network play is built.
// STAND-IN(subsystem 26): what the manager and the screens use until network play exists.
#include <cstdint>
#include <string>

#include "Juego/GestorOrdenesUsuario.h"

class GEContextoGrafico;

class GARed final : public IInfoDebugRed {
 public:
  int32_t Init() { m_bInicializado = true; return 0; }
  void Libera() { m_bInicializado = false; }
  bool EstaInicializado() const { return m_bInicializado; }
  void Run() {}
  void DibujaEstado(GEContextoGrafico&) {}
  void PreparaMision() { m_bPideCargaRapida = m_bPideGrabaRapida = m_bPideReinicio = false; }
  // Asks every machine to flip a cheat switch (0..3).
  void PideSwitchCheat(int32_t) {}
  // Asks every machine to restart the mission (sent on the driver's next tick).
  void PideReinicio() { m_bPideReinicio = true; }
  // A line of the current tick's debug record.
  void AnadeInfoDebug(const char* szLinea) override { m_sInfoDebug += szLinea ? szLinea : ""; }
  const std::string& GetInfoDebug() const { return m_sInfoDebug; }

  uint8_t m_bPideCargaRapida = 0;
  uint8_t m_bPideGrabaRapida = 0;
  uint8_t m_bPideReinicio = 0;

 private:
  bool m_bInicializado = false;
  std::string m_sInfoDebug;
};

class CListaMisionesRed {
 public:
  int32_t Carga() { m_bCargada = true; return 0; }
  void Libera() { m_bCargada = false; }
  bool EstaCargada() const { return m_bCargada; }

 private:
  bool m_bCargada = false;
};

class CInfoPartidaRed {
 public:
  // Clears everything (side -1) and marks it initialised. 0.
  int32_t Init();
  void Limpia();
  // Whether this machine controls squad members of that type (name, any case): always without
  // a restriction, and for a name that is no squad-member type.
  bool ControloAliado(const char* szTipo) const;

  bool m_bInicializado = false;
  bool m_bPartidaRed = false;
  bool m_bRestriccionControl = false;
  int32_t m_iBando = -1;
  uint8_t m_uOpcionVersus = 0;
  bool m_abControlTipo[8] = {};
  bool m_bVersus = false;
};

extern CInfoPartidaRed* g_pInfoPartidaRed;
