// The block source's shared queries, the picture descriptor and the YUV colour tables.
#include "EngineGrafico/FuenteBloques.h"

#include <algorithm>
#include <new>
#include <optional>

#include "EngineGrafico/FiltroColor.h"

float EscalaZoom(uint32_t uZoom) {
  static constexpr float ESCALAS[6] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.17f};
  return uZoom < 6 ? ESCALAS[uZoom] : -1.0f;
}

bool TImagenNivel::Crea(uint32_t w, uint32_t h) {
  uAncho = w, uAlto = h;
  uColumnas = (w + 63) / 64, uFilas = (h + 63) / 64;
  const size_t n = size_t(uColumnas) * uFilas;
  aCeldas.reset(new (std::nothrow) uint16_t[std::max<size_t>(n, 1)]);
  if (!aCeldas) {
    uAncho = uAlto = uColumnas = uFilas = 0;
    return false;
  }
  std::fill_n(aCeldas.get(), n, SIN_CELDA);
  return true;
}

namespace {

uint16_t Empaqueta565(int32_t r, int32_t g, int32_t b) {
  auto canal = [](int32_t v) { return std::clamp(v, 0, 255); };
  return uint16_t((canal(r) >> 3) << 11 | (canal(g) >> 2) << 5 | (canal(b) >> 3));
}

// (256 Y + c) >> 8 is Y + (c >> 8), so each chroma term is worked out once per U and V.
struct TCroma {
  int16_t aR[32], aB[32], aG[32][32];
  explicit TCroma(std::span<const uint8_t> d) {
    for (int32_t k = 0; k < 32; ++k) {
      aR[k] = int16_t((358 * d[288 + k] - 45875) >> 8);
      aB[k] = int16_t((454 * d[256 + k] - 58129) >> 8);
    }
    for (int32_t u = 0; u < 32; ++u)
      for (int32_t v = 0; v < 32; ++v) aG[u][v] = int16_t((-183 * d[288 + v] - 87 * d[256 + u] + 34667) >> 8);
  }
};

// A channel of luma y and chroma term c, clamped.
inline int16_t Canal(int16_t y, int16_t c) { return std::clamp<int16_t>(int16_t(y + c), 0, 255); }

// The 16 luma values of one range against one chroma pair: the channels, clamped.
struct TFila {
  int16_t r[16], g[16], b[16];
};
inline void Canales(const int16_t (&y)[16], int16_t cr, int16_t cg, int16_t cb, TFila& f) {
  for (int32_t l = 0; l < 16; ++l) f.r[l] = Canal(y[l], cr), f.g[l] = Canal(y[l], cg), f.b[l] = Canal(y[l], cb);
}
inline void EscribePlana(const TFila& f, uint16_t* out) {
  for (int32_t l = 0; l < 16; ++l)
    out[l] = uint16_t((f.r[l] >> 3) << 11 | (f.g[l] >> 2) << 5 | (f.b[l] >> 3));
}

// The filter over whole channels as packed words: by channel, three 256-word tables whose OR is
// the colour; by sum, one word per sum of the three.
struct TFiltro565 {
  bool bPorSuma = false;
  uint16_t a[3][256] = {};
  uint16_t aSuma[766] = {};
  // By channel, for the current luma range: the red words of each V and the blue words of each U
  // (neither depends on the other chroma), so that a colour costs one lookup.
  uint16_t aRojo[32][16] = {}, aAzul[32][16] = {};

  explicit TFiltro565(const GETablaFiltro& t) : bPorSuma(t.PorSuma()) {
    if (bPorSuma) {
      for (int32_t s = 0; s < 766; ++s) {
        int32_t c0 = std::min(s, 255), c1 = std::min(s - c0, 255), c2 = s - c0 - c1;
        t.Aplica(c0, c1, c2);
        aSuma[s] = Empaqueta565(c0, c1, c2);
      }
      return;
    }
    for (int32_t v = 0; v < 256; ++v) {
      int32_t c0 = v, c1 = v, c2 = v;
      t.Aplica(c0, c1, c2);
      a[0][v] = Empaqueta565(c0, 0, 0), a[1][v] = Empaqueta565(0, c1, 0), a[2][v] = Empaqueta565(0, 0, c2);
    }
  }
  void PreparaLuma(const int16_t (&y)[16], const TCroma& c) {
    if (bPorSuma) return;
    for (int32_t k = 0; k < 32; ++k)
      for (int32_t l = 0; l < 16; ++l)
        aRojo[k][l] = a[0][Canal(y[l], c.aR[k])], aAzul[k][l] = a[2][Canal(y[l], c.aB[k])];
  }
  void Escribe(const TFila& f, int32_t u, int32_t v, uint16_t* out) const {
    if (bPorSuma)
      for (int32_t l = 0; l < 16; ++l) out[l] = aSuma[f.r[l] + f.g[l] + f.b[l]];
    else
      for (int32_t l = 0; l < 16; ++l) out[l] = uint16_t(aRojo[v][l] | aAzul[u][l] | a[1][f.g[l]]);
  }
};

}  // namespace

bool CTablasColorYUV::Crea(std::span<const uint8_t> d, const GEFiltroColor* pFiltro) {
  m_bCreada = false;
  if (d.size() < TAM_DESCRIPCION) {
    Libera();
    return false;
  }
  // Made again, the tables keep their memory.
  if (!m_pPlana) m_pPlana.reset(new (std::nothrow) uint16_t[NUM_ENTRADAS]);
  if (!pFiltro) m_pFiltrada.reset();
  else if (!m_pFiltrada) m_pFiltrada.reset(new (std::nothrow) uint16_t[NUM_ENTRADAS]);
  GETablaFiltro tabla;
  if (!m_pPlana || (pFiltro && (!m_pFiltrada || !tabla.Crea(*pFiltro, 1.0f)))) {
    Libera();
    return false;
  }
  const TCroma croma(d);
  std::optional<TFiltro565> filtro;
  if (pFiltro) filtro.emplace(tabla);
  TFila fila;
  for (int32_t g = 0; g < 16; ++g) {
    int16_t y[16];
    for (int32_t l = 0; l < 16; ++l) y[l] = d[size_t(16 * g + l)];
    if (filtro) filtro->PreparaLuma(y, croma);
    for (int32_t u = 0; u < 32; ++u)
      for (int32_t v = 0; v < 32; ++v) {
        const size_t i = size_t(((g * 32 + u) * 32 + v) * 16);
        Canales(y, croma.aR[v], croma.aG[u][v], croma.aB[u], fila);
        EscribePlana(fila, &m_pPlana[i]);
        if (filtro) filtro->Escribe(fila, u, v, &m_pFiltrada[i]);
      }
  }
  m_bCreada = true;
  return true;
}

void CTablasColorYUV::Libera() {
  m_pPlana.reset();
  m_pFiltrada.reset();
  m_bCreada = false;
}

float FuenteBloques::GetZoom(int32_t iId, int32_t iVista, int32_t iImagen) const {
  if (!EstaInicializado()) return -1.0f;
  const TCatalogoImagenes* cat = GetCatalogo(iId);
  const TNivelCatalogo* n = cat ? cat->Nivel(iVista, iImagen) : nullptr;
  return n ? EscalaZoom(n->uZoom) : -1.0f;
}

int32_t FuenteBloques::GetMejorImagen(int32_t iId, int32_t iVista, float fZoom) const {
  if (!EstaInicializado()) return 0;
  const TCatalogoImagenes* cat = GetCatalogo(iId);
  if (!cat) return 0;
  int32_t mejor = 0;
  float escalaMejor = 0.0f;
  for (uint32_t k = 0; k < cat->uNiveles; ++k) {
    const TNivelCatalogo* n = cat->Nivel(iVista, int32_t(k));
    if (!n || !n->Imagen.aCeldas || n->uZoom >= 6) continue;
    const float s = EscalaZoom(n->uZoom);
    if (s <= fZoom && s > escalaMejor) mejor = int32_t(k), escalaMejor = s;
  }
  return mejor;
}

bool FuenteBloques::TieneZoom(int32_t iId, int32_t iVista, uint32_t uZoom) const {
  if (!EstaInicializado()) return false;
  const TCatalogoImagenes* cat = GetCatalogo(iId);
  if (!cat) return false;
  for (uint32_t k = 0; k < cat->uNiveles; ++k)
    if (const TNivelCatalogo* n = cat->Nivel(iVista, int32_t(k)); n && n->Imagen.aCeldas && n->uZoom == uZoom) return true;
  return false;
}
