/*
 * Fills, copies, refreshes and queries one target. The setters and CopiaDe start from Vacia, so
 * nothing of the previous target survives in the part that is not written. Vacia leaves the mark
 * alone: Limpia clears it and CopiaDe overwrites it. Readers look at the unit part first and at
 * the dummy part only without a unit.
 */
#include "Juego/Unidades/Target.h"

#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {

constexpr TDescriptorPos kPosVacia = {{0.0f, 0.0f, 0.0f}, nullptr};

// A dummy without an owner gets the empty position, as a null dummy does.
TDescriptorPos PosDueno(const CDummy* pDummy) { return pDummy && pDummy->m_pBicho ? pDummy->m_pBicho->m_Pos : kPosVacia; }

}  // namespace

TTarget::TTarget(CBicho* pBicho, const TDescriptorPos& pos) : m_pBicho(pBicho), m_PosBicho(pos) {}

TTarget::TTarget(CDummy* pDummy, const TDescriptorPos& pos, const TDescriptorPos& posDueno)
    : m_pDummy(pDummy), m_PosDummy(pos), m_PosDuenoDummy(posDueno) {}

void TTarget::Limpia() {
  Vacia();
  m_bMarca = 0;
}

void TTarget::Vacia() {
  m_pBicho = nullptr;
  m_PosBicho = kPosVacia;
  m_pDummy = nullptr;
  m_PosDummy = kPosVacia;
  m_PosDuenoDummy = kPosVacia;
}

void TTarget::SetBicho(CBicho* pBicho) {
  Vacia();
  if (!pBicho) return;
  m_pBicho = pBicho;
  m_PosBicho = pBicho->m_Pos;
}

void TTarget::SetBichoEnPos(CBicho* pBicho, const TDescriptorPos& pos) {
  Vacia();
  m_pBicho = pBicho;
  m_PosBicho = pos;
}

void TTarget::SetDummy(CDummy* pDummy) {
  Vacia();
  if (!pDummy) return;
  m_pDummy = pDummy;
  m_PosDummy = pDummy->m_Pos;
  m_PosDuenoDummy = PosDueno(pDummy);
}

void TTarget::SetDummyEnPos(CDummy* pDummy, const TDescriptorPos& pos) {
  Vacia();
  m_pDummy = pDummy;
  m_PosDummy = pos;
  m_PosDuenoDummy = PosDueno(pDummy);
}

void TTarget::CopiaDe(const TTarget& otro) {
  // Emptying comes first, so copying a target onto itself would lose it; the assignment operator
  // skips that case.
  Vacia();
  if (otro.m_pBicho) {
    m_pBicho = otro.m_pBicho;
    m_PosBicho = otro.m_PosBicho;
  } else if (otro.m_pDummy) {
    m_pDummy = otro.m_pDummy;
    m_PosDummy = otro.m_PosDummy;
    m_PosDuenoDummy = otro.m_PosDuenoDummy;
  }
  m_bMarca = otro.m_bMarca;
}

void TTarget::ActualizaPosiciones() {
  if (m_pBicho) {
    m_PosBicho = m_pBicho->m_Pos;
  } else if (m_pDummy) {
    m_PosDummy = m_pDummy->m_Pos;
    m_PosDuenoDummy = PosDueno(m_pDummy);
  }
}

CBicho* TTarget::GetBicho() const {
  if (m_pBicho) return m_pBicho;
  // Every unit of a running mission is a CBicho; a dummy of some other owner has none.
  return m_pDummy ? dynamic_cast<CBicho*>(m_pDummy->m_pBicho) : nullptr;
}

// Answers from the stored snapshot, not from where the unit stands now, and a snapshot without a
// sector also gives -1.
int32_t TTarget::GetEscenario() const {
  if (EstaVacio()) return -1;
  const CSector* pSector = GetDescriptorPos().pSector;
  return pSector ? pSector->GetIndiceEscenario() : -1;
}
