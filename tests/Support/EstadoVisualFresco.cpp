// Every program test starts with the visual effects' generator at its first state, as in a fresh
// process: what one test drew (water, particles) must not shift the frames another test compares.
#include <gtest/gtest.h>

#include "EngineGrafico/AleatorioEfectos.h"

namespace {

class EstadoVisualFresco : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ReiniciaAleatorioEfectos(); }
};

const bool g_bRegistrado = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EstadoVisualFresco);
  return true;
}();

}  // namespace
