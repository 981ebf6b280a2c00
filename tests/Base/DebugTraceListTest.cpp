/*
 * Checks two holders of debug text that copy and cut what they are given. The trace list stores
 * title, text and body per entry, and needs Init before it accepts any. The momentary message is
 * read with Get and expires through CuentaAtras, called once per frame; the free function
 * MensajeMomentaneo formats into whichever object the global points to.
 */
#include "Base/DebugTraceList.h"

#include <gtest/gtest.h>

#include <string>

#include "Base/MensajeMomentaneo.h"

namespace VELTA_UNICO {

namespace {

TEST(DebugTraceList, CutsPartsAndRefusesThe101stEntry) {
  DebugTraceList lista;
  EXPECT_EQ(lista.GetTitulo(0), nullptr);  // not initialised
  lista.AddEntry("x", "y", "z");
  EXPECT_EQ(lista.GetNumEntradas(), 0);
  lista.Init();
  // Lengths sit around the limits: 79 characters are kept of a title, 99 of a text and 7999 of a
  // body.
  const std::string t79(79, 't'), t80(80, 'u'), x100(100, 'x'), b8000(8000, 'b');
  lista.AddEntry(t79.c_str(), x100.c_str(), b8000.c_str());
  lista.AddEntry(t80.c_str(), nullptr, "");
  lista.AddEntry(nullptr, nullptr, nullptr);
  EXPECT_EQ(lista.GetTitulo(0), t79);
  EXPECT_EQ(lista.GetTexto(0), x100.substr(0, 99));
  EXPECT_EQ(lista.GetBody(0), b8000.substr(0, 7999));
  EXPECT_EQ(lista.GetTitulo(1), t80.substr(0, 79));
  EXPECT_STREQ(lista.GetTexto(1), "NO INFO");
  for (auto get : {&DebugTraceList::GetTitulo, &DebugTraceList::GetTexto, &DebugTraceList::GetBody}) {
    EXPECT_STREQ((lista.*get)(2), "NO INFO");
    EXPECT_EQ((lista.*get)(3), nullptr);  // = count
    EXPECT_EQ((lista.*get)(-1), nullptr);
  }
  // Three entries exist already, so these 102 would make 105; the last five are dropped.
  for (int i = 3; i < 105; ++i) lista.AddEntry("e", "t", "b");
  EXPECT_EQ(lista.GetNumEntradas(), 100);
  lista.Libera();
  EXPECT_EQ(lista.GetBody(0), nullptr);
  lista.Init();
  EXPECT_EQ(lista.GetNumEntradas(), 0);
}

TEST(MensajeMomentaneo, ShownFor75FramesAndCutTo255) {
  CMensajeMomentaneo m;
  m.Init();
  EXPECT_EQ(m.Get(), nullptr);
  const std::string largo(300, 'm');
  m.Set(largo.c_str());
  for (int i = 0; i < 75; ++i) {
    ASSERT_NE(m.Get(), nullptr) << i;
    EXPECT_EQ(m.Get(), largo.substr(0, 255));
    m.CuentaAtras();
  }
  EXPECT_EQ(m.Get(), nullptr);
  m.CuentaAtras();
  EXPECT_EQ(m.Get(), nullptr);

  MensajeMomentaneo("ignored %d", 1);  // no global: nothing happens
  // m is local, so the global is cleared again before the test can return.
  g_pMensajeMomentaneo = &m;
  MensajeMomentaneo("Data\\%s.GRL", "FX");
  g_pMensajeMomentaneo = nullptr;
  EXPECT_STREQ(m.Get(), "Data\\FX.GRL");
}

}  // namespace

}  // namespace VELTA_UNICO
