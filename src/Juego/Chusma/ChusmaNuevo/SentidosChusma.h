#pragma once
// The target chooser of a scripted ally: once per tick the one thing worth reacting to (an enemy
// it sees, one its shared-sight group sees, the source of a hit or of a bump, an enemy it hears, a
// German tank, a prisoner waiting to be freed), as a kind, a target and a position. The ally owns
// one for its lifetime. Main thread only.
#include <cstdint>

#include "Juego/Unidades/Target.h"

class CBicho;
class CStreamGrabacarga;
struct TSolicitudReparto;

class C_SentidosChusma {
 public:
  // Result kinds.
  enum : int32_t {
    RES_NADA = 0, RES_VISTO = 1, RES_TANQUE_VISTO = 2, RES_CHOQUE = 3, RES_SONIDO = 4, RES_TANQUE_OIDO = 5,
    RES_PRISIONERO = 6
  };
  // Visibility bits the choice reads (first word of the unit's visibility flags).
  static constexpr uint32_t FV_ALIADO = 1u << 1, FV_ALIADO_CHUSMA = 1u << 14, FV_TANKE_ALEMAN = 1u << 16,
                            FV_ATONTADO = 1u << 19, FV_ATADO_Y_AMORDAZADO = 1u << 27,
                            FV_ALIADO_CHUSMA_PRISIONERO = 1u << 31;

  // Every field cleared, the listen flag on; 0.
  int32_t Init();
  void SetBicho(CBicho* pBicho) { m_pBicho = pBicho; }
  void QuitaBicho() { m_pBicho = nullptr; }
  // The per-tick choice: kind, target, position and the found flag.
  void Elige();
  // The unit that bumped into the ally.
  void EvaluaBichoVisto(CBicho* pBicho);
  // The ally was hit from there by that unit.
  void AnotaImpacto(const TDescriptorPos& pos, CBicho* pTirador);

  void SetIncluyeCubiertos(bool b) { m_bIncluyeCubiertos = b ? 1 : 0; }
  void SetAntiTanque(bool b) { m_bAntiTanque = b ? 1 : 0; }
  bool TieneAntiTanque() const { return m_bAntiTanque != 0; }
  void SetEscucha(bool b) { m_bEscucha = b ? 1 : 0; }
  bool Escucha() const { return m_bEscucha != 0; }
  void SetAtaqueActual(CBicho* p) { m_pAtaqueActual = p; }
  CBicho* GetAtaqueActual() const { return m_pAtaqueActual; }
  // The shared-sight group the ally reports to (null: none).
  void SetVistaGlobal(bool b, TSolicitudReparto* pGrupo) {
    m_bVistaGlobal = b ? 1 : 0;
    m_pGrupo = b ? pGrupo : nullptr;
  }

  bool Encontrado() const { return m_bEncontrado != 0; }
  int32_t GetTipo() const { return m_iTipo; }
  const TTarget& GetTarget() const { return m_Target; }
  const TDescriptorPos& GetPos() const { return m_Pos; }

  // A word, a target, a position, the found byte, the owner, the include-covered, anti-tank and
  // bump bytes, the attack target, the shared-sight, hit and listen bytes. 0, or 1 when a field
  // fails. The group is the ally's and is bound again after a load.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // The attacker count as the choice reads it: one fewer for the current attack target, and a
  // negative count logged and read as 0.
  int32_t AtacantesEfectivos(const CBicho* pBicho) const;
  bool EsEnemigo(const CBicho* pBicho) const;

 private:
  bool EligeVisto();
  bool EligeTanque();
  bool EligeOido();
  bool EligePrisionero();
  void Resultado(int32_t iTipo, CBicho* pBicho);

  int32_t m_iTipo = RES_NADA;
  TTarget m_Target;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bEncontrado = 0;
  CBicho* m_pBicho = nullptr;
  uint8_t m_bIncluyeCubiertos = 0;
  uint8_t m_bAntiTanque = 0;
  uint8_t m_bChoque = 0;
  CBicho* m_pAtaqueActual = nullptr;
  uint8_t m_bVistaGlobal = 0;
  TSolicitudReparto* m_pGrupo = nullptr;
  uint8_t m_bImpacto = 0;
  uint8_t m_bEscucha = 1;
  // The nearest free prisoner the sight pass found this tick (not saved).
  CBicho* m_pPrisionero = nullptr;
};
