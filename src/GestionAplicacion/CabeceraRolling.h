#pragma once
// The five header lines of a rolling demo (.ROL) and of the recorder's state file, and the
// services the recorder and the player ask of the program (filled by src/Main at start-up, by
// tests with their own).
#include <cstdint>
#include <string>
#include <string_view>

struct TCabeceraRolling {
  char szNombreMision[260] = {};
  char szCarpetaMision[260] = {};
  int32_t iAncho = 0, iAlto = 0;
  uint8_t aCheats[5] = {};
  uint8_t uDificultad = 0;
  uint8_t uControlInterfaz = 0;
};

// The header as the recorder writes it (five CR LF lines).
std::string TextoCabeceraRolling(const TCabeceraRolling& c);

// Reads lines of a text held in memory; lines end with LF (a CR before it is dropped) and are
// cut to 511 characters.
class LectorLineasRolling {
 public:
  static constexpr size_t MAX_LINEA = 511;
  explicit LectorLineasRolling(std::string texto = {}) : m_Texto(std::move(texto)) {}
  // False at the end of the text; `linea` then is empty.
  bool Lee(std::string& linea);
  bool Fin() const { return m_uPos >= m_Texto.size(); }

 private:
  std::string m_Texto;
  size_t m_uPos = 0;
};

// Reads the five header lines. Names longer than 259 characters are cut; a display size outside
// 1..8192 or a missing number refuses the header (logged with `szFichero`). True when read.
bool LeeCabeceraRolling(LectorLineasRolling& lector, TCabeceraRolling& c, const char* szFichero);

// Up to n signed decimal numbers after the line's first word (or from its start when
// `bSaltaPalabra` is false); returns how many were read.
int32_t LeeNumerosRolling(std::string_view linea, bool bSaltaPalabra, int64_t* pNumeros, int32_t n);

// A null slot does nothing (reads leave their outputs as they were; no mission: -1 ticks).
struct TServiciosRolling {
  // The program's settings (display size, cheat switches) into / from a header.
  void (*fnGetAjustes)(TCabeceraRolling& c) = nullptr;
  void (*fnSetAjustes)(const TCabeceraRolling& c) = nullptr;
  // Moves the cursor sprite (the player's pointer events).
  void (*fnSetPosicionCursor)(int32_t x, int32_t y) = nullptr;
  // The pointer position in screen coordinates (quick save of a recording) and its restoration.
  void (*fnGetPosicionPuntero)(int32_t& x, int32_t& y) = nullptr;
  void (*fnSetPosicionPuntero)(int32_t x, int32_t y) = nullptr;
  // The running mission's tick count, -1 without a mission.
  int64_t (*fnTicksMision)() = nullptr;
  // A demo's WAV, played once.
  void (*fnPlayWav)(const char* szFichero) = nullptr;
  // Frame captures on or off, with the prefix of their names.
  void (*fnActivaCapturas)(bool bActivas, const char* szPrefijo) = nullptr;

  bool Completo() const {
    return fnGetAjustes && fnSetAjustes && fnSetPosicionCursor && fnGetPosicionPuntero && fnSetPosicionPuntero &&
           fnTicksMision && fnPlayWav && fnActivaCapturas;
  }
};
extern TServiciosRolling g_ServiciosRolling;

// An install name (relative or "\VELTA\...", see install_relative) as a host path inside the
// install directory; names that leave it are taken as they stand.
std::string RutaInstalacionRolling(std::string_view szNombre);
// True when the install name `szNombre` names a file inside OUTPUT (no "..", not absolute).
bool EnOutputRolling(std::string_view szNombre);
