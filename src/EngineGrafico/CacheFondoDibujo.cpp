// The background picture drawers: the cached cells of the current view painted at 1:1 or
// magnified (nearest neighbour through a decoded strip of one block row), opaque or blended.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Base/CopiaCorta.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/CeldaFondo.h"
#include "EngineGrafico/CeldaFondo_local.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/ContextoGrafico_local.h"
#include "EngineGrafico/Fila565_local.h"
#include "EngineGrafico/FuenteBloques.h"
#include "EngineGrafico/Pixel565.h"

namespace {

// Shared scratch of every drawer (main thread only): the strip of one block row, the cells of one
// cell row, the blocks of one block row and the runs of whole blocks.
std::vector<uint16_t> g_Tira;
size_t g_uAnchoTira = 0;
std::vector<const uint8_t*> g_Celdas;
std::vector<const uint8_t*> g_Bloques;
// The cells' shares of the whole block columns of a block row: n blocks from block column bx,
// the presence bits they need, and the cell's index in g_Celdas. The same for every block row of
// a frame, so worked out once.
struct Tramo {
  int32_t bx, n;
  uint32_t bits;
  size_t celda;
};
std::vector<Tramo> g_Tramos;

// Twice: the doubling row, which needs no plan.
constexpr uint32_t kPasoDoble = 0x8000;
// The columns of the last widened drawing at any other step (main thread only, as the strip).
TPlanAmplia565 g_PlanAmplia;

// A magnified row: dst[i] = t[(x16 + i * paso) >> 16] for n pixels. At twice, each source pixel
// twice (the first once when x16 is past a half); at any other step by the plan the drawing made
// for these n, x16 and paso.
void AmpliaFila(uint16_t* dst, const uint16_t* t, int64_t n, uint32_t x16, uint32_t paso) {
  if (paso == kPasoDoble) {
    const uint16_t* s = t + (x16 >> 16);
    int64_t i = 0;
    if (n > 0 && (x16 & 0x8000)) dst[i++] = *s++;
    DuplicaFila565(dst + i, s, size_t(n - i));
    return;
  }
  AmpliaFila565(dst, t, g_PlanAmplia);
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
    if (g_Bloques.size() < celdas * 8) g_Bloques.resize(celdas * 8);
    if (g_Tramos.size() < celdas) g_Tramos.resize(celdas);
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

namespace {

// The blocks of block row `filaBloque` (0..7 within the cell row) for block columns [b0, b1],
// null where missing, into g_Bloques; the cells of the row are in g_Celdas from cell column col0.
const uint8_t* const* BloquesFila(int32_t filaBloque, int32_t b0, int32_t b1, int32_t col0) {
  for (int32_t b = b0; b <= b1; ++b) {
    const uint8_t* c = g_Celdas[size_t((b >> 3) - col0)];
    const bool presente = c && celda_fondo::BloquePresente(c, uint32_t(filaBloque), uint32_t(b & 7));
    g_Bloques[size_t(b - b0)] = presente ? celda_fondo::Bloque(c, uint32_t(filaBloque), uint32_t(b & 7)) : nullptr;
  }
  return g_Bloques.data();
}

}  // namespace

// Block row `filaBloque` (0..7 within the cell row) of block columns [b0, b1] into the strip;
// blocks from b0 on are laid at strip x = (b - b0) * 8, and the strip's rest stays black.
void GECacheFondo::DecodificaTira(int32_t filaBloque, int32_t b0, int32_t b1, int32_t col0, const uint16_t* tabla) {
  const size_t bloques = b1 >= b0 ? size_t(b1 - b0 + 1) : 0;
  celda_fondo::DecodificaBloques(BloquesFila(filaBloque, b0, b1, col0), bloques, tabla, g_Tira.data(),
                                 int32_t(g_uAnchoTira));
  if (bloques * 8 < g_uAnchoTira)
    for (size_t r = 0; r < 8; ++r)
      std::fill(g_Tira.data() + r * g_uAnchoTira + bloques * 8, g_Tira.data() + (r + 1) * g_uAnchoTira, uint16_t(0));
}

namespace {

// A block column cut by the rectangle's left or right edge: source columns [c0, c1).
struct Corte {
  int32_t bx, c0, c1;
};

// The decoders chosen for this processor, fetched once a frame rather than through the dispatching
// entry points at every call.
struct Decodificadores {
  decltype(TVarianteCeldaFondo::pfDecodifica) bloques;
  decltype(TVarianteCeldaFondo::pfDecodificaSeguidos) seguidos;
  decltype(TVarianteCeldaFondo::pfMediaSeguidos) media;
  decltype(TVarianteCeldaFondo::pfDecodificaFila) fila;
  decltype(TVarianteCeldaFondo::pfMediaFila) mediaFila;
};

Decodificadores Elegidos() {
  const TVarianteCeldaFondo& v = VariantesCeldaFondo().front();
  return {v.pfDecodifica, v.pfDecodificaSeguidos, v.pfMediaSeguidos, v.pfDecodificaFila, v.pfMediaFila};
}

// The whole-block runs of source columns [sx, ex) into g_Tramos (col0: the cell column of
// g_Celdas[0]); how many.
size_t TramosDe(int32_t sx, int32_t ex, int32_t col0) {
  const int32_t a = (sx + 7) >> 3, b = ex >> 3;
  size_t n = 0;
  for (int32_t i = a; i < b;) {
    const int32_t j = std::min(b, (i & ~7) + 8);
    g_Tramos[n++] = {i, j - i, (0xFFu >> (i & 7)) & ~(0xFFu >> (((j - 1) & 7) + 1)), size_t((i >> 3) - col0)};
    i = j;
  }
  return n;
}

// The block columns of [sx, ex) that its edges cut (none, one or two); how many.
size_t CortesDe(int32_t sx, int32_t ex, Corte cortes[2]) {
  const int32_t a = (sx + 7) >> 3, b = ex >> 3;
  size_t n = 0;
  for (const int32_t bx : {sx >> 3, (ex - 1) >> 3})
    if ((bx < a || bx >= b) && (n == 0 || cortes[0].bx != bx))
      cortes[n++] = {bx, std::max(sx, 8 * bx), std::min(ex, 8 * bx + 8)};
  return n;
}

// Whether every block of the runs is present in block row fb of its cell.
bool TodosPresentes(const Tramo* tramos, size_t numTramos, uint32_t fb) {
  for (size_t t = 0; t < numTramos; ++t) {
    const uint8_t* c = g_Celdas[tramos[t].celda];
    if (!c || (c[fb] & tramos[t].bits) != tramos[t].bits) return false;
  }
  return true;
}

}  // namespace

// Source rectangle [sx, ex) x [sy, ey) of the picture to dst. A block row is decoded at once:
// whole rows of whole blocks straight into dst (blended: averaged as they are decoded), the rest
// into the strip and copied (opaque) or averaged (blended) from there; blended drawing leaves the
// pixels of missing blocks alone.
template <bool Mezcla>
void GECacheFondo::BloquesNormal(uint16_t* dst, int32_t pitch, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                                 const uint16_t* tabla) {
  const Decodificadores dec = Elegidos();
  const int32_t col0 = sx >> 6, col1 = (ex - 1) >> 6;
  const int32_t bx0 = sx >> 3, bx1 = (ex - 1) >> 3;
  // Block columns wholly inside [sx, ex).
  const int32_t a = (sx + 7) >> 3, b = ex >> 3;
  const Tramo* const tramos = g_Tramos.data();
  const size_t numTramos = TramosDe(sx, ex, col0);
  Corte cortes[2];
  const size_t numCortes = CortesDe(sx, ex, cortes);
  for (int32_t by = sy >> 3; by <= (ey - 1) >> 3; ++by) {
    if (by == sy >> 3 || (by & 7) == 0) FilaCeldasDibujo(by >> 3, col0, col1);
    const uint32_t fb = uint32_t(by & 7);
    const int32_t r0 = std::max(sy, 8 * by), r1 = std::min(ey, 8 * by + 8);
    uint16_t* fila = dst + ptrdiff_t(r0 - sy) * pitch;
    if (r1 - r0 == 8 && a < b) {
      // Every whole block present: the row in one call; otherwise cell by cell, the blocks of a
      // cell's row lying one after another, so that a run of present ones needs no pointer per
      // block.
      if (TodosPresentes(tramos, numTramos, fb)) {
        (Mezcla ? dec.mediaFila : dec.fila)(g_Celdas.data() + tramos[0].celda, fb, uint32_t(a & 7), size_t(b - a), tabla,
                                            fila + (8 * a - sx), pitch);
      } else {
        for (size_t t = 0; t < numTramos; ++t) {
          const Tramo& tr = tramos[t];
          const uint8_t* c = g_Celdas[tr.celda];
          uint16_t* d = fila + (8 * tr.bx - sx);
          if (Mezcla) {
            // Each run of present blocks; missing ones stay as they are.
            const uint32_t presentes = c ? c[fb] & tr.bits : 0;
            for (int32_t k = tr.bx; k < tr.bx + tr.n;) {
              if (!(presentes & (0x80u >> (k & 7)))) {
                ++k;
                continue;
              }
              int32_t m = k + 1;
              while (m < tr.bx + tr.n && (presentes & (0x80u >> (m & 7)))) ++m;
              dec.media(celda_fondo::Bloque(c, fb, uint32_t(k & 7)), size_t(m - k), tabla, d + 8 * (k - tr.bx), pitch);
              k = m;
            }
          } else if (c && (c[fb] & tr.bits) == tr.bits) {
            dec.seguidos(celda_fondo::Bloque(c, fb, uint32_t(tr.bx & 7)), size_t(tr.n), tabla, d, pitch);
          } else {
            dec.bloques(BloquesFila(int32_t(fb), tr.bx, tr.bx + tr.n - 1, col0), size_t(tr.n), tabla, d, pitch);
          }
        }
      }
      // The cut blocks at either end decoded side by side into the strip, in one call.
      const uint8_t* cortados[2] = {nullptr, nullptr};
      for (size_t k = 0; k < numCortes; ++k)
        cortados[k] = BloquesFila(int32_t(fb), cortes[k].bx, cortes[k].bx, col0)[0];
      if (numCortes == 0 || (Mezcla && !cortados[0] && !cortados[1])) continue;
      dec.bloques(cortados, numCortes, tabla, g_Tira.data(), int32_t(g_uAnchoTira));
      for (size_t k = 0; k < numCortes; ++k) {
        const Corte& co = cortes[k];
        if (Mezcla && !cortados[k]) continue;
        const uint16_t* t = g_Tira.data() + 8 * k + (co.c0 - 8 * co.bx);
        uint16_t* d = fila + (co.c0 - sx);
        for (int32_t r = 0; r < 8; ++r, d += pitch, t += g_uAnchoTira) {
          if (Mezcla) MediaFila565(d, t, size_t(co.c1 - co.c0));
          else CopiaCorta(d, t, size_t(co.c1 - co.c0) * 2);
        }
      }
      continue;
    }
    const uint8_t* const* bloques = BloquesFila(int32_t(fb), bx0, bx1, col0);
    // Runs of blocks (present ones only when blending) through the strip.
    for (int32_t i = bx0; i <= bx1;) {
      if (Mezcla && !bloques[i - bx0]) {
        ++i;
        continue;
      }
      int32_t j = i + 1;
      while (j <= bx1 && (!Mezcla || bloques[j - bx0])) ++j;
      dec.bloques(bloques + (i - bx0), size_t(j - i), tabla, g_Tira.data(), int32_t(g_uAnchoTira));
      const int32_t c0 = std::max(sx, 8 * i), c1 = std::min(ex, 8 * j);
      for (int32_t r = r0; r < r1; ++r) {
        uint16_t* d = fila + ptrdiff_t(r - r0) * pitch + (c0 - sx);
        const uint16_t* t = g_Tira.data() + size_t(r - 8 * by) * g_uAnchoTira + (c0 - 8 * i);
        if (Mezcla) MediaFila565(d, t, size_t(c1 - c0));
        else std::memcpy(d, t, size_t(c1 - c0) * 2);
      }
      i = j;
    }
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
  if (!PreparaScratch(size_t(ex - sx) + 16, size_t(((ex - 1) >> 6) - (sx >> 6) + 1))) return false;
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
  const int64_t x16 = cx & 0x7FFFF;
  if (istep != kPasoDoble && !PreparaAmplia565(g_PlanAmplia, size_t(ancho), uint32_t(x16), uint32_t(istep), g_uAnchoTira))
    return false;
  FilaCeldasDibujo(int32_t(cy >> 22), int32_t(col0), int32_t(b1 >> 3));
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
    // Positions stay below 2^31: x16 < 2^19, istep < 2^16 and the width is a viewer's.
    AmpliaFila(dst, g_Tira.data() + size_t(r) * g_uAnchoTira, ancho, uint32_t(x16), uint32_t(istep));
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
  if (!PreparaScratch(size_t(ex - sx) + 16, size_t(((ex - 1) >> 6) - (sx >> 6) + 1))) return false;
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
    for (int64_t i = 0; i < ancho; ++i, pos += uint32_t(istep)) dst[i] = MediaExacta565(dst[i], t[pos >> 16]);
  }
  return true;
}
