#pragma once
// A unit's container: the units it holds (a backpack, a box, a kit). A held unit leaves the
// world's lists and is hidden; it follows its holder every tick and comes back into the world
// where it is taken out. The unit's own put-in/take-out services are thin front ends over these
// operations. Main thread only.
#include <cstdint>

#include "Base/Lista.h"

class CBicho;
class CSector;
class CStreamGrabacarga;
struct TVector3;
class DebugTraceList;

// One held unit: the world lists it was in when put in, and the in-use mark (bit 0).
struct TEntradaContenedor {
  CBicho* pBicho = nullptr;
  uint16_t uMascaraListas = 0;
  uint32_t uFlags = 0;
};

class CContenedor {
 public:
  static constexpr uint32_t FL_ENTRADA_MARCADA = 0x1;
  // The world lists a held unit leaves: SELE, VISI, CHOC, OCLU, ESQU, EJEC.
  static constexpr uint8_t MASCARA_LISTAS = 123;

  CContenedor() = default;
  ~CContenedor();
  CContenedor(const CContenedor&) = delete;
  CContenedor& operator=(const CContenedor&) = delete;

  int32_t Init(CBicho* pDueno);
  // Frees every entry and node; the held units stay where they are.
  void Libera();
  void QuitaDueno() { m_pDueno = nullptr; }
  CBicho* GetDueno() const { return m_pDueno; }

  // Puts a unit in: it leaves the world lists, is hidden and names the owner as its holder. A
  // refused insertion is undone (the unit back in view and in its lists); 0, or 1 when refused.
  int32_t MeteBicho(CBicho* pBicho);
  // Takes an unmarked held unit out at a place of a scenario; nothing when it is not held there.
  int32_t SacaBichoEnPos(CBicho* pBicho, const TVector3& vPos, CSector* pSector, int32_t iEscenario);
  // Drops the unit's unmarked entry and holder link, leaving its visibility and lists alone.
  int32_t QuitaBicho(CBicho* pBicho);
  // Moves the unit's unmarked entry to another container; 1 when it is not held here unmarked.
  int32_t TransfiereBicho(CContenedor* pDestino, CBicho* pBicho);

  CBicho* BuscaPorTipo(int32_t iTipo) const;
  bool ContieneTipo(int32_t iTipo) const { return BuscaPorTipo(iTipo) != nullptr; }
  int32_t CuentaTipo(int32_t iTipo) const;
  // The weapon a shooter of that weapon kind may fire, or null.
  CBicho* BuscaArma(int32_t iTipoArma) const;
  bool TieneUniforme(int32_t iTipoUniforme) const;
  int32_t CuentaNoMarcados() const;
  CBicho* PrimeroNoMarcado() const;
  void Marca(CBicho* pBicho, bool bMarca);
  bool EstaMarcado(CBicho* pBicho) const;
  int32_t PesoTotal() const;
  CLista<TEntradaContenedor*>& GetLista() { return m_Lista; }
  const CLista<TEntradaContenedor*>& GetLista() const { return m_Lista; }

  // Moves every held unit to the owner's place.
  void Run();
  void DebugInfo(DebugTraceList* pTraza);

  // The saved record: initialised flag, owner's token, entry count and entries (unit token, list
  // mask, flags). References are resolved while reading.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;

 private:
  CLista<TEntradaContenedor*>::Nodo* BuscaNoMarcado(const CBicho* pBicho) const;
  CLista<TEntradaContenedor*>::Nodo* BuscaPrimera(const CBicho* pBicho) const;

  CBicho* m_pDueno = nullptr;
  CLista<TEntradaContenedor*> m_Lista;
};
