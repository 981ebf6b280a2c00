#pragma once
// The sector rings, at the world's rank because the approach helpers below the navigation folder
// walk them. Breadth first over one sector map, ring by ring outward
// from a start sector: the first ring is the start's neighbours, the next their unvisited
// neighbours... It uses the maps' visit marks, so no other sector pass may run while it is active.
#include <cstdint>
#include <vector>

class CMapaSectores;
class CSector;

class CAnilloSectores {
 public:
  CAnilloSectores() = default;
  ~CAnilloSectores() { Libera(); }
  CAnilloSectores(const CAnilloSectores&) = delete;
  CAnilloSectores& operator=(const CAnilloSectores&) = delete;

  // 0, or 1 without a sector: ends a previous use, starts a visit pass with the start sector as
  // the only member of the ring.
  int32_t Init(CSector* pInicio);
  // The next ring from the unmarked neighbours of this one (side order); true when it holds a
  // sector, false (and nothing more) once exhausted.
  bool Expande();
  // The n-th sector of the current ring; null past its end.
  CSector* GetSector(uint32_t n) const { return n < m_apAnillo.size() ? m_apAnillo[n] : nullptr; }
  uint32_t GetNumSectores() const { return uint32_t(m_apAnillo.size()); }
  // Ends the use: a new visit pass on its map; the ring is emptied.
  void Libera();

  uint8_t m_bActivo = 0;
  uint8_t m_bAgotado = 0;
  CMapaSectores* m_pMapa = nullptr;

 private:
  std::vector<CSector*> m_apAnillo;
};
