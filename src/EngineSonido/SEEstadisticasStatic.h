#pragma once
// Timing of static plays for the developers: a ring of the latest records and the slowest 20.
#include <cstdint>

class GEContextoGrafico;

// Duration slots of one record, in milliseconds.
enum ETiempoStatic : int {
  TS_PREPARACION,
  TS_CREA_BUFFER,
  TS_COPIA_PCM,
  TS_PLAY,
  TS_INSERCION_LISTA,
  TS_QUERY,
  TS_CREA_EVENTO,
  TS_SET_NOTIF,
  TS_ELECCION_VARIANTE,
  TS_BUSCA_CANAL,
  TS_GESTOR,
  TS_SET_VOLUMEN,
  TS_SET_PAN,
  TS_SET_FRECUENCIA,
  TS_RESERVA,
  TS_NUM_TIEMPOS
};

struct TRegistroTiempos {
  float m_fTiempos[TS_NUM_TIEMPOS] = {};
  float m_fTotal = 0;
  int32_t m_iVueltaPrograma = 0;
  uint32_t m_uCodigo = 0;
  float m_fPan = 0, m_fVolumen = 0, m_fFrecuencia = 0;
  bool m_bValido = false;
};
