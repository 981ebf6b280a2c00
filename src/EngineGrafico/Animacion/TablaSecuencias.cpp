/*
 * Allocates the array of sequence records, finds records by name or address, and edits their chain
 * links and loop bit in place. Name-based calls turn the name into an index through BuscaIndice
 * and then use the index-based overloads, which do the range check. Links are stored as indices
 * into the same array, so they mean something only until the next Asigna or Libera, which also
 * ends the life of record pointers handed out before.
 */
#include "EngineGrafico/Animacion/TablaSecuencias.h"

#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"

void GETablaSecuencias::Asigna(uint32_t n) {
  Libera();
  if (n == 0) return;
  m_pSecuencias.reset(new (std::nothrow) GESecuenciaAnimacion[n]);
  if (!m_pSecuencias) return;
  for (uint32_t i = 0; i < n; ++i) {
    // Overrides the −1 of the member initialisers: a new record links to sequence 0 in both
    // directions, not to none.
    m_pSecuencias[i].m_iSiguiente = 0;
    m_pSecuencias[i].m_iAnterior = 0;
  }
  // The count is set last, so a failed allocation leaves it at 0 and index checks refuse
  // everything.
  m_uNum = n;
}

void GETablaSecuencias::Libera() {
  m_pSecuencias.reset();
  m_uNum = 0;
}

// Linear search, so with duplicate names the lowest index wins. The comparison is bounded by the
// 32-byte name field.
int32_t GETablaSecuencias::BuscaIndice(const char* szNombre) const {
  if (!szNombre) return -1;
  for (uint32_t i = 0; i < m_uNum; ++i)
    if (IgualesSinCasoN(m_pSecuencias[i].m_szNombre, szNombre, sizeof m_pSecuencias[i].m_szNombre)) return int32_t(i);
  return -1;
}

GESecuenciaAnimacion* GETablaSecuencias::BuscaSecuencia(const char* szNombre) {
  const int32_t i = BuscaIndice(szNombre);
  return i < 0 ? nullptr : &m_pSecuencias[i];
}

const GESecuenciaAnimacion* GETablaSecuencias::BuscaSecuencia(const char* szNombre) const {
  const int32_t i = BuscaIndice(szNombre);
  return i < 0 ? nullptr : &m_pSecuencias[i];
}

// Works by address, not by name: a copy of a record held elsewhere gives −1, as does the address
// just past the last record.
int32_t GETablaSecuencias::IndiceDe(const GESecuenciaAnimacion* p) const {
  if (!p || !m_pSecuencias || p < m_pSecuencias.get() || p >= m_pSecuencias.get() + m_uNum) return -1;
  return int32_t(p - m_pSecuencias.get());
}

// Writes one direction only; the previous link of `siguiente` stays as it was and needs its own
// EncadenaAnterior call.
bool GETablaSecuencias::EncadenaSiguiente(int32_t indice, int32_t siguiente) {
  if (!EsIndice(indice) || !EsIndice(siguiente)) return false;
  m_pSecuencias[indice].m_iSiguiente = siguiente;
  return true;
}

bool GETablaSecuencias::EncadenaAnterior(int32_t indice, int32_t anterior) {
  if (!EsIndice(indice) || !EsIndice(anterior)) return false;
  m_pSecuencias[indice].m_iAnterior = anterior;
  return true;
}

bool GETablaSecuencias::SetLoop(int32_t indice, bool on) {
  if (!EsIndice(indice)) return false;
  uint32_t& f = m_pSecuencias[indice].m_uFlags;
  // Only the loop bit changes; FLAG_REBOTE and the other bits are kept.
  f = on ? (f | GESecuenciaAnimacion::FLAG_LOOP) : (f & ~GESecuenciaAnimacion::FLAG_LOOP);
  return true;
}

bool GETablaSecuencias::Encadena(const char* szNombre, const char* szOtro, bool bSiguiente) {
  // Both names are looked up before either is judged, so one call logs both when both are missing,
  // and no link is written then.
  const int32_t a = BuscaIndice(szNombre), b = BuscaIndice(szOtro);
  if (a < 0) GLOG("ERR: no se ha encontrado la secuencia: %s  al intentar encadenarla con otra\n", szNombre ? szNombre : "");
  if (b < 0) GLOG("ERR: no se ha encontrado la secuencia: %s  al intentar encadenarla a otra\n", szOtro ? szOtro : "");
  if (a < 0 || b < 0) return false;
  return bSiguiente ? EncadenaSiguiente(a, b) : EncadenaAnterior(a, b);
}

bool GETablaSecuencias::EncadenaSiguiente(const char* szNombre, const char* szSiguiente) {
  return Encadena(szNombre, szSiguiente, true);
}

bool GETablaSecuencias::EncadenaAnterior(const char* szNombre, const char* szAnterior) {
  return Encadena(szNombre, szAnterior, false);
}

bool GETablaSecuencias::SetLoop(const char* szNombre, bool on) {
  const int32_t i = BuscaIndice(szNombre);
  if (i < 0) {
    GLOG("ERR: no se ha encontrado la secuencia: %s  al intentar ponerle Loop.\n", szNombre ? szNombre : "");
    return false;
  }
  return SetLoop(i, on);
}
