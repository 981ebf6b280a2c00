#pragma once
// Moves a unit along a planned route (a CaminoRutas): gives its motor one rail order at a time
// (to the next node and onto the next edge, and at the end to the goal's parameter on the last
// edge) and turns the motor's order status into its own. Only the rail motor carries the orders
// out; any other motor ignores them and the feeder mirrors its status. Each route path tool owns
// one for its whole life.
#include <cstdint>

class CBicho;
class CaminoRutas;
class CStreamGrabacarga;

class AlimentadorRuta {
 public:
  enum TEstado : int32_t { PARADO = 0, EJECUTANDO = 1, CUMPLIDO = 2, PAUSADO = 3, FALLADO = 4 };

  // Clears route, status and the three bytes, next step 0, speed 1; binds the unit. 0.
  int32_t Init(CBicho* pBicho);
  // Speed 1; clears unit, route, status and the three bytes; next step 0.
  void Reset();
  void SetRuta(CaminoRutas* pRuta) { m_pRuta = pRuta; }
  // Starts feeding the bound route from its first step: as long as the motor completes each order
  // at once, the next is given, up to the last. Nothing for a dead unit.
  void Comienza();
  // One tick: while running and the motor is not executing, a completed order brings the next
  // step (or ends the route after the last), a failed one ends the feeding. A feeder that is not
  // running changes nothing.
  void Actualiza();
  void Para();
  void Pausa();
  void Reanuda();
  void Libera() { m_bInicializado = 0; }
  // Initialised byte; when set the unit and 16 bytes: status, running, last step issued, paused, a
  // spare byte, next step, speed. Reading resets the feeder first; a status out of range or a
  // unit that is not there fails (logged) and leaves it not initialised. The route is not in it.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  CaminoRutas* m_pRuta = nullptr;  // not owned
  int32_t m_eEstado = PARADO;
  uint8_t m_bEnMarcha = 0;
  uint8_t m_bUltimoDado = 0;
  uint8_t m_bPausado = 0;
  int32_t m_iSiguiente = 0;  // index into the route's node list
  float m_fVelocidad = 1.0f;

 private:
  // Gives the order of the next step; with no step left, counts as having given the last.
  void Siguiente();
  // The motor's order status as the feeder's; stopped without a motor.
  int32_t EstadoMotor() const;
};
