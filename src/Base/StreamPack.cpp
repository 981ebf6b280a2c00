#include <algorithm>
#include <vector>

#include "Base/Pack.h"
#include "Base/Stream.h"
#include "Base/Stream_local.h"

int32_t CStreamPack::Abre(CPack* pPack, int32_t iOffset, int32_t iTamano, int32_t) {
  Cierra();
  m_pPack = pPack;
  m_iOffset = iOffset;
  m_iTamano = iTamano;
  m_iPosicion = 0;
  m_bAbierto = true;
  return 0;
}

int32_t CStreamPack::Lee(void* pBuffer, int32_t n) {
  if (!m_pPack || !pBuffer || n <= 0 || m_iPosicion >= m_iTamano) return 0;
  n = std::min(n, m_iTamano - m_iPosicion);
  int32_t leidos = m_pPack->LeeEn(m_iOffset + m_iPosicion, pBuffer, n);
  m_iPosicion += leidos;
  return leidos;
}

// Reads ahead one block (capacity + 1 bytes covers the longest line, its terminator and the
// byte after a "\r") instead of one pack read per byte, then keeps only what the line used.
void CStreamPack::LeeLinea(char* pBuffer, int32_t iCapacidad) {
  if (!pBuffer || iCapacidad <= 0) return;
  int64_t queda = m_pPack && m_iPosicion < m_iTamano ? m_iTamano - m_iPosicion : 0;
  size_t bloque = static_cast<size_t>(std::min<int64_t>(queda, int64_t{iCapacidad} + 1));
  unsigned char local[1024];
  std::vector<unsigned char> grande;
  unsigned char* datos = local;
  if (bloque > sizeof local) {
    grande.resize(bloque);
    datos = grande.data();
  }
  if (bloque) bloque = static_cast<size_t>(Lee(datos, static_cast<int32_t>(bloque)));
  int32_t inicio = m_iPosicion - static_cast<int32_t>(bloque);
  size_t usado = 0;
  escanea_linea(
      pBuffer, iCapacidad, [&] { return usado < bloque ? static_cast<int>(datos[usado++]) : -1; },
      [&] { --usado; });
  m_iPosicion = inicio + static_cast<int32_t>(usado);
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
