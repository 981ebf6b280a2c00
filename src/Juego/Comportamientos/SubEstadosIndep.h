#pragma once
// What the independent reactions of a German script soldier share: the cursor bits each reaction
// grants its unit and, for each of the 108 sub-states, how the head moves, the perception event
// whose priority becomes the attention level, and the events the sub-state ignores.
#include <cstdint>

enum TEstadoIndepAleman : int32_t {
  STI_NULO = 0, STI_DISPARANDO, STI_DISPARANDO_MATA, STI_DISTRAIDO, STI_ATENDIENDO_ALEMAN_ATONTADO,
  STI_ATENDIENDO_VICTIMA, STI_ATENDIENDO_CADAVER, STI_ATENDIENDO_ENEMIGO_AGACHADO, STI_FRANCOTIRADOR_GOTO_POS,
  STI_GRANADERO_ATACA_ENEMIGO_VENTANA, STI_GRANADERO_ATACA_GRUPO, STI_DISPARANDO_QUIETO, STI_ATENDIENDO_HAB,
  STI_ATENDIENDO_HAB_VACIO, STI_ATENDIENDO_PISADAS, STI_ATENDIENDO_YENDO_A_SONIDO,
  STI_ATENDIENDO_ENCARANDO_SONIDO, STI_ATENDIENDO_SENUELO, STI_ATENDIENDO_NINO, STI_ATENDIENDO_NINO_VISTO,
  STI_ATENDIENDO_MISIONERO, STI_ATENDIENDO_EXPLOSION, STI_ATENDIENDO_DISPARO, STI_DISPARANDO_VIGIA,
  STI_DISPARANDO_FRANCOTIRADOR, STI_ATENDIENDO_PERRO, STI_ATENDIENDO_TABACO, STI_ARTILLERO_ESTANDO_EN_CANON,
  STI_ARTILLERO_VOLVIENDO_A_CANON, STI_CONDUCTOR_ARMA_ESTATICA, STI_ALEMAN_IR_PUNTOS,
  STI_ALEMAN_DORMILON_DURMIENDO, STI_ATENDIENDO_ENEMIGO_FACIL, NUM_ESTADOS_INDEP
};
// The kill order's sub-states.
enum : int32_t { SSTI_DIM_ENCARANDO = 20, SSTI_DIM_DISPARADOR = 21 };
// The sub-states of the grenadier attacking a window.
enum : int32_t {
  SSTI_GAV_YENDO = 37, SSTI_GAV_LANZANDO, SSTI_GAV_ESPERA_TRAS_LANZAR, SSTI_GAV_MIRANDO_ALREDEDOR, SSTI_GAV_REMATA_FAENA
};
// The sub-states of the grenadier attacking a group.
enum : int32_t { SSTI_GAG_YENDO = 42, SSTI_GAG_LANZANDO, SSTI_GAG_ESPERA_TRAS_LANZAR, SSTI_GAG_MIRANDO_ALREDEDOR };
// The sub-states of the noise, explosion and shot reactions.
enum : int32_t {
  SSTI_AYS_ENCARANDO = 57, SSTI_AYS_YENDO_HASTA_SONIDO, SSTI_AYS_MIRANDO_FIJO, SSTI_AYS_MIRANDO_LADOS,
  SSTI_AES_ENCARANDO, SSTI_AES_MIRANDO_FIJO,
  SSTI_ATE_YENDO_HASTA_EXPLOSION = 74, SSTI_ATE_MIRANDO_ALREDEDOR, SSTI_ATE_MIRANDO_FIJO,
  SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, SSTI_ATD_MIRANDO_ALREDEDOR, SSTI_ATD_MIRANDO_FIJO
};
// The sub-states of the hidden shooter and of the footprints.
enum : int32_t { SSTI_AEA_YENDO = 33, SSTI_AEA_MIRANDO_ALREDEDOR = 34 };
enum : int32_t { SSTI_ATP_YENDO_HASTA_PISADA = 53, SSTI_ATP_MIRANDO_LADOS, SSTI_ATP_ENCARANDO, SSTI_ATP_BUSCANDO };
// The sub-states of the sniper sent to a place and of the lookout directing fire.
enum : int32_t { SSTI_FGP_YENDO = 35, SSTI_FGP_MIRANDO_ALREDEDOR = 36 };
enum : int32_t { SSTI_DIV_ENCARANDO = 80, SSTI_DIV_MIRANDO_FIJO, SSTI_DIV_DISPARANDO };
// The sub-states of the cannon gunner and of the static weapon's operator.
enum : int32_t {
  SSTI_AVC_ARTILLERO_YENDO_A_CANON = 88, SSTI_AVC_ARTILLERO_GIRANDO_CANON, SSTI_AVC_ARTILLERO_ENTRANDO_EN_CANON,
  SSTI_CAE_YENDO_A_ARMA, SSTI_CAE_HACIENDO_NADA, SSTI_CAE_ENCARANDO_ENEMIGO, SSTI_CAE_DISPARANDO,
  SSTI_CAE_ESPERANDO_TRAS_DISPARO, SSTI_CAE_BUSCANDO_ENEMIGO, SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL,
  SSTI_CAE_GIRANDO_HACIA_SONIDO
};
// The sub-states of the point visits and of the sleeper.
enum : int32_t {
  SSTI_AIP_YENDO_A_PUNTO = 99, SSTI_AIP_MIRANDO_ALREDEDOR, SSTI_ADD_IR_A_LA_CAMA, SSTI_ADD_DURMIENDO,
  SSTI_ADD_DESPERTANDO, SSTI_ADD_YENDO_ORIGEN_SONIDO, SSTI_ADD_MIRANDO_ALREDEDOR
};
constexpr int32_t NUM_SUBESTADOS_INDEP = 108;
// Overhead icons the reactions show (0 to 20 are the aiming progress).
enum : int32_t { ICONO_ENEMIGO = 21, ICONO_BUSCANDO = 22, ICONO_ATENCION = 23, ICONO_DORMIDO = 25 };

// Head modes of a sub-state.
enum : int32_t { CABEZA_ESCANEA = 1, CABEZA_LIBRE = 2, CABEZA_IGUAL = 3 };

struct TFilaSubEstadoIndep {
  int32_t iCabeza;
  int32_t iEventoAtendido;       // its priority is the attention level
  const int32_t* pIgnorados;     // ids ending with 0
};

// The row of a sub-state; null outside 0..107.
const TFilaSubEstadoIndep* FilaSubEstadoIndep(int32_t eSubEstado);
// The FL_CUR bits of a reaction; 0 outside 0..32.
uint32_t MascaraCursorEstadoIndep(int32_t eEstadoIndep);
