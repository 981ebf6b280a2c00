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

class SEEstadisticasStatic {
 public:
  static constexpr int CANT_HISTORIAL = 500;
  static constexpr int CANT_TARDONES = 20;
  static constexpr int FILAS = 10;

  SEEstadisticasStatic();

  // The record that the play in progress fills.
  TRegistroTiempos& Actual() { return m_Actual; }
  void NuevoActual() { m_Actual = TRegistroTiempos{}; }
  // Commits the current record to the history and, when slow enough, to the slowest list.
  void Registra();

  void Dibuja(GEContextoGrafico* context);
  void SetInicioHistorial(int primero);
  void SetInicioTardones(int primero);
  void DesplazaHistorial(int delta);
  void DesplazaTardones(int delta);
  void HistorialAlFinal();

  int CantHistorial() const { return m_iCantHistorial; }
  // i-th record held, oldest first.
  const TRegistroTiempos& Historial(int i) const {
    return m_Historial[(m_iMasAntiguo + i) % CANT_HISTORIAL];
  }
  int CantTardones() const { return m_iCantTardones; }
  const TRegistroTiempos& Tardon(int i) const { return m_Tardones[i].registro; }

  int m_iModo = 0;  // 0, 1 or 2: which break-down the table shows
  bool m_bAutoScroll = true;
  bool m_bGrafico = false;

 private:
  struct EntradaTardon {
    int32_t marca = -1;
    TRegistroTiempos registro;
  };
  TRegistroTiempos m_Actual;
  TRegistroTiempos m_Historial[CANT_HISTORIAL];
  int m_iMasAntiguo = 0, m_iSiguiente = 0, m_iCantHistorial = 0;
  EntradaTardon m_Tardones[CANT_TARDONES];
  int m_iCantTardones = 0;
  int m_iInicioHistorial = 0, m_iInicioTardones = 0;
};
