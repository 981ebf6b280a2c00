#pragma once
// The mission's named zones (the mission logic's list ZONAS): each row is a name and a list of
// (scenario, named sector zone) pairs, and covers every sector of those zones. Rules, scripted
// groups and behaviours ask by row index whether a unit or a sector lies in a zone; entities may
// register in a row's list. The table is read again from the mission file on load: nothing of it
// is saved. Main thread only.
#include <cstdint>

#include "Base/Lista.h"

class CMsb;
class CSector;
class CStreamGrabacarga;
class IBicho;
struct CZonaSectores;

struct ZonaIntendencia {
  char m_szNombre[32] = {};
  uint32_t m_nParejas = 0;
  int32_t* m_piZonas = nullptr;       // owned: index of the named zone in its sector map
  int32_t* m_piEscenarios = nullptr;  // owned
  CZonaSectores** m_ppZonas = nullptr;  // owned array; the zones are the maps'
  CLista<void*> m_lEntes{EOrigenNodos::Heap};
};

class CZonasIntendencia {
 public:
  CZonasIntendencia() = default;
  ~CZonasIntendencia() { Libera(); }
  CZonasIntendencia(const CZonasIntendencia&) = delete;
  CZonasIntendencia& operator=(const CZonasIntendencia&) = delete;

  // One row per element of the list (null or empty: an empty, valid table). 0 when every row was
  // read, else the first failing row's result.
  int32_t Init(const CMsb* pLista);
  int32_t InitFila(const CMsb* pFila, uint32_t iFila);
  void Libera();

  // Row of the first name equal without regard to case; -1 (logged when asked) when none.
  int32_t BuscaZona(const char* szNombre, bool bInforma) const;
  bool BichoEnZona(const IBicho* pBicho, int32_t iFila) const;
  bool SectorEnZona(const CSector* pSector, int32_t iFila) const;
  // The n-th row (from 1) holding the sector; -1 when none.
  int32_t BuscaZonaDeSector(const CSector* pSector, int32_t n) const;
  bool TieneZonaConBit0(int32_t iFila) const { return TieneZonaConBit(iFila, 0x1); }
  bool TieneZonaConBit1(int32_t iFila) const { return TieneZonaConBit(iFila, 0x2); }
  void AnadeEnte(int32_t iFila, void* pEnte);
  int32_t QuitaEnte(int32_t iFila, void* pEnte);
  CLista<void*>* GetListaEntes(int32_t iFila);
  uint32_t GetNumParejas(int32_t iFila) const;
  int32_t GetEscenario(int32_t iFila, uint32_t iPareja) const;
  int32_t GetIndiceZona(int32_t iFila, uint32_t iPareja) const;
  const ZonaIntendencia* GetFila(int32_t iFila) const;
  // Loading rebuilds the zone pointers from the indices read from the mission file; saving writes
  // nothing.
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bValido = 0;
  uint32_t m_nFilas = 0;
  ZonaIntendencia* m_pFilas = nullptr;  // owned

 private:
  bool FilaValida(int32_t iFila) const { return iFila >= 0 && uint32_t(iFila) < m_nFilas; }
  bool TieneZonaConBit(int32_t iFila, uint32_t uBit) const;
  void EnlazaZonas();
};
