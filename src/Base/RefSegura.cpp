/*
 * Keeps each target's references in a circular doubly linked list headed by its CListaRefs; a node
 * outside any list points at itself, so linking and unlinking need no null checks.
 */
#include "Base/RefSegura.h"

// The node must be unlinked beforehand, or its old neighbours would go on pointing at it.
void CEnlaceRef::EnlazaTras(CEnlaceRef& previo) {
  m_pAnterior = &previo;
  m_pSiguiente = previo.m_pSiguiente;
  previo.m_pSiguiente->m_pAnterior = this;
  previo.m_pSiguiente = this;
}

void CEnlaceRef::Desenlaza() {
  m_pAnterior->m_pSiguiente = m_pSiguiente;
  m_pSiguiente->m_pAnterior = m_pAnterior;
  // Self-links make a second Desenlaza harmless.
  m_pSiguiente = m_pAnterior = this;
}

void CListaRefs::AnulaRefs() {
  // Each pass removes the first reference, so the loop ends.
  while (m_pSiguiente != this) {
    CEnlaceRef* pRef = m_pSiguiente;
    pRef->Desenlaza();
    pRef->m_pObjetivo = nullptr;
  }
}

void CRefSeguraBase::Suelta() {
  Desenlaza();
  m_pObjetivo = nullptr;
}

void CRefSeguraBase::SetBase(void* pObjetivo, CListaRefs* pLista) {
  Suelta();
  if (!pObjetivo || !pLista) return;
  m_pObjetivo = pObjetivo;
  EnlazaTras(*pLista);
}

void CRefSeguraBase::ApuntaBase(const CRefSeguraBase& otra) {
  if (&otra == this) return;
  Suelta();
  if (!otra.m_pObjetivo) return;
  // The other reference sits in its target's list: linking right after it joins that list.
  m_pObjetivo = otra.m_pObjetivo;
  EnlazaTras(const_cast<CRefSeguraBase&>(otra));
}

CRefSeguraBase& CRefSeguraBase::operator=(const CRefSeguraBase& otra) {
  if (&otra == this) return *this;
  ApuntaBase(otra);
  m_uExtra = otra.m_uExtra;
  return *this;
}
