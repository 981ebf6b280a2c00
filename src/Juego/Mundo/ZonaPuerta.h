#pragma once
// A door zone: a cylinder around a door in which the collision detector collects, each tick, the
// units it finds (the list is emptied at the tick step "Zonas Puerta"). Doors create them through
// the world and find them again by key.
#include <cstdint>

#include "Base/Lista.h"
#include "Base/Vectores.h"
#include "Juego/Mundo/VolumenColision.h"

class CSector;
class IBicho;

class CZonaPuerta {
 public:
  void VaciaBichos() { m_lBichos.Vacia(); }
  // Lists a unit touching the zone once per tick; false when the list refuses it (being walked).
  bool AnadeBicho(IBicho* pBicho) {
    if (m_lBichos.Busca(pBicho)) return true;
    return m_lBichos.Bloqueo() == 0 && m_lBichos.Anade(pBicho);
  }
  void QuitaBicho(IBicho* pBicho) {
    if (m_lBichos.Bloqueo() == 0) m_lBichos.BorraElemento(pBicho);
  }

  uint32_t m_uClave = 0;
  TVector3 m_vPos{0, 0, 0};
  int32_t m_iEscenario = -1;
  CVolumenColision* m_pVolumen = nullptr;  // owned cylinder
  CLista<IBicho*> m_lBichos;
  CSector* m_pSector = nullptr;

  CZonaPuerta() = default;
  ~CZonaPuerta() { delete m_pVolumen; }
  CZonaPuerta(const CZonaPuerta&) = delete;
  CZonaPuerta& operator=(const CZonaPuerta&) = delete;
};
