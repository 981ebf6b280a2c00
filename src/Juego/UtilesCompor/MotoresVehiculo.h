#pragma once
// The tracked-vehicle and point-route motors under their registry names.
// STAND-IN(subsystem 13): only the operations whose defaults these classes replace and that the
// unit layer fixes; their movement comes with the movement framework.
#include "Juego/Unidades/FamiliasBase.h"

class MotorOrugas : public Motor {
 public:
  // A teleport is a transfer with a last argument 0.
  bool Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool b) override {
    return Transfer(pSector, vDestino, aAngulo, b, 0);
  }
};

// Keeps the base's false teleport.
class MotorPuntos : public Motor {};
