/*
 * Checks the skeleton node and link readers against byte streams built by hand, so each expected
 * value and return code follows from a known layout. Nodo assembles a record with the fields a
 * version stores, and LeeNodo runs a fresh reader over it with scale 2. The tests cover whole
 * records, streams cut inside a chosen field, and calls made before or with a bad Init.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "EngineGrafico/LectorEsqueleto.h"
#include "fuzz/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

struct Bytes {
  std::vector<uint8_t> v;
  // Low byte first: 0xDEADBEEF is stored as EF BE AD DE.
  Bytes& u32(uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
    return *this;
  }
  Bytes& f32(float f) {
    uint32_t x;
    std::memcpy(&x, &f, 4);
    return u32(x);
  }
  Bytes& nombre(const char* s) {
    char n[32] = {};
    std::memcpy(n, s, std::min<size_t>(std::strlen(s), 32));  // no terminator when it fills all 32
    v.insert(v.end(), n, n + 32);
    return *this;
  }
  // quita must not exceed the size, or the unsigned subtraction wraps.
  Bytes corta(size_t quita) const {
    Bytes b = *this;
    b.v.resize(v.size() - quita);
    return b;
  }
};

// Sizes are 16 bytes bare, 48 with the name and 52 with the extra word; the cuts in LecturasCortas
// depend on them.
Bytes Nodo(bool nombre, bool extra) {
  Bytes b;
  b.u32(77).f32(1.5f).f32(-2.0f).f32(4.0f);
  if (nombre) b.nombre("Bip01 Pelvis de nombre muy largo xx");
  if (extra) b.u32(0xDEADBEEF);
  return b;
}

int32_t LeeNodo(const Bytes& b, const char (&version)[5], TNodoEsqueleto& n, size_t* leidos = nullptr) {
  StreamMemoria s(b.v.data(), b.v.size());
  LectorNodoEsqueleto l;
  EXPECT_EQ(l.Init(&s, &n, 2.0f), 0);
  const int32_t r = l.Lee(ClaveVersionEsqueleto(version));
  if (leidos) *leidos = size_t(s.DamePosicion());
  return r;
}

}  // namespace

TEST(LectorEsqueleto, NodosPorVersion) {
  struct Caso {
    const char* version;
    bool nombre, extra;
  };
  const Caso casos[] = {{"1010", false, false}, {"1020", true, false}, {"1030", true, false},
                        {"1040", true, true},   {"1050", true, true}};
  for (const Caso& c : casos) {
    const Bytes b = Nodo(c.nombre, c.extra);
    TNodoEsqueleto n;
    size_t leidos = 0;
    // LeeNodo takes a reference to a five-char array, which a const char* cannot bind to, hence
    // the copy with its terminator.
    char v[5];
    std::memcpy(v, c.version, 5);
    EXPECT_EQ(LeeNodo(b, v, n, &leidos), 0) << c.version;
    EXPECT_EQ(leidos, b.v.size()) << c.version;  // every field of the version, nothing more
    EXPECT_EQ(n.uValor, 77u);
    EXPECT_FLOAT_EQ(n.x, 3.0f);
    EXPECT_FLOAT_EQ(n.y, -4.0f);
    EXPECT_FLOAT_EQ(n.z, 8.0f);
    // Holds for 1040 and 1050 too, where the stream carries 0xDEADBEEF as its last word.
    EXPECT_EQ(n.uCero, 0u);
    // The stored name fills all 32 bytes, so 31 shows that the reader forces a terminator into the
    // last one.
    EXPECT_EQ(std::strlen(n.szNombre), c.nombre ? 31u : 0u) << c.version;
  }
}

TEST(LectorEsqueleto, LecturasCortas) {
  const Bytes b = Nodo(true, true);
  TNodoEsqueleto n;
  n.x = 1, n.y = 2, n.z = 3;
  EXPECT_EQ(LeeNodo(Bytes{}, "1040", n), 4);  // no value: the old position is scaled
  EXPECT_FLOAT_EQ(n.x, 2.0f);
  EXPECT_FLOAT_EQ(n.z, 6.0f);
  // Leaves 10 bytes: the value and half of the position. n keeps its state between calls, so x is
  // still 2.
  EXPECT_EQ(LeeNodo(b.corta(b.v.size() - 10), "1040", n), 5);  // a short position is not scaled
  EXPECT_FLOAT_EQ(n.x, 2.0f);
  // 42 bytes remain, which ends the stream 26 bytes into the name.
  EXPECT_EQ(LeeNodo(b.corta(10), "1040", n), 7);
  EXPECT_EQ(n.szNombre[31], '\0');
  EXPECT_EQ(LeeNodo(b.corta(2), "1040", n), 8);
  EXPECT_EQ(n.uCero, 0u);
  TNodoEsqueleto m;
  StreamMemoria s(b.v.data(), b.v.size());
  LectorNodoEsqueleto l;
  EXPECT_EQ(l.Lee(ClaveVersionEsqueleto("1040")), 1);  // never set up
  EXPECT_EQ(l.Init(nullptr, &m, 1), 2);
  EXPECT_EQ(l.Init(&s, nullptr, 1), 3);
  EXPECT_EQ(l.Init(&s, &m, 1), 0);
  EXPECT_EQ(l.Lee(0), 1);
}

TEST(LectorEsqueleto, Enlaces) {
  Bytes b;
  b.u32(5).u32(9).u32(1);
  StreamMemoria s(b.v.data(), b.v.size());
  TEnlaceEsqueleto e;
  LectorEnlaceEsqueleto l;
  EXPECT_EQ(l.Lee(), 1);
  EXPECT_EQ(l.Init(nullptr, &e), 2);
  EXPECT_EQ(l.Init(&s, nullptr), 3);
  ASSERT_EQ(l.Init(&s, &e), 0);
  EXPECT_EQ(l.Lee(), 0);
  EXPECT_EQ(e.a, 5u);
  EXPECT_EQ(e.b, 9u);
  // The twelve bytes hold one link, not two.
  EXPECT_EQ(l.Lee(), 4);
  uint8_t flag = 3;
  // Returns the old value and clears the variable.
  EXPECT_EQ(TomaFlag(flag), 3);
  EXPECT_EQ(flag, 0);
}

}  // namespace VELTA_UNICO
