// The water graphics of a view (layer and picture), their row routines, and the mesh-view store.
#include "EngineGrafico/Agua.h"

#include <algorithm>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/Pixel565.h"

namespace {

// ---- Painting the water of a run, mesh by mesh ----

template <bool kMezcla>
void PintaAgua(const GEGraficoAgua& g, uint32_t fila, int64_t columna, int32_t k, uint16_t* d) {
  // What is left of the run to paint. The loop stops once it reaches 0, so later meshes are not
  // asked for pixels that earlier ones covered.
  int32_t resto = k;
  for (uint32_t m = 0; m < g.GetNumMallas() && resto > 0; ++m) {
    // The column follows from how much of the run is done: with columna 10, k 8 and resto 5, the
    // next mesh starts at column 13. The sum is made in 64 bits and capped to fit the int32
    // parameter.
    const int32_t c = int32_t(std::min<int64_t>(columna + (k - resto), INT32_MAX));
    if (kMezcla) g.GetMallas()[m].PintaTramoMezcla(int32_t(fila), c, resto, d);
    else g.GetMallas()[m].PintaTramo(int32_t(fila), c, resto, d);
  }
}

// Zoomed counterpart of PintaAgua. n, x and d are the caller's own cursor, taken by reference, so
// on return they stand past this run and the caller must not advance them again.
template <bool kMezcla>
void PintaAguaEscalada(const GEGraficoAgua& g, uint32_t fila, uint32_t paso, int32_t fin, int32_t& n, int64_t& x,
                       uint16_t*& d) {
  for (uint32_t m = 0; m < g.GetNumMallas() && n > 0 && (x >> 16) < fin; ++m) {
    if (kMezcla) g.GetMallas()[m].PintaTramoEscaladoMezcla(int32_t(fila), paso, fin, n, x, d);
    else g.GetMallas()[m].PintaTramoEscalado(int32_t(fila), paso, fin, n, x, d);
  }
  // Moves the cursor over whatever part of the run no mesh covered, leaving those pixels as they
  // were. Without it the next run would start too early in the destination.
  GEMallaAgua::SaltaTramoEscalado(paso, fin, n, x, d);
}

// ---- Water layer rows: two-byte runs {kind, length} ----

// What a mode does with the runs of kinds 1 and 2: 0 pass over, 1 opaque water, 2 blended water.
struct TAccionesModo {
  uint8_t a1, a2;
};
// Indexed by mode, then by run kind. Mode 1 paints kind 1 opaque and kind 2 blended, mode 2 paints
// only kind 2, modes 3 and 4 blend both, and mode 5 paints only kind 1.
constexpr TAccionesModo kAccionesMascara[6] = {{0, 0}, {1, 2}, {0, 1}, {2, 2}, {2, 2}, {1, 0}};

// Any kind other than 1 and 2 gives 0, so such a run works as a gap that only takes up columns.
uint8_t Accion(uint32_t modo, uint8_t tipo) {
  if (tipo == 1) return kAccionesMascara[modo].a1;
  if (tipo == 2) return kAccionesMascara[modo].a2;
  return 0;
}

// Paints up to n pixels of a row starting at source column col. A row whose runs end early leaves
// the remaining destination pixels untouched.
template <uint32_t kModo>
void SpanMascara(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t*,
                 const uint8_t*, uint32_t) {
  const auto& a = *static_cast<const GEGraficoAgua*>(g);
  uint32_t ini, fin;
  if (n <= 0 || !a.LimitesFila(fila, ini, fin)) return;
  const uint8_t *p = a.m_pPixeles + ini, *f = a.m_pPixeles + fin;
  // Drops whole runs that lie before col and keeps the offset into the first visible one. With
  // lengths 4 and 6 and col 7, salto goes from 7 to 3 and painting starts at the fourth pixel of
  // the second run.
  uint64_t salto = col;
  while (f - p >= 2 && salto >= p[1]) salto -= p[1], p += 2;
  int64_t columna = col;
  // Only the first run can be entered midway, so salto is cleared after it.
  for (; f - p >= 2 && n > 0; p += 2, salto = 0) {
    const int32_t k = int32_t(std::min<uint64_t>(p[1] - salto, uint64_t(n)));
    const uint8_t accion = Accion(kModo, p[0]);
    if (accion == 1) PintaAgua<false>(a, fila, columna, k, d);
    else if (accion == 2) PintaAgua<true>(a, fila, columna, k, d);
    // PintaAgua receives d and k by value, so the cursor is moved here, for skipped runs as well
    // as painted ones.
    d += k, n -= k, columna += k;
  }
}

// x is a source column in 16.16 fixed point and paso its step per destination pixel: a paso of
// 0x8000 shows each source column twice, 0x20000 every second one. A paso of 0 is refused because
// x would never leave its run.
template <uint32_t kModo>
void SpanMascaraEscalada(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x0, uint32_t paso,
                         const uint16_t*, const uint8_t*, uint32_t) {
  const auto& a = *static_cast<const GEGraficoAgua*>(g);
  uint32_t ini, fin;
  if (n <= 0 || paso == 0 || !a.LimitesFila(fila, ini, fin)) return;
  const uint8_t *p = a.m_pPixeles + ini, *f = a.m_pPixeles + fin;
  // 64 bits let x and the running end grow past 32 bits without wrapping. finRun is the column
  // just after the current run.
  int64_t x = x0, finRun = 0;
  for (; f - p >= 2 && n > 0; p += 2) {
    finRun += p[1];
    if ((x >> 16) >= finRun) continue;  // the run containing the source column comes first
    const int32_t limite = int32_t(std::min<int64_t>(finRun, INT32_MAX));
    const uint8_t accion = Accion(kModo, p[0]);
    // Each of the three branches moves n, x and d itself, which is why the loop has no advance of
    // its own, unlike SpanMascara.
    if (accion == 1) PintaAguaEscalada<false>(a, fila, paso, limite, n, x, d);
    else if (accion == 2) PintaAguaEscalada<true>(a, fila, paso, limite, n, x, d);
    else GEMallaAgua::SaltaTramoEscalado(paso, limite, n, x, d);
  }
}

// ---- Picture rows: runs {type, u16 length, indices when type < 128} ----

enum class Media : uint8_t { Copia, Exacta, Rapida };

// The mode's way of combining a palette colour c with the destination pixel d, fixed at compile
// time so the pixel loops carry no test for it. Copia ignores d.
template <Media kMedia>
inline uint16_t Mezcla(uint16_t c, uint16_t d) {
  if constexpr (kMedia == Media::Exacta) return MediaExacta565(d, c);
  else if constexpr (kMedia == Media::Rapida) return MediaRapida565(d, c);
  else return c;
}

struct TRun {
  uint8_t tipo;
  uint32_t largo;
  const uint8_t* datos;  // null for types of 128 and above
};

// The run at p (false when it does not fit before f); p moves past it.
bool LeeRun(const uint8_t*& p, const uint8_t* f, TRun& r) {
  // The header takes three bytes; fewer left means the row is over.
  if (f - p < 3) return false;
  r.tipo = p[0];
  // Low byte first: bytes 0x2C and 0x01 give a length of 300.
  r.largo = uint32_t(p[1]) | uint32_t(p[2]) << 8;
  p += 3;
  r.datos = nullptr;
  if (r.tipo < 128) {
    // A run whose indices would pass the end of the row is rejected whole, and the callers then
    // stop reading the row. That keeps datos readable for all of largo.
    if (uint64_t(f - p) < r.largo) return false;
    r.datos = p;
    p += r.largo;
  }
  return true;
}

// Type 1 draws picture pixels, type 2 draws them and blends water on top, type 130 is opaque water
// alone, and other types leave the destination as it is. The mode's average applies to the picture
// pixels only.
template <Media kMedia>
void SpanImagen(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t* paleta,
                const uint8_t*, uint32_t) {
  const auto& a = *static_cast<const GEGraficoAgua*>(g);
  uint32_t ini, fin;
  if (n <= 0 || !paleta || !a.LimitesFila(fila, ini, fin)) return;
  const uint8_t *p = a.m_pPixeles + ini, *f = a.m_pPixeles + fin;
  uint64_t salto = col;
  int64_t columna = col;
  TRun r;
  while (n > 0 && LeeRun(p, f, r)) {
    // LeeRun has already moved p past the run, so only the column count needs adjusting. Runs of
    // length 0 also leave through here.
    if (salto >= r.largo) {
      salto -= r.largo;
      continue;
    }
    const int32_t k = int32_t(std::min<uint64_t>(r.largo - salto, uint64_t(n)));
    if (r.tipo == 1 || r.tipo == 2) {
      const uint8_t* s = r.datos + salto;
      for (int32_t i = 0; i < k; ++i) d[i] = Mezcla<kMedia>(paleta[s[i]], d[i]);
      // Must come after the picture loop, since the water blends with what is already in d.
      if (r.tipo == 2) PintaAgua<true>(a, fila, columna, k, d);
    } else if (r.tipo == 130) {
      PintaAgua<false>(a, fila, columna, k, d);
    }
    d += k, n -= k, columna += k, salto = 0;
  }
}

// Same run types as SpanImagen, with the 16.16 stepping of SpanMascaraEscalada. A run that lies
// wholly before the current column, as when a large step jumps over it, is read and passed.
template <Media kMedia>
void SpanImagenEscalada(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x0, uint32_t paso,
                        const uint16_t* paleta, const uint8_t*, uint32_t) {
  const auto& a = *static_cast<const GEGraficoAgua*>(g);
  uint32_t ini, fin;
  if (n <= 0 || paso == 0 || !paleta || !a.LimitesFila(fila, ini, fin)) return;
  const uint8_t *p = a.m_pPixeles + ini, *f = a.m_pPixeles + fin;
  int64_t x = x0, inicioRun = 0;
  TRun r;
  while (n > 0 && LeeRun(p, f, r)) {
    const int64_t finRun = inicioRun + r.largo;
    const int32_t limite = int32_t(std::min<int64_t>(finRun, INT32_MAX));
    if ((x >> 16) < finRun) {
      if (r.tipo == 1 || r.tipo == 2) {
        // The picture loop moves x, d and n to the end of the run. These copies keep the starting
        // point so that the water pass of type 2 can go over the same pixels again.
        int64_t xa = x;
        uint16_t* da = d;
        int32_t na = n;
        while (n > 0 && (x >> 16) < finRun) *d = Mezcla<kMedia>(paleta[r.datos[(x >> 16) - inicioRun]], *d), ++d, --n, x += paso;
        if (r.tipo == 2) PintaAguaEscalada<true>(a, fila, paso, limite, na, xa, da);
      } else if (r.tipo == 130) {
        PintaAguaEscalada<false>(a, fila, paso, limite, n, x, d);
      } else {
        GEMallaAgua::SaltaTramoEscalado(paso, limite, n, x, d);
      }
    }
    inicioRun = finRun;
  }
}

// Indexed by mode. An empty entry has no routine for either scale, so mode 0 draws nothing.
constexpr EntradaSpanGrafico kSpansMascara[6] = {
    {},
    {SpanMascara<1>, SpanMascaraEscalada<1>},
    {SpanMascara<2>, SpanMascaraEscalada<2>},
    {SpanMascara<3>, SpanMascaraEscalada<3>},
    {SpanMascara<4>, SpanMascaraEscalada<4>},
    {SpanMascara<5>, SpanMascaraEscalada<5>},
};

// Modes 3 and 4 swap their averages when zoomed.
constexpr EntradaSpanGrafico kSpansImagen[6] = {
    {},
    {SpanImagen<Media::Copia>, SpanImagenEscalada<Media::Copia>},
    {},
    {SpanImagen<Media::Exacta>, SpanImagenEscalada<Media::Rapida>},
    {SpanImagen<Media::Rapida>, SpanImagenEscalada<Media::Exacta>},
    {},
};

// Only the low four bits of modo choose the entry, so 0x13 picks mode 3; values 6 to 15 give an
// empty result. Just one of the two routines is filled in, according to escalado.
SpanGrafico Elige(const EntradaSpanGrafico (&t)[6], uint32_t modo, uint32_t alfa, bool escalado) {
  const uint32_t m = modo & 0xF;
  if (m >= 6) return {};
  return escalado ? SpanGrafico{nullptr, t[m].pfEscalado, alfa} : SpanGrafico{t[m].pfNormal, nullptr, alfa};
}

// The drawing context looks a palette row up for every run-length graphic: the water layer,
// which has no colours, hands it this one.
GEPaleta* PaletaVacia() {
  // One static palette shared by all water layers. It is created on first use and is not theirs to
  // free.
  static GEPaleta p;
  if (p.GetNumColores() == 0 && p.Crea(1, 1) == 0) p.SetTransformacion(nullptr);
  return &p;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GEGraficoAgua

int32_t GEGraficoAgua::SetMallas(uint32_t uNum, GEMallaAgua* pMallas) {
  // An empty set detaches the current meshes and reports 1.
  if (uNum == 0 || !pMallas) {
    m_uNumMallas = 0;
    m_pMallas = nullptr;
    return 1;
  }
  m_uNumMallas = uNum;
  // Only the pointer is kept. Meshes handed over by GMA::CargaVista belong to the GMA, whose
  // Libera, also run at the start of Carga, destroys them, so a graphic must not be used with them
  // after that.
  m_pMallas = pMallas;
  return 0;
}

void GEGraficoAgua::Avanza() {
  for (uint32_t m = 0; m < m_uNumMallas; ++m)
    if (m_pMallas[m].TieneDatos()) m_pMallas[m].Avanza();
}

// Rounds outwards so that partly covered pixels are included: x 1.5 and w 3 give x0 1 and a right
// edge of 5, so a width of 4.
void GEGraficoAgua::PreparaRegion(float x, float y, float w, float h) const {
  if (!TieneDatos()) return;
  const int32_t x0 = det::floor_to_int32(x), y0 = det::floor_to_int32(y);
  // The subtraction is done in 64 bits because two int32 edges can lie further apart than an int32
  // holds. Negative sides become 0.
  const auto lado = [](int64_t a, int64_t b) { return int32_t(std::clamp<int64_t>(a - b, 0, INT32_MAX)); };
  AnimaZona(x0, y0, lado(det::ceil_to_int32(x + w), x0), lado(det::ceil_to_int32(y + h), y0));
}

void GEGraficoAgua::AnimaZona(int32_t x, int32_t y, int32_t w, int32_t h) const {
  if (!TieneDatos()) return;
  for (uint32_t m = 0; m < m_uNumMallas; ++m)
    if (m_pMallas[m].TieneDatos()) m_pMallas[m].AnimaRegion(x, y, std::max(w, 0), std::max(h, 0));
}

// Gives the byte range of row r within m_pPixeles. A row ends where the next one starts, and the
// last one at the end of the block. With offsets 0, 10, 6 and 20 bytes, the rows are 0 to 10, an
// empty one at 10, and 6 to 20.
bool GEGraficoAgua::LimitesFila(uint32_t r, uint32_t& ini, uint32_t& fin) const {
  if (r >= m_uAlto || !m_pFilas) return false;
  const uint64_t tam = m_uTamPixeles;
  ini = m_pFilas[r];
  const uint64_t siguiente = r + 1 < m_uAlto ? m_pFilas[r + 1] : tam;
  // Has to precede the clamp, which needs its lower bound not to exceed its upper one.
  if (ini > tam) return false;
  fin = uint32_t(std::clamp<uint64_t>(siguiente, ini, tam));
  return true;
}

int32_t GEGraficoAgua::ReservaFilas(uint32_t w, uint32_t h, uint32_t uTam) {
  LiberaBloque();
  // The size stays 0 until the block is reserved, so a failure leaves an empty graphic.
  m_uAncho = m_uAlto = 0;
  if (!ReservaBloque(h, uTam)) return 1;
  std::fill(m_pFilas, m_pFilas + h, 0u);
  // Zeroed rows and bytes read as runs of kind 0 and length 0, so a graphic that has not been
  // filled yet draws nothing.
  std::fill(m_pPixeles, m_pPixeles + uTam, uint8_t(0));
  m_uAncho = w, m_uAlto = h;
  m_uTipo = 2;
  m_iHotX = m_iHotY = 0;
  m_uNumMallas = 0;
  m_pMallas = nullptr;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// GEMascaraAgua

GEMascaraAgua::GEMascaraAgua() { m_uTipo = 2; }

int32_t GEMascaraAgua::Init(uint32_t w, uint32_t h, uint32_t uTam) {
  GEMascaraAgua::Libera();
  if (ReservaFilas(w, h, uTam) != 0) return 1;
  m_pPaleta = PaletaVacia();
  return 0;
}

// m_pPaleta is left alone, since it points at the shared static palette.
void GEMascaraAgua::Libera() {
  if (m_uAncho != 0 || m_pPixeles) LiberaBloque();
  m_uAncho = m_uAlto = 0;
  m_uNumMallas = 0;
  m_pMallas = nullptr;
}

void GEMascaraAgua::SeleccionaPaleta(int32_t iFila) {
  if (!TieneDatos()) return;
  for (uint32_t m = 0; m < m_uNumMallas; ++m) m_pMallas[m].SeleccionaPaleta(iFila);
}

SpanGrafico GEMascaraAgua::GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool) const {
  // A layer is nothing but water, so without meshes there is no routine to offer. GEBitmapAgua has
  // no such test because its picture can be drawn alone.
  if (!TieneDatos() || m_uNumMallas == 0) return {};
  return Elige(kSpansMascara, modo, alfa, escalado);
}

// ---------------------------------------------------------------------------------------------
// GEBitmapAgua

int32_t GEBitmapAgua::Init(uint32_t w, uint32_t h, uint32_t uTam) {
  GEBitmapAgua::Libera();
  // 256 colours cover any one-byte index, so the picture rows need no range check on them.
  if (ReservaFilas(w, h, uTam) != 0 || m_Paleta.Crea(256, 1) != 0) {
    GEBitmapAgua::Libera();
    return 1;
  }
  m_pPaleta = &m_Paleta;
  return 0;
}

void GEBitmapAgua::Libera() {
  if (m_uAncho != 0 || m_pPixeles) {
    m_Paleta.Libera();
    LiberaBloque();
  }
  m_pPaleta = nullptr;
  m_uAncho = m_uAlto = 0;
  m_uNumMallas = 0;
  m_pMallas = nullptr;
}

SpanGrafico GEBitmapAgua::GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool) const {
  if (!TieneDatos()) return {};
  return Elige(kSpansImagen, modo, alfa, escalado);
}

// ---------------------------------------------------------------------------------------------
// GMA

void GMA::Libera() {
  // The open stream doubles as the mark of a loaded GMA. Carga stores it before allocating
  // anything, so this same routine cleans up after a load that fails halfway.
  if (!m_pStream) return;
  CGestorFicheros::Close(m_pStream);
  m_pStream = nullptr;
  m_aMallas.reset();
  m_auNumMallas.reset();
  m_auOffsets.reset();
  m_uNumVistas = 0;
  m_pPaginas.reset();
  m_aPaletas.reset();
  m_uNumPaginas = 0;
}

// Reads the view and page counts, one offset per view, the pages and then 256 four-byte colours
// per page. The meshes are left for CargaVista, which is why the stream stays open on success.
int32_t GMA::Carga(const char* szFichero) {
  Libera();
  CStream* s = g_pGestorFicheros && szFichero ? g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true) : nullptr;
  if (!s) return 1;
  m_pStream = s;
  auto falla = [&](const char* motivo) {
    GLOG("ERR: GMA %s: %s\n", szFichero, motivo);
    Libera();
    return 1;
  };
  auto lee32 = [&](uint32_t& v) {
    uint8_t b[4];
    if (s->Lee(b, 4) != 4) return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  };
  const uint64_t tam = uint64_t(std::max(s->DameTamano(), 0));
  uint32_t n, g;
  if (!lee32(n) || !lee32(g)) return falla("lectura corta");
  // Counts and sizes are checked in 64 bits against the file before anything is allocated.
  const uint64_t cabecera = 8 + uint64_t(n) * 4;
  const uint64_t datos = uint64_t(g) * (TAM_PAGINA + 256 * 4);
  // The last test keeps the page block within the int32 count that Lee is given below.
  if (cabecera > tam || datos > tam - cabecera || uint64_t(g) * TAM_PAGINA > uint64_t(INT32_MAX))
    return falla("vistas o paginas fuera del fichero");
  // The trailing parentheses zero the counts, so a view not read yet has no meshes for
  // SetParametrosMalla to walk.
  m_auNumMallas.reset(new (std::nothrow) uint32_t[std::max<uint32_t>(n, 1)]());
  m_aMallas.reset(new (std::nothrow) std::unique_ptr<GEMallaAgua[]>[std::max<uint32_t>(n, 1)]);
  m_auOffsets.reset(new (std::nothrow) uint32_t[std::max<uint32_t>(n, 1)]());
  if (!m_auNumMallas || !m_aMallas || !m_auOffsets) return falla("sin memoria");
  m_uNumVistas = n;
  for (uint32_t v = 0; v < n; ++v)
    if (!lee32(m_auOffsets[v])) return falla("lectura corta");
  m_pPaginas.reset(new (std::nothrow) uint8_t[std::max<uint64_t>(uint64_t(g) * TAM_PAGINA, 1)]);
  m_aPaletas.reset(new (std::nothrow) GEPaleta[std::max<uint32_t>(g, 1)]);
  std::unique_ptr<uint16_t[]> colores(new (std::nothrow) uint16_t[std::max<uint64_t>(uint64_t(g) * 256, 1)]);
  if (!m_pPaginas || !m_aPaletas || !colores) return falla("sin memoria");
  const int32_t bytesPaginas = int32_t(uint64_t(g) * TAM_PAGINA);
  if (bytesPaginas > 0 && s->Lee(m_pPaginas.get(), bytesPaginas) != bytesPaginas) return falla("lectura corta");
  for (uint64_t i = 0; i < uint64_t(g) * 256; ++i) {
    uint8_t b[4];
    if (s->Lee(b, 4) != 4) return falla("lectura corta");
    // Only the first two of the four bytes hold the 565 colour; the others are read just to move
    // on.
    colores[i] = uint16_t(b[0] | b[1] << 8);
  }
  m_uNumPaginas = g;
  for (uint32_t p = 0; p < g; ++p) {
    GEPaleta& pal = m_aPaletas[p];
    if (pal.Crea(256, 2) != 0) return falla("sin memoria");
    pal.SetTransformacion(nullptr);
    uint8_t* t = pal.GetTripletes();
    for (uint32_t i = 0; i < 256; ++i) {
      const uint16_t c = colores[size_t(p) * 256 + i];
      // Widens each channel by shifting, with the low bits left at 0: 0xFFFF becomes 248, 252,
      // 248.
      t[3 * i] = uint8_t(((c & 0xF800) >> 11) << 3);
      t[3 * i + 1] = uint8_t(((c & 0x07E0) >> 5) << 2);
      t[3 * i + 2] = uint8_t((c & 0x001F) << 3);
    }
    // Row 0 keeps the colours as they are; row 1 is a darker version that leans to blue. The
    // triplets must be filled in first.
    pal.CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
    pal.CalculaFila(g_FormatoPixel565, 0.4f, 0.4f, 0.7f, 1, 0, -1);
  }
  return 0;
}

// Reads a view's meshes on first request and attaches them to pGrafico, which may be null to load
// them only. Returns 0 on success.
int32_t GMA::CargaVista(int32_t v, GEGraficoAgua* pGrafico) {
  if (!m_pStream || v < 0 || uint32_t(v) >= m_uNumVistas) return 1;
  if (m_aMallas[v]) {  // read already, for the view's other water graphic
    if (pGrafico) return pGrafico->SetMallas(m_auNumMallas[v], m_aMallas[v].get());
    return 0;
  }
  CStream& s = *m_pStream;
  const int64_t tam = s.DameTamano();
  // Posiciona takes an int32, so larger offsets are refused before the cast.
  if (int64_t(m_auOffsets[v]) > tam || m_auOffsets[v] > uint32_t(INT32_MAX) ||
      s.Posiciona(int32_t(m_auOffsets[v]), CStream::POS_INICIO) != 0)
    return 1;
  uint8_t b[4];
  if (s.Lee(b, 4) != 4) return 1;
  const uint32_t m = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  GLOG("INF: GMA->Cargando vista %d (%d mallas)\n", v, int32_t(m));
  m_auNumMallas[v] = 0;
  if (m == 0) return 0;
  // Each mesh needs at least its header, so a count that the rest of the file cannot hold is
  // refused before allocating.
  if (uint64_t(m) * GEMallaAgua::TAM_CABECERA > uint64_t(std::max<int64_t>(tam - s.DamePosicion(), 0))) return 1;
  m_aMallas[v].reset(new (std::nothrow) GEMallaAgua[m]);
  if (!m_aMallas[v]) return 1;
  int32_t r = 0;
  // Meshes are read one after another from the same stream, so reading stops at the first failure,
  // whose code stays in r.
  uint32_t leidas = 0;
  while (leidas < m && (r = m_aMallas[v][leidas].Carga(this, &s)) == 0) ++leidas;
  m_auNumMallas[v] = leidas;  // a view that failed keeps the meshes read before the failure
  if (pGrafico && leidas > 0) {
    const int32_t rg = pGrafico->SetMallas(leidas, m_aMallas[v].get());
    // An error from reading a mesh takes precedence over the result of attaching.
    if (r == 0) r = rg;
  }
  return r;
}

// Sets the speeds of every mesh in the view whose name matches, so meshes sharing a name change
// together. Views not loaded yet are unaffected, so call it after CargaVista.
void GMA::SetParametrosMalla(int32_t v, const char* szNombre, float u, float w) {
  if (!m_pStream || v < 0 || uint32_t(v) >= m_uNumVistas || !szNombre) return;
  for (uint32_t k = 0; k < m_auNumMallas[v]; ++k) {
    GEMallaAgua& m = m_aMallas[v][k];
    // The stored name can fill its 8 characters with no terminator; the ninth, zeroed byte
    // supplies one.
    char nombre[9] = {};
    std::copy(m.m_szNombre, m.m_szNombre + 8, nombre);
    if (IgualesSinCasoN(nombre, szNombre, 8)) m.m_fVelocidadU = u, m.m_fVelocidadV = w;
  }
}

// Recomputes row 1 of each page through the filter, replacing the bluish shade from Carga; row 0
// is kept. Another Carga brings the default shade back, so the filter has to be applied again
// after it.
void GMA::AplicaFiltro(const GEFiltroColor* pFiltro) {
  if (!pFiltro || !pFiltro->EstaPreparado()) return;
  for (uint32_t p = 0; p < m_uNumPaginas; ++p)
    m_aPaletas[p].CalculaFilaFiltro(g_FormatoPixel565, *pFiltro, 1.0f, 1, 0, -1);
}
