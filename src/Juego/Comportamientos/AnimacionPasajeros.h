#pragma once
// What a vehicle's animation manager hears of its passengers.
class IAnimacionPasajeros {
 public:
  virtual ~IAnimacionPasajeros() = default;
  virtual void AlEmpezarEntrada(bool bConduce, bool bAnimado) = 0;
  virtual void AlSentarPasajero(bool bAsientoConductor) = 0;
  // The two 3D values of a passenger in transit; false when the manager hands none.
  virtual bool ParametrosPasajero(float* /*pf0*/, float* /*pf1*/) const { return false; }
};
