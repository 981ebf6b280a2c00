#pragma once
// The record a vehicle with an interior publishes on its unit (special info kind 25): its engine,
// its tank animation manager, its turret and cannon controllers, the speeds its driver's seat
// drives at and the interior's scenario. The seats inside read it; the managers are the vehicle's.
#include <cstdint>

class CGestorAnimTanque;
class GestorEstadosVehiculo;
class GestorGiros;

struct TInfoInteriorVehiculo {
  GestorEstadosVehiculo* pEstados = nullptr;
  CGestorAnimTanque* pAnimacion = nullptr;
  GestorGiros* pTorreta = nullptr;
  GestorGiros* pCanion = nullptr;
  float fVelNormal = 0.0f;
  float fVelRapida = 0.0f;
  uint32_t aVelGiro = 0;  // binary angle per tick
  int32_t iEscenario = 0;
};

class CBicho;

// The record of the requests to a vehicle interior, its seats and its hatch (MSG_QUIERO_ENTRAR,
// MSG_ME_QUIERO_SENTAR, MSG_QUIERO_SALIR_POR_ESCOTILLA), on the sender's stack: the unit asking
// and the answer, 0 accepted and 1 refused.
struct TPeticionInterior {
  CBicho* pBicho = nullptr;
  int32_t iResultado = 1;
};
