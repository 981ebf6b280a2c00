#pragma once
// Readers of the skeleton records of 3D objects in animation files: nodes, whose layout depends on
// the file's four-character version, and links. Fields are little-endian and read one by one.
#include <cstdint>

class CStream;

// A version key: the file's four version characters as they lie in the file ("1040").
constexpr uint32_t ClaveVersionEsqueleto(const char (&v)[5]) {
  return uint32_t(uint8_t(v[0])) | uint32_t(uint8_t(v[1])) << 8 | uint32_t(uint8_t(v[2])) << 16 |
         uint32_t(uint8_t(v[3])) << 24;
}

struct TNodoEsqueleto {
  float x = 0, y = 0, z = 0;  // scaled by the reader
  uint32_t uCero = 0;         // read over in some versions; always 0 after reading
  uint32_t uValor = 0;
  char szNombre[32] = {};     // NUL-terminated in its last byte
};

struct TEnlaceEsqueleto {
  uint32_t a = 0, b = 0;
};

class LectorNodoEsqueleto {
 public:
  // 0; 2 without a stream, 3 without a record. Neither is owned.
  int32_t Init(CStream* pStream, TNodoEsqueleto* pNodo, float fEscala);
  // Reads one node of the given version (unknown versions read as "1040"): 0 when everything
  // was read; 1 without a key or a stream; 4 short value (the record's position is still scaled),
  // 5 short position, 7 short name, 8 short extra word.
  int32_t Lee(uint32_t uClaveVersion);

 private:
  CStream* m_pStream = nullptr;
  TNodoEsqueleto* m_pNodo = nullptr;
  float m_fEscala = 1.0f;
};

class LectorEnlaceEsqueleto {
 public:
  int32_t Init(CStream* pStream, TEnlaceEsqueleto* pEnlace);
  // 0 when both values were read; 4 on a short read; 1 without a stream.
  int32_t Lee();

 private:
  CStream* m_pStream = nullptr;
  TEnlaceEsqueleto* m_pEnlace = nullptr;
};

// Answers the flag and clears it.
inline uint8_t TomaFlag(uint8_t& flag) {
  const uint8_t v = flag;
  flag = 0;
  return v;
}
