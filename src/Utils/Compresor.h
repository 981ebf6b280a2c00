#pragma once
// The short saved game: a compressed file is the CRC-32 of the uncompressed data (u32,
// little-endian) followed by raw DEFLATE data of dynamic-Huffman blocks.
//
// Use: Abre on a stream from CGestorFicheros::Open (for writing or reading, positioned at its
// start), Escribe or Lee for the fields, Cierra (compressor) or Termina (decompressor), then
// CGestorFicheros::Close. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class CStream;
namespace velta {
class DeflateEncoder;
class InflateDecoder;
}  // namespace velta

class CCompresor {
 public:
  CCompresor();
  ~CCompresor();
  CCompresor(const CCompresor&) = delete;
  CCompresor& operator=(const CCompresor&) = delete;

  // Drops a previous use, writes the 4-byte place of the CRC and starts compressing into the
  // stream (kept, not owned). 0; 1 for a null stream.
  int32_t Abre(CStream* pStream);
  // Adds n bytes; every 32 KiB staged are compressed.
  void Escribe(const void* pDatos, int32_t n);
  // Compresses the rest, ends the data, writes the CRC at offset 0 and logs it. 0 on success,
  // 1 when the stream did not take every byte (the file is then not a valid saved game).
  int32_t Cierra();

 private:
  void ComprimeStaging();

  bool m_bAbierto = false;
  bool m_bFalloEscritura = false;
  CStream* m_pStream = nullptr;
  std::vector<uint8_t> m_Staging;
  uint32_t m_uCrc = 0;
  std::unique_ptr<velta::DeflateEncoder> m_pEncoder;
};

class CDescompresor {
 public:
  CDescompresor();
  ~CDescompresor();
  CDescompresor(const CDescompresor&) = delete;
  CDescompresor& operator=(const CDescompresor&) = delete;

  // Reads the stored CRC and prepares to decompress the rest of the stream (kept, not owned).
  // 0; 1 (logged) for a null stream or one shorter than the CRC.
  int32_t Abre(CStream* pStream);
  // Delivers the next n decompressed bytes and returns n. On corrupt or truncated data, a CRC
  // that does not match at the end, or a read past the end of the data, it logs the error once,
  // returns fewer bytes (zeroing the rest of the buffer), sets HayError and every later call
  // returns 0: the loader must refuse the file.
  int32_t Lee(void* pBuffer, int32_t n);
  // Decodes whatever the caller did not read and checks the CRC: 0 when the compressed data is
  // whole and sound, 1 (logged) otherwise. Loaders call it after their last field.
  int32_t Termina();

  // Any failure: damaged data, or a read past the end of the data (a reader expecting more than
  // the file holds).
  bool HayError() const { return m_bError || m_bPasadoFin; }

 private:
  void CompruebaEstado();

  CStream* m_pStream = nullptr;
  int64_t m_iRestantes = 0;  // compressed bytes not yet read from the stream
  uint32_t m_uCrcGuardado = 0;
  bool m_bError = false;     // damaged data (or no usable stream)
  bool m_bPasadoFin = false;
  bool m_bFinInformado = false;
  std::unique_ptr<velta::InflateDecoder> m_pDecoder;
};
