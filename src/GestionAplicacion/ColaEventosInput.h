#pragma once
// The input event queue: collects the records of one frame and hands them, in arrival order, to
// the application manager (and to the rolling recorder while a demo is recorded).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "AppWindow/EventoInput.h"

class RollingRecorder;
class CSeccionPerfil;

// A growable array of records: capacity 50 at first, 4 more slots each time it is full.
class ArrayEventosInput {
 public:
  static constexpr int32_t CAPACIDAD_INICIAL = 50;
  static constexpr int32_t CRECIMIENTO = 4;

  ArrayEventosInput();
  // False (and the record dropped, with a warning) when the array cannot grow.
  bool Anade(const TEventoInput& evento);
  void Vacia() { m_iCantidad = 0; }
  int32_t GetCantidad() const { return m_iCantidad; }
  int32_t GetCapacidad() const { return m_iCapacidad; }
  const TEventoInput& operator[](int32_t i) const { return m_pDatos[i]; }

 private:
  bool m_bValido = false;
  int32_t m_iCapacidad = 0;
  std::unique_ptr<TEventoInput[]> m_pDatos;
  int32_t m_iCantidad = 0;
};

class ColaEventosInput {
 public:
  // Appends a kind-0 copy while the application manager exists and accepts input; otherwise the
  // record is dropped. Always true.
  bool Mete(const TEventoInput& evento);
  void MeteCaptureChanged();
  void MeteMouseOut();
  // Dispatches the frame's records; records that arrive meanwhile wait for the next frame.
  void Reparte(RollingRecorder* grabador);
  void Limpia() { m_Entrada.Vacia(); }
  // The profiler section under which each dispatched record is timed (null: none).
  void SetSeccionPerfil(CSeccionPerfil* seccion) { m_pSeccion = seccion; }
  // The profiler label of a record ("KEYDOWN 65 REP", "MOUSEMOVE 10 20", "MOUSE OUT"...).
  static void Etiqueta(const TEventoInput& evento, char* texto, size_t tam);

  const ArrayEventosInput& GetEntrada() const { return m_Entrada; }

 private:
  ArrayEventosInput m_Entrada;
  ArrayEventosInput m_Reparto;
  CSeccionPerfil* m_pSeccion = nullptr;
};

extern ColaEventosInput* g_pColaEventosInput;
