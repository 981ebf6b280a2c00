/*
 * Answers a named tuning value from the global parameter table, remembering its index and
 * searching again only when the table or the name at that index no longer matches.
 */
#include "Juego/Comportamientos/DatoPorNombre.h"

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Utils/ParametrosGlobales.h"

int32_t CDatoPorNombre::Entero(int32_t iDefecto) {
  const CParametrosGlobales* t = g_pParametrosGlobales;
  if (!t) return iDefecto;
  // Kept while it still names the value: a table read again may hold other values.
  const bool bVigente = t == m_pTabla && m_iIndice >= 0 && m_iIndice < t->GetCantDatos() &&
                        IgualesSinCaso(t->GetDato(m_iIndice).sNombre.c_str(), m_szNombre);
  if (!bVigente) {
    // A different table earns its own warning; a repeated search in the same one stays quiet.
    if (t != m_pTabla) m_bAvisado = false;
    m_pTabla = t;
    m_iIndice = t->FindDatoPorNombre(m_szNombre);
  }
  if (m_iIndice < 0 || m_iIndice >= t->GetCantDatos()) {
    if (!m_bAvisado) GLOG("ERR: Falta el dato %s en DATOS_POR_NOMBRE de PARGLOBAL.DAT\n", m_szNombre);
    m_bAvisado = true;
    return iDefecto;
  }
  return t->GetDato(m_iIndice).iValor;
}
