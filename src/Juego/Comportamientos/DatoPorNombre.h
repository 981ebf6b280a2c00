#pragma once
// A tuning value of the global parameters' DATOS_POR_NOMBRE, found by name and its place kept
// while it still holds that name; a missing entry is logged once per table and answers the given
// default.
#include <cstdint>

class CParametrosGlobales;

class CDatoPorNombre {
 public:
  explicit CDatoPorNombre(const char* szNombre) : m_szNombre(szNombre) {}
  int32_t Entero(int32_t iDefecto);

 private:
  const char* m_szNombre;
  const CParametrosGlobales* m_pTabla = nullptr;  // the table the index belongs to
  int32_t m_iIndice = -1;
  bool m_bAvisado = false;
};
