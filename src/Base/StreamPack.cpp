/*
 * Reads a window of a pack file through a buffer that is allocated on first use. m_iPosicion is
 * relative to the window, and m_iInicioBuffer and m_iBytesBuffer say which part of the window the
 * buffer holds. Seeking moves only the position; the next read checks whether the buffer still
 * covers it and refills if not.
 */
#include <algorithm>
#include <cstring>

#include "Base/Pack.h"
#include "Base/Stream.h"
#include "Base/Stream_local.h"

CStreamPack::CStreamPack() = default;
CStreamPack::~CStreamPack() = default;

int32_t CStreamPack::Abre(CPack* pPack, int32_t iOffset, int32_t iTamano, int32_t) {
  Cierra();
  m_pPack = pPack;
  m_iOffset = iOffset;
  m_iTamano = iTamano;
  m_iPosicion = 0;
  // Bytes buffered from an earlier window must not be served for this one; the allocation itself
  // is kept.
  m_iInicioBuffer = m_iBytesBuffer = 0;
  m_bAbierto = true;
  return 0;
}

bool CStreamPack::Rellena() {
  m_iInicioBuffer = m_iPosicion;
  m_iBytesBuffer = 0;
  if (!m_pPack || m_iPosicion >= m_iTamano) return false;
  if (!m_pBuffer) m_pBuffer = std::make_unique<unsigned char[]>(TAM_BUFFER);
  const int32_t n = std::min(TAM_BUFFER, m_iTamano - m_iPosicion);
  m_iBytesBuffer = std::max(m_pPack->LeeEn(m_iOffset + m_iPosicion, m_pBuffer.get(), n), 0);
  return m_iBytesBuffer > 0;
}

int32_t CStreamPack::CopiaDelBuffer(unsigned char* pDestino, int32_t n) {
  const int64_t desde = int64_t{m_iPosicion} - m_iInicioBuffer;
  if (desde < 0 || desde >= m_iBytesBuffer) return 0;
  // With 100 bytes buffered from position 200 and the position at 270, at most 30 bytes are
  // copied.
  const int32_t k = std::min(n, m_iBytesBuffer - static_cast<int32_t>(desde));
  std::memcpy(pDestino, m_pBuffer.get() + desde, static_cast<size_t>(k));
  m_iPosicion += k;
  return k;
}

int32_t CStreamPack::Lee(void* pBuffer, int32_t n) {
  if (!m_pPack || !pBuffer || n <= 0 || m_iPosicion >= m_iTamano) return 0;
  n = std::min(n, m_iTamano - m_iPosicion);
  auto* pDestino = static_cast<unsigned char*>(pBuffer);
  int32_t hechos = CopiaDelBuffer(pDestino, n);
  if (hechos == n) return n;
  // This also guarantees that the rest of a smaller read fits in one refill. The buffer is left as
  // it was, since its start and size still describe its contents.
  if (n - hechos >= TAM_BUFFER) {  // large reads skip the buffer
    int32_t leidos = std::max(m_pPack->LeeEn(m_iOffset + m_iPosicion, pDestino + hechos, n - hechos), 0);
    m_iPosicion += leidos;
    return hechos + leidos;
  }
  if (Rellena()) hechos += CopiaDelBuffer(pDestino + hechos, n - hechos);
  return hechos;
}

void CStreamPack::LeeLinea(char* pBuffer, int32_t iCapacidad) {
  escanea_linea(
      pBuffer, iCapacidad,
      [this] {
        int64_t i = int64_t{m_iPosicion} - m_iInicioBuffer;
        if (i < 0 || i >= m_iBytesBuffer) {
          if (!Rellena()) return -1;
          i = 0;
        }
        ++m_iPosicion;
        return static_cast<int>(m_pBuffer[static_cast<size_t>(i)]);
      },
      [this] { --m_iPosicion; });
}

bool CStreamPack::FinDeFichero() { return m_iPosicion == m_iTamano; }

int32_t CStreamPack::Posiciona(int32_t iOffset, int32_t iOrigen) {
  int64_t pos = m_iPosicion;
  if (iOrigen == POS_ACTUAL)
    pos += iOffset;
  else if (iOrigen == POS_FINAL)
    pos = int64_t{m_iTamano} + iOffset;
  else if (iOrigen == POS_INICIO)
    pos = iOffset;
  m_iPosicion = static_cast<int32_t>(std::clamp<int64_t>(pos, 0, m_iTamano));
  return 0;
}

int32_t CStreamPack::DamePosicion() { return m_iPosicion; }

int32_t CStreamPack::DameTamano() { return m_iTamano; }
