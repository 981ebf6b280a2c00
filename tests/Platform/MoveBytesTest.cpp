// The in-line move of a few bytes gives what memmove gives, at every length around its pieces'
// sizes and with the ranges overlapping either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "Platform/detail/MoveBytes.h"

namespace VELTA_UNICO {

TEST(MoveBytes, GivesWhatMemmoveGivesAtEveryShortLengthAndOverlap) {
  for (size_t n = 0; n <= 80; ++n)
    for (int shift = -10; shift <= 10; ++shift) {
      std::vector<uint8_t> mine(128), theirs(128);
      std::iota(mine.begin(), mine.end(), uint8_t{1});
      theirs = mine;
      const size_t from = 20, to = size_t(int(from) + shift);
      platform::net::detail::move_bytes(mine.data() + to, mine.data() + from, n);
      std::memmove(theirs.data() + to, theirs.data() + from, n);
      ASSERT_EQ(mine, theirs) << n << " bytes moved by " << shift;
    }
}

}  // namespace VELTA_UNICO
