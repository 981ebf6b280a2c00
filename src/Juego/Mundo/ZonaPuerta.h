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
class CMundo;
namespace grabacarga_mundo { class CContexto; }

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

  // Its body in the world's saved-game section; a load refuses a key below 0 and a scenario
  // outside -1..nEscenarios-1. 0 on success.
  int32_t GrabaCarga(grabacarga_mundo::CContexto& g, int32_t nEscenarios);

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

// The world's door zones in its saved-game section: a count and each zone's body; reading
// appends each zone to the world's list. False (logged) on failure.
bool GrabaCargaZonasPuerta(CMundo& mundo, grabacarga_mundo::CContexto& g);
