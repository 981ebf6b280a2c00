/*
 * Defines the shared component-service table and the guarded sequence lookup, which needs both a
 * name and a filled slot.
 */
#include "Juego/Unidades/ServiciosComponentes.h"

TServiciosComponentes g_ServiciosComponentes;

int32_t BuscaSecuenciaGlobal(const char* szNombre, bool bReporta) {
  if (!szNombre || !szNombre[0] || !g_ServiciosComponentes.fnBuscaSecuencia) return -1;
  return g_ServiciosComponentes.fnBuscaSecuencia(szNombre, bReporta);
}
