#include "Juego/Mundo/MensajesDiferidos.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "Juego/GestorVentanas/IBicho.h"
#include "Utils/Profiler.h"

bool CMensajesDiferidos::Mete(IBicho* pBicho, int32_t iMensaje, intptr_t iParam) {
  try {
    m_pEscritura->push_back(TMensaje{pBicho, iMensaje, false, iParam});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CMensajesDiferidos::Run(const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz) {
  std::swap(m_pEscritura, m_pLectura);
  m_pEscritura->clear();
  // Handlers queue into the other queue and only mark this one, so indices hold while it is
  // walked; Libera from a handler empties it and ends the walk.
  m_bEntregando = true;
  for (size_t i = 0; i < m_pLectura->size(); ++i) {
    const TMensaje& m = (*m_pLectura)[i];
    if (m.bAnulado) continue;
    if (pRaiz) Entrega(m, fnNombre, pRaiz);
    else if (m.pBicho) m.pBicho->RecibeMensaje(m.iMensaje, m.iParam);
  }
  m_bEntregando = false;
}

void CMensajesDiferidos::Entrega(const TMensaje& mensaje, const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz) {
  // A copy: the handler may mark the queue entry.
  const TMensaje m = mensaje;
  CSeccionPerfil* pSeccion = nullptr;
  if (pRaiz) {
    char szNumero[16];
    const char* szNombre = fnNombre ? fnNombre(m.iMensaje) : nullptr;
    if (!szNombre) {
      std::snprintf(szNumero, sizeof szNumero, "%d", static_cast<int>(m.iMensaje));
      szNombre = szNumero;
    }
    char szSeccion[96];
    std::snprintf(szSeccion, sizeof szSeccion, "%s %lx %s", szNombre,
                  static_cast<unsigned long>(static_cast<uintptr_t>(m.iParam)), m.pBicho ? m.pBicho->m_szToken : "");
    pSeccion = g_Profiler.NewSection(pRaiz, szSeccion);
  }
  g_Profiler.Begin(pSeccion);
  if (m.pBicho) m.pBicho->RecibeMensaje(m.iMensaje, m.iParam);
  g_Profiler.End(pSeccion);
}

void CMensajesDiferidos::QuitaBicho(const IBicho* pBicho) {
  auto esSuyo = [pBicho](const TMensaje& m) { return m.pBicho == pBicho; };
  for (std::vector<TMensaje>* pCola : {m_pEscritura, m_pLectura}) {
    if (m_bEntregando && pCola == m_pLectura) {
      for (TMensaje& m : *pCola)
        if (esSuyo(m)) m.bAnulado = true;
    } else {
      pCola->erase(std::remove_if(pCola->begin(), pCola->end(), esSuyo), pCola->end());
    }
  }
}

void CMensajesDiferidos::Libera() {
  std::vector<TMensaje>().swap(m_Colas[0]);
  std::vector<TMensaje>().swap(m_Colas[1]);
}
