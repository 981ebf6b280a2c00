/*
 * Implements the disk stream over a C library FILE, which the object owns from Abre until it is
 * closed or destroyed. A null m_pFichero marks the closed state, and the methods test it first, so
 * calls on a closed stream return a neutral or failure value. Reads, writes and seeks share the
 * one file position.
 */
#include <cstring>

#include "Base/HostPath.h"
#include "Base/Stream.h"
#include "Base/Stream_local.h"

CStreamDisco::~CStreamDisco() { CStreamDisco::Cierra(); }

int32_t CStreamDisco::Abre(const char* szRuta, int32_t iModo) {
  static constexpr const char* MODOS[] = {"rb", "wb", "ab"};
  Cierra();
  if (!szRuta || iModo < 0 || iModo > 2) return 1;
  m_pFichero = std::fopen(host_path(szRuta).c_str(), MODOS[iModo]);
  if (!m_pFichero) return 1;
  m_bAbierto = true;
  return 0;
}

int32_t CStreamDisco::Lee(void* pBuffer, int32_t n) {
  if (!m_pFichero || !pBuffer || n <= 0) return 0;
  return static_cast<int32_t>(std::fread(pBuffer, 1, static_cast<size_t>(n), m_pFichero));
}

int32_t CStreamDisco::Escribe(const void* pBuffer, int32_t n) {
  if (!m_pFichero || !pBuffer || n <= 0) return 0;
  // The data goes out as a single block, so the result is all or nothing: a partial write returns
  // 0.
  return std::fwrite(pBuffer, static_cast<size_t>(n), 1, m_pFichero) == 1 ? n : 0;
}

void CStreamDisco::LeeLinea(char* pBuffer, int32_t iCapacidad) {
  if (!m_pFichero) {
    if (pBuffer && iCapacidad > 0) pBuffer[0] = '\0';
    return;
  }
  FILE* f = m_pFichero;
  // ungetc needs the byte itself, so the last one read is kept for the step back.
  int ultimo = -1;
  escanea_linea(
      pBuffer, iCapacidad, [f, &ultimo] { return ultimo = std::fgetc(f); },
      [f, &ultimo] { std::ungetc(ultimo, f); });
}

void CStreamDisco::EscribeLinea(const char* szTexto) {
  if (!m_pFichero) return;
  if (szTexto) std::fwrite(szTexto, 1, std::strlen(szTexto), m_pFichero);
  std::fwrite("\r\n", 1, 2, m_pFichero);
}

// feof turns true only after a read has hit the end, not on merely reaching the last byte.
bool CStreamDisco::FinDeFichero() { return !m_pFichero || std::feof(m_pFichero); }

int32_t CStreamDisco::Posiciona(int32_t iOffset, int32_t iOrigen) {
  if (!m_pFichero) return -1;
  int whence = iOrigen == POS_ACTUAL ? SEEK_CUR : iOrigen == POS_FINAL ? SEEK_END : SEEK_SET;
  return std::fseek(m_pFichero, iOffset, whence);
}

int32_t CStreamDisco::DamePosicion() {
  return m_pFichero ? static_cast<int32_t>(std::ftell(m_pFichero)) : -1;
}

int32_t CStreamDisco::DameTamano() {
  if (!m_pFichero) return -1;
  // Measures by seeking to the end, then restores the position so that the caller's next read is
  // unaffected.
  long actual = std::ftell(m_pFichero);
  std::fseek(m_pFichero, 0, SEEK_END);
  long tamano = std::ftell(m_pFichero);
  std::fseek(m_pFichero, actual, SEEK_SET);
  return static_cast<int32_t>(tamano);
}

FILE* CStreamDisco::DameFichero() { return m_pFichero; }

void CStreamDisco::Cierra() {
  if (m_pFichero) std::fclose(m_pFichero);
  m_pFichero = nullptr;
  m_bAbierto = false;
}

bool CStreamDisco::CierraComprobando() {
  if (!m_pFichero) return false;
  // The error mark must be read before fclose, after which the FILE may no longer be used.
  const bool bBien = !std::ferror(m_pFichero);
  const bool bCerrado = std::fclose(m_pFichero) == 0;
  m_pFichero = nullptr;
  m_bAbierto = false;
  return bBien && bCerrado;
}
