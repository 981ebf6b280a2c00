/*
 * Hands out equal blocks from one allocation through a stack of free pointers, so taking and
 * returning a block cost the same however large the pool is. The first m_uLibres slots of the
 * stack are the free blocks; those above are stale until Devuelve overwrites them. The
 * program-wide cluster is built lazily on request.
 */
#include "EngineGrafico/ClusterMemoria.h"

#include <new>

#include "Base/Log.h"

int32_t g_iMegaCache = 0;

bool CClusterMemoria::Init(uint32_t uEntradas) {
  Libera();
  if (uEntradas == 0) return false;
  m_pMemoria.reset(new (std::nothrow) uint8_t[size_t(uEntradas) * TAM_BLOQUE]);
  m_pPilaLibres.reset(new (std::nothrow) uint8_t*[uEntradas]);
  if (!m_pMemoria || !m_pPilaLibres) {
    Libera();
    return false;
  }
  // Block 0 on top of the stack, the last block at the bottom.
  for (uint32_t i = 0; i < uEntradas; ++i)
    m_pPilaLibres[i] = m_pMemoria.get() + size_t(uEntradas - 1 - i) * TAM_BLOQUE;
  m_uEntradas = m_uLibres = uEntradas;
  m_bInicializado = true;
  GLOG("INF: CClusterMemoria de RLE16 inicializado con %d entradas.\n", int32_t(uEntradas));
  return true;
}

void CClusterMemoria::Libera() {
  m_pMemoria.reset();
  m_pPilaLibres.reset();
  m_bInicializado = false;
  m_uEntradas = m_uLibres = 0;
}

void* CClusterMemoria::Pide() {
  if (!m_bInicializado || m_uLibres == 0) return nullptr;
  return m_pPilaLibres[--m_uLibres];
}

void CClusterMemoria::Devuelve(void* pBloque) {
  if (!m_bInicializado || m_uLibres >= m_uEntradas) return;
  auto* p = static_cast<uint8_t*>(pBloque);
  const uint8_t* base = m_pMemoria.get();
  const bool nuestro = p >= base && p < base + size_t(m_uEntradas) * TAM_BLOQUE && (p - base) % TAM_BLOQUE == 0;
  ASSERTGLOG(nuestro, "CClusterMemoria: bloque ajeno devuelto");
  if (!nuestro) return;
  m_pPilaLibres[m_uLibres++] = p;
}

CClusterMemoria& GetClusterRLE16() {
  static CClusterMemoria cluster;
  // Tried again on each call until it succeeds, so a preference set after an early call still
  // counts; once the cluster is initialised, later changes to g_iMegaCache have no effect.
  if (!cluster.EstaInicializado() && g_iMegaCache > 0) cluster.Init(uint32_t(g_iMegaCache));
  return cluster;
}
