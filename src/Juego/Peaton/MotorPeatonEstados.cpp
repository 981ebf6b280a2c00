/*
 * Drives a pedestrian motor as a table of states: a row gives the state's activity, failure state,
 * property bits and tick. FilaEstado looks up rows, and SetEstadoInterno enters a state by copying
 * the row's effects into m_eActividad and the FL_ACTIVO bit. EjecutaTickEstado then calls the tick
 * of the current state, which may itself move the motor on. Orders open with Prologo and end
 * through CumpleOrden, FallaOrden or the arrival pair PasaAPuntoAlcanzado and TickPuntoAlcanzado.
 * The remaining arrays turn states, activities and modes into text, with a fallback for values
 * that have none.
 */
#include "Juego/Peaton/MotorPeatonEstados.h"

#include <array>

#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// One row per state: activity (17 keeps it), state on failure, properties, whether it ticks, the
// tick (null: nothing enters the state, or it waits for an order).
const std::array<TFilaEstadoPeaton, STIN_NUMESTADOS + 1> kTabla = {{
    {ACTIVIDAD_NINGUNA, STIN_FALLADO, 0, 0, nullptr},  // 0
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 0, nullptr},  // 1
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickMuriendo},  // 2
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickMuriendoEnFachada},  // 3
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickMuriendoExplosAtropello},  // 4
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickVolando},  // 5
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickMuriendoEnAgua},  // 6
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickEscalandoMuriendo},  // 7
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickEscalandoMuriendoCayendo},  // 8
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickEscalandoMuriendoCaido},  // 9
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickPosteMuriendo},  // 10
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickPosteMuriendoCayendo},  // 11
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickEscalandoMuriendoCaido},  // 12
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickCableMuriendo},  // 13
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickCableMuriendoCayendo},  // 14
    {ACTIVIDAD_FUNERARIA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickEscalandoMuriendoCaido},  // 15
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEspaldando},  // 16
    {ACTIVIDAD_ESQUINA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 0, nullptr},  // 17
    {ACTIVIDAD_ESQUINA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 0, nullptr},  // 18
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickTransicionEsquina},  // 19
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickTransicionEsquina},  // 20
    {ACTIVIDAD_HORIZONTAL_DE_LADO, STIN_FALLADO, 0, 1, &MotorPeaton::TickAndandoDeLado},  // 21
    {ACTIVIDAD_3DFREE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickControlTeclas3D},  // 22
    {ACTIVIDAD_3DFREE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickGoto3D},  // 23
    {ACTIVIDAD_3DFREE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickGotoBusc3D},  // 24
    {ACTIVIDAD_3DFREE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickHundiendo},  // 25
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoGotoVel},  // 26
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoGotoBusc},  // 27
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_ANDANDO_A_PUNTO, 1, &MotorPeaton::TickGotoVel},  // 28
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_ANDANDO_A_PUNTO, 1, &MotorPeaton::TickGotoBusc},  // 29
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickFrenando},  // 30
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickFrenandoFinGotoVel},  // 31
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickFrenandoFinGotoVel},  // 32
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoEsquiv},  // 33
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoEsquiv},  // 34
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_ANDANDO_A_PUNTO, 1, &MotorPeaton::TickGotoVelEsquiv},  // 35
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_ANDANDO_A_PUNTO, 1, &MotorPeaton::TickGotoBuscEsquiv},  // 36
    {ACTIVIDAD_NINGUNA, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickGirando},  // 37
    {ACTIVIDAD_EXTERIOR_HABITACULO, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickGirandoEnHab},  // 38
    {ACTIVIDAD_EXTERIOR_HABITACULO, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickGirandoEnHab},  // 39
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoEscalar},  // 40
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEscalando},  // 41
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEscalandoParaAsomarse},  // 42
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 0, nullptr},  // 43
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEncaramandoseEscalar},  // 44
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEncaramandoseEscalar},  // 45
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickFinEscaladaOtroEscenario},  // 46
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEncaramandoseEscalarValla},  // 47
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickDesencaramandoseEscalar},  // 48
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickDesencaramandoseEscalarPorValla},  // 49
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEscalarOtroEscenario},  // 50
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickIncorporandoseEscalar},  // 51
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickEscalarOtroEscenario},  // 52
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickDesincorporandoseEscalar},  // 53
    {ACTIVIDAD_ESCALANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickFinEscaladaOtroEscenario},  // 54
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoAccesoEscala},  // 55
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColandoseVentanaDesdeEscala},  // 56
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColandoseVentanaDesdeFachadaT2},  // 57
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoPoste},  // 58
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickCogiendoPoste},  // 59
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickCogiendoPosteParaTrepar},  // 60
    {ACTIVIDAD_TREPANDO_POSTE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickSoltandoPoste},  // 61
    {ACTIVIDAD_TREPANDO_POSTE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickTrepandoPoste},  // 62
    {ACTIVIDAD_TREPANDO_POSTE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 0, nullptr},  // 63
    {ACTIVIDAD_TREPANDO_POSTE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickNada},  // 64
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoEncaramarse},  // 65
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEncaramandose},  // 66
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoValla},  // 67
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoValla},  // 68
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoTreparCable},  // 69
    {ACTIVIDAD_TREPANDO, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickTrepandoCable},  // 70
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoDePosteACable},  // 71
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoPasarCable},  // 72
    {ACTIVIDAD_TREPANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColgandoseDeCable},  // 73
    {ACTIVIDAD_PASANDO_CABLE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickPasandoCable},  // 74
    {ACTIVIDAD_PASANDO_CABLE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickGotoPosCable},  // 75
    {ACTIVIDAD_PASANDO_CABLE, STIN_PASANDO_CABLE_DETENIDO, PROP_FALLO_DIFERIDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickGirandoEnCable},  // 76
    {ACTIVIDAD_PASANDO_CABLE, STIN_PASANDO_CABLE_DETENIDO, PROP_FALLO_DIFERIDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickGirandoEnCable},  // 77
    {ACTIVIDAD_PASANDO_CABLE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 0, nullptr},  // 78
    {ACTIVIDAD_PASANDO_CABLE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 0, nullptr},  // 79
    {ACTIVIDAD_PASANDO_CABLE, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickDetenidoCableAntesSalto},  // 80
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoAguaDesdeCable},  // 81
    {ACTIVIDAD_TREPANDO, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickCogiendoPosteDesdeCable},  // 82
    {ACTIVIDAD_PASANDO_CANALON, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColgandoseDeCanalon},  // 83
    {ACTIVIDAD_PASANDO_CANALON, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickNada},  // 84
    {ACTIVIDAD_PASANDO_CANALON, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 0, nullptr},  // 85
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickSaltandoVentana},  // 86
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoVentanaT2},  // 87
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoVentanaCanalon},  // 88
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickSaltandoVentanaPreCable},  // 89
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoVentanaCable},  // 90
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoVentanaDesdeCable},  // 91
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColandoseVentana},  // 92
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColandoseVentanaT2},  // 93
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickSaltandoVentanaPreEscala},  // 94
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoVentanaEscala},  // 95
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickSaltandoVentanaPreImpulsado},  // 96
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoVentanaImpulsado},  // 97
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoAgua},  // 98
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, 0, 1, &MotorPeaton::TickEncarandoZambullirse},  // 99
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickZambullendose},  // 100
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, 0, 1, &MotorPeaton::TickEspaldando},  // 101
    {ACTIVIDAD_PEGADO_PARED, STIN_FALLADO, 0, 0, nullptr},  // 102
    {ACTIVIDAD_PEGADO_PARED, STIN_FALLADO, 0, 1, &MotorPeaton::TickPegadoParedAndando},  // 103
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_FALLO_DIFERIDO | PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickCayendo},  // 104
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_FALLO_DIFERIDO | PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickCayendoAgua},  // 105
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_FALLO_DIFERIDO | PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickCayendoSafe},  // 106
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickIncorporandoseCaida},  // 107
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_FALLO_DIFERIDO | PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickCayendoDeFachada},  // 108
    {ACTIVIDAD_CAMBIANDO_MODO, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickCambiandoModo},  // 109
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, 0, 1, &MotorPeaton::TickApartandose},  // 110
    {ACTIVIDAD_NINGUNA, STIN_FALLADO, 0, 1, &MotorPeaton::TickPuntoAlcanzado},  // 111
    {ACTIVIDAD_NINGUNA, STIN_FALLADO, 0, 0, nullptr},  // 112
    {ACTIVIDAD_NINGUNA, STIN_FALLADO, 0, 0, nullptr},  // 113
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickEncarandoDerribarPuerta},  // 114
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickDerribandoPuerta},  // 115
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickDerribandoPuertaCruzadoUmbral},  // 116
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickDerribandoPuertaDeSector},  // 117
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 0, nullptr},  // 118
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickAvanzandoFachada},  // 119
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickAvanzandoFachadaBuscador},  // 120
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickCambiandoDeFachada},  // 121
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickPegandoseAFachada},  // 122
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickPegandoseAFachadaEncara},  // 123
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickPegandoseAFachadaPorArriba},  // 124
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickPegandoseAFachadaPorArribaEncara},  // 125
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColandoseVentanaDesdeFachada},  // 126
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickColandoseVentanaDesdeFachadaT2},  // 127
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaliendoDeFachada},  // 128
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaliendoDeFachada},  // 129
    {ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEscalandoCanalonDesdeFachada},  // 130
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickSaltandoVentanaPreFachada},  // 131
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickSaltandoVentanaFachada},  // 132
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_SECUENCIA_LIBRE | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickPasandoVallaHastaFachada},  // 133
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickPasandoVallaHastaFachadaEncara},  // 134
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEscalandoFachadaArriba},  // 135
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickEscalandoFachadaAbajo},  // 136
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickFachadaPuntoAlcanzado},  // 137
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_GIRANDO, 1, &MotorPeaton::TickPadAvanzando},  // 138
    {ACTIVIDAD_FACHADA, STIN_FALLADO, PROP_GIRANDO | PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickPadAvanzandoFachada},  // 139
    {ACTIVIDAD_PASANDO_CABLE, STIN_PASANDO_CABLE_DETENIDO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickPadAvanzandoCable},  // 140
    {ACTIVIDAD_PASANDO_CABLE, STIN_PASANDO_CABLE_DETENIDO, PROP_FUERA_DEL_SUELO, 1, &MotorPeaton::TickPadGirandoEnCable},  // 141
    {ACTIVIDAD_HORIZONTAL, STIN_FALLADO, PROP_SECUENCIA_LIBRE, 1, &MotorPeaton::TickPadFrenando},  // 142
    {ACTIVIDAD_NINGUNA, STIN_NUMESTADOS, 0, 0, nullptr},  // 143
}};

// Indexed by state value in the same order as kTabla, so a state inserted in the enum needs a new
// entry at the same position in both arrays; a shift in one alone would make the text disagree
// with the behaviour. The quotation marks are part of each string. The last entry, 143, names the
// end marker itself.
const std::array<const char*, STIN_NUMESTADOS + 1> kNombres = {
    "\"STIN_SIN_HACER_NADA\"",
    "\"STIN_MUERTO\"",
    "\"STIN_MURIENDO\"",
    "\"STIN_MURIENDO_EN_FACHADA\"",
    "\"STIN_MURIENDO_EXPLOS_ATROPELLO\"",
    "\"STIN_VOLANDO_POR_LOS_AIRES\"",
    "\"STIN_MURIENDO_EN_AGUA\"",
    "\"STIN_ESCALANDO_MURIENDO\"",
    "\"STIN_ESCALANDO_MURIENDO_CAYENDO\"",
    "\"STIN_ESCALANDO_MURIENDO_CAIDO\"",
    "\"STIN_TREPANDO_POSTE_MURIENDO\"",
    "\"STIN_TREPANDO_POSTE_MURIENDO_CAYENDO\"",
    "\"STIN_TREPANDO_POSTE_MURIENDO_CAIDO\"",
    "\"STIN_COLGADO_CABLE_MURIENDO\"",
    "\"STIN_COLGADO_CABLE_MURIENDO_CAYENDO\"",
    "\"STIN_COLGADO_CABLE_MURIENDO_CAIDO\"",
    "\"STIN_ESPALDANDO_ESQUINA\"",
    "\"STIN_APOSTADO_ESQUINA\"",
    "\"STIN_ASOMADO_ESQUINA\"",
    "\"STIN_APOSTANDOSE_ESQUINA\"",
    "\"STIN_ASOMANDOSE_ESQUINA\"",
    "\"STIN_ANDANDO_DE_LADO\"",
    "\"STIN_KEYCONTROLLED_3DFREE\"",
    "\"STIN_GOTO3D\"",
    "\"STIN_GOTOBUSCADOR3D\"",
    "\"STIN_HUNDIENDO\"",
    "\"STIN_ENCARANDO_GOTOVEL\"",
    "\"STIN_ENCARANDO_GOTOBUSCADOR\"",
    "\"STIN_GOTOVEL\"",
    "\"STIN_GOTOBUSCADOR\"",
    "\"STIN_FRENANDO\"",
    "\"STIN_FRENANDO_FINGOTOVEL\"",
    "\"STIN_FRENANDO_FINGOTOVEL_NADANDO\"",
    "\"STIN_ENCARANDO_GOTOVEL_ESQUIV\"",
    "\"STIN_ENCARANDO_GOTOBUSC_ESQUIV\"",
    "\"STIN_GOTOVEL_ESQUIV\"",
    "\"STIN_GOTOBUSC_ESQUIV\"",
    "\"STIN_GIRANDO\"",
    "\"STIN_GIRANDO_EN_HAB_HASTA_ENCARAR_POS\"",
    "\"STIN_GIRANDO_EN_HAB\"",
    "\"STIN_ENCARANDO_ESCALAR\"",
    "\"STIN_ESCALANDO\"",
    "\"STIN_ESCALANDO_PARA_ASOMARSE\"",
    "\"STIN_ESCALANDO_DETENIDO\"",
    "\"STIN_ENCARAMANDOSE_ESCALAR\"",
    "\"STIN_ENCARAMANDOSE_ESCALAR_POR_VALLA\"",
    "\"STIN_ENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO\"",
    "\"STIN_ENCARAMANDOSE_ESCALAR_VALLA\"",
    "\"STIN_DESENCARAMANDOSE_ESCALAR\"",
    "\"STIN_DESENCARAMANDOSE_ESCALAR_POR_VALLA\"",
    "\"STIN_DESENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO\"",
    "\"STIN_INCORPORANDOSE_ESCALAR\"",
    "\"STIN_INCORPORANDOSE_ESCALAR_OTRO_ESCENARIO\"",
    "\"STIN_DESINCORPORANDOSE_ESCALAR\"",
    "\"STIN_DESINCORPORANDOSE_ESCALAR_OTRO_ESCENARIO\"",
    "\"STIN_ENCARANDO_ACCESO_ESCALA\"",
    "\"STIN_COLANDOSE_VENTANA_DESDE_ESCALA\"",
    "\"STIN_COLANDOSE_VENTANA_DESDE_ESCALA_T2\"",
    "\"STIN_ENCARANDO_POSTE\"",
    "\"STIN_COGIENDO_POSTE\"",
    "\"STIN_COGIENDO_POSTE_PARA_TREPAR\"",
    "\"STIN_SOLTANDO_POSTE\"",
    "\"STIN_TREPANDO_POSTE\"",
    "\"STIN_TREPANDO_POSTE_DETENIDO\"",
    "\"STIN_TREPANDO_POSTE_APOSTADO\"",
    "\"STIN_ENCARANDO_ENCARAMARSE\"",
    "\"STIN_ENCARAMANDOSE\"",
    "\"STIN_ENCARANDO_VALLA\"",
    "\"STIN_SALTANDO_VALLA\"",
    "\"STIN_ENCARANDO_TREPAR_CABLE\"",
    "\"STIN_TREPANDO_CABLE\"",
    "\"STIN_SALTANDO_DE_POSTE_A_CABLE\"",
    "\"STIN_ENCARANDO_PASAR_CABLE\"",
    "\"STIN_COLGANDOSE_DE_CABLE\"",
    "\"STIN_PASANDO_CABLE\"",
    "\"STIN_GOTOPOS_CABLE\"",
    "\"STIN_GIRANDO_EN_CABLE\"",
    "\"STIN_GIRANDO_EN_GOTOPOS_CABLE\"",
    "\"STIN_PASANDO_CABLE_DETENIDO\"",
    "\"STIN_COLGADO_CABLE_ULTIMO_FRAME\"",
    "\"STIN_DETENIDO_CABLE_ANTES_SALTO\"",
    "\"STIN_SALTANDO_AGUA_DESDE_CABLE\"",
    "\"STIN_COGIENDO_POSTE_DESDE_CABLE\"",
    "\"STIN_COLGANDOSE_DE_CANALON\"",
    "\"STIN_PASANDO_CANALON\"",
    "\"STIN_PASANDO_CANALON_DETENIDO\"",
    "\"STIN_SALTANDO_VENTANA\"",
    "\"STIN_SALTANDO_VENTANA_T2\"",
    "\"STIN_SALTANDO_VENTANA_CANALON\"",
    "\"STIN_SALTANDO_VENTANA_PRE_CABLE\"",
    "\"STIN_SALTANDO_VENTANA_CABLE\"",
    "\"STIN_SALTANDO_VENTANA_DESDE_CABLE\"",
    "\"STIN_COLANDOSE_VENTANA\"",
    "\"STIN_COLANDOSE_VENTANA_T2\"",
    "\"STIN_SALTANDO_VENTANA_PRE_ESCALA\"",
    "\"STIN_SALTANDO_VENTANA_ESCALA\"",
    "\"STIN_SALTANDO_VENTANA_PRE_IMPULSADO\"",
    "\"STIN_SALTANDO_VENTANA_IMPULSADO\"",
    "\"STIN_SALTANDO_AGUA\"",
    "\"STIN_ENCARANDO_ZAMBULLIRSE\"",
    "\"STIN_ZAMBULLENDOSE\"",
    "\"STIN_ESPALDANDO_PEGADO_PARED\"",
    "\"STIN_PEGADO_PARED_DETENIDO\"",
    "\"STIN_PEGADO_PARED_ANDANDO\"",
    "\"STIN_CAYENDO\"",
    "\"STIN_CAYENDO_AGUA\"",
    "\"STIN_CAYENDO_SAFE\"",
    "\"STIN_INCORPORANDOSE_CAIDA\"",
    "\"STIN_CAYENDO_DE_FACHADA\"",
    "\"STIN_CAMBIANDO_MODO\"",
    "\"STIN_APARTANDOSE\"",
    "\"STIN_PUNTOALCANZADO\"",
    "\"STIN_PAUSADO\"",
    "\"STIN_FALLADO\"",
    "\"STIN_ENCARANDO_DERRIBAR_PUERTA\"",
    "\"STIN_DERRIBANDO_PUERTA\"",
    "\"STIN_DERRIBANDO_PUERTA_CRUZADO_UMBRAL\"",
    "\"STIN_DERRIBANDO_PUERTA_DE_SECTOR\"",
    "\"STIN_QUIETO_FACHADA\"",
    "\"STIN_AVANZANDO_FACHADA\"",
    "\"STIN_AVANZANDO_FACHADA_BUSCADOR\"",
    "\"STIN_CAMBIANDO_DE_FACHADA\"",
    "\"STIN_PEGANDOSE_A_FACHADA\"",
    "\"STIN_PEGANDOSE_A_FACHADA_ENCARA\"",
    "\"STIN_PEGANDOSE_A_FACHADA_POR_ARRIBA\"",
    "\"STIN_PEGANDOSE_A_FACHADA_POR_ARRIBA_ENCARA\"",
    "\"STIN_COLANDOSE_VENTANA_DESDE_FACHADA\"",
    "\"STIN_COLANDOSE_VENTANA_DESDE_FACHADA_T2\"",
    "\"STIN_ESCALANDO_VALLA_DESDE_FACHADA\"",
    "\"STIN_SALIENDO_POR_ARRIBA_DE_FACHADA\"",
    "\"STIN_ESCALANDO_CANALON_DESDE_FACHADA\"",
    "\"STIN_SALTANDO_VENTANA_PRE_FACHADA\"",
    "\"STIN_SALTANDO_VENTANA_FACHADA\"",
    "\"STIN_PASANDO_VALLA_HASTA_FACHADA\"",
    "\"STIN_PASANDO_VALLA_HASTA_FACHADA_ENCARA\"",
    "\"STIN_ESCALANDO_FACHADA_HACIA_ARRIBA\"",
    "\"STIN_ESCALANDO_FACHADA_HACIA_ABAJO\"",
    "\"STIN_FACHADA_PUNTO_ALCANZADO\"",
    "\"STIN_CONTROLPAD_AVANZANDO\"",
    "\"STIN_CONTROLPAD_AVANZANDO_FACHADA\"",
    "\"STIN_CONTROLPAD_AVANZANDO_CABLE\"",
    "\"STIN_CONTROLPAD_GIRANDO_EN_CABLE\"",
    "\"STIN_CONTROLPAD_FRENANDO\"",
    "\"STIN_NUMESTADOS\""};

// Indexed by activity value, so the order must follow the enum. The slot at index 14 is
// deliberately null to keep the two entries after it at 15 and 16; Nombre turns it into the
// unknown text. ACTIVIDAD_NINGUNA is 17, one past the end, and gets the same fallback.
constexpr std::array<const char*, 17> kActividades = {
    "ACTIVIDAD_HORIZONTAL\n",      "ACTIVIDAD_HORIZONTAL_DE_LADO\n", "ACTIVIDAD_ESQUINA\n",
    "ACTIVIDAD_ESCALANDO\n",       "ACTIVIDAD_PASANDO_CABLE\n",      "ACTIVIDAD_PASANDO_CANALON\n",
    "ACTIVIDAD_PEGADO_PARED\n",    "ACTIVIDAD_TREPANDO\n",           "ACTIVIDAD_TREPANDO_POSTE\n",
    "ACTIVIDAD_3DFREE\n",          "ACTIVIDAD_CAMBIANDO_MODO\n",     "ACTIVIDAD_ESTATICA\n",
    "ACTIVIDAD_ININTERRUMPIBLE\n", "ACTIVIDAD_FUNERARIA\n",          nullptr,
    "ACTIVIDAD_EXTERIOR_HABITACULO\n", "ACTIVIDAD_HABITACULO\n"};

// Taking the size from the enum's count means that surplus strings fail to compile, while a mode
// added without a string leaves a null slot at the end, which Nombre replaces with its fallback
// text. The other arrays sized by a NUM_ constant behave the same way.
constexpr std::array<const char*, NUM_MODOS_HORIZONTAL> kHorizontal = {
    "MODO_HORIZONTAL: NINGUNO\n",  "MODO_HORIZONTAL: NADANDO\n",   "MODO_HORIZONTAL: ANDANDO\n",
    "MODO_HORIZONTAL: AGACHADO\n", "MODO_HORIZONTAL: ENCORVADO\n", "MODO_HORIZONTAL: LLEVANDO ALGO\n"};
// Two texts, so mode 1 reads as BUCEANDO, while -1 or 2 falls back to the unknown text in
// LineaModo.
constexpr std::array<const char*, NUM_MODOS_3D> k3D = {"MODO_3DFREE: NINGUNO\n", "MODO_3DFREE: BUCEANDO\n"};
// With a single text, a mode other than 0 is reported as unknown.
constexpr std::array<const char*, NUM_MODOS_CAMBIO> kCambio = {"MODO_CAMBIO_MOTOR: NINGUNO\n"};
// The length is a literal 9, so it does not follow the enum: a tenth mode would compile unnoticed
// and print as unknown until both the length and the list grow.
constexpr std::array<const char*, 9> kEstatico = {
    "MODO_ESTATICO: NINGUNO\n",           "MODO_ESTATICO: ARRODILLADO\n",        "MODO_ESTATICO: TUMBADO\n",
    "MODO_ESTATICO: VENTANA_ABAJO\n",     "MODO_ESTATICO: VENTANA_LATERAL\n",    "MODO_ESTATICO: VIGILANDO_VENTANA\n",
    "MODO_ESTATICO: PARAPETADO_ABAJO\n",  "MODO_ESTATICO: PARAPETADO_LATERAL\n", "MODO_ESTATICO: PARAPETADO_ALTO\n"};
// Position is the mode value: 0 is NINGUNO and 6 is DERRIBANDO_PUERTA. Reordering the strings
// compiles but mislabels the modes.
constexpr std::array<const char*, NUM_MODOS_ININTERRUMPIBLE> kIninterrumpible = {
    "MODO_ININTERRUMPIBLE: NINGUNO\n",          "MODO_ININTERRUMPIBLE: CAYENDO\n",
    "MODO_ININTERRUMPIBLE: ENCARAMANDOSE\n",    "MODO_ININTERRUMPIBLE: SALTANDO_VALLA\n",
    "MODO_ININTERRUMPIBLE: SALTANDO_AL_VACIO\n", "MODO_ININTERRUMPIBLE: SALTANDO_TRANSFER\n",
    "MODO_ININTERRUMPIBLE: DERRIBANDO_PUERTA\n"};
// Used by LineaPFSect without looking at the activity, unlike the mode arrays above, which
// LineaModo selects by activity.
constexpr std::array<const char*, NUM_PFSECT> kPFSect = {"PFSECT: ANDANDO\n", "PFSECT: NADANDO\n", "PFSECT: AGACHADO\n",
                                                         "PFSECT: AGACHADO_ALAMBRADA\n", "PFSECT: BUCEANDO\n"};

// Shared lookup behind all the text functions below. N is deduced from the array, so the bound
// follows the array passed in. The result is either the stored literal or szOtro itself; nothing
// is copied or allocated, so callers must not free or modify it.
template <size_t N>
const char* Nombre(const std::array<const char*, N>& a, int32_t i, const char* szOtro) {
  // The sign test must come first: cast to size_t, -1 would become a huge number, and testing the
  // sign separately keeps the bound check about real indices. The null test comes last because it
  // reads the element. For kActividades, 13 gives the FUNERARIA line, while 14 (null), 17 and -1
  // all give szOtro.
  return i >= 0 && size_t(i) < N && a[size_t(i)] ? a[size_t(i)] : szOtro;
}

}  // namespace

// Gives a valid row for any integer, so callers index the table without checking the state
// themselves. The reference points into a constant table with static lifetime and stays valid
// after the motor changes state.
const TFilaEstadoPeaton& FilaEstado(int32_t eEstado) {
  // The extra last row takes everything out of range: -1, 143 and 200 all land on row 143, which
  // keeps the activity, has no tick and names itself as its failure state. A motor holding a bad
  // value therefore stays idle instead of reading beyond the table.
  return kTabla[eEstado >= 0 && eEstado < STIN_NUMESTADOS ? size_t(eEstado) : size_t(STIN_NUMESTADOS)];
}

// The array has 144 entries, so 143 still returns its own text; -1 or 144 returns DESCONOCIDO,
// which has no surrounding quotation marks and, like the state names, no newline.
const char* NombreEstadoInterno(int32_t eEstado) { return Nombre(kNombres, eEstado, "DESCONOCIDO"); }

// The text ends in a newline, ready to be appended to a multi-line report.
const char* LineaActividad(int32_t eActividad) {
  return Nombre(kActividades, eActividad, "TIPO DE ACTIVIDAD DESCONOCIDA\n");
}

// Picks the one mode that has meaning for the given activity and ignores the other four arguments.
// All six parameters are int32_t, so swapped arguments compile silently; note that
// eIninterrumpible comes before eEstatico and eCambio is last, which is not the order of the cases
// below. With ACTIVIDAD_3DFREE and e3D equal to 1, the result is the BUCEANDO line whatever the
// other modes hold.
const char* LineaModo(int32_t eActividad, int32_t eHorizontal, int32_t e3D, int32_t eIninterrumpible,
                      int32_t eEstatico, int32_t eCambio) {
  switch (eActividad) {
    case ACTIVIDAD_HORIZONTAL: return Nombre(kHorizontal, eHorizontal, "MODO_HORIZONTAL DE MOTOR DESCONOCIDO\n");
    case ACTIVIDAD_3DFREE: return Nombre(k3D, e3D, "MODO_3DFREE DE MOTOR DESCONOCIDO\n");
    case ACTIVIDAD_CAMBIANDO_MODO: return Nombre(kCambio, eCambio, "MODO_CAMBIO_MOTOR DE MOTOR DESCONOCIDO\n");
    case ACTIVIDAD_ESTATICA: return Nombre(kEstatico, eEstatico, "MODO_ESTATICO DE MOTOR DESCONOCIDO\n");
    case ACTIVIDAD_ININTERRUMPIBLE:
      return Nombre(kIninterrumpible, eIninterrumpible, "MODO_ININTERRUMPIBLE DE MOTOR DESCONOCIDO\n");
    // Activities without a mode of their own, such as ACTIVIDAD_ESCALANDO, yield an empty string
    // rather than null, so the result can be appended as it is. An unrecognised activity ends here
    // too, with no unknown text.
    default: return "";
  }
}

// Values outside the array come back as the DESCONOCIDA line, so the caller can pass a raw number.
const char* LineaPFSect(int32_t ePFSect) { return Nombre(kPFSect, ePFSect, "PFSECT: DESCONOCIDA\n"); }

// ---- The motor's state machine ----

void MotorPeaton::SetEstadoInterno(int32_t eEstado) {
  // The value is stored unchecked, even when out of range; later lookups map it to the last row.
  // Entering 200 keeps the activity, clears FL_ACTIVO and leaves EjecutaTickEstado with nothing to
  // call.
  m_eEstadoInterno = eEstado;
  const TFilaEstadoPeaton& f = FilaEstado(eEstado);
  // Rows 0, 37, 111, 112, 113 and 143 carry ACTIVIDAD_NINGUNA, and entering them preserves what
  // the unit was doing. That is why a unit that reaches its point or goes idle while swimming or
  // hanging can still be given the resting pose of that activity.
  if (f.iActividad != ACTIVIDAD_NINGUNA) m_eActividad = f.iActividad;
  // FL_ACTIVO is rewritten on each entry so that it mirrors the row. Going from row 62 to row 63,
  // for example, keeps ACTIVIDAD_TREPANDO_POSTE but clears the bit, because row 63 waits for an
  // order. Other bits of m_uFlags are untouched.
  if (f.bTieneTick)
    m_uFlags |= FL_ACTIVO;
  else
    m_uFlags &= ~FL_ACTIVO;
}

// Runs at most one tick per call. If that tick enters another state, the new state's tick waits
// for the next call, so a chain of transitions spreads over several calls.
void MotorPeaton::EjecutaTickEstado() {
  const TFilaEstadoPeaton& f = FilaEstado(m_eEstadoInterno);
  // Both conditions matter: a row may be marked as not ticking, and calling a null member pointer
  // is undefined behaviour. The decision comes from the table and not from FL_ACTIVO. Once the
  // tick has changed the state, f still describes the old one.
  if (f.bTieneTick && f.pfnTick) (this->*f.pfnTick)();
}

// Ends the current order as failed at once: stops the requested movement, interrupts the activity,
// records the failure and moves to the failure state of the row. There is no guard against
// repetition; a second call from STIN_FALLADO stays in that state but runs the interruption and
// the history call again.
void MotorPeaton::FallaOrden() {
  m_eEstadoOrden = FALLADO;
  // Turn and advance are zeroed in the request itself, since a state without a tick would not get
  // the chance to withdraw them later.
  m_peticion.SetGiro(0, 0);
  MarcaGiro(false);
  m_peticion.SetAvance(0);
  // While m_bPalmando is set, the free sequence is left playing, so a failing order does not cut
  // the animation of a dying unit.
  if (!m_bPalmando) m_peticion.ParaSecLibre();
  // Runs while m_eEstadoInterno still holds the state that failed; the change of state comes last.
  InterrumpeActividad();
  FallaOrdenHistorial();
  // The argument is evaluated before SetEstadoInterno overwrites the state, so the row read is
  // that of the failing state. Row 28 leads to STIN_FALLADO, which has no tick. Row 76 leads to
  // STIN_PASANDO_CABLE_DETENIDO, so a failed turn on a cable leaves the unit hanging there, with
  // ACTIVIDAD_PASANDO_CABLE set again and FL_ACTIVO cleared.
  SetEstadoInterno(FilaEstado(m_eEstadoInterno).iEstadoSiFalla);
}

// For failures that may arrive in the middle of a movement that has to finish. The deferring rows
// are 76 and 77 (turning on a cable) and 104, 105, 106 and 108 (falls). Failing row 104 at once
// would enter STIN_FALLADO, and TickCayendo would no longer be called partway through the fall.
void MotorPeaton::FallaOrdenODifiere() {
  // When deferring, just the flag is raised: the state, the order status and the requested
  // movement stay as they are, so the current tick carries on. The flag is a mark and not a count,
  // so several failures during one fall leave a single pending one.
  if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_FALLO_DIFERIDO)
    m_bFalloPendiente = 1;
  else
    FallaOrden();
}

// Marks the order fulfilled and records it, without touching the state, pose or velocity. A caller
// that also wants the unit to come to rest has to change the state itself.
void MotorPeaton::CumpleOrden() {
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

// Common opening step of an order. The caller must give up when it returns false and must call it
// before changing any state, because a refusal leaves the motor exactly as it was. It does not set
// m_eEstadoOrden.
bool MotorPeaton::Prologo(const char* szTexto) {
  // A dying unit takes no orders; returning here keeps both its pending failure and its history
  // intact.
  if (m_bPalmando) return false;
  // Drops a failure deferred by the previous order, which would otherwise be charged to the new
  // one.
  m_bFalloPendiente = 0;
  ComienzaOrdenHistorial(szTexto);
  return true;
}

// First half of arrival. Row 111 ticks and keeps the activity, so the next EjecutaTickEstado
// reaches TickPuntoAlcanzado, which settles the pose according to what the unit was doing.
void MotorPeaton::PasaAPuntoAlcanzado() {
  SetEstadoInterno(STIN_PUNTOALCANZADO);
  // The status is fulfilled from this moment, one tick before the unit goes idle. It is written
  // directly, so the history call made by CumpleOrden is not part of this step.
  m_eEstadoOrden = CUMPLIDO;
  // Vertical speed stops now, while m_vVelocidad keeps its value until the tick that follows.
  m_fVelZ = 0;
}

// Goes idle immediately, with no arrival tick in between. The order status is left alone, so the
// caller decides whether the order was fulfilled or failed.
void MotorPeaton::PasaASinHacerNada() {
  SetEstadoInterno(STIN_SIN_HACER_NADA);
  // Row 0 keeps the activity, so the pose chosen here still belongs to what the unit was doing
  // before.
  PonPoseQuietoActividad();
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
}

// Row 110 sets ACTIVIDAD_HORIZONTAL and ticks, so from the next call TickApartandose is in charge.
// The order status does not change.
void MotorPeaton::PasaAApartandose() {
  SetEstadoInterno(STIN_APARTANDOSE);
  m_bCorriendo = 0;
  // Each time the unit steps aside the count starts from zero; a value left over from an earlier
  // time would carry into the new one.
  m_iContadorApartarse = 0;
}

// The facing states start from where the unit stands.
void MotorPeaton::PasaAEncarando(int32_t eEstado) {
  // The caller chooses the state, and nothing checks that it is one of the facing ones; its row
  // decides the activity and the tick.
  SetEstadoInterno(eEstado);
  // Position and sector are taken together, because a new position paired with the sector of an
  // older point would describe a place that does not match. m_pBicho is dereferenced without a
  // test, so it must be set before this is called.
  m_ptActual.vPos = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  // The velocity of an earlier movement must not survive in the point, as the unit is about to
  // turn on the spot.
  m_ptActual.vVel = {0, 0};
}

// Arrival, one tick after: the resting pose of the activity, and a swimmer stops its stroke.
void MotorPeaton::TickPuntoAlcanzado() {
  // Row 0 has no tick, so this clears FL_ACTIVO and the method runs once per arrival. These four
  // steps are the same as in PasaASinHacerNada, and a change to how a unit goes idle has to be
  // made in both places.
  SetEstadoInterno(STIN_SIN_HACER_NADA);
  PonPoseQuietoActividad();
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
  // Reads the advance that was applied, which still tells how the unit was moving when it arrived.
  const int32_t a = m_peticion.iAvanceAplicado;
  // The closing sequence needs all three conditions: advance 39 or 40, the m_bTieneQuietoNadar
  // flag, and a unit that is not dying. With 39 and the flag set it is requested; with 38 the
  // resting pose set above stands alone. It comes after that pose so that the free sequence is the
  // last thing asked for.
  if ((a == 39 || a == 40) && m_bTieneQuietoNadar && !m_bPalmando) m_peticion.SetSecLibre(SEC_NADAR_A_QUIETO_NADAR);
}
