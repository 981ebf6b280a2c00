// The sample's player-level walks with the program's window on a private Xvfb display, in a child
// process of this test program (the X libraries keep a few blocks to the end of the process, which
// the leak checker leaves to them there): every barracks room through its watcher's face or key
// and the arrows, a frame kept per room; the yard's smoke, CONDUCTOR's driving by keys and his
// dive; the group sample's faces; the door, fight, courtyard and guard rooms' cases played in view.
// Skipped without Xvfb.
#include <gtest/gtest.h>

#include <string>

#include "Support/XvfbPrivado.h"

namespace VELTA_UNICO {

namespace {

TEST(MuestraJugadaX, TheBarracksTheYardAndTheFacesOnAVirtualXServer) {
  if (!test_support::XvfbPrivado::Disponible()) GTEST_SKIP() << "no Xvfb";
  int estado = 0;
  std::string salida;
  const std::string lineas = test_support::CorreEnXvfb("RecorridoCuartel.*:PatioJugado.*:CarasGrupo.*:SalasVentana.*", estado, salida,
                                                       "640x480x24", "SDL_RENDER_DRIVER=software");
  if (estado == -1 && salida.empty()) GTEST_SKIP() << "Xvfb did not start";
  EXPECT_EQ(estado, 0) << lineas;
  EXPECT_NE(salida.find("[  PASSED  ] 8 tests"), std::string::npos) << lineas;
}

}  // namespace

}  // namespace VELTA_UNICO
