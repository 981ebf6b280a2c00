// The block source's shared queries, the picture descriptor and the YUV colour tables.
#include "EngineGrafico/FuenteBloques.h"

#include <algorithm>
#include <new>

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

bool CTablasColorYUV::Crea(std::span<const uint8_t> d, const GEFiltroColor* pFiltro) {
  Libera();
  if (d.size() < TAM_DESCRIPCION) return false;
  m_pPlana.reset(new (std::nothrow) uint16_t[NUM_ENTRADAS]);
  GETablaFiltro tabla;
  if (pFiltro) m_pFiltrada.reset(new (std::nothrow) uint16_t[NUM_ENTRADAS]);
  if (!m_pPlana || (pFiltro && (!m_pFiltrada || !tabla.Crea(*pFiltro, 1.0f)))) {
    Libera();
    return false;
  }
  auto canal = [](int32_t v) { return std::clamp(v, 0, 255); };
  auto empaqueta = [](int32_t r, int32_t g, int32_t b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); };
  for (int32_t g = 0; g < 16; ++g)
    for (int32_t u = 0; u < 32; ++u)
      for (int32_t v = 0; v < 32; ++v)
        for (int32_t l = 0; l < 16; ++l) {
          const int32_t Y = d[size_t(16 * g + l)], U = d[size_t(256 + u)], V = d[size_t(288 + v)];
          int32_t r = canal((256 * Y + 358 * V - 45875) >> 8);
          int32_t gr = canal((256 * Y - 183 * V - 87 * U + 34667) >> 8);
          int32_t b = canal((256 * Y + 454 * U - 58129) >> 8);
          const size_t i = size_t(((g * 32 + u) * 32 + v) * 16 + l);
          m_pPlana[i] = empaqueta(r, gr, b);
          if (pFiltro) {
            tabla.Aplica(r, gr, b);
            m_pFiltrada[i] = empaqueta(canal(r), canal(gr), canal(b));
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
