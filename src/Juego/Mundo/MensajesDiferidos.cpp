#include "Juego/Mundo/MensajesDiferidos.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Juego/GestorVentanas/IBicho.h"
#include "Utils/Profiler.h"

void CMensajesDiferidos::Run(const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz) {
  std::swap(m_pEscritura, m_pLectura);
  m_pEscritura->clear();
  // Asked once a step: the sections' names cost more than the deliveries.
  const bool bMide = pRaiz && g_ServiciosProfiler.PerfilActivo();
  // Handlers queue into the other queue and only mark this one, so indices hold while it is
  // walked; Libera from a handler empties it and ends the walk.
  m_bEntregando = true;
  for (size_t i = 0; i < m_pLectura->size(); ++i) {
    // A copy: the handler may mark the entry it stands on.
    const TMensaje m = (*m_pLectura)[i];
    if (m.bAnulado || !m.pBicho) continue;
    if (bMide)
      EntregaMedida(m, fnNombre, pRaiz);
    else
      m.pBicho->RecibeMensaje(m.iMensaje, m.iParam);
  }
  m_bEntregando = false;
}

void CMensajesDiferidos::EntregaMedida(const TMensaje& m, const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz) {
  char szNumero[16];
  const char* szNombre = fnNombre ? fnNombre(m.iMensaje) : nullptr;
  if (!szNombre) {
    std::snprintf(szNumero, sizeof szNumero, "%d", static_cast<int>(m.iMensaje));
    szNombre = szNumero;
  }
  char szSeccion[96];
  std::snprintf(szSeccion, sizeof szSeccion, "%s %lx %s", szNombre,
                static_cast<unsigned long>(static_cast<uintptr_t>(m.iParam)), m.pBicho->m_szToken);
  CSeccionPerfil* pSeccion = g_Profiler.NewSection(pRaiz, szSeccion);
  g_Profiler.Begin(pSeccion);
  m.pBicho->RecibeMensaje(m.iMensaje, m.iParam);
  g_Profiler.End(pSeccion);
}

void CMensajesDiferidos::QuitaBicho(const IBicho* pBicho) {
  auto esSuyo = [pBicho](const TMensaje& m) { return m.pBicho == pBicho; };
  for (std::vector<TMensaje>* pCola : {m_pEscritura, m_pLectura}) {
    if (m_bEntregando && pCola == m_pLectura) {
      for (TMensaje& m : *pCola)
        if (esSuyo(m)) m.bAnulado = true;
    } else {
      std::erase_if(*pCola, esSuyo);
    }
  }
}

void CMensajesDiferidos::Libera() {
  std::vector<TMensaje>().swap(m_Colas[0]);
  std::vector<TMensaje>().swap(m_Colas[1]);
}
