// Bitmap fonts: loading the common part, measuring, and the factory by extension.
#include "EngineGrafico/Fuente.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "Base/BytesLE.h"
#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"

namespace {

// Data size (4 bytes), character string (260), spacing at 264 and line height at 268 add up to
// 272.
constexpr int32_t TAM_CABECERA_FUENTE = 272;
constexpr int32_t TAM_CADENA = 260;
constexpr int32_t TAM_REG_GLIFO = 16;
constexpr int32_t MAX_LADO_GLIFO = 4096;
constexpr int32_t MAX_DESPLAZAMIENTO = 65536;  // spacing, line height and vertical offsets

bool Razonable(int32_t v) { return v >= -MAX_DESPLAZAMIENTO && v <= MAX_DESPLAZAMIENTO; }
int32_t Satura(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
// Counts the dot, so the extension buffer in FontFactory needs one more byte for its terminator.
constexpr size_t MAX_EXTENSION = 11;

struct CierraStreamFuente {
  void operator()(CStream* s) const { CGestorFicheros::Close(s); }
};

// Skips a tab and the three characters after it, stopping at the text's end.
const char* SaltaColor(const char* p) {
  // The test for the terminator keeps a colour code cut short, such as a tab and one character,
  // from running past the text.
  for (int i = 0; i < 4 && *p; ++i) ++p;
  return p;
}

}  // namespace

// The result is what GetGlifo must be asked for. In a font of capitals 0xE9 becomes 0xC9, while
// 0xF7, the division sign, has no capital and stays as it is.
uint8_t GEFuente::Visible(uint8_t c) const {
  if (m_bMinusculas) return c;
  // Windows-1252 capitals: a-z, the accented letters and the three letters of 0x9A..0x9E.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return uint8_t(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return uint8_t(c - 16);
  if (c == 0xFF) return 0x9F;
  return c;
}

const TGlifo* GEFuente::GetGlifo(uint8_t caracter) const {
  // The map starts filled with zeros, which would read as glyph 0, so it means nothing until a
  // load has finished.
  if (!m_bCargada) return nullptr;
  const uint8_t i = m_aMapa[caracter];
  return i == SIN_GLIFO || i >= m_uNumGlifos ? nullptr : &m_pGlifos[i];
}

void GEFuente::Libera() {
  if (!m_bCargada && !m_pGlifos) return;
  LiberaGlifos();
  m_pGlifos.reset();
  m_szCaracteres.reset();
  m_uNumGlifos = 0;
  std::memset(m_aMapa, SIN_GLIFO, sizeof m_aMapa);
  m_bCargada = false;
}

int GEFuente::Carga(const char* szFichero) {
  // The previous font goes first, so a failed load never leaves the old glyphs in use.
  Libera();
  if (!g_pGestorFicheros) return 1;
  std::unique_ptr<CStream, CierraStreamFuente> s(g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true));
  if (!s) return 1;
  uint8_t cab[TAM_CABECERA_FUENTE];
  if (s->Lee(cab, TAM_CABECERA_FUENTE) != TAM_CABECERA_FUENTE) return 1;
  cab[4 + TAM_CADENA - 1] = '\0';  // the string always ends inside its field
  const uint32_t tamDatos = uint32_t(LeeI32LE(cab));
  const size_t n = std::strlen(reinterpret_cast<const char*>(cab + 4));
  const int64_t resto = int64_t(s->DameTamano()) - TAM_CABECERA_FUENTE;
  // Each glyph needs its 16-byte record and a 4-byte offset: 100 glyphs take 2000 bytes plus the
  // data block. The sum is made in 64 bits so a huge data size cannot wrap. The glyph limit keeps
  // indices at 0 to 254, since 255 marks a character without glyph.
  if (n > MAX_GLIFOS || int64_t(n) * (TAM_REG_GLIFO + 4) + tamDatos > resto) {
    GLOG("ERR: Fuente %s: %zu glifos y %u bytes no caben en el fichero\n", szFichero, n, tamDatos);
    return 1;
  }
  m_uNumGlifos = uint32_t(n);
  m_iEspaciado = LeeI32LE(cab + 264);
  m_iAltoLinea = LeeI32LE(cab + 268);
  if (!Razonable(m_iEspaciado) || !Razonable(m_iAltoLinea)) {
    GLOG("ERR: Fuente %s: espaciado %d o alto de linea %d no valido\n", szFichero, m_iEspaciado, m_iAltoLinea);
    return 1;
  }
  m_szCaracteres.reset(new char[n + 1]);
  std::memcpy(m_szCaracteres.get(), cab + 4, n + 1);
  std::memset(m_aMapa, SIN_GLIFO, sizeof m_aMapa);
  // The position in the string is the glyph index. With a repeated character the last one wins: in
  // "ABA", A maps to 2.
  for (size_t i = 0; i < n; ++i) m_aMapa[uint8_t(m_szCaracteres[i])] = uint8_t(i);
  m_pGlifos.reset(new TGlifo[n + 1]);
  for (size_t i = 0; i < n; ++i) {
    uint8_t r[TAM_REG_GLIFO];
    if (s->Lee(r, TAM_REG_GLIFO) != TAM_REG_GLIFO) return Libera(), 1;
    m_pGlifos[i] = {LeeI32LE(r), LeeI32LE(r + 4), LeeI32LE(r + 8), r[12]};
    if (m_pGlifos[i].iAncho < 0 || m_pGlifos[i].iAlto < 0 || m_pGlifos[i].iAncho > MAX_LADO_GLIFO ||
        m_pGlifos[i].iAlto > MAX_LADO_GLIFO || !Razonable(m_pGlifos[i].iOffset)) {
      GLOG("ERR: Fuente %s: glifo %zu de %dx%d\n", szFichero, i, m_pGlifos[i].iAncho, m_pGlifos[i].iAlto);
      return Libera(), 1;
    }
  }
  // The stream now stands just after the glyph records, where the derived class goes on reading.
  if (CargaGlifos(*s, tamDatos) != 0) {
    GLOG("ERR: Fuente %s: datos de glifos no validos\n", szFichero);
    return Libera(), 1;
  }
  // A single lowercase glyph is enough to turn off the change to capitals for the whole font.
  m_bMinusculas = false;
  for (int c = 'a'; c <= 'z'; ++c) m_bMinusculas = m_bMinusculas || m_aMapa[c] != SIN_GLIFO;
  // Set before measuring, because Medida and GetGlifo give nothing for a font that is not loaded.
  m_bCargada = true;
  // A line height of 0 is replaced by the height of the font's own characters plus a quarter: 12
  // gives 15.
  if (m_iAltoLinea == 0) {
    TRectTexto r;
    Medida(0, 0, m_szCaracteres.get(), r);
    m_iAltoLinea = r.alto + r.alto / 4;
  }
  m_iOffsetComun = n ? m_pGlifos[0].iOffset : 0;
  for (size_t i = 1; i < n; ++i)
    if (m_pGlifos[i].iOffset != m_pGlifos[0].iOffset) m_iOffsetComun = OFFSET_VARIABLE;
  return 0;
}

// Returns the widest line. Spacing follows every character, the last included, and also one
// without glyph: widths 5 and 6 with spacing 1 give 13.
int32_t GEFuente::GetAnchoTexto(const char* szTexto) const {
  if (!m_bCargada || !szTexto) return 0;
  int64_t linea = 0, maximo = 0;
  for (const char* p = szTexto; *p;) {
    if (*p == '\t') {
      p = SaltaColor(p);
      continue;
    }
    if (*p == '\n') {
      maximo = std::max(maximo, linea);
      linea = 0;
    } else {
      const TGlifo* g = GetGlifo(Visible(uint8_t(*p)));
      linea += (g ? g->iAncho : 0) + m_iEspaciado;
    }
    ++p;
  }
  return Satura(std::max(maximo, linea));
}

int32_t GEFuente::GetAltoMaximo(const char* szTexto) const {
  int32_t alto = 0;
  if (!m_bCargada || !szTexto) return 0;
  for (const char* p = szTexto; *p; ++p)
    if (const TGlifo* g = GetGlifo(Visible(uint8_t(*p)))) alto = std::max(alto, g->iAlto);
  return alto;
}

int32_t GEFuente::GetAscenso() const {
  if (!m_bCargada) return 0;
  // A shared offset is returned as it is; otherwise the largest is searched for, starting from 0.
  if (m_iOffsetComun != OFFSET_VARIABLE) return m_iOffsetComun;
  int32_t ascenso = 0;
  for (uint32_t i = 0; i < m_uNumGlifos; ++i) ascenso = std::max(ascenso, m_pGlifos[i].iOffset);
  return ascenso;
}

// The rectangle covers the rows really touched, so its top can lie above y. At y 100, a glyph with
// offset 10 and height 12 spans 90 to 102. A character without glyph only stretches the box to its
// base line.
void GEFuente::Medida(int32_t x, int32_t y, const char* szTexto, TRectTexto& rect) const {
  rect = {x, y, GetAnchoTexto(szTexto), 0};
  if (!m_bCargada || !szTexto) return;
  int64_t arriba = y, abajo = y, base = y;
  for (const char* p = szTexto; *p;) {
    if (*p == '\t') {
      p = SaltaColor(p);
      continue;
    }
    if (*p == '\n') {
      base += m_iAltoLinea;
    } else if (const TGlifo* g = GetGlifo(Visible(uint8_t(*p)))) {
      arriba = std::min(arriba, base - g->iOffset);
      abajo = std::max(abajo, base - g->iOffset + g->iAlto);
    } else {
      arriba = std::min(arriba, base);
      abajo = std::max(abajo, base);
    }
    ++p;
  }
  rect.y = Satura(arriba);
  rect.alto = Satura(abajo - arriba);
}

std::unique_ptr<GEFuente> FontFactory(const char* szFichero) {
  if (!szFichero) return nullptr;
  const char* punto = std::strrchr(szFichero, '.');
  if (!punto || std::strlen(punto) > MAX_EXTENSION) return nullptr;
  // Filled with zeros, so the copied extension is always terminated.
  char ext[MAX_EXTENSION + 1] = {};
  for (size_t i = 0; punto[i]; ++i) ext[i] = char(std::toupper(uint8_t(punto[i])));
  std::unique_ptr<GEFuente> f;
  if (!std::strcmp(ext, ".FNM")) f = std::make_unique<GEFuenteFNM>();
  else if (!std::strcmp(ext, ".FNC")) f = std::make_unique<GEFuenteFNC>();
  else return nullptr;
  // The result is not passed on; callers learn from EstaCargada whether the font can be used.
  f->Carga(szFichero);
  return f;
}
