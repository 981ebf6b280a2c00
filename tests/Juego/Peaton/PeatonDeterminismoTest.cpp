// 400 walkers crossing a yard for 500 ticks, avoiding each other and a parked vehicle, twice: the
// world checksum (which holds the walkers' motors) is the same tick by tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EntornoPeaton.h"
#include "Support/SumaMundo.h"
#include "Utils/Aleatorio.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;

// Builds a yard 2400 wide, fills it with walkers and one parked vehicle, and returns the world's
// checksum after each of 500 ticks. One generator seeded with a fixed text supplies starting
// points, headings and orders, so the sequence of draws is part of the scenario: an added or moved
// draw changes what follows it. The test below runs it twice in fresh worlds and compares the two
// lists.
std::vector<uint64_t> Recorrido() {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 1200, 0) + prueba::Cuadrado(1200, 0, 1200, 4));
  e.Esquiva(true);
  CAleatorio azar;
  azar.SeedFromString("PEATONES");
  auto punto = [&] {
    const float x = 20.0f + float(azar.NextRandom() % 2360);
    const float y = 20.0f + float(azar.NextRandom() % 1160);
    return TVector3{x, y, 0};
  };
  for (int i = 0; i < 400; ++i) {
    const TVector3 v = punto();
    e.Nuevo("P" + std::to_string(i), v, uint32_t(azar.NextRandom()));
  }
  Peaton& jeep = e.Nuevo("JEEP", {600, 600, 0}, 0);
  jeep.b.m_eTipoColision = TIPO_COLISION_VEHICULO;
  std::vector<uint64_t> sumas;
  for (int t = 0; t < 500; ++t) {
    // Orders go out on ticks 0, 50 and so on to 450. The bound of 400 leaves out the vehicle,
    // which was added last.
    if (t % 50 == 0)
      for (size_t i = 0; i < 400; ++i) {
        MotorPeaton& m = *e.peatones[i]->m;
        const uint32_t r = uint32_t(azar.NextRandom());
        if (r % 3 == 0)
          m.GotoVel(punto(), 1.6f, 0);
        else if (r % 3 == 1)
          m.GotoVel(punto(), 6.0f, 1);
        else
          m.Gira(uint32_t(azar.NextRandom()), int32_t(r % 2));
      }
    e.Tick();
    sumas.push_back(SumaMundo(e.w.mundo));
  }
  return sumas;
}

TEST(PeatonDeterminismo, FourHundredWalkersTwiceGiveTheSameChecksums) {
  const std::vector<uint64_t> a = Recorrido();
  const std::vector<uint64_t> b = Recorrido();
  ASSERT_EQ(a.size(), 500u);
  for (size_t t = 0; t < a.size(); ++t) ASSERT_EQ(a[t], b[t]) << "tick " << t;
  EXPECT_NE(a.front(), a.back()) << "the walkers moved";
}

}  // namespace

}  // namespace VELTA_UNICO
