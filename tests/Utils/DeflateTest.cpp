/*
 * Tests the DEFLATE encoder and decoder and the CRC without any file format around them, with zlib
 * as the reference. The codec tests run once per entry of kSamples: our output must be readable by
 * zlib and by our decoder, and zlib's output by ours. The encoder must also give the same bytes
 * however its input is cut up.
 */
#include <gtest/gtest.h>

#include "Utils/Crc32.h"
#include "Utils/DeflateTestData.h"

namespace VELTA_UNICO {

using namespace deflate_test;

namespace {

struct Sample {
  const char* name;
  Bytes data;
};

// The samples by name; their bytes are made only when a case runs (the names are needed as soon
// as the cases are registered).
struct SampleDef {
  const char* name;
  Bytes (*make)();
};
// The order matters only for numbering, since a case refers to its sample by index. Lengths of
// 32767 to 32769 surround the 32768-byte window of DEFLATE.
const SampleDef kSamples[] = {
    {"empty", [] { return Bytes{}; }},
    {"one_byte", [] { return Bytes{0x41}; }},
    {"two_bytes", [] { return Bytes{0x41, 0x42}; }},
    {"abc", [] { return Bytes{'a', 'b', 'c'}; }},
    {"text_32767", [] { return text_like(32767); }},
    {"text_32768", [] { return text_like(32768); }},
    {"text_32769", [] { return text_like(32769); }},
    {"records_65536", [] { return record_like(65536); }},
    {"records_70000", [] { return record_like(70000); }},
    {"text_300k", [] { return text_like(300000); }},
    {"run_of_zeros_100k", [] { return Bytes(100000, 0); }},
    {"run_of_ab",
     [] {
       // The odd length leaves the last pair half finished.
       Bytes b(50001);
       for (size_t i = 0; i < b.size(); ++i) b[i] = "ab"[i % 2];
       return b;
     }},
    {"random_100k", [] { return random_bytes(100000); }},
    // A block of random bytes repeated 32000 bytes later: matches near the largest distance.
    {"far_repeat",
     [] {
       // Three equal copies, 96000 bytes in all.
       Bytes a = random_bytes(32000, 3);
       Bytes b = a;
       b.insert(b.end(), a.begin(), a.end());
       b.insert(b.end(), a.begin(), a.end());
       return b;
     }},
};

// The parameter is an index into kSamples, and all() keeps that same order.
class DeflateInterop : public ::testing::TestWithParam<size_t> {
 protected:
  static const std::vector<Sample>& all() {
    // The first call makes all the samples at once and later calls share them; nothing changes the
    // vector, so the references from sample() stay good.
    static const std::vector<Sample> s = [] {
      std::vector<Sample> v;
      for (const SampleDef& d : kSamples) v.push_back({d.name, d.make()});
      return v;
    }();
    return s;
  }
  const Sample& sample() const { return all()[GetParam()]; }
};

TEST_P(DeflateInterop, OurOutputInflatesWithZlibAndWithOurs) {
  const Bytes& in = sample().data;
  const Bytes packed = our_deflate(in);
  // zlib_inflate leaves room for one byte more than expected, so an output that is too long does
  // not pass as equal.
  const auto z = zlib_inflate(packed, in.size());
  ASSERT_TRUE(z.has_value()) << "zlib refused our stream";
  EXPECT_EQ(*z, in);
  const Inflated ours = our_inflate(packed);
  EXPECT_EQ(ours.status, velta::InflateDecoder::Progress::Done) << ours.error;
  EXPECT_EQ(ours.data, in);
}

TEST_P(DeflateInterop, OutputDoesNotDependOnHowTheInputIsCut) {
  const Bytes& in = sample().data;
  // The default piece of 2^30 bytes hands over each sample in one write.
  const Bytes whole = our_deflate(in);
  for (size_t piece : {1u, 7u, 4096u, 32768u}) {
    if (piece == 1 && in.size() > 70000) continue;  // slow and adds nothing
    EXPECT_EQ(our_deflate(in, piece), whole) << "pieces of " << piece;
  }
}

TEST_P(DeflateInterop, ZlibOutputAtEveryLevelInflatesWithOurs) {
  const Bytes& in = sample().data;
  struct Mode {
    int level, strategy;
  };
  // Level 0 makes stored blocks and Z_FIXED uses the fixed codes, while the default strategy may
  // choose dynamic ones. Z_HUFFMAN_ONLY gives no matches, and Z_RLE only those at distance one.
  for (Mode m : {Mode{0, Z_DEFAULT_STRATEGY}, Mode{1, Z_DEFAULT_STRATEGY}, Mode{6, Z_DEFAULT_STRATEGY},
                 Mode{9, Z_DEFAULT_STRATEGY}, Mode{6, Z_FIXED}, Mode{6, Z_HUFFMAN_ONLY}, Mode{6, Z_RLE}}) {
    const Bytes packed = zlib_deflate(in, m.level, m.strategy);
    // The large read takes any sample in a single call; 255 makes the decoder stop and resume many
    // times, out of step with the input pieces of 1000.
    for (size_t read : {size_t{1} << 20, size_t{255}}) {
      const Inflated ours = our_inflate(packed, read, 1000);
      EXPECT_EQ(ours.status, velta::InflateDecoder::Progress::Done)
          << "level " << m.level << " strategy " << m.strategy << ": " << ours.error;
      EXPECT_EQ(ours.data, in) << "level " << m.level << " strategy " << m.strategy;
    }
  }
}

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique, so a
// new sample has to be named that way.
INSTANTIATE_TEST_SUITE_P(Samples, DeflateInterop, ::testing::Range<size_t>(0, std::size(kSamples)),
                         [](const ::testing::TestParamInfo<size_t>& i) { return std::string(kSamples[i.param].name); });

TEST(Crc32, MatchesZlibAndTheKnownValue) {
  const Bytes abc = {'a', 'b', 'c'};
  EXPECT_EQ(velta::crc32(abc.data(), abc.size()), 0x352441C2u);
  EXPECT_EQ(velta::crc32(nullptr, 0), 0u);
  const Bytes data = random_bytes(100003, 5);
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 255u, 256u, 257u, 271u, 319u, 320u, 335u, 1000u, 100003u})
    EXPECT_EQ(velta::crc32(data.data(), n), ::crc32(0, data.data(), static_cast<uInt>(n))) << n;
  // Continued over pieces, it equals the CRC of the whole.
  uint32_t c = 0;
  // 100003 bytes make 128 pieces of 777 and a last one of 547. Each result is the start value of
  // the next call, beginning from 0, the CRC of no data.
  for (size_t i = 0; i < data.size(); i += 777)
    c = velta::crc32_update(c, data.data() + i, std::min<size_t>(777, data.size() - i));
  EXPECT_EQ(c, velta::crc32(data.data(), data.size()));
}

}  // namespace

}  // namespace VELTA_UNICO
