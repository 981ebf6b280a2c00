// The game and interface tests' lists take their nodes from the base layer's pool (linked into
// their executables by tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "Base/Memoria.h"

namespace {

class EntornoBase : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(InicializaBase(), 0); }
  void TearDown() override { LiberaBase(); }
};

const ::testing::Environment* const g_pEntorno = ::testing::AddGlobalTestEnvironment(new EntornoBase);

}  // namespace
