/*
 * Defines the two callback tables the world viewers call through, one for the application and one
 * for the running mission, and the checks that tell whether each is fully wired. The two are
 * checked separately because they are filled by different layers and at different times.
 */
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"

TServiciosVisores g_ServiciosVisores;
TServiciosMundoVisores g_ServiciosMundoVisores;

// One empty slot is enough for false, and the result does not say which one. The list is kept by
// hand, so it must grow with the struct.
bool TServiciosVisores::Completo() const {
  return fnTamPantalla && fnJVKeyActiva && fnTieneFoco && fnPantallaCompleta && fnModoDesarrollo && fnGrabandoRolling &&
         fnTrazaRolling && fnEscribeTrazaRolling && fnEscritorioLibre && fnMargenesUnlock && fnZoomGuai &&
         fnCamaraVisor && fnCargaDinamica && fnScrollEnMargenes && fnCopiaAlPortapapeles && fnDuerme && fnDibujaLupa &&
         fnDibujaCursorRaton && fnDibujaTraza && fnFinTrazas && fnConmutaBitTraza &&
         fnCursorOcultaMarcaMundo;
}

// Tests only that the pointers are set; it calls none of them, so it can run without a mission.
bool TServiciosMundoVisores::Completo() const {
  return fnNumEscenarios && fnGetEscenario && fnIndiceEscenario && fnRefrescoFondos && fnPickSector &&
         fnEscenarioDeSector && fnBichoComando && fnRecorreAliadosScript && fnAlturaVolumen && fnRecorreCables &&
         fnBuscaBicho && fnSetOyente && fnAjustaVista2D && fnAjustaVista3D && fnVistaPorDefecto &&
         fnPermiteControlCamara && fnMenuAbierto && fnJugandoMision && fnModoAyuda && fnEnModoDramatico &&
         fnEntraModoDramatico && fnSaleModoDramatico && fnSetRectDramatico && fnSetPuntoDramatico &&
         fnInterfazActiva && fnSetInfoRaton && fnSetEscenarioInterfaz && fnRegistroBicho && fnNombreRegistro &&
         fnRegistroPorNombre && fnRegistroSeleccionado && fnOffsetsRegistro && fnControloAliado &&
         fnInterfazConsolas && fnPuntoTransfer && fnTransferEnUso && fnInfoSoldado && fnNombreArma && fnMuestraManual &&
         fnMuestraImagen;
}
