#pragma once
// Field-by-field little-endian transfer of saved records: one object writes or reads, each call
// moves one field, and the first short read or write fails every later call.
#include <cstdint>
#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Vectores.h"
#include "Utils/StreamGrabacarga.h"

class CCampoGrabacarga {
 public:
  CCampoGrabacarga(bool bGraba, CStreamGrabacarga* pStream) : m_bGraba(bGraba), m_pStream(pStream) {}

  bool Graba() const { return m_bGraba; }
  bool Bien() const { return m_bBien; }
  size_t Restantes() const { return m_pStream ? m_pStream->DameRestantes() : 0; }

  void Bytes(void* p, int32_t n) {
    if (!m_bBien || n <= 0) return;
    if (!m_pStream) {
      m_bBien = false;
      return;
    }
    const int32_t r = m_bGraba ? m_pStream->EscribeCampo(p, n) : m_pStream->LeeCampo(p, n);
    if (r != 0) m_bBien = false;
  }
  void U32(uint32_t& u) {
    uint32_t le = U32ComoLE(u);
    Bytes(&le, 4);
    if (!m_bGraba && m_bBien) u = U32ComoLE(le);
  }
  void I32(int32_t& i) {
    uint32_t u = static_cast<uint32_t>(i);
    U32(u);
    if (!m_bGraba && m_bBien) i = static_cast<int32_t>(u);
  }
  void F32(float& f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(u);
    if (!m_bGraba && m_bBien) std::memcpy(&f, &u, 4);
  }
  void U64(uint64_t& v) {
    uint32_t lo = uint32_t(v), hi = uint32_t(v >> 32);
    U32(lo);
    U32(hi);
    if (!m_bGraba && m_bBien) v = uint64_t(lo) | uint64_t(hi) << 32;
  }
  // A point or direction: x, y, z as three floats.
  void Vector(TVector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Byte(uint8_t& b) { Bytes(&b, 1); }
  // A four-character tag: written as given; read, true when whole and, if bCompara, the same tag
  // (a tag read and not compared only has to be there).
  bool Etiqueta(const char* sz4, bool bCompara = true) {
    char sz[4];
    std::memcpy(sz, sz4, 4);
    Bytes(sz, 4);
    return m_bBien && (m_bGraba || !bCompara || std::memcmp(sz, sz4, 4) == 0);
  }
  // Whether a count of records of at least uMinimo bytes each can be so: always when writing; read,
  // not negative and not past what the stream still holds.
  bool CuentaCabe(int32_t n, size_t uMinimo) const {
    return m_bGraba || (n >= 0 && static_cast<uint64_t>(n) * uMinimo <= Restantes());
  }
  void Booleano(bool& b) {
    uint8_t u = b ? 1 : 0;
    Byte(u);
    if (!m_bGraba && m_bBien) b = u != 0;
  }
  // A presence word before an optional part: written 1 or 0. Read, 0 or 1; a short stream or any
  // other word refuses the record, logged as "ERR: <szRegistro>: palabra de presencia ... de
  // <szQue>".
  bool Presencia(bool& bHay, const char* szRegistro, const char* szQue);

 private:
  bool m_bGraba;
  CStreamGrabacarga* m_pStream;
  bool m_bBien = true;
};
