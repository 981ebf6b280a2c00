#pragma once
// The game parameters that the data fix for every mission, read once at start-up from
// "DATA\PARGLOBAL.DAT": network buffering, behaviour switches, weapon timings, the automatic-demo
// timer, the logical radio sounds and a table of named values found by name.
#include <cstdint>
#include <string>
#include <vector>

class CMsb;

enum : int32_t { TDPN_DESCONOCIDO = -1, TDPN_INT = 0, TDPN_FLOAT = 1, TDPN_STR = 2, TDPN_BOOL = 3 };

struct TDatoPorNombre {
  std::string sNombre;  // empty: an entry that could not be read (never found)
  int32_t iTipo = TDPN_DESCONOCIDO;
  int32_t iValor = 0;
  float fValor = 0.0f;
  std::string sValor;
  bool bValor = false;
};

struct TInfoRadio {
  uint32_t uCodigo = 0;  // four characters, the first in the highest byte
  int32_t iValor = 0;
};

class CParametrosGlobales {
 public:
  static constexpr const char* FICHERO = "PARGLOBAL.DAT";

  // Always 0: a missing file leaves every parameter 0 and the named-value table empty.
  int32_t Carga();
  // As Carga, from a document already loaded (the caller closes it); null is a missing file.
  int32_t CargaDe(const CMsb* pMsbRaiz);
  void Libera();
  // Index of the first named value with this name (case-insensitive), or -1.
  int32_t FindDatoPorNombre(const char* nombre) const;
  const TDatoPorNombre& GetDato(int32_t i) const { return m_aDatosPorNombre[static_cast<size_t>(i)]; }
  int32_t GetCantDatos() const { return static_cast<int32_t>(m_aDatosPorNombre.size()); }
  const std::vector<TInfoRadio>& GetInfoRadio() const { return m_aInfoRadio; }
  bool EstaCargado() const { return m_bCargado; }
  // Which load of a table this is, counted over every table from 1: a reader that kept something
  // of an earlier load (CDatoPorNombre) knows it for another; 0 before the first.
  uint32_t GetCarga() const { return m_uCarga; }

  int32_t m_iTicksColchonRedLocal = 0;
  int32_t m_iTicksColchonRedRemota = 0;
  bool m_bEsquivarPeatones = false;
  bool m_bTeatrillo = false;
  bool m_bAlemanesEscanean = false;
  bool m_bArmaVirtual = false;
  bool m_bUniformeVirtual = false;
  bool m_bACubierto = false;
  int32_t m_iTimerLanzarRollingDemo = 0;
  bool m_bMensajeMomentaneo = false;
  bool m_bInterfazConsolas = false;
  int32_t m_iPistolaTicksRecargando = 0;
  int32_t m_iRifleTicksRecargando = 0;
  int32_t m_iPistolaTicksApuntarCorto = 0;
  int32_t m_iPistolaTicksApuntarMedio = 0;
  int32_t m_iPistolaTicksApuntarLargo = 0;
  int32_t m_iRifleTicksApuntarCorto = 0;
  int32_t m_iRifleTicksApuntarMedio = 0;
  int32_t m_iRifleTicksApuntarLargo = 0;
  bool m_bScrollEnMargenes = false;

 private:
  void LeeSecciones(const CMsb* pMsbRaiz);
  void LeeRadio(const CMsb* pMsbRaiz);
  void LeeDatosPorNombre(const CMsb* pMsbRaiz);

  std::vector<TInfoRadio> m_aInfoRadio;
  std::vector<TDatoPorNombre> m_aDatosPorNombre;
  bool m_bCargado = false;
  uint32_t m_uCarga = 0;
};

extern CParametrosGlobales* g_pParametrosGlobales;
