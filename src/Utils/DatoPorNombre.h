#pragma once
// A value of the global parameters' DATOS_POR_NOMBRE, found by its name. The place found is used
// only while the table still holds that name there: the table is read again in place on a mission
// restart, and made again at the same address on a new start, so neither its address nor a kept
// index says what it holds now. A name the table lacks answers the caller's default and is logged
// once for each load of the table. Main thread only.
#include <cstdint>

struct TDatoPorNombre;

class CDatoPorNombre {
 public:
  // szQuien names the reader in the log line; both texts must outlive the object.
  explicit CDatoPorNombre(const char* szNombre, const char* szQuien = "DATOS_POR_NOMBRE")
      : m_szNombre(szNombre), m_szQuien(szQuien) {}
  // An INT entry's value.
  int32_t Entero(int32_t iDefecto);
  // A FLOAT entry's value, or an INT one's as a float.
  float Real(float fDefecto);
  // The entry, or null (logged) without a table or when the table lacks the name.
  const TDatoPorNombre* Dato();
  const char* Nombre() const { return m_szNombre; }

 private:
  const TDatoPorNombre* Busca();
  void AvisaFalta(const char* szDefecto);

  const char* m_szNombre;
  const char* m_szQuien;
  int32_t m_iIndice = -1;
  uint32_t m_uCargaAvisada = 0;  // the table's load whose missing name was logged
};
