/*
 * Buffers small field writes into blocks for the deflate encoder, and feeds stream bytes to the
 * inflate decoder as reads ask for them. When writing, the CRC and the encoder take the plain
 * bytes one staging block at a time, so the checksum is known only in Cierra, which puts it in the
 * four bytes Abre reserved. When reading, the stored value goes to the decoder, which compares it
 * itself. The callbacks use the kept stream pointer, so the stream must outlive the session.
 */
#include "Utils/Compresor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "Utils/Crc32.h"
#include "Utils/Deflate.h"

namespace {

constexpr size_t TAM_STAGING = 32768;

}  // namespace

// ---------------------------------------------------------------- CCompresor

CCompresor::CCompresor() = default;
// Defined here because unique_ptr needs the complete encoder type to delete it, and the header
// only forward-declares it.
CCompresor::~CCompresor() = default;

int32_t CCompresor::Abre(CStream* pStream) {
  m_pEncoder.reset();
  m_Staging.clear();
  m_bAbierto = false;
  m_bFalloEscritura = false;
  m_uCrc = 0;
  m_pStream = pStream;
  if (!pStream) {
    GLOG("ERR: CCompresor::Abre sin stream\n");
    return 1;
  }
  const uint8_t hueco[4] = {0, 0, 0, 0};
  // A failed write is remembered, not returned: Abre still succeeds and Cierra reports it.
  if (pStream->Escribe(hueco, 4) != 4) m_bFalloEscritura = true;
  m_Staging.reserve(TAM_STAGING);
  m_pEncoder = std::make_unique<velta::DeflateEncoder>([this](const uint8_t* d, size_t n) {
    return m_pStream->Escribe(d, static_cast<int32_t>(n)) == static_cast<int32_t>(n);
  });
  m_bAbierto = true;
  return 0;
}

void CCompresor::ComprimeStaging() {
  m_uCrc = velta::crc32_update(m_uCrc, m_Staging.data(), m_Staging.size());
  m_pEncoder->write(m_Staging.data(), m_Staging.size());
  m_Staging.clear();
}

void CCompresor::Escribe(const void* pDatos, int32_t n) {
  if (!m_bAbierto || n <= 0 || !pDatos) return;
  const auto* p = static_cast<const uint8_t*>(pDatos);
  size_t resto = static_cast<size_t>(n);
  // With 32000 bytes staged and n = 1000, 768 go in, the full block is compressed and emptied, and
  // the other 232 start the next one.
  while (resto) {
    const size_t k = std::min(resto, TAM_STAGING - m_Staging.size());
    m_Staging.insert(m_Staging.end(), p, p + k);
    p += k;
    resto -= k;
    if (m_Staging.size() == TAM_STAGING) ComprimeStaging();
  }
}

int32_t CCompresor::Cierra() {
  if (!m_bAbierto) return 1;
  m_bAbierto = false;
  // The rest must reach the encoder before finish, and finish must hand over its last bytes before
  // the seek, or compressed data would land on the header.
  ComprimeStaging();
  if (!m_pEncoder->finish()) m_bFalloEscritura = true;
  m_pEncoder.reset();
  std::vector<uint8_t>().swap(m_Staging);
  uint8_t crc[4];
  PonU32LE(crc, m_uCrc);
  m_pStream->Posiciona(0, CStream::POS_INICIO);
  if (m_pStream->Escribe(crc, 4) != 4) m_bFalloEscritura = true;
  GLOG("\nCRC = %x\n", m_uCrc);
  if (m_bFalloEscritura) {
    GLOG("ERR: No se ha podido escribir el fichero comprimido\n");
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- CDescompresor

CDescompresor::CDescompresor() = default;
CDescompresor::~CDescompresor() = default;

int32_t CDescompresor::Abre(CStream* pStream) {
  m_pDecoder.reset();
  m_pStream = pStream;
  // Stays an error until the setup is complete, so after an early return Lee delivers zeros and
  // Termina fails.
  m_bError = true;
  m_bPasadoFin = false;
  m_bFinInformado = false;
  if (!pStream) {
    GLOG("ERR: CDescompresor::Abre sin stream\n");
    return 1;
  }
  uint8_t crc[4];
  const int32_t tamano = pStream->DameTamano();
  if (tamano < 4 || pStream->Lee(crc, 4) != 4) {
    GLOG("ERR: Fichero comprimido demasiado corto (%d bytes)\n", tamano);
    return 1;
  }
  m_uCrcGuardado = LeeU32LE(crc);
  m_iRestantes = tamano - 4;
  m_pDecoder = std::make_unique<velta::InflateDecoder>(
      [this](uint8_t* d, size_t n) -> size_t {
        // Asks for no more than the compressed bytes left by the stream's size; 0 tells the
        // decoder that the input has ended.
        const int32_t pide = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(n), m_iRestantes));
        if (pide <= 0) return 0;
        const int32_t leidos = m_pStream->Lee(d, pide);
        if (leidos <= 0) return 0;
        m_iRestantes -= leidos;
        return static_cast<size_t>(std::min(leidos, pide));
      },
      m_uCrcGuardado);
  m_bError = false;
  return 0;
}

void CDescompresor::CompruebaEstado() {
  using Progress = velta::InflateDecoder::Progress;
  if (m_bError || m_bFinInformado || !m_pDecoder) return;
  if (m_pDecoder->status() == Progress::Error) {
    const char* motivo = m_pDecoder->error();
    if (!std::strcmp(motivo, "incomplete literal tree") || !std::strcmp(motivo, "incomplete distance tree"))
      std::fprintf(stderr, " %s\n", motivo);
    GLOG("ERR: Datos comprimidos defectuosos (%s) tras %llu bytes\n", motivo,
         static_cast<unsigned long long>(m_pDecoder->total_out()));
    m_bError = true;
  } else if (m_pDecoder->status() == Progress::Done) {
    GLOG("\nCRC = %x\n", m_pDecoder->crc());
    m_bFinInformado = true;
  }
}

int32_t CDescompresor::Lee(void* pBuffer, int32_t n) {
  if (n <= 0 || !pBuffer) return 0;
  int32_t leidos = 0;
  if (!m_bError && m_pDecoder) {
    leidos = static_cast<int32_t>(m_pDecoder->read(pBuffer, static_cast<size_t>(n)));
    CompruebaEstado();
  }
  if (leidos < n) {
    // For n = 10 with 6 bytes decoded, bytes 6 to 9 become zero and 6 is returned.
    std::memset(static_cast<uint8_t*>(pBuffer) + leidos, 0, static_cast<size_t>(n - leidos));
    if (!m_bError && !m_bPasadoFin) GLOG("WAR: Lectura mas alla del final de los datos comprimidos\n");
    m_bPasadoFin = true;
  }
  return leidos;
}

int32_t CDescompresor::Termina() {
  if (!m_bError && m_pDecoder) {
    uint8_t resto[4096];
    // A short read ends the loop: 10000 unread bytes take reads of 4096, 4096 and 1808. Calling
    // the decoder directly, not Lee, leaves m_bPasadoFin untouched.
    while (m_pDecoder->read(resto, sizeof resto) == sizeof resto) {
    }
    CompruebaEstado();
  }
  if (m_bError || !m_bFinInformado) {
    if (!m_bError) GLOG("ERR: Datos comprimidos defectuosos (sin final)\n");
    m_bError = true;
    return 1;
  }
  return 0;
}
