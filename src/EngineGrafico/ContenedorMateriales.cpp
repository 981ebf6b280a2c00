/*
 * Packs the texels of many materials into shared 256 × 256 pages and keeps their material and
 * palette slots in two parallel arrays. Reserva must come first, since it fixes the number of
 * slots; AnadeMaterial then takes a rectangle from the first page with room and points the next
 * slot at it. Each page has a tree of rectangles that works in plain offsets, whatever the layout.
 * CambiaDisposicion permutes the bytes of the pages and moves the materials' pointers with them,
 * so a texel pointer copied elsewhere goes stale there.
 */
#include "EngineGrafico/ContenedorMateriales.h"

#include <cstring>
#include <new>

#include "Base/Texto.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/TexturaDepuracion.h"

// A node of a page's rectangle packer: a rectangle of the page, full or split into up to three.
struct GEContenedorMateriales::Nodo {
  // The offset is plain, y * 256 + x, even while the page bytes are tiled.
  Nodo(uint32_t offset, uint32_t ancho, uint32_t alto) : uOffset(offset), uAncho(ancho), uAlto(alto) {}
  uint32_t uOffset = 0, uAncho = 0, uAlto = 0;
  bool bLleno = false;
  std::unique_ptr<Nodo> pHijos[3];

  // The first byte of a free ancho × alto rectangle inside this node, or −1.
  int32_t Inserta(uint32_t ancho, uint32_t alto) {
    if (bLleno || uAncho < ancho || uAlto < alto) return -1;
    // A split node always has its first child, so that child alone tells a leaf from a split node.
    const bool hoja = !pHijos[0];
    if (hoja && uAncho == ancho && uAlto == alto) {
      bLleno = true;
      return static_cast<int32_t>(uOffset);
    }
    if (hoja) {
      // Split: the rectangle itself, the strip to its right, the full-width band below.
      pHijos[0].reset(new (std::nothrow) Nodo(uOffset, ancho, alto));
      if (!pHijos[0]) return -1;
      // For 64 × 32 in an empty page the children are 64 × 32 at 0, 192 × 32 at 64 and 256 × 224
      // at 8192. A side that fits exactly leaves no strip.
      if (ancho < uAncho) pHijos[1].reset(new (std::nothrow) Nodo(uOffset + ancho, uAncho - ancho, alto));
      if (alto < uAlto) pHijos[2].reset(new (std::nothrow) Nodo(uOffset + kLadoPagina * alto, uAncho, uAlto - alto));
    }
    int32_t r = -1;
    // The first child goes first: after a split it has exactly the size asked for, so it takes the
    // request at once.
    for (auto& h : pHijos)
      if (h && r < 0) r = h->Inserta(ancho, alto);
    // A missing child counts as full. Marking the parent here lets later searches skip the whole
    // subtree.
    bool todos = true;
    for (auto& h : pHijos) todos = todos && (!h || h->bLleno);
    bLleno = todos;
    return r;
  }
};

struct GEContenedorMateriales::Pagina {
  std::unique_ptr<uint8_t[]> pBytes;
  Nodo raiz{0, kLadoPagina, kLadoPagina};
};

namespace {

// Offset of a texel inside the page between the two layouts (b: offset in the source layout).
uint32_t ATeselado(uint32_t b) { return ((b >> 8) & 0xF8u) * 256u + ((b >> 8) & 7u) + (b & 0xFFu) * 8u; }
// Inverse of ATeselado. In a tiled offset bits 0-2 are the row within the strip, bits 3-10 the
// column and bits 11-15 the strip. The texel x = 5, y = 10 is 2565 plain and 2 + 40 + 2048 = 2090
// tiled.
uint32_t APlano(uint32_t b) { return ((b >> 3) & 0xFFu) + ((((b >> 8) & 0xF8u) | (b & 7u)) * 256u); }

}  // namespace

GEContenedorMateriales::GEContenedorMateriales() = default;
GEContenedorMateriales::~GEContenedorMateriales() { Libera(); }

const uint8_t* GEContenedorMateriales::GetPagina(uint32_t p) const {
  return p < m_Paginas.size() ? m_Paginas[p]->pBytes.get() : nullptr;
}

int32_t GEContenedorMateriales::Reserva(uint32_t n) {
  Vacia();
  m_pMateriales.reset(new (std::nothrow) GEMaterial[n]);
  m_pPaletas.reset(new (std::nothrow) GEPaleta[n]);
  if (!m_pMateriales || !m_pPaletas) {
    Vacia();
    return 1;
  }
  m_uCapacidad = n;
  m_uNum = 0;
  m_bReservado = true;
  m_bTeselado = false;
  return 0;
}

uint8_t* GEContenedorMateriales::ReservaTexels(uint32_t ancho, uint32_t alto) {
  if (ancho == 0 || alto == 0 || ancho > kLadoPagina || alto > kLadoPagina) return nullptr;
  const uint32_t altoPagina = (alto + 7u) & ~7u;
  // The packer places by plain offsets; in the tiled layout the rectangle starts at its corner's
  // tiled offset (rows come in strips of 8, so the corner's row is a multiple of 8).
  auto EnDisposicion = [this](uint8_t* pPagina, int32_t off) {
    const uint32_t x = uint32_t(off) & 255u, y = uint32_t(off) >> 8;
    if (!m_bTeselado) return pPagina + off;
    return (y & 7u) ? nullptr : pPagina + GEMaterial::Offset(x, y, true);
  };
  for (auto& p : m_Paginas) {
    const int32_t off = p->raiz.Inserta(ancho, altoPagina);
    if (off >= 0) return EnDisposicion(p->pBytes.get(), off);
  }
  std::unique_ptr<Pagina> nueva(new (std::nothrow) Pagina);
  if (!nueva) return nullptr;
  nueva->pBytes.reset(new (std::nothrow) uint8_t[kTamPagina]());
  if (!nueva->pBytes) return nullptr;
  const int32_t off = nueva->raiz.Inserta(ancho, altoPagina);
  if (off < 0) return nullptr;
  uint8_t* r = EnDisposicion(nueva->pBytes.get(), off);
  // Pages are held by pointer, so growing the vector leaves their bytes in place and the texel
  // pointers already given out stay valid.
  m_Paginas.push_back(std::move(nueva));
  return r;
}

int32_t GEContenedorMateriales::AnadeMaterial(uint32_t ancho, uint32_t alto, bool conPaleta) {
  if (!m_bReservado || m_bTeselado || m_uNum >= m_uCapacidad) return -1;
  if (!EsTamTexturaValido(ancho) || !EsTamTexturaValido(alto)) return -1;
  uint8_t* texels = ReservaTexels(ancho, alto);
  if (!texels) return -1;
  GEPaleta* paleta = nullptr;
  if (conPaleta) {
    paleta = &m_pPaletas[m_uNum];
    if (paleta->Crea(256, 1) != 0) return -1;
  }
  GEMaterial& m = m_pMateriales[m_uNum];
  m = GEMaterial{};
  m.Init(ancho, alto, texels, paleta);
  return static_cast<int32_t>(m_uNum++);
}

void GEContenedorMateriales::CambiaDisposicion() {
  if (!m_bReservado) return;
  const bool aTeselado = !m_bTeselado;
  std::unique_ptr<uint8_t[]> copia(new (std::nothrow) uint8_t[kTamPagina]);
  // Checked before any page is touched: without the copy, all pages and pointers keep the old
  // layout.
  if (!copia) return;
  for (auto& p : m_Paginas) {
    uint8_t* bytes = p->pBytes.get();
    std::memcpy(copia.get(), bytes, kTamPagina);
    for (uint32_t y = 0; y < kLadoPagina; ++y)
      for (uint32_t x = 0; x < kLadoPagina; ++x)
        bytes[GEMaterial::Offset(x, y, aTeselado)] = copia[GEMaterial::Offset(x, y, !aTeselado)];
    for (uint32_t i = 0; i < m_uNum; ++i) {
      GEMaterial& m = m_pMateriales[i];
      // The address range tells which page a material belongs to; those with null texels or texels
      // outside this page are left alone.
      if (!m.m_pTexels || m.m_pTexels < bytes || m.m_pTexels >= bytes + kTamPagina) continue;
      const uint32_t b = static_cast<uint32_t>(m.m_pTexels - bytes);
      m.m_pTexels = bytes + (aTeselado ? ATeselado(b) : APlano(b));
      if (aTeselado) m.m_uFlags |= GEMaterial::FLAG_EMPAQUETADO;
      else m.m_uFlags &= ~GEMaterial::FLAG_EMPAQUETADO;
    }
  }
  m_bTeselado = aTeselado;
}

int32_t GEContenedorMateriales::BuscaMaterial(const char* nombre) const {
  if (!m_bReservado || !nombre) return -1;
  for (uint32_t i = 0; i < m_uNum; ++i)
    if (IgualesSinCasoN(m_pMateriales[i].m_szNombre, nombre, sizeof m_pMateriales[i].m_szNombre))
      return static_cast<int32_t>(i);
  return -1;
}

int32_t GEContenedorMateriales::BuscaIdentico(const GEMaterial& m) const {
  if (!m_bReservado) return -1;
  const auto mismosTexels = [&](const GEMaterial& o) {
    const uint8_t* a = GetTexturaDepuracion(&m, m.m_pTexels);
    const uint8_t* b = GetTexturaDepuracion(&o, o.m_pTexels);
    // When either side has no texels to read, they match only if both are null.
    if (!a || !b) return a == b;
    for (uint32_t y = 0; y < m.m_uAlto; ++y)
      for (uint32_t x = 0; x < m.m_uAncho; ++x)
        if (m.Texel(a, x, y) != o.Texel(b, x, y)) return false;
    return true;
  };
  const auto mismaPaleta = [&](const GEMaterial& o) {
    GEPaleta* a = GetPaletaDepuracion(m.m_pPaleta);
    GEPaleta* b = GetPaletaDepuracion(o.m_pPaleta);
    if (!a || !b || !a->GetTripletes() || !b->GetTripletes()) return a == b;
    if (a->GetNumColores() < 256 || b->GetNumColores() < 256 || a->GetNumFilas() != b->GetNumFilas()) return false;
    // Compares the first 256 colours at three bytes each; the check above guarantees that both
    // palettes hold that many.
    return std::memcmp(a->GetTripletes(), b->GetTripletes(), 768) == 0;
  };
  for (uint32_t i = 0; i < m_uNum; ++i) {
    const GEMaterial& o = m_pMateriales[i];
    // Besides being cheap, this makes both sizes equal, which the texel loops need because they
    // run over the size of m for both materials.
    if (o.m_uSuma != m.m_uSuma || o.m_uAlto != m.m_uAlto || o.m_uAncho != m.m_uAncho || o.m_uFlags != m.m_uFlags)
      continue;
    if (mismosTexels(o) && mismaPaleta(o)) return static_cast<int32_t>(i);
  }
  return -1;
}

void GEContenedorMateriales::Vacia() {
  // The materials' texel pointers lead into these pages, so both go together.
  m_Paginas.clear();
  m_pMateriales.reset();
  m_pPaletas.reset();
  m_uCapacidad = m_uNum = 0;
  m_bReservado = false;
  m_bTeselado = false;
}

void GEContenedorMateriales::Libera() {
  Vacia();
  m_Paginas.shrink_to_fit();
}
