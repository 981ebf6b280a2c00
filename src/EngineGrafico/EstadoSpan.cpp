/*
 * Prepares the shared span state for a textured polygon and looks up the span function that draws
 * it. The linear set-up turns the texture's size into wrap masks; the packed one derives masks,
 * steps and filter offsets for coordinates whose column and row bits have separate places in a
 * word. Sizes, steps and gradients must be in g_EstadoSpan before either set-up runs.
 */
#include "EngineGrafico/EstadoSpan.h"

#include <algorithm>
#include <iterator>

GEEstadoSpan g_EstadoSpan;

namespace {

// Arithmetic shift by n − 1 with the shift kept in range.
int32_t Filtro(int32_t v, uint32_t n) { return v >> std::min<uint32_t>(n - 1, 31); }

}  // namespace

FuncSpan SpanPoligono(uint32_t grupo, uint32_t modo) {
  const uint32_t m = modo & 0xF;
  if (m < 1 || m > 5 || grupo >= kGruposSpansPoligono) return nullptr;
  return TablaSpansPoligono[grupo * 5 + m - 1];
}

uint32_t EmpaquetaU(int32_t u, uint32_t mascara) {
  const uint32_t x = static_cast<uint32_t>(u);
  return ((((x & 0xFF0000u) << 3) | ((x >> 1) & 0x7FFFu)) >> 1) & mascara;
}

// Row bits 0-2 land in bits 15-17 and row bits 3-7 in bits 26-30, which leaves bits 18-25 to the
// column of EmpaquetaU.
uint32_t EmpaquetaV(int32_t v, uint32_t mascara) {
  const uint32_t x = static_cast<uint32_t>(v);
  return ((((x & 0xFFF80000u) << 8) | ((x >> 1) & 0x7FFFu) | (x & 0x70000u)) >> 1) & mascara;
}

// Ones in the unused bits 14-17 hand a carry from the fraction on to the column: 1.5 packs to
// 0x7E000, and adding it to 0.5 (0x2000) gives 0x80000, column 2.
uint32_t EmpaquetaPasoU(int32_t d) {
  const uint32_t x = static_cast<uint32_t>(d);
  return ((((x & 0xFFFCu) | 0xF0000u) >> 1) | ((x & 0xFF0000u) << 3)) >> 1;
}

uint32_t EmpaquetaPasoV(int32_t d) {
  const uint32_t x = static_cast<uint32_t>(d);
  return (((((x & 0xFFFCu) | 0xFF10000u) >> 1) | (x & 0x70000u)) >> 1) | ((x & 0xF80000u) << 7);
}

void PreparaSpanLineal(uint32_t n) {
  GEEstadoSpan& e = g_EstadoSpan;
  ++e.m_uPoligono;
  e.m_pColores = nullptr;
  // The sizes are overwritten by their masks, so they must be set again before each call: a height
  // of 64 becomes 0x3F0000.
  e.m_uMascaraV = (e.m_uMascaraV - 1) << 16;
  e.m_uMascaraU = e.m_uMascaraU - 1;
  e.m_iDU2 = static_cast<int32_t>(2u * static_cast<uint32_t>(e.m_iDU));
  e.m_iDV2 = static_cast<int32_t>(2u * static_cast<uint32_t>(e.m_iDV));
  if (n >= 1) {
    e.m_iFiltroUX = Filtro(e.m_iDU, n);
    e.m_iFiltroVX = Filtro(e.m_iDV, n);
    e.m_iFiltroUY = Filtro(e.m_iDUDY, n);
    e.m_iFiltroVY = Filtro(e.m_iDVDY, n);
  }
}

void PreparaSpanEmpaquetado(uint32_t n) {
  GEEstadoSpan& e = g_EstadoSpan;
  ++e.m_uPoligono;
  e.m_pColores = nullptr;
  const uint32_t W = e.m_uMascaraU, H = e.m_uMascaraV;
  e.m_uMascaraUEmp = (((W << 18) - 1) & 0x3FC0000u) | 0x3FFFu;
  e.m_uMascaraVEmp = (((H << 23) - 1) & 0x7C038000u) | 0x3FFFu;
  e.m_uDUEmp = EmpaquetaPasoU(e.m_iDU);
  e.m_uDVEmp = EmpaquetaPasoV(e.m_iDV);
  e.m_uDU2Emp = EmpaquetaPasoU(static_cast<int32_t>(2u * static_cast<uint32_t>(e.m_iDU)));
  e.m_uDV2Emp = EmpaquetaPasoV(static_cast<int32_t>(2u * static_cast<uint32_t>(e.m_iDV)));
  if (n < 1) return;
  const int32_t ux = Filtro(e.m_iDU, n), vx = Filtro(e.m_iDV, n);
  const int32_t uy = Filtro(e.m_iDUDY, n), vy = Filtro(e.m_iDVDY, n);
  // Width 64 and offset 0.25 give 63.75, which the mask wraps to a quarter texel back.
  const auto menos = [](uint32_t tam, int32_t v) { return static_cast<int32_t>((tam << 16) - static_cast<uint32_t>(v)); };
  // The backward offsets step forwards by the rest of the texture and wrap.
  e.m_iFiltroUX = menos(W, ux), e.m_iFiltroVX = menos(H, vx);
  e.m_iFiltroUY = menos(W, uy), e.m_iFiltroVY = menos(H, vy);
  const uint32_t filtros[8] = {
      EmpaquetaPasoU(e.m_iFiltroUY), EmpaquetaPasoV(e.m_iFiltroVY), EmpaquetaPasoU(uy), EmpaquetaPasoV(vy),
      EmpaquetaPasoU(e.m_iFiltroUX), EmpaquetaPasoV(e.m_iFiltroVX), EmpaquetaPasoU(ux), EmpaquetaPasoV(vx)};
  std::copy(std::begin(filtros), std::end(filtros), e.m_aFiltroEmp);
}
