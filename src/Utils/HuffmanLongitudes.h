#pragma once
// Length-limited Huffman code lengths and canonical codes for the DEFLATE encoder.
#include <cstdint>
#include <span>

namespace velta::deflate_detail {

// Code lengths for `freq` (one per symbol), none longer than `max_bits`. Symbols of frequency
// 0 get length 0; when fewer than two symbols occur, two get length 1, so that every tree the
// encoder sends is complete.
void calcula_longitudes(std::span<const uint32_t> freq, int max_bits, std::span<uint8_t> lengths);

// Canonical codes for `lengths`, bit-reversed for the LSB-first stream.
void calcula_codigos(std::span<const uint8_t> lengths, std::span<uint16_t> codes);

}  // namespace velta::deflate_detail
