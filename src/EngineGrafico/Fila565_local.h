#pragma once
// Inside the engine only: whole runs of RGB565 pixels under one operation, at the widest vectors
// the processor has (chosen once, at the first call). Every variant gives the same bits.
#include <cstddef>
#include <cstdint>
#include <span>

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

// The variants of the row kernels that this processor can run, the chosen one first (tests compare
// them all).
struct TVarianteFila565 {
  const char* szNombre;
  void (*pfSumaColor)(uint16_t* d, uint32_t par, size_t n);
  void (*pfSuma)(uint16_t* d, const uint8_t* s, size_t n);
  void (*pfMedia)(uint16_t* d, const uint16_t* s, size_t n);
  void (*pfDuplica)(uint16_t* d, const uint16_t* s, size_t n);
};
std::span<const TVarianteFila565> VariantesFila565();
