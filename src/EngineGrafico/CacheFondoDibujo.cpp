// The background picture drawers: the cached cells of the current view painted at 1:1 or
// magnified (nearest neighbour through a decoded strip of one block row), opaque or blended.
#include <algorithm>
#include <cstring>
#include <vector>

#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/CeldaFondo.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/ContextoGrafico_local.h"
#include "EngineGrafico/FuenteBloques.h"

namespace {

// Shared scratch of every drawer (main thread only): the strip of one block row and the cells
// of one cell row.
std::vector<uint16_t> g_Tira;
size_t g_uAnchoTira = 0;
std::vector<const uint8_t*> g_Celdas;

inline uint16_t Media(uint16_t d, uint16_t s) {
  const uint32_t rb = ((uint32_t(d) & 0xF81F) + (uint32_t(s) & 0xF81F)) >> 1;
  const uint32_t g = ((uint32_t(d) & 0x07E0) + (uint32_t(s) & 0x07E0)) >> 1;
  return uint16_t((rb & 0xF81F) | (g & 0x07E0));
}

int64_t Trunca64(float v) {
  if (!(v == v)) return 0;
  return int64_t(std::clamp(double(v), -9.2e18, 9.2e18));
}
int64_t Suelo64(float v) {
  if (!(v == v)) return 0;
  double d = std::clamp(double(v), -9.2e18, 9.2e18);
  const int64_t t = int64_t(d);
  return double(t) > d ? t - 1 : t;
}

// The context rectangle after clipping, and what was cut at the left and top.
struct Recorte {
  TRect abs;
  TPunto salto;
};

bool RecortaEn(const GEContextoGrafico& ctx, int64_t x, int64_t y, int64_t w, int64_t h, Recorte& r) {
  auto c32 = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  return ctx.RecortaRect(r.abs, r.salto, TRect{c32(x), c32(y), c32(w), c32(h)});
}

bool ContextoValido(const GEContextoGrafico* ctx) {
  return ctx && ctx->GetSuperficie() && ctx->GetSuperficie()->EstaCreada();
}

}  // namespace

const uint16_t* GECacheFondo::TablaColor(bool bFiltro) const {
  const CTablasColorYUV* t = m_pFuente ? m_pFuente->GetTablasColor(m_iEscenario) : nullptr;
  return t && t->EstaCreada() ? t->GetTabla(bFiltro) : nullptr;
}

bool GECacheFondo::PreparaScratch(size_t pixelesTira, size_t celdas) {
  try {
    if (g_Tira.size() < pixelesTira * 8) g_Tira.resize(pixelesTira * 8);
    if (g_Celdas.size() < celdas) g_Celdas.resize(celdas);
  } catch (const std::bad_alloc&) {
    return false;
  }
  g_uAnchoTira = pixelesTira;
  return true;
}

bool GECacheFondo::FilaCeldasDibujo(int32_t fila, int32_t col0, int32_t col1) {
  if (col1 < col0) return false;
  return GetFilaCeldas(g_Celdas.data(), fila, col0, col1);
}

// Block row `filaBloque` (0..7 within the cell row) of block columns [b0, b1] into the strip;
// blocks from b0 on are laid at strip x = (b - b0) * 8, and the strip's rest stays black.
void GECacheFondo::DecodificaTira(int32_t filaBloque, int32_t b0, int32_t b1, int32_t col0, const uint16_t* tabla) {
  std::fill_n(g_Tira.data(), g_uAnchoTira * 8, uint16_t(0));
  for (int32_t b = b0; b <= b1; ++b) {
    const uint8_t* c = g_Celdas[size_t((b >> 3) - col0)];
    if (!c || !celda_fondo::BloquePresente(c, uint32_t(filaBloque), uint32_t(b & 7))) continue;
    celda_fondo::DecodificaBloque(celda_fondo::Bloque(c, uint32_t(filaBloque), uint32_t(b & 7)), tabla,
                                  g_Tira.data() + size_t(b - b0) * 8, int32_t(g_uAnchoTira));
  }
}

template <bool Mezcla>
void GECacheFondo::BloquesNormal(uint16_t* dst, int32_t pitch, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                                 const uint16_t* tabla) {
  uint16_t tmp[64];
  const int32_t col0 = sx >> 6, col1 = (ex - 1) >> 6;
  // Whole blocks of a whole block row go through the strip, copied afterwards row by row so that
  // the destination is written in order; the blocks cut at the edges are written directly.
  const int32_t a = std::max(sx, ((sx + 7) >> 3) << 3), b = std::min(ex, (ex >> 3) << 3);
  for (int32_t by = sy >> 3; by <= (ey - 1) >> 3; ++by) {
    if (by == sy >> 3 || (by & 7) == 0) FilaCeldasDibujo(by >> 3, col0, col1);
    const int32_t r0 = std::max(sy, 8 * by), r1 = std::min(ey, 8 * by + 8);
    const bool porTira = !Mezcla && r1 - r0 == 8 && a < b;
    for (int32_t bx = sx >> 3; bx <= (ex - 1) >> 3; ++bx) {
      const int32_t c0 = std::max(sx, 8 * bx), c1 = std::min(ex, 8 * bx + 8);
      const uint8_t* celda = g_Celdas[size_t((bx >> 3) - col0)];
      const bool presente = celda && celda_fondo::BloquePresente(celda, uint32_t(by & 7), uint32_t(bx & 7));
      const uint8_t* bloque = presente ? celda_fondo::Bloque(celda, uint32_t(by & 7), uint32_t(bx & 7)) : nullptr;
      if (porTira && c0 >= a && c1 <= b) {
        uint16_t* t = g_Tira.data() + (c0 - a);
        if (bloque) celda_fondo::DecodificaBloque(bloque, tabla, t, int32_t(g_uAnchoTira));
        else
          for (int32_t r = 0; r < 8; ++r) std::fill_n(t + size_t(r) * g_uAnchoTira, 8, uint16_t(0));
        continue;
      }
      uint16_t* d = dst + ptrdiff_t(r0 - sy) * pitch + (c0 - sx);
      if (!bloque) {
        if (!Mezcla)
          for (int32_t r = r0; r < r1; ++r, d += pitch) std::fill_n(d, c1 - c0, uint16_t(0));
        continue;
      }
      celda_fondo::DecodificaBloque(bloque, tabla, tmp, 8);
      const uint16_t* s = tmp + (r0 - 8 * by) * 8 + (c0 - 8 * bx);
      for (int32_t r = r0; r < r1; ++r, d += pitch, s += 8) {
        if (Mezcla)
          for (int32_t k = 0; k < c1 - c0; ++k) d[k] = Media(d[k], s[k]);
        else
          std::memcpy(d, s, size_t(c1 - c0) * 2);
      }
    }
    if (!porTira) continue;
    for (int32_t r = 0; r < 8; ++r)
      std::memcpy(dst + ptrdiff_t(r0 - sy + r) * pitch + (a - sx), g_Tira.data() + size_t(r) * g_uAnchoTira,
                  size_t(b - a) * 2);
  }
}

bool GECacheFondo::Dibuja(GEContextoGrafico* ctx, float x, float y, bool bFiltro) {
  if (m_fAumento > 1.0f) return DibujaAmpliado(ctx, x, y, bFiltro);
  if (m_fAumento == 1.0f) return DibujaNormal(ctx, x, y, bFiltro);
  return true;
}

bool GECacheFondo::DibujaMezcla(GEContextoGrafico* ctx, float x, float y, bool bFiltro) {
  if (m_fAumento > 1.0f) return DibujaMezclaAmpliado(ctx, x, y, bFiltro);
  if (m_fAumento == 1.0f) return DibujaMezclaNormal(ctx, x, y, bFiltro);
  return true;
}

bool GECacheFondo::DibujaNormal(GEContextoGrafico* ctx, float x, float y, bool bFiltro) {
  if (!m_bInicializado || !ContextoValido(ctx)) return false;
  Recorte r;
  if (!RecortaEn(*ctx, Trunca64(x), Trunca64(y), Trunca64(float(m_uAnchoImagen) * m_fInvEscala),
                 Trunca64(float(m_uAltoImagen) * m_fInvEscala), r))
    return true;
  BloqueoSuperficie bloqueo(ctx->GetSuperficie());
  TInfoSuperficie* info = bloqueo.Info();
  if (!info) return false;
  m_bDibujado = true;
  auto* dst = reinterpret_cast<uint16_t*>(info->pixels + ptrdiff_t(info->pitch) * r.abs.y + 2 * ptrdiff_t(r.abs.x));
  return VuelcaNormal(dst, info->pitch / 2, float(r.salto.x) * m_fInvEscala, float(r.salto.y) * m_fInvEscala,
                      r.abs.ancho, r.abs.alto, bFiltro);
}

bool GECacheFondo::DibujaAmpliado(GEContextoGrafico* ctx, float x, float y, bool bFiltro) {
  if (!m_bInicializado || !ContextoValido(ctx)) return false;
  const float inv = 65536.0f / m_fZoom;
  const int64_t istep = Trunca64(inv);
  const int64_t W16 = Trunca64(float(m_uAnchoImagen) * m_fAumento * 65536.0f);
  const int64_t H16 = Trunca64(float(m_uAltoImagen) * m_fAumento * 65536.0f);
  const int64_t X16 = Trunca64(x * 65536.0f), Y16 = Trunca64(y * 65536.0f);
  Recorte r;
  if (!RecortaEn(*ctx, X16 >> 16, Y16 >> 16, ((X16 + W16) >> 16) - (X16 >> 16), ((Y16 + H16) >> 16) - (Y16 >> 16), r))
    return true;
  const int64_t sx16 = Trunca64(float(r.salto.x) * inv) +
                       int64_t((uint64_t(std::max<int64_t>(istep, 0)) * uint64_t(65535 - (X16 & 0xFFFF))) >> 16);
  const int64_t sy16 = Trunca64(float(r.salto.y) * inv) +
                       int64_t((uint64_t(std::max<int64_t>(istep, 0)) * uint64_t(65535 - (Y16 & 0xFFFF))) >> 16);
  BloqueoSuperficie bloqueo(ctx->GetSuperficie());
  TInfoSuperficie* info = bloqueo.Info();
  if (!info) return false;
  m_bDibujado = true;
  auto* dst = reinterpret_cast<uint16_t*>(info->pixels + ptrdiff_t(info->pitch) * r.abs.y + 2 * ptrdiff_t(r.abs.x));
  return VuelcaAmpliado(dst, info->pitch / 2, float(sx16) / 65536.0f, float(sy16) / 65536.0f, r.abs.ancho, r.abs.alto,
                        bFiltro);
}

bool GECacheFondo::VuelcaNormal(uint16_t* dst, int32_t pitch, float a, float b, int32_t w, int32_t h, bool bFiltro) {
  if (!m_bInicializado || !m_pImagen || !dst || pitch == 0) return false;
  const uint16_t* tabla = TablaColor(bFiltro);
  if (!tabla) return false;
  int64_t sx = Suelo64(a * m_fEscala), sy = Suelo64(b * m_fEscala);
  int64_t ex = sx + w, ey = sy + h;
  if (m_iUltimaColumna < (sx >> 6) || m_iUltimaFila < (sy >> 6) || (ex >> 6) < m_iPrimeraColumna ||
      (ey >> 6) < m_iPrimeraFila)
    return false;
  if (sx < 0) dst += -sx, w = int32_t(w + sx), sx = 0;
  if (sy < 0) dst += -sy * pitch, h = int32_t(h + sy), sy = 0;
  if (w <= 0 || h <= 0) return false;
  ex = std::min<int64_t>(ex, m_uAnchoImagen), ey = std::min<int64_t>(ey, m_uAltoImagen);
  if (sx > ex || sy > ey) return false;
  if (sx == ex || sy == ey) return true;
  if (!PreparaScratch(size_t(ex - sx) + 8, size_t(((ex - 1) >> 6) - (sx >> 6) + 1))) return false;
  BloquesNormal<false>(dst, pitch, int32_t(sx), int32_t(sy), int32_t(ex), int32_t(ey), tabla);
  return true;
}

bool GECacheFondo::VuelcaAmpliado(uint16_t* dst, int32_t pitch, float a, float b, int32_t w, int32_t h,
                                  bool bFiltro) {
  if (!m_bInicializado || !m_pImagen || !dst || pitch == 0) return false;
  const uint16_t* tabla = TablaColor(bFiltro);
  if (!tabla) return false;
  const float step = 65536.0f * m_fInvAumento;
  const int64_t istep = Trunca64(step);
  if (istep <= 0) return false;
  const int64_t spanX = Trunca64(float(w) * step), spanY = Trunca64(float(h) * step);
  const int64_t sx16 = Suelo64(a * m_fEscala * 65536.0f), sy16 = Suelo64(b * m_fEscala * 65536.0f);
  if (m_iUltimaColumna < (sx16 >> 22) || m_iUltimaFila < (sy16 >> 22) || ((sx16 + spanX) >> 22) < m_iPrimeraColumna ||
      ((sy16 + spanY) >> 22) < m_iPrimeraFila)
    return false;
  const int64_t cx = std::max<int64_t>(sx16, 0), cy = std::max<int64_t>(sy16, 0);
  const int64_t ex16 = std::min<int64_t>(sx16 + spanX, int64_t(m_uAnchoImagen) << 16);
  const int64_t ey16 = std::min<int64_t>(sy16 + spanY, int64_t(m_uAltoImagen) << 16);
  if (ex16 < cx || ey16 < cy) return false;
  const int64_t saltoX = Trunca64(m_fAumento * float(cx - sx16)) >> 16;
  const int64_t saltoY = Trunca64(m_fAumento * float(cy - sy16)) >> 16;
  const int64_t alto = h - saltoY, ancho = w - saltoX;
  if (alto <= 0 || ancho <= 0) return false;
  dst += saltoX + saltoY * pitch;
  const int64_t yFin16 = std::min(cy + istep * alto, ey16);
  const int64_t b0 = cx >> 19, bUltimo = (cx + istep * (ancho - 1)) >> 19;
  const int64_t b1 = std::min<int64_t>(bUltimo, (int64_t(m_uAnchoImagen) - 1) >> 3);
  const int64_t col0 = b0 >> 3;
  if (!PreparaScratch(size_t(bUltimo - b0 + 1) * 8, size_t(std::max<int64_t>(b1 >> 3, col0) - col0 + 1))) return false;
  FilaCeldasDibujo(int32_t(cy >> 22), int32_t(col0), int32_t(b1 >> 3));
  const int64_t x16 = cx & 0x7FFFF;
  int64_t bloqueAnterior = -1, rAnterior = -1;
  int64_t fila = 0;
  for (int64_t y16 = cy; y16 < yFin16 && fila < alto; y16 += istep, ++fila, dst += pitch) {
    if ((y16 >> 19) != bloqueAnterior) {
      if (bloqueAnterior >= 0 && ((y16 >> 19) & 7) == 0) FilaCeldasDibujo(int32_t(y16 >> 22), int32_t(col0), int32_t(b1 >> 3));
      DecodificaTira(int32_t((y16 >> 19) & 7), int32_t(b0), int32_t(b1), int32_t(col0), tabla);
      bloqueAnterior = y16 >> 19;
    }
    const int64_t r = (y16 >> 16) & 7;
    if (r == rAnterior) {
      std::memcpy(dst, dst - pitch, size_t(ancho) * 2);
      continue;
    }
    rAnterior = r;
    const uint16_t* t = g_Tira.data() + size_t(r) * g_uAnchoTira;
    // Positions stay below 2^31: x16 < 2^19, istep < 2^16 and the width is a viewer's.
    uint32_t pos = uint32_t(x16);
    const uint32_t paso = uint32_t(istep);
    for (int64_t i = 0; i < ancho; ++i, pos += paso) dst[i] = t[pos >> 16];
  }
  return true;
}

bool GECacheFondo::DibujaMezclaNormal(GEContextoGrafico* ctx, float x, float y, bool bFiltro) {
  if (!m_bInicializado || !m_pImagen || !ContextoValido(ctx)) return false;
  const uint16_t* tabla = TablaColor(bFiltro);
  if (!tabla) return false;
  Recorte r;
  if (!RecortaEn(*ctx, Trunca64(x), Trunca64(y), m_uAnchoImagen, m_uAltoImagen, r)) return true;
  BloqueoSuperficie bloqueo(ctx->GetSuperficie());
  TInfoSuperficie* info = bloqueo.Info();
  if (!info) return false;
  m_bDibujado = true;
  auto* dst = reinterpret_cast<uint16_t*>(info->pixels + ptrdiff_t(info->pitch) * r.abs.y + 2 * ptrdiff_t(r.abs.x));
  const int32_t sx = r.salto.x, sy = r.salto.y;
  const int32_t ex = int32_t(std::min<int64_t>(int64_t(sx) + r.abs.ancho, m_uAnchoImagen));
  const int32_t ey = int32_t(std::min<int64_t>(int64_t(sy) + r.abs.alto, m_uAltoImagen));
  if (sx >= ex || sy >= ey) return true;
  if (!PreparaScratch(8, size_t(((ex - 1) >> 6) - (sx >> 6) + 1))) return false;
  BloquesNormal<true>(dst, info->pitch / 2, sx, sy, ex, ey, tabla);
  return true;
}

bool GECacheFondo::DibujaMezclaAmpliado(GEContextoGrafico* ctx, float x, float y, bool bFiltro) {
  if (!m_bInicializado || !m_pImagen || !ContextoValido(ctx)) return false;
  const uint16_t* tabla = TablaColor(bFiltro);
  if (!tabla) return false;
  const float step = 65536.0f * m_fInvAumento;
  const int64_t istep = Trunca64(step);
  if (istep <= 0) return false;
  const int64_t W16 = Trunca64(float(m_uAnchoImagen) * m_fAumento * 65536.0f);
  const int64_t H16 = Trunca64(float(m_uAltoImagen) * m_fAumento * 65536.0f);
  const int64_t X16 = Trunca64(x * 65536.0f), Y16 = Trunca64(y * 65536.0f);
  Recorte r;
  if (!RecortaEn(*ctx, X16 >> 16, Y16 >> 16, ((X16 + W16) >> 16) - (X16 >> 16), ((Y16 + H16) >> 16) - (Y16 >> 16), r))
    return true;
  const int64_t sx16 = Trunca64(float(r.salto.x) * step) + int64_t((uint64_t(istep) * uint64_t(65535 - (X16 & 0xFFFF))) >> 16);
  const int64_t sy16 = Trunca64(float(r.salto.y) * step) + int64_t((uint64_t(istep) * uint64_t(65535 - (Y16 & 0xFFFF))) >> 16);
  BloqueoSuperficie bloqueo(ctx->GetSuperficie());
  TInfoSuperficie* info = bloqueo.Info();
  if (!info) return false;
  m_bDibujado = true;
  const int32_t pitch = info->pitch / 2;
  uint16_t* dst = reinterpret_cast<uint16_t*>(info->pixels + ptrdiff_t(info->pitch) * r.abs.y + 2 * ptrdiff_t(r.abs.x));
  const int64_t ancho = r.abs.ancho;
  const int64_t b0 = sx16 >> 19, bUltimo = (sx16 + istep * (ancho - 1)) >> 19;
  const int64_t b1 = std::min<int64_t>(bUltimo, (int64_t(m_uAnchoImagen) - 1) >> 3);
  const int64_t col0 = b0 >> 3;
  if (!PreparaScratch(size_t(bUltimo - b0 + 1) * 8, size_t(std::max<int64_t>(b1 >> 3, col0) - col0 + 1))) return false;
  FilaCeldasDibujo(int32_t(sy16 >> 22), int32_t(col0), int32_t(b1 >> 3));
  const int64_t x16 = sx16 & 0x7FFFF;
  int64_t bloqueAnterior = -1;
  for (int64_t fila = 0; fila < r.abs.alto; ++fila, dst += pitch) {
    const int64_t y16 = sy16 + fila * istep;
    if (y16 >= int64_t(m_uAltoImagen) << 16) continue;
    if ((y16 >> 19) != bloqueAnterior) {
      if (bloqueAnterior >= 0 && ((y16 >> 19) & 7) == 0) FilaCeldasDibujo(int32_t(y16 >> 22), int32_t(col0), int32_t(b1 >> 3));
      DecodificaTira(int32_t((y16 >> 19) & 7), int32_t(b0), int32_t(b1), int32_t(col0), tabla);
      bloqueAnterior = y16 >> 19;
    }
    const uint16_t* t = g_Tira.data() + size_t((y16 >> 16) & 7) * g_uAnchoTira;
    uint32_t pos = uint32_t(x16);
    for (int64_t i = 0; i < ancho; ++i, pos += uint32_t(istep)) dst[i] = Media(dst[i], t[pos >> 16]);
  }
  return true;
}
