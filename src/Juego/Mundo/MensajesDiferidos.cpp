#include "Juego/Mundo/MensajesDiferidos.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "Juego/GestorVentanas/IBicho.h"
#include "Utils/Profiler.h"

namespace {

// The messages' own pool: blocks of records that are never given back, and a free list threaded
// through the free records, so that queuing costs no heap call once the pool has grown.
class CPoolMensajes {
 public:
  CMensajesDiferidos::TMensaje* Toma() {
    if (!m_pLibre && !Crece()) return nullptr;
    TLibre* p = m_pLibre;
    m_pLibre = p->pSiguiente;
    return reinterpret_cast<CMensajesDiferidos::TMensaje*>(p);
  }
  void Devuelve(CMensajesDiferidos::TMensaje* pMensaje) {
    auto* p = reinterpret_cast<TLibre*>(pMensaje);
    p->pSiguiente = m_pLibre;
    m_pLibre = p;
  }

 private:
  union TLibre {
    TLibre* pSiguiente;
    CMensajesDiferidos::TMensaje mensaje;
  };
  static constexpr size_t kPorBloque = 1024;
  bool Crece() {
    std::unique_ptr<TLibre[]> bloque(new (std::nothrow) TLibre[kPorBloque]);
    if (!bloque) return false;
    try {
      m_Bloques.push_back(std::move(bloque));
    } catch (const std::bad_alloc&) {
      return false;
    }
    TLibre* p = m_Bloques.back().get();
    for (size_t i = kPorBloque; i-- > 0;) Devuelve(&p[i].mensaje);
    return true;
  }
  std::vector<std::unique_ptr<TLibre[]>> m_Bloques;
  TLibre* m_pLibre = nullptr;
};

// Never destroyed: queues that go away at exit still give their records back.
// What a message held by a delivery in progress points at once its unit went away: it stays in
// place (the walk stands on it or will reach it) and is skipped.
char g_cAnulado;
IBicho* const kBichoAnulado = reinterpret_cast<IBicho*>(&g_cAnulado);

CPoolMensajes& Pool() {
  static CPoolMensajes* const pPool = new CPoolMensajes;
  return *pPool;
}

}  // namespace

CLista<CMensajesDiferidos::TMensaje*>::Nodo* CMensajesDiferidos::Mete(IBicho* pBicho, int32_t iMensaje,
                                                                   intptr_t iParam) {
  TMensaje* pMensaje = Pool().Toma();
  if (!pMensaje) return nullptr;
  *pMensaje = TMensaje{pBicho, iMensaje, iParam};
  if (!m_pEscritura->Anade(pMensaje)) {
    Pool().Devuelve(pMensaje);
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
    if (pMensaje->pBicho == kBichoAnulado) continue;
    if (!pRaiz) {
      // Nothing to time: the profiler's calls would do nothing.
      if (pMensaje->pBicho) pMensaje->pBicho->RecibeMensaje(pMensaje->iMensaje, pMensaje->iParam);
      continue;
    }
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
    CSeccionPerfil* pSeccion = g_Profiler.NewSection(pRaiz, szSeccion);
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
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) Pool().Devuelve(n->m_Elemento);
  lista.Vacia();
}

void CMensajesDiferidos::QuitaDe(CLista<TMensaje*>& lista, const IBicho* pBicho) {
  for (auto* n = lista.Primero(); n;) {
    auto* pSiguiente = lista.Siguiente(n);
    if (n->m_Elemento->pBicho == pBicho && lista.Bloqueo() > 0) {
      n->m_Elemento->pBicho = kBichoAnulado;  // the list is being delivered
    } else if (n->m_Elemento->pBicho == pBicho) {
      Pool().Devuelve(n->m_Elemento);
      lista.Borra(n);
    }
    n = pSiguiente;
  }
}
