#pragma once
// The short saved game: the running mission's name and folder, the active viewer's short view and
// each unit's position record, DEFLATE-compressed behind the CRC-32 of the plain data. Loading it
// starts the mission again from its mission file and puts the units back.
//
// Plain data: a lead byte 0, char[260] mission name, char[260] mission folder, a length byte and
// the viewer's short state, then per unit a length byte m (non-zero), a 32-byte token and m bytes
// of state, and an end byte 0.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CJuego;

class GrabaCargaSencilla {
 public:
  static constexpr int32_t TAM_NOMBRE = 260;
  static constexpr int32_t TAM_TOKEN = 32;
  // The unit's record: x, y, z, angle, scenario.
  static constexpr int32_t TAM_ESTADO_BICHO = 20;
  // Plain data beyond this is refused (a small mission's file is a few kilobytes).
  static constexpr size_t TAM_MAXIMO = 16u << 20;

  explicit GrabaCargaSencilla(CJuego& juego) : m_Juego(juego) {}

  void Activa() { m_bActivo = 1; }
  void Desactiva() { m_bActivo = 0; }
  // 0, or 1 when the file cannot be written or no mission runs.
  int32_t Graba(const char* szFichero);
  // The start's result; 1 when the file cannot be read, is damaged or its CRC does not match.
  int32_t Carga(const char* szFichero);

  // The plain data of a file (CRC checked); empty on failure (logged).
  static std::vector<uint8_t> Descomprime(std::span<const uint8_t> fichero);
  // Walks the viewer state and the unit records of plain data from `uInicio` (after the two
  // names): the viewer state once, then each unit record of the right length with its
  // terminated token. Stops at the end byte, at the end of the data or at a cut record; records of
  // another length are skipped.
  using FnVista = void (*)(void* pCtx, std::span<const uint8_t> vista);
  using FnBicho = void (*)(void* pCtx, const char* szToken, const int32_t* pRegistro);
  static void RecorreEstados(std::span<const uint8_t> datos, size_t uInicio, void* pCtx, FnVista fnVista,
                             FnBicho fnBicho);
  // Applies them to the running mission.
  void AplicaEstados(std::span<const uint8_t> datos, size_t uInicio);

  uint8_t m_bActivo = 0;
  char m_szNombreMision[TAM_NOMBRE] = {};
  char m_szDirMision[TAM_NOMBRE] = {};

 private:
  std::vector<uint8_t> Serializa() const;

  CJuego& m_Juego;
};
