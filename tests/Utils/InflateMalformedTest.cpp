// Hand-made DEFLATE streams (a bit writer of the test's own) for what the encoder never writes:
// stored and fixed blocks at the window's limits and every kind of malformed data.
#include <gtest/gtest.h>

#include <map>

#include "Utils/DeflateTestData.h"

namespace VELTA_UNICO {

using namespace deflate_test;
using Progress = velta::InflateDecoder::Progress;

namespace {

struct BitWriter {
  Bytes out;
  uint32_t acc = 0, n = 0;
  void bits(uint32_t v, uint32_t count) {  // LSB first
    for (uint32_t i = 0; i < count; ++i) {
      acc |= ((v >> i) & 1u) << n;
      if (++n == 8) flush_byte();
    }
  }
  void flush_byte() {
    out.push_back(static_cast<uint8_t>(acc));
    acc = n = 0;
  }
  void align() {
    if (n) flush_byte();
  }
  // A Huffman code, most significant bit first.
  void code(uint32_t c, uint32_t len) {
    for (int i = static_cast<int>(len) - 1; i >= 0; --i) bits((c >> i) & 1u, 1);
  }
  Bytes done() {
    align();
    return out;
  }
};

// Canonical codes (RFC 1951, 3.2.2) for the given lengths.
std::vector<uint32_t> canonical(const std::vector<int>& lens) {
  std::map<int, int> count;
  for (int l : lens)
    if (l) ++count[l];
  std::vector<uint32_t> next(16, 0), codes(lens.size(), 0);
  uint32_t c = 0;
  for (int b = 1; b < 16; ++b) {
    c = (c + (count.count(b - 1) ? count[b - 1] : 0)) << 1;
    next[b] = c;
  }
  for (size_t s = 0; s < lens.size(); ++s)
    if (lens[s]) codes[s] = next[lens[s]]++;
  return codes;
}

void stored(BitWriter& w, const Bytes& data, bool last) {
  w.bits(last ? 1 : 0, 1);
  w.bits(0, 2);
  w.align();
  const uint32_t len = static_cast<uint32_t>(data.size());
  w.bits(len, 16);
  w.bits(~len & 0xFFFF, 16);
  for (uint8_t b : data) w.bits(b, 8);
}

// Fixed-code symbols.
void fixed_litlen(BitWriter& w, int sym) {
  if (sym < 144) w.code(0x30 + sym, 8);
  else if (sym < 256) w.code(0x190 + sym - 144, 9);
  else if (sym < 280) w.code(sym - 256, 7);
  else w.code(0xC0 + sym - 280, 8);
}

// A dynamic block header whose code-length code gives lengths 0..15 four bits each.
void dynamic_header(BitWriter& w, bool last, const std::vector<int>& lit, const std::vector<int>& dist) {
  w.bits(last ? 1 : 0, 1);
  w.bits(2, 2);
  w.bits(static_cast<uint32_t>(lit.size() - 257), 5);
  w.bits(static_cast<uint32_t>(dist.size() - 1), 5);
  w.bits(15, 4);  // 19 code-length code lengths
  static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  for (int s : order) w.bits(s < 16 ? 4 : 0, 3);
  for (int l : lit) w.code(static_cast<uint32_t>(l), 4);
  for (int l : dist) w.code(static_cast<uint32_t>(l), 4);
}

Inflated inflate(const Bytes& s) { return our_inflate(s, 4096); }

// Literal lengths: 'a' and end-of-block with the given lengths, everything else absent.
std::vector<int> lit_lengths(int a_len, int eob_len, int hlit = 257) {
  std::vector<int> l(static_cast<size_t>(hlit), 0);
  l['a'] = a_len;
  l[256] = eob_len;
  return l;
}

TEST(InflateMalformed, StoredAndFixedBlocksReachTheWholeWindow) {
  // 32768 bytes stored, then a fixed block copying 258 bytes from distance 32768 (code 29, 13
  // extra bits all ones) and a literal.
  const Bytes history = random_bytes(32768, 9);
  BitWriter w;
  stored(w, history, false);
  w.bits(1, 1);
  w.bits(1, 2);
  fixed_litlen(w, 285);       // length 258
  w.code(29, 5);              // distance base 24577
  w.bits(32768 - 24577, 13);
  fixed_litlen(w, 'z');
  fixed_litlen(w, 256);
  const Bytes s = w.done();
  const auto z = zlib_inflate(s, 40000);
  ASSERT_TRUE(z.has_value());
  const Inflated r = inflate(s);
  EXPECT_EQ(r.status, Progress::Done) << r.error;
  EXPECT_EQ(r.data, *z);
  ASSERT_EQ(r.data.size(), 32768u + 258u + 1u);
  EXPECT_TRUE(std::equal(history.begin(), history.begin() + 258, r.data.begin() + 32768));
}

// Stored blocks of awkward sizes (empty, tiny, around the direct-copy size, the largest), then
// a fixed block copying from 32768 back across them, then a final stored block.
Bytes stored_mix(const Bytes& payload) {
  static const size_t sizes[] = {0, 1, 4095, 4096, 65535, 7, 40000, 0, 33000};
  BitWriter w;
  size_t at = 0;
  for (size_t n : sizes) {
    stored(w, Bytes(payload.begin() + at, payload.begin() + at + n), false);
    at += n;
  }
  w.bits(0, 1);
  w.bits(1, 2);
  fixed_litlen(w, 285);  // length 258 from distance 32768
  w.code(29, 5);
  w.bits(32768 - 24577, 13);
  fixed_litlen(w, 256);
  stored(w, Bytes(payload.begin() + at, payload.begin() + at + 20000), true);
  return w.done();
}

TEST(InflateMalformed, StoredBlocksMatchZlibWhateverTheReadAndFeedSizes) {
  const Bytes s = stored_mix(random_bytes(200000, 3));
  const auto z = zlib_inflate(s, 300000);
  ASSERT_TRUE(z.has_value());
  const uint32_t crc = ::crc32(0, z->data(), static_cast<uInt>(z->size()));
  struct Split { size_t read, feed; };
  static const Split splits[] = {{1, 1 << 30}, {4095, 1 << 30}, {4096, 1 << 30}, {65536, 1 << 30},
                                 {1 << 20, 1 << 30}, {1 << 20, 1},   {1 << 20, 4097}, {5000, 40000},
                                 {32768, 32767}};
  for (const Split& k : splits) {
    const Inflated r = our_inflate(s, k.read, k.feed, crc);
    EXPECT_EQ(r.status, Progress::Done) << k.read << "/" << k.feed << ": " << r.error;
    EXPECT_TRUE(r.data == *z) << k.read << "/" << k.feed;
  }
}

TEST(InflateMalformed, StoredBlocksCutShortOrWithABadCrcFail) {
  const Bytes s = stored_mix(random_bytes(200000, 4));
  const auto z = zlib_inflate(s, 300000);
  ASSERT_TRUE(z.has_value());
  const uint32_t crc = ::crc32(0, z->data(), static_cast<uInt>(z->size()));
  for (size_t read : {size_t{4096}, size_t{1} << 20}) {
    for (size_t cut : {size_t{30}, size_t{9000}, size_t{80000}, s.size() - 1}) {
      const Inflated r = our_inflate(Bytes(s.begin(), s.begin() + cut), read);
      EXPECT_EQ(r.status, Progress::Error) << read << "/" << cut;
      EXPECT_NE(r.error.find("ends too soon"), std::string::npos) << read << "/" << cut << ": " << r.error;
      EXPECT_LT(r.data.size(), z->size());
      EXPECT_TRUE(std::equal(r.data.begin(), r.data.end(), z->begin())) << read << "/" << cut;
    }
    // The final stored block is the last round: withheld on a CRC mismatch.
    const Inflated bad = our_inflate(s, read, 1 << 30, crc ^ 1);
    EXPECT_EQ(bad.status, Progress::Error);
    EXPECT_LE(bad.data.size(), z->size() - 20000) << read;
  }
}

struct Case {
  const char* name;  // also the decoder's reason, in part
  Bytes stream;
  const char* reason;
};

std::vector<Case> malformed() {
  std::vector<Case> c;
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(3, 2);
    c.push_back({"block type 3", w.done(), "invalid block type"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(0, 2);
    w.align();
    w.bits(5, 16);
    w.bits(5, 16);
    c.push_back({"stored lengths that do not match", w.done(), "invalid stored block lengths"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(1, 2);
    fixed_litlen(w, 'a');
    fixed_litlen(w, 257);  // length 3
    w.code(3, 5);          // distance 4, with one byte produced
    fixed_litlen(w, 256);
    c.push_back({"distance beyond the data", w.done(), "distance too far back"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(1, 2);
    fixed_litlen(w, 'a');
    fixed_litlen(w, 257);
    w.code(30, 5);  // distance code 30 does not exist
    c.push_back({"distance code 30", w.done(), "invalid distance code"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(1, 2);
    fixed_litlen(w, 286);  // literal/length code 286 does not exist
    c.push_back({"length code 286", w.done(), "invalid literal/length code"});
  }
  {
    BitWriter w;
    auto lit = lit_lengths(1, 1);
    lit['b'] = 1;  // three one-bit codes
    dynamic_header(w, true, lit, {1});
    c.push_back({"over-subscribed literal tree", w.done(), "over-subscribed literal tree"});
  }
  {
    BitWriter w;
    dynamic_header(w, true, lit_lengths(2, 2), {1});
    c.push_back({"incomplete literal tree", w.done(), "incomplete literal tree"});
  }
  {
    BitWriter w;
    dynamic_header(w, true, lit_lengths(1, 1), {2, 2});
    c.push_back({"incomplete distance tree", w.done(), "incomplete distance tree"});
  }
  {
    BitWriter w;
    dynamic_header(w, true, lit_lengths(1, 0), {1});
    c.push_back({"no end-of-block code", w.done(), "no end-of-block code"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(30, 5);  // 287 literal/length codes
    w.bits(0, 5);
    w.bits(15, 4);
    c.push_back({"too many literal codes", w.done(), "too many length or distance symbols"});
  }
  {
    // The code-length code itself: symbol 16 (repeat) given length 1 and symbol 0 length 1,
    // then a repeat before any length.
    BitWriter w;
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(0, 5);
    w.bits(0, 5);
    w.bits(0, 4);  // 4 code-length code lengths: 16, 17, 18, 0
    w.bits(1, 3);
    w.bits(0, 3);
    w.bits(0, 3);
    w.bits(1, 3);
    w.code(1, 1);  // symbol 16 (canonical: 0 -> "0", 16 -> "1")
    w.bits(0, 2);
    c.push_back({"repeat with no previous length", w.done(), "repeat with no previous length"});
  }
  {
    // Only one code-length code of one bit: incomplete, refused.
    BitWriter w;
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(0, 5);
    w.bits(0, 5);
    w.bits(0, 4);
    w.bits(0, 3);
    w.bits(0, 3);
    w.bits(0, 3);
    w.bits(1, 3);
    c.push_back({"incomplete code-length tree", w.done(), "invalid code-length tree"});
  }
  {
    BitWriter w;
    w.bits(0, 1);  // not the last block, and nothing follows
    w.bits(1, 2);
    fixed_litlen(w, 'a');
    fixed_litlen(w, 256);
    c.push_back({"no final block", w.done(), "ends too soon"});
  }
  c.push_back({"empty input", {}, "ends too soon"});
  return c;
}

TEST(InflateMalformed, EveryMalformedStreamStopsWithAnError) {
  for (const Case& k : malformed()) {
    const Inflated r = inflate(k.stream);
    EXPECT_EQ(r.status, Progress::Error) << k.name;
    EXPECT_NE(r.error.find(k.reason), std::string::npos) << k.name << ": " << r.error;
    EXPECT_FALSE(zlib_inflate(k.stream, 100000).has_value()) << k.name << ": zlib accepts it";
  }
}

TEST(InflateMalformed, SingleOneBitCodesAndNoDistancesAreValid) {
  // The literal tree holds only end-of-block (one one-bit code), the distance tree nothing.
  BitWriter w;
  dynamic_header(w, false, lit_lengths(0, 1), {0});
  w.code(0, 1);  // end of block
  // Then a distance tree of a single one-bit code, used by a match.
  auto lit = lit_lengths(2, 2, 258);
  lit[257] = 1;  // length 3
  dynamic_header(w, true, lit, {1});
  const auto codes = canonical(lit);
  w.code(codes['a'], 2);
  w.code(codes[257], 1);
  w.code(0, 1);  // distance 1
  w.code(codes[256], 2);
  const Bytes s = w.done();
  const Inflated r = inflate(s);
  EXPECT_EQ(r.status, Progress::Done) << r.error;
  EXPECT_EQ(r.data, (Bytes{'a', 'a', 'a', 'a'}));
  const auto z = zlib_inflate(s, 10);
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(*z, r.data);
}

TEST(InflateMalformed, ACrcMismatchWithholdsTheLastRoundAndFails) {
  const Bytes in = text_like(1000);
  const Bytes s = our_deflate(in);
  const uint32_t good = ::crc32(0, in.data(), static_cast<uInt>(in.size()));
  EXPECT_EQ(our_inflate(s, 4096, 1 << 30, good).status, Progress::Done);
  const Inflated bad = our_inflate(s, 4096, 1 << 30, good ^ 1);
  EXPECT_EQ(bad.status, Progress::Error);
  EXPECT_TRUE(bad.data.empty());
}

}  // namespace

}  // namespace VELTA_UNICO
