#pragma once
// CBufferBytes: a byte buffer with a read/write position, used for network messages and packed
// orders. Every access is bounds-checked: one that would pass the size sets a sticky error flag,
// reads zeros, writes nothing and leaves the position where it was.
#include <cstdint>

class CBufferBytes {
 public:
  enum EModo : int32_t {
    MODO_COPIA = 0,    // copy the source into new memory
    MODO_ADOPTA = 1,   // use the source (allocated with new uint8_t[]) and free it later
    MODO_NUEVO = 2,    // new memory, nothing written yet
    MODO_PRESTADO = 3  // use the source, not owned
  };

  CBufferBytes() = default;
  ~CBufferBytes() { Libera(); }
  CBufferBytes(const CBufferBytes&) = delete;
  CBufferBytes& operator=(const CBufferBytes&) = delete;

  // 0 on success, 1 when the buffer has no data afterwards. Clears the error flag.
  int Set(uint32_t n, const void* pFuente, int32_t iModo);
  // Copies n bytes at the position into pDestino (unless bSalta) and advances. With n = 0 it reads
  // the NUL-terminated string at the position, NUL included, into a destination of `tamDestino`
  // bytes, which a copied string needs (0, unknown, is refused with an assertion). A missing NUL
  // or a string too long for the destination is an error, and pDestino gets "".
  void Lee(void* pDestino, uint32_t n, bool bSalta = false, uint32_t tamDestino = 0);
  // The data at the position, then advances by n (n = 0: a NUL-terminated string). Out of range:
  // zeros (an empty string) for n up to 4096, null beyond.
  const uint8_t* LeePuntero(uint32_t n) {
    if (n == 0 || !m_pDatos || !Cabe(n)) return LeePunteroAparte(n);
    const uint8_t* p = m_pDatos + m_uPosicion;
    m_uPosicion += n;
    return p;
  }
  // Writes n bytes (n = 0: the string and its NUL); returns the new position.
  uint32_t Escribe(const void* pFuente, uint32_t n);
  void Libera();

  const uint8_t* GetDatos() const { return m_pDatos; }
  uint32_t GetTam() const { return m_uTam; }
  uint32_t GetPosicion() const { return m_uPosicion; }
  uint32_t GetUsado() const { return m_uUsado; }
  bool HayError() const { return m_bError; }

 private:
  // Length of the string at the position with its NUL; false when no NUL comes before the size.
  bool LongCadena(uint32_t& n) const;
  // LeePuntero of a string, or of what is not there.
  const uint8_t* LeePunteroAparte(uint32_t n);
  bool Cabe(uint32_t n) const { return n <= m_uTam - m_uPosicion; }

  uint8_t* m_pDatos = nullptr;
  uint32_t m_uTam = 0;
  uint32_t m_uPosicion = 0;
  uint32_t m_uUsado = 0;
  bool m_bPropio = false;
  bool m_bError = false;
};
