#pragma once
// The lost zones of ZONAS_PERDIDAS_ALEMANES: named sector zones of a scenario, each with points,
// that a scripted German soldier searches when it has lost track of its target. Not saved: a
// load reads them again from the mission.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CMsb;
class CSector;

struct TZonaPerdida {
  int32_t m_iZona = -1;      // the zone's index in its scenario's sector map; -1 when unknown
  int32_t m_iEscenario = -1;  // -1 when unknown
  int32_t m_iId = 0;          // its number in file order
  std::vector<TVector3> m_pPuntos;
  int32_t m_nPuntos = 0;
  uint8_t m_bValida = 0;
};

class CZonasPerdidasAlemanes {
 public:
  // Reads every entry (ZONA, ESC, PUNTOS) and groups them by scenario. 1 on failure.
  int32_t Init(const CMsb* pNodo);
  // The id of the last zone (file order) of the sector's scenario whose sector zone holds the
  // sector; false when none. Entries of unknown zone or scenario are skipped.
  bool BuscaZona(const CSector* pSector, int32_t& iId) const;
  // Null past the zone's points.
  const TVector3* GetPunto(const TZonaPerdida& zona, int32_t i) const {
    return i >= 0 && i < zona.m_nPuntos ? &zona.m_pPuntos[size_t(i)] : nullptr;
  }
  const TZonaPerdida* GetZona(int32_t iId) const {
    return iId >= 0 && iId < m_nZonas ? &m_aZonas[size_t(iId)] : nullptr;
  }
  void Libera();

  uint8_t m_bCargado = 0;
  std::vector<std::vector<TZonaPerdida*>> m_ppZonasPorEscenario;
  std::vector<TZonaPerdida> m_aZonas;
  std::vector<int32_t> m_aNumZonasPorEscenario;
  int32_t m_nZonas = 0;
};
