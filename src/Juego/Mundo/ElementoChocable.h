#pragma once
// The entry of a sector's collider list: a unit or a fixed obstacle of the world (a door leaf and
// the like), so that one list holds both. Exactly one member is set in a valid entry; an empty
// entry's accessors must not be called (they assert and answer a zero point, angle and scenario,
// and null volume and sector).
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CMapaSectores;
class CSector;
class CVolumenColision;
class IBicho;

// A fixed obstacle: two positions with their sectors (the second stands in when the first has no
// sector), an angle and a collision volume its owner keeps; the wall-stretch service's record of
// it sits beside the unit's.
class CChocableFijo {
 public:
  static constexpr uint32_t FL_ACTIVO = 0x2;      // clear lines test it
  static constexpr uint32_t FL_ESQUIVABLE = 0x4;  // walkers go round it: the wall stretches cut it out

  bool EsEsquivable() const { return (m_uFlags & FL_ESQUIVABLE) != 0; }

  TVector3 m_vPos1 = {0, 0, 0};
  CSector* m_pSector1 = nullptr;
  TVector3 m_vPos2 = {0, 0, 0};
  CSector* m_pSector2 = nullptr;
  uint32_t m_aAngulo = 0;
  CVolumenColision* m_pVolColision = nullptr;  // not owned
  uint32_t m_uFlags = 0;
  CMapaSectores* m_pMapa = nullptr;  // its map, for an obstacle without sector

  TVector3 m_vPosRegistrada = {1e8f, 1e8f, 1e8f};
  uint32_t m_aAnguloRegistrado = 0;
  int32_t m_iMarcaPasada = 0;
  std::vector<CSector*> m_SectoresRegistrados;
};

class CElementoChocable {
 public:
  CElementoChocable() = default;
  explicit CElementoChocable(IBicho* pBicho) : m_pBicho(pBicho) {}
  explicit CElementoChocable(CChocableFijo* pFijo) : m_pFijo(pFijo) {}

  bool EsValido() const { return m_pBicho || m_pFijo; }
  bool EsBicho() const { return m_pBicho != nullptr; }
  bool EsFijo() const { return m_pBicho == nullptr && m_pFijo != nullptr; }
  IBicho* GetBicho() const { return m_pBicho; }
  CChocableFijo* GetFijo() const { return m_pFijo; }

  // The unit's point, or the obstacle's first position.
  const TVector3& GetPosicion() const;
  // The same, but an obstacle without first sector answers its second position.
  const TVector3& GetPosicionConSector() const;
  uint32_t GetAngulo() const;
  CVolumenColision* GetVolColision() const;
  // The unit's sector, or the obstacle's first sector falling back on its second.
  CSector* GetSector() const;
  // The unit's scenario, or the index of the sector map that holds the obstacle's first sector,
  // else its second; -1 for an obstacle in no scenario's map.
  int32_t GetIndiceEscenario() const;

  bool operator==(const CElementoChocable& o) const { return m_pBicho == o.m_pBicho && m_pFijo == o.m_pFijo; }
  bool operator!=(const CElementoChocable& o) const { return !(*this == o); }

 private:
  IBicho* m_pBicho = nullptr;
  CChocableFijo* m_pFijo = nullptr;
};
