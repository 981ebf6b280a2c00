#pragma once
// The one span state shared by every polygon rasteriser and scanline span function, and the
// span tables. A rasteriser sets the per-polygon fields, then per run m_pDestino, m_nPixeles and
// what the chosen span reads at the run's first pixel, and calls the span (no arguments). On
// return the per-run fields hold nothing a caller may use. Main thread only.
#include <cstdint>

struct GEEstadoSpan {
  int32_t m_iU;  // 16.16 texture column
  int32_t m_iV;  // 16.16 texture row
  int32_t m_iZ;  // depth, or the 16.16 position in the mask row
  uint32_t m_aFiltroEmp[8];  // packed filter offsets: u, v of −y, +y, −x, +x
  uint32_t m_uDU2Emp, m_uDV2Emp;
  uint32_t m_uDUEmp, m_uDVEmp;
  int32_t m_iFiltroUY, m_iFiltroVY;
  int32_t m_iFiltroUX, m_iFiltroVX;
  int32_t m_iDU2, m_iDV2;
  int32_t m_iDZ2;
  uint32_t m_uMascaraVEmp, m_uMascaraUEmp;
  uint32_t m_uColor;  // flat colour in both halves (colour × 0x10001)
  const uint8_t* m_pMascara;
  uint16_t* m_pDestino;
  uint16_t* m_pZ;
  uint32_t* m_pZ32;
  int32_t m_nPixeles;
  uint32_t m_uMascaraV, m_uMascaraU;
  const uint8_t* m_pTexels;
  const uint16_t* m_pPaleta;
  int32_t m_iDU, m_iDV;
  int32_t m_iDZ;
  int32_t m_iDUDY, m_iDVDY;
  // Counts the textured set-ups (PreparaSpanLineal, PreparaSpanEmpaquetado): what a span derives
  // from the per-polygon fields and the palette row may be kept while it stays.
  uint32_t m_uPoligono;
  // The texels' palette colours by texel offset (ColoresTexels), or null: the set-ups clear it, a
  // filler that has a table sets it after them.
  const uint16_t* m_pColores;
};
extern GEEstadoSpan g_EstadoSpan;

using FuncSpan = void (*)();

// 34 groups of five (entry m − 1 serves draw mode m); see SpanPoligono for the safe lookup.
constexpr uint32_t kGruposSpansPoligono = 34;
extern const FuncSpan TablaSpansPoligono[kGruposSpansPoligono * 5];
// Textured linear spans on the 32-bit depth buffer: 12 groups of five.
extern const FuncSpan TablaSpansZ32[12 * 5];

// The span of a group for draw mode (mode & 0xF); null for modes outside 1..5, a group out of
// range or an empty slot, so that a caller never indexes before the group.
FuncSpan SpanPoligono(uint32_t grupo, uint32_t modo);

// Per-polygon set-up of linear textures (width and height in m_uMascaraU/m_uMascaraV on entry).
void PreparaSpanLineal(uint32_t nivelFiltro);
// Per-polygon set-up of packed textures.
void PreparaSpanEmpaquetado(uint32_t nivelFiltro);

// Packed coordinate forms of the packed texture layout.
uint32_t EmpaquetaU(int32_t u, uint32_t mascaraUEmp);
uint32_t EmpaquetaV(int32_t v, uint32_t mascaraVEmp);
uint32_t EmpaquetaPasoU(int32_t d);
uint32_t EmpaquetaPasoV(int32_t d);
