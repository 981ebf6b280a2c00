#pragma once
// The target of AI and shooting code: a unit or a dummy (never both) with snapshots of their
// positions, and a mark that travels with the target when it is copied. The snapshots change only
// through the set operations and ActualizaPosiciones.
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CDummy;
class CStreamGrabacarga;

struct TTarget {
  TTarget() = default;
  TTarget(CBicho* pBicho, const TDescriptorPos& pos);
  TTarget(CDummy* pDummy, const TDescriptorPos& pos, const TDescriptorPos& posDueno);
  TTarget(const TTarget& otro) { CopiaDe(otro); }
  TTarget& operator=(const TTarget& otro) {
    if (this != &otro) CopiaDe(otro);
    return *this;
  }

  // Clears every field, the mark included.
  void Limpia();
  // Clear the unit part and the dummy part.
  void Vacia();
  void Anula() { Vacia(); }
  int32_t Reset() {
    Vacia();
    return 0;
  }
  // Empties, then takes the unit and its current position (a null unit leaves it empty).
  void SetBicho(CBicho* pBicho);
  void SetBichoEnPos(CBicho* pBicho, const TDescriptorPos& pos);
  // Empties, then takes the dummy, its position (current or given) and its owner's current one.
  void SetDummy(CDummy* pDummy);
  void SetDummyEnPos(CDummy* pDummy, const TDescriptorPos& pos);
  // The unit part and mark, else the dummy part and mark, else empty.
  void CopiaDe(const TTarget& otro);
  void ActualizaPosiciones();

  // The unit, or the dummy's owner, or null.
  CBicho* GetBicho() const;
  const TDescriptorPos& GetDescriptorPos() const { return m_pBicho ? m_PosBicho : m_PosDummy; }
  const TDescriptorPos& GetDescriptorPosBicho() const { return m_pBicho ? m_PosBicho : m_PosDuenoDummy; }
  // Moves the place GetDescriptorPos answers (the unit's, else the dummy's).
  void SetDescriptorPos(const TDescriptorPos& pos) { (m_pBicho ? m_PosBicho : m_PosDummy) = pos; }
  // The scenario of the target's sector; -1 for an empty target.
  int32_t GetEscenario() const;
  bool EstaVacio() const { return !m_pBicho && !m_pDummy; }

  // Its saved form: the unit, its position, the dummy (a presence word, then its owner's token),
  // the dummy's and its owner's positions, the mark. Reading clears it first; a token that names
  // no unit reads as null. 0, or 1 on a short or refused field.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Equal when both hold the same unit, or the same dummy, or are both empty.
  bool operator==(const TTarget& otro) const { return m_pBicho == otro.m_pBicho && m_pDummy == otro.m_pDummy; }
  bool operator!=(const TTarget& otro) const { return !(*this == otro); }

  CBicho* m_pBicho = nullptr;
  TDescriptorPos m_PosBicho = {{0.0f, 0.0f, 0.0f}, nullptr};
  CDummy* m_pDummy = nullptr;
  TDescriptorPos m_PosDummy = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosDuenoDummy = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bMarca = 0;
};

// A unit's dummy saved by reference: a presence word, then its owner's token (no owner, nothing
// present); reading finds the dummy the world has already read for that owner (null when none).
bool GrabaCargaDummyDeDueno(bool bGraba, CDummy*& pDummy, const char* szDueno, CStreamGrabacarga* pStream);
