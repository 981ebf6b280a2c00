#pragma once
// The sound list: maps four-character sound codes to their WAV variants (SONIDOS.LIS), loads a
// sound's variants on first use and picks one at random for every play, never the same one twice
// in a row. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineSonido/SEDatosWave.h"
#include "Utils/Aleatorio.h"

class GEContextoGrafico;

constexpr uint32_t SE_LONG_MAX_NOMBRE = 35;  // characters of a variant or stream name
constexpr uint32_t SE_LONG_MAX_DIRECTORIO = 259;

// Packs four characters big-endian, the first one in the top byte.
constexpr uint32_t SECodigo(const char (&t)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(t[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(t[3]));
}

struct SERegistroSonido {
  uint32_t m_uCodigo = 0;
  uint32_t m_uCantCargadas = 0;
  std::vector<std::unique_ptr<SEDatosWave>> m_Cargadas;
  std::vector<std::string> m_Nombres;  // file names without extension, in file order
  int32_t m_iUltimaEleccion = -1;
};

class SEGestorDatosSonido {
 public:
  static constexpr int CANT_CUBETAS = 16;

  SEGestorDatosSonido();
  ~SEGestorDatosSonido();
  SEGestorDatosSonido(const SEGestorDatosSonido&) = delete;
  SEGestorDatosSonido& operator=(const SEGestorDatosSonido&) = delete;

  // Reads "SONIDOS.LIS" from the sound directory. 0, or 1 when the list cannot be opened.
  int Init(const char* dirSonidos, const char* dirStream);
  void SetDirectorio(const char* dir);
  void SetDirectorioStream(const char* dir);
  const std::string& Directorio() const { return m_szDirectorio; }
  const std::string& DirectorioStream() const { return m_szDirectorioStream; }

  // The variant to play now (loaded first when needed); null for an unregistered code (logged)
  // or a sound none of whose variants loads.
  SEDatosWave* GetWave(uint32_t codigo);
  void Precarga(uint32_t codigo);
  SERegistroSonido* Busca(uint32_t codigo);
  // Name of the sound's first variant; null when the code is not registered or has no names.
  const char* GetNombre(uint32_t codigo);
  // Registers a sound like a record of the list (names are checked the same way).
  void Registra(uint32_t codigo, const std::vector<std::string>& nombres);
  void DescargaTodo();

  int Dump(GEContextoGrafico* context, int fila);

  bool EstaInicializado() const { return m_bInicializado; }
  uint32_t CantCargados() const { return m_uCantCargados; }
  uint32_t CantRegistrados() const { return m_uCantRegistrados; }
  // Parses a list text (the body of Init).
  void Analiza(std::string_view texto);

 private:
  void Libera();
  SERegistroSonido* BuscaSinLog(uint32_t codigo);
  void Carga(SERegistroSonido& s);
  void RegistraNombres(uint32_t codigo, std::vector<std::string> nombres);

  std::vector<std::unique_ptr<SERegistroSonido>> m_Cubetas[CANT_CUBETAS];
  std::string m_szDirectorio;
  std::string m_szDirectorioStream;
  uint32_t m_uCantCargados = 0;
  uint32_t m_uCantRegistrados = 0;
  CAleatorio m_Aleatorio;
  bool m_bInicializado = false;
};

// The program's sound list, set by the start-up with the other sound managers; null without
// sound (callers test it).
extern SEGestorDatosSonido* g_pGestorDatosSonido;
