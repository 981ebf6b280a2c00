#pragma once
// CEfectoAtmosferico: the weather of one snowing or raining scenario. It counts ticks and runs two
// slowly varying intensity cycles; in rain it makes the storm's sound: five thunder claps while
// the storm approaches, then a rain loop whose volume and pitch follow the slow intensity, with
// thunder on the steps of the slow cycle. Its scenario owns it and its background scene runs it
// once per world tick. Presentation: it reads the active viewer and stays out of the checksum.
#include <cstdint>

#include "EngineGrafico/ObjetoClima.h"

class CStreamGrabacarga;

// What the weather asks of the layers above it; src/Main fills the slot.
struct TServiciosClima {
  // The application manager is in its briefing state (the weather waits).
  bool (*fnEnBriefing)() = nullptr;

  bool Completo() const { return fnEnBriefing != nullptr; }
};
extern TServiciosClima g_ServiciosClima;

struct TCicloAtmosferico {
  int32_t m_iSiguiente = 1;
  int32_t m_iActual = 0;
  float m_fFase = 0;
  float m_fValor = 0;
  const float* m_pTabla = nullptr;
  int32_t m_nTabla = 0;

  // Advances by the increment; true when it stepped to the next value.
  bool Avanza(float fIncremento);
};

class CEfectoAtmosferico : public CClima {
 public:
  static constexpr int32_t MODO_NIEVE = 1, MODO_LLUVIA = 2;
  static constexpr int32_t TICK_LLUVIA = 5250, TICK_LLUVIA_PLENA = 5400;

  int32_t Init(int32_t iEscenario);
  void SetModo(int32_t iModo);
  void Activa() { m_bActivo = 1; }
  void Desactiva();
  void Run();
  void Fin() { m_bIniciado = 0; }
  void Reinicia();
  void RestauraTablas();
  void ParaLluvia();
  // The scenario's saved data (after its presence word). 0 on success.
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bIniciado = 0;
  int32_t m_nTicks = 0;
  int32_t m_iModo = 0;
  int32_t m_iEscenario = 0;
  int32_t m_iSonidoLluvia = -1;
  uint8_t m_bActivo = 0;
  TCicloAtmosferico m_CicloLento, m_CicloRapido;
  uint8_t m_bPrecargado = 0;

 private:
  void Tormenta();
};
