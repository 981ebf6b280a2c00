#pragma once
// The streams a saved game passes through: every class's grabacarga writes its fields to one
// or reads them back from one, in the same order.
//
// A memory stream goes to a file as its envelope: "SAVT", the byte count (u32), the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class CStream;

class CStreamGrabacarga {
 public:
  CStreamGrabacarga() = default;
  CStreamGrabacarga(const CStreamGrabacarga&) = delete;
  CStreamGrabacarga& operator=(const CStreamGrabacarga&) = delete;
  virtual ~CStreamGrabacarga();

  // Reads n bytes: 0 when all of them came, 1 otherwise (the error flag is then set).
  virtual int32_t Lee(void* pBuffer, int32_t n) = 0;
  // Appends n bytes: 0 when written, 1 otherwise (the error flag is then set).
  virtual int32_t Escribe(const void* pBuffer, int32_t n) = 0;

  // What the field primitives call: Lee and Escribe with the same results, but the bytes that
  // fit the stream's window (see m_pCursor) are copied here, without a call; a save moves most
  // of its fields a few bytes at a time.
  int32_t LeeCampo(void* pBuffer, int32_t n) {
    if (n > 0 && pBuffer && n <= m_pFin - m_pCursor) {
      // The cursor moves first: the copy could alias it, and would make the compiler load it again.
      const uint8_t* c = m_pCursor;
      m_pCursor += n;
      std::memcpy(pBuffer, c, static_cast<size_t>(n));
      return 0;
    }
    return Lee(pBuffer, n);
  }
  int32_t EscribeCampo(const void* pBuffer, int32_t n) {
    if (n > 0 && pBuffer && n <= m_pFin - m_pCursor) {
      uint8_t* c = m_pCursor;
      m_pCursor += n;
      std::memcpy(c, pBuffer, static_cast<size_t>(n));
      return 0;
    }
    return Escribe(pBuffer, n);
  }

  // A fixed stretch moved in one go: the next n bytes of the window (a reader's unread bytes, a
  // writer's room) are taken whole and the cursor moves past them. Null, with nothing moved,
  // when the window holds fewer; the caller then goes through LeeCampo/EscribeCampo.
  uint8_t* TomaVentana(int32_t n) {
    if (n < 0 || n > m_pFin - m_pCursor) return nullptr;
    uint8_t* p = m_pCursor;
    m_pCursor += n;
    return p;
  }
  // A reader's next n unread bytes, left unread; null when the window holds fewer, and always
  // for a writer (its window is room, not data).
  const uint8_t* MiraVentana(int32_t n) const {
    if (!m_bLectura || n < 0 || n > m_pFin - m_pCursor) return nullptr;
    return m_pCursor;
  }

  // Sticky: a short read, a failed write or a refused field. A loader that finds it set after
  // its last field refuses the saved game.
  bool HayError() const { return m_bError; }
  void MarcaError() { m_bError = true; }

  // Bytes a reader can still take: loaders check a stored count against it before they
  // allocate. Writing streams answer SIZE_MAX (no limit).
  virtual size_t DameRestantes() const = 0;

 protected:
  // The window of a memory stream: a reader's unread bytes, or a writer's room before it must
  // grow. Both null (an empty window) for streams that move every byte through Lee/Escribe.
  uint8_t* m_pCursor = nullptr;
  uint8_t* m_pFin = nullptr;
  bool m_bLectura = false;  // the window holds bytes to read
  bool m_bError = false;
};

class CStreamLecturaMemoria : public CStreamGrabacarga {
 public:
  CStreamLecturaMemoria() { m_bLectura = true; }
  ~CStreamLecturaMemoria() override;

  // Copies min(n, what is left); reading past the end copies what is left, leaves the rest of
  // the buffer unchanged, and fails.
  int32_t Lee(void* pBuffer, int32_t n) override;
  // Reading stream: writing is a mistake; nothing is written.
  int32_t Escribe(const void* pBuffer, int32_t n) override;

  // Frees the buffer and reads an envelope from the file stream. 0 on success (a size of 0
  // leaves the buffer empty); 1 (logged, buffer empty) for another magic, a size larger than
  // what the file holds after it, or a short read. Also clears the error flag on success.
  int32_t CargaDeFichero(CStream* pStream);

  size_t DameTamano() const { return m_uTamano; }
  size_t DameRestantes() const override { return static_cast<size_t>(m_pFin - m_pCursor); }

 private:
  void Libera();

  std::unique_ptr<uint8_t[]> m_pBuffer;  // the window runs from the cursor to its end
  size_t m_uTamano = 0;
};

class CStreamEscrituraMemoria : public CStreamGrabacarga {
 public:
  // The saved game uses 0x100000 and 0x80000. A growth step of 0 or less, or a negative size,
  // is refused (logged): the stream then has no buffer and every write fails.
  // The memory itself may be the block the previous writer gave back (see Escribe).
  CStreamEscrituraMemoria(int32_t iTamInicial, int32_t iPaso);
  // Gives its block back for the next writer.
  ~CStreamEscrituraMemoria() override;

  // Writing stream: reading is a mistake; nothing is read.
  int32_t Lee(void* pBuffer, int32_t n) override;
  // When the bytes do not fit, the buffer grows by the step, or by step * (n / step + 1) when n
  // exceeds the step; without a buffer nothing is written. The capacity follows those steps; a
  // block is allocated (and the bytes copied) only when the capacity outgrows the block in hand.
  int32_t Escribe(const void* pBuffer, int32_t n) override;

  // Writes the envelope. 1 (nothing written) for a null stream or a stream in error (its
  // contents are incomplete); 1 when the file did not take every byte; else 0.
  int32_t GrabaEnFichero(CStream* pStream);

  const uint8_t* DameDatos() const { return m_pBuffer.get(); }
  size_t DameTamano() const { return static_cast<size_t>(m_pCursor - m_pBuffer.get()); }
  size_t DameCapacidad() const { return m_uCapacidad; }
  size_t DameRestantes() const override { return SIZE_MAX; }

 private:
  // Makes room for un more bytes; 0 on success, 1 (logged, error set) when memory runs out.
  int32_t Crece(size_t un);

  // The window runs from the end of the bytes written to the capacity.
  std::unique_ptr<uint8_t[]> m_pBuffer;
  size_t m_uCapacidad = 0;
  size_t m_uTamBloque = 0;  // bytes m_pBuffer holds (at least the capacity)
  int32_t m_iPaso = 0;
};
