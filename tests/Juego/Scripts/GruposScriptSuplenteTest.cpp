// The script groups' saved record while they hold no groups: its 16 bytes, a load of them, and
// records holding what they cannot keep (bindings, groups) or broken flags refused by name.
#include <gtest/gtest.h>

#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Scripts/GruposScriptSuplente.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Builds saved records by hand and checks how groups that hold nothing write and read them.
// Registro lays out two flag bytes, two zero bytes and three 32-bit words, lowest byte first: 4 +
// 3 * 4 = 16 bytes. One test saves, compares the bytes with that layout and loads them into a
// second object; the other feeds altered and shortened records, which must be refused.
std::vector<uint8_t> Registro(uint8_t bIni, uint8_t bFallido, uint32_t nEnlaces, uint32_t nGrupos, uint32_t uPalabra) {
  std::vector<uint8_t> d = {bIni, bFallido, 0, 0};
  for (uint32_t u : {nEnlaces, nGrupos, uPalabra})
    for (int k = 0; k < 4; ++k) d.push_back(uint8_t(u >> (8 * k)));
  return d;
}

TEST(GruposScriptSuplente, TheRecordIsSixteenBytesAndLoadsBack) {
  CGruposScriptSuplente g;
  StreamMemoria s;
  ASSERT_EQ(g.GrabaCarga(true, &s), 0);
  EXPECT_EQ(s.datos, Registro(1, 0, 0, 0, 0));
  CGruposScriptSuplente leido;
  // The load reads the stream just written without rewinding it, and must use up every byte.
  ASSERT_EQ(leido.GrabaCarga(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(leido.m_bInicializado, 1);
}

TEST(GruposScriptSuplente, WhatItCannotHoldAndBrokenRecordsAreRefused) {
  struct Caso {
    std::vector<uint8_t> d;
    const char* szLog;
  };
  const Caso casos[] = {
      {Registro(1, 0, 0, 2, 0), "2 grupos no tienen registro"},
      {Registro(1, 0, 1, 0, 1), "1 enlaces de eventos"},
      {Registro(1, 0, 0, 0, 1), "grupos de script"},
      {Registro(2, 0, 0, 0, 0), "inicializado 2"},
      {Registro(1, 3, 0, 0, 0), "fallido 3"},
  };
  for (const Caso& k : casos) {
    test_support::LogCapture log;
    StreamMemoria s;
    s.datos = k.d;
    CGruposScriptSuplente g;
    EXPECT_NE(g.GrabaCarga(false, &s), 0) << k.szLog;
    EXPECT_TRUE(log.contains(k.szLog)) << log.text;
  }
  const std::vector<uint8_t> bueno = Registro(1, 0, 0, 0, 0);
  // Lengths 0 to 15 cut the record inside the flags and inside each word.
  for (size_t n = 0; n < bueno.size(); ++n) {
    StreamMemoria s;
    s.datos.assign(bueno.begin(), bueno.begin() + std::ptrdiff_t(n));
    CGruposScriptSuplente g;
    EXPECT_NE(g.GrabaCarga(false, &s), 0) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
