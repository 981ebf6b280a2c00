#pragma once
// The JPEG decoder's byte source and request, shared by the file and memory front ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Where the decoder's source manager takes its bytes from, 16384 at a time.
class FuenteJPEG {
 public:
  virtual ~FuenteJPEG() = default;
  // Up to n bytes into buffer; fewer only at the end.
  virtual size_t Lee(uint8_t* buffer, size_t n) = 0;
  // Back to the first byte; false when impossible.
  virtual bool Rebobina() = 0;
};

class FuenteJPEGMemoria final : public FuenteJPEG {
 public:
  explicit FuenteJPEGMemoria(std::span<const uint8_t> datos) : m_Datos(datos) {}
  size_t Lee(uint8_t* buffer, size_t n) override;
  bool Rebobina() override {
    m_uPos = 0;
    return true;
  }

 private:
  std::span<const uint8_t> m_Datos;
  size_t m_uPos = 0;
};

constexpr uint32_t JPEG_SIN_DITHER = 2;

struct PeticionJPEG {
  int32_t ancho = 0;            // out: the picture's width
  int32_t alto = 0;             // in: rows wanted (negative: written bottom up); out: the height
  uint16_t* pixels = nullptr;   // null: read the header only
  uint32_t flags = 0;
  FuenteJPEG* fuente = nullptr;
};

// 0 on success; 1 when the picture cannot be decoded (logged, never ends the process).
int DecodificaJPEG(PeticionJPEG& peticion);

// Both passes (size, then pixels) over a source; null on failure (logged with `nombre`).
std::unique_ptr<uint16_t[]> DecodificaJPEGDesde(FuenteJPEG& fuente, const char* nombre,
                                                int32_t* ancho, int32_t* alto);
