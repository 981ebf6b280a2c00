#pragma once
// Every change of a sector's flag word during a mission goes through here: the path tools learn
// of it, and the log of changes is replayed after a saved game is loaded (the maps are read again
// from their files then). The blocking words of the sectors are saved here too.
#include <cstdint>

#include "Base/ArrayDin.h"

class CSector;
class CMapasSectores;
class CStreamGrabacarga;

class CambiosSectores {
 public:
  struct TCambio {
    CSector* pSector;
    uint32_t uFlags;  // the word after the change
  };

  void Init() { m_bInicializado = 1; }
  void Fin() { m_bInicializado = 0; }
  // Clear (set) the bits, tell the path tools which bits changed, and log the new word (not while
  // the log is being walked). Nothing for a null sector.
  void QuitaFlags(CSector* pSector, uint32_t uBits);
  void PonFlags(CSector* pSector, uint32_t uBits);
  // Gives every logged sector its logged word, in order, without HAY_BICHOS_ESQUIV.
  void Reaplica();
  // The blocking words of every map (first group, then second): a count of the sectors whose word
  // is not 0, then each one's reference and word. True on failure.
  bool GrabaCargaBloqueos(bool bGraba, CStreamGrabacarga* pStream, const CMapasSectores& mapas);

  uint8_t m_bInicializado = 0;
  CArrayDin<TCambio> m_Registro;
  int32_t m_nRecorridos = 0;  // walks of the log in progress

 private:
  void Anota(CSector* pSector);
};
