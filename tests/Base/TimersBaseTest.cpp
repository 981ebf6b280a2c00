// The base services' two timers: nothing before they start, then the time since the start and
// the gap between the last two loop marks, both at least what was slept between the reads.
#include <gtest/gtest.h>

#include "Base/EstadisticasMemoria.h"
#include "Platform/Clock.h"

namespace VELTA_UNICO {

TEST(TimersBase, ReadZeroUntilStartedThenMeasureTheStartAndTheLastGap) {
  IniciaTimers();
  EXPECT_EQ(GetTiempoTimer2(), 0.0f) << "no gap before two marks";
  MarcaFrameTimers();
  EXPECT_EQ(GetTiempoTimer2(), 0.0f) << "one mark is no gap yet";
  platform::sleep_ms(20);
  MarcaFrameTimers();
  const float fGap = GetTiempoTimer2();
  EXPECT_GE(fGap, 19.0f) << "milliseconds";
  EXPECT_LT(fGap, 20000.0f);
  const float fDesdeInicio = GetTiempoTimer();
  EXPECT_GE(fDesdeInicio, 0.019f) << "seconds";
  platform::sleep_ms(5);
  EXPECT_GT(GetTiempoTimer(), fDesdeInicio) << "the start's timer runs on by itself";
  EXPECT_EQ(GetTiempoTimer2(), fGap) << "the gap stays until the next mark";
  MarcaFrameTimers();
  MarcaFrameTimers();
  EXPECT_LT(GetTiempoTimer2(), fGap) << "a shorter gap replaces it";

  IniciaTimers();
  EXPECT_EQ(GetTiempoTimer2(), 0.0f) << "starting again forgets the marks";
  EXPECT_LT(GetTiempoTimer(), fDesdeInicio);
}

}  // namespace VELTA_UNICO
