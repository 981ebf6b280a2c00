#pragma once
// Byte streams handed out by the file system: a disk file or a read-only window on a pack entry.
// Streams obtained from CGestorFicheros are closed and deleted with CGestorFicheros::Close.
#include <cstdint>
#include <cstdio>
#include <memory>

class CPack;

class CStream {
 public:
  // Origins of Posiciona; any other value counts as from the start.
  static constexpr int32_t POS_ACTUAL = 0;
  static constexpr int32_t POS_INICIO = 1;
  static constexpr int32_t POS_FINAL = 2;
  // Opening modes: read, write (create or truncate), append.
  static constexpr int32_t MODO_LECTURA = 0;
  static constexpr int32_t MODO_ESCRITURA = 1;
  static constexpr int32_t MODO_ANADIR = 2;

  CStream() = default;
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;
  virtual ~CStream();

  // Bytes read (fewer at the end of the data, 0 past it).
  virtual int32_t Lee(void* pBuffer, int32_t n) = 0;
  // Bytes written; 0 when the stream cannot be written.
  virtual int32_t Escribe(const void* pBuffer, int32_t n);
  // One line without its terminator ("\r\n", "\n" or a lone "\r"), at most capacity - 1
  // characters and NUL; a longer line comes back in pieces on successive calls.
  virtual void LeeLinea(char* pBuffer, int32_t iCapacidad);
  // Writes the text and "\r\n" (disk streams only).
  virtual void EscribeLinea(const char* szTexto);
  virtual bool FinDeFichero() = 0;
  virtual int32_t Posiciona(int32_t iOffset, int32_t iOrigen) = 0;
  virtual int32_t DamePosicion() = 0;
  virtual int32_t DameTamano() = 0;
  // The run-time library file behind a disk stream; null otherwise.
  virtual FILE* DameFichero();
  virtual void Cierra();
  // Closes the stream; false when something written did not reach the file (a disk stream's
  // buffered bytes that could not be flushed, a failed close).
  virtual bool CierraComprobando();

  bool EstaAbierto() const { return m_bAbierto; }

 protected:
  bool m_bAbierto = false;
};

class CStreamDisco : public CStream {
 public:
  ~CStreamDisco() override;

  // 0 on success, 1 on failure (left closed). The path goes through host_path.
  int32_t Abre(const char* szRuta, int32_t iModo);

  int32_t Lee(void* pBuffer, int32_t n) override;
  int32_t Escribe(const void* pBuffer, int32_t n) override;
  void LeeLinea(char* pBuffer, int32_t iCapacidad) override;
  void EscribeLinea(const char* szTexto) override;
  bool FinDeFichero() override;
  int32_t Posiciona(int32_t iOffset, int32_t iOrigen) override;
  int32_t DamePosicion() override;
  int32_t DameTamano() override;
  FILE* DameFichero() override;
  void Cierra() override;
  bool CierraComprobando() override;

 private:
  FILE* m_pFichero = nullptr;
};

// A read-only window [offset, offset + size) of a pack file. The pack must outlive the stream.
// Reads go through a buffer of the stream's own, so that lines and small fields cost no pack
// read (and seek: streams share the pack's file) each.
class CStreamPack : public CStream {
 public:
  static constexpr int32_t TAM_BUFFER = 16 * 1024;

  CStreamPack();
  ~CStreamPack() override;
  int32_t Abre(CPack* pPack, int32_t iOffset, int32_t iTamano, int32_t iModo);

  int32_t Lee(void* pBuffer, int32_t n) override;
  void LeeLinea(char* pBuffer, int32_t iCapacidad) override;
  bool FinDeFichero() override;
  int32_t Posiciona(int32_t iOffset, int32_t iOrigen) override;
  int32_t DamePosicion() override;
  int32_t DameTamano() override;

 private:
  // Fills the buffer from the position on; false at the end of the readable data.
  bool Rellena();
  // Copies what the buffer holds at the position (at most n bytes) and advances; bytes copied.
  int32_t CopiaDelBuffer(unsigned char* pDestino, int32_t n);

  CPack* m_pPack = nullptr;
  int32_t m_iOffset = 0;
  int32_t m_iPosicion = 0;
  int32_t m_iTamano = 0;
  std::unique_ptr<unsigned char[]> m_pBuffer;  // TAM_BUFFER bytes once the stream reads
  int32_t m_iInicioBuffer = 0;                 // window position of the buffer's first byte
  int32_t m_iBytesBuffer = 0;                  // bytes the buffer holds
};
