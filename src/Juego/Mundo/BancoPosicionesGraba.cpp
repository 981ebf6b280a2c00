// The position bank's saved record: its loaded byte, then its positions in list order.
#include <new>

#include "Base/Log.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/ServiciosMundo.h"

using namespace grabacarga_mundo;

namespace {
constexpr const char* REGISTRO = "banco de posiciones";
// The smallest position record: its settings, the point and sector, the transfer's token.
constexpr size_t TAM_MINIMO_POSICION = 112 + 12 + 8 + 32;
}  // namespace

int32_t CBancoPosiciones::GrabaCarga(CContexto& g) {
  if (!g.Graba()) Libera();
  if (!g.U8(m_bCargado, REGISTRO)) return 1;
  if (!g.Graba() && m_bCargado > 1) {
    GLOG("ERR: Seccion MUND: %s: byte inicializado %u\n", REGISTRO, m_bCargado);
    m_bCargado = 0;
    return 1;
  }
  int32_t n = g.Graba() ? m_lPosiciones.Num() : 0;
  if (!g.Cuenta(n, TAM_MINIMO_POSICION, REGISTRO)) return 1;
  if (g.Graba()) {
    for (auto* nodo = m_lPosiciones.Primero(); nodo; nodo = m_lPosiciones.Siguiente(nodo))
      if (nodo->m_Elemento->grabacarga(1, g.Stream()) != 0) return Falla(REGISTRO), 1;
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) {
    IPosicionPredefinida* p =
        g_ServiciosMundo.fnCreaPosicionPredefinida ? g_ServiciosMundo.fnCreaPosicionPredefinida() : nullptr;
    if (!p) return Falla(REGISTRO), 1;
    if (p->grabacarga(0, g.Stream()) != 0 || !m_lPosiciones.Anade(p)) {
      delete p;
      return Falla(REGISTRO), 1;
    }
  }
  return 0;
}
