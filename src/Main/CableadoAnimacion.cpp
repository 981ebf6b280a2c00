// Wiring of the services the 3D animation and model loaders call upwards.
#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"

namespace {

// STAND-IN(subsystem 8): the world answers this once it exists; no mission runs yet.
bool HayMundo() { return false; }
// STAND-IN(subsystem 9): the mission's three colour filters, built from its scenario's lights.
void FiltrosMision(const GEFiltroColor*& f1, const GEFiltroColor*& f2, const GEFiltroColor*& f3) {
  f1 = f2 = f3 = nullptr;
}
bool CompresionAnimacionesPreferida() { return !g_pPreferencias || g_pPreferencias->m_bCompresionAnimaciones; }
bool EliminaMaterialesPreferida() { return g_pPreferencias && g_pPreferencias->m_bEliminaMaterialesRedundantes; }

}  // namespace

void ConectaServiciosAnimacion() {
  TServiciosAnimacion& s = g_ServiciosAnimacion;
  s.fnHayMundo = HayMundo;
  s.fnFiltrosMision = FiltrosMision;
  s.fnCompresionAnimaciones = CompresionAnimacionesPreferida;
  s.fnEliminaMaterialesRedundantes = EliminaMaterialesPreferida;
}
