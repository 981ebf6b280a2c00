// Delta masks: block decoding (cell and span encodings), the shared span cache and mask groups.
#include "EngineGrafico/MascaraGraficaDelta.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int32_t MAX_SPANS = 7;

struct TSpan {
  uint8_t bIzq, bDer;
  int32_t ini, fin, dIni, dFin;
};

// One slot of the block cache: the block decoded there (by mask and number) and its rows: spans
// for a span block; for a cell block its 8 rows of pixels, with the mixed cells whose bytes lie
// past the block (a row asked across one is not painted from there on).
struct TSlotSpans {
  const void* pMascara = nullptr;
  int32_t iBloque = -1;
  int32_t anNum[8] = {};
  TSpan aSpans[8][MAX_SPANS] = {};
  bool bCeldas = false;
  bool bTablaCorta = false;  // a cell block too short for its code table: nothing is painted
  int32_t iAnchoCeldas = 0;  // bytes from one decoded row to the next
  std::vector<uint8_t> celdas;
  std::vector<int32_t> malas;  // the mixed cells past the block, in order
};

std::vector<TSlotSpans> g_CacheSpans;
int32_t g_iMascarasConDatos = 0;

uint32_t LeeU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Decodes the span block [p, fin) of `filas` rows; false (and no spans) when it is malformed.
bool DecodificaSpans(const uint8_t* p, const uint8_t* fin, int32_t filas, TSlotSpans& s) {
  auto mal = [&s] {
    for (int32_t& n : s.anNum) n = 0;
    return false;
  };
  if (p >= fin) return mal();
  const uint8_t filasConRegistro = *p++;
  TSpan spans[MAX_SPANS] = {};
  int32_t num = 0;
  for (int32_t r = 0; r < filas; ++r) {
    for (int32_t f = 0; f < num; ++f) spans[f].ini += spans[f].dIni, spans[f].fin += spans[f].dFin;
    if (filasConRegistro & (1u << r)) {
      if (p >= fin) return mal();
      const uint8_t cabeza = *p++;
      uint32_t siguen;
      if (cabeza & 1) {
        const int32_t nuevo = cabeza >> 1;
        if (nuevo > MAX_SPANS) return mal();
        for (int32_t f = num; f < nuevo; ++f) spans[f] = TSpan{};
        num = nuevo;
        siguen = (1u << num) - 1;
      } else {
        siguen = uint32_t(cabeza) >> 1;
        if (siguen >> num) return mal();
      }
      for (int32_t f = 0; f < num; ++f) {
        if (!(siguen & (1u << f))) continue;
        if (p >= fin) return mal();
        TSpan& sp = spans[f];
        if (*p & 1) {
          if (fin - p < 4) return mal();
          const uint32_t v = LeeU32(p);
          p += 4;
          sp = TSpan{uint8_t((v >> 3) & 1), uint8_t((v >> 2) & 1), int32_t(v >> 22), int32_t((v >> 12) & 0x3FF),
                     int32_t((v >> 8) & 15) - 7, int32_t((v >> 4) & 15) - 7};
        } else {
          const uint8_t b = *p++;
          sp.bDer = (b >> 2) & 1;
          sp.bIzq = (b >> 3) & 1;
          sp.dFin += int32_t((b >> 4) & 3) - 1;
          sp.dIni += int32_t((b >> 6) & 3) - 1;
        }
      }
    }
    s.anNum[r] = num;
    std::memcpy(s.aSpans[r], spans, sizeof spans);  // a fixed size: plain moves, no string copy
  }
  return true;
}

// Paints the spans of a row over the mask columns [col, col + n) into out.
void PintaSpans(const TSpan* spans, int32_t num, int32_t col, int32_t n, uint8_t* out, bool bCombina) {
  const int64_t fin = int64_t(col) + n;
  for (int32_t f = 0; f < num; ++f) {
    const TSpan& s = spans[f];
    const int64_t a = std::max<int64_t>(int64_t(s.ini) + s.bIzq, col);
    const int64_t b = std::min<int64_t>(int64_t(s.fin) - s.bDer, fin);
    if (a < b) std::memset(out + (a - col), 2, size_t(b - a));
    auto blando = [&](int64_t px) {
      if (px < col || px >= fin || px >= s.fin || px < s.ini) return;
      uint8_t& o = out[px - col];
      if (!bCombina || o == 0) o = 1;
    };
    if (s.bIzq) blando(s.ini);
    if (s.bDer && !(s.bIzq && s.fin - 1 == s.ini)) blando(int64_t(s.fin) - 1);
  }
}

// The four 2-bit values of a mixed-cell byte, one per output byte.
struct TablaMixta {
  uint32_t v[256];
  TablaMixta() {
    for (uint32_t b = 0; b < 256; ++b) v[b] = (b & 3) | ((b >> 2) & 3) << 8 | ((b >> 4) & 3) << 16 | ((b >> 6) & 3) << 24;
  }
};
const TablaMixta g_Mixta;

// Eight pixel values per cell code, four cells per code byte: a byte of the code table widens
// into 32 output bytes with one lookup (mixed cells, code 3, are written over afterwards).
struct TablaCodigos {
  uint64_t v[256][4];
  TablaCodigos() {
    for (uint32_t b = 0; b < 256; ++b)
      for (uint32_t k = 0; k < 4; ++k) v[b][k] = uint64_t((b >> (2 * k)) & 3) * 0x0101010101010101ull;
  }
};
const TablaCodigos g_Codigos;

constexpr int32_t CELDAS_TANDA = 32;  // cells decoded per step: one 64-bit word of codes

// The codes of cells [c0, c0 + 32) (cell c at bit 2 (c + 1) of the table), cell c0 in the low
// bits; bytes past the table read as 0.
uint64_t CodigosTanda(const uint8_t* tabla, int64_t tamTabla, int32_t c0) {
  const int64_t bit = 2 * (int64_t(c0) + 1), byte = bit >> 3;
  uint8_t b[9] = {};
  std::memcpy(b, tabla + byte, size_t(std::clamp<int64_t>(tamTabla - byte, 0, 9)));
  uint64_t bajo;
  std::memcpy(&bajo, b, 8);
  const uint32_t desp = uint32_t(bit & 7);
  return desp == 0 ? bajo : (bajo >> desp) | (uint64_t(b[8]) << (64 - desp));
}

// Mixed cells (code 3) among the first `n` cells of a code word: bit 2 i set for cell i.
uint64_t Mixtas(uint64_t cod, int32_t n) {
  const uint64_t m = cod & (cod >> 1) & 0x5555555555555555ull;
  return n >= 32 ? m : m & ((uint64_t(1) << (2 * n)) - 1);
}

// The cell encoding: codes of C = (w >> 3) + 1 cells, then 16 bytes per mixed cell. Cells are
// decoded 32 at a time into a scratch row (one widened code byte per four cells, then the mixed
// cells) and the asked columns copied out. False when a mixed cell lies past the block: the
// columns before that cell are written, the rest left as they were (the caller clears the row).
bool PintaCeldas(const uint8_t* p, const uint8_t* fin, int32_t w, int32_t fila, int32_t col, int32_t n,
                 uint8_t* out, bool bCombina) {
  const int32_t celdas = (w >> 3) + 1;
  const int64_t tamTabla = (celdas >> 2) + 1;
  if (fin - p < tamTabla) return false;
  const uint8_t* mixtas = p + tamTabla;
  const int64_t maxMixtas = (fin - mixtas) / 16;
  const int32_t primera = col >> 3, ultima = std::min((col + n - 1) >> 3, celdas - 1);
  int64_t iMixta = 0;
  for (int32_t c = 0; c < primera; c += CELDAS_TANDA)
    iMixta += std::popcount(Mixtas(CodigosTanda(p, tamTabla, c), std::min(CELDAS_TANDA, primera - c)));
  alignas(8) uint8_t tanda[CELDAS_TANDA * 8];
  for (int32_t c0 = primera; c0 <= ultima; c0 += CELDAS_TANDA) {
    const int32_t cuenta = std::min(CELDAS_TANDA, ultima - c0 + 1);
    const uint64_t cod = CodigosTanda(p, tamTabla, c0);
    for (int32_t k = 0; k < (cuenta + 3) / 4; ++k) std::memcpy(tanda + 32 * k, g_Codigos.v[(cod >> (8 * k)) & 0xFF], 32);
    int32_t hasta = cuenta;  // cells of this step that are written out
    for (uint64_t m = Mixtas(cod, cuenta); m; m &= m - 1) {
      const int32_t i = std::countr_zero(m) / 2;
      if (iMixta >= maxMixtas) {
        hasta = i;
        break;
      }
      const uint8_t* g = mixtas + 16 * iMixta++ + 2 * fila;
      const uint32_t v0 = g_Mixta.v[g[0]], v1 = g_Mixta.v[g[1]];
      std::memcpy(tanda + 8 * i, &v0, 4);
      std::memcpy(tanda + 8 * i + 4, &v1, 4);
    }
    // Output columns [a, b) of this step.
    const int32_t a = std::max(c0 * 8, col), b = std::min((c0 + hasta) * 8, col + n);
    if (a < b) {
      uint8_t* o = out + (a - col);
      const uint8_t* src = tanda + (a - c0 * 8);
      if (bCombina) {
        for (int32_t k = 0; k < b - a; ++k) o[k] = std::max(o[k], src[k]);
      } else {
        std::memcpy(o, src, size_t(b - a));
      }
    }
    if (hasta < cuenta) return false;
  }
  return true;
}

// The cell block [p, fin) of `filas` rows, whole, into the slot (as PintaCeldas paints each row).
// False when the slot's memory cannot be had.
bool DecodificaCeldas(const uint8_t* p, const uint8_t* fin, int32_t w, int32_t filas, TSlotSpans& s) {
  const int32_t celdas = (w >> 3) + 1;
  const int64_t tamTabla = (celdas >> 2) + 1;
  s.bCeldas = true;
  s.malas.clear();
  s.bTablaCorta = fin - p < tamTabla;
  if (s.bTablaCorta) return true;
  // Rows in whole steps of 32 cells, so that every code byte widens with one fixed-size copy.
  const int32_t ancho = (celdas + CELDAS_TANDA - 1) / CELDAS_TANDA * CELDAS_TANDA * 8;
  try {
    if (s.celdas.size() < size_t(ancho) * 8) s.celdas.resize(size_t(ancho) * 8);
  } catch (const std::bad_alloc&) {
    return false;
  }
  s.iAnchoCeldas = ancho;
  const uint8_t* mixtas = p + tamTabla;
  const int64_t maxMixtas = (fin - mixtas) / 16;
  int64_t iMixta = 0;
  for (int32_t c0 = 0; c0 < celdas; c0 += CELDAS_TANDA) {
    const int32_t cuenta = std::min(CELDAS_TANDA, celdas - c0);
    const uint64_t cod = CodigosTanda(p, tamTabla, c0);
    for (int32_t f = 0; f < filas; ++f) {
      uint8_t* fila = s.celdas.data() + size_t(f) * size_t(ancho) + size_t(c0) * 8;
      for (int32_t k = 0; k < (cuenta + 3) / 4; ++k) std::memcpy(fila + 32 * k, g_Codigos.v[(cod >> (8 * k)) & 0xFF], 32);
    }
    for (uint64_t m = Mixtas(cod, cuenta); m; m &= m - 1) {
      const int32_t i = std::countr_zero(m) / 2;
      if (iMixta >= maxMixtas) {
        s.malas.push_back(c0 + i);
        continue;
      }
      const uint8_t* g = mixtas + 16 * iMixta++;
      for (int32_t f = 0; f < filas; ++f) {
        uint8_t* o = s.celdas.data() + size_t(f) * size_t(ancho) + size_t(c0 + i) * 8;
        const uint32_t v0 = g_Mixta.v[g[2 * f]], v1 = g_Mixta.v[g[2 * f + 1]];
        std::memcpy(o, &v0, 4);
        std::memcpy(o + 4, &v1, 4);
      }
    }
  }
  return true;
}

// Row `fila` of a decoded cell block over the mask columns [col, col + n) into out, as
// PintaCeldas answers for it.
bool CeldasDeSlot(const TSlotSpans& s, int32_t fila, int32_t col, int32_t n, uint8_t* out, bool bCombina) {
  if (s.bTablaCorta) return false;
  const int32_t primera = col >> 3;
  const auto mala = std::lower_bound(s.malas.begin(), s.malas.end(), primera);
  // Columns from the first mixed cell past the block in the range are not painted.
  const int64_t hasta = mala == s.malas.end() ? int64_t(col) + n : std::min<int64_t>(int64_t(*mala) * 8, int64_t(col) + n);
  const uint8_t* src = s.celdas.data() + size_t(fila) * size_t(s.iAnchoCeldas) + size_t(col);
  if (hasta > col) {
    if (bCombina) {
      for (int64_t k = 0; k < hasta - col; ++k) out[k] = std::max(out[k], src[k]);
    } else {
      std::memcpy(out, src, size_t(hasta - col));
    }
  }
  return hasta >= int64_t(col) + n;
}

// How the kept rows of a block are read.
enum : uint8_t {
  BLOQUE_SIN_DECODIFICAR = 0,
  BLOQUE_COPIA_MAXIMO,  // drawn by copy, combined by maximum (cell blocks, bad blocks)
  BLOQUE_COPIA_SPANS,   // drawn by copy, combined as spans are: 2 over anything, 1 over 0
  BLOQUE_DECODIFICA,    // the rows are not kept: decoded for each request
};

// A budget of a few screens of scenery pixels: enough for every mask of a view in play.
constexpr uint64_t PRESUPUESTO_FILAS = 8u << 20;
uint64_t g_uPresupuestoFilas = PRESUPUESTO_FILAS;
uint64_t g_uBytesFilas = 0;
std::vector<GEMascaraGraficaDelta*> g_ConFilas;  // the masks keeping rows, by their place

// Decodes block rows into the kept rows [dst, dst + filas * w): the state the block takes.
uint8_t DecodificaFilas(const uint8_t* p, const uint8_t* fin, int32_t w, int32_t filas, uint8_t* dst) {
  static TSlotSpans s;
  const size_t ancho = size_t(w);
  if (!(*p & 1)) {
    if (!DecodificaCeldas(p, fin, w, filas, s) || s.bTablaCorta || !s.malas.empty()) return BLOQUE_DECODIFICA;
    for (int32_t f = 0; f < filas; ++f) std::memcpy(dst + size_t(f) * ancho, s.celdas.data() + size_t(f) * size_t(s.iAnchoCeldas), ancho);
    return BLOQUE_COPIA_MAXIMO;
  }
  DecodificaSpans(p, fin, filas, s);
  // A copy serves combining only where no soft pixel of a span falls on another span's covered
  // pixels (drawn, the later span wins; combined, the 2 stays).
  static std::vector<uint8_t> combinada;
  combinada.assign(ancho, 0);
  for (int32_t f = 0; f < filas; ++f) {
    uint8_t* fila = dst + size_t(f) * ancho;
    std::memset(fila, 0, ancho);
    PintaSpans(s.aSpans[f], s.anNum[f], 0, w, fila, false);
    std::fill(combinada.begin(), combinada.end(), uint8_t(0));
    PintaSpans(s.aSpans[f], s.anNum[f], 0, w, combinada.data(), true);
    if (std::memcmp(fila, combinada.data(), ancho) != 0) return BLOQUE_DECODIFICA;
  }
  return BLOQUE_COPIA_SPANS;
}

// Kept row values [src, src + n) folded into out as the block's kind combines.
void CombinaCopia(const uint8_t* src, int32_t n, uint8_t* out, uint8_t estado) {
  if (estado == BLOQUE_COPIA_MAXIMO) {
    for (int32_t k = 0; k < n; ++k) out[k] = std::max(out[k], src[k]);
  } else {
    for (int32_t k = 0; k < n; ++k) out[k] = src[k] == 2 ? uint8_t(2) : std::max(out[k], src[k]);
  }
}

}  // namespace

void GEMascaraGraficaDelta::SetPresupuestoFilas(uint64_t uBytes) {
  g_uPresupuestoFilas = uBytes;
  if (g_uBytesFilas > uBytes) OlvidaTodasLasFilas();
}
uint64_t GEMascaraGraficaDelta::GetPresupuestoFilas() { return g_uPresupuestoFilas; }
uint64_t GEMascaraGraficaDelta::BytesFilasGuardadas() { return g_uBytesFilas; }

void GEMascaraGraficaDelta::OlvidaTodasLasFilas() {
  while (!g_ConFilas.empty()) g_ConFilas.back()->OlvidaFilas();
}

void GEMascaraGraficaDelta::OlvidaFilas() {
  m_bSinFilas = false;
  if (m_iGuardada < 0) return;
  g_uBytesFilas -= uint64_t(m_iAnchoFilas) * uint64_t(m_iAltoFilas);
  GEMascaraGraficaDelta* ultima = g_ConFilas.back();
  g_ConFilas[size_t(m_iGuardada)] = ultima;
  ultima->m_iGuardada = m_iGuardada;
  g_ConFilas.pop_back();
  m_iGuardada = -1;
  m_pFilas.reset();
  m_pBloques.reset();
}

bool GEMascaraGraficaDelta::TieneFilas() {
  if (m_pFilas) {
    if (m_iAnchoFilas == w && m_iAltoFilas == h) return true;
    OlvidaFilas();  // the rectangle was changed by hand
  }
  if (m_bSinFilas) return false;
  const uint64_t bytes = uint64_t(w) * uint64_t(h);
  m_bSinFilas = true;  // until room is made below
  if (bytes > g_uPresupuestoFilas) return false;
  // Past the budget every mask starts again: the rows in use come back as they are drawn.
  if (g_uBytesFilas + bytes > g_uPresupuestoFilas) OlvidaTodasLasFilas();
  try {
    g_ConFilas.reserve(g_ConFilas.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_pFilas.reset(new (std::nothrow) uint8_t[bytes]);
  m_pBloques.reset(new (std::nothrow) uint8_t[size_t(h >> 3) + 1]());
  if (!m_pFilas || !m_pBloques) {
    m_pFilas.reset(), m_pBloques.reset();
    return false;
  }
  m_bSinFilas = false;
  m_iAnchoFilas = w, m_iAltoFilas = h;
  m_iGuardada = int32_t(g_ConFilas.size());
  g_ConFilas.push_back(this);
  g_uBytesFilas += bytes;
  return true;
}

uint8_t GEMascaraGraficaDelta::EstadoBloque(int32_t bloque) {
  uint8_t& estado = m_pBloques[size_t(bloque)];
  if (estado != BLOQUE_SIN_DECODIFICAR) return estado;
  const int32_t filas = std::min(8, h - 8 * bloque);
  uint8_t* dst = m_pFilas.get() + size_t(bloque) * 8 * size_t(w);
  const uint8_t* fin = m_pDatos + m_uTam;
  const uint8_t* payload = m_pDatos + TamTabla(h);
  const uint32_t off = LeeU32(m_pDatos + 4 * bloque);
  if (off >= uint32_t(fin - payload)) {  // a bad block reads as free pixels
    std::memset(dst, 0, size_t(filas) * size_t(w));
    return estado = BLOQUE_COPIA_MAXIMO;
  }
  return estado = DecodificaFilas(payload + off, fin, w, filas, dst);
}

uint8_t* GEMascaraGraficaDelta::GetDatosPropios() {
  if (!m_bPropia) return nullptr;
  OlvidaFilas();
  return m_pPropios.get();
}

int32_t GEMascaraGraficaDelta::MascarasConDatos() { return g_iMascarasConDatos; }
int32_t GEMascaraGraficaDelta::SlotsCache() { return int32_t(g_CacheSpans.size()); }

bool GEMascaraGraficaDelta::Pon(const TRectVista& r, uint32_t uTam) {
  Inicializa();
  if (r.w <= 0 || r.h <= 0 || uTam < TamTabla(r.h)) {
    Libera();
    return false;
  }
  SetRect(r);
  m_uTam = uTam;
  m_bCuenta = true;
  ++g_iMascarasConDatos;
  return true;
}

int32_t GEMascaraGraficaDelta::Asigna(const TRectVista& r, const uint8_t* pDatos, uint32_t uTam) {
  if (!pDatos || !Pon(r, uTam)) {
    Libera();
    return 1;
  }
  m_pDatos = pDatos;
  m_bPropia = 0;
  return 0;
}

int32_t GEMascaraGraficaDelta::Reserva(const TRectVista& r, uint32_t uTamPayload) {
  const uint64_t tam = r.h > 0 ? uint64_t(TamTabla(r.h)) + uTamPayload : 0;
  if (tam > UINT32_MAX || !Pon(r, uint32_t(tam))) {
    Libera();
    return 1;
  }
  m_pPropios.reset(new (std::nothrow) uint8_t[tam]());
  if (!m_pPropios) {
    Libera();
    return 1;
  }
  m_pDatos = m_pPropios.get();
  m_bPropia = 1;
  return 0;
}

void GEMascaraGraficaDelta::Libera() {
  OlvidaFilas();
  m_pPropios.reset();
  m_pDatos = nullptr;
  m_uTam = 0;
  m_bPropia = 0;
  if (m_bCuenta) {
    m_bCuenta = false;
    if (--g_iMascarasConDatos == 0) std::vector<TSlotSpans>().swap(g_CacheSpans);
  }
  GEMascara::Libera();
}

int32_t GEMascaraGraficaDelta::Prepara(int32_t iSlot, const TRectVista& clip) {
  Recorta(clip);
  if (iSlot < 0) return 0;
  if (g_CacheSpans.size() < size_t(iSlot) + 1) g_CacheSpans.resize(size_t(iSlot) + 1);
  g_CacheSpans[size_t(iSlot)].pMascara = nullptr;
  g_CacheSpans[size_t(iSlot)].iBloque = -1;
  return 0;
}

int32_t GEMascaraGraficaDelta::DibujaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) {
  return Fila(iSlot, fila, x, n, out, false);
}

int32_t GEMascaraGraficaDelta::CombinaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) {
  return Fila(iSlot, fila, x, n, out, true);
}

int32_t GEMascaraGraficaDelta::Fila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out, bool bCombina) {
  // Rows kept for the block: the columns outside the mask, then one copy.
  TTramoFila t;
  if (m_pFilas && EsValida() && m_iAnchoFilas == w && m_iAltoFilas == h && TramoFila(fila, x, n, t)) {
    const uint8_t estado = m_pBloques[size_t(t.filaMascara >> 3)];
    if (estado == BLOQUE_COPIA_MAXIMO || estado == BLOQUE_COPIA_SPANS) {
      const uint8_t* src = m_pFilas.get() + size_t(t.filaMascara) * size_t(w) + size_t(t.columnaMascara);
      const int32_t cuenta = t.fin - t.ini;
      if (bCombina) {
        CombinaCopia(src, cuenta, out + t.ini, estado);
      } else {
        if (t.ini > 0) std::memset(out, 0, size_t(t.ini));
        if (t.fin < n) std::memset(out + t.fin, 0, size_t(n - t.fin));
        std::memcpy(out + t.ini, src, size_t(cuenta));
      }
      return 0;
    }
  }
  return FilaDecodificada(iSlot, fila, x, n, out, bCombina);
}

int32_t GEMascaraGraficaDelta::FilaDecodificada(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out,
                                                bool bCombina) {
  if (n <= 0) return EsValida() ? 0 : 1;
  const auto libre = [&](int32_t a, int32_t b) {
    if (!bCombina && a < b) std::memset(out + a, 0, size_t(b - a));
  };
  if (!EsValida() || !m_pDatos) return libre(0, n), 1;
  TTramoFila t;
  if (!TramoFila(fila, x, n, t)) return libre(0, n), 0;
  const int32_t filaM = t.filaMascara, bloque = filaM >> 3;
  // A block met for the first time is decoded into the kept rows when it can be.
  if (TieneFilas() && EstadoBloque(bloque) != BLOQUE_DECODIFICA) return Fila(iSlot, fila, x, n, out, bCombina);
  // The columns outside the mask; those inside are written below (cleared where nothing is).
  libre(0, t.ini);
  libre(t.fin, n);
  uint8_t* o = out + t.ini;
  const int32_t cuenta = t.fin - t.ini;
  const uint8_t* fin = m_pDatos + m_uTam;
  const uint8_t* payload = m_pDatos + TamTabla(h);
  const uint32_t off = LeeU32(m_pDatos + 4 * bloque);
  if (off >= uint32_t(fin - payload)) return libre(t.ini, t.fin), 0;  // a bad block reads as free pixels
  const uint8_t* p = payload + off;
  const bool conSlot = iSlot >= 0 && size_t(iSlot) < g_CacheSpans.size();
  if (!(*p & 1)) {
    // With a slot the block is decoded once for its 8 rows; without one, the row alone.
    TSlotSpans* s = conSlot ? &g_CacheSpans[size_t(iSlot)] : nullptr;
    if (s && (s->pMascara != this || s->iBloque != bloque || !s->bCeldas)) {
      s->pMascara = nullptr, s->iBloque = -1;
      if (DecodificaCeldas(p, fin, w, std::min(8, h - 8 * bloque), *s)) s->pMascara = this, s->iBloque = bloque;
      else s = nullptr;
    }
    const bool ok = s ? CeldasDeSlot(*s, filaM & 7, t.columnaMascara, cuenta, o, bCombina)
                      : PintaCeldas(p, fin, w, filaM & 7, t.columnaMascara, cuenta, o, bCombina);
    if (!ok && !bCombina) std::memset(o, 0, size_t(cuenta));  // a bad block reads as free pixels
    return 0;
  }
  // A caller without a prepared slot decodes into a scratch slot every time.
  static TSlotSpans s_Suelto;
  TSlotSpans* s = conSlot ? &g_CacheSpans[size_t(iSlot)] : &s_Suelto;
  if (!conSlot || s->pMascara != this || s->iBloque != bloque || s->bCeldas) {
    DecodificaSpans(p, fin, std::min(8, h - 8 * bloque), *s);
    s->bCeldas = false;
    s->pMascara = this;
    s->iBloque = bloque;
  }
  libre(t.ini, t.fin);
  PintaSpans(s->aSpans[filaM & 7], s->anNum[filaM & 7], t.columnaMascara, cuenta, o, bCombina);
  return 0;
}

int32_t GEGrupoMascaras::Init(GEVolumenEscenario* pVolumen, uint32_t n) {
  Libera();
  if (n > 0) {
    m_aMascaras.reset(new (std::nothrow) GEMascaraGraficaDelta[n]);
    if (!m_aMascaras) return 1;
  }
  m_uNumMascaras = n;
  m_pVolumen = pVolumen;
  m_bTipo = 1;
  m_Rect = TRectVista{0, 0, 0, 0};
  return 0;
}

void GEGrupoMascaras::Libera() {
  m_aMascaras.reset();
  m_uNumMascaras = 0;
  m_pVolumen = nullptr;
}

void GEGrupoMascaras::ActualizaRect() {
  if (m_uNumMascaras == 0) return;
  m_Rect = m_aMascaras[0].GetRect();
  int64_t der = int64_t(m_Rect.x) + m_Rect.w, abajo = int64_t(m_Rect.y) + m_Rect.h;
  for (uint32_t i = 1; i < m_uNumMascaras; ++i) {
    const TRectVista r = m_aMascaras[i].GetRect();
    m_Rect.x = std::min(m_Rect.x, r.x);
    m_Rect.y = std::min(m_Rect.y, r.y);
    der = std::max(der, int64_t(r.x) + r.w);
    abajo = std::max(abajo, int64_t(r.y) + r.h);
  }
  m_Rect.w = int32_t(std::clamp<int64_t>(der - m_Rect.x, INT32_MIN, INT32_MAX));
  m_Rect.h = int32_t(std::clamp<int64_t>(abajo - m_Rect.y, INT32_MIN, INT32_MAX));
}
