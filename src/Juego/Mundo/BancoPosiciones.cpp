/*
 * Fills a list of owned positions from a node and looks them up by name. Init empties the list
 * first, reads the entries and then names the whole list in one pass, so BuscaLista can rely on
 * the names only after it. PostCarga and PostInit pass their call on to each position in list
 * order.
 */
#include "Juego/Mundo/BancoPosiciones.h"

#include <cstdio>

#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/ServiciosMundo.h"

int32_t CBancoPosiciones::Init(const CMsb* pNodo) {
  Libera();
  int32_t iResultado = 0;
  for (int32_t i = 0, n = pNodo ? pNodo->GetNumIndexed() : 0; i < n && iResultado == 0; ++i) {
    IPosicionPredefinida* pPos =
        g_ServiciosMundo.fnCreaPosicionPredefinida ? g_ServiciosMundo.fnCreaPosicionPredefinida() : nullptr;
    if (!pPos) {
      iResultado = 1;
    } else if (pPos->Lee(pNodo->GetIndexed(i)) != 0 || !m_lPosiciones.Anade(pPos)) {
      // Libera frees only what joined the list, so a position that fails to read or to be added is
      // freed here; those added before it stay.
      delete pPos;
      iResultado = 1;
    }
  }
  NombraSinNombre();
  m_bCargado = iResultado == 0 ? 1 : 0;
  return iResultado;
}

void CBancoPosiciones::NombraSinNombre() {
  const char* szBase = "SINNOMBRE";
  int32_t iContador = 1;
  for (auto* n = m_lPosiciones.Primero(); n; n = m_lPosiciones.Siguiente(n), ++iContador) {
    IPosicionPredefinida* pPos = n->m_Elemento;
    if (pPos->m_bTieneNombre) {
      szBase = pPos->m_szNombre;
      // The loop's own step turns this 0 into 1, so after A the unnamed ones become A_ 1, A_ 2
      // and, at ten, A_10.
      iContador = 0;
      continue;
    }
    // The name holds 31 characters and the zero: a long base is cut.
    char szNombre[64];
    std::snprintf(szNombre, sizeof szNombre, "%.31s_%2d", szBase, static_cast<int>(iContador));
    CopiaCortada(pPos->m_szNombre, sizeof pPos->m_szNombre, szNombre);
    pPos->m_bTieneNombre = 1;
  }
}

IPosicionPredefinida* CBancoPosiciones::BuscaLista(const char* szNombre) const {
  if (!szNombre) return nullptr;
  for (auto* n = m_lPosiciones.Primero(); n; n = m_lPosiciones.Siguiente(n))
    if (IgualesSinCaso(n->m_Elemento->m_szNombre, szNombre)) return n->m_Elemento;
  return nullptr;
}

void CBancoPosiciones::PostCarga() {
  for (auto* n = m_lPosiciones.Primero(); n; n = m_lPosiciones.Siguiente(n)) n->m_Elemento->PostCarga();
}

void CBancoPosiciones::PostInit() {
  for (auto* n = m_lPosiciones.Primero(); n; n = m_lPosiciones.Siguiente(n)) n->m_Elemento->PostInit();
}

void CBancoPosiciones::Libera() {
  VaciaBorrando(m_lPosiciones);
  m_bCargado = 0;
}
