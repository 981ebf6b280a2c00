#pragma once
// The raw DEFLATE (RFC 1951) engines under the saved-game compressor and decompressor.
//
// DeflateEncoder: LZ77 with lazy matching over a 32 KiB window and Huffman coding, with the
// parameters of compression level 6; it writes dynamic-Huffman blocks only. Its output is the
// same whatever the sizes of the pieces it is handed.
//
// InflateDecoder: a complete inflater (stored, fixed-code and dynamic blocks). Malformed data
// (block type 3, bad or incomplete trees, a distance beyond the produced data, a truncated
// stream) stops it with an error that stays set.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velta {

class DeflateEncoder {
 public:
  // Receives the compressed bytes in pieces; returns false when they could not be written.
  using Sink = std::function<bool(const uint8_t* data, size_t n)>;

  explicit DeflateEncoder(Sink sink);
  ~DeflateEncoder();
  DeflateEncoder(const DeflateEncoder&) = delete;
  DeflateEncoder& operator=(const DeflateEncoder&) = delete;

  // Compresses as far as the data allows; the last few hundred bytes wait for more or `finish`.
  void write(const void* data, size_t n);
  // Compresses what is left, ends with the final block and hands over every pending byte.
  // Returns false when the sink failed at any point. Nothing may be written afterwards.
  bool finish();

 private:
  struct State;
  std::unique_ptr<State> m_pState;
};

class InflateDecoder {
 public:
  // Fills up to n bytes of compressed data; returns how many (0 at the end of the input).
  using Source = std::function<size_t(uint8_t* data, size_t n)>;

  enum class Progress { Running, Done, Error };

  // With `expected_crc`, the CRC-32 of all the data is checked when its final block ends; on a
  // mismatch that last round of output is withheld and the decoder stops with an error.
  explicit InflateDecoder(Source source, std::optional<uint32_t> expected_crc = std::nullopt);
  ~InflateDecoder();
  InflateDecoder(const InflateDecoder&) = delete;
  InflateDecoder& operator=(const InflateDecoder&) = delete;

  // Copies up to n decompressed bytes into `out`, decoding more as needed. Returns the count:
  // fewer than n only at the end of the data or on an error.
  size_t read(void* out, size_t n);

  Progress status() const;
  // A short reason when status() is Error ("" otherwise).
  const char* error() const;
  // CRC-32 of the bytes decoded so far.
  uint32_t crc() const;
  // All decompressed bytes produced so far (delivered or still buffered).
  uint64_t total_out() const;

 private:
  struct State;
  std::unique_ptr<State> m_pState;
};

}  // namespace velta
