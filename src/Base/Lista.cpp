/*
 * Supplies and takes back the list nodes; a node must be returned with the origin it was requested
 * with, or it would reach the wrong allocator.
 */
#include "Base/Lista.h"

#include <new>

#include "Base/Log.h"
#include "Base/Memoria.h"

namespace lista_detail {

void* PideNodo(EOrigenNodos origen) {
  if (origen == EOrigenNodos::Heap) return ::operator new(static_cast<size_t>(TAM_NODO_LISTA), std::nothrow);
  return g_FSMANodos.Alloc();
}

void DevuelveNodo(void* pNodo, EOrigenNodos origen) {
  if (origen == EOrigenNodos::Heap)
    ::operator delete(pNodo);
  else
    g_FSMANodos.Free(pNodo);
}

void AvisaListaRetenida() { ASSERTGLOG(false, "CLista movida mientras un iterador la recorre"); }

}  // namespace lista_detail
