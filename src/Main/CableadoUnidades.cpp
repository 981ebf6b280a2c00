// The units' services: the world makes its units and names their messages through these slots;
// a starting mission preloads the shot sounds of its difficulty and releases them at its end.
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Mensajes.h"
#include "Juego/Unidades/Puerta.h"
#include "Main/Cableado_local.h"

namespace {

// What the viewers read of the units: the roster, the scripted allies, a unit's volume height and
// the scenario of a sector they stand in.
void ConectaVisoresUnidades() {
  TServiciosMundoVisores& v = g_ServiciosMundoVisores;
  v.fnEscenarioDeSector = [](const CSector* pSector) { return pSector ? pSector->GetIndiceEscenario() : -1; };
  v.fnBichoComando = GetBichoComando;
  v.fnRecorreAliadosScript = [](void (*fn)(IBicho* pBicho, void* pContexto), void* pContexto) {
    if (!g_pMundo) return;
    const CLista<IBicho*>& l = g_pMundo->m_lAliadosScript;
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) fn(n->m_Elemento, pContexto);
  };
  v.fnAlturaVolumen = [](const IBicho* pBicho) {
    return pBicho && pBicho->m_pVolColision ? pBicho->m_pVolColision->m_fAltura : 0.0f;
  };
}

}  // namespace

void ConectaServiciosUnidades() {
  ConectaVisoresUnidades();
  g_ServiciosMundo.fnCreaBicho = []() -> IBicho* { return new CBicho(); };
  g_ServiciosMundo.fnNombreMensaje = GetNombreMensaje;
  g_ServiciosMundo.fnPuertaTieneHermana = PuertaTieneHermana;
  g_ServiciosMision.fnPrecargaSonidosDisparo = [] {
    PrecargaSonidosDisparo(PrecargaSonido, g_pJuego ? g_pJuego->GetDificultad() : 0);
  };
  g_ServiciosMision.fnLiberaSonidosDisparo = LiberaSonidosDisparo;
  g_ServiciosMision.fnIniciaModuloAnimacion = Animador::IniciaModulo;
  g_ServiciosMision.fnLiberaModuloAnimacion = Animador::LiberaModulo;
}
