/*
 * Holds the single instances of the world's service table, class registries and hand-out services,
 * shared program-wide. The slots of g_ServiciosMundo start null, so the wiring must run before the
 * world relies on them.
 */
#include "Juego/Mundo/ServiciosMundo.h"

#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/RegistroClases.h"
#include "Juego/Mundo/ServiciosPendientes.h"

TServiciosMundo g_ServiciosMundo;
TRegistroClases<Ente> g_RegistroEntes;
TRegistroClases<IObjetoMundo> g_RegistroAreas;
TServiciosReparto g_ServiciosReparto;

// Tests each slot the struct declares, so one empty pointer gives false. A slot added to the
// struct must be added here too, or its absence goes unnoticed.
bool TServiciosMundo::Completo() const {
  return fnCreaBicho && fnCreaGestorEscenarios && fnCreaCable && fnCreaFachada && fnCreaParedGolpeable &&
         fnCreaAutoTransfers && fnCreaPosicionPredefinida && fnCreaFarola && fnCreaAnimador2d && fnCreaDetectorExplosion &&
         fnEnRegionFrontal && fnAproximacionValla && fnAproximacionFachada &&
         fnCreaGrafosRutas && fnCreaMapaInvasion && fnCreaSonidosLogicos && fnCreaVistaMostrada &&
         fnCreaGranadasPendientes && fnLeeParametrosChusma && fnLiberaParametrosChusma &&
         fnGrabaCargaParametrosChusma && fnGrabaCargaVistaGlobal && fnCreaIntendencia &&
         fnCreaGruposScript && fnPuertaTieneHermana && fnHabitaculoDentro && fnNombreMensaje && fnAvanzaProgreso && fnSetSubpasoProgreso &&
         fnAvanzaRelojesAnimacion && fnPermiteVistasAlemanes && fnTrazaRollingActiva && fnEscribeTrazaRolling &&
         fnContactosMotor && fnSalteDeSectorPuerta &&
         fnMarcaSectorCambiado;
}
