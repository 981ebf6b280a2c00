// The 3D model's lifetime, its shared material container and the reader of its model section.
#include "EngineGrafico/Modelo3D.h"

#include <cstring>
#include <new>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/LectorEsqueleto.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace {

constexpr uint32_t kCapacidadCompartida = 512;
constexpr float kIntensidadFiltro = 1.2f;

// Row 0 plain, rows 1 to 3 through the mission's filters (those given).
void CalculaFilasMaterial(GEPaleta& p, const GEFiltroColor* const apFiltros[3]) {
  p.CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, 0, 0, 256);
  // Filter f fills row f + 1. A null filter leaves its row uncomputed, and the caller must have
  // made a row for each filter it passes.
  for (uint32_t f = 0; f < 3; ++f)
    if (apFiltros[f]) p.CalculaFilaFiltro(g_FormatoPixel565, *apFiltros[f], kIntensidadFiltro, f + 1, 0, 256);
}

// Raised only in SetEsqueleto and lowered whenever a held skeleton is dropped; reaching 0 empties
// the shared container.
uint32_t s_uModelosConEsqueleto = 0;

}  // namespace

GEContenedorMateriales& GEModelo3D::ContenedorCompartido() {
  static GEContenedorMateriales s_Contenedor;
  return s_Contenedor;
}

uint32_t GEModelo3D::NumModelosCompartidos() { return s_uModelosConEsqueleto; }

TAjustesModelo3D& GEModelo3D::Ajustes() {
  static TAjustesModelo3D s_Ajustes;
  return s_Ajustes;
}

GEModelo3D::~GEModelo3D() { Libera(); }

void GEModelo3D::Init() {
  Libera();
  // Libera leaves this pointer alone when no skeleton is held, so it is cleared here as well.
  m_pMateriales = nullptr;
  for (int i = 0; i < 3; ++i) m_vPivoteRaiz[i] = m_vPosicionRaiz[i] = 0;
}

// Holding a skeleton is what marks the model as counted, so a second call does not lower the count
// again. The remap goes in either case.
void GEModelo3D::Libera() {
  if (m_pEsqueleto) {
    m_pEsqueleto.reset();
    m_pMateriales = nullptr;
    if (s_uModelosConEsqueleto > 0 && --s_uModelosConEsqueleto == 0) ContenedorCompartido().Vacia();
  }
  m_pRemapeo.reset();
  m_uNumRemapeo = 0;
}

void GEModelo3D::SetEsqueleto(std::unique_ptr<GEEsqueleto> pEsqueleto) {
  if (m_pEsqueleto) {
    m_pEsqueleto.reset();
    // Replacing the skeleton of the only counted model empties the container before the new one
    // counts, and the remap is not touched. Materials are therefore read after this call, as Lee
    // does.
    if (s_uModelosConEsqueleto > 0 && --s_uModelosConEsqueleto == 0) ContenedorCompartido().Vacia();
  }
  m_pEsqueleto = std::move(pEsqueleto);
  if (m_pEsqueleto) ++s_uModelosConEsqueleto;
}

// Everything is checked before the first write, so a failure changes nothing in the material. The
// material belongs to the shared container: the new picture shows in every model whose remap leads
// to it.
int32_t GEModelo3D::CambiaTextura(uint32_t i, const uint8_t* pPixels, uint32_t w, uint32_t h, const uint8_t* pPaleta) {
  const int32_t iMat = GetRemapeo(i);
  GEMaterial* m = m_pMateriales && iMat >= 0 ? m_pMateriales->GetMaterial(uint32_t(iMat)) : nullptr;
  if (!m || !m->m_pPaleta || !pPixels || !pPaleta || !EsTamTexturaValido(w) || !EsTamTexturaValido(h)) return 1;
  if (w != m->m_uAncho || h != m->m_uAlto) {
    uint8_t* pTexels = m_pMateriales->ReservaTexels(w, h);
    if (!pTexels) return 1;
    m->Init(w, h, pTexels, m->m_pPaleta);
    // Init has just cleared the flags, so the packed layout is marked again before the texels are
    // written.
    if (m_pMateriales->EsTeselado()) m->m_uFlags |= GEMaterial::FLAG_EMPAQUETADO;
  }
  const bool bEmpaquetado = m->EsEmpaquetado();
  // The source rows are w bytes apart, the linear texels 256. With w = 64, pixel (3, 2) is read
  // from 2 × 64 + 3 = 131 and lands at 515.
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) m->m_pTexels[GEMaterial::Offset(x, y, bEmpaquetado)] = pPixels[size_t(y) * w + x];
  GEPaleta& p = *m->m_pPaleta;
  std::memcpy(p.GetTripletes(), pPaleta, 768);
  const GEFiltroColor* apFiltros[3] = {};
  FiltrosModelo(apFiltros[0], apFiltros[1], apFiltros[2]);
  // Filters whose row the palette lacks are dropped: with 2 rows, f = 0 keeps row 1, while f = 1
  // and f = 2 would need rows 2 and 3.
  for (uint32_t f = 0; f < 3; ++f)
    if (f + 1 >= p.GetNumFilas()) apFiltros[f] = nullptr;
  CalculaFilasMaterial(p, apFiltros);
  // The sum covers texels and palette bytes, so it comes after both are in place.
  m->CalculaSuma();
  return 0;
}

void GEModelo3D::SetFlagsHueso(uint32_t b, uint32_t uFlags) {
  if (!m_pEsqueleto) return;
  if (GEHueso* h = m_pEsqueleto->GetHueso(b)) h->m_uFlags = uFlags;
}

int32_t GELectorModelo3D::Init(CStream* pStream, GEModelo3D* pModelo, float fEscala, const GEFiltroColor* f1,
                               const GEFiltroColor* f2, const GEFiltroColor* f3) {
  if (!pStream) return 2;
  if (!pModelo) return 3;
  m_pStream = pStream, m_pModelo = pModelo, m_fEscala = fEscala;
  m_apFiltros[0] = f1, m_apFiltros[1] = f2, m_apFiltros[2] = f3;
  return 0;
}

namespace {

struct Bytes {
  CStream* s;
  uint64_t Restantes() const {
    const int64_t r = int64_t(s->DameTamano()) - s->DamePosicion();
    return r > 0 ? uint64_t(r) : 0;
  }
  // The stream counts in int32_t, so larger sizes are refused before the cast; a short read counts
  // as a failure.
  bool Lee(void* p, uint64_t n) { return n == 0 || (n <= INT32_MAX && s->Lee(p, int32_t(n)) == int32_t(n)); }
  bool LeeU32(uint32_t& v) {
    uint8_t b[4];
    if (!Lee(b, 4)) return false;
    v = LeeU32LE(b);
    return true;
  }
  bool Salta(uint64_t n) { return n <= Restantes() && s->Posiciona(int32_t(n), CStream::POS_ACTUAL) == 0; }
};

}  // namespace

// Reads one entry and writes remap slot i only once its material is settled: found by name, found
// identical, or newly added. On success the stream stands at the next entry.
int32_t GELectorModelo3D::LeeMaterial(uint32_t i, bool bNombres) {
  Bytes b{m_pStream};
  GEContenedorMateriales& c = GEModelo3D::ContenedorCompartido();
  uint32_t k = 0, W = 0, H = 0;
  if (!b.LeeU32(k)) return 7;
  // The k words that follow are skipped (k = 3 skips 12 bytes) and the slot keeps its -1.
  if (k != 0) return b.Salta(uint64_t(k) * 4u) ? 0 : 7;  // an entry without a material
  if (!b.LeeU32(W) || !b.LeeU32(H)) return 7;
  if (!EsTamTexturaValido(W) || !EsTamTexturaValido(H)) return 7;
  char nombre[32] = {};
  if (bNombres) {
    if (!b.Lee(nombre, sizeof nombre)) return 7;
    // The file may fill all 32 bytes, so the end of the string is forced.
    nombre[sizeof nombre - 1] = '\0';
  }
  const uint64_t tamDatos = 768u + uint64_t(W) * H;
  // By name only when there is one: files without names would otherwise all share the first.
  if (EliminaMaterialesRedundantes() && nombre[0]) {
    const int32_t existente = c.BuscaMaterial(nombre);
    if (existente >= 0) {
      GLOG("Material %s Encontrado mas de una vez\n", nombre);
      // The repeated palette and texels still have to be passed over, or the next entry would be
      // read from the middle of them.
      if (!b.Salta(tamDatos)) return 7;
      m_pModelo->m_pRemapeo[i] = existente;
      return 0;
    }
  }
  if (tamDatos > b.Restantes()) return 7;
  // Filters 1 and 2 write rows 2 and 3, hence four rows when both are given. They must come all or
  // none, as a lone one would have no row.
  const uint32_t filas = (m_apFiltros[1] && m_apFiltros[2]) ? 4 : 2;
  GEPaleta paleta;
  std::unique_ptr<uint8_t[]> texels(new (std::nothrow) uint8_t[size_t(H) * 256u]());
  if (!texels || paleta.Crea(256, filas) != 0) return 7;
  if (!b.Lee(paleta.GetTripletes(), 768)) return 7;
  // The file packs rows W bytes apart; they are spread to the 256-byte rows of the linear layout.
  for (uint32_t y = 0; y < H; ++y)
    if (!b.Lee(texels.get() + size_t(y) * 256u, W)) return 7;
  // This material only borrows the local buffers for the comparison; a new one gets copies in the
  // container's own memory.
  GEMaterial temporal;
  temporal.Init(W, H, texels.get(), &paleta);
  temporal.CalculaSuma();
  int32_t indice = c.BuscaIdentico(temporal);
  if (indice >= 0) {
    GLOG("El material %s es identico a %s, se reasignaran los indices\n", nombre, c.GetMaterial(uint32_t(indice))->m_szNombre);
  } else {
    indice = c.AnadeMaterial(W, H, true);
    if (indice < 0) return 7;
    GEMaterial& m = *c.GetMaterial(uint32_t(indice));
    std::memcpy(m.m_szNombre, nombre, sizeof nombre);
    for (uint32_t y = 0; y < H; ++y) std::memcpy(m.m_pTexels + size_t(y) * 256u, texels.get() + size_t(y) * 256u, W);
    GEPaleta& p = *m.m_pPaleta;
    if (p.SetNumFilas(filas) != 0) return 7;
    p.SetTransformacion(nullptr);
    std::memcpy(p.GetTripletes(), paleta.GetTripletes(), 768);
    CalculaFilasMaterial(p, m_apFiltros);
    m.CalculaSuma();
  }
  m_pModelo->m_pRemapeo[i] = indice;
  return 0;
}

int32_t GELectorModelo3D::LeeMateriales(bool bNombres) {
  Bytes b{m_pStream};
  uint32_t M = 0;
  if (!b.LeeU32(M)) return 4;
  // Each entry starts with a 4-byte word, so 1000 entries need at least 4000 bytes. This bounds
  // the allocation below against a corrupt count.
  if (uint64_t(M) * 4u > b.Restantes()) return 7;
  GEModelo3D& modelo = *m_pModelo;
  modelo.m_pRemapeo.reset(new (std::nothrow) int32_t[M ? M : 1]);
  if (!modelo.m_pRemapeo) return 7;
  // Slots not reached before a failure, and entries without a material, read as -1.
  for (uint32_t i = 0; i < M; ++i) modelo.m_pRemapeo[i] = -1;
  modelo.m_uNumRemapeo = M;
  GEContenedorMateriales& c = GEModelo3D::ContenedorCompartido();
  if (!c.EstaReservado() && c.Reserva(kCapacidadCompartida) != 0) return 7;
  modelo.m_pMateriales = &c;
  for (uint32_t i = 0; i < M; ++i)
    if (const int32_t r = LeeMaterial(i, bNombres)) return r;
  return 0;
}

// The skeleton object is attached before the materials are read, so the model already counts as a
// user of the container. If a later step fails, Libera finds it, lowers the count and frees the
// remap.
int32_t GELectorModelo3D::Lee(uint32_t uVersion) {
  if (!m_pStream || !m_pModelo || uVersion == 0) return 1;
  GEModelo3D& modelo = *m_pModelo;
  modelo.Libera();
  for (float& v : modelo.m_vPivoteRaiz) v = 0;
  // Entries of these two versions carry no 32-byte name; reading one would shift all that follows.
  const bool bNombres = uVersion != ClaveVersionEsqueleto("1010") && uVersion != ClaveVersionEsqueleto("1020");
  std::unique_ptr<GEEsqueleto> esqueleto(new (std::nothrow) GEEsqueleto);
  if (!esqueleto) return 6;
  modelo.SetEsqueleto(std::move(esqueleto));
  // CalculaSuma takes its texels and palette through the debug lookups, so the test texture is
  // turned off before any material is summed and compared.
  ApagaTexturaDepuracion();
  int32_t r = LeeMateriales(bNombres);
  // The skeleton block follows the materials in the stream, so it is read only when they ended
  // cleanly.
  if (r == 0 && modelo.m_pEsqueleto->Lee(m_pStream, m_fEscala, uVersion) != 0) r = 6;
  if (r == 0) {
    // Without a bone 0 the pivot keeps the zeros set above.
    if (const GEHueso* raiz = modelo.m_pEsqueleto->GetHueso(0))
      modelo.m_vPivoteRaiz[0] = raiz->x, modelo.m_vPivoteRaiz[1] = raiz->y, modelo.m_vPivoteRaiz[2] = raiz->z;
  } else {
    modelo.Libera();
  }
  return r;
}
