// Footprints: the shared palette, the 16 stroke patterns, the marks and their store.
#include "EngineGrafico/Huellas.h"
#include "Base/BytesLE.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "Utils/GrabaCarga.h"

namespace {

// Builds the stroke patterns, keeps ground marks in two capped arrays, ages them, and gives each
// view of a mark an 8-bit bitmap drawn through a palette. A mark is first projected, which fixes
// the view's rectangle, then its bitmap is made to that size and masked, and only then can it be
// drawn. Plain marks of every store share one reference-counted palette, taken by the store's Init
// and returned by its Libera. Within each array the live marks fill the slots below the count, and
// slots past it may hold dead records ready for reuse.
constexpr uint32_t NUM_COLORES_PALETA = 17;
constexpr uint32_t NUM_FILAS_PALETA = 16;
constexpr int32_t VIDA_PALETA = 200;  // a mark fades over its last 200 ticks

std::unique_ptr<GEPaleta> g_pPaletaHuellas;
// Number of set-up stores holding the palette; it is deleted when this returns to 0.
int32_t g_iUsosPaleta = 0;

// Row i of the footprint palette (colours 9 to 16 stay black).
void ColoresFila(uint32_t i, uint8_t* t) {
  // The rows get brighter as i grows: row 0 has c = 3 and d = 6, row 15 has c = 48 and d = 96.
  // Since marks are subtracted from the frame, a higher row gives a darker mark.
  const uint8_t c = uint8_t(3 * (i + 1)), d = uint8_t(6 * (i + 1)), c2 = c / 2, d2 = d / 2;
  const uint8_t filas[9][3] = {{0, 0, 0}, {c, c, c},   {d, d, d},   {c2, c2, c2},         {d2, d2, d2},
                               {c, c, c2}, {d, d, d2}, {c2, c2, uint8_t(c / 4)}, {d2, d2, uint8_t(d / 4)}};
  std::memset(t, 0, NUM_COLORES_PALETA * 3);
  std::memcpy(t, filas, sizeof filas);
}

// Makes the palette on the first use and counts one use per successful call, so each success needs
// one SueltaPaleta. It is published only once complete: a failed creation leaves the global null
// and the count unchanged, and a later call tries again.
GEPaleta* TomaPaleta() {
  if (!g_pPaletaHuellas) {
    auto p = std::unique_ptr<GEPaleta>(new (std::nothrow) GEPaleta());
    if (!p || p->Crea(NUM_COLORES_PALETA, NUM_FILAS_PALETA) != 0) return nullptr;
    p->SetTransformacion(nullptr);  // the rows are explicit, never shaded again
    for (uint32_t i = 0; i < NUM_FILAS_PALETA; ++i) {
      // The triplet table is one scratch area refilled for each row, so CalculaFila must run
      // before the next pass overwrites it.
      ColoresFila(i, p->GetTripletes());
      p->CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, i, 0, -1);
    }
    g_pPaletaHuellas = std::move(p);
  }
  ++g_iUsosPaleta;
  return g_pPaletaHuellas.get();
}

void SueltaPaleta() {
  if (g_iUsosPaleta > 0 && --g_iUsosPaleta == 0) g_pPaletaHuellas.reset();
}

// ---- Patterns ----

TPatronHuella Guardado(int32_t k) {
  // Strokes at 0, 22.5 and 45 degrees, hot spot (3, 4).
  static const char* const kFilas[3][8] = {
      {"........", "........", "........", "..1221..", "..1221..", "........", "........", "........"},
      {"........", "........", "........", "....11..", "..1221..", "..11....", "........", "........"},
      {"........", "........", "....11..", "...121..", "..121...", "..11....", "........", "........"},
  };
  TPatronHuella p;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) p.a[y][x] = kFilas[k][y][x] == '.' ? 0 : uint8_t(kFilas[k][y][x] - '0');
  return p;
}

// A quarter turn counterclockwise as seen on screen (y grows downwards): (x, y) -> (y, 7 - x).
TPatronHuella Gira(const TPatronHuella& p) {
  // The turn assumes the full 8 × 8 frame, hence the 7. The hot spot follows the same mapping as
  // the cells: (3, 4) becomes (4, 4).
  TPatronHuella r;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) r.a[7 - x][y] = p.a[y][x];
  r.iHotX = p.iHotY, r.iHotY = 7 - p.iHotX;
  return r;
}

// The mirror image across the 45-degree diagonal (an angle t becomes 90 - t): (x, y) -> (7 - y, 7 - x).
TPatronHuella Refleja(const TPatronHuella& p) {
  TPatronHuella r;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) r.a[7 - x][7 - y] = p.a[y][x];
  r.iHotX = 7 - p.iHotY, r.iHotY = 7 - p.iHotX;
  return r;
}

// Cut to the box of the non-zero values; the hot spot moves with it.
TPatronHuella Recorta(const TPatronHuella& p) {
  // Starting with the minimums at 8 and the maximums at -1 lets the first non-zero cell set all
  // four. The pattern must have at least one such cell, or the size would come out negative. The
  // 0-degree stroke fills columns 2 to 5 of rows 3 and 4, so it becomes 4 × 2 with its hot spot at
  // (1, 1).
  int x0 = 8, y0 = 8, x1 = -1, y1 = -1;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (p.a[y][x]) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  TPatronHuella r;
  r.w = x1 - x0 + 1, r.h = y1 - y0 + 1;
  r.iHotX = p.iHotX - x0, r.iHotY = p.iHotY - y0;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) r.a[y][x] = p.a[y0 + y][x0 + x];
  return r;
}

std::array<TPatronHuella, 16> HazPatrones() {
  std::array<TPatronHuella, 16> t;
  for (int32_t k = 0; k < 16; ++k) {
    // k % 4: 0 the 0-degree stroke, 1 the 22.5-degree one, 2 the 45-degree one, 3 the 22.5-degree
    // one mirrored (67.5 degrees); then k / 4 quarter turns.
    const int32_t r = k % 4;
    // Example: k = 7 gives r = 3 and one turn, so the 22.5-degree stroke is mirrored to 67.5
    // degrees and then turned to 157.5.
    TPatronHuella p = Guardado(r == 0 ? 0 : r == 2 ? 2 : 1);
    if (r == 3) p = Refleja(p);
    for (int32_t q = 0; q < k / 4; ++q) p = Gira(p);
    // Cropping comes last because Gira and Refleja work on the uncropped 8 × 8 frame.
    t[size_t(k)] = Recorta(p);
  }
  return t;
}

// Subtracts in 64 bits and clamps, so a negative life, which means endless, cannot wrap round to a
// positive one however long it is aged.
int32_t RestaVida(int32_t vida, int32_t t) {
  const int64_t v = int64_t(vida) - t;
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Writes the low byte first whatever the host's byte order; LeeU32LE reads it back when loading.
void PonU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GEHuella

GEHuella::GEHuella() = default;
GEHuella::~GEHuella() = default;

// Also serves records being reused, so whatever the previous mark left per view has to go. With
// the rectangles at zero size, NuevoBitmap refuses to make a bitmap until Proyecta has run for
// that view.
int32_t GEHuella::Init(GEHuellas* pDuenyo, const TVector3& vPos, uint32_t uAngulo, int32_t iVida) {
  LiberaBitmaps();
  for (TRectVista& r : m_aRect) r = TRectVista{0, 0, 0, 0};
  m_vPos = vPos;
  m_iAngulo = uAngulo;
  m_pDuenyo = pDuenyo;
  m_iVida = iVida;
  return 0;
}

void GEHuella::Libera() {
  if (!m_pDuenyo) return;
  LiberaBitmaps();
  m_pDuenyo = nullptr;
}

bool GEHuella::TieneBitmap(int32_t v) const { return v >= 0 && v < NUM_VISTAS && m_apBitmaps[v] != nullptr; }

void GEHuella::LiberaBitmap(int32_t v) {
  if (v >= 0 && v < NUM_VISTAS) m_apBitmaps[v].reset();
}

void GEHuella::LiberaBitmaps() {
  for (auto& b : m_apBitmaps) b.reset();
}

// Rotates x and y by the camera's m0 and m1 and leaves the height alone. With m0 = 0 and m1 = 1,
// the point (2, 5, z) becomes (5, -2, z).
TVector3 GEHuella::GetPuntoSuelo(const GECamara& c) const {
  return {m_vPos.x * c.m0 + m_vPos.y * c.m1, m_vPos.y * c.m0 - m_vPos.x * c.m1, m_vPos.z};
}

int32_t GEHuella::FilaPaleta(int32_t iFilas) const {
  if (iFilas <= 0) return 0;
  if (m_iVida < 0) return iFilas - 1;
  // With 16 rows a step lasts 200 / 16 = 12 ticks: a life of 100 takes row 8, and from 180 up the
  // mark stays on row 15. The inner max avoids dividing by zero when there are more than 200 rows.
  return std::min(m_iVida / std::max(1, VIDA_PALETA / iFilas), iFilas - 1);
}

// Reads the rectangle left by the last Proyecta of this view. The view's old bitmap is dropped
// before the size checks, so after a failure TieneBitmap answers false instead of leaving an
// outdated image. The returned pointer still belongs to the mark.
GEBitmap* GEHuella::NuevoBitmap(int32_t v, GEPaleta* pPaleta) {
  if (v < 0 || v >= NUM_VISTAS) return nullptr;
  const TRectVista& r = m_aRect[v];
  m_apBitmaps[v].reset();
  // The width limit matches the fixed row buffer in AplicaMascara, which holds one mask value per
  // pixel.
  if (r.w <= 0 || r.h <= 0 || r.w > GEFuenteMascara::TAM_BUFFER_FILA) return nullptr;
  auto b = std::unique_ptr<GEBitmap>(new (std::nothrow) GEBitmap());
  if (!b || b->Crea(uint32_t(r.w), uint32_t(r.h), 8) != 0) return nullptr;
  b->m_iHotX = b->m_iHotY = 0;
  b->m_pPaleta = pPaleta;
  // Index 0 means no mark, so the bitmap starts out empty.
  std::memset(b->m_pPixeles, 0, size_t(r.w) * size_t(r.h));
  m_apBitmaps[v] = std::move(b);
  return m_apBitmaps[v].get();
}

void GEHuella::AplicaMascara(GEBitmap& b, GEFuenteMascara* m) {
  if (!m || !m->TieneMascaras()) return;
  uint8_t fila[GEFuenteMascara::TAM_BUFFER_FILA];
  for (uint32_t y = 0; y < b.m_uAlto; ++y) {
    // A non-zero answer leaves this row's pixels as they are.
    if (m->DibujaFila(int32_t(y), 0, int32_t(b.m_uAncho), fila, 0) != 0) continue;
    uint8_t* p = b.m_pPixeles + size_t(y) * b.m_uAncho;
    for (uint32_t x = 0; x < b.m_uAncho; ++x) {
      // Empty pixels are skipped, so a soft mask edge cannot add marks outside the stroke.
      if (p[x] == 0) continue;
      if (fila[x] == 2) p[x] = 0;
      else if (fila[x] == 1) p[x] = 1;
    }
  }
}

void GEHuella::Dibuja(GEContextoGrafico* ctx, int32_t v, const TParametrosVista& vista, const TRegistroVisor&) {
  if (!ctx || !TieneBitmap(v)) return;
  GEBitmap& b = *m_apBitmaps[v];
  if (!b.m_pPaleta) return;
  const TRectVista& r = m_aRect[v];
  const int32_t fila = FilaPaleta(int32_t(b.m_pPaleta->GetNumFilas()));
  // The rectangle is in the camera plane, so the view's origin is taken off before scaling: r.x =
  // 110 with vista.x = 100 and zoom 2 lands at 20.
  ctx->DibujaGraficoF((float(r.x) - vista.x) * vista.zoom, (float(r.y) - vista.y) * vista.zoom, vista.zoom, &b,
                      uint32_t(fila), b.m_pPaleta, 2, 32, nullptr, 0);
}

// ---------------------------------------------------------------------------------------------
// GEHuellaNormal

int32_t GEHuellaNormal::Orientacion(uint32_t uAngulo, uint32_t uRotacion) {
  // Unsigned subtraction wraps round the full circle, so no range check is needed on either angle.
  // Taking off half a turn puts index 0 at opposite angles.
  const uint32_t diferencia = uAngulo - uRotacion - 0x80000000u;
  const int32_t a = det::to_int32(-det::degrees_from_angle(diferencia));
  const int32_t b = 11 - a;
  // The 11 is about half of a 22.5-degree sector, which centres each index on its direction; 371 -
  // a is b plus a full turn, for when b is negative. Equal angles leave 180 degrees, so 191 / 22.5
  // = 8.49 gives 8, whichever sign a has.
  const int32_t o = det::to_int32(double(b < 0 ? 371 - a : b) / 22.5);
  return std::clamp(o, 0, 15);
}

const TPatronHuella& GEHuellaNormal::Patron(int32_t k) {
  // Built once, on the first call, and kept for the rest of the program, so the returned
  // references stay valid.
  static const std::array<TPatronHuella, 16> patrones = HazPatrones();
  return patrones[size_t(std::clamp(k, 0, 15))];
}

bool GEHuellaNormal::Proyecta(int32_t v, const TRegistroVisor& visor) {
  if (v < 0 || v >= NUM_VISTAS || !visor.pCamara) return false;
  const int32_t o = Orientacion(m_iAngulo, visor.uRotacion);
  const TPatronHuella& p = Patron(o);
  const TVectorI2 s = visor.pCamara->MundoAPantallaEntero(m_vPos);
  // Kept for CreaBitmap, which must draw the same pattern that sized the rectangle. A 4 × 2
  // pattern with hot spot (1, 1) projected to (100, 50) gives the rectangle (99, 49, 4, 2).
  m_aiOrientacion[v] = int8_t(o);
  m_aRect[v] = TRectVista{s.x - p.iHotX, s.y - p.iHotY, p.w, p.h};
  return true;
}

// Clips to both the pattern and the bitmap. A centre value of 2 with offset 4 becomes colour 6,
// while empty cells must stay 0 or the offset would paint the whole box.
void GEHuellaNormal::RellenaPatron(GEBitmap& b, const TPatronHuella& p) const {
  for (int32_t y = 0; y < p.h && uint32_t(y) < b.m_uAlto; ++y)
    for (int32_t x = 0; x < p.w && uint32_t(x) < b.m_uAncho; ++x)
      b.m_pPixeles[size_t(y) * b.m_uAncho + size_t(x)] = p.a[y][x] ? uint8_t(p.a[y][x] + m_uTipo) : 0;
}

bool GEHuellaNormal::CreaBitmap(int32_t v, GEFuenteMascara* pMascara) {
  GEBitmap* b = NuevoBitmap(v, GEHuellas::GetPaleta());
  if (!b) return false;
  RellenaPatron(*b, Patron(m_aiOrientacion[v]));
  AplicaMascara(*b, pMascara);
  return true;
}

// ---------------------------------------------------------------------------------------------
// GEHuellaBitmap

bool GEHuellaBitmap::Proyecta(int32_t v, const TRegistroVisor& visor) {
  if (v < 0 || v >= NUM_VISTAS || !visor.pCamara || !m_uTipo) return false;
  const TVectorI2 s = visor.pCamara->MundoAPantallaEntero(m_vPos);
  // The graphic's unsigned sizes are capped so that they cannot turn negative in the signed
  // rectangle.
  const int64_t ancho = std::min<int64_t>(m_uTipo->m_uAncho, INT32_MAX), alto = std::min<int64_t>(m_uTipo->m_uAlto, INT32_MAX);
  m_aRect[v] = TRectVista{s.x - m_uTipo->m_iHotX, s.y - m_uTipo->m_iHotY, int32_t(ancho), int32_t(alto)};
  return true;
}

bool GEHuellaBitmap::CreaBitmap(int32_t v, GEFuenteMascara* pMascara) {
  if (!m_uTipo) return false;
  GEBitmap* b = NuevoBitmap(v, m_uTipo->m_pPaleta);
  if (!b) return false;
  // Copies the graphic's indices row by row; they refer to the graphic's own palette, passed
  // above, and not to the shared one.
  for (uint32_t y = 0; y < b->m_uAlto; ++y)
    m_uTipo->DecodificaFila(b->m_pPixeles + size_t(y) * b->m_uAncho, y, 0, b->m_uAncho);
  AplicaMascara(*b, pMascara);
  return true;
}

// ---------------------------------------------------------------------------------------------
// GEHuellas

GEPaleta* GEHuellas::GetPaleta() { return g_pPaletaHuellas.get(); }

int32_t GEHuellas::Init() {
  // Returns the palette use already held; otherwise a second Init would count two uses against a
  // single release.
  if (m_bIniciado) Libera();
  m_apHuellas.Libera();
  m_apHuellasBitmap.Libera();
  m_nHuellas = m_nHuellasBitmap = 0;
  if (!TomaPaleta()) return 1;
  m_bIniciado = 1;
  return 0;
}

// Hands out the record for a new mark: the slot at n, growing the array when needed and keeping
// any dead record found there, or, in a full store, the mark chosen for replacement. The caller
// must still run Init on it, as a reused record carries old values. On failure n does not change.
template <class T>
int32_t GEHuellas::Anade(CArrayDin<std::unique_ptr<T>>& a, int32_t& n, int32_t iMax, const char* szLlena, T*& pOut) {
  int32_t i = n;
  if (n >= iMax) {
    GLOG("%s", szLlena);
    i = 0;
    for (int32_t k = 1; k < n; ++k) {
      // With lives 500, -1 and 40 the choice is index 2: endless marks are given up only when no
      // other kind is left.
      const int32_t vk = a[k]->m_iVida, vi = a[i]->m_iVida;
      // The lowest life that can still end; only when none can, the lowest (most negative) one.
      if ((vk >= 0 && (vi < 0 || vk < vi)) || (vk < 0 && vi < 0 && vk < vi)) i = k;
    }
    a[i]->Libera();
  } else if (n >= a.Num() && a.Anade(CRECIMIENTO) < 0) {
    return 1;
  }
  if (!a[i]) {
    a[i].reset(new (std::nothrow) T());
    if (!a[i]) return 1;
  }
  // Only a newly occupied slot raises the count; a replaced mark was already counted.
  if (i == n) ++n;
  pOut = a[i].get();
  return 0;
}

int32_t GEHuellas::AddHuella(const TVector3& vPos, uint32_t uAngulo, uint32_t uTipo, int32_t iVida) {
  GEHuellaNormal* h = nullptr;
  if (Anade(m_apHuellas, m_nHuellas, MAX_HUELLAS,
            "ERR: SE HAN INTENTADO CREAR MAS HUELLAS DE LAS QUE ESTAN DEFINIDAS COMO CANTIDAD MAXIMA\n", h) != 0)
    return 1;
  // Init does not touch the colour offset, so it is set here for new and reused records alike.
  h->m_uTipo = uTipo;
  return h->Init(this, vPos, uAngulo, iVida);
}

int32_t GEHuellas::AddHuellaBitmap(const TVector3& vPos, const GEGrafico* pGrafico, int32_t iVida) {
  GEHuellaBitmap* h = nullptr;
  if (Anade(m_apHuellasBitmap, m_nHuellasBitmap, MAX_HUELLAS_BITMAP,
            "ERR: SE HAN INTENTADO CREAR MAS HUELLAS BITMAP DE LAS QUE ESTAN DEFINIDAS COMO CANTIDAD MAXIMA\n", h) != 0)
    return 1;
  h->m_uTipo = pGrafico;
  // Bitmap marks are not turned, so the angle is stored as 0. The graphic is kept by pointer and
  // read again at each projection and bitmap creation, so it must outlive the mark.
  return h->Init(this, vPos, 0, iVida);
}

template <class T>
void GEHuellas::Envejece(CArrayDin<std::unique_ptr<T>>& a, int32_t& n, int32_t t) {
  // The index stays put after a removal because the mark moved into the slot has not been aged
  // yet. With lives 10, 4, 20 and t = 4, the second dies, the 20 moves to index 1 and is aged to
  // 16 on the next pass.
  for (int32_t i = 0; i < n;) {
    a[i]->m_iVida = RestaVida(a[i]->m_iVida, t);
    if (a[i]->m_iVida != 0) {
      ++i;
      continue;
    }
    // The last mark takes the dead one's slot; the dead record waits past the count for reuse.
    a[i]->LiberaBitmaps();
    std::swap(a[i], a[n - 1]);
    --n;
  }
}

void GEHuellas::Actualiza(int32_t t) {
  Envejece(m_apHuellas, m_nHuellas, t);
  Envejece(m_apHuellasBitmap, m_nHuellasBitmap, t);
}

void GEHuellas::LiberaBitmaps() {
  // Runs over the array's whole size and not just the live count, so it also meets dead records
  // and slots still null.
  for (int32_t i = 0; i < m_apHuellas.Num(); ++i)
    if (m_apHuellas[i]) m_apHuellas[i]->LiberaBitmaps();
  for (int32_t i = 0; i < m_apHuellasBitmap.Num(); ++i)
    if (m_apHuellasBitmap[i]) m_apHuellasBitmap[i]->LiberaBitmaps();
}

void GEHuellas::Libera() {
  m_apHuellas.Libera();
  m_apHuellasBitmap.Libera();
  m_nHuellas = m_nHuellasBitmap = 0;
  // The flag ties one release to each successful Init, so repeated calls, including the
  // destructor's, do not take away another store's use.
  if (m_bIniciado) SueltaPaleta();
  m_bIniciado = 0;
}

// Saves or loads the plain marks only, through one buffer that serves for both the count and the
// 24-byte records. Loading does not clear the store first: marks are added to those present, and
// an error midway leaves the ones already read.
int32_t GEHuellas::grabacarga(int32_t bGraba, CStreamGrabacarga* s) {
  uint8_t b[TAM_REGISTRO_GRABADO];
  if (bGraba) {
    PonU32(b, uint32_t(m_nHuellas));
    if (GrabaCargaCampo(s, 1, b, 4)) return 1;
    for (int32_t i = 0; i < m_nHuellas; ++i) {
      const GEHuellaNormal& h = *m_apHuellas[i];
      const float pos[3] = {h.m_vPos.x, h.m_vPos.y, h.m_vPos.z};
      for (int k = 0; k < 3; ++k) {
        uint32_t v;
        // Copies the float's bits, so positions come back exactly as they were saved.
        std::memcpy(&v, &pos[k], 4);
        PonU32(b + 4 * k, v);
      }
      PonU32(b + 12, h.m_iAngulo);
      PonU32(b + 16, h.m_uTipo);
      PonU32(b + 20, uint32_t(h.m_iVida));
      if (GrabaCargaCampo(s, 1, b, TAM_REGISTRO_GRABADO)) return 1;
    }
    return 0;
  }
  if (GrabaCargaCampo(s, 0, b, 4)) return 1;
  const uint32_t n = LeeU32LE(b);
  // The product is taken in 64 bits, since a large count could wrap in 32 and pass: 200,000,000
  // records need 4,800,000,000 bytes.
  if (uint64_t(n) * TAM_REGISTRO_GRABADO > s->DameRestantes()) {
    GLOG("ERR: Huellas grabadas: %u huellas no caben en lo que queda (%zu bytes)\n", n, s->DameRestantes());
    s->MarcaError();
    return 1;
  }
  for (uint32_t i = 0; i < n; ++i) {
    if (GrabaCargaCampo(s, 0, b, TAM_REGISTRO_GRABADO)) return 1;
    float pos[3];
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = LeeU32LE(b + 4 * k);
      std::memcpy(&pos[k], &v, 4);
    }
    const uint32_t tipo = LeeU32LE(b + 16);
    // Offsets up to 6 keep pattern values 1 and 2 within colours 1 to 8, the ones ColoresFila
    // fills.
    if (tipo > 6 || (tipo & 1)) {
      GLOG("ERR: Huella grabada %u con color %u (se esperaba 0, 2, 4 o 6)\n", i, tipo);
      s->MarcaError();
      return 1;
    }
    // Goes through the normal insertion, so a saved count above the maximum replaces marks as in
    // play.
    if (AddHuella({pos[0], pos[1], pos[2]}, LeeU32LE(b + 12), tipo, int32_t(LeeU32LE(b + 20))) != 0) return 1;
  }
  return 0;
}
