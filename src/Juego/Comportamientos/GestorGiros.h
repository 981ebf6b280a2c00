#pragma once
// The turning controller of one axis (a turret's traverse, a cannon's elevation, a static gun's
// mount): one binary angle moved once per tick with a constant angular acceleration up to a top
// speed, towards a target (ending within a tolerance) or by repeated unit-turn commands. Its owner
// embeds one per axis, configures it, runs it and reads its state (ST_PARADO means aimed) and its
// angle. Main thread only.
#include <cstdint>

class CStreamGrabacarga;
class DebugTraceList;

class GestorGiros {
 public:
  enum TEstado : int32_t { ST_PARADO = 0, ST_GIRANDO = 1, ST_GIRANDO_UNITARIO = 2 };
  static constexpr uint8_t NEGATIVO = 0, POSITIVO = 1;
  // The saved block after the initialised byte: the fields from the state to the toggle.
  static constexpr int32_t TAM_BLOQUE = 34;

  GestorGiros() = default;
  virtual ~GestorGiros() { Libera(); }

  // Every field zero, the angle given, tolerance 1 degree, sense positive; 0.
  int32_t Init(uint32_t aAngulo);
  // Angle (binary), top speed and acceleration in degrees per tick (and per tick squared), the
  // tolerance in degrees; the state is left alone. 0.
  int32_t Configura(uint32_t aAngulo, float fVelMaxGrados, float fAcelGrados, float fToleranciaGrados);
  void Reset();
  // Clears the initialised flag; its previous value.
  uint8_t Libera();
  // Turns towards the target, the shorter way round or (flag clear) the longer one.
  void GiraA(uint32_t aDestino, bool bCaminoCorto);
  void GiraUnitarioPositivo() { GiraUnitario(POSITIVO); }
  void GiraUnitarioNegativo() { GiraUnitario(NEGATIVO); }
  void Para() { m_eEstado = ST_PARADO; }
  void Run();
  int32_t GetVelAngularConSigno() const;
  // Both directions; a load resets first. Always 0 (a short stream leaves the stream's error set).
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream);
  virtual void DebugInfo(DebugTraceList* pTraza) const;

  // |a - b| of binary angles as a magnitude (0x80000000 gives 0x7FFFFFFF).
  static uint32_t DiferenciaAbsoluta(uint32_t a, uint32_t b);
  static double Grados(uint32_t a) { return int32_t(a) * 180.0 / 2147483648.0; }

  uint8_t m_bInicializado = 0;
  int32_t m_eEstado = ST_PARADO;
  uint32_t m_aAngulo = 0;
  uint32_t m_aVelAngular = 0;
  uint8_t m_bDecelerando = 0;
  float m_fTolerancia = 1.0f;
  uint32_t m_aDestino = 0;
  uint32_t m_aVelMax = 0;
  uint32_t m_aAceleracion = 0;
  uint8_t m_bSentido = POSITIVO;
  uint8_t m_bConmutador = 0;

 private:
  void GiraUnitario(uint8_t bSentido);
  void Paso();
};
