#pragma once
// The user order: a verb, a sub-kind word and an argument union whose shape the verb selects; the
// static verb table (the one wire and save format: argument kind per verb), the verb-to-action
// table and the action names by type id. Pointers are pointer-wide here, so the union is larger
// than the 44 bytes of the packed form; nothing saves or sends this record as raw bytes.
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CLadoSector;
class IBicho;
class CDummy;
class CLadoSector;
class Fachada;
class CCable;

enum TVerbo : int32_t {
  V_NULO = 0,
  V_DESENFUNDA_PISTOLA = 1,
  V_DESENFUNDA_PISTOLAS = 2,
  V_DESENFUNDA_RIFLE = 3,
  V_ENFUNDA_ARMA = 4,
  V_DISPARA_PISTOLA_A_BICHO = 5,
  V_DISPARA_PISTOLAS_A_BICHO = 6,
  V_DISPARA_RIFLE_A_BICHO = 7,
  V_DISPARA_PISTOLA_A_POSICION = 8,
  V_DISPARA_PISTOLAS_A_POSICION = 9,
  V_DISPARA_RIFLE_A_POSICION = 10,
  V_DISPARA_PISTOLA_A_DUMMY = 11,
  V_DISPARA_PISTOLAS_A_DUMMY = 12,
  V_DISPARA_RIFLE_A_DUMMY = 13,
  V_METE_MIRA_EN_VENTANA = 14,
  V_SACA_MIRA_DE_VENTANA = 15,
  V_APUNTA_A_DIRECCION = 16,
  V_ACUCHILLA = 17,
  V_VETE_A_PUNTO = 18,
  V_DEJA_DE_IR = 19,
  V_AVANZA_SEGUN_PAD = 20,
  V_AGACHATE = 21,
  V_LEVANTATE = 22,
  V_AGACHA_LEVANTA = 23,
  V_TELETRANSPORTATE_A_PUNTO = 24,
  V_MONTA_VEHICULO = 25,
  V_CONDUCE_A_PUNTO = 26,
  V_DEJA_DE_CONDUCIR = 27,
  V_SAL_DE_VEHICULO = 28,
  V_EMPIEZA_CONTROL_POR_TECLADO = 29,
  V_TERMINA_CONTROL_POR_TECLADO = 30,
  V_VEHICULO_DISPARA_BICHO = 31,
  V_VEHICULO_DISPARA_POSICION = 32,
  V_CONDUCE_SEGUN_TECLADO = 33,
  V_SALTA_ZODIAK = 34,
  V_MONTA_INTERIOR_VEHICULO = 35,
  V_SIENTATE_EN_CONDUCTOR = 36,
  V_SIENTATE_EN_ARTILLERO = 37,
  V_SAL_DE_ASIENTO_ARTILLERO = 38,
  V_SAL_POR_ESCOTILLA = 39,
  V_INTERIOR_EXTERIOR_VEHICULO = 40,
  V_USA_TRANSFER = 41,
  V_COGE_BICHO = 42,
  V_DEJA_DE_COGER = 43,
  V_SUELTA_BICHO_DESDE_INVENTARIO = 44,
  V_SUELTA_BICHO_DESDE_JUEGO = 45,
  V_ACTIVA_SENUELO = 46,
  V_DESACTIVA_SENUELO = 47,
  V_PON_SENUELO = 48,
  V_ESCALA_MURO = 49,
  V_SUBE_MURO = 50,
  V_BAJA_MURO = 51,
  V_PASA_OBJETO = 52,
  V_COLOCA_OBJETO = 53,
  V_USA_ESCALA = 54,
  V_USA_ACCESO_A_ESCALA = 55,
  V_PAUSA_ESCALADA = 56,
  V_SUBE_ESCALA = 57,
  V_BAJA_ESCALA = 58,
  V_ASOMATE_A_ESCALA = 59,
  V_COGE_CADAVER = 60,
  V_TIRA_MUERTO = 61,
  V_TIRA_MUERTO_A_POS = 62,
  V_ENTIERRA_MUERTO = 63,
  V_NADA_A_PUNTO = 64,
  V_SAL_DEL_AGUA_EN_PUNTO = 65,
  V_PARA_NADAR = 66,
  V_DISTRAE_A_BICHO = 67,
  V_DEJA_DE_DISTRAER = 68,
  V_VETE_A_PUNTO_DISTRAYENDO = 69,
  V_ORDENA_IR_A_PUNTO = 70,
  V_ORDENA_MIRAR = 71,
  V_SALTA_VALLA = 72,
  V_SUMERGETE = 73,
  V_EMERGE = 74,
  V_BUCEA_A_PUNTO = 75,
  V_EMERGE_A_ORILLA_EN_PUNTO = 76,
  V_PARA_BUCEAR = 77,
  V_BUCEA_SEGUN_TECLADO = 78,
  V_USA_TRANSFER_SUMERGIDO = 79,
  V_ENCARAMATE = 80,
  V_USA_ARMA_ESTATICA = 81,
  V_ARMA_ESTATICA_DISPARA_BICHO = 82,
  V_ARMA_ESTATICA_DISPARA_POSICION = 83,
  V_EXAMINA_BICHO = 84,
  V_DEJA_DE_EXAMINAR = 85,
  V_PEGATE_A_PARED = 86,
  V_VES_SOBRE_PARED = 87,
  V_CAMBIA_DE_PARED = 88,
  V_DESPEGATE_DE_PARED = 89,
  V_EMBORRACHA_BICHO = 90,
  V_DEJA_DE_EMBORRACHAR = 91,
  V_REPARA_VEHICULO = 92,
  V_USA_POSTE_CON_CABLE = 93,
  V_GOTO_INICIO_CABLE = 94,
  V_GOTO_FIN_CABLE = 95,
  V_DEJA_CABLE = 96,
  V_ASOMATE_A_TRANSFER_EN_CABLE = 97,
  V_CUELATE_POR_TRANSFER_DESDE_CABLE = 98,
  V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE = 99,
  V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE = 100,
  V_USA_POSTE = 101,
  V_SUBE_POSTE = 102,
  V_BAJA_POSTE = 103,
  V_LANZA_GRANADA = 104,
  V_LANZA_GRANADA_POR_VENTANA = 105,
  V_DETECTA_EXPLOSIVOS = 106,
  V_VETE_A_PUNTO_DETECTANDO = 107,
  V_GUARDA_DETECTOR = 108,
  V_ASOMATE_A_TRANSFER = 109,
  V_DEJA_DE_ASOMARTE = 110,
  V_CENTRA_VENTANA_DRAMATICA = 111,
  V_CUELATE_POR_TRANSFER_ASOMADO = 112,
  V_APUNTA_POR_TRANSFER = 113,
  V_APUNTA_RIFLE_POR_VENTANA = 114,
  V_DEJA_DE_APUNTAR_POR_TRANSFER = 115,
  V_DISPVENTANA_A_POSICION = 116,
  V_DISPVENTANA_A_BICHO = 117,
  V_DISPVENTANA_A_DUMMY = 118,
  V_SALTA_POR_TRANSFER = 119,
  V_DEJA_CANALON = 120,
  V_CUELATE_POR_TRANSFER_DESDE_CANALON = 121,
  V_ABRE_CAJA_FUERTE = 122,
  V_USA_TRAMPOLIN = 123,
  V_DEJA_DE_TIRARTE_DE_CABEZA = 124,
  V_ATIENDE_USUARIO = 125,
  V_VUELVE_A_SCRIPT = 126,
  V_SET_AP_DEPIE = 127,
  V_SET_AP_ARRODILLADO = 128,
  V_SET_AP_TUMBADO = 129,
  V_VIGILA_ZONA = 130,
  V_VIGILA_COMO_ESTES = 131,
  V_PONTE_DEPIE = 132,
  V_TUMBATE = 133,
  V_ARRODILLATE = 134,
  V_PARAPETATE_ABAJO = 135,
  V_PARAPETATE_DE_PIE = 136,
  V_VIGILA_EN_VENTANA = 137,
  V_DEJA_DE_VIGILAR_EN_VENTANA = 138,
  V_PONTE_EN_MODO_ATAQUE = 139,
  V_PONTE_EN_MODO_NO_ATAQUE = 140,
  V_GIRA_HACIA_POSICION = 141,
  V_DESAPOSTATE = 142,
  V_CURATE = 143,
  V_CURA_A_BICHO = 144,
  V_CURATE_DESDE_INVENTARIO = 145,
  V_CORTA_ALAMBRADA = 146,
  V_ABRE_CON_SOPLETE = 147,
  V_MANDA_QUE_TE_SIGA = 148,
  V_MANDA_QUE_ESPERE = 149,
  V_DISPARA_LANZALLAMAS = 150,
  V_DEJA_DISPARAR_LANZALLAMAS = 151,
  V_DESENFUNDA_LANZALLAMAS = 152,
  V_ENFUNDA_LANZALLAMAS = 153,
  V_DISPARA_BAZOOKA_A_BICHO = 154,
  V_DISPARA_BAZOOKA_A_DUMMY = 155,
  V_DISPARA_BAZOOKA_A_POSICION = 156,
  V_DESENFUNDA_BAZOOKA = 157,
  V_ENFUNDA_BAZOOKA = 158,
  V_MIRA_CON_PRISMATICOS = 159,
  V_GUARDA_PRISMATICOS = 160,
  V_CUELATE_POR_TRANSFER = 161,
  V_USA_SILBATO = 162,
  V_USA_ASCENSOR = 163,
  V_SUBE_ASCENSOR = 164,
  V_BAJA_ASCENSOR = 165,
  V_PON_BOMBA_ACT_EN_POSICION = 166,
  V_PON_BOMBA_TIEMPO_EN_POSICION = 167,
  V_PON_MINA_EN_POSICION = 168,
  V_PON_MINACONTRACARRO_EN_POSICION = 169,
  V_ACTIVA_BOMBA = 170,
  V_DESACTIVA_EXPLOSIVO = 171,
  V_FUERZA_CERRADURA = 172,
  V_ABRE_CON_LLAVE = 173,
  V_FUERZA_CAJA = 174,
  V_ROMPE_CUELLO = 175,
  V_USA_JERINGUILLA = 176,
  V_DESACTIVA_MINA_MARINA = 177,
  V_ESCONDETE = 178,
  V_SAL_DEL_ESCONDITE = 179,
  V_ENTIERRATE = 180,
  V_SAL_DEL_HOYO = 181,
  V_TREPA_PARED_CON_CABLE = 182,
  V_TREPA_PARED_CON_VALLA = 183,
  V_TREPA_PARED = 184,
  V_DEJA_DE_TREPAR = 185,
  V_MUEVETE_POR_PARED = 186,
  V_ASOMATE_A_TRANSFER_EN_PARED = 187,
  V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED = 188,
  V_CENTRA_VENTANA_DRAMATICA_EN_PARED = 189,
  V_CUELATE_POR_TRANSFER_EN_PARED = 190,
  V_SAL_DE_FACHADA = 191,
  V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED = 192,
  V_SUBE_POR_PARED = 193,
  V_BAJA_POR_PARED = 194,
  V_TREPA_SEGUN_PAD = 195,
  V_ATONTA = 196,
  V_ATONTA_CON_PORRA = 197,
  V_GOLPEA_PARED = 198,
  V_GOLPEA_FUERTE_PARED = 199,
  V_GOLPEA_PARED_DESDE_PARED = 200,
  V_GOLPEA_FUERTE_PARED_DESDE_PARED = 201,
  V_ABRE_CIERRA_PUERTA_INTERIOR = 202,
  V_LANZA_MOLOTOV = 203,
  V_USA_RADIO = 204,
  V_PEGATE_A_BICHO = 205,
  V_DESPEGATE_DE_BICHO = 206,
  V_ROBA = 207,
  V_EMPUJA = 208,
  V_LANZARCOMIDAPERRO = 209,
  V_USARCOMIDAPECES = 210,
  V_DESENFUNDA_ARPON = 211,
  V_DISPARA_ARPON_A_BICHO = 212,
  V_DISPARA_ARPON_A_POSICION = 213,
  V_DISPARA_ARPON_A_DUMMY = 214,
  V_ENFUNDA_ARPON = 215,
  V_LANZARTABACO = 216,
  V_TRANSPORTA_OBJETO = 217,
  V_USA_INTERRUPTOR = 218,
  V_DESENFUNDA_METRALLETA = 219,
  V_ENFUNDA_METRALLETA = 220,
  V_DISPARA_METRALLETA_A_BICHO = 221,
  V_DISPARA_METRALLETA_A_POSICION = 222,
  V_DISPARA_METRALLETA_A_DUMMY = 223,
  V_DEJA_ESCALA = 224,
  V_SACA_ESCALA_POR_VENTANA = 225,
  V_AMORDAZA = 226,
  V_DESENFUNDA_RIFLECORTO = 227,
  V_ENFUNDA_RIFLECORTO = 228,
  V_DISPARA_RIFLECORTO_A_BICHO = 229,
  V_DISPARA_RIFLECORTO_A_POSICION = 230,
  V_DISPARA_RIFLECORTO_A_DUMMY = 231,
  V_PON_CEPO = 232,
  V_EXCAVA_TRAMPA_FOSO = 233,
  V_RECUERDA_PUNTO_TRAMPA_CABLE = 234,
  V_TIENDE_TRAMPA_CABLE = 235,
  V_ANULA_TENDER_TRAMPA_CABLE = 236,
  V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE = 237,
  V_PONTE_TRAJENIEVE = 238,
  V_PONTE_TRAJE_BUZO = 239,
  V_PONTE_TRAJE_PRESO = 240,
  V_PONTE_VESTIDOTAMSIRA = 241,
  V_QUITAR_TRAJE = 242,
  V_USA_DISFRAZ_SOLDADO = 243,
  V_USA_DISFRAZ_PATRULLERO = 244,
  V_USA_DISFRAZ_CABO = 245,
  V_USA_DISFRAZ_OFICIAL = 246,
  V_USA_DISFRAZ_SOLDADONIEVE = 247,
  V_USA_DISFRAZ_PATRULLERONIEVE = 248,
  V_USA_DISFRAZ_CABONIEVE = 249,
  V_USA_DISFRAZ_OFICIALNIEVE = 250,
  V_QUITATE_DISFRAZ = 251,
  V_LIBERACHUSMA = 252,
  V_INTERROGA_A_BICHO = 253,
  V_DEJA_DE_INTERROGAR = 254,
  V_PREGUNTA_A_BICHO = 255,
  V_DESENFUNDA_TIRACHINAS = 256,
  V_ENFUNDA_TIRACHINAS = 257,
  V_DISPARA_TIRACHINAS_A_BICHO = 258,
  V_DISPARA_TIRACHINAS_A_POSICION = 259,
  V_DISPARA_TIRACHINAS_A_DUMMY = 260,
  V_USA_MUNECO = 261,
  V_SOPLETEA_BICHO = 262,
  V_APOSTAR_ALIADO = 263,
  V_ENCARAR_POSICION = 264,
  V_COME_DESDE_INVENTARIO = 265,
  V_DERRIBAR_PUERTA = 266,
};
constexpr int32_t NUM_VERBOS = 267;

struct TOrdenUsuario {
  TVerbo eVerbo = V_NULO;
  int32_t iSubtipo = 0;  // 1 asks to run
  union UArgumentos {
    uint8_t aBytes[64];                 // unused bytes stay 0
    IBicho* pBicho;                     // a unit (first word)
    TDescriptorPos pos;                 // a position
    struct {
      IBicho* pBicho;
      TDescriptorPos pos;
    } bichoPos;                         // a unit and a place
    TDescriptorPos aPos[2];             // two places (a climb point)
    IBicho* apBicho[2];                 // two units (drop a unit)
    int32_t aiValores[2];               // words (pad direction, viewer point, ask a unit)
    struct {
      IBicho* apBicho[2];
      TDescriptorPos pos;
    } dosBichosPos;                     // two units and a place (a trap's explosive)
    struct {
      IBicho* pBicho;
      int32_t iValor;
    } bichoValor;                       // a unit and a word (start by keys)
    CDummy* pDummy;                     // a unit's dummy (shots at a dummy)
    struct {
      IBicho* pValla;
      TDescriptorPos pos1;
      TDescriptorPos pos2;
      uint8_t b1;
      uint8_t b2;
    } InfoValla;                        // a fence jump: the fence, the near (1) and far (2) points, two flags
    struct {
      CLadoSector* pPared;
      TDescriptorPos pos;
    } InfoPared;                        // a wall side and the point by it
    struct {
      TDescriptorPos pos1;
      TDescriptorPos pos2;
      Fachada* pFachada;
    } InfoAccesoAFachada;               // climbing onto a facade
    struct {
      TDescriptorPos pos1;
      TDescriptorPos pos2;
      Fachada* pFachada;
      CCable* pCable;
    } InfoAccesoAFachadaDesdeCable;
    struct {
      TDescriptorPos pos1;
      TDescriptorPos pos2;              // its sector may be null
      Fachada* pFachada;
      IBicho* pValla;
    } InfoAccesoAFachadaDesdeValla;
    struct {
      IBicho* apBicho[3];
      int32_t aiValores[2];
      uint8_t b;
    } InfoObjeto;                       // pass (three units) or place (two units) an object
    struct {
      Fachada* pFachada;
      TDescriptorPos pos;
    } InfoMoversePorFachada;            // a facade and a point on it
  } u;

  TOrdenUsuario() { for (uint8_t& b : u.aBytes) b = 0; }
};

// A row of the verb table.
struct TFilaVerbo {
  const char* szNombre;
  int32_t iVerbo;               // row i holds i
  uint8_t bSubtipo;             // the sub-kind travels with the order
  int32_t iTipoArgumento;       // 0..20: the union's shape
  uint8_t bPermitirSectorNulo;  // a position packed without its sector
};

constexpr int32_t NUM_TIPOS_AU = 85;  // user-action type ids 0 (none) .. 84
constexpr int32_t NUM_TIPOS_ARGUMENTO = 21;

// The row of a verb; null outside 0..266.
const TFilaVerbo* GetFilaVerbo(int32_t iVerbo);
// The action type id of a verb (0: none); an invalid verb logs and answers 0.
int32_t BuscaAUPorVerbo(int32_t iVerbo);
// The type id of an action name, without case; an unknown name logs and answers 0.
int32_t BuscaIdAUPorToken(const char* szNombre);
// The action name of a type id ("" for 0); another value logs and answers null.
const char* GetNombreAU(int32_t iTipo);
// Whether the unit leaves the wall it is pressed against before an action starts with the verb.
bool VerboDespegaPared(int32_t iVerbo);
