/*
 * Checks the compressed file format from both ends: CCompresor writes it, CDescompresor reads it
 * back, and zlib serves as an independent reader. A file is the CRC of the plain data in four
 * bytes, lowest first, followed by a raw DEFLATE stream. compress_file() and load_file() run the
 * whole cycle of opening, moving data in pieces and closing or checking, and most tests feed the
 * image from one, sometimes damaged, to the other. A reader's final verdict comes from Termina,
 * after the last Lee.
 */
#include "Utils/Compresor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Base/GestorFicheros.h"
#include "Base/Stream.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Utils/Crc32.h"
#include "Utils/DeflateTestData.h"
#include "Utils/MemoryStream.h"

namespace VELTA_UNICO {

using namespace deflate_test;
using test_support::MemoryStream;

namespace {

using test_support::LogCapture;

// Compresses `in` written in pieces of `piece` bytes into a compressed file image.
Bytes compress_file(const Bytes& in, size_t piece = 1000) {
  MemoryStream out;
  CCompresor c;
  EXPECT_EQ(c.Abre(&out), 0);
  for (size_t i = 0; i < in.size(); i += piece)
    c.Escribe(in.data() + i, static_cast<int32_t>(std::min(piece, in.size() - i)));
  // The image is complete only after Cierra: the CRC at its front depends on the last byte
  // written.
  EXPECT_EQ(c.Cierra(), 0);
  return out.data;
}

// The bytes obtained and whether any step failed; data may hold something even when refused is
// set, so look at refused first.
struct Loaded {
  Bytes data;
  bool refused;
};

// Reads `size` bytes cycling through the read sizes, then asks for the end check.
Loaded load_file(const Bytes& file, size_t size, std::vector<size_t> reads = {65536}) {
  MemoryStream in(file);
  CDescompresor d;
  Loaded r{{}, false};
  // A stream that cannot be opened counts as refused, with no data.
  if (d.Abre(&in) != 0) return {{}, true};
  r.data.resize(size);
  size_t pos = 0;
  for (size_t i = 0; pos < size; ++i) {
    // With size 1000 and reads of 1, 520, 32 and 255, the calls ask for 1, 520, 32, 255, 1 and
    // finally the 191 left.
    const size_t n = std::min(reads[i % reads.size()], size - pos);
    // A short read is noted but pos still moves on by n, so the loop ends on damaged input too.
    if (d.Lee(r.data.data() + pos, static_cast<int32_t>(n)) != static_cast<int32_t>(n)) r.refused = true;
    pos += n;
  }
  if (d.Termina() != 0) r.refused = true;
  EXPECT_EQ(r.refused, d.HayError());
  // Termina is asked a second time because asking must not change its answer.
  EXPECT_EQ(r.refused, d.Termina() != 0) << "the verdict is stable";
  return r;
}

TEST(Compresor, EmptyInputIsTheZeroCrcAndOneFinalDynamicBlock) {
  const Bytes file = compress_file({});
  ASSERT_GE(file.size(), 5u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(file[4] & 7, 0b101) << "final bit, then block type 2";
  const auto z = zlib_inflate(Bytes(file.begin() + 4, file.end()), 0);
  ASSERT_TRUE(z.has_value());
  EXPECT_TRUE(z->empty());
  EXPECT_FALSE(load_file(file, 0).refused);
}

TEST(Compresor, FileStartsWithTheCrcOfTheData) {
  LogCapture log;
  const Bytes file = compress_file({'a', 'b', 'c'});
  // The CRC of abc is 0x352441C2, stored lowest byte first.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0xC2, 0x41, 0x24, 0x35}));
  EXPECT_NE(log.text.find("\nCRC = 352441c2\n"), std::string::npos) << log.text;
  const Bytes big = text_like(100000);
  const Bytes f2 = compress_file(big, 4093);
  // The top byte is widened before its shift, since a value of 0x80 or more moved up 24 bits would
  // not fit in an int.
  const uint32_t stored = f2[0] | (f2[1] << 8) | (f2[2] << 16) | (uint32_t{f2[3]} << 24);
  EXPECT_EQ(stored, velta::crc32(big.data(), big.size()));
}

TEST(Compresor, RoundTripWithSmallAndOddReads) {
  // The sizes sit on and around 32768, the farthest a DEFLATE match can reach back, and twice
  // that.
  for (size_t size : {1u, 520u, 32767u, 32768u, 32769u, 65535u, 65536u, 65537u, 140000u}) {
    const Bytes in = record_like(size, static_cast<uint32_t>(size));
    const Bytes file = compress_file(in, 777);
    const Loaded out = load_file(file, in.size(), {1, 520, 32, 255});
    EXPECT_FALSE(out.refused) << size;
    EXPECT_EQ(out.data, in) << size;
    // zlib reads the same raw stream.
    const auto z = zlib_inflate(Bytes(file.begin() + 4, file.end()), in.size());
    ASSERT_TRUE(z.has_value()) << size;
    EXPECT_EQ(*z, in) << size;
  }
}

TEST(Compresor, WorksThroughDiskStreams) {
  const test_support::ScratchDir dir;
  const auto path = dir / "compresor.bin";
  const Bytes in = text_like(70000);
  CStream* s = CGestorFicheros::OpenDisk(path.string().c_str(), CStream::MODO_ESCRITURA, true);
  ASSERT_NE(s, nullptr);
  CCompresor c;
  ASSERT_EQ(c.Abre(s), 0);
  c.Escribe(in.data(), static_cast<int32_t>(in.size()));
  // Cierra has to come before the disk stream is closed, because it still writes to it.
  EXPECT_EQ(c.Cierra(), 0);
  CGestorFicheros::Close(s);

  s = CGestorFicheros::OpenDisk(path.string().c_str(), CStream::MODO_LECTURA, true);
  ASSERT_NE(s, nullptr);
  CDescompresor d;
  ASSERT_EQ(d.Abre(s), 0);
  Bytes out(in.size());
  EXPECT_EQ(d.Lee(out.data(), static_cast<int32_t>(out.size())), static_cast<int32_t>(out.size()));
  // The end check likewise runs while the stream is open.
  EXPECT_EQ(d.Termina(), 0);
  CGestorFicheros::Close(s);
  EXPECT_EQ(out, in);
}

TEST(Compresor, AFullDiskIsReportedByCierra) {
  // Random bytes do not shrink, so 50000 of them are sure to run past the limit of 20000.
  const Bytes in = random_bytes(50000);
  MemoryStream out;
  out.write_limit = 20000;
  CCompresor c;
  ASSERT_EQ(c.Abre(&out), 0);
  c.Escribe(in.data(), static_cast<int32_t>(in.size()));
  LogCapture log;
  // The result of Escribe is not looked at above; a failed write has to surface here, as a 1 and a
  // logged error.
  EXPECT_EQ(c.Cierra(), 1);
  EXPECT_NE(log.text.find("ERR: "), std::string::npos);
}

TEST(Descompresor, RefusesEverySingleBitFlip) {
  const Bytes in = text_like(3000);
  const Bytes file = compress_file(in);
  LogCapture quiet;
  size_t refused = 0, bits = file.size() * 8;
  for (size_t bit = 0; bit < bits; ++bit) {
    Bytes bad = file;
    // Bit 13, for example, is byte 1 with mask 0x20.
    bad[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    const Loaded r = load_file(bad, in.size(), {1, 520, 32, 255});
    // A flip is either refused or leaves the data as it was (padding after the final block, or
    // a distance moved onto an equal copy of the same words); never different data.
    if (r.refused)
      ++refused;
    else
      EXPECT_EQ(r.data, in) << "bit " << bit << " gave other data";
  }
  // Harmless flips must stay rare: more than 99 in 100 have to be refused.
  EXPECT_GT(refused, bits * 99 / 100);
}

TEST(Descompresor, RefusesEveryTruncation) {
  const Bytes in = record_like(40000);
  const Bytes file = compress_file(in);
  LogCapture quiet;
  // Every length up to 64 is tried, covering the CRC and the start of the stream, then every 97th
  // to keep the run short.
  for (size_t len = 0; len < file.size(); len += (len < 64 ? 1 : 97)) {
    const Loaded r = load_file(Bytes(file.begin(), file.begin() + len), in.size());
    EXPECT_TRUE(r.refused) << "cut to " << len << " of " << file.size();
  }
  EXPECT_TRUE(load_file(Bytes(file.begin(), file.end() - 1), in.size()).refused);
}

TEST(Descompresor, ReadingPastTheEndIsAFailureThatZeroesTheRest) {
  const Bytes in = {'h', 'o', 'l', 'a'};
  MemoryStream s(compress_file(in));
  CDescompresor d;
  ASSERT_EQ(d.Abre(&s), 0);
  LogCapture log;
  uint8_t buf[8];
  // The filler makes it visible that the four bytes past the data were really written as zeros.
  std::memset(buf, 0x55, sizeof buf);
  EXPECT_EQ(d.Lee(buf, 8), 4);
  EXPECT_EQ(Bytes(buf, buf + 8), (Bytes{'h', 'o', 'l', 'a', 0, 0, 0, 0}));
  EXPECT_TRUE(d.HayError());
  EXPECT_EQ(d.Lee(buf, 1), 0);
  // HayError and Termina part ways here: asking for too much is an error of the reading, while the
  // stream itself still passes its end check.
  EXPECT_EQ(d.Termina(), 0) << "the data itself is whole";
}

TEST(Descompresor, RefusesFilesShorterThanTheCrc) {
  LogCapture log;
  for (size_t n : {0u, 3u}) {
    MemoryStream s(Bytes(n, 0));
    CDescompresor d;
    EXPECT_EQ(d.Abre(&s), 1);
    uint8_t b = 0x55;
    // After a failed Abre a read is still allowed: it gives 0 bytes and zeroes the buffer.
    EXPECT_EQ(d.Lee(&b, 1), 0);
    EXPECT_EQ(b, 0);
  }
  CDescompresor d;
  EXPECT_EQ(d.Abre(nullptr), 1);
  EXPECT_NE(log.text.find("ERR: "), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
