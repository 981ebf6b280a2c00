// The picture dispatcher and what the readers share: size limits and reading disk files.
#include <cstdio>
#include <memory>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Imagenes_local.h"

namespace imagenes {

namespace {
// 256 << 20 is 268,435,456 bytes, which still fits a 32-bit long.
constexpr long MAX_TAM_FICHERO = 256L << 20;
// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct CierraFichero {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

// The sides are tested before the product, so the product is at most 2^30. A picture of 32768 x
// 2048 is exactly 2^26 pixels and passes; 32768 x 2049 does not.
bool TamanoValido(int64_t ancho, int64_t alto) {
  return ancho > 0 && alto > 0 && ancho <= MAX_LADO_IMAGEN && alto <= MAX_LADO_IMAGEN &&
         ancho * alto <= MAX_PIXELES_IMAGEN;
}

// An empty file succeeds and leaves `datos` empty. After a short read the vector keeps the full
// size, so its content counts only when the answer is true.
bool LeeFicheroDisco(const char* fichero, std::vector<uint8_t>& datos) {
  if (!fichero) return false;
  std::unique_ptr<std::FILE, CierraFichero> f(std::fopen(host_path(fichero).c_str(), "rb"));
  if (!f) return false;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  const long tam = std::ftell(f.get());
  if (tam < 0 || tam > MAX_TAM_FICHERO) {
    GLOG("ERR: Imagen: tamano de fichero no valido: %s\n", fichero);
    return false;
  }
  std::rewind(f.get());
  datos.resize(size_t(tam));
  return std::fread(datos.data(), 1, datos.size(), f.get()) == datos.size();
}

}  // namespace imagenes

int DecodificaImagen(std::span<const uint8_t> datos, uint8_t* pixels, uint8_t* paleta,
                     int32_t* ancho, int32_t* alto, int32_t* bits) {
  static constexpr LectorImagenMemoria kLectores[] = {DecodificaBMP, DecodificaPCX, DecodificaPBM,
                                                      DecodificaTGA};
  for (LectorImagenMemoria lector : kLectores)
    if (lector(datos, pixels, paleta, ancho, alto, bits)) return 1;
  return 0;
}

// The file's bytes live only for this call, so asking for the size first and the pixels afterwards
// reads the file twice.
int CargaImagen(const char* fichero, uint8_t* pixels, uint8_t* paleta, int32_t* ancho,
                int32_t* alto, int32_t* bits) {
  std::vector<uint8_t> datos;
  if (!imagenes::LeeFicheroDisco(fichero, datos)) return 0;
  return DecodificaImagen(datos, pixels, paleta, ancho, alto, bits);
}
