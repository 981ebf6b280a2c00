#pragma once
// A fixed-size block of a saved record, walked field by field in both directions: saving packs
// the fields little-endian with their padding zeroed, loading unpacks them from the bytes read.
// The block itself is one GrabaCargaCampo of its whole size.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Base/BytesLE.h"
#include "Base/Vectores.h"
#include "Utils/GrabaCarga.h"

class CBloqueCampos {
 public:
  CBloqueCampos(bool bGraba, size_t nTam) : m_bGraba(bGraba), m_Bytes(nTam, 0) {}

  // Loading: reads the whole block before the fields are unpacked. 0 on success.
  int32_t Lee(CStreamGrabacarga* pStream) {
    return GrabaCargaCampo(pStream, 0, m_Bytes.data(), static_cast<int32_t>(m_Bytes.size()));
  }
  // Saving: writes the packed block (the cursor must have reached its end). 0 on success.
  int32_t Escribe(CStreamGrabacarga* pStream) {
    if (m_iCursor != m_Bytes.size()) return 1;
    return GrabaCargaCampo(pStream, 1, m_Bytes.data(), static_cast<int32_t>(m_Bytes.size()));
  }
  bool Completo() const { return m_iCursor == m_Bytes.size(); }

  void U8(uint8_t& v) { Crudo(&v, 1); }
  void I32(int32_t& v) { Entero(reinterpret_cast<uint32_t&>(v)); }
  void U32(uint32_t& v) { Entero(v); }
  void F32(float& v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    Entero(u);
    std::memcpy(&v, &u, 4);
  }
  void V3(TVector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Texto(char* sz, size_t n) {
    Crudo(sz, n);
    if (!m_bGraba && n) sz[n - 1] = '\0';
  }
  // Padding: zero when saving, skipped when loading.
  void Relleno(size_t n) {
    if (m_iCursor + n <= m_Bytes.size()) m_iCursor += n;
  }

 private:
  void Entero(uint32_t& v) {
    uint8_t b[4];
    PonU32LE(b, v);
    Crudo(b, 4);
    if (!m_bGraba) v = LeeU32LE(b);
  }
  void Crudo(void* p, size_t n) {
    if (m_iCursor + n > m_Bytes.size()) {
      m_iCursor = m_Bytes.size() + 1;  // overrun: never complete
      return;
    }
    if (m_bGraba)
      std::memcpy(m_Bytes.data() + m_iCursor, p, n);
    else
      std::memcpy(p, m_Bytes.data() + m_iCursor, n);
    m_iCursor += n;
  }

  bool m_bGraba;
  std::vector<uint8_t> m_Bytes;
  size_t m_iCursor = 0;
};
