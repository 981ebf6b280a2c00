// Each case starts at the difficulty a fresh process has, whatever level an earlier case of the
// same process picked in the menus or loaded from a saved game.
#include <gtest/gtest.h>

#include "Base/Msb/NivelDificultad.h"

namespace {

class NivelPorCaso : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { SetNivelDificultad(NORMAL); }
};

const bool g_bNivelPorCaso = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new NivelPorCaso);
  return true;
}();

}  // namespace
