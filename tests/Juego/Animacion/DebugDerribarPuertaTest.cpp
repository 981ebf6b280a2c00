/*
 * Checks that each call adds one entry to a trace list, with a fixed title and text and a body
 * built from the state number and the action flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Animacion/DebugDerribarPuerta.h"

namespace VELTA_UNICO {

namespace {

TEST(DebugDerribarPuerta, OneEntryWithTheStateAndTheAction) {
  struct Caso {
    int32_t iEstado;
    bool bDerribar;
    const char* szCuerpo;
  };
  // States 0 to 5 have names; 6 and -1 fall just outside either end. The \xF3 escape stops before
  // the n because n is not a hex digit.
  const Caso casos[] = {
      {0, true, "Estado: inactivo\nAcci\xF3n: Derribar\n"},   {1, false, "Estado: yendo\nAcci\xF3n: Golpear\n"},
      {2, true, "Estado: girando\nAcci\xF3n: Derribar\n"},    {3, false, "Estado: golpeando\nAcci\xF3n: Golpear\n"},
      {4, true, "Estado: derribando\nAcci\xF3n: Derribar\n"}, {5, false, "Estado: cumplido\nAcci\xF3n: Golpear\n"},
      {6, true, "Estado: desconocido\nAcci\xF3n: Derribar\n"}, {-1, false, "Estado: desconocido\nAcci\xF3n: Golpear\n"},
  };
  for (const Caso& c : casos) {
    DebugTraceList l;
    l.Init();
    DebugInfoDerribarPuerta(&l, c.iEstado, c.bDerribar);
    ASSERT_EQ(l.GetNumEntradas(), 1) << c.iEstado;
    EXPECT_EQ(std::string(l.GetTitulo(0)), "AcUsuario: ");
    EXPECT_EQ(std::string(l.GetTexto(0)), "ID_AU_DERRIBAR_PUERTA");
    EXPECT_EQ(std::string(l.GetBody(0)), c.szCuerpo) << c.iEstado;
  }
  // A null list has nothing to assert: the call only has to return.
  DebugInfoDerribarPuerta(nullptr, 0, true);
}

}  // namespace

}  // namespace VELTA_UNICO
