// The world's release, in a fixed order, and the reset of its members before a build or a load.
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/EfectosEscena.h"
#include "Juego/GestorVentanas/EfectoMundo.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/Testigo.h"
#include "Juego/Mundo/TrazaLaser.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

// The pointer comes in by reference, so the member itself becomes null and not a copy. Deleting
// null does nothing, so a member that was never built, or was already released, passes through
// without a test.
template <class T>
void Borra(T*& p) {
  delete p;
  p = nullptr;
}

}  // namespace

// This only overwrites the members and frees nothing. Called on a world that still owns objects it
// would lose the only pointers to them, so it belongs on a new world or after Libera.
void CMundo::ReiniciaCampos() {
  m_pMapasSectores = nullptr;
  m_pGrafosRutas = nullptr;
  m_pGestorEscenarios = nullptr;
  m_pCacheAnimaciones = nullptr;
  m_pIntendencia = nullptr;
  m_pZonasPerdidasAlemanes = nullptr;
  m_pTablaCargaBichos = nullptr;
  m_pTablaCargaEntes = nullptr;
  m_pGeneradorTokens = nullptr;
  m_pVistaMostrada = nullptr;
  m_pTrazaLaser = nullptr;
  m_pSeleccionVista = nullptr;
  m_pTestigo = nullptr;
  m_pDetectorColisiones = nullptr;
  m_pSonidosAmbiente = nullptr;
  m_pSonidosLogicos = nullptr;
  m_pGestorReacciones = nullptr;
  m_pGruposScript = nullptr;
  m_pBancoPosiciones = nullptr;
  m_pMapaInvasion = nullptr;
  m_pGestorZonasAlarma = nullptr;
  m_pLanzadorGranadas = nullptr;
  m_pTramosPared = nullptr;
  m_pAutoTransfers = nullptr;
  m_pExitPoints = nullptr;
  // The count goes to zero with its array, so a loop bounded by it never reaches the null pointer.
  // The scenario lists below keep the same pairing.
  m_iNumExitPoints = 0;
  m_pListasEscenario = nullptr;
  m_uNumListasEscenario = 0;
  // Ending the text at its first character is enough to make it an empty string; the rest of the
  // buffer keeps its old bytes.
  m_szMision[0] = '\0';
  m_iModoLuz = 0;
  m_byColorize[0] = m_byColorize[1] = m_byColorize[2] = 0;
  m_bEnCombate = 0;
  // The pass stamp starts at 1 because 0 is the value NuevaPasadaFachadas writes into facades to
  // mean not visited.
  m_iPasadaFachadas = 1;
  m_aMitadAnguloInteresantes = 0;
  m_iTonoHuellas = 0;
  m_uRutasRailSinNombre = 0;
  m_iContadorAsomaCopilotos = 0;
  m_auColorVista[COLOR_ALEMAN_CERCA] = 0x11C3;
  m_auColorVista[COLOR_ALEMAN_LEJOS] = 0x1101;
  m_auColorVista[COLOR_ALIADO_CERCA] = 0x5181;
  m_auColorVista[COLOR_ALIADO_LEJOS] = 0x3943;
}

// Members with their own shutdown call get it first and are deleted afterwards, with a null test
// because the world may be only partly built. Nothing here sets the light mode, the mission name
// or the facade stamp; those wait for ReiniciaCampos.
void CMundo::Libera() {
  // 1 - 3.
  if (m_pTramosPared) m_pTramosPared->Fin();
  Borra(m_pTramosPared);
  VaciaBorrando(m_lParticulas);
  VaciaBorrando(m_lEfectosEscena);
  VaciaBorrando(m_lBalas);
  VaciaBorrando(m_lEfectos);
  // Units and entities are destroyed while the sector maps, the animation cache and the sound
  // objects still exist, since those are deleted further down. Moving those deletions above this
  // point would change what the destruction can still reach.
  DestruyeBichos();
  DestruyeEntes();
  DestruyeExplosiones();
  // 4 - 6.
  VaciaBorrando(m_lCables);
  VaciaBorrando(m_lFachadas);
  VaciaBorrando(m_lParedesGolpeables);
  DestruyeDummies();
  DestruyeDetectores();
  DestruyeFarolas();
  DestruyeFocos();
  DestruyeZonasPuerta();
  DestruyeChuminadas();
  // The sector registries named units and sectors that are gone or about to go.
  m_Escalas.Libera();
  m_SectoresBichos.Libera();
  m_Transfers.Libera();
  m_CambiosSectores.Fin();
  m_CambiosSectores.m_Registro.Libera();
  // 7 - 17.
  Borra(m_pMapasSectores);
  Borra(m_pGrafosRutas);
  // This is an array, so it needs delete[]; Borra uses plain delete and must not be given it.
  delete[] m_pExitPoints;
  m_pExitPoints = nullptr;
  m_iNumExitPoints = 0;
  Borra(m_pDetectorColisiones);
  Borra(m_pGestorEscenarios);
  Borra(m_pIntendencia);
  Borra(m_pZonasPerdidasAlemanes);
  if (m_pCacheAnimaciones) m_pCacheAnimaciones->Libera();
  Borra(m_pCacheAnimaciones);
  Borra(m_pSonidosAmbiente);
  Borra(m_pGruposScript);
  Borra(m_pGestorReacciones);
  Borra(m_pSonidosLogicos);
  // Vacia has to run while the generator still exists, because the next line deletes it and clears
  // the pointer.
  if (m_pGeneradorTokens) m_pGeneradorTokens->Vacia();
  Borra(m_pGeneradorTokens);
  // 18 - 25.
  VaciaBorrando(m_lObjetosMundo);
  m_Rastros.Fin();
  Borra(m_pVistaMostrada);
  if (m_pTrazaLaser) m_pTrazaLaser->Termina();
  Borra(m_pTrazaLaser);
  if (m_pSeleccionVista) m_pSeleccionVista->Libera();
  Borra(m_pSeleccionVista);
  if (m_pTestigo) m_pTestigo->Libera();
  Borra(m_pTestigo);
  Borra(m_pBancoPosiciones);
  Borra(m_pMapaInvasion);
  // 26, 27.
  delete[] m_pListasEscenario;
  m_pListasEscenario = nullptr;
  m_uNumListasEscenario = 0;
  m_lVolumenesPuerta.Vacia();
  // 28 - 30.
  if (g_ServiciosMundo.fnLiberaParametrosChusma) g_ServiciosMundo.fnLiberaParametrosChusma();
  // Both service hooks are function pointers that may be unset, hence the tests. They stay
  // installed after the call, so a later release calls them again.
  if (g_ServiciosReparto.fnLibera) g_ServiciosReparto.fnLibera();
  if (m_pGestorZonasAlarma) m_pGestorZonasAlarma->Fin();
  Borra(m_pGestorZonasAlarma);
  Borra(m_pLanzadorGranadas);
  // What the world's own later parts and the registers keep.
  Borra(m_pAutoTransfers);
  m_GestorSonidosFisicos.Fin();
  // These lists are emptied with Vacia and not with VaciaBorrando, which serves the lists at the
  // start of the release.
  m_lExplosivos.Vacia();
  m_lAliadosScript.Vacia();
  m_lBichosCercania.Vacia();
  VaciaListaAliados();
}
