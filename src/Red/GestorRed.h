#pragma once
// The network manager: built at start-up, initialised later by the network pages.

class GestorRed {
 public:
  void Libera() { m_bInicializado = false; }
  bool EstaInicializado() const { return m_bInicializado; }

 private:
  bool m_bInicializado = false;
};

extern GestorRed* g_pGestorRed;
