// Wiring of the services the 3D animation and model loaders call upwards.
#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "EngineGrafico/FiltroColor.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Cableado_local.h"

namespace {

bool HayMundo() { return g_pMundo != nullptr; }
// The scenario manager rebuilds these three at every start: the scenario filter (row 1 of a model
// palette), the darkened scenario filter (row 2) and the darkening filter (row 3).
void FiltrosMision(const GEFiltroColor*& f1, const GEFiltroColor*& f2, const GEFiltroColor*& f3) {
  f1 = &g_FiltroEscenario;
  f2 = &g_FiltroEscenarioOscurecido;
  f3 = &g_FiltroOscurecedor;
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
