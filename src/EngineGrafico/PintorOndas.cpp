// The sound-ring painter: displacement maps from the ring frames, and the painting of one ring.
#include "EngineGrafico/PintorOndas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/ServiciosEfectos.h"

namespace {

// Frame 7 is looked up as "ONDA_07D". The result can be null, so callers test it.
const GEGrafico* Frame(const GELibreriaGrafica& l, uint32_t k) {
  char nombre[16];
  std::snprintf(nombre, sizeof nombre, "ONDA_%02uD", k);
  return l.GetGrafico(nombre);
}

uint16_t* Fila16(const GEBitmap& b, uint32_t r) { return reinterpret_cast<uint16_t*>(b.m_pPixeles + b.m_pFilas[r]); }

// The canvas starts black because Paint writes only the spans of B and leaves the rest as it finds
// it. The clear takes the rows as packed, two bytes a pixel.
bool CreaLienzo(GEBitmap& b, uint32_t w, uint32_t h, int32_t hx, int32_t hy) {
  if (b.Crea(w, h, 16) != 0) return false;
  std::memset(b.m_pPixeles, 0, size_t(w) * h * 2);
  b.m_iHotX = hx, b.m_iHotY = hy;
  return true;
}

}  // namespace

SoundWavePainter::SoundWavePainter() = default;
SoundWavePainter::~SoundWavePainter() { Release(); }

int32_t SoundWavePainter::Load() {
  GELibreriaGrafica* l =
      g_ServiciosEfectos.fnLibreriaAnimaciones ? g_ServiciosEfectos.fnLibreriaAnimaciones("ONDAS.GRL") : nullptr;
  return Load(l);
}

// Checks every frame before allocating and sets m_bCargado last, so a failed load leaves the
// painter empty. The tables come out zeroed: until BuildMaps runs, the spans are empty and Paint
// writes nothing to B.
int32_t SoundWavePainter::Load(GELibreriaGrafica* pOndas) {
  Release();
  if (!pOndas) {
    GLOG("ERR: No se ha encontrado ONDAS.GRL para el pintado de sonidos\n");
    return 1;
  }
  const GEGrafico* g0 = Frame(*pOndas, 0);
  if (!g0 || g0->m_uAncho == 0 || g0->m_uAlto == 0) {
    GLOG("ERR: ONDAS.GRL no tiene ONDA_00D\n");
    return 1;
  }
  // The largest square quarter that passes is 128 x 128: the ring then has 65536 pixels and its
  // last index, 65535, still fits in 16 bits.
  const uint32_t w = g0->m_uAncho, h = g0->m_uAlto;
  // Quarter pixels are indexed in 16 bits over the whole ring, and a row is read into 612 bytes.
  if (w > MAX_ANCHO || uint64_t(4) * w * h > 65536) {
    GLOG("ERR: ONDAS.GRL: cuarto de onda de %ux%u demasiado grande\n", w, h);
    return 1;
  }
  // One stride and one set of quadrant tables serve all the frames, so they must share the size of
  // frame 0.
  for (uint32_t k = 1; k < NUM_FRAMES; ++k) {
    const GEGrafico* g = Frame(*pOndas, k);
    if (!g || g->m_uAncho != w || g->m_uAlto != h) {
      GLOG("ERR: ONDAS.GRL: ONDA_%02uD falta o no mide %ux%u\n", k, w, h);
      return 1;
    }
  }
  const size_t n = size_t(w) * h;
  m_pFilas.reset(new (std::nothrow) uint16_t[h + 1]);
  m_pMapas.reset(new (std::nothrow) uint16_t[n * NUM_FRAMES]());
  m_pCuadrantes.reset(new (std::nothrow) uint16_t[n * 4]());
  m_pCompuestos.reset(new (std::nothrow) uint16_t[n * 4 * NUM_FRAMES]());
  m_pTramosB.reset(new (std::nothrow) uint32_t[4 * size_t(h)]());
  m_pTramosA.reset(new (std::nothrow) uint32_t[4 * size_t(h) * NUM_FRAMES]());
  m_pA = std::make_unique<GEBitmap>();
  m_pB = std::make_unique<GEBitmap>();
  m_pColumnas.reset(new (std::nothrow) uint32_t[2 * w]);
  if (!m_pFilas || !m_pMapas || !m_pCuadrantes || !m_pCompuestos || !m_pTramosB || !m_pTramosA || !m_pColumnas ||
      !CreaLienzo(*m_pA, 2 * w, 2 * h, int32_t(w), int32_t(h)) ||
      !CreaLienzo(*m_pB, 2 * w, 2 * h, int32_t(w), int32_t(h))) {
    Release();
    return 1;
  }
  for (uint32_t i = 0; i <= h; ++i) m_pFilas[i] = uint16_t(i * w);
  m_uAncho = w, m_uAlto = h;
  // Borrowed: BuildMaps decodes the frames from it, so the library must still be alive at that
  // call. Paint does not touch it.
  m_pLibreria = pOndas;
  m_bCargado = true;
  return 0;
}

// Works in four steps, each needing the one before: a map per frame for the top-left quarter, the
// tables that mirror a quarter index into the whole ring, their composition per frame, and the
// spans of columns worth visiting.
void SoundWavePainter::BuildMaps() {
  if (!m_bCargado) return;
  const uint32_t w = m_uAncho, h = m_uAlto, n = w * h;
  uint8_t fila[MAX_ANCHO];
  for (uint32_t k = 0; k < NUM_FRAMES; ++k) {
    const GEGrafico* g = Frame(*m_pLibreria, k);
    uint16_t* mapa = &m_pMapas[size_t(k) * n];
    for (uint32_t i = 0; i < h; ++i) {
      std::memset(fila, 0, sizeof fila);
      if (g) g->DecodificaFila(fila, i, 0, w);
      for (uint32_t j = 0; j < w; ++j) {
        const float d = float(fila[j]);
        // Entry 0 doubles as the mark for "outside the ring", which ends up as a black pixel.
        if (fila[j] == 0) {
          mapa[i * w + j] = 0;
          continue;
        }
        // The factor is zero or negative, so the source lies away from the ring's centre, and
        // floor rounds it further out. With w = 64, j = 31 and d = 100: -32 / 512 * 100 = -6.25,
        // so dx = -7 and column 24 is read.
        const int32_t dx = int32_t(std::floor(((float(int32_t(j) - int32_t(w - 1))) / float(8 * w)) * d));
        const int32_t dy = int32_t(std::floor(d * (float(int32_t(i) - int32_t(h - 1)) / float(8 * h))));
        const int32_t u = std::clamp(int32_t(j) + dx, 0, int32_t(w) - 1);
        const int32_t v = std::clamp(int32_t(i) + dy, 0, int32_t(h) - 1);
        mapa[i * w + j] = uint16_t(uint32_t(v) * w + uint32_t(u));
      }
    }
  }
  // With w = 4 and h = 3, quarter pixel (row 1, column 2) has e = 6 and becomes 10, 13, 34 and 37
  // in the 8 x 6 ring: rows 1 and 4, columns 2 and 5.
  uint16_t* q = m_pCuadrantes.get();
  for (uint32_t i = 0; i < h; ++i)
    for (uint32_t j = 0; j < w; ++j) {
      const uint32_t e = i * w + j;
      q[e] = uint16_t(i * 2 * w + j);
      q[n + e] = uint16_t((i + 1) * 2 * w - j - 1);
      q[2 * n + e] = uint16_t((2 * h - i - 1) * 2 * w + j);
      q[3 * n + e] = uint16_t((2 * h - i) * 2 * w - j - 1);
    }
  // Keeps the mark 0 pointing at pixel 0 of A in all four quarters. Without this, the top-right
  // table would turn it into 2w - 1, a real pixel of the grabbed area.
  for (uint32_t t = 0; t < 4; ++t) q[t * n] = 0;
  for (uint32_t k = 0; k < NUM_FRAMES; ++k) {
    const uint16_t* mapa = &m_pMapas[size_t(k) * n];
    uint16_t* comp = &m_pCompuestos[size_t(k) * 4 * n];
    for (uint32_t r = 0; r < 2 * h; ++r) {
      const bool abajo = r >= h;
      const uint16_t* fm = mapa + size_t(abajo ? 2 * h - 1 - r : r) * w;
      const uint16_t* izq = &q[size_t(abajo ? 2 : 0) * n];
      const uint16_t* dcha = izq + n;
      uint16_t* fila = comp + size_t(r) * 2 * w;
      for (uint32_t c = 0; c < w; ++c) fila[c] = izq[fm[c]];
      for (uint32_t c = w; c < 2 * w; ++c) fila[c] = dcha[fm[2 * w - 1 - c]];
    }
  }
  // The spans: a column of B joins its row's when any frame names a pixel other than A's first
  // there; a pixel of A joins its row's of a frame when the frame names it.
  auto junta = [](uint32_t* t, uint32_t c) {
    // Equal ends mean an empty span, so the first column replaces it instead of stretching it from
    // 0. Columns 5, 3 and 9 give [5, 6), [3, 6) and [3, 10).
    if (t[0] == t[1]) t[0] = c, t[1] = c + 1;
    else t[0] = std::min(t[0], c), t[1] = std::max(t[1], c + 1);
  };
  // junta only widens, so spans left from an earlier call would never shrink.
  std::fill_n(m_pTramosB.get(), 4 * size_t(h), 0u);
  std::fill_n(m_pTramosA.get(), 4 * size_t(h) * NUM_FRAMES, 0u);
  for (uint32_t k = 0; k < NUM_FRAMES; ++k) {
    const uint16_t* comp = &m_pCompuestos[size_t(k) * 4 * n];
    uint32_t* tramosA = &m_pTramosA[size_t(k) * 4 * h];
    for (uint32_t r = 0; r < 2 * h; ++r)
      for (uint32_t c = 0; c < 2 * w; ++c) {
        const uint32_t i = comp[size_t(r) * 2 * w + c];
        if (i == 0) continue;
        junta(&m_pTramosB[2 * r], c);
        junta(&tramosA[2 * (i / (2 * w))], i % (2 * w));
      }
  }
}

void SoundWavePainter::EnsureOutput() {
  if (m_pB || !m_pA) return;
  auto b = std::make_unique<GEBitmap>();
  if (CreaLienzo(*b, m_pA->m_uAncho, m_pA->m_uAlto, m_pA->m_iHotX, m_pA->m_iHotY)) m_pB = std::move(b);
}

// Fills A with the area under the ring at native size, then copies it into B through the frame's
// composed table. The result stays in B, and an early return leaves B with what it held before.
void SoundWavePainter::Paint(GEContextoGrafico* pContexto, int32_t x, int32_t y, int32_t iFrame, float fEscala) {
  if (!m_bCargado || !pContexto || !(fEscala > 0)) return;
  EnsureOutput();
  if (!m_pB) return;
  const uint32_t w = m_uAncho, h = m_uAlto, n = w * h;
  const int32_t W = SueloPixel(float(2 * w) * fEscala), H = SueloPixel(float(2 * h) * fEscala);
  if (W <= 0 || H <= 0) return;
  const TRect rect{x - W / 2, y - H / 2, W, H};
  TRect recorte;
  TPunto salto;
  if (!pContexto->RecortaRect(recorte, salto, rect)) return;
  const float s = 1.0f / fEscala;
  // Source pixels per native pixel in 16.16. At scale 0.5, s = 2 and the step is 32768, so native
  // column 9 reads source column 4.
  const uint32_t paso = uint32_t(std::floor(65536.0f / s));
  // A clipped grab does not cover the whole bitmap, so what an earlier paint left there has to be
  // blacked first.
  const bool recortado = recorte.ancho != W || recorte.alto != H;
  if (paso == 65536u && uint32_t(W) == 2 * w && uint32_t(H) == 2 * h) {
    // At scale 1, A is the grabbed area itself: the capture goes straight into it.
    if (recortado) std::memset(m_pA->m_pPixeles, 0, size_t(W) * size_t(H) * 2);
    pContexto->CapturaRect(m_pA.get(), rect);
    if (!m_pA->m_uAncho) {  // the surface could not be locked: A was released with the capture
      CreaLienzo(*m_pA, 2 * w, 2 * h, int32_t(w), int32_t(h));
      return;
    }
  } else if (!Escala(*pContexto, rect, recortado, paso, uint32_t(std::clamp(iFrame, 0, int32_t(NUM_FRAMES) - 1)))) {
    return;
  }
  // Must follow the grab, which may have written this pixel: every table entry 0 reads it and
  // expects black.
  Fila16(*m_pA, 0)[0] = 0;
  const uint32_t L0 = uint32_t(std::max(0, SueloPixel(float(salto.x) * s)));
  const uint32_t T0 = uint32_t(std::max(0, SueloPixel(float(salto.y) * s)));
  // The same clamp as in the call to Escala, which fills only the pixels of A that this frame
  // reads.
  const uint16_t* comp = &m_pCompuestos[size_t(std::clamp(iFrame, 0, int32_t(NUM_FRAMES) - 1)) * 4 * n];
  const uint16_t* pa = reinterpret_cast<const uint16_t*>(m_pA->m_pPixeles);
  for (uint32_t r = T0; r < 2 * h; ++r) {
    const uint16_t* fc = comp + size_t(r) * 2 * w;
    uint16_t* b = Fila16(*m_pB, r);
    // The span covers all frames, not just this one, so ring pixels left in B by another frame are
    // overwritten with black.
    for (uint32_t c = std::max(L0, m_pTramosB[2 * r]); c < m_pTramosB[2 * r + 1]; ++c) b[c] = pa[fc[c]];
  }
}

bool SoundWavePainter::Escala(GEContextoGrafico& ctx, const TRect& rect, bool bRecortado, uint32_t paso,
                              uint32_t uFrame) {
  const uint32_t w = m_uAncho, h = m_uAlto, W = uint32_t(rect.ancho), H = uint32_t(rect.alto);
  // G is kept between calls and made again only when the grabbed size changes.
  if (!m_pG) m_pG = std::make_unique<GEBitmap>();
  GEBitmap& G = *m_pG;
  if ((G.m_uAncho != W || G.m_uAlto != H) && G.Crea(W, H, 16) != 0) return false;
  // Pixels of G outside the clipped area are 0; unclipped, the capture writes every one.
  if (bRecortado) std::memset(G.m_pPixeles, 0, size_t(W) * size_t(H) * 2);
  ctx.CapturaRect(&G, rect);
  // A failed grab leaves G with width 0, which differs from W, so the next call creates it again.
  if (!G.m_uAncho) return false;
  const uint16_t* g = reinterpret_cast<const uint16_t*>(G.m_pPixeles);
  // The source column of each column of A is the same on every row.
  uint32_t* columnas = m_pColumnas.get();
  // The product needs 64 bits: at scale 100 the step is 6553600, and column 1000 already exceeds
  // 32 bits. The minimum keeps the column inside the row of G.
  for (uint32_t c = 0; c < 2 * w; ++c) columnas[c] = uint32_t(std::min<uint64_t>((uint64_t(c) * paso) >> 16, uint64_t(W) - 1));
  // Only the pixels the frame reads are scaled.
  const uint32_t* tramos = &m_pTramosA[size_t(uFrame) * 4 * h];
  for (uint32_t r = 0; r < 2 * h; ++r) {
    const uint64_t fo = (uint64_t(r) * paso) >> 16;
    if (fo >= uint64_t(H)) break;
    uint16_t* a = Fila16(*m_pA, r);
    const uint16_t* fila = g + fo * uint64_t(W);
    for (uint32_t c = tramos[2 * r]; c < tramos[2 * r + 1]; ++c) a[c] = fila[columnas[c]];
  }
  return true;
}

// Can be called at any time, also on an empty painter. It destroys B, so a pointer obtained from
// Output() is no longer valid afterwards.
void SoundWavePainter::Release() {
  m_pG.reset();
  m_pColumnas.reset();
  m_pFilas.reset();
  m_pCuadrantes.reset();
  m_pMapas.reset();
  m_pCompuestos.reset();
  m_pTramosB.reset();
  m_pTramosA.reset();
  m_pA.reset();
  m_pB.reset();
  m_pLibreria = nullptr;
  m_uAncho = m_uAlto = 0;
  m_bCargado = false;
}
