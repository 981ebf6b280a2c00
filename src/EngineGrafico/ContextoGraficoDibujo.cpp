// Graphics, font text, masked fills and copies to bitmaps through the drawing context.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/ContextoGrafico_local.h"
#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Paleta.h"

namespace {

// Keeps the four mode bits and the mirror bit of the flags; any other bit a caller sets is dropped
// before GetFuncionSpan chooses a span.
constexpr uint32_t MODO_Y_ESPEJO = 0xF | GEContextoGrafico::DIBUJO_ESPEJO;
constexpr uint32_t MODO_COPIA = 1;
constexpr int32_t TAM_TEXTO = 2000;
constexpr int32_t GRUPO_RELLENO_MASCARA = 9;

// The palette row a draw looks colours up in. Rows of palettes with fewer than 256 colours are
// widened (with black) so that any index byte of a graphic stays inside the table.
class FilaPaleta {
 public:
  // False when the graphic needs a palette row and none exists.
  bool Prepara(const GEGrafico& g, GEPaleta* paleta, uint32_t fila) {
    // A graphic that needs no palette succeeds even without a row, so Fila() can be null after a
    // true result. The caller's palette takes precedence over the graphic's own.
    const bool necesita = g.UsaPaleta();
    if (!paleta) paleta = g.m_pPaleta;
    if (!paleta) return !necesita;
    m_pFila = paleta->GetFilaDibujo(fila);
    if (!m_pFila) return !necesita;
    // The widened copy lives in this object: m_pFila then points into m_aAncha, so copying a
    // FilaPaleta or keeping Fila() beyond its lifetime would leave the pointer on the wrong table.
    if (paleta->GetNumColores() < 256) {
      std::fill(std::begin(m_aAncha), std::end(m_aAncha), 0);
      std::copy_n(m_pFila, paleta->GetNumColores(), m_aAncha);
      m_pFila = m_aAncha;
    }
    return true;
  }
  const uint16_t* Fila() const { return m_pFila; }

 private:
  const uint16_t* m_pFila = nullptr;
  uint16_t m_aAncha[256];
};

// The mask size test: (w << ((level - mask level) mod 32)) < 4096.
bool CabeMascara(int32_t ancho, int32_t nivel, const GEFuenteMascara& m) {
  // The shift is done in 64 bits so that large widths cannot wrap into a pass. With 4096 as the
  // limit, width 300 and a difference of 3 gives 2400 and fits; a difference of 4 gives 4800 and
  // is refused. A difference of −1 becomes a shift by 31, which refuses every width but 0.
  const uint32_t desplaza = uint32_t(nivel - m.GetNivel()) & 31;
  return ancho >= 0 && (uint64_t(uint32_t(ancho)) << desplaza) < uint64_t(GEFuenteMascara::TAM_BUFFER_FILA);
}

uint8_t* FilaDestino(const TInfoSuperficie& info, int32_t x, int32_t y) {
  // Clearing the low bit of the pitch keeps the step between rows a whole number of 16-bit pixels.
  // The products are widened first, so a row far down does not overflow 32 bits.
  return info.pixels + ptrdiff_t(y) * (info.pitch & ~1) + ptrdiff_t(x) * 2;
}

// A double as an int32, pinned to the range (NaN gives 0).
int32_t Entero(double v) { return v == v ? int32_t(std::clamp(v, -2147483648.0, 2147483647.0)) : 0; }

// Color level of one digit of a colour code (non-digits count as 0).
uint32_t Nivel(char c) { return c >= '0' && c <= '9' ? uint32_t(c - '0') * 255 / 9 : 0; }

// 16.16 placement of a scaled rectangle; false when it leaves the 32-bit range.
bool Coloca16(float pos, float tam, float escala, int64_t& inicio, int32_t& origen, int32_t& lado) {
  // The end is computed from the unrounded start, so the side depends on the fraction of the
  // position: size 3 at scale 1.5 covers 10 to 15 (side 5) from 10.5, but 10 to 14 (side 4) from
  // 10.0. `inicio` keeps the fraction for callers that sample from it.
  const double i = std::trunc(double(pos) * 65536.0), t = std::trunc(double(tam) * double(escala) * 65536.0);
  // Written as a negated test so that NaN is refused too; the bound also keeps both conversions to
  // int64 defined.
  if (!(std::fabs(i) < 2e14 && std::fabs(t) < 2e14)) return false;
  inicio = int64_t(i);
  const int64_t o = inicio >> 16, fin = (inicio + int64_t(t)) >> 16;
  if (o < INT32_MIN || o > INT32_MAX || fin - o > INT32_MAX) return false;
  origen = int32_t(o);
  lado = int32_t(fin - o);
  return true;
}

// The graphic's rectangle with its hot spot at (x, y); false when it leaves the 32-bit range.
bool Esquina(int64_t x, int64_t y, const GEGrafico& g, TRect& r) {
  // Worked out in 64 bits because subtracting the hot spot from a position near the int32 limits
  // could overflow. `r` is written only on success, which GetRectGrafico relies on for its
  // all-zero result.
  const int64_t l = x - g.m_iHotX, t = y - g.m_iHotY;
  const int64_t limite = int64_t{1} << 30;
  if (l < -limite || l > limite || t < -limite || t > limite || g.m_uAncho > uint32_t(limite) ||
      g.m_uAlto > uint32_t(limite))
    return false;
  r = TRect{int32_t(l), int32_t(t), int32_t(g.m_uAncho), int32_t(g.m_uAlto)};
  return true;
}

}  // namespace

void GEContextoGrafico::DibujaGrafico(int32_t x, int32_t y, const GEGrafico* g, uint32_t fila, GEPaleta* pPaleta,
                                      uint32_t flags, uint32_t alfa, GEFuenteMascara* pMascara, int32_t nivel) {
  if (!g || g->m_uAncho == 0 || !m_pSuperficie) return;
  TRect a;
  TPunto salto;
  TRect r;
  // From here `a` holds surface coordinates and `salto` the columns and rows of the picture that
  // were cut; the first selects destination pixels, the second selects source pixels.
  if (!Esquina(x, y, *g, r) || !RecortaRect(a, salto, r)) return;
  FilaPaleta pal;
  if (!pal.Prepara(*g, pPaleta, fila)) return;
  const bool mascara = pMascara && pMascara->TieneMascaras();
  // The palette, span and mask tests all come before the lock, so a draw that is refused never
  // locks the surface.
  const SpanGrafico span = g->GetFuncionSpan(flags & MODO_Y_ESPEJO, alfa, false, mascara);
  if (!span) return;
  if (mascara && !CabeMascara(a.ancho, nivel, *pMascara)) return;
  BloqueoSuperficie bloqueo(m_pSuperficie);
  if (!bloqueo.Info()) return;
  const TInfoSuperficie& info = *bloqueo.Info();
  // First graphic column of the visible run, also used to fetch the mask. Mirrored, it is what was
  // cut on the right: with width 10, 2 columns cut on the left and 5 visible, destination columns
  // 2 to 6 show graphic columns 7 down to 3, so the run starts at 3.
  const int32_t columna =
      (flags & DIBUJO_ESPEJO) ? std::max<int32_t>(0, int32_t(g->m_uAncho) - a.ancho - salto.x) : salto.x;
  uint8_t buffer[GEFuenteMascara::TAM_BUFFER_FILA];
  for (int32_t k = 0; k < a.alto; ++k) {
    const uint32_t fuente = uint32_t(salto.y + k);
    auto* destino = reinterpret_cast<uint16_t*>(FilaDestino(info, a.x, a.y + k));
    // A nonzero result from the mask skips the row, leaving its destination pixels as they were.
    if (mascara && pMascara->DibujaFila(int32_t(fuente), columna, a.ancho, buffer, nivel) != 0) continue;
    span(g, fuente, destino, a.ancho, uint32_t(columna), pal.Fila(), mascara ? buffer : nullptr);
  }
}

bool GEContextoGrafico::CopiaOpaca16(const GEGrafico* g, uint32_t fila, GEPaleta* pPaleta, GEBitmap& copia) {
  // Whatever the bitmap held is released first, so a false result never leaves an old copy behind
  // that could be taken for the new one.
  copia.Libera();
  if (!g || g->m_uAncho == 0 || g->m_uAlto == 0 || g->m_uAncho > uint32_t(INT32_MAX)) return false;
  FilaPaleta pal;
  if (!pal.Prepara(*g, pPaleta, fila)) return false;
  const SpanGrafico span = g->GetFuncionSpan(MODO_COPIA, 32, false, false);
  if (!span || copia.Crea(g->m_uAncho, g->m_uAlto, 16) != 0) return false;
  // Each row is drawn over black and over white: a pixel that is not opaque comes out different.
  const size_t ancho = g->m_uAncho;
  std::vector<uint16_t> blanca(ancho);
  for (uint32_t y = 0; y < g->m_uAlto; ++y) {
    // The row over black is drawn straight into the bitmap, so once it matches the white one the
    // copy of that row is already finished. Rows are packed, with no padding between them.
    auto* negra = reinterpret_cast<uint16_t*>(copia.m_pPixeles + y * ancho * 2);
    std::fill_n(negra, ancho, uint16_t(0));
    std::fill(blanca.begin(), blanca.end(), uint16_t(0xFFFF));
    span(g, y, negra, int32_t(ancho), 0, pal.Fila(), nullptr);
    span(g, y, blanca.data(), int32_t(ancho), 0, pal.Fila(), nullptr);
    if (!std::equal(blanca.begin(), blanca.end(), negra)) {
      copia.Libera();
      return false;
    }
  }
  copia.m_iHotX = g->m_iHotX;
  copia.m_iHotY = g->m_iHotY;
  return true;
}

void GEContextoGrafico::DibujaGraficoF(float x, float y, float escala, const GEGrafico* g, uint32_t fila,
                                       GEPaleta* pPaleta, uint32_t flags, uint32_t alfa, GEFuenteMascara* pMascara,
                                       int32_t nivel, int32_t extra) {
  if (escala == 1.0f) {
    // Floor rather than a cast, so that −0.5 goes to −1 and movement across zero stays even. The
    // negated range test also stops NaN before the conversion to int32.
    const float fx = std::floor(x), fy = std::floor(y);
    if (!(std::fabs(fx) < 2e9f && std::fabs(fy) < 2e9f)) return;
    DibujaGrafico(int32_t(fx), int32_t(fy), g, fila, pPaleta, flags, alfa, pMascara, nivel);
    return;
  }
  DibujaGraficoEscalado(x, y, escala, g, fila, pPaleta, flags, alfa, pMascara, nivel, extra);
}

void GEContextoGrafico::GetRectGrafico(float x, float y, float escala, const GEGrafico* g, TRect& r) {
  r = TRect{};
  if (!g || g->m_uAncho == 0) return;
  if (escala == 1.0f) {
    const double fx = std::floor(double(x)), fy = std::floor(double(y));
    if (std::fabs(fx) < 1e9 && std::fabs(fy) < 1e9) Esquina(int64_t(fx), int64_t(fy), *g, r);
    return;
  }
  int64_t l, t;
  // Coloca16 writes its outputs one axis at a time; the temporary keeps `r` all zero when x fits
  // but y does not.
  TRect c;
  if (Coloca16(x - escala * float(g->m_iHotX), float(g->m_uAncho), escala, l, c.x, c.ancho) &&
      Coloca16(y - escala * float(g->m_iHotY), float(g->m_uAlto), escala, t, c.y, c.alto))
    r = c;
}

void GEContextoGrafico::DibujaGraficoEscalado(float x, float y, float escala, const GEGrafico* g, uint32_t fila,
                                              GEPaleta* pPaleta, uint32_t flags, uint32_t alfa,
                                              GEFuenteMascara* pMascara, int32_t nivel, int32_t) {
  if (!g || g->m_uAncho == 0 || !m_pSuperficie || !(escala > 0.0f)) return;
  // Graphic pixels advanced per destination pixel, in 16.16: scale 2 gives 32768, scale 0.5 gives
  // 131072. Scales above 65536 would give a step of 0 and repeat one column for ever, so they draw
  // nothing.
  const double pasoD = std::trunc(65536.0 / double(escala));
  if (pasoD < 1.0 || pasoD > double(UINT32_MAX)) return;
  const uint64_t paso = uint64_t(pasoD);
  int64_t l, t;
  TRect r;
  if (!Coloca16(x - float(g->m_iHotX) * escala, float(g->m_uAncho), escala, l, r.x, r.ancho) ||
      !Coloca16(y - float(g->m_iHotY) * escala, float(g->m_uAlto), escala, t, r.y, r.alto))
    return;
  TRect a;
  TPunto salto;
  if (!RecortaRect(a, salto, r)) return;
  FilaPaleta pal;
  if (!pal.Prepara(*g, pPaleta, fila)) return;
  const bool mascara = pMascara && pMascara->TieneMascaras();
  const SpanGrafico span = g->GetFuncionSpan(flags & MODO_Y_ESPEJO, alfa, true, mascara);
  if (!span) return;
  // Source position (16.16) of the first visible pixel: the cut pixels divided by the scale, plus
  // the part of a step left by the fraction of the rectangle's start. At scale 2 and a whole
  // position, no cut gives 32767, then 65535, then 98303: columns 0, 0, 1. With 3 pixels cut it
  // gives 131071, still column 1.
  const auto inicio16 = [&](int32_t cortado, int64_t pos) {
    return int64_t(std::trunc(double(cortado) * 65536.0 / double(escala))) +
           int64_t((paso * uint64_t(0xFFFF - (pos & 0xFFFF))) >> 16);
  };
  const int64_t x0 = inicio16(salto.x, l), y0 = inicio16(salto.y, t);
  // The span takes its start as 32 unsigned bits, and a start past the last column has no graphic
  // pixel to read.
  if (x0 < 0 || x0 > int64_t(UINT32_MAX) || (x0 >> 16) >= int64_t(g->m_uAncho)) return;
  // Mask codes are fetched at the graphic's own resolution, so the size test uses the graphic
  // columns crossed, not the destination width: 100 pixels at scale 2 need ceil(50.5) + 1 = 52.
  // The extra positions cover the partial columns at both ends.
  const int32_t posiciones = int32_t(std::ceil(double(a.ancho + 1) / double(escala))) + 1;
  if (mascara && !CabeMascara(posiciones, nivel, *pMascara)) return;
  BloqueoSuperficie bloqueo(m_pSuperficie);
  if (!bloqueo.Info()) return;
  uint8_t buffer[GEFuenteMascara::TAM_BUFFER_FILA];
  // In locals: the span may write anywhere, so what is read through a pointer would be read again
  // after each row.
  const TInfoSuperficie& info = *bloqueo.Info();
  uint8_t* destino = FilaDestino(info, a.x, a.y);
  const ptrdiff_t pitch = ptrdiff_t(info.pitch & ~1);
  const int64_t alto = g->m_uAlto;
  const uint16_t* paleta = pal.Fila();
  uint8_t* const filaMascara = mascara ? buffer : nullptr;
  int64_t y16 = y0;
  // Source and destination advance in the loop header, so a row skipped by the mask still moves
  // both. Rounding can carry the source past the last row, which ends the draw.
  for (int32_t k = 0; k < a.alto; ++k, y16 += int64_t(paso), destino += pitch) {
    const int64_t fuente = y16 >> 16;
    if (fuente >= alto) break;
    if (mascara && pMascara->DibujaFila(int32_t(fuente), int32_t(x0 >> 16), posiciones, buffer, nivel) != 0) continue;
    span(g, uint32_t(fuente), reinterpret_cast<uint16_t*>(destino), a.ancho, uint32_t(x0), uint32_t(paso), paleta,
         filaMascara);
  }
}

void GEContextoGrafico::DibujaCaracter(const GEFuente* f, int32_t x, int32_t y, uint8_t c, uint16_t color,
                                       uint32_t modo) {
  if (!f || !f->EstaCargada() || !m_pSuperficie) return;
  // Colour fonts draw through the context themselves, and the text colour is not handed to them;
  // the clipping and lock below serve only the single-colour glyphs.
  if (f->EsColor()) {
    f->DibujaGlifo(*this, c, x, y, modo);
    return;
  }
  const TGlifo* g = f->GetGlifo(c);
  if (!g || !g->bPixeles) return;
  TRect a;
  TPunto salto;
  // The glyph's top row lies iOffset pixels above the base line y.
  if (!RecortaRect(a, salto, TRect{x, y - g->iOffset, g->iAncho, g->iAlto})) return;
  BloqueoSuperficie bloqueo(m_pSuperficie);
  if (!bloqueo.Info()) return;
  for (int32_t k = 0; k < a.alto; ++k)
    f->DibujaFilaGlifo(c, salto.y + k, reinterpret_cast<uint16_t*>(FilaDestino(*bloqueo.Info(), a.x, a.y + k)),
                       a.ancho, salto.x, color, modo);
}

void GEContextoGrafico::DibujaTexto(const GEFuente* f, int32_t x, int32_t y, uint16_t color, const char* texto,
                                    uint32_t modo) {
  if (!f || !f->EstaCargada() || !texto) return;
  // Positions run in 64 bits: characters beyond the 32-bit range are not drawn.
  int64_t px = x, py = y;
  // Half the int32 range leaves room for the glyph offset and size that DibujaCaracter adds to the
  // position.
  const auto dentro = [](int64_t v) { return v >= INT32_MIN / 2 && v <= INT32_MAX / 2; };
  for (const char* p = texto; *p; ++p) {
    if (*p == '\t') {
      // Tested left to right, so the scan stops at the terminator and never reads past it. A
      // colour set this way lasts until the next code, across newlines too.
      if (!p[1] || !p[2] || !p[3]) return;  // a colour code cut short ends the text
      color = RGBToPixel(Nivel(p[1]), Nivel(p[2]), Nivel(p[3]));
      p += 3;
      continue;
    }
    if (*p == '\n') {
      px = x;
      py += f->GetAltoLinea();
      continue;
    }
    const uint8_t c = f->Visible(uint8_t(*p));
    if (dentro(px) && dentro(py)) DibujaCaracter(f, int32_t(px), int32_t(py), c, color, modo);
    // The advance uses the same character that was drawn, after Visible, and also applies to
    // characters outside the range so that later ones keep their place. A character without a
    // glyph advances by the spacing alone.
    const TGlifo* g = f->GetGlifo(c);
    px += (g ? g->iAncho : 0) + f->GetEspaciado();
  }
}

void GEContextoGrafico::PrintfTexto(GEContextoGrafico* ctx, const GEFuente* f, int32_t x, int32_t y, uint16_t color,
                                    uint32_t modo, const char* formato, ...) {
  if (!ctx || !formato) return;
  char texto[TAM_TEXTO];
  va_list args;
  va_start(args, formato);
  // Text is cut at 1999 characters plus the terminator.
  std::vsnprintf(texto, sizeof texto, formato, args);
  va_end(args);
  // Mode 0 is turned into copy here, unlike in DibujaTexto, which passes the mode on as given.
  ctx->DibujaTexto(f, x, y, color, texto, modo == 0 ? 1 : modo);
}

void GEContextoGrafico::RellenaRectMascara(int32_t x, int32_t y, const TPunto& tam, uint16_t color,
                                           GEFuenteMascara* m, uint32_t modo) {
  if (!m_pSuperficie || !m || !m->TieneMascaras()) return;
  const FuncSpan span = SpanPoligono(GRUPO_RELLENO_MASCARA, modo);
  TRect a;
  TPunto salto;
  // The mask row is written to a fixed buffer, one entry per pixel at this scale, so wider
  // rectangles draw nothing.
  if (!span || !RecortaRect(a, salto, TRect{x, y, tam.x, tam.y}) || a.ancho > GEFuenteMascara::TAM_BUFFER_FILA) return;
  BloqueoSuperficie bloqueo(m_pSuperficie);
  if (!bloqueo.Info()) return;
  uint8_t buffer[GEFuenteMascara::TAM_BUFFER_FILA];
  for (int32_t k = 0; k < a.alto; ++k) {
    if (m->DibujaFila(salto.y + k, salto.x, a.ancho, buffer, 0) != 0) continue;
    // The span takes no arguments: its colour, mask, destination and length travel through
    // g_EstadoSpan and must be set before the call. The colour is repeated in both halves (0xF800
    // becomes 0xF800F800), and a step of 0x10000 is one mask column per pixel.
    g_EstadoSpan.m_uColor = uint32_t(color) * 0x10001u;
    g_EstadoSpan.m_iDZ = 0x10000;
    g_EstadoSpan.m_iZ = 0;
    g_EstadoSpan.m_pMascara = buffer;
    g_EstadoSpan.m_pDestino = reinterpret_cast<uint16_t*>(FilaDestino(*bloqueo.Info(), a.x, a.y + k));
    g_EstadoSpan.m_nPixeles = a.ancho;
    span();
  }
}

void GEContextoGrafico::RellenaRectMascaraEscala(float x, float y, float escala, const TPunto& tam, uint16_t color,
                                                 GEFuenteMascara* m, uint32_t modo) {
  if (escala == 1.0f) {
    RellenaRectMascara(Entero(std::floor(x)), Entero(std::floor(y)), tam, color, m, modo);
    return;
  }
  if (!m_pSuperficie || !m || !m->TieneMascaras() || !(escala > 0.0f)) return;
  const FuncSpan span = SpanPoligono(GRUPO_RELLENO_MASCARA, modo);
  int64_t l, t;
  TRect r, a;
  TPunto salto;
  if (!span || !Coloca16(x, float(tam.x), escala, l, r.x, r.ancho) || !Coloca16(y, float(tam.y), escala, t, r.y, r.alto) ||
      !RecortaRect(a, salto, r))
    return;
  const int32_t posiciones = int32_t(std::ceil(double(a.ancho + 1) / double(escala))) + 1;
  // Reducing needs more mask columns than pixels: 500 pixels at scale 0.1 need over 5000 and draw
  // nothing, although the rectangle itself is narrow enough.
  if (posiciones > GEFuenteMascara::TAM_BUFFER_FILA) return;
  const double inversa = 1.0 / double(escala);
  const int32_t dz = int32_t(std::min(65536.0 * inversa, double(INT32_MAX)));
  BloqueoSuperficie bloqueo(m_pSuperficie);
  if (!bloqueo.Info()) return;
  uint8_t buffer[GEFuenteMascara::TAM_BUFFER_FILA];
  // The two have different units: x16 is a mask column in 16.16, y16 a plain row number. At scale
  // 2 with 3 pixels cut on each axis, x16 is 98304 (column 1 and a half) and the rows run 1, 2, 2,
  // 3, 3.
  const double x16 = double(salto.x) * 65536.0 * inversa, y16 = double(salto.y) * inversa;
  for (int32_t k = 0; k < a.alto; ++k) {
    // Computed from k each time instead of adding up steps, so rounding errors do not accumulate
    // down the rectangle.
    const int32_t fila = Entero(y16 + double(k) * inversa);
    if (m->DibujaFila(fila, Entero(x16 / 65536.0), posiciones, buffer, 0) != 0) continue;
    g_EstadoSpan.m_uColor = uint32_t(color) * 0x10001u;
    g_EstadoSpan.m_iDZ = dz;
    // Only the fraction, because the buffer already begins at the whole column passed to
    // DibujaFila.
    g_EstadoSpan.m_iZ = int32_t(int64_t(x16) & 0xFFFF);
    g_EstadoSpan.m_pMascara = buffer;
    g_EstadoSpan.m_pDestino = reinterpret_cast<uint16_t*>(FilaDestino(*bloqueo.Info(), a.x, a.y + k));
    g_EstadoSpan.m_nPixeles = a.ancho;
    span();
  }
}

void GEContextoGrafico::RellenaRectMascaraF(float x, float y, float escala, const TPunto& tam, uint16_t color,
                                            GEFuenteMascara* m, uint32_t modo) {
  RellenaRectMascaraEscala(x, y, escala, tam, color, m, modo);
}

void GEContextoGrafico::CapturaContexto(GEBitmap* b) {
  if (!b || !m_pSuperficie) return;
  // A 16-bit bitmap of the right size is reused, so capturing every frame does not allocate each
  // time.
  if (b->m_uAncho != uint32_t(m_iAncho) || b->m_uAlto != uint32_t(m_iAlto) || b->m_uTipo != 0x10 || m_iAncho == 0)
    if (b->Crea(uint32_t(m_iAncho), uint32_t(m_iAlto), 16) != 0) return;
  b->m_iHotX = b->m_iHotY = 0;
  BloqueoSuperficie bloqueo(m_pSuperficie);
  if (!bloqueo.Info()) {
    b->Libera();
    return;
  }
  for (int32_t k = 0; k < m_iAlto; ++k)
    std::memcpy(b->m_pPixeles + size_t(k) * size_t(m_iAncho) * 2, Pixel(*bloqueo.Info(), 0, k), size_t(m_iAncho) * 2);
}

void GEContextoGrafico::CapturaRect(GEBitmap* b, const TRect& rect) {
  if (!m_pSuperficie) return;
  TRect r = rect;
  // Only the position of `rect` counts. A null bitmap or one that is not 16-bit gets an empty
  // size, which RecortaRect rejects; that is what keeps the later uses of `b` from meeting null.
  r.ancho = b && b->m_uTipo == 0x10 ? int32_t(b->m_uAncho) : 0;
  r.alto = b && b->m_uTipo == 0x10 ? int32_t(b->m_uAlto) : 0;
  TRect a;
  TPunto salto;
  if (!RecortaRect(a, salto, r)) return;
  BloqueoSuperficie bloqueo(m_pSuperficie);
  if (!bloqueo.Info()) {
    b->Libera();
    return;
  }
  // Pixels land where they would be without clipping: captured at x = −10, the first one goes to
  // bitmap column 10, and columns 0 to 9 keep their previous contents.
  for (int32_t k = 0; k < a.alto; ++k)
    std::memcpy(b->m_pPixeles + (size_t(salto.y + k) * b->m_uAncho + size_t(salto.x)) * 2,
                FilaDestino(*bloqueo.Info(), a.x, a.y + k), size_t(a.ancho) * 2);
}
