/*
 * Supplies the defaults for streams that cannot be written and have no disk file, and reads lines
 * one byte at a time through the derived class's Lee and Posiciona.
 */
#include "Base/Stream.h"

#include "Base/Stream_local.h"

CStream::~CStream() { m_bAbierto = false; }

int32_t CStream::Escribe(const void*, int32_t) { return 0; }

void CStream::LeeLinea(char* pBuffer, int32_t iCapacidad) {
  escanea_linea(
      pBuffer, iCapacidad,
      [this] {
        unsigned char b;
        return Lee(&b, 1) == 1 ? static_cast<int>(b) : -1;
      },
      [this] { Posiciona(-1, POS_ACTUAL); });
}

void CStream::EscribeLinea(const char*) {}

FILE* CStream::DameFichero() { return nullptr; }

void CStream::Cierra() { m_bAbierto = false; }

bool CStream::CierraComprobando() {
  Cierra();
  return true;
}
