#include "Juego/Mundo/MensajesDiferidos.h"

#include <cstdio>
#include <new>

#include "Juego/GestorVentanas/IBicho.h"
#include "Utils/Profiler.h"

CLista<CMensajesDiferidos::TMensaje*>::Nodo* CMensajesDiferidos::Mete(IBicho* pBicho, int32_t iMensaje,
                                                                   intptr_t iParam) {
  TMensaje* pMensaje = new (std::nothrow) TMensaje{pBicho, iMensaje, iParam};
  if (!pMensaje) return nullptr;
  if (!m_pEscritura->Anade(pMensaje)) {
    delete pMensaje;
    return nullptr;
  }
  return m_pEscritura->Ultimo();
}

void CMensajesDiferidos::Run(const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz) {
  CLista<TMensaje*>* p = m_pEscritura;
  m_pEscritura = m_pLectura;
  m_pLectura = p;
  Vacia(*m_pEscritura);
  CIteradorLista<TMensaje*> it;
  for (it.Comienza(*m_pLectura); !it.AlFinal(); it.Siguiente()) {
    TMensaje* pMensaje = it.Actual();
    CSeccionPerfil* pSeccion = nullptr;
    if (pRaiz) {
      char szNumero[16];
      const char* szNombre = fnNombre ? fnNombre(pMensaje->iMensaje) : nullptr;
      if (!szNombre) {
        std::snprintf(szNumero, sizeof szNumero, "%d", static_cast<int>(pMensaje->iMensaje));
        szNombre = szNumero;
      }
      char szSeccion[96];
      std::snprintf(szSeccion, sizeof szSeccion, "%s %lx %s", szNombre,
                    static_cast<unsigned long>(static_cast<uintptr_t>(pMensaje->iParam)),
                    pMensaje->pBicho ? pMensaje->pBicho->m_szToken : "");
      pSeccion = g_Profiler.NewSection(pRaiz, szSeccion);
    }
    g_Profiler.Begin(pSeccion);
    if (pMensaje->pBicho) pMensaje->pBicho->RecibeMensaje(pMensaje->iMensaje, pMensaje->iParam);
    g_Profiler.End(pSeccion);
  }
  it.Termina();
}

void CMensajesDiferidos::QuitaBicho(const IBicho* pBicho) {
  QuitaDe(m_Listas[0], pBicho);
  QuitaDe(m_Listas[1], pBicho);
}

void CMensajesDiferidos::Libera() {
  Vacia(m_Listas[0]);
  Vacia(m_Listas[1]);
}

void CMensajesDiferidos::Vacia(CLista<TMensaje*>& lista) {
  VaciaBorrando(lista);
}

void CMensajesDiferidos::QuitaDe(CLista<TMensaje*>& lista, const IBicho* pBicho) {
  for (auto* n = lista.Primero(); n;) {
    auto* pSiguiente = lista.Siguiente(n);
    if (n->m_Elemento->pBicho == pBicho) {
      delete n->m_Elemento;
      lista.Borra(n);
    }
    n = pSiguiente;
  }
}
