// The row tables of the sixteen create-by-name registries, in their fixed order. The names are
// part of mission files and saved games: never rename or reorder a row.
#include "Main/TablasRegistros.h"

#include <cstddef>

#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/ZonaFachada.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/ReglasBase.h"
#include "Juego/Animacion/AccionesPisadas.h"
#include "Juego/Animacion/AnimadorAnimal.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/FiltroSoldado.h"
#include "Juego/Animacion/FiltroRuedas.h"
#include "Juego/Animacion/FiltroSDK.h"
#include "Juego/Animacion/FiltroTanque.h"
#include "Juego/Animacion/FiltrosMenores.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/ComporBotella.h"
#include "Juego/Comportamientos/ComporHerramientas.h"
#include "Juego/Comportamientos/ComporTraje.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/ComporBancoPeces.h"
#include "Juego/Comportamientos/ComporBrosko.h"
#include "Juego/Comportamientos/ComporCocodrilo.h"
#include "Juego/Comportamientos/ComporDoberman.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Comportamientos/ComporMuneco.h"
#include "Juego/Comportamientos/ComporPolares.h"
#include "Juego/Comportamientos/ComporTiburon.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporAscensor.h"
#include "Juego/Comportamientos/AsientosInterior.h"
#include "Juego/Comportamientos/ComporAsiento.h"
#include "Juego/Comportamientos/ComporBombillaMovil.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Comportamientos/ComporCamion.h"
#include "Juego/Comportamientos/ComporCajas.h"
#include "Juego/Comportamientos/ComporCanionEstatico.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporExplotables.h"
#include "Juego/Comportamientos/ComporInterruptor.h"
#include "Juego/Comportamientos/ComporMenores.h"
#include "Juego/Comportamientos/ComporMinaSubmarina.h"
#include "Juego/Comportamientos/ComporTrampas.h"
#include "Juego/Comportamientos/ComporVapor.h"
#include "Juego/Comportamientos/ComporPoste.h"
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"
#include "Juego/Comportamientos/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/ComporPuertaSector.h"
#include "Juego/Comportamientos/ComporRadio.h"
#include "Juego/Comportamientos/ComporRampa.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Comportamientos/ComporFijos.h"
#include "Juego/Comportamientos/ComporMontura.h"
#include "Juego/Comportamientos/ComporConductorAleman.h"
#include "Juego/Comportamientos/ComporConductorPatrullera.h"
#include "Juego/Comportamientos/ComporConductorRailes.h"
#include "Juego/Comportamientos/ComporCopilotoAleman.h"
#include "Juego/Comportamientos/ComporPatrullera.h"
#include "Juego/Comportamientos/ComporSenuelo.h"
#include "Juego/Comportamientos/ComporTanque.h"
#include "Juego/Comportamientos/ComporZodiac.h"
#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Intendencia/CondicionesBicho.h"
#include "Juego/Intendencia/CondicionesIntendencia.h"
#include "Juego/Intendencia/OperacionesIntendencia.h"
#include "Juego/Intendencia/OperCambiaFlagsSectores.h"
#include "Juego/Intendencia/ZonaSeleccionPuertas.h"
#include "Juego/Manejables/AUAcuchillar.h"
#include "Juego/Manejables/AUApostarse.h"
#include "Juego/Manejables/AUApuntarPorTransfer.h"
#include "Juego/Manejables/AUMirarPorTransfer.h"
#include "Juego/Manejables/AUArmaMano.h"
#include "Juego/Manejables/AUCoger.h"
#include "Juego/Manejables/AUGolpearPared.h"
#include "Juego/Manejables/AUInterrogar.h"
#include "Juego/Manejables/AUUsarBotiquin.h"
#include "Juego/Manejables/AUUsarTenazas.h"
#include "Juego/Manejables/AccionesTrampas.h"
#include "Juego/Manejables/AccionesAparatos.h"
#include "Juego/Manejables/AccionesHerramientas.h"
#include "Juego/Manejables/AccionesPuerta.h"
#include "Juego/Manejables/AUGoTo.h"
#include "Juego/Manejables/AUSoltarBicho.h"
#include "Juego/Manejables/AccionesCuerpoACuerpo.h"
#include "Juego/Manejables/AccionesEscondite.h"
#include "Juego/Manejables/AccionesSinMatar.h"
#include "Juego/Manejables/AccionesObstaculo.h"
#include "Juego/Manejables/AccionesPegarse.h"
#include "Juego/Manejables/AccionesTransfer.h"
#include "Juego/Manejables/AccionesPostura.h"
#include "Juego/Manejables/AccionesSenuelo.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/AccionesCautiverio.h"
#include "Juego/Manejables/AccionesLanzar.h"
#include "Juego/Manejables/AccionesExplosivos.h"
#include "Juego/Manejables/AccionesLanzallamas.h"
#include "Juego/Manejables/AccionesRifle.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Manejables/AUTreparPared.h"
#include "Juego/Manejables/AccionesAgua.h"
#include "Juego/Manejables/AUTreparCable.h"
#include "Juego/Manejables/AUUsarEscala.h"
#include "Juego/Manejables/AUUsarVehiculo.h"
#include "Juego/Manejables/AUSoltarEscalaEnrollable.h"
#include "Juego/Manejables/AccionesCarga.h"
#include "Juego/Manejables/AccionesInterior.h"
#include "Juego/Manejables/AccionesMaquinas.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Percepcion/ComporPista.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/UtilesCompor/MotoresVehiculo.h"

namespace {

// The one factory behind all the tables: each pair of Base and T gives its own function with the
// same signature, so rows for different classes can sit in one array. T may be Base itself, as in
// the rows "Ente", "Olfato", "Oido", "Accion" and "Esfera". The caller receives a raw pointer to a
// new heap object and has to see to its release.
template <class Base, class T>
Base* Crea() {
  // The conversion from T* to Base* happens here, where both types are complete, so a row whose
  // class does not derive from its table's Base fails to compile. With several bases the
  // conversion may also shift the address, which is why the pointer has to leave as Base* and not
  // be cast later from an untyped one. T needs a default constructor and no pure virtual left
  // open; any further set-up has to come after creation. The empty parentheses also zero the
  // members of a class that has no constructor of its own.
  return new T();
}

// Builds one row from a class and its registered name. Base comes first and must be written out,
// since nothing in the argument lets the compiler deduce either type. The name is passed by hand
// and not taken from T, so a class can be renamed in the code while its string stays as the data
// files know it: CPatrullero, for instance, is registered as "ComporPatrullero". Being constexpr,
// it lets the tables be filled at compile time, with no start-up order to worry about.
template <class Base, class T>
constexpr TEntradaRegistro<Base> Fila(const char* szNombre) {
  // Naming &Crea<Base, T> is what makes the compiler generate the factory for that class; no
  // object is created until someone calls through the row. The names given in this file are string
  // literals, which last as long as the program. A name built in a temporary buffer would not be
  // fit for a row.
  return {szNombre, &Crea<Base, T>};
}

// operaciones.
TEntradaRegistro<COperacionIntendencia> kFilas_operaciones[] = {
    Fila<COperacionIntendencia, OperCambiaFlagsSectores>("OperCambiaFlagsSectores"),
    Fila<COperacionIntendencia, OperCambiaFlagIntendencia>("OperCambiaFlagIntendencia"),
    Fila<COperacionIntendencia, OperMataBicho>("OperMataBicho"),
    Fila<COperacionIntendencia, OperLanzaEvento>("OperLanzaEvento"),
};

// condiciones.
TEntradaRegistro<CCondicionIntendencia> kFilas_condiciones[] = {
    Fila<CCondicionIntendencia, CondBichoEnSector>("CondBichoEnSector"),
    Fila<CCondicionIntendencia, CondBichoMuerto>("CondBichoMuerto"),
    Fila<CCondicionIntendencia, CondFlagIntendencia>("CondFlagIntendencia"),
    Fila<CCondicionIntendencia, CondZonaConSoldados>("CondZonaConSoldados"),
    Fila<CCondicionIntendencia, CondBichoEnZona>("CondBichoEnZona"),
    Fila<CCondicionIntendencia, CondEvento>("CondEvento"),
    Fila<CCondicionIntendencia, CondBichoEnBicho>("CondBichoEnBicho"),
};

// zonas_seleccion: the kinds of subsystems 10 and 11; the doors' (23) keeps only its saved form.
TEntradaRegistro<ZonaSeleccion> kFilas_zonas_seleccion[] = {
    Fila<ZonaSeleccion, ZonaSeleccion>("Esfera"),
    Fila<ZonaSeleccion, ZonaPoly3d>("Poly3d"),
    Fila<ZonaSeleccion, ZonaPolySapelo>("PolySapelo"),
    Fila<ZonaSeleccion, ZonaBitmap>("Bitmap"),
    Fila<ZonaSeleccion, ZonaPoliedro>("Poliedro"),
    Fila<ZonaSeleccion, ZonaCilindro>("Cilindro"),
    Fila<ZonaSeleccion, ZonaEscala>("Escala"),
    Fila<ZonaSeleccion, ZonaValla>("Valla"),
    Fila<ZonaSeleccion, ZonaPared>("Pared"),
    Fila<ZonaSeleccion, ZonaLinExtru>("LinExtru"),
    Fila<ZonaSeleccion, ZonaMampara>("Mampara"),
    Fila<ZonaSeleccion, ZonaCharco>("Charco"),
    Fila<ZonaSeleccion, ZonaFachada>("Fachada"),
    Fila<ZonaSeleccion, ZonaSeleccionPuertas>("Puertas"),
};

// volumenes.
TEntradaRegistro<CVolumenColision> kFilas_volumenes[] = {
    Fila<CVolumenColision, Cilindro>("Cilindro"),
    Fila<CVolumenColision, Punto>("Punto"),
    Fila<CVolumenColision, Poligono>("Poligono"),
};

// vista.
TEntradaRegistro<Vista> kFilas_vista[] = {
    Fila<Vista, VistaTriangular>("VistaTriangular"),
};

// olfato.
TEntradaRegistro<Olfato> kFilas_olfato[] = {
    Fila<Olfato, Olfato>("Olfato"),
};

// oido.
TEntradaRegistro<Oido> kFilas_oido[] = {
    Fila<Oido, Oido>("Oido"),
};

// motores: the movement motors of subsystem 13 and the pedestrian motor (14).
TEntradaRegistro<Motor> kFilas_motores[] = {
    Fila<Motor, MotorPeaton>("MotorPeaton"),
    Fila<Motor, MotorOrugas>("MotorOrugas"),
    Fila<Motor, MotorRuedas>("MotorRuedas"),
    Fila<Motor, MotorZodiac>("MotorZodiac"),
    Fila<Motor, MotorObjeto>("MotorObjeto"),
    Fila<Motor, MotorRailes>("MotorRailes"),
    Fila<Motor, MotorPuntos>("MotorPuntos"),
    Fila<Motor, MotorMina>("MotorMina"),
    Fila<Motor, MotorTiburon>("MotorTiburon"),
    Fila<Motor, MotorRebote>("MotorRebote"),
    Fila<Motor, MotorAnimal>("MotorAnimal"),
};

// filtros: the model filters of subsystem 12.
TEntradaRegistro<FiltroAnimador> kFilas_filtros[] = {
    Fila<FiltroAnimador, CFiltroAnimadorSoldado>("SOLDADO"),
    Fila<FiltroAnimador, CFiltroAnimadorWillis>("WILLIS"),
    Fila<FiltroAnimador, CFiltroAnimadorL3000>("L3000"),
    Fila<FiltroAnimador, CFiltroAnimadorPanzer3>("PANZER3"),
    Fila<FiltroAnimador, CFiltroAnimadorPatrullera>("PATRULLERA"),
    Fila<FiltroAnimador, CFiltroAnimadorT18>("T18"),
    Fila<FiltroAnimador, CFiltroAnimadorTiburon>("TIBURON"),
    Fila<FiltroAnimador, CFiltroAnimadorElefante>("ELEFANTE"),
    Fila<FiltroAnimador, CFiltroAnimadorCaballo>("CABALLO"),
    Fila<FiltroAnimador, CFiltroAnimadorSDK>("SDK"),
    Fila<FiltroAnimador, CFiltroAnimadorFoco>("FOCO"),
};

// entes: the entity base and the patrol of subsystem 20.
TEntradaRegistro<Ente> kFilas_entes[] = {
    Fila<Ente, Ente>("Ente"),
    Fila<Ente, EntePatrulla>("EntePatrulla"),
};

// comportamientos: the largest table, 111 rows. The string often differs from the class: a leading
// C is dropped (CComporCamion is "ComporCamion"), and C_Puerta, C_Ventana, CPatrullero, CPista,
// CAlemanScript and CAliadoScript also gain the "Compor" start. CCache is the only row whose name
// does not begin with "Compor". So never work out a name from its class, or the other way round;
// look it up here. Some names are close to each other, such as "ComporCableTrampa" and
// "ComporTrampaCable", or "ComporPatrullero" and "ComporPatrullera": they are separate rows with
// separate classes, not spellings of one.
TEntradaRegistro<CComportamiento> kFilas_comportamientos[] = {
    Fila<CComportamiento, CComporConductorRailes>("ComporConductorRailes"),
    Fila<CComportamiento, CComporUsuario>("ComporUsuario"),
    Fila<CComportamiento, CComporCamion>("ComporCamion"),
    Fila<CComportamiento, CComporWillis>("ComporWillis"),
    Fila<CComportamiento, ComporTanque>("ComporTanque"),
    Fila<CComportamiento, ComporCanionEstatico>("ComporCanionEstatico"),
    Fila<CComportamiento, CPatrullero>("ComporPatrullero"),
    Fila<CComportamiento, C_Ventana>("ComporVentana"),
    Fila<CComportamiento, C_Puerta>("ComporPuerta"),
    Fila<CComportamiento, ComporEscala>("ComporEscala"),
    Fila<CComportamiento, ComporValla>("ComporValla"),
    Fila<CComportamiento, ComporVallaElectrificable>("ComporVallaElectrificable"),
    Fila<CComportamiento, ComporBomba>("ComporBomba"),
    Fila<CComportamiento, ComporSenuelo>("ComporSenuelo"),
    Fila<CComportamiento, ComporCasa>("ComporCasa"),
    Fila<CComportamiento, CComporZodiac>("ComporZodiac"),
    Fila<CComportamiento, ComporPisada>("ComporPisada"),
    Fila<CComportamiento, ComporPistola>("ComporPistola"),
    Fila<CComportamiento, ComporCuchillo>("ComporCuchillo"),
    Fila<CComportamiento, ComporRifle>("ComporRifle"),
    Fila<CComportamiento, ComporCargador>("ComporCargador"),
    Fila<CComportamiento, ComporBotella>("ComporBotella"),
    Fila<CComportamiento, ComporTabaco>("ComporTabaco"),
    Fila<CComportamiento, CAlemanScript>("ComporAlemanScript"),
    Fila<CComportamiento, CAliadoScript>("ComporAliadoScript"),
    Fila<CComportamiento, ComporCajaFuerte>("ComporCajaFuerte"),
    Fila<CComportamiento, ComporTrampolin>("ComporTrampolin"),
    Fila<CComportamiento, ComporBrosko>("ComporBrosko"),
    Fila<CComportamiento, ComporInteriorVehiculo>("ComporInteriorVehiculo"),
    Fila<CComportamiento, ComporAsientoConductor>("ComporAsientoConductor"),
    Fila<CComportamiento, ComporAsientoArtillero>("ComporAsientoArtillero"),
    Fila<CComportamiento, ComporEscotilla>("ComporEscotilla"),
    Fila<CComportamiento, ComporBotiquin>("ComporBotiquin"),
    Fila<CComportamiento, ComporConductorAleman>("ComporConductorAleman"),
    Fila<CComportamiento, ComporTenazas>("ComporTenazas"),
    Fila<CComportamiento, CComporAscensor>("ComporAscensor"),
    Fila<CComportamiento, ComporAlambrada>("ComporAlambrada"),
    Fila<CComportamiento, ComporSoplete>("ComporSoplete"),
    Fila<CComportamiento, ComporLanzallamas>("ComporLanzallamas"),
    Fila<CComportamiento, CComporNino>("ComporNino"),
    Fila<CComportamiento, ComporLlama>("ComporLlama"),
    Fila<CComportamiento, ComporMina>("ComporMina"),
    Fila<CComportamiento, ComporGranada>("ComporGranada"),
    Fila<CComportamiento, ComporBazooka>("ComporBazooka"),
    Fila<CComportamiento, ComporPrismaticos>("ComporPrismaticos"),
    Fila<CComportamiento, ComporCaja>("ComporCaja"),
    Fila<CComportamiento, ComporCajaGranadas>("ComporCajaGranadas"),
    Fila<CComportamiento, ComporDetector>("ComporDetector"),
    Fila<CComportamiento, ComporSilbato>("ComporSilbato"),
    Fila<CComportamiento, ComporMinaSubmarina>("ComporMinaSubmarina"),
    Fila<CComportamiento, ComporGanzua>("ComporGanzua"),
    Fila<CComportamiento, ComporJeringuilla>("ComporJeringuilla"),
    Fila<CComportamiento, ComporTiburon>("ComporTiburon"),
    Fila<CComportamiento, CPista>("ComporPista"),
    Fila<CComportamiento, ComporEscondite>("ComporEscondite"),
    Fila<CComportamiento, ComporPuertaSector>("ComporPuertaSector"),
    Fila<CComportamiento, ComporPuertaCorrediza>("ComporPuertaCorrediza"),
    Fila<CComportamiento, ComporPoste>("ComporPoste"),
    Fila<CComportamiento, ComporAccesoEscala>("ComporAccesoEscala"),
    Fila<CComportamiento, ComporMolotov>("ComporMolotov"),
    Fila<CComportamiento, ComporRifleFranco>("ComporRifleFranco"),
    Fila<CComportamiento, ComporMetralleta>("ComporMetralleta"),
    Fila<CComportamiento, ComporRadio>("ComporRadio"),
    Fila<CComportamiento, ComporBombilla>("ComporBombilla"),
    Fila<CComportamiento, ComporBombillaMovil>("ComporBombillaMovil"),
    Fila<CComportamiento, CCache>("CCache"),
    Fila<CComportamiento, ComporCopilotoAleman>("ComporCopilotoAleman"),
    Fila<CComportamiento, ComporRebote>("ComporRebote"),
    Fila<CComportamiento, ComporDoberman>("ComporDoberman"),
    Fila<CComportamiento, ComporComidaPerro>("ComporComidaPerro"),
    Fila<CComportamiento, ComporBancoPeces>("ComporBancoPeces"),
    Fila<CComportamiento, ComporComidaPeces>("ComporComidaPeces"),
    Fila<CComportamiento, ComporArpon>("ComporArpon"),
    Fila<CComportamiento, ComporMinaContraCarro>("ComporMinaContraCarro"),
    Fila<CComportamiento, ComporExplotable>("ComporExplotable"),
    Fila<CComportamiento, ComporEsconditeFosa>("ComporEsconditeFosa"),
    Fila<CComportamiento, ComporBarril>("ComporBarril"),
    Fila<CComportamiento, ComporPatrullera>("ComporPatrullera"),
    Fila<CComportamiento, ComporInterruptor>("ComporInterruptor"),
    Fila<CComportamiento, ComporVapor>("ComporVapor"),
    Fila<CComportamiento, ComporConductorPatrullera>("ComporConductorPatrullera"),
    Fila<CComportamiento, ComporMorsa>("ComporMorsa"),
    Fila<CComportamiento, ComporPorra>("ComporPorra"),
    Fila<CComportamiento, ComporCepo>("ComporCepo"),
    Fila<CComportamiento, ComporPala>("ComporPala"),
    Fila<CComportamiento, ComporTrampaFoso>("ComporTrampaFoso"),
    Fila<CComportamiento, ComporPinguino>("ComporPinguino"),
    Fila<CComportamiento, ComporCableTrampa>("ComporCableTrampa"),
    Fila<CComportamiento, ComporTrampaCable>("ComporTrampaCable"),
    Fila<CComportamiento, ComporRampa>("ComporRampa"),
    Fila<CComportamiento, ComporCajaDelOro>("ComporCajaDelOro"),
    Fila<CComportamiento, ComporTraje>("ComporTraje"),
    Fila<CComportamiento, ComporMochila>("ComporMochila"),
    Fila<CComportamiento, ComporAmpolla>("ComporAmpolla"),
    Fila<CComportamiento, CComporElefante>("ComporElefante"),
    Fila<CComportamiento, ComporLlave>("ComporLlave"),
    Fila<CComportamiento, ComporTirachinas>("ComporTirachinas"),
    Fila<CComportamiento, CComporCaballo>("ComporCaballo"),
    Fila<CComportamiento, ComporCocodrilo>("ComporCocodrilo"),
    Fila<CComportamiento, ComporEnigma>("ComporEnigma"),
    Fila<CComportamiento, ComporMuneco>("ComporMuneco"),
    Fila<CComportamiento, ComporPuertaGaraje>("ComporPuertaGaraje"),
    Fila<CComportamiento, ComporDocsEnigma>("ComporDocsEnigma"),
    Fila<CComportamiento, ComporSantoYSena>("ComporSantoYSena"),
    Fila<CComportamiento, ComporGranadaGranadero>("ComporGranadaGranadero"),
    Fila<CComportamiento, ComporActivador>("ComporActivador"),
    Fila<CComportamiento, ComporLataComida>("ComporLataComida"),
    Fila<CComportamiento, ComporArmario>("ComporArmario"),
    Fila<CComportamiento, CComporAsiento>("ComporAsiento"),
    Fila<CComportamiento, ComporCodigosRadio>("ComporCodigosRadio"),
    Fila<CComportamiento, ComporMapaInv>("ComporMapaInv"),
};

// areas.
TEntradaRegistro<IObjetoMundo> kFilas_areas[] = {
    Fila<IObjetoMundo, Area>("Area"),
    Fila<IObjetoMundo, Muro>("Muro"),
    Fila<IObjetoMundo, MuroEncaramable>("MuroEncaramable"),
    Fila<IObjetoMundo, MuroEscalable>("MuroEscalable"),
    Fila<IObjetoMundo, Valla>("Valla"),
    Fila<IObjetoMundo, AreaFachada>("Fachada"),
    Fila<IObjetoMundo, ParedGolpeable>("ParedGolpeable"),
};

// animadores.
TEntradaRegistro<Animador> kFilas_animadores[] = {
    Fila<Animador, AnimadorSimple>("AnimadorSimple"),
    Fila<Animador, AnimadorHumano>("AnimadorHumano"),
    Fila<Animador, AnimadorVehiculo>("AnimadorVehiculo"),
    Fila<Animador, AnimadorVehiculoWillis>("AnimadorVehiculoWillis"),
    Fila<Animador, AnimadorVehiculoCamion>("AnimadorVehiculoCamion"),
    Fila<Animador, AnimadorVehiculoTanque>("AnimadorVehiculoTanque"),
    Fila<Animador, AnimadorArmaEstatica>("AnimadorArmaEstatica"),
    Fila<Animador, AnimadorArmaEstaticaCanion>("AnimadorArmaEstaticaCanion"),
    Fila<Animador, AnimadorAnimal>("AnimadorAnimal"),
    Fila<Animador, AnimadorAnimalElefante>("AnimadorAnimalElefante"),
    Fila<Animador, AnimadorAnimalCaballo>("AnimadorAnimalCaballo"),
};

// acciones.
TEntradaRegistro<Accion> kFilas_acciones[] = {
    Fila<Accion, Accion>("Accion"),
    Fila<Accion, Ac_DejarPisadasLogicas>("Ac_DejarPisadasLogicas"),
    Fila<Accion, Ac_DejarPisadasGraficas>("Ac_DejarPisadasGraficas"),
};

// acciones_script: the scripted allies' actions; the row's position plus one is the type id.
TEntradaRegistro<CAcScript> kFilas_acciones_script[] = {
    Fila<CAcScript, ASGoTo>("ASGoTo"),
    Fila<CAcScript, ASUsarEscala>("ASUsarEscala"),
    Fila<CAcScript, ASUsarTransfer>("ASUsarTransfer"),
    Fila<CAcScript, ASCambiarPostura>("ASCambiarPostura"),
    Fila<CAcScript, ASGuia>("ASGuia"),
    Fila<CAcScript, ASUsarRadio>("ASUsarRadio"),
    Fila<CAcScript, ASAbrirPuertaInterior>("ASAbrirPuertaInterior"),
};

// acciones_usuario.
TEntradaRegistro<CAcUsuario> kFilas_acciones_usuario[] = {
    Fila<CAcUsuario, AUAcuchillar>("AUAcuchillar"),
    Fila<CAcUsuario, AUGoTo>("AUGoTo"),
    Fila<CAcUsuario, AUDispararArma>("AUDispararArma"),
    Fila<CAcUsuario, AUUsarVehiculo>("AUUsarVehiculo"),
    Fila<CAcUsuario, AUUsarTransfer>("AUUsarTransfer"),
    Fila<CAcUsuario, AUCoger>("AUCoger"),
    Fila<CAcUsuario, AUManejarSenuelo>("AUManejarSenuelo"),
    Fila<CAcUsuario, AUPonerSenuelo>("AUPonerSenuelo"),
    Fila<CAcUsuario, AUEscalar>("AUEscalar"),
    Fila<CAcUsuario, AUSoltarBicho>("AUSoltarBicho"),
    Fila<CAcUsuario, AUDetenido>("AUDetenido"),
    Fila<CAcUsuario, AUUsarEscala>("AUUsarEscala"),
    Fila<CAcUsuario, AULlevarMuerto>("AULlevarMuerto"),
    Fila<CAcUsuario, AUNadar>("AUNadar"),
    Fila<CAcUsuario, AUDistraerAleman>("AUDistraerAleman"),
    Fila<CAcUsuario, AUSaltarValla>("AUSaltarValla"),
    Fila<CAcUsuario, AUBucear>("AUBucear"),
    Fila<CAcUsuario, AUEncaramarse>("AUEncaramarse"),
    Fila<CAcUsuario, AUUsarArmaEstatica>("AUUsarArmaEstatica"),
    Fila<CAcUsuario, AUExaminar>("AUExaminar"),
    Fila<CAcUsuario, AUIrPegaoAPared>("AUIrPegaoAPared"),
    Fila<CAcUsuario, AUEmborrachar>("AUEmborrachar"),
    Fila<CAcUsuario, AUReparar>("AUReparar"),
    Fila<CAcUsuario, AULanzarGranada>("AULanzarGranada"),
    Fila<CAcUsuario, AUDetectarExplosivos>("AUDetectarExplosivos"),
    Fila<CAcUsuario, AUMirarPorTransfer>("AUMirarPorTransfer"),
    Fila<CAcUsuario, AUApuntarPorTransfer>("AUApuntarPorTransfer"),
    Fila<CAcUsuario, AUSaltarPorTransfer>("AUSaltarPorTransfer"),
    Fila<CAcUsuario, AUAbrirCajaFuerte>("AUAbrirCajaFuerte"),
    Fila<CAcUsuario, AUTirarseDeCabeza>("AUTirarseDeCabeza"),
    Fila<CAcUsuario, AUCambiarPostura>("AUCambiarPostura"),
    Fila<CAcUsuario, AUUsarInteriorVehiculo>("AUUsarInteriorVehiculo"),
    Fila<CAcUsuario, AUUsarAsientoConductor>("AUUsarAsientoConductor"),
    Fila<CAcUsuario, AUUsarAsientoArtillero>("AUUsarAsientoArtillero"),
    Fila<CAcUsuario, AUUsarEscotilla>("AUUsarEscotilla"),
    Fila<CAcUsuario, AUUsarBotiquin>("AUUsarBotiquin"),
    Fila<CAcUsuario, AUUsarTenazas>("AUUsarTenazas"),
    Fila<CAcUsuario, AUUsarSoplete>("AUUsarSoplete"),
    Fila<CAcUsuario, AULanzallamas>("AULanzallamas"),
    Fila<CAcUsuario, AUDispararRifle>("AUDispararRifle"),
    Fila<CAcUsuario, AUBazooka>("AUBazooka"),
    Fila<CAcUsuario, AUColarsePorTransfer>("AUColarsePorTransfer"),
    Fila<CAcUsuario, AUPrismaticos>("AUPrismaticos"),
    Fila<CAcUsuario, AUSilbato>("AUSilbato"),
    Fila<CAcUsuario, AUUsarAscensor>("AUUsarAscensor"),
    Fila<CAcUsuario, AUManejarExplosivos>("AUManejarExplosivos"),
    Fila<CAcUsuario, AUForzarCerradura>("AUForzarCerradura"),
    Fila<CAcUsuario, AURomperCuello>("AURomperCuello"),
    Fila<CAcUsuario, AUUsarJeringuilla>("AUUsarJeringuilla"),
    Fila<CAcUsuario, AUDesactivarMinaMarina>("AUDesactivarMinaMarina"),
    Fila<CAcUsuario, AUEsconderse>("AUEsconderse"),
    Fila<CAcUsuario, AUEnterrarse>("AUEnterrarse"),
    Fila<CAcUsuario, AUTreparPared>("AUTreparPared"),
    Fila<CAcUsuario, AUAtontar>("AUAtontar"),
    Fila<CAcUsuario, AUGolpearPared>("AUGolpearPared"),
    Fila<CAcUsuario, AUAbrirPuertaInterior>("AUAbrirPuertaInterior"),
    Fila<CAcUsuario, AULanzarMolotov>("AULanzarMolotov"),
    Fila<CAcUsuario, AUUsarRadio>("AUUsarRadio"),
    Fila<CAcUsuario, AUTreparCable>("AUTreparCable"),
    Fila<CAcUsuario, AUPegarseABicho>("AUPegarseABicho"),
    Fila<CAcUsuario, AUEmpujar>("AUEmpujar"),
    Fila<CAcUsuario, AUComidaPerro>("AUComidaPerro"),
    Fila<CAcUsuario, AUUsarComidaPeces>("AUUsarComidaPeces"),
    Fila<CAcUsuario, AUDispararArpon>("AUDispararArpon"),
    Fila<CAcUsuario, AULanzarTabaco>("AULanzarTabaco"),
    Fila<CAcUsuario, AUTransportaObjeto>("AUTransportaObjeto"),
    Fila<CAcUsuario, AUUsarInterruptor>("AUUsarInterruptor"),
    Fila<CAcUsuario, AUDispararMetralleta>("AUDispararMetralleta"),
    Fila<CAcUsuario, AUSoltarEscalaEnrollable>("AUSoltarEscalaEnrollable"),
    Fila<CAcUsuario, AUAmordazar>("AUAmordazar"),
    Fila<CAcUsuario, AUDispararRifleCorto>("AUDispararRifleCorto"),
    Fila<CAcUsuario, AUPonerCepo>("AUPonerCepo"),
    Fila<CAcUsuario, AUExcavarTrampaFoso>("AUExcavarTrampaFoso"),
    Fila<CAcUsuario, AUTenderTrampaCable>("AUTenderTrampaCable"),
    Fila<CAcUsuario, AUAsociarBombaATrampa>("AUAsociarBombaATrampa"),
    Fila<CAcUsuario, AUPonerseTraje>("AUPonerseTraje"),
    Fila<CAcUsuario, AULiberarChusma>("AULiberarChusma"),
    Fila<CAcUsuario, AUInterrogar>("AUInterrogar"),
    Fila<CAcUsuario, AUDispararTirachinas>("AUDispararTirachinas"),
    Fila<CAcUsuario, AUUsarMuneco>("AUUsarMuneco"),
    Fila<CAcUsuario, AUApostarse>("AUApostarse"),
    Fila<CAcUsuario, AUDerribarPuerta>("AUDerribarPuerta"),
};

}  // namespace

// Hands each table to its registry. It has to run before anything is created by name, because
// these calls are what give the registries the rows of this file. The calls do not use each
// other's results. A new class needs its header included above and a row at the end of the right
// table; this function changes only when a whole registry is added. The tables are static arrays,
// so they stay valid after it returns.
void InstalaTablasRegistros() {
  // The array is passed whole, with no count beside it, and no table ends in a closing row. The
  // length therefore has to come from the array's own type: keep passing the array itself, since a
  // plain pointer to its first row would lose it. The same holds for the calls below. This table
  // has four rows, from "OperCambiaFlagsSectores" to "OperLanzaEvento", each named exactly like
  // its class.
  g_RegistroOperaciones.SetFilas(kFilas_operaciones);
  // Seven conditions, each under its class name. CCondicionIntendencia itself has no row, so the
  // bare base cannot be asked for by name. "CondBichoEnSector", "CondBichoEnZona" and
  // "CondBichoEnBicho" differ only in their last word and take different classes, so a slip in a
  // name can still find a row and create the wrong condition.
  g_RegistroCondiciones.SetFilas(kFilas_condiciones);
  // Here the names are short forms: ZonaCilindro is "Cilindro", ZonaLinExtru is "LinExtru". Two
  // rows break the pattern. "Esfera" creates the base ZonaSeleccion itself, so the base is a
  // usable kind and must stay constructible, and "Puertas" creates ZonaSeleccionPuertas. Counting
  // from 0, "Esfera" is at position 0 and "Puertas" at 13.
  g_RegistroZonasSeleccion.SetFilas(kFilas_zonas_seleccion);
  // "Cilindro" is also a name in the selection zones, but there it creates a ZonaCilindro and here
  // a Cilindro. Names need to be unique only inside one table, because each table goes to a
  // registry of its own. The kind of object wanted must therefore be known before the name is
  // looked up.
  g_RegistroVolumenes.SetFilas(kFilas_volumenes);
  // A single row, "VistaTriangular". Unlike smell and hearing below, the base Vista has no row, so
  // the name "Vista" is not in the table.
  g_RegistroVistas.SetFilas(kFilas_vista);
  // A single row that creates the base class Olfato under its own name. A specialised kind would
  // be added as a second row after it, leaving "Olfato" at position 0.
  g_RegistroOlfatos.SetFilas(kFilas_olfato);
  // Same shape as the smell table: one row, with the base Oido as the class created. The two
  // tables look alike but have different types, since the entry type carries its Base, and a row
  // of one cannot be put in the other.
  g_RegistroOidos.SetFilas(kFilas_oido);
  // Eleven motors named like their classes, with the pedestrian one first, at position 0, ahead of
  // the vehicle and animal ones. The base Motor has no row. The list follows no alphabet or
  // grouping, and sorting it to look tidier would move the positions: "MotorAnimal", now last at
  // 10, would go to the front.
  g_RegistroMotores.SetFilas(kFilas_motores);
  // These names are in capitals and leave out the class prefix: CFiltroAnimadorPanzer3 is
  // "PANZER3" and CFiltroAnimadorSDK is "SDK". A new filter should follow the same form. The base
  // FiltroAnimador has no row.
  g_RegistroFiltros.SetFilas(kFilas_filtros);
  // Two rows: "Ente" creates the base class itself and "EntePatrulla" the patrol. The plain entity
  // is a real choice here and not a fallback, so Ente must remain a class that can be created
  // without arguments.
  g_RegistroEntes.SetFilas(kFilas_entes);
  // Both the names and the order of this table matter to stored data, so a behaviour that is no
  // longer wanted cannot simply have its row deleted. Taking out "ComporUsuario", at position 1,
  // would move "ComporCamion" from 2 to 1 and every row after it down by one.
  g_RegistroComportamientos.SetFilas(kFilas_comportamientos);
  // The Base of this table is IObjetoMundo and not Area, so whoever creates one of these gets the
  // general world-object interface and must convert it to reach anything particular to areas.
  // AreaFachada is the one class whose name is shortened, to "Fachada". That name and "Valla" also
  // exist among the selection zones, where they create ZonaFachada and ZonaValla.
  g_RegistroAreas.SetFilas(kFilas_areas);
  // Each name is the class name in full. The special vehicle, fixed-weapon and animal animators
  // have rows of their own beside the general ones: "AnimadorVehiculo" and
  // "AnimadorVehiculoTanque" are separate entries. A name has to be given in full, because its
  // beginning alone is already the name of another class.
  g_RegistroAnimadores.SetFilas(kFilas_animadores);
  // Three rows: the base Accion, which can be created as it is, and the two that leave footprints,
  // one logical and one graphic. The scripted and the user actions are not here; they have their
  // own base classes and the two registries that follow.
  g_RegistroAcciones.SetFilas(kFilas_acciones);
  // Since the type id is the position plus one, "ASGoTo" is 1, "ASUsarEscala" 2 and
  // "ASAbrirPuertaInterior" 7, and 0 belongs to no row. A row inserted before "ASUsarTransfer"
  // would turn its id from 3 into 4 and shift all those after it, so new actions go at the end,
  // where the next one gets 8.
  g_RegistroAccionesScript.SetFilas(kFilas_acciones_script);
  // The player's actions, 82 rows from "AUAcuchillar" to "AUDerribarPuerta", each registered under
  // its exact class name. Some pairs are easy to confuse: "AUDispararRifle" and
  // "AUDispararRifleCorto", "AUUsarEscala" and "AUSoltarEscalaEnrollable". Opening an interior
  // door appears here as "AUAbrirPuertaInterior" and in the script table as
  // "ASAbrirPuertaInterior"; the two have different bases, so neither can stand in for the other.
  g_RegistroAccionesUsuario.SetFilas(kFilas_acciones_usuario);
}
