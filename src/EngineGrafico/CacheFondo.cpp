// The background cell cache: set-up, view choice, the per-frame update and cell access.
#include "EngineGrafico/CacheFondo.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FuenteBloques.h"
#include "EngineGrafico/Rect.h"

namespace {

// Integer halving toward zero.
int64_t Mitad(int64_t v) { return v / 2; }

}  // namespace

// When another thread changes the word between the load and the exchange, the failed exchange
// refills w, so the new state is merged into the latest identity instead of restoring an old one.
// Column 2, row 3, state 3, scenario 1 is 0x00230302; setting state 2 gives 0x00220302.
uint32_t GECacheFondo::FijaEstado(Estado& s, uint32_t estado) {
  uint32_t w = s.load();
  uint32_t nuevo;
  do {
    nuevo = (w & ~0x001F0000u) | (estado & 0x1F) << 16;
  } while (!s.compare_exchange_weak(w, nuevo));
  return nuevo;
}

// The identity is compared again after each failed exchange, because the slot may have been given
// to another cell meanwhile. The old state takes no part in the comparison.
bool GECacheFondo::FijaEstadoSi(Estado& s, uint32_t identidad, uint32_t estado) {
  uint32_t w = s.load();
  do {
    if (IdentidadDe(w) != identidad) return false;
  } while (!s.compare_exchange_weak(w, (w & ~0x001F0000u) | (estado & 0x1F) << 16));
  return true;
}

bool GECacheFondo::Init(FuenteBloques* pFuente, uint32_t w, uint32_t h, int32_t iModo) {
  Libera();
  if (!pFuente || !pFuente->EstaInicializado() || w == 0 || h == 0) return false;
  m_pFuente = pFuente;
  m_uAncho = w, m_uAlto = h;
  m_iModoVentana = iModo;
  m_bDinamico = pFuente->EsCargaDinamica();
  m_fNivelX = m_fNivelY = 0;
  // The extra column or row covers a view that starts inside a cell: 800 pixels fill 13 cells when
  // aligned but touch 14 when they start at pixel 63 of one.
  m_uColumnasNecesarias = ((w + 63) >> 6) + 1;
  m_uFilasNecesarias = ((h + 63) >> 6) + 1;
  uint64_t cols, filas;
  if (iModo == 1) {
    // Mode 1 leaves two spare cells a side beyond the necessary ones: 800 x 600 needs 14 x 11 and
    // gets 16 x 13, which is 208 slots.
    cols = ((w + 63) >> 6) + 3, filas = ((h + 63) >> 6) + 3;
  } else {
    // Other modes multiply the necessary size; zero or a negative mode gives no slots, which a
    // streaming source refuses below.
    const uint64_t m = uint64_t(std::max(iModo, 0));
    cols = m * m_uColumnasNecesarias, filas = m * m_uFilasNecesarias;
  }
  // Only the columns are capped, and before the slot count is worked out: 800 x 600 in mode 2 asks
  // for 28 x 22 and gets 24 x 22.
  cols = std::min<uint64_t>(cols, MAX_COLUMNAS_VENTANA);
  if (m_bDinamico) {
    // Slot indices are 16 bits with 0xFFFF meaning none.
    if (cols * filas >= SIN_SLOT || cols * filas == 0) return false;
    m_uColumnasVentana = uint32_t(cols), m_uFilasVentana = uint32_t(filas);
    m_uNumSlots = uint32_t(cols * filas);
    m_pSlots.reset(new (std::nothrow) uint8_t[size_t(m_uNumSlots) * TAM_CELDA]);
    m_pEstados.reset(new (std::nothrow) Estado[m_uNumSlots]);
    // Both allocations are tried before the test, so whichever succeeded is dropped here and the
    // sizes return to zero with it.
    if (!m_pSlots || !m_pEstados) {
      m_pSlots.reset();
      m_pEstados.reset();
      m_uNumSlots = m_uColumnasVentana = m_uFilasVentana = 0;
      return false;
    }
    for (uint32_t i = 0; i < m_uNumSlots; ++i) m_pEstados[i].store(0);
  }
  // Set before the first view is chosen, since SetVista and Actualiza refuse to work on an
  // uninitialised cache.
  m_bInicializado = true;
  // A first view; a source without that picture still leaves a working cache (a later view gets
  // its picture), but lack of memory does not.
  if (!SetVista(0, 0, 0, true) && m_bSinMemoria) {
    Libera();
    return false;
  }
  if (m_pImagen) Actualiza(0, 0, false);
  // Forgetting the scenario makes the next SetVista for a real one take its picture again, even
  // when not forced.
  m_iEscenario = -1;
  return m_bInicializado;
}

// The source is told first and the lists are emptied next, because the lists hold pointers into
// the status array that is freed after them. A second call finds the flag already down and does
// not notify the source again. The source pointer itself is kept.
void GECacheFondo::Libera() {
  const bool estaba = m_bInicializado;
  m_bInicializado = false;  // the source then also forgets this frame's registration
  if (m_pFuente && estaba) m_pFuente->OlvidaPeticiones(this);
  VaciaListas();
  m_pEstados.reset();
  m_pSlots.reset();
  m_uNumSlots = m_uColumnasVentana = m_uFilasVentana = 0;
  LiberaMapa();
  m_pImagen = nullptr;
  m_bInicializado = false;
}

void GECacheFondo::LiberaMapa() { m_pMapa.reset(); }

void GECacheFondo::VaciaListas() {
  for (auto& l : m_aListas) l.Vacia();
}

// Mode 0 keeps the current mode. Any real change goes through Init, which loses every cell and the
// chosen view, so the caller must set the view again; if Init fails the cache ends up
// uninitialised.
bool GECacheFondo::Redimensiona(uint32_t w, uint32_t h, int32_t iModo) {
  if (!m_bInicializado || w == 0 || h == 0) return false;
  if (iModo == 0) iModo = m_iModoVentana;
  if (w == m_uAncho && h == m_uAlto && iModo == m_iModoVentana) return true;
  return Init(m_pFuente, w, h, iModo);
}

bool GECacheFondo::SetVista(int32_t iEscenario, int32_t iCamara, float fZoom, bool bForzar) {
  if (!m_bInicializado) return false;
  // Stored ahead of the early return: several zooms can share one level, and Actualiza needs the
  // exact zoom to work out the magnification.
  m_fZoom = fZoom;
  const int32_t nivel = m_pFuente->GetMejorImagen(iEscenario, iCamara, fZoom);
  // The picture test lets an unforced call try again after a failed one, which leaves m_pImagen
  // null.
  if (!bForzar && iEscenario == m_iEscenario && iCamara == m_iCamara && nivel == m_iNivel && m_pImagen) return true;
  m_pFuente->OlvidaPeticiones(this);
  m_iColumnasSpan = int32_t(m_uColumnasVentana), m_iFilasSpan = int32_t(m_uFilasVentana);
  // Until the new view is first drawn, Actualiza files its requests under the ordinary priority.
  m_bDibujado = false;
  m_iDx = m_iDy = 0;
  LiberaMapa();
  m_pImagen = nullptr;
  m_bSinMemoria = false;
  const TCatalogoImagenes* cat = m_pFuente->GetCatalogo(iEscenario);
  const TNivelCatalogo* n = cat ? cat->Nivel(iCamara, nivel) : nullptr;
  if (!n || !n->Imagen.aCeldas || m_pFuente->GetZoom(iEscenario, iCamara, nivel) < 0) return false;
  const TImagenNivel& img = n->Imagen;
  // Cells are named by one byte each: at most 256 a side.
  if (img.uColumnas > 256 || img.uFilas > 256) return false;
  if (m_bDinamico) {
    m_pMapa.reset(new (std::nothrow) uint16_t[std::max<size_t>(size_t(img.uColumnas) * img.uFilas, 1)]);
    // The assignment inside the return records the shortage and yields false; Init reads the flag
    // to tell this failure from a missing picture.
    if (!m_pMapa) return !(m_bSinMemoria = true);
    std::fill_n(m_pMapa.get(), size_t(img.uColumnas) * img.uFilas, SIN_SLOT);
    // With a blank map no slot is referenced, so all of them go back to free. The identity bits
    // stay and still name cells of the old view.
    for (uint32_t i = 0; i < m_uNumSlots; ++i) FijaEstado(m_pEstados[i], SLOT_LIBRE);
  } else {
    return false;  // only a streaming source holds cells
  }
  m_uAnchoImagen = img.uAncho, m_uAltoImagen = img.uAlto;
  m_uColumnas = img.uColumnas, m_uFilas = img.uFilas;
  m_uOffsetDatos = n->uOffsetDatos;
  // Points into the source's catalogue; the cache does not own it. A non-null value tells the
  // other methods that map, sizes and offsets belong together.
  m_pImagen = &img;
  m_iEscenario = iEscenario, m_iCamara = iCamara, m_iNivel = nivel;
  return true;
}

// Cells outside the picture answer SIN_SLOT, so callers may pass a column and row read from a
// stale status word or a range that overruns the edges.
uint16_t GECacheFondo::SlotDe(int32_t col, int32_t fila) const {
  if (!m_pMapa || col < 0 || fila < 0 || uint32_t(col) >= m_uColumnas || uint32_t(fila) >= m_uFilas) return SIN_SLOT;
  return m_pMapa[size_t(fila) * m_uColumnas + uint32_t(col)];
}

// Works in level pixels: the origin is scaled to the chosen level, the visible cells are found,
// the window around them is sized by the motion, slots outside it are reclaimed, and unmapped
// cells inside it receive free slots and join a request list.
bool GECacheFondo::Actualiza(float x, float y, bool bPrecarga) {
  if (!m_bInicializado || !m_pImagen) return false;
  m_fEscala = m_pFuente->GetZoom(m_iEscenario, m_iCamara, m_iNivel);
  m_fInvEscala = 1.0f / m_fEscala;
  // A level of scale 0.5 shown at zoom 1 is magnified by 2, so an 800-pixel viewer covers 400
  // level pixels.
  m_fAumento = m_fInvEscala * m_fZoom;
  m_fInvAumento = 1.0f / m_fAumento;
  const float nx = x * m_fEscala, ny = y * m_fEscala;
  m_iDx = TruncaPixel(nx - m_fNivelX);
  m_iDy = TruncaPixel(ny - m_fNivelY);
  m_fNivelX = nx, m_fNivelY = ny;
  const int32_t izq = SueloPixel(nx), arriba = SueloPixel(ny);
  const int32_t der = std::min<int64_t>(TechoPixel(nx + float(m_uAncho) * m_fInvAumento), m_uAnchoImagen);
  const int32_t abajo = std::min<int64_t>(TechoPixel(ny + float(m_uAlto) * m_fInvAumento), m_uAltoImagen);
  m_iPrimeraColumna = std::max(izq >> 6, 0);
  m_iPrimeraFila = std::max(arriba >> 6, 0);
  // The last cell is inclusive: a view from pixel 100 to 900 covers columns 1 to 14. Beyond the
  // picture's edge the range may come out empty, with last below first.
  m_iUltimaColumna = std::min<int32_t>(der >> 6, int32_t(m_uColumnas) - 1);
  m_iUltimaFila = std::min<int32_t>(abajo >> 6, int32_t(m_uFilas) - 1);
  m_iMargenCol0 = m_iPrimeraColumna, m_iMargenCol1 = m_iUltimaColumna;
  m_iMargenFila0 = m_iPrimeraFila, m_iMargenFila1 = m_iUltimaFila;
  if (!m_bDinamico) return true;

  int64_t C = m_uColumnasNecesarias, R = m_uFilasNecesarias;
  // Motion widens the lead range by one cell on the side the view is heading for. It may step
  // outside the picture here; the window calculation clamps it.
  if (m_iDx != 0) ++C, (m_iDx > 0 ? ++m_iMargenCol1 : --m_iMargenCol0);
  if (m_iDy != 0) ++R, (m_iDy > 0 ? ++m_iMargenFila1 : --m_iMargenFila0);
  if (bPrecarga) {
    // Preloading claims a share of the spare columns in proportion to the speed, all of them at 64
    // pixels a frame: with 24 window columns, C at 15 and a motion of 16, 16 x 9 >> 6 adds 2.
    if (m_iDx != 0) C += (int64_t(std::abs(int64_t(m_iDx))) * (int64_t(m_uColumnasVentana) - C)) >> 6;
    if (m_iDy != 0) R += (int64_t(std::abs(int64_t(m_iDy))) * (int64_t(m_uFilasVentana) - R)) >> 6;
  }
  C = std::min<int64_t>(C, m_uColumnasVentana);
  R = std::min<int64_t>(R, m_uFilasVentana);
  m_iColumnasSpan = int32_t(C), m_iFilasSpan = int32_t(R);

  // Spreads n cells around the inclusive range [a, b] and returns a half-open one. For a = 4, b =
  // 17, n = 17 it gives [2, 19). The end never falls short of b + 1 unless the picture stops
  // there; at the left or top edge the surplus moves to the other side.
  auto ventana = [](int64_t a, int64_t b, int64_t n, int64_t total, int64_t& ini, int64_t& fin) {
    ini = std::max<int64_t>(a - Mitad(n - (b - a)), 0);
    fin = ini + n;
    if (fin < b + 1) fin = b + 1;
    if (fin > total) fin = total;
  };
  int64_t c0, c1, f0, f1;
  ventana(m_iMargenCol0, m_iMargenCol1, C, m_uColumnas, c0, c1);
  ventana(m_iMargenFila0, m_iMargenFila1, R, m_uFilas, f0, f1);

  // Reclaim: a slot stays while it names a cell of this picture inside the window and the map
  // points at it; every other slot is freed.
  std::vector<uint16_t> libres;
  libres.reserve(m_uNumSlots);
  // The top 11 bits hold scenario, level and camera, so one masked comparison tells whether a slot
  // belongs to the current view.
  const uint32_t idVista = Palabra(0, 0, 0, uint32_t(m_iEscenario), uint32_t(m_iNivel), uint32_t(m_iCamara)) & 0xFFE00000u;
  for (uint32_t i = 0; i < m_uNumSlots; ++i) {
    const uint32_t w = m_pEstados[i].load();
    const uint32_t estado = EstadoDe(w);
    if (estado == SLOT_LIBRE) {
      libres.push_back(uint16_t(i));
      continue;
    }
    const int32_t col = int32_t(w & 0xFF), fila = int32_t((w >> 8) & 0xFF);
    const bool enVentana = col >= c0 && col < c1 && fila >= f0 && fila < f1;
    // Requests still pending are kept like loaded cells. A failed slot is not, so its cell can be
    // requested anew.
    if (estado != SLOT_FALLIDO && enVentana && (w & 0xFFE00000u) == idVista && SlotDe(col, fila) == i) continue;
    FijaEstado(m_pEstados[i], SLOT_LIBRE);
    // The entry is cleared only if it still points at this slot; the cell may be mapped to another
    // one, or lie outside the present picture.
    if (SlotDe(col, fila) == i) m_pMapa[size_t(fila) * m_uColumnas + uint32_t(col)] = SIN_SLOT;
    libres.push_back(uint16_t(i));
  }
  VaciaListas();

  size_t siguiente = 0;
  const int64_t paso = m_iDy < 0 ? -1 : 1;
  // Rows are walked in the direction of the scroll, so if the free slots run out, the rows
  // furthest ahead go without.
  for (int64_t fila = m_iDy < 0 ? f1 - 1 : f0; fila >= f0 && fila < f1; fila += paso)
    for (int64_t col = c0; col < c1; ++col) {
      uint16_t& entrada = m_pMapa[size_t(fila) * m_uColumnas + size_t(col)];
      if (entrada != SIN_SLOT) continue;
      // Running out is not an error: the remaining cells stay unmapped and a later update tries
      // them again.
      if (siguiente == libres.size()) return true;
      const uint16_t s = libres[siguiente++];
      entrada = s;
      const bool visible = col >= m_iPrimeraColumna && col <= m_iUltimaColumna && fila >= m_iPrimeraFila &&
                           fila <= m_iUltimaFila;
      const bool margen = col >= m_iMargenCol0 && col <= m_iMargenCol1 && fila >= m_iMargenFila0 &&
                          fila <= m_iMargenFila1;
      // Visible is tested before the lead range, which contains it.
      const uint32_t estado = m_bDibujado && visible ? SLOT_PEDIDO_VISIBLE : m_bDibujado && margen ? SLOT_PEDIDO_MARGEN
                                                                                                   : SLOT_PEDIDO;
      const int lista = estado == SLOT_PEDIDO_VISIBLE ? LISTA_VISIBLE : estado == SLOT_PEDIDO_MARGEN ? LISTA_MARGEN
                                                                                                    : LISTA_OTRA;
      Estado& e = m_pEstados[s];
      const uint32_t nuevo = Palabra(uint32_t(col), uint32_t(fila), estado, uint32_t(m_iEscenario), uint32_t(m_iNivel),
                                     uint32_t(m_iCamara));
      uint32_t viejo = e.load();
      // The whole word is replaced whatever it held; a failed exchange only reloads viejo. It is
      // complete before the slot joins its list.
      while (!e.compare_exchange_weak(viejo, nuevo)) {
      }
      m_aListas[lista].Anade(&e);
    }
  return true;
}

// An empty visible range counts as loaded.
bool GECacheFondo::VistaCargada() const {
  if (!m_bInicializado || !m_pImagen) return false;
  for (int32_t f = m_iPrimeraFila; f <= m_iUltimaFila; ++f)
    for (int32_t c = m_iPrimeraColumna; c <= m_iUltimaColumna; ++c)
      if (!GetCelda(c, f)) return false;
  return true;
}

bool GECacheFondo::TieneNivel(uint32_t uZoom) const {
  return m_bInicializado && m_pFuente->TieneZoom(m_iEscenario, m_iCamara, uZoom);
}

// Needs only the source, not a chosen view, and leaves w and h untouched on failure.
bool GECacheFondo::GetTamanoNivel(uint32_t& w, uint32_t& h, int32_t iEscenario, int32_t iCamara, float fZoom) const {
  if (!m_pFuente) return false;
  const TCatalogoImagenes* cat = m_pFuente->GetCatalogo(iEscenario);
  const TNivelCatalogo* n = cat ? cat->Nivel(iCamara, m_pFuente->GetMejorImagen(iEscenario, iCamara, fZoom)) : nullptr;
  if (!n) return false;
  w = n->Imagen.uAncho, h = n->Imagen.uAlto;
  return true;
}

// Uses the scale of the last Actualiza: at scale 0.5, 7.3 becomes level pixel 3 and comes back as
// 6.
bool GECacheFondo::AjustaAPixel(const float in[2], float out[2]) const {
  if (!m_bInicializado) return false;
  for (int i = 0; i < 2; ++i) out[i] = float(SueloPixel(in[i] * m_fEscala)) * m_fInvEscala;
  return true;
}

// Returns the slot's memory whatever its state, so the contents may not be loaded yet; GetCelda is
// the one that checks.
uint8_t* GECacheFondo::GetCeldaSlot(int32_t col, int32_t fila) const {
  const uint16_t s = SlotDe(col, fila);
  return s == SIN_SLOT || s >= m_uNumSlots ? nullptr : GetSlot(s);
}

const uint8_t* GECacheFondo::GetCelda(int32_t col, int32_t fila) const {
  const uint16_t s = SlotDe(col, fila);
  if (s == SIN_SLOT || s >= m_uNumSlots || EstadoDe(m_pEstados[s].load()) != SLOT_CARGADO) return nullptr;
  return GetSlot(s);
}

bool GECacheFondo::GetFilaCeldas(const uint8_t** out, int32_t fila, int32_t col0, int32_t col1) const {
  bool todas = true;
  // The non-short-circuit &= fills every entry of out even after a gap, with null for missing
  // cells, and the drawers depend on those nulls. out needs room for col1 - col0 + 1 pointers.
  for (int32_t c = col0; c <= col1; ++c) todas &= (*out++ = GetCelda(c, fila)) != nullptr;
  return todas;
}

bool GECacheFondo::DibujaMapa(GEContextoGrafico* ctx, int32_t x, int32_t y) const {
  if (!ctx || !m_bInicializado || !m_pImagen) return false;
  static constexpr uint16_t COLORES[6] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF};
  for (uint32_t i = 0; i < m_uFilas; ++i)
    for (uint32_t j = 0; j < m_uColumnas; ++j) {
      uint16_t color = 0x07E0;
      if (m_bDinamico) {
        const uint16_t s = SlotDe(int32_t(j), int32_t(i));
        if (s == SIN_SLOT || s >= m_uNumSlots) color = 0xFA1F;
        else {
          const uint32_t e = EstadoDe(m_pEstados[s].load());
          // States without a colour leave their square unpainted.
          if (e >= 6) continue;
          color = COLORES[e];
        }
      }
      // Squares of 3 pixels on a 4-pixel grid: with the map at (10, 20), column 2 of row 1 starts
      // at (19, 25).
      ctx->Rectangulo(TRect{x + int32_t(4 * j) + 1, y + int32_t(4 * i) + 1, 3, 3}, color, 1);
    }
  return true;
}

bool GECacheFondo::OffsetCelda(uint32_t w, uint32_t& offset) const {
  // A word from an earlier view is refused, since its column and row would be looked up in the
  // wrong picture.
  if (!m_pImagen || (w & 0xFFE00000u) != (Palabra(0, 0, 0, uint32_t(m_iEscenario), uint32_t(m_iNivel),
                                                      uint32_t(m_iCamara)) & 0xFFE00000u))
    return false;
  const uint16_t n = m_pImagen->Celda(w & 0xFF, (w >> 8) & 0xFF);
  if (n == TImagenNivel::SIN_CELDA) return false;
  offset = m_uOffsetDatos + uint32_t(n) * TAM_CELDA;
  return true;
}

void GECacheFondo::DevuelvePeticion(Estado* pEstado) {
  if (!pEstado) return;
  // The returned word still carries the cell's column and row, which locate the map entry to
  // clear.
  const uint32_t w = FijaEstado(*pEstado, SLOT_LIBRE);
  // The index comes from pointer subtraction, so pEstado must belong to this cache's own status
  // array.
  const size_t s = size_t(pEstado - m_pEstados.get());
  const int32_t col = int32_t(w & 0xFF), fila = int32_t((w >> 8) & 0xFF);
  if (SlotDe(col, fila) == s) m_pMapa[size_t(fila) * m_uColumnas + uint32_t(col)] = SIN_SLOT;
}

bool GECacheFondo::ContieneSlot(const void* p) const {
  if (!m_pSlots) return false;
  const uint8_t* q = static_cast<const uint8_t*>(p);
  return q >= m_pSlots.get() && q < m_pSlots.get() + size_t(m_uNumSlots) * TAM_CELDA;
}
