#pragma once
// Growable NUL-terminated text: the macro expander's output, comment texts, re-serialised nodes.
#include <cstddef>
#include <cstdint>
#include <memory>

class CBufferTexto {
 public:
  static constexpr uint32_t TAM_BLOQUE = 4096;

  CBufferTexto() = default;
  CBufferTexto(const CBufferTexto&) = delete;
  CBufferTexto& operator=(const CBufferTexto&) = delete;

  // Drops the contents and starts over with an empty text of TAM_BLOQUE bytes.
  void Reset();
  // Enlarges the buffer keeping its contents; 1 when the allocation fails (buffer unchanged).
  int Crece();

  // Appending first grows the buffer; on allocation failure the data is dropped.
  void Anade(char c);
  void Anade(const char* datos, size_t n);
  void Anade(const char* texto);

  // Never null: an empty text before the first Reset.
  const char* GetTexto() const { return m_pBuffer ? m_pBuffer.get() : ""; }
  uint32_t GetLongitud() const { return m_uLongitud; }

 private:
  bool Reserva(size_t n);

  std::unique_ptr<char[]> m_pBuffer;
  uint32_t m_uCapacidad = 0;
  uint32_t m_uLongitud = 0;
};
