// The logical-sound manager's saved form: initialised byte; the active, pending and dying lists
// (a count and the events each); the next event id.
#include <new>

#include "Base/Log.h"
#include "Juego/Percepcion/GestorSonidosLogicos.h"
#include "Utils/CampoGrabacarga.h"

namespace {
// The least one saved event takes: 33 bytes of fields, the emitter's and the unit entry's words,
// a sector's two words, the radius and the ring byte.
constexpr size_t kMinimoEvento = 33 + 4 + 4 + 8 + 4 + 1;
}  // namespace

bool GestorSonidosLogicos::GrabaCargaLista(bool bGraba, CLista<EventoSonido*>& lista, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t n = uint32_t(lista.Num());
  c.U32(n);
  if (!c.Bien()) return false;
  if (bGraba) {
    for (auto* nodo = lista.Primero(); nodo; nodo = lista.Siguiente(nodo))
      if (nodo->m_Elemento->grabacarga(true, pStream) != 0) return false;
    return true;
  }
  if (n > pStream->DameRestantes() / kMinimoEvento) {
    GLOG("ERR: Sonidos logicos: %u eventos no caben en los %zu bytes que quedan\n", n, size_t(pStream->DameRestantes()));
    pStream->MarcaError();
    return false;
  }
  for (uint32_t i = 0; i < n; ++i) {
    auto* p = new (std::nothrow) EventoSonido();
    if (!p) return false;
    if (p->grabacarga(false, pStream) != 0 || !lista.Anade(p)) {
      p->DestruyeOnda();
      delete p;
      return false;
    }
  }
  return true;
}

int32_t GestorSonidosLogicos::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    Fin();
    m_iSiguienteId = 0;
  }
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaLista(bGraba, m_lActivos, pStream) && GrabaCargaLista(bGraba, m_lPendientes, pStream) &&
                     GrabaCargaLista(bGraba, m_lMuriendo, pStream);
  if (bBien) c.I32(m_iSiguienteId);
  if (bBien && c.Bien()) return 0;
  if (!bGraba) {
    GLOG("ERR: Sonidos logicos: registro rechazado\n");
    Fin();
  }
  return 1;
}
