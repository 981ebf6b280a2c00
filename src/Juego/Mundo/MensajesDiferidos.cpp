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
  // Handlers queue into the other queue and only mark this one, so its storage and length hold
  // while it is walked; Libera from a handler ends the walk. Each entry is read after the
  // handlers before it ran, which may have marked it.
  m_bEntregando = true;
  const TMensaje* const pCola = m_pLectura->data();
  const size_t n = m_pLectura->size();
  for (size_t i = 0; i < n && m_bEntregando; ++i) {
    IBicho* const pBicho = pCola[i].pBicho;
    if (!pBicho) continue;
    if (bMide)
      EntregaMedida(pCola[i], fnNombre, pRaiz);
    else
      pBicho->RecibeMensaje(pCola[i].iMensaje, pCola[i].iParam);
  }
  m_bEntregando = false;
}

void CMensajesDiferidos::EntregaMedida(TMensaje m, const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz) {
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
        if (esSuyo(m)) m.pBicho = nullptr;
    } else {
      std::erase_if(*pCola, esSuyo);
    }
  }
}

void CMensajesDiferidos::Libera() {
  m_bEntregando = false;
  std::vector<TMensaje>().swap(m_Colas[0]);
  std::vector<TMensaje>().swap(m_Colas[1]);
}
