// The pending grenade queue's block in the world's saved section (after the presence word the
// world writes): initialised byte, the same byte again, and when initialised a count and each
// grenade: position and sector, fuse, the thrower's value, the thrower.
#include <new>

#include "Base/Log.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Position (12 bytes and sector), fuse, value, thrower: at least this many bytes.
constexpr size_t TAM_MINIMO_GRANADA = 12 + 8 + 4 + 4 + 5;

bool Rechaza(const char* szMotivo, long iValor) {
  GLOG("ERR: Seccion MUND: lanzagranadas: %s (%ld)\n", szMotivo, iValor);
  return false;
}

}  // namespace

bool CGranadasPendientes::GrabaCargaGranada(bool bGraba, TGranadaPendiente& g, CStreamGrabacarga* pStream) {
  if (GrabaCargaPosicion(bGraba ? 1 : 0, &g.Pos, pStream) != 0) return false;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(g.iEspoleta);
  c.F32(g.fValor);
  if (!c.Bien() || GrabaCargaBicho(bGraba ? 1 : 0, &g.pLanzador, pStream) != 0) return false;
  // A negative fuse never reaches 0: the grenade would stay queued for ever.
  return bGraba || g.iEspoleta >= 0 || Rechaza("espoleta negativa", g.iEspoleta);
}

int32_t CGranadasPendientes::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Vacia();
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bInicializado = m_bInicializado, bOtraVez = m_bInicializado;
  c.Byte(bInicializado);
  c.Byte(bOtraVez);
  int32_t n = bGraba ? m_lGranadas.Num() : 0;
  bool bBien = c.Bien();
  if (!bGraba && bBien && (bInicializado > 1 || bOtraVez != bInicializado))
    bBien = Rechaza("bytes de inicializado distintos o fuera de rango", bInicializado * 256L + bOtraVez);
  if (bBien && bInicializado) {
    c.I32(n);
    bBien = c.Bien();
    if (!bGraba && bBien && (n < 0 || static_cast<size_t>(n) > c.Restantes() / TAM_MINIMO_GRANADA))
      bBien = Rechaza("cuenta de granadas mas alla de los bytes que quedan", n);
  }
  auto* nodo = bGraba ? m_lGranadas.Primero() : nullptr;
  for (int32_t i = 0; bBien && bInicializado && i < n; ++i) {
    if (bGraba) {
      bBien = GrabaCargaGranada(true, *nodo->m_Elemento, pStream);
      nodo = m_lGranadas.Siguiente(nodo);
      continue;
    }
    TGranadaPendiente g{{{0, 0, 0}, nullptr}, 0, 0.0f, nullptr};
    bBien = GrabaCargaGranada(false, g, pStream);
    auto* p = bBien ? new (std::nothrow) TGranadaPendiente(g) : nullptr;
    if (bBien && (!p || !m_lGranadas.Anade(p))) {
      delete p;
      bBien = false;
    }
  }
  if (bGraba) return bBien ? 0 : 1;
  if (!bBien) {
    LiberaRegistros();
    m_bInicializado = 0;
    return 1;
  }
  m_bInicializado = bInicializado;
  return 0;
}
