// The running mission's services: the world's scenario manager and the viewers' view of the
// mission's scenarios.
#include <new>

#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Main/Cableado_local.h"

namespace {

IGestorEscenarios* Escenarios() { return g_pMundo ? g_pMundo->m_pGestorEscenarios : nullptr; }

}  // namespace

void ConectaServiciosMision() {
  TServiciosMundo& w = g_ServiciosMundo;
  w.fnCreaGestorEscenarios = []() -> IGestorEscenarios* { return new (std::nothrow) GestorEscenarios(); };

  TServiciosMundoVisores& v = g_ServiciosMundoVisores;
  v.fnNumEscenarios = [] {
    IGestorEscenarios* g = Escenarios();
    return g ? g->GetNumEscenarios() : 0;
  };
  v.fnGetEscenario = [](int32_t i) -> IEscenario* {
    IGestorEscenarios* g = Escenarios();
    return g ? g->GetEscenario(i) : nullptr;
  };
}
