#pragma once
// What a scripted soldier perceived in one tick, reduced to one event of 42 ids, and the table of
// the ids' priorities and properties. A plain record copied by value.
#include <cstdint>

#include "Juego/Mundo/Reacciones.h"
#include "Juego/Unidades/Target.h"

class CBicho;
class CStreamGrabacarga;

enum TEventoPercepcion : int32_t {
  EV_NULO = 0,
  EV_VEB_GRUPO_ALIADOS = 1,
  EV_VEB_ALIADO = 2,
  EV_VEB_VENTANA_GRANADERO = 3,
  EV_VED_ALIADO = 4,
  EV_COL_ALIADO = 5,
  EV_VEB_HAB_ALIADO = 6,
  EV_VEB_ALIADO_ESPERA = 7,
  EV_VED_ALIADO_ESPERA = 8,
  EV_GOTO_POS = 9,
  EV_GRANADA_A_VENTANA = 10,
  EV_GRANADA_A_GRUPO = 11,
  EV_VEB_TIBURON = 12,
  EV_VEB_MORSA_AGRESIVA = 13,
  EV_LIMITE_BUSQUEDA_PISTAS = 14,
  EV_VEB_ALEMAN_DISP = 15,
  EV_VEB_ALEMAN_HERIDO = 16,
  EV_VED_ALEMAN_DISP = 17,
  EV_VED_ALEMAN_HERIDO = 18,
  EV_VEB_ALEMAN_APUN = 19,
  EV_VED_ALEMAN_APUN = 20,
  EV_OIR_DISPARO = 21,
  EV_OIR_EXPLOSION = 22,
  EV_OIR_MOVIMIENTO_PERSONA = 23,
  EV_OIR_CAER_CUERPO = 24,
  EV_OIR_ALARMA = 25,
  EV_VEB_CADAVER_RECIENTE = 26,
  EV_VEB_CADAVER_ANTIGUO = 27,
  EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO = 28,
  EV_VEB_TIO_EN_PELOTAS = 29,
  EV_OIR_GOLPE = 30,
  EV_VEB_CADAVER_RECIENTE_VISTO = 31,
  EV_VEB_CADAVER_ANTIGUO_VISTO = 32,
  EV_VEB_CHIVATAZO = 33,
  EV_VEB_PISADA = 34,
  EV_OIR_MUERTO_VISTO = 35,
  EV_VEB_HAB_ALIADO_VACIO = 36,
  EV_OIR_SENUELO = 37,
  EV_VEB_MISIONERO = 38,
  EV_VEB_NINO = 39,
  EV_VEB_PERRO = 40,
  EV_VEB_TABACO = 41,
};
constexpr int32_t NUM_EVENTOS_PERCEPCION = 42;

// Interest kinds: what the event is about.
enum TInteresPercepcion : int32_t {
  INTERES_NINGUNO = 0,
  INTERES_TARGET = 1,
  INTERES_DUMMY = 2,
  INTERES_POSICION = 3,
  INTERES_SONIDO = 4,
  INTERES_PISADA = 5,
};

// One row of the event table.
struct TFilaEventoPercepcion {
  int32_t iId;
  const char* szNombre;  // the debug name ("DESCONOCIDO" for some ids)
  int32_t iPrioridad;
  int32_t iInteres;
  uint8_t bAlarma;     // a rule of this id sets the alarm flag
  uint8_t bDerivado;   // handed to the reaction groups instead of queued
  uint16_t wPrincipal; // two main-group events take each other's place
  uint8_t bVolatil;    // a head already taken gives way to a different event
};

// The row of an id; null outside 0..41.
const TFilaEventoPercepcion* FilaEventoPercepcion(int32_t iId);
int32_t PrioridadEventoPercepcion(int32_t iId);
const char* NombreEventoPercepcion(int32_t iId);

// A reaction record's saved form: five words, a position, the emitter. false on failure.
bool GrabaCargaReaccion(bool bGraba, TInfoReaccion& r, CStreamGrabacarga* pStream);

struct TPisadaEvento {
  CBicho* pDueno = nullptr;
  float fAngulo = 0.0f;
  int32_t iValor = 0;
  int32_t iNumero = 0;
  TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
};

struct EventoPercepcion {
  EventoPercepcion() = default;

  int32_t GetPrioridad() const { return PrioridadEventoPercepcion(m_iId); }
  // Its saved form, field by field. An id outside 0..41 is refused. 0, or 1 on failure.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  int32_t m_iId = EV_NULO;
  int32_t m_iInteres = INTERES_NINGUNO;
  int32_t m_iRango = 0;
  TTarget m_Target;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  TPisadaEvento m_Pisada;
  TInfoReaccion m_Reaccion;
  CBicho* m_pAsociado = nullptr;
  uint8_t m_bDeGestorReacciones = 0;
  uint8_t m_bReemplazable = 0;
};
