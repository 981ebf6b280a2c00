// The world viewers' mouse input as the in-game interface takes it; the developer traces (a later
// subsystem) get nothing yet. The mission editor's slots are wired in CableadoEditor.cpp.
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Mision/Juego.h"
#include "Main/Cableado_local.h"

namespace {
// The interface is looked up again on each call and never cached, so the slots follow whichever
// mission is current. No mission, or an interface of another class, gives null, and every caller
// below tests for it.
CSupraInterfaz* Interfaz() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }
}  // namespace

void ConectaServiciosInterfazVisores() {
  TServiciosInterfazVisores& s = g_ServiciosInterfazVisores;
  s.fnRatonMueve = [](const TEventoVisor& e) {
    if (CSupraInterfaz* i = Interfaz()) i->EvVisor_Mueve(e);
  };
  s.fnEventoRaton = [](const TEventoVisor& e) {
    if (CSupraInterfaz* i = Interfaz()) i->EvVisor_Click(e);
  };
  s.fnRatonFueraVisores = [] {
    if (CSupraInterfaz* i = Interfaz()) i->RatonFueraVisores();
  };
  s.fnAceptaBicho = [](const IBicho* b) {
    CSupraInterfaz* i = Interfaz();
    // Without an interface the answer is false, so no unit is accepted; the object slot below
    // behaves the same way.
    return i && i->EsBichoValido(const_cast<IBicho*>(b));
  };
  s.fnAceptaObjeto = [](const IObjetoMundo* o) {
    CSupraInterfaz* i = Interfaz();
    return i && i->EsZonaValida(o);
  };
  s.fnSeleccionMultiple = [](IBicho* const* ap, int32_t n) {
    if (CSupraInterfaz* i = Interfaz()) i->SeleccionaBichos(ap, n);
  };
  s.fnSeleccionDesarrollo = [](IBicho* const* ap, int32_t n) {
    if (CSupraInterfaz* i = Interfaz()) i->AnadeAMultiple(ap, n);
  };
  s.fnGetCursor = [] {
    CSupraInterfaz* i = Interfaz();
    return i ? i->GetCursorGrafico() : int32_t{0};
  };
  // An empty body, not a null slot: a call through it is valid and does nothing.
  s.fnCopiaPick = [](const TInfoPickVisor&) {};
  s.fnRuedaTrazas = [](int32_t) {};
}
