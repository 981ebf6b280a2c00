/*
 * Reads a whole file into one NUL-terminated buffer by opening it through g_pGestorFicheros.
 */
#include "Base/LeeFicheroEntero.h"

#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"

std::unique_ptr<char[]> LeeFicheroEntero(const char* szNombre, int32_t* pTamano) {
  if (pTamano) *pTamano = 0;
  if (!g_pGestorFicheros) {
    GLOG("ERR: Imposible abrir fichero: %s\n", szNombre ? szNombre : "");
    return nullptr;
  }
  CStream* s = g_pGestorFicheros->Open(szNombre, CStream::MODO_LECTURA, true);
  if (!s) return nullptr;
  int32_t tamano = s->DameTamano();
  // The extra byte holds the NUL. A negative size or a failed allocation leaves the buffer null,
  // and the stream is still closed below.
  std::unique_ptr<char[]> buffer(tamano >= 0 ? new (std::nothrow) char[static_cast<size_t>(tamano) + 1] : nullptr);
  if (buffer) {
    int32_t leidos = s->Lee(buffer.get(), tamano);
    buffer[static_cast<size_t>(leidos)] = '\0';
    if (pTamano) *pTamano = leidos;
  }
  CGestorFicheros::Close(s);
  return buffer;
}
