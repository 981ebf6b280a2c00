#pragma once
// The mission's automatic transfers (the world's AUTOTRANSFERS list): a sector of one scenario
// that sends a unit entering it to a fixed position, sector and facing. Read once at world
// initialisation; the origin sectors are marked (flag 0x800000) through the world's sector-change
// log. The path finder and the pedestrian motor look records up by origin sector. Main thread.
#include <cstdint>

#include "Base/Lista.h"
#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"

class CMapaSectores;
class CSector;

struct TAutoTransfer {
  CSector* pOrigen = nullptr;
  CSector* pDestino = nullptr;
  int32_t iEscDest = -1;
  TVector3 vPosDest{0, 0, 0};
  int32_t aAngDest = 0;
};

class CAutoTransfers : public IAutoTransfers {
 public:
  CAutoTransfers() = default;
  ~CAutoTransfers() override { Libera(); }

  // Builds a record per entry (entries that cannot be placed are dropped with their line); 0.
  int32_t Init(const CMsb* pLista);
  int32_t Lee(const CMsb* pLista) override { return Init(pLista); }
  // A count, then each record as two sector references and 20 bytes; a count past the bytes
  // left, a cut record or a record without both sectors is refused (logged) and leaves no record.
  int32_t GrabaCargaRegistros(bool bGraba, CStreamGrabacarga* pStream) override;
  // The record whose origin is the sector, in list order; null when none.
  const TAutoTransfer* BuscaDeSector(const CSector* pSector) const;
  void Libera();

  uint8_t m_bInicializado = 0;
  CLista<TAutoTransfer*> m_lTransfers{EOrigenNodos::Heap};  // owned records

 private:
  void LeeEntrada(const CMsb* pEntrada);
};
