#pragma once
// The network manager: built at start-up, initialised later by the network pages.
// STAND-IN(subsystem 26): a manager that is never initialised.

class GestorRed {
 public:
  void Libera() { m_bInicializado = false; }
  bool EstaInicializado() const { return m_bInicializado; }

 private:
  bool m_bInicializado = false;
};

extern GestorRed* g_pGestorRed;
