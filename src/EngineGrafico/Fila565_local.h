#pragma once
// Inside the engine only: whole runs of RGB565 pixels under one operation, at the widest vectors
// the processor has (chosen once, at the first call). Every variant gives the same bits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// n pixels from d, which is 4-byte aligned: pixel i takes half (i & 1) of `par` (a colour pair,
// low half the left pixel).
void RellenaFila565(uint16_t* d, uint32_t par, size_t n);
// The same pixels, each the per-channel saturated sum of itself and its half of `par` (the pair
// form of the additive mode).
void SumaColorFila565(uint16_t* d, uint32_t par, size_t n);
// d[i] becomes the per-channel saturated sum of d[i] and source pixel i, for n pixels; the
// source is 2n bytes of pixels at any alignment.
void SumaFila565(uint16_t* d, const uint8_t* s, size_t n);

// d[i] becomes the exact average of d[i] and s[i] (MediaExacta565), for n pixels at any alignment.
void MediaFila565(uint16_t* d, const uint16_t* s, size_t n);

// n pixels of d, each pixel of s twice: d[i] = s[i / 2].
void DuplicaFila565(uint16_t* d, const uint16_t* s, size_t n);

// A row widened by a step below one source pixel: output pixel i takes source pixel
// (x16 + i·paso) >> 16, positions in 1/65536 of a pixel. Every row of a drawing shares its
// columns, so they are worked out once: each run of 8 outputs whose 8 source pixels from its first
// lie inside the source row is one 16-byte load and a byte shuffle; the rest go pixel by pixel.
struct TPlanAmplia565 {
  std::vector<uint32_t> indices;                   // each output's source pixel, one per output
  std::vector<uint32_t> bases;                     // each shuffled block's first source pixel
  std::vector<std::array<uint8_t, 16>> mascaras;  // its bytes of the 8 source pixels from there
};
// The plan for n outputs from a source row of anchoFuente pixels; false (the plan empty) when the
// step is not between 1 and 65535, a source pixel lies past the row or memory fails.
bool PreparaAmplia565(TPlanAmplia565& plan, size_t n, uint32_t x16, uint32_t paso, size_t anchoFuente);
// The plan's n pixels of d from the source row s.
void AmpliaFila565(uint16_t* d, const uint16_t* s, const TPlanAmplia565& plan);

// The variants of the row kernels that this processor can run, the chosen one first (tests compare
// them all).
struct TVarianteFila565 {
  const char* szNombre;
  void (*pfSumaColor)(uint16_t* d, uint32_t par, size_t n);
  void (*pfSuma)(uint16_t* d, const uint8_t* s, size_t n);
  void (*pfMedia)(uint16_t* d, const uint16_t* s, size_t n);
  void (*pfDuplica)(uint16_t* d, const uint16_t* s, size_t n);
  void (*pfAmplia)(uint16_t* d, const uint16_t* s, const TPlanAmplia565& plan);
};
std::span<const TVarianteFila565> VariantesFila565();
