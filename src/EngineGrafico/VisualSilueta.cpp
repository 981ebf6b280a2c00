// The silhouette visual: the outline of a model image, its colours and band, and its drawing.
#include "EngineGrafico/VisualSilueta.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// Builds a coloured outline around the solid pixels of a model image, keeps one per view and draws
// it over the scene. ConstruyeContorno decodes the source rows, marks the empty pixels bordering
// solid ones and encodes the result as a run-length image with the colours baked in. Prepara then
// stores position and scale, PreparaDibujo turns them and the outline's hot spot into the view's
// rectangles, and Dibuja works back from those rectangles to the drawing point. A zero rectangle
// width is the signal between these steps that there is nothing to draw.
constexpr int32_t kColumnasAntes = 3;  // empty columns before (and after) each decoded row
constexpr int32_t kMaxNivelSilueta = 8;
constexpr int32_t kMaxAtenuacion = 31;
constexpr uint8_t kTipoSolido = 2;
enum : uint8_t { kTransparente = 0, kMedio = 1, kContorno = 5 };

// A growable work area kept between calls (main thread only).
struct Trabajo {
  std::unique_ptr<uint8_t[]> p;
  size_t tam = 0;
  // Grows but never shrinks, and growing loses the old contents. After a failed allocation the
  // size returns to 0, so the next request tries again instead of handing out a null area as if it
  // were large enough.
  uint8_t* Pide(size_t n) {
    if (n > tam) {
      p.reset(new (std::nothrow) uint8_t[n]);
      tam = p ? n : 0;
    }
    return p.get();
  }
};

// A missing parameter table or entry counts as false, which leaves the outline without its
// half-colour fringe.
bool AntialiasGlobal() {
  const CParametrosGlobales* g = g_pParametrosGlobales;
  const int32_t i = g ? g->FindDatoPorNombre("SILUETAS_CON_ALIAS") : -1;
  return i >= 0 && g->GetDato(i).bValor;
}

int32_t EnteroSilueta(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A mask source read inside out: hidden pixels (2) are shown and shown ones (0) hidden; a soft
// edge (1) stays. Rows the source leaves unwritten count as shown there, so come out hidden.
class MascaraInversa final : public GEFuenteMascara {
 public:
  // Holds only a reference, so the base source must outlive this object. It reports itself as
  // prepared and its Prepara does nothing, so the base has to be prepared already.
  explicit MascaraInversa(GEFuenteMascara& base) : m_Base(base) {
    m_bPreparada = 1;
    m_iNivel = base.GetNivel();
  }
  int32_t Prepara(const TRectVista&) override { return 0; }
  int32_t DibujaFila(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, int32_t nivel) override {
    if (cuenta <= 0) return 0;
    // Cleared first because the base may leave the row unwritten; the zeros then invert to 2,
    // hidden, instead of stale bytes being inverted.
    std::memset(out, 0, size_t(cuenta));
    const int32_t r = m_Base.DibujaFila(fila, x, cuenta, out, nivel);
    Invierte(out, cuenta);
    return r;
  }
  int32_t DibujaFilaEscalada(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, float escala) override {
    if (cuenta <= 0) return 0;
    std::memset(out, 0, size_t(cuenta));
    const int32_t r = m_Base.DibujaFilaEscalada(fila, x, cuenta, out, escala);
    Invierte(out, cuenta);
    return r;
  }
  float GetEscala() const override { return m_Base.GetEscala(); }
  int32_t GetTipo() const override { return m_Base.GetTipo(); }
  // No clipped copy is ever handed out, which is why Destruye has nothing to release.
  GEFuenteMascara* Recorta(const TRectVista&, int32_t) override { return nullptr; }
  void Destruye(GEFuenteMascara*) override {}

 private:
  static void Invierte(uint8_t* out, int32_t cuenta) {
    // Maps 0 to 2, 1 to 1 and 2 to 0. Values above 2 are cut to 2 first, so the subtraction can't
    // wrap round.
    for (int32_t i = 0; i < cuenta; ++i) out[i] = uint8_t(2 - std::min<uint8_t>(out[i], 2));
  }
  GEFuenteMascara& m_Base;
};

}  // namespace

GEVisualSilueta::~GEVisualSilueta() { GEVisualSilueta::Libera(); }

// May be called again on a live visual: the old outlines are released first. If the base set-up
// fails, its code is returned before the fields below are touched.
int32_t GEVisualSilueta::Init(int32_t iModoBanda) {
  Libera();
  const int32_t r = GEVisual::Init();
  if (r != 0) return r;
  m_bNivelCompleto = false;
  m_iModoBanda = iModoBanda;
  m_iModoDibujo = 5;
  m_iFilaBanda = 0;
  m_iNivelAtenuacion = 0;
  // No outline has been built yet; ConstruyeContorno raises this to the greatest height seen.
  m_iMasAlta = -1;
  m_bAntialias = AntialiasGlobal();
  m_iTipo = TIPO;
  for (auto& c : m_apContornos) c.reset();
  return 0;
}

void GEVisualSilueta::Libera() {
  if (!EstaInicializado()) return;
  for (auto& c : m_apContornos) c.reset();
  m_uFlags &= ~FLAG_INICIALIZADO;
}

// Packs 8-bit channels into 5-6-5 bits: (255, 128, 0) becomes 0xFC00. An outline already built
// keeps its old colour until ConstruyeContorno runs again.
void GEVisualSilueta::SetColor(uint8_t r, uint8_t g, uint8_t b) {
  m_uColor = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// Takes one step off each channel separately and stops at 0, so a dark channel can't borrow from
// its neighbour.
uint16_t GEVisualSilueta::Atenua(uint16_t c) {
  const uint32_t r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return uint16_t((r ? r - 1 : 0) << 11 | (g ? g - 1 : 0) << 5 | (b ? b - 1 : 0));
}

// Gives null for a view out of range, a view never built or an outline without data, so callers
// need just one test.
const GEGraficoCache* GEVisualSilueta::GetContorno(int32_t v) const {
  return v >= 0 && v < NUM_VISTAS && m_apContornos[v] && m_apContornos[v]->TieneDatos() ? m_apContornos[v].get() : nullptr;
}

// Colour before the first output row. In the uniform mode a higher level means fewer dimming
// steps: 31 gives the full colour, 30 dims it once, and anything above 31 gives 0.
uint16_t GEVisualSilueta::ColorInicial(int32_t filas) const {
  int64_t veces;
  if (m_iModoBanda == BANDA_UNIFORME) {
    if (m_iNivelAtenuacion > kMaxAtenuacion) return 0;
    veces = int64_t(kMaxAtenuacion) - m_iNivelAtenuacion;
  } else if (m_iModoBanda == BANDA_BARRIDO) {
    // A band row beyond the top of the image has already dimmed on its way down. With 10 rows and
    // the band at 12, two steps are taken here and row 9 adds the third, matching its distance of
    // 3.
    veces = int64_t(m_iFilaBanda) - filas;
    if (veces < 0) return 0;
  } else {
    return 0;
  }
  uint16_t c = m_uColor;
  // 63 steps take every channel to 0.
  for (int64_t i = 0; i < std::min<int64_t>(veces, 63); ++i) c = Atenua(c);
  return c;
}

// Each view's outline replaces its previous one. An empty source or a failed work allocation
// returns early and leaves the previous outline in place, although the full-level flag has already
// changed.
void GEVisualSilueta::ConstruyeContorno(int32_t v, const GEGraficoCache* pFuente, bool, bool bNivelCompleto) {
  m_bNivelCompleto = bNivelCompleto;
  if (v < 0 || v >= NUM_VISTAS || !pFuente || !pFuente->TieneDatos()) return;
  const int32_t W = int32_t(pFuente->m_uAncho), H = int32_t(pFuente->m_uAlto);
  // The margins hold what lies outside the figure: one column for the outline and one for the
  // half-colour fringe on each side, and one row above and below.
  const uint32_t ancho = uint32_t(W) + 4, alto = uint32_t(H) + 2;
  const size_t largoFila = size_t(W) + 2 * kColumnasAntes;
  static Trabajo s_Filas, s_Datos;
  // Three decoded rows (j − 2, j − 1, j), the kinds of one source row, the colours and classes of
  // one output row; then the row table and the runs of every output row.
  uint8_t* filas = s_Filas.Pide(3 * largoFila + size_t(W) + size_t(ancho) * 3);
  // Sized for the longest possible encoding of every row, so the encoder can't run past the end.
  uint8_t* datos = s_Datos.Pide(size_t(GEGraficoCache::MaxBytesFila(ancho) * alto + alto * 4));
  if (!filas || !datos) return;
  uint8_t* tipos = filas + 3 * largoFila;
  // 3 (W + 6) + W bytes before them: the colours start on an even address.
  uint16_t* coloresFila = reinterpret_cast<uint16_t*>(tipos + W);
  uint8_t* clases = reinterpret_cast<uint8_t*>(coloresFila + ancho);
  uint32_t* tabla = reinterpret_cast<uint32_t*>(datos);
  uint8_t* runs = datos + size_t(alto) * 4;

  // Row r of the source decoded into slot r mod 3 (1 where its pixel lies in a solid run).
  auto decodifica = [&](int32_t r) {
    // Adding 3 keeps the slot valid for the rows before the image: -2 goes to slot 1 and -1 to
    // slot 2. Decoding row j overwrites row j - 3, which is no longer needed.
    uint8_t* d = filas + size_t((r + 3) % 3) * largoFila;
    std::memset(d, 0, largoFila);
    // Rows outside the source, or that fail to decode, stay all zero and count as empty.
    if (r < 0 || r >= H || !pFuente->TiposFila(uint32_t(r), tipos)) return;
    for (int32_t x = 0; x < W; ++x) d[x + kColumnasAntes] = tipos[x] == kTipoSolido;
  };
  auto fila = [&](int32_t r) { return filas + size_t((r + 3) % 3) * largoFila; };
  // Output row 0 looks at source rows -2, -1 and 0, so the first two slots must be cleared before
  // the loop.
  decodifica(-2), decodifica(-1);

  const uint16_t completo = m_uColor;
  uint16_t color = ColorInicial(int32_t(alto));
  uint32_t largo = 0;
  for (int32_t j = 0; j < int32_t(alto); ++j) {
    decodifica(j);
    // Band rows count upwards from the last output row, so the sweep passes from high i to low i.
    const int32_t i = int32_t(alto) - 1 - j;
    // Rows beyond the band keep the initial colour, the band row gets the full colour and each row
    // after it is one step dimmer.
    if (m_iModoBanda == BANDA_BARRIDO) {
      if (i == m_iFilaBanda) color = completo;
      else if (i < m_iFilaBanda) color = Atenua(color);
    }
    // Halves all three channels at once; the mask drops the bits shifted into the channel below.
    // 0xFFFF becomes 0x7BEF.
    const uint16_t medio = uint16_t((color >> 1) & 0x7BEF);
    const uint8_t *a = fila(j - 2), *b = fila(j - 1), *c = fila(j);
    for (uint32_t k = 0; k < ancho; ++k) {
      // Source column k − 2 sits at index k + 1; its left at k, its right and the pixels above and
      // below taken one column to the right at k + 2.
      const bool borde = !b[k + 1] && (b[k] || b[k + 2] || a[k + 2] || c[k + 2]);
      clases[k] = borde ? kContorno : kTransparente;
    }
    if (m_bAntialias)
      for (uint32_t k = 0; k < ancho; ++k) {
        // Outline pixels are kept, and the new mark differs from theirs, so working in place
        // doesn't make the fringe spread along the row.
        if (clases[k] == kContorno) continue;
        const bool antes = k + 1 < ancho && clases[k + 1] == kContorno;
        const bool despues = k > 0 && clases[k - 1] == kContorno;
        if (antes || despues) clases[k] = kMedio;
      }
    for (uint32_t k = 0; k < ancho; ++k) coloresFila[k] = clases[k] == kContorno ? color : medio;
    // Byte offset where the row's runs begin: rows of 12 and 8 bytes give 0, 12, 20.
    tabla[j] = largo;
    largo += GEGraficoCache::CodificaFila(clases, coloresFila, ancho, runs + largo);
  }

  std::unique_ptr<GEGraficoCache>& g = m_apContornos[v];
  if (!g) g.reset(new (std::nothrow) GEGraficoCache);
  if (!g || g->Dimensiona(ancho, alto, largo) != 0) return;
  std::memcpy(g->m_pFilas, tabla, size_t(alto) * 4);
  std::memcpy(g->m_pPixeles, runs, largo);
  // The hot spot moves with the added margins, two columns and one row, so the outline stays
  // registered with the model image.
  g->m_iHotX = pFuente->m_iHotX + 2;
  g->m_iHotY = pFuente->m_iHotY + 1;
  m_iMasAlta = std::max(m_iMasAlta, int32_t(alto));
}

bool GEVisualSilueta::Prepara(int32_t v, const TRegistroVisor&, const TVector3& vPos, uint32_t,
                              const TRegistroEscala& escala) {
  m_vPos = vPos;
  m_fEscala = escala.fEscala;
  m_fInvEscala = escala.fInversa;
  // Clears the rectangle so that Dibuja skips the view until PreparaDibujo has placed it again.
  if (v >= 0 && v < NUM_VISTAS) m_aRectVista[v].w = 0;
  return true;
}

bool GEVisualSilueta::PreparaDibujo(GEContextoGrafico*, int32_t v, const TRegistroVisor& visor,
                                    const TParametrosVista&, int32_t iDetalle, bool) {
  if (v < 0 || v >= NUM_VISTAS) return true;
  const GEGraficoCache* g = GetContorno(v);
  if (!g || !visor.pCamara) {
    m_aRectVista[v].w = m_aRectEscalado[v].w = 0;
    return true;
  }
  const TPunto2F p = visor.pCamara->MundoAPantalla(m_vPos);
  // The level must match the one the source image was rendered at, since an outline pixel covers
  // 2^t screen units. A full-level outline ignores the requested detail.
  const int32_t t = m_bNivelCompleto ? 0 : std::clamp(iDetalle, 0, kMaxNivelSilueta);
  m_aNivelVista[v] = t;
  const int64_t f = int64_t(1) << t;
  // With the projected point at x = 100, hot spot 20 and level 1, the left edge is 100 - 20 * 2 =
  // 60. The products are taken in 64 bits and the sizes saturate instead of overflowing.
  const float x = p.x - float(int64_t(g->m_iHotX) * f), y = p.y - float(int64_t(g->m_iHotY) * f);
  const float s = m_fEscala;
  m_aRectVista[v] = TRectVista{det::to_int32(x), det::to_int32(y), EnteroSilueta(int64_t(g->m_uAncho) * f),
                               EnteroSilueta(int64_t(g->m_uAlto) * f)};
  m_aRectEscalado[v] = TRectVista{det::to_int32(x * s), det::to_int32(y * s),
                                  EnteroSilueta(det::to_int32(float(g->m_uAncho) * s) * f),
                                  EnteroSilueta(det::to_int32(float(g->m_uAlto) * s) * f)};
  return true;
}

void GEVisualSilueta::Dibuja(GEContextoGrafico* ctx, int32_t v, const TRegistroVisor&, const TParametrosVista& vista,
                             GEFuenteMascara* pMascara) {
  if (!ctx || v < 0 || v >= NUM_VISTAS || m_aRectVista[v].w == 0) return;
  const GEGraficoCache* g = GetContorno(v);
  if (!g) return;
  const bool bMascaras = pMascara && pMascara->TieneMascaras();
  // Without masks nothing is hidden, so a hidden-only outline has nothing to show.
  if (m_bSoloOculta && !bMascaras) return;
  const int32_t t = m_aNivelVista[v];
  const float f = float(1 << t);
  const TRectVista& r = m_aRectVista[v];
  // Adds back the hot spot that PreparaDibujo subtracted: 20 * 2 + 60 returns to 100, which is
  // then moved by the view's origin and zoomed.
  const float x = (float(g->m_iHotX) * f + float(r.x) - vista.x) * vista.zoom;
  const float y = (float(g->m_iHotY) * f + float(r.y) - vista.y) * vista.zoom;
  if (m_bSoloOculta) {
    // The inverted source lives on the stack for this one call. This path applies the masks
    // whatever m_bUsaMascaras says.
    MascaraInversa inversa(*pMascara);
    ctx->DibujaGraficoF(x, y, f * vista.zoom, g, 0, nullptr, uint32_t(m_iModoDibujo), 32, &inversa, 0);
    return;
  }
  ctx->DibujaGraficoF(x, y, f * vista.zoom, g, 0, nullptr, uint32_t(m_iModoDibujo), 32,
                      bMascaras && m_bUsaMascaras ? pMascara : nullptr, 0);
}
