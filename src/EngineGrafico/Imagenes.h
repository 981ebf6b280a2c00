#pragma once
// Picture files: the BMP, PCX, IFF PBM and TGA readers behind one dispatcher, the BMP writer and
// the JPEG decoder.
//
// Reader contract (the four readers and CargaImagen): (file, pixels or null, palette of 768 bytes
// or null, out width, out height, out bits per pixel) -> 1 when the file is of the reader's
// format and was read, else 0. Every out argument may be null. With no pixels and no palette only
// the size is reported; the caller then allocates width x height x ((bits + 7) / 8) bytes and
// calls again. Pixels come row after row from the top, unpadded; palettes as 256 RGB triplets.
// The file readers reach disk files only (never the packs); the Decodifica* forms read a picture
// already in memory and never touch bytes outside it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

int LeeBMP(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits);
int LeePCX(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits);
int LeePBM(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits);
int LeeTGA(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho, int32_t* alto,
           int32_t* bits);
// Tries BMP, PCX, PBM and TGA in this order; 1 at the first that accepts the file.
int CargaImagen(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho,
                int32_t* alto, int32_t* bits);

using LectorImagenMemoria = int (*)(std::span<const uint8_t> datos, uint8_t* pixels,
                                    uint8_t* paleta, int32_t* ancho, int32_t* alto,
                                    int32_t* bits);
int DecodificaBMP(std::span<const uint8_t> datos, uint8_t* pixels, uint8_t* paleta,
                  int32_t* ancho, int32_t* alto, int32_t* bits);
int DecodificaPCX(std::span<const uint8_t> datos, uint8_t* pixels, uint8_t* paleta,
                  int32_t* ancho, int32_t* alto, int32_t* bits);
int DecodificaPBM(std::span<const uint8_t> datos, uint8_t* pixels, uint8_t* paleta,
                  int32_t* ancho, int32_t* alto, int32_t* bits);
int DecodificaTGA(std::span<const uint8_t> datos, uint8_t* pixels, uint8_t* paleta,
                  int32_t* ancho, int32_t* alto, int32_t* bits);
int DecodificaImagen(std::span<const uint8_t> datos, uint8_t* pixels, uint8_t* paleta,
                     int32_t* ancho, int32_t* alto, int32_t* bits);

// Largest picture any reader accepts: each side and the pixel count.
constexpr int32_t MAX_LADO_IMAGEN = 32768;
constexpr int64_t MAX_PIXELES_IMAGEN = int64_t{1} << 26;

// Writes a 24-bit bottom-up BMP of 8-bit (through `paleta`), 16-bit RGB565, 24- or 32-bit pixels.
// `paso` is the row stride in bytes (0 or less: width x bytes per pixel). 1, or 0 when the file
// cannot be created or the arguments are unusable.
int GrabaBMP(const char* fichero, const void* pixels, const uint8_t* paleta, int32_t ancho,
             int32_t alto, int32_t bits, int32_t paso);

// Decodes a JPEG picture of the file system into RGB565 pixels (width x height, rows from the
// top); null when it cannot be opened or decoded (logged).
std::unique_ptr<uint16_t[]> LeeJPEG(const char* fichero, int32_t* ancho, int32_t* alto);
// The same from bytes in memory.
std::unique_ptr<uint16_t[]> DecodificaJPEGMemoria(std::span<const uint8_t> datos, int32_t* ancho,
                                                  int32_t* alto);
