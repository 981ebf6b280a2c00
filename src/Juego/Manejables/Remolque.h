#pragma once
// The units a squad member carries on its back or drags behind it (a body, a barrel). A carried
// unit leaves the world's selectable, visible, collision, occluder, corner and run lists, records
// its carrier and follows the carrier's place every tick; let go, it returns to the lists it was
// in. Each carrying action owns one.
#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;

class CRemolque {
 public:
  // The world lists a carried unit leaves: SELE, VISI, CHOC, OCLU, ESQU and EJEC.
  static constexpr uint8_t MASCARA_LISTAS = 123;

  struct TEntrada {
    CBicho* pBicho = nullptr;
    uint16_t uListas = 0;  // the unit's list word when it was put in
  };

  CRemolque() = default;
  virtual ~CRemolque() = default;
  CRemolque(const CRemolque&) = delete;
  CRemolque& operator=(const CRemolque&) = delete;

  int32_t Init(CBicho* pPortador);
  // 0 when the unit is now carried; 1 (the unit untouched, still listed) without a carrier, for
  // no unit, the carrier itself or a unit already carried.
  int32_t Mete(CBicho* pBicho);
  bool Contiene(const CBicho* pBicho) const;
  // Lets the unit go where the last follow step put it.
  int32_t Saca(CBicho* pBicho);
  int32_t SacaEnPos(CBicho* pBicho, float x, float y, float z, CSector* pSector, int32_t iEscenario);
  void Sigue();
  void Vacia() { m_Entradas.clear(); }
  void Libera();
  void QuitaPortador() { m_pPortador = nullptr; }
  // 0 on success; a reference that does not resolve, a cut or a negative count empty the list,
  // clear the initialised mark and give 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  virtual void DebugInfo(DebugTraceList* pTraza);

  bool Inicializado() const { return m_bInicializado != 0; }
  CBicho* Portador() const { return m_pPortador; }
  const std::vector<TEntrada>& Entradas() const { return m_Entradas; }

 private:
  int32_t Busca(const CBicho* pBicho) const;

  uint8_t m_bInicializado = 0;
  CBicho* m_pPortador = nullptr;
  std::vector<TEntrada> m_Entradas;
};
