/*
 * Looks up a named value in the global parameter table and falls back to the caller's default when
 * it is absent. The accessors go through Busca, which tries the remembered index before searching,
 * and report a miss through AvisaFalta.
 */
#include "Utils/DatoPorNombre.h"

#include <cstdio>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Utils/ParametrosGlobales.h"

// The kept index counts only while it is in range and names the value.
const TDatoPorNombre* CDatoPorNombre::Busca() {
  const CParametrosGlobales* t = g_pParametrosGlobales;
  if (!t) return nullptr;
  const bool bVigente = m_iIndice >= 0 && m_iIndice < t->GetCantDatos() &&
                        IgualesSinCaso(t->GetDato(m_iIndice).sNombre.c_str(), m_szNombre);
  // A failed search leaves a negative index, so the next call searches again and can find the name
  // after a reload.
  if (!bVigente) m_iIndice = t->FindDatoPorNombre(m_szNombre);
  return m_iIndice >= 0 ? &t->GetDato(m_iIndice) : nullptr;
}

void CDatoPorNombre::AvisaFalta(const char* szDefecto) {
  // Loads count from 1: without a loaded table there is nothing to say.
  const uint32_t uCarga = g_pParametrosGlobales ? g_pParametrosGlobales->GetCarga() : 0;
  // The mark starts at 0, so having no table ends here too. A name missing from load 2 is logged
  // once, and again if load 3 lacks it.
  if (uCarga == m_uCargaAvisada) return;
  m_uCargaAvisada = uCarga;
  GLOG("ERR: %s: falta el dato %s en PARGLOBAL.DAT; se usa %s\n", m_szQuien, m_szNombre, szDefecto);
}

const TDatoPorNombre* CDatoPorNombre::Dato() {
  const TDatoPorNombre* d = Busca();
  if (!d) AvisaFalta("el valor por defecto");
  return d;
}

int32_t CDatoPorNombre::Entero(int32_t iDefecto) {
  if (const TDatoPorNombre* d = Busca()) return d->iValor;
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", static_cast<int>(iDefecto));
  AvisaFalta(sz);
  return iDefecto;
}

float CDatoPorNombre::Real(float fDefecto) {
  if (const TDatoPorNombre* d = Busca()) return d->iTipo == TDPN_INT ? static_cast<float>(d->iValor) : d->fValor;
  char sz[32];
  std::snprintf(sz, sizeof sz, "%g", static_cast<double>(fDefecto));
  AvisaFalta(sz);
  return fDefecto;
}
