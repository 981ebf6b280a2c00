/*
 * Decodes skeleton nodes and links from a stream into records that the caller provides. Init
 * stores the pointers and must succeed before Lee, which answers 1 without them. For nodes, the
 * version key selects a table row that tells which fields follow the value and position.
 */
#include "EngineGrafico/LectorEsqueleto.h"

#include <cstring>
#include <iterator>

#include "Base/Stream.h"

namespace {

// What each version stores per node after the value and the position.
struct VersionNodo {
  // A node takes 16 bytes with neither flag, 48 with the 32-byte name, and 52 with the extra word
  // as well.
  uint32_t uClave;
  bool bNombre, bExtra;
};
constexpr VersionNodo kVersionesEsqueleto[] = {{ClaveVersionEsqueleto("1010"), false, false},
                                      {ClaveVersionEsqueleto("1020"), true, false},
                                      {ClaveVersionEsqueleto("1030"), true, false},
                                      {ClaveVersionEsqueleto("1040"), true, true}};

// The fallback is the table's last row, so appending a row also changes how unknown keys are read.
const VersionNodo& BuscaVersionNodo(uint32_t clave) {
  for (const VersionNodo& v : kVersionesEsqueleto)
    if (v.uClave == clave) return v;
  return kVersionesEsqueleto[std::size(kVersionesEsqueleto) - 1];
}

// Building the value by shifts works on any host byte order: 10 27 00 00 gives 0x2710. A short
// read leaves `v` untouched.
bool LeeU32(CStream* s, uint32_t& v) {
  uint8_t b[4];
  if (s->Lee(b, 4) != 4) return false;
  v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

}  // namespace

int32_t LectorNodoEsqueleto::Init(CStream* pStream, TNodoEsqueleto* pNodo, float fEscala) {
  if (!pStream) return 2;
  if (!pNodo) return 3;
  m_pStream = pStream, m_pNodo = pNodo, m_fEscala = fEscala;
  return 0;
}

int32_t LectorNodoEsqueleto::Lee(uint32_t clave) {
  if (clave == 0 || !m_pStream || !m_pNodo) return 1;
  const VersionNodo& version = BuscaVersionNodo(clave);
  TNodoEsqueleto& n = *m_pNodo;
  int32_t resultado = 0;
  uint32_t xyz[3];
  if (!LeeU32(m_pStream, n.uValor)) {
    resultado = 4;
    n.x *= m_fEscala, n.y *= m_fEscala, n.z *= m_fEscala;
  } else if (LeeU32(m_pStream, xyz[0]) && LeeU32(m_pStream, xyz[1]) && LeeU32(m_pStream, xyz[2])) {
    float f[3];
    std::memcpy(f, xyz, sizeof f);
    n.x = f[0] * m_fEscala, n.y = f[1] * m_fEscala, n.z = f[2] * m_fEscala;
  } else {
    resultado = 5;  // the record's position is left as it was
  }
  n.szNombre[0] = '\0';
  if (version.bNombre) {
    // The name is read only after a complete value and position. Its last byte is then
    // overwritten, so 31 characters are usable.
    if (resultado == 0 && m_pStream->Lee(n.szNombre, sizeof n.szNombre) != int32_t(sizeof n.szNombre)) resultado = 7;
    n.szNombre[sizeof n.szNombre - 1] = '\0';
  }
  if (version.bExtra && resultado == 0) {
    // The word is consumed so that the stream stands at the next record; its value is dropped.
    const bool leido = LeeU32(m_pStream, n.uCero);
    n.uCero = 0;
    if (!leido) return 8;
  }
  return resultado;
}

int32_t LectorEnlaceEsqueleto::Init(CStream* pStream, TEnlaceEsqueleto* pEnlace) {
  if (!pStream) return 2;
  if (!pEnlace) return 3;
  m_pStream = pStream, m_pEnlace = pEnlace;
  return 0;
}

int32_t LectorEnlaceEsqueleto::Lee() {
  if (!m_pStream || !m_pEnlace) return 1;
  // Reading into locals first keeps the record unchanged when the second value is missing.
  uint32_t a, b;
  if (!LeeU32(m_pStream, a) || !LeeU32(m_pStream, b)) return 4;
  m_pEnlace->a = a, m_pEnlace->b = b;
  return 0;
}
