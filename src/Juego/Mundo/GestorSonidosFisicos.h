#pragma once
// The world's physical sounds: sounds played at world positions and heard through the active
// viewer (the free one-shot WAV player is Juego/GestorSonidosFisicos.h).
// STAND-IN(subsystem 8): the set-up, tick and release the world calls.
#include <cstdint>

class GestorSonidosFisicos {
 public:
  // The sound folder ("data\sonidos\"). 0 on success.
  int32_t Init(const char* /*szCarpeta*/) {
    m_bInicializado = 1;
    return 0;
  }
  void Run() {}
  void Fin() { m_bInicializado = 0; }

  uint8_t m_bInicializado = 0;
};
