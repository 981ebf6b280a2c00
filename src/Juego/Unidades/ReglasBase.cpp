/*
 * Saves and loads the common part of mission operations and conditions, which derived classes
 * extend with their own data. Each record opens with the valid byte and stops there if it is zero.
 * Otherwise the byte comes again, followed in a condition by its check mode, latch and counters.
 */
#include "Juego/Unidades/ReglasBase.h"

#include "Utils/GrabaCarga.h"

namespace {

int32_t GrabaCargaValido(bool bGraba, uint8_t& bValido, CStreamGrabacarga* pStream) {
  return GrabaCargaCampo(pStream, bGraba, &bValido, 1) != 0 ? 1 : 0;
}

}  // namespace

int32_t COperacionIntendencia::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (GrabaCargaValido(bGraba, m_bValido, pStream) != 0) return 1;
  // An operation that never initialised is its one valid byte.
  if (!m_bValido) return 0;
  return GrabaCargaValido(bGraba, m_bValido, pStream);
}

void CCondicionIntendencia::ResetBase() {
  m_bSoloHastaPrimerTrue = 0;
  m_bNegada = 0;
  m_bEnganchada = 0;
  m_iTicksParaTrue = 1;
  m_iTicksTrue = 0;
  m_bUltimoResultado = 0;
}

namespace {

// Four flag bytes, two 4-byte integers and the last result: 4 + 8 + 1.
constexpr int32_t kTamParteBase = 13;

// Lowest byte first whatever the machine: 0x01020304 is stored as 04 03 02 01.
void PonInt32(uint8_t* p, int32_t i) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(static_cast<uint32_t>(i) >> (8 * k));
}

int32_t LeeInt32(const uint8_t* p) {
  uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(p[k]) << (8 * k);
  return static_cast<int32_t>(u);
}

}  // namespace

int32_t CCondicionIntendencia::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) ResetBase();
  if (GrabaCargaValido(bGraba, m_bValido, pStream) != 0) return 1;
  if (!m_bValido) return 0;
  uint8_t b[kTamParteBase] = {m_bValido, m_bSoloHastaPrimerTrue, m_bNegada, m_bEnganchada};
  PonInt32(b + 4, m_iTicksParaTrue);
  PonInt32(b + 8, m_iTicksTrue);
  b[12] = m_bUltimoResultado;
  if (GrabaCargaCampo(pStream, bGraba, b, kTamParteBase) != 0) {
    // The first byte had marked the condition valid, so a cut record must take that back.
    m_bValido = 0;
    return 1;
  }
  if (bGraba) return 0;
  // The second copy of the valid byte is the one that stays after a load.
  m_bValido = b[0];
  m_bSoloHastaPrimerTrue = b[1];
  m_bNegada = b[2];
  m_bEnganchada = b[3];
  m_iTicksParaTrue = LeeInt32(b + 4);
  m_iTicksTrue = LeeInt32(b + 8);
  m_bUltimoResultado = b[12];
  return 0;
}
