#pragma once
// The passengers manager of the drivable vehicles (truck, jeep, inflatable boat; the tank, the
// static gun and the patrol boat bind theirs through the same hooks): the cabin seats and unseats
// units and tells the vehicle's behaviour, which hands the notices here; this manager plays the
// entry and exit sequences tick by tick, seats each passenger at its seat on the vehicle, tells the
// vehicle's animation manager of each one, starts the engine for a passenger who may drive and
// stops it when the driver leaves. Records and saved form are the carriers' (CGestorPasajeros).
// Main thread only; a list being walked refuses insertions.
#include <cstdint>
#include <vector>

#include "Juego/Comportamientos/AnimacionPasajeros.h"
#include "Juego/Comportamientos/GestorPasajeros.h"

class GestorEstadosVehiculo;
struct TPlazaHabitaculo;

class CGestorPasajerosVehiculo {
 public:
  // 0, or 1 for a null node or a TIPO that is not a vehicle type.
  int32_t Init(const CMsb* pNodo);
  // 1 for a null or uninitialised unit, one without cabin, or no engine given.
  int32_t Liga(CBicho* pBicho, IAnimacionPasajeros* pAnim, GestorEstadosVehiculo* pEstados);
  void Desliga();
  void SetAnimacion(IAnimacionPasajeros* p) { m_pAnim = p; }
  void SetEstados(GestorEstadosVehiculo* p) { m_pEstados = p; }
  // MSG_PASAJERO_RECIENENTRADO and its post-load and post-init forms: 0, or 1 when refused or
  // seated at once for want of a sequence.
  int32_t PasajeroEntra(const TMensajePasajeroEntrado* pAviso);
  void PasajeroSale(const TMensajePasajeroSalido* pAviso);
  void Run();
  bool NadieEnTransito() const { return m_Entrando.empty() && m_Saliendo.empty(); }
  // 0, or 1 (nothing kept, not initialised) on a short or refused field.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  int32_t GetTipo() const { return m_eTipo; }
  const std::vector<CGestorPasajeros::TEntrando>& Entrando() const { return m_Entrando; }
  const std::vector<CGestorPasajeros::TSaliendo>& Saliendo() const { return m_Saliendo; }

 private:
  struct TMarcasSalida {
    int32_t iChapuzon = -1, iFueraAni = -1;  // the boat's exit marks of this record; not saved
  };
  bool Conduce(const TPlazaHabitaculo* pPlaza) const;
  void Coloca(CBicho* b, const TPlazaHabitaculo* pPlaza, bool bEnTransito) const;
  void SecuenciaSentado(CBicho* b, const TPlazaHabitaculo* pPlaza) const;
  void Sentado(CBicho* b, const TPlazaHabitaculo* pPlaza);
  int32_t EntraYa(const TMensajePasajeroEntrado& aviso);
  void TerminaEntrada(const CGestorPasajeros::TEntrando& e);
  void AvanzaSaliendo();
  void Chapuzon(const CGestorPasajeros::TSaliendo& s, const TMarcasSalida& m);
  void TerminaSalida(const CGestorPasajeros::TSaliendo& s);
  void ParametrosTransito(CBicho* b) const;

  uint8_t m_bInicializado = 0;
  int32_t m_eTipo = -1;
  CBicho* m_pDueno = nullptr;
  IAnimacionPasajeros* m_pAnim = nullptr;
  GestorEstadosVehiculo* m_pEstados = nullptr;
  std::vector<CGestorPasajeros::TEntrando> m_Entrando;
  std::vector<CGestorPasajeros::TSaliendo> m_Saliendo;
  std::vector<TMarcasSalida> m_MarcasSalida;  // beside m_Saliendo
  uint8_t m_bReserva = 0;
  uint8_t m_bHaCorrido = 0;
  bool m_bRecorriendo = false;
};
