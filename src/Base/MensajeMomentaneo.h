#pragma once
// The one-line message shown on screen for a few seconds (the file system sets it to the name of
// every file it opens).
#include <cstdint>

class CMensajeMomentaneo {
 public:
  static constexpr int32_t MAX_LONGITUD = 255;
  static constexpr int32_t FRAMES_VISIBLE = 75;

  void Init();
  // Keeps the first 255 characters and shows them for 75 frames.
  void Set(const char* szTexto);
  // One frame less while any are left (once per run of the application manager).
  void CuentaAtras();
  // The text, or null when no frames are left.
  const char* Get() const;
  bool EstaInicializado() const { return m_bInicializado; }

 private:
  bool m_bInicializado = false;
  char m_szTexto[MAX_LONGITUD + 1] = {};
  int32_t m_iFrames = 0;
};

extern CMensajeMomentaneo* g_pMensajeMomentaneo;

// Formats printf-style and sets g_pMensajeMomentaneo when it exists.
void MensajeMomentaneo(const char* szFormato, ...) __attribute__((format(printf, 1, 2)));
