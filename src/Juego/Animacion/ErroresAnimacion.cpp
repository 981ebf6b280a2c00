/*
 * Prints animation problems as log lines and, while a list exists, drops repeats of what it
 * already holds. AnotaErrorAnimacion scans the shared list, adds a record with its own copies of
 * the texts, then prints through MuestraErrorAnimacion. IniciaErroresAnimacion has to run before
 * anything can be remembered, and LiberaErroresAnimacion gives back the copies, the records and
 * the list.
 */
#include "Juego/Animacion/ErroresAnimacion.h"

#include <cstring>
#include <new>

#include "Base/Log.h"

CLista<TErrorAnimacion*>* g_pErroresAnimacion = nullptr;

namespace {

constexpr const char* kMensajes[] = {
    "WAR: Nodo no encontrado:",     "WAR: Imposible marcar ciclica:", "ANI: Sec.No encontrada ABI:",
    "ERR: Error al poner Sec.:",    "ERR: .SEC Desconocida:",         "ERR: .SEC Repetida:",
    "ERR: Sec Global Desconocida:", "ERR: Sec Desconocida en ANI:",
};

// The kind is used directly as an index, so the table has to keep the order of the header's enum.
// A kind of 8 or more gets the bare "ERR:".
const char* Mensaje(uint32_t uTipo) {
  return uTipo < sizeof kMensajes / sizeof kMensajes[0] ? kMensajes[uTipo] : "ERR:";
}

bool Iguales(const char* a, const char* b) {
  // Two nulls match, but null and an empty text do not, so they make separate records even though
  // both print as nothing.
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

// A heap copy, or null for null (and when there is no memory).
char* Copia(const char* sz) {
  if (!sz) return nullptr;
  const size_t n = std::strlen(sz) + 1;
  char* p = new (std::nothrow) char[n];
  if (p) std::memcpy(p, sz, n);
  return p;
}

void Borra(TErrorAnimacion* p) {
  if (!p) return;
  delete[] p->szAni;
  delete[] p->szAbi;
  delete[] p->szNombre;
  delete p;
}

}  // namespace

void MuestraErrorAnimacion(uint32_t uTipo, const char* szAni, const char* szAbi, const char* szNombre, int32_t iNumero) {
  GLOG("%-30s (%-25s ,%5d ) (Ani:%-25s Abi:%-15s)\r\n", Mensaje(uTipo), szNombre ? szNombre : "", iNumero,
       szAni ? szAni : "", szAbi ? szAbi : "");
}

void AnotaErrorAnimacion(uint32_t uTipo, const char* szAni, const char* szAbi, const char* szNombre, int32_t iNumero) {
  if (g_pErroresAnimacion) {
    for (auto* p = g_pErroresAnimacion->Primero(); p; p = g_pErroresAnimacion->Siguiente(p)) {
      const TErrorAnimacion* e = p->m_Elemento;
      if (e->uTipo == uTipo && e->iNumero == iNumero && Iguales(e->szAni, szAni) && Iguales(e->szAbi, szAbi) &&
          Iguales(e->szNombre, szNombre))
        return;
    }
    // Without memory the problem is still printed, but it leaves no record, so its next report
    // prints again.
    auto* pNuevo = new (std::nothrow) TErrorAnimacion;
    if (pNuevo) {
      pNuevo->uTipo = uTipo;
      pNuevo->iNumero = iNumero;
      pNuevo->szAni = Copia(szAni);
      pNuevo->szAbi = Copia(szAbi);
      pNuevo->szNombre = Copia(szNombre);
      // A null copy counts as a failure only when there was a text to copy.
      const bool bCopiado = (!szAni || pNuevo->szAni) && (!szAbi || pNuevo->szAbi) && (!szNombre || pNuevo->szNombre);
      // A record the list cannot take (locked, no node) or could not copy is freed, not leaked.
      if (!bCopiado || !g_pErroresAnimacion->Anade(pNuevo)) Borra(pNuevo);
    }
  }
  MuestraErrorAnimacion(uTipo, szAni, szAbi, szNombre, iNumero);
}

void IniciaErroresAnimacion() {
  LiberaErroresAnimacion();
  g_pErroresAnimacion = new CLista<TErrorAnimacion*>();
}

void LiberaErroresAnimacion() {
  if (!g_pErroresAnimacion) return;
  // Borra frees the record but leaves its node standing, so Siguiente(p) can still step on from p.
  for (auto* p = g_pErroresAnimacion->Primero(); p; p = g_pErroresAnimacion->Siguiente(p)) Borra(p->m_Elemento);
  g_pErroresAnimacion->Vacia();
  delete g_pErroresAnimacion;
  g_pErroresAnimacion = nullptr;
}
