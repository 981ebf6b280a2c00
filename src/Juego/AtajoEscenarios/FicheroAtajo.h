#pragma once
// The scenario thumbnail cache (".ATE", little-endian): version 2, the icon size 256 x 192, the
// record count, then per record the scenario's file name and name (each a 32-bit length counting
// its terminating zero, then the bytes), a palette of 256 RGB565 colours and 256 x 192 palette
// indexes, top row first. And the 8-bit BMP source pictures the icons are made from.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int32_t VER_FILE_ATE = 2;
constexpr int32_t TAMX_ICONITOS_ESC = 256;
constexpr int32_t TAMY_ICONITOS_ESC = 192;
constexpr size_t TAM_PALETA_ATE = 256 * 2;
constexpr size_t TAM_PIXELES_ATE = size_t(TAMX_ICONITOS_ESC) * size_t(TAMY_ICONITOS_ESC);
// A name's length with its terminator must stay below this.
constexpr uint32_t TAM_MAX_NOMBRE_ATE = 128;

struct TIconoAtajo {
  TIconoAtajo() = default;
  // The palette (256 little-endian RGB565 words) and the indexes as a file holds them, copied once.
  TIconoAtajo(const uint8_t* pPaleta, const uint8_t* pPixeles);
  uint16_t aPaleta[256] = {};
  std::vector<uint8_t> pixeles = std::vector<uint8_t>(TAM_PIXELES_ATE);
};

struct TRegistroAtajo {
  std::string sFichero;  // the scenario's file name without extension, or "EXTERIOR"
  std::string sNombre;
  TIconoAtajo icono;
};

// Why a file was refused (none when it was read).
enum class EErrorAtajo { ninguno, cabecera, version, ancho, alto, cuenta, corte, nombre_largo, nombre_vacio, faltan };

struct TLecturaAtajo {
  EErrorAtajo error = EErrorAtajo::ninguno;
  int32_t iValor = 0;    // the value refused (version, width, height, count)
  int32_t iNumFichero = 0;  // records the header announces
  std::vector<TRegistroAtajo> registros;
};

// Reads the bytes of a file. With the mission's scenario names, the records are matched to them
// in order: a record whose name equals the next scenario (without regard to case) becomes that
// scenario's, any other is skipped, and every scenario must be matched. Without names every
// record is read. Never reads past the bytes; a refusal says why.
TLecturaAtajo LeeAtajo(const uint8_t* pDatos, size_t uTam, const std::vector<std::string>* pEscenarios);
// The file's bytes for these records.
std::vector<uint8_t> EscribeAtajo(const std::vector<TRegistroAtajo>& registros);

// An 8-bit source picture: its palette (RGB565) and indexes, top row first.
struct TImagenAtajo {
  int32_t iAncho = 0, iAlto = 0;
  uint16_t aPaleta[256] = {};
  std::vector<uint8_t> pixeles;
};
// An uncompressed 8-bit BMP: false (the reason in the text) for anything else, a size or offset
// that does not fit the bytes, or a height that is not positive.
bool LeeBmpAtajo(const uint8_t* pDatos, size_t uTam, TImagenAtajo& imagen, std::string& sError);
// The blank picture of a missing or refused source: 256 x 192 of index 0, which is white.
TImagenAtajo ImagenAtajoEnBlanco();
// The icon's RGB565 pixels at a zoom-out of 1, 2, 4 or 8: every z-th pixel of every z-th row,
// (256 / z) x (192 / z) of them, row after row.
void IconoARgb565(const TIconoAtajo& icono, uint32_t uZoom, uint16_t* pDestino);
// The same one pixel at a time, whatever the processor offers (the reference of the vector path).
void IconoARgb565SinVectores(const TIconoAtajo& icono, uint32_t uZoom, uint16_t* pDestino);
// The ways of making an icon's pixels that this processor can run, the one IconoARgb565 takes
// first (tests compare them all). Each takes every zoom-out and gives the same bits.
struct TVarianteIconoAtajo {
  const char* szNombre;
  void (*pfConvierte)(const TIconoAtajo& icono, uint32_t uZoom, uint16_t* pDestino);
};
std::span<const TVarianteIconoAtajo> VariantesIconoAtajo();
// The icon of a picture: one scale for both axes (height / 192 when it is taller than wide, else
// width / 256), the darkest colour where the scaled icon leaves the picture.
TIconoAtajo HazIconoAtajo(const TImagenAtajo& imagen);
