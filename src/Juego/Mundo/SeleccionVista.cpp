/*
 * Answers which unit's sight to show from two sources: an explicit choice with a priority, then
 * the head of a fallback list. The choice is a tracked reference, so it can turn null while
 * m_bFijada stays 1.
 */
#include "Juego/Mundo/SeleccionVista.h"

#include "Juego/GestorVentanas/IBicho.h"

int32_t CSeleccionVista::Init() {
  m_bInicializado = 1;
  m_bFijada = 0;
  m_pBicho.Suelta();
  m_iPrioridad = 0;
  m_bApagada = 0;
  m_bUsaLista = 1;
  return 0;
}

void CSeleccionVista::Fija(IBicho* pBicho, int32_t iPrioridad) {
  if (pBicho)
    m_pBicho.Set(pBicho, pBicho->m_ListaRefs);
  else
    m_pBicho.Suelta();
  m_bFijada = pBicho ? 1 : 0;
  m_iPrioridad = iPrioridad;
  m_bApagada = 0;
}

void CSeleccionVista::FijaSiPrioridad(IBicho* pBicho, int32_t iPrioridad) {
  // Ties keep the current unit: 2 refuses 2 but replaces 1. Once the chosen unit is deleted, any
  // priority wins.
  if (m_bFijada && m_pBicho && m_iPrioridad >= iPrioridad) return;
  Fija(pBicho, iPrioridad);
}

IBicho* CSeleccionVista::GetBicho() const {
  if (m_bApagada) return nullptr;
  if (m_bFijada && m_pBicho) return m_pBicho.Get();
  if (m_bUsaLista && m_lBichosRespaldo.Primero()) return m_lBichosRespaldo.Primero()->m_Elemento;
  return nullptr;
}

void CSeleccionVista::QuitaBicho(IBicho* pBicho) {
  m_lBichosRespaldo.BorraElemento(pBicho);
}

void CSeleccionVista::AnadeBicho(IBicho* pBicho) {
  if (!pBicho) return;
  if (m_bFijada)
    m_lBichosRespaldo.AnadeAlPrincipio(pBicho);
  else
    m_lBichosRespaldo.Anade(pBicho);
}

void CSeleccionVista::Libera() {
  Termina();
  m_lBichosRespaldo.Vacia();
}
