/*
 * Totals the timings of the current play, inserts the record into a fixed list sorted from slowest
 * to fastest, and appends it to a ring of recent records. Scroll positions for both are clamped to
 * what is held.
 */
#include "EngineSonido/SEEstadisticasStatic.h"

#include <algorithm>


SEEstadisticasStatic::SEEstadisticasStatic() = default;

void SEEstadisticasStatic::Registra() {
  m_Actual.m_bValido = true;
  m_Actual.m_fTotal = 0;
  for (float t : m_Actual.m_fTiempos) m_Actual.m_fTotal += t;

  // Right after the last entry at least as slow; the 21st drops out.
  int pos = 0;
  while (pos < m_iCantTardones && m_Tardones[pos].registro.m_fTotal >= m_Actual.m_fTotal) ++pos;
  if (pos < CANT_TARDONES) {
    // Shifts from the end so nothing is overwritten early; in a full list, entry 19 is lost.
    for (int i = std::min(m_iCantTardones, CANT_TARDONES - 1); i > pos; --i) m_Tardones[i] = m_Tardones[i - 1];
    m_Tardones[pos] = EntradaTardon{-1, m_Actual};
    m_iCantTardones = std::min(m_iCantTardones + 1, CANT_TARDONES);
  }

  m_Historial[m_iSiguiente] = m_Actual;
  m_iSiguiente = (m_iSiguiente + 1) % CANT_HISTORIAL;
  // When full, the slot just written held the oldest record.
  if (m_iCantHistorial == CANT_HISTORIAL)
    m_iMasAntiguo = (m_iMasAntiguo + 1) % CANT_HISTORIAL;
  else
    ++m_iCantHistorial;
}

void SEEstadisticasStatic::SetInicioHistorial(int primero) {
  // With 25 records and 10 rows the start ranges from 0 to 15.
  m_iInicioHistorial = std::clamp(primero, 0, std::max(0, m_iCantHistorial - FILAS));
  m_bAutoScroll = false;
}

void SEEstadisticasStatic::SetInicioTardones(int primero) {
  m_iInicioTardones = std::clamp(primero, 0, std::max(0, m_iCantTardones - FILAS));
}

void SEEstadisticasStatic::DesplazaHistorial(int delta) { SetInicioHistorial(m_iInicioHistorial + delta); }
void SEEstadisticasStatic::DesplazaTardones(int delta) { SetInicioTardones(m_iInicioTardones + delta); }

void SEEstadisticasStatic::HistorialAlFinal() { SetInicioHistorial(m_iCantHistorial); }
