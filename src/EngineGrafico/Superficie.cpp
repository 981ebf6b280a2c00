/*
 * Creates, locks, fills and copies pixel surfaces held through the platform layer. Every surface
 * obtained goes through LeeDescripcion, which turns the device's format into the masks, shifts and
 * losses of m_Info; packing, comparison and conversion all work from that cache. Lock and Unlock
 * share one count, so nested locks reach the device once. The copies do not use that count: they
 * clip or check their rectangles against the cached sizes, then read and write the surfaces' data
 * directly.
 */
#include "EngineGrafico/Superficie.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Base/Log.h"
#include "Platform/DisplayBackend.h"

namespace {

// Drops each channel's low bits, moves the rest into place and adds the three. In 5-6-5, (255,
// 128, 0) gives 31 << 11 plus 32 << 5, that is 0xFC00.
uint32_t EmpaquetaColor(const TInfoSuperficie& i, uint32_t r, uint32_t g, uint32_t b) {
  return (((r & 0xFF) >> i.uPerdidaRojo) << i.uDespRojo) + (((g & 0xFF) >> i.uPerdidaVerde) << i.uDespVerde) +
         (((b & 0xFF) >> i.uPerdidaAzul) << i.uDespAzul);
}

void RellenaFila(uint8_t* fila, uint32_t ancho, uint32_t bpp, uint32_t valor) {
  switch (bpp) {
    case 1: std::memset(fila, static_cast<int>(valor & 0xFF), ancho); break;
    case 2: std::fill_n(reinterpret_cast<uint16_t*>(fila), ancho, static_cast<uint16_t>(valor)); break;
    case 3:
      for (uint32_t x = 0; x < ancho; ++x, fila += 3) {
        fila[0] = valor & 0xFF, fila[1] = (valor >> 8) & 0xFF, fila[2] = (valor >> 16) & 0xFF;
      }
      break;
    case 4: std::fill_n(reinterpret_cast<uint32_t*>(fila), ancho, valor); break;
    default: break;
  }
}

// Copying exactly bpp bytes needs no alignment and stays inside a row's last 3-byte pixel; the
// remaining bytes stay 0.
uint32_t LeePixel(const uint8_t* p, uint32_t bpp) {
  uint32_t v = 0;
  std::memcpy(&v, p, bpp);
  return v;
}

// One channel of a pixel widened to 8 bits.
uint32_t Canal(uint32_t pixel, uint32_t mascara, uint32_t desp, uint32_t perdida) {
  // A channel without a mask has a shift of 32 in the description, which a 32-bit value cannot
  // take, so it must leave here.
  if (!mascara) return 0;
  // The lost low bits come back as zeros: full 6-bit green, 63, widens to 252, not 255.
  return ((pixel & mascara) >> desp) << perdida;
}

uint32_t ConviertePixel(uint32_t p, const TInfoSuperficie& de, const TInfoSuperficie& a) {
  if (de.uMascaraRojo == 0 || a.uMascaraRojo == 0) return p;  // palettised: the index as it is
  return EmpaquetaColor(a, Canal(p, de.uMascaraRojo, de.uDespRojo, de.uPerdidaRojo),
                        Canal(p, de.uMascaraVerde, de.uDespVerde, de.uPerdidaVerde),
                        Canal(p, de.uMascaraAzul, de.uDespAzul, de.uPerdidaAzul));
}

platform::PixelFormat FormatoDeBits(uint32_t bits, uint32_t r, uint32_t g, uint32_t b) {
  if (bits == 1 || bits == 2 || bits == 4 || bits == 8) return platform::PixelFormat{bits, true, 0, 0, 0};
  return platform::PixelFormat{bits, false, r, g, b};
}

platform::PixelFormat FormatoEscritorio(platform::DisplayBackend& dd) {
  switch (dd.desktop().bits_per_pixel) {
    case 8: return FormatoDeBits(8, 0, 0, 0);
    case 24: return FormatoDeBits(24, 0xFF0000, 0x00FF00, 0x0000FF);
    case 32: return FormatoDeBits(32, 0xFF0000, 0x00FF00, 0x0000FF);
    default: return platform::kFormatRgb565;
  }
}

}  // namespace

// ---- GESuperficie ----

void GESuperficie::Rellena(uint32_t rojo, uint32_t verde, uint32_t azul) {
  TInfoSuperficie* pInfo = nullptr;
  if (Lock(&pInfo) != 0) return;
  const uint32_t valor = EmpaquetaColor(*pInfo, rojo, verde, azul);
  for (uint32_t y = 0; y < pInfo->uAlto; ++y)
    RellenaFila(pInfo->pixels + static_cast<ptrdiff_t>(y) * pInfo->pitch, pInfo->uAncho, pInfo->uBytesPorPixel, valor);
  Unlock(&pInfo);
}

int GESuperficie::Lock(TInfoSuperficie** ppInfo) {
  if (m_uNumLocks == 0) {
    const int r = LockDirecto();
    if (r != 0) return r;
  }
  ++m_uNumLocks;
  *ppInfo = &m_Info;
  return 0;
}

void GESuperficie::Unlock(TInfoSuperficie** ppInfo) {
  // An unlock too many stops here; decrementing 0 would wrap the unsigned count and the next Lock
  // would skip the device.
  if (m_uNumLocks == 0) return;
  if (--m_uNumLocks == 0) {
    UnlockDirecto();
    *ppInfo = nullptr;
  }
}

// Shifts and losses follow from the masks, so they need no comparison. Two 8-bit palettised
// surfaces match through their zero masks, whatever their palettes hold.
bool GESuperficie::MismoFormato(const GESuperficie& o) const {
  return m_bCreada && o.m_bCreada && m_Info.uBytesPorPixel == o.m_Info.uBytesPorPixel &&
         m_Info.uMascaraRojo == o.m_Info.uMascaraRojo && m_Info.uMascaraVerde == o.m_Info.uMascaraVerde &&
         m_Info.uMascaraAzul == o.m_Info.uMascaraAzul;
}

// ---- GESuperficieDD ----

GESuperficieDD::~GESuperficieDD() {
  GESuperficieDD::Libera();
  m_bCreada = false;
}

void GESuperficieDD::Libera() {
  if (m_bCreada && m_pSuperficie) {
    if (m_uNumLocks > 0) m_pSuperficie->unlock();
    // Counted before the reset: the other owners, which keep the surface alive after this object
    // lets go.
    const long restantes = m_pSuperficie.use_count() - 1;
    m_pSuperficie.reset();
    if (restantes != 0) GLOG("ERR: DDraw Surface End::Release -> %ld referencias activas\n", restantes);
  }
  m_bCreada = false;
  // A later lock must lock the new surface, not trust a count left from this one.
  m_uNumLocks = 0;
  // Size and masks stay, so CreaCompatible can still take the format of a released model.
  m_Info.pixels = nullptr;
}

int GESuperficieDD::LockDirecto() {
  if (!m_bCreada || !m_pSuperficie) return 10;
  uint8_t* p = m_pSuperficie->lock();
  if (!p) {
    GLOG("ERR: DDraw Lock error 0x%08X (code %d)\n", 0x887601C2u, 0x01C2);
    return 11;
  }
  m_Info.pixels = p;
  m_Info.pitch = m_pSuperficie->pitch();
  return 0;
}

void GESuperficieDD::UnlockDirecto() {
  if (m_bCreada && m_pSuperficie) m_pSuperficie->unlock();
}

int GESuperficieDD::CompletaCreacion(std::shared_ptr<platform::DisplaySurface> pSuperficie) {
  if (!pSuperficie) {
    GLOG("ERR: DDraw CreateSurface error 0x%08X (code %d)\n", 0x80004005u, 0x4005);
    return 5;
  }
  m_pSuperficie = std::move(pSuperficie);
  // Set before the format is read because Libera drops the pointer only of a created surface; a
  // rejected one would otherwise stay held.
  m_bCreada = true;
  m_uNumLocks = 0;
  const int r = LeeDescripcion();
  if (r != 0) Libera();
  return r;
}

int GESuperficieDD::LeeDescripcion() {
  if (!m_pSuperficie) return 9;
  const platform::PixelFormat& f = m_pSuperficie->format();
  m_Info = TInfoSuperficie{};
  m_Info.uAncho = m_pSuperficie->width();
  m_Info.uAlto = m_pSuperficie->height();
  // Palettised formats return with zero masks, which ConviertePixel tests for. Below 8 bits the
  // byte size stays 0 too, so creation succeeds but the blits refuse the surface.
  if (f.palettised) {
    if (f.bits == 8) m_Info.uBytesPorPixel = 1;
    else if (f.bits != 1 && f.bits != 2 && f.bits != 4) return 9;
    return 0;
  }
  const uint32_t mascaras[3] = {f.red_mask, f.green_mask, f.blue_mask};
  uint32_t* perdidas[3] = {&m_Info.uPerdidaRojo, &m_Info.uPerdidaVerde, &m_Info.uPerdidaAzul};
  uint32_t* desps[3] = {&m_Info.uDespRojo, &m_Info.uDespVerde, &m_Info.uDespAzul};
  // Loss is 8 minus the mask's bit count, shift the position of its lowest set bit: 0x07E0 has 6
  // bits from bit 5, so loss 2 and shift 5. More than 8 bits would make the loss negative.
  for (int c = 0; c < 3; ++c) {
    const int bits = std::popcount(mascaras[c]);
    if (bits > 8 || f.bits == 0 || f.bits > 32) return 9;
    *perdidas[c] = static_cast<uint32_t>(8 - bits);
    *desps[c] = mascaras[c] ? static_cast<uint32_t>(std::countr_zero(mascaras[c])) : 32u;
  }
  m_Info.uMascaraRojo = f.red_mask, m_Info.uMascaraVerde = f.green_mask, m_Info.uMascaraAzul = f.blue_mask;
  // Adding 1 lets 15 bits count as 2 bytes; 16, 24 and 32 still give 2, 3 and 4.
  m_Info.uBytesPorPixel = (f.bits + 1) / 8;
  return 0;
}

int GESuperficieDD::CreaPrimaria(platform::DisplayBackend* pDD, uint32_t) {
  Libera();
  return CompletaCreacion(pDD ? pDD->create_primary() : nullptr);
}

int GESuperficieDD::CreaOffscreen(platform::DisplayBackend* pDD, uint32_t ancho, uint32_t alto, bool,
                                  uint32_t bits, uint32_t mascR, uint32_t mascG, uint32_t mascB) {
  Libera();
  if (!pDD) return CompletaCreacion(nullptr);
  const platform::PixelFormat f = bits == 0 ? FormatoEscritorio(*pDD) : FormatoDeBits(bits, mascR, mascG, mascB);
  return CompletaCreacion(pDD->create_surface(ancho, alto, f));
}

int GESuperficieDD::CreaCompatible(platform::DisplayBackend* pDD, uint32_t ancho, uint32_t alto,
                                   bool memSistema, const GESuperficieDD& modelo) {
  if (modelo.m_pSuperficie) {
    // Copied by value before Libera, because the model may be this very object, whose surface
    // Libera drops.
    const platform::PixelFormat f = modelo.m_pSuperficie->format();
    Libera();
    return CompletaCreacion(pDD ? pDD->create_surface(ancho, alto, f) : nullptr);
  }
  // Without a surface the format is rebuilt from the cached description; a model never described
  // has 0 bytes per pixel, and 0 bits select the display's format.
  const TInfoSuperficie& i = modelo.m_Info;
  return CreaOffscreen(pDD, ancho, alto, memSistema, i.uBytesPorPixel * 8, i.uMascaraRojo, i.uMascaraVerde,
                       i.uMascaraAzul);
}

int GESuperficieDD::Asigna(std::shared_ptr<platform::DisplaySurface> pSuperficie) {
  Libera();
  if (!pSuperficie) return 9;
  m_pSuperficie = std::move(pSuperficie);
  const int r = LeeDescripcion();
  // The created flag is still false here, so Libera would not drop the pointer; it is reset by
  // hand.
  if (r != 0) {
    m_pSuperficie.reset();
    return r;
  }
  m_bCreada = true;
  m_uNumLocks = 0;
  return 0;
}

bool GESuperficieDD::Restaura(platform::DisplayBackend& dd) {
  return m_pSuperficie && dd.restore_surface(*m_pSuperficie);
}

void GESuperficieDD::Blit(int32_t x, int32_t y, GESuperficieDD& o, int32_t xo, int32_t yo, int32_t ancho,
                          int32_t alto, bool forzarDD) {
  if (!m_bCreada || !o.m_bCreada || !m_pSuperficie || !o.m_pSuperficie) return;
  // Pixels smaller than a byte are not copied (nothing draws them).
  if (m_Info.uBytesPorPixel == 0 || o.m_Info.uBytesPorPixel == 0) return;
  // Clip against the destination, then against the source.
  if (x < 0) xo -= x, ancho += x, x = 0;
  // Rows cut from the top are skipped in the source too: y = -3, yo = 0, alto = 10 becomes y = 0,
  // yo = 3, alto = 7.
  if (y < 0) yo -= y, alto += y, y = 0;
  // In 64 bits, since x may lie beyond the width: the result then goes negative and the test below
  // returns.
  ancho = std::min<int64_t>(ancho, static_cast<int64_t>(m_Info.uAncho) - x);
  alto = std::min<int64_t>(alto, static_cast<int64_t>(m_Info.uAlto) - y);
  if (ancho <= 0 || alto <= 0) return;
  // Clipping the source moves the start forward and shortens by the same amount, so the
  // destination's far edge found above still holds: x = 10, xo = -4, ancho = 20 ends at 30 before
  // and after.
  if (xo < 0) x -= xo, ancho += xo, xo = 0;
  if (yo < 0) y -= yo, alto += yo, yo = 0;
  ancho = std::min<int64_t>(ancho, static_cast<int64_t>(o.m_Info.uAncho) - xo);
  alto = std::min<int64_t>(alto, static_cast<int64_t>(o.m_Info.uAlto) - yo);
  if (ancho <= 0 || alto <= 0) return;

  const uint32_t bd = std::max(1u, m_Info.uBytesPorPixel), bo = std::max(1u, o.m_Info.uBytesPorPixel);
  const bool conversion = !forzarDD && !MismoFormato(o);
  const uint8_t* src = o.m_pSuperficie->data();
  uint8_t* dst = m_pSuperficie->data();
  const int32_t po = o.m_pSuperficie->pitch(), pd = m_pSuperficie->pitch();
  // A copy within one surface may overlap itself: rows go bottom-up when moving down, and
  // each row is moved, not copied.
  const bool abajo = src == dst && y > yo;
  for (int32_t k = 0; k < alto; ++k) {
    const int32_t f = abajo ? alto - 1 - k : k;
    const uint8_t* s = src + static_cast<ptrdiff_t>(yo + f) * po + static_cast<ptrdiff_t>(xo) * bo;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y + f) * pd + static_cast<ptrdiff_t>(x) * bd;
    // Equal pixel sizes move whole rows. A forced copy between different sizes falls to the loop
    // below, which keeps the low bytes and writes extra ones as 0.
    if (!conversion && bd == bo) {
      std::memmove(d, s, static_cast<size_t>(ancho) * bd);
      continue;
    }
    for (int32_t c = 0; c < ancho; ++c) {
      uint32_t p = LeePixel(s + static_cast<ptrdiff_t>(c) * bo, bo);
      if (conversion) p = ConviertePixel(p, o.m_Info, m_Info);
      std::memcpy(d + static_cast<ptrdiff_t>(c) * bd, &p, bd);
    }
  }
}

namespace {

// Nearest-pixel scaled copy of whole rectangles, both already inside their surfaces.
void CopiaEscalada(platform::DisplaySurface& d, const TInfoSuperficie& id, const TRect& rd,
                   const platform::DisplaySurface& o, const TInfoSuperficie& io, const TRect& ro) {
  const uint32_t bd = std::max(1u, id.uBytesPorPixel), bo = std::max(1u, io.uBytesPorPixel);
  for (int32_t f = 0; f < rd.alto; ++f) {
    // f stays below rd.alto, so the quotient stays below ro.alto: 4 source rows over 8 give row 2
    // for f = 5. The 64-bit product keeps large heights from overflowing.
    const int32_t fo = ro.y + static_cast<int32_t>(static_cast<int64_t>(f) * ro.alto / rd.alto);
    for (int32_t c = 0; c < rd.ancho; ++c) {
      const int32_t co = ro.x + static_cast<int32_t>(static_cast<int64_t>(c) * ro.ancho / rd.ancho);
      uint32_t p = LeePixel(o.data() + static_cast<ptrdiff_t>(fo) * o.pitch() + static_cast<ptrdiff_t>(co) * bo, bo);
      if (bd != bo || id.uMascaraRojo != io.uMascaraRojo) p = ConviertePixel(p, io, id);
      std::memcpy(d.data() + static_cast<ptrdiff_t>(rd.y + f) * d.pitch() + static_cast<ptrdiff_t>(rd.x + c) * bd, &p, bd);
    }
  }
}

// Tests the whole rectangle and clips nothing. The positive sizes also keep CopiaEscalada from
// dividing by 0, and the 64-bit sums cannot wrap.
bool DentroDe(const TRect& r, const TInfoSuperficie& i) {
  return i.uBytesPorPixel > 0 && r.x >= 0 && r.y >= 0 && r.ancho > 0 && r.alto > 0 && static_cast<int64_t>(r.x) + r.ancho <= i.uAncho &&
         static_cast<int64_t>(r.y) + r.alto <= i.uAlto;
}

}  // namespace

int GESuperficieDD::BlitEscalado(const TRect& destino, GESuperficieDD& o, const TRect& rectOrigen) {
  if (!m_pSuperficie || !o.m_pSuperficie) return 1;
  // A rectangle 1 pixel wide or high shrinks to 0 here and DentroDe refuses it, giving code 1; 100
  // by 50 takes part as 99 by 49.
  const TRect rd{destino.x, destino.y, destino.ancho - 1, destino.alto - 1};
  const TRect ro{rectOrigen.x, rectOrigen.y, rectOrigen.ancho - 1, rectOrigen.alto - 1};
  if (!DentroDe(rd, m_Info) || !DentroDe(ro, o.m_Info)) return 1;
  CopiaEscalada(*m_pSuperficie, m_Info, rd, *o.m_pSuperficie, o.m_Info, ro);
  return 0;
}

int GESuperficieDD::BlitEscaladoGDI(const TRect& destino, GESuperficieDD& o, const TRect& rectOrigen) {
  if (!m_pSuperficie || !o.m_pSuperficie) return 1;
  if (!DentroDe(destino, m_Info) || !DentroDe(rectOrigen, o.m_Info)) return 1;
  CopiaEscalada(*m_pSuperficie, m_Info, destino, *o.m_pSuperficie, o.m_Info, rectOrigen);
  return 0;
}
