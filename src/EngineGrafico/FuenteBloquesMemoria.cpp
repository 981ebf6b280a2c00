/*
 * Holds background pictures in memory and copies their blocks into cache slots on demand.
 * Registration reads the colour tables first, then adds one checked picture record per view and
 * level, so the catalogue and its data vectors fill together. Caches then sign up through
 * PideBloques, and ProcesaPeticiones empties their request lists, copying blocks and settling each
 * request's state. The catalogue points straight into the stored vectors, so a scenario must stay
 * registered while its pictures are in use.
 */
#include "EngineGrafico/FuenteBloquesMemoria.h"

#include <cstdio>
#include <cstring>

#include "Base/GestorFicheros.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/Log.h"
#include "EngineGrafico/CacheFondo.h"

namespace {

// Little-endian whatever the host: bytes 01 02 00 00 give 0x0201 = 513. Each byte is widened
// first, so shifting the last one by 24 cannot overflow a signed int.
uint32_t LeeU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool LeeEntero(const char* szNombre, std::vector<uint8_t>& out) {
  int32_t tam = 0;
  std::unique_ptr<char[]> p = LeeFicheroEntero(szNombre, &tam);
  if (!p) return false;
  out.assign(reinterpret_cast<uint8_t*>(p.get()), reinterpret_cast<uint8_t*>(p.get()) + tam);
  return true;
}

// An empty file has size 0 and counts as existing, so it goes on to LeeImagen and is refused there
// instead of ending the level count quietly.
bool Existe(const char* szNombre) { return g_pGestorFicheros && g_pGestorFicheros->FileSize(szNombre) >= 0; }

}  // namespace

void FuenteBloquesMemoria::Libera() {
  for (auto& e : m_aEscenarios) e.reset();
  m_lCaches.Vacia();
  FuenteBloques::Libera();
}

// The record must fit exactly: header, cell table, then whole blocks. With 4 cells and 7208 bytes,
// 7208 - 16 - 8 = 7184 bytes remain, which is 2 blocks of 3592; one byte more and the record is
// refused. A failure can leave nivel half filled, so the caller clears it.
bool FuenteBloquesMemoria::LeeImagen(std::span<const uint8_t> b, TNivelCatalogo& nivel, std::vector<uint8_t>& datos) {
  if (b.size() < 16) return false;
  const uint32_t zoom = LeeU32(&b[0]), w = LeeU32(&b[4]), h = LeeU32(&b[8]);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  nivel.uZoom = zoom;
  nivel.uCuartaPalabra = LeeU32(&b[12]);
  nivel.uOffsetDatos = 0;
  if (!nivel.Imagen.Crea(w, h)) return false;
  const size_t celdas = size_t(nivel.Imagen.uColumnas) * nivel.Imagen.uFilas;
  if (b.size() - 16 < celdas * 2) return false;
  const size_t resto = b.size() - 16 - celdas * 2;
  if (resto % FuenteBloques::TAM_BLOQUE != 0) return false;
  const size_t bloques = resto / FuenteBloques::TAM_BLOQUE;
  for (size_t i = 0; i < celdas; ++i) {
    const uint16_t n = uint16_t(b[16 + 2 * i] | b[17 + 2 * i] << 8);
    // Cell numbers index the blocks that follow the table. With 2 blocks, 0 and 1 pass, 2 is
    // refused, and SIN_CELDA passes as an empty cell.
    if (n != TImagenNivel::SIN_CELDA && n >= bloques) return false;
    nivel.Imagen.aCeldas[i] = n;
  }
  datos.assign(b.begin() + ptrdiff_t(16 + celdas * 2), b.end());
  nivel.Imagen.uNumBloques = uint32_t(bloques);
  return true;
}

bool FuenteBloquesMemoria::RegistraMemoria(int32_t iId, std::span<const uint8_t> yuv, const GEFiltroColor* pFiltro) {
  if (!EstaInicializado() || iId < 0 || iId >= MAX_ESCENARIOS) return false;
  // The scenario is built apart and moved in only once its tables are accepted, so a refused
  // description leaves the previous holder of iId in place. A success destroys that holder, and
  // pointers got from GetCatalogo or GetTablasColor for it die with it.
  auto esc = std::make_unique<TEscenario>();
  if (!esc->Tablas.Crea(yuv, pFiltro)) return false;
  esc->bRegistrado = true;
  m_aEscenarios[iId] = std::move(esc);
  return true;
}

bool FuenteBloquesMemoria::AnadeImagen(int32_t iId, uint32_t uVista, uint32_t uNivel, std::span<const uint8_t> registro) {
  if (iId < 0 || iId >= MAX_ESCENARIOS || !m_aEscenarios[iId] || uVista >= TCatalogoImagenes::MAX_VISTAS ||
      uNivel >= TCatalogoImagenes::MAX_NIVELES)
    return false;
  TEscenario& esc = *m_aEscenarios[iId];
  // The same index serves the catalogue level and its data vector.
  const uint32_t i = uVista * TCatalogoImagenes::MAX_NIVELES + uNivel;
  TNivelCatalogo& nivel = esc.Catalogo.aNiveles[i];
  if (!LeeImagen(registro, nivel, esc.Datos[i])) {
    nivel = TNivelCatalogo{};
    esc.Datos[i].clear();
    return false;
  }
  // The level borrows the vector's storage, so Datos[i] must not be resized or cleared while this
  // pointer is in use.
  nivel.Imagen.pDatos = esc.Datos[i].data();
  esc.Catalogo.uVistas = std::max(esc.Catalogo.uVistas, uVista + 1);
  esc.Catalogo.uNiveles = std::max(esc.Catalogo.uNiveles, uNivel + 1);
  return true;
}

bool FuenteBloquesMemoria::RegistraFichero(int32_t iId, const char* szRuta, const GEFiltroColor* pFiltro) {
  // The limit leaves room in nombre for the longest suffix, so no file name is cut short.
  if (!szRuta || std::strlen(szRuta) > 200) return false;
  char nombre[260];
  std::vector<uint8_t> bytes;
  std::snprintf(nombre, sizeof(nombre), "%s.YUV", szRuta);
  if (!LeeEntero(nombre, bytes) || !RegistraMemoria(iId, bytes, pFiltro)) {
    GLOG("ERR: Tablas de color no validas: %s\n", nombre);
    return false;
  }
  for (uint32_t v = 0; v < TCatalogoImagenes::MAX_VISTAS; ++v) {
    uint32_t n = 0;
    for (; n < TCatalogoImagenes::MAX_NIVELES; ++n) {
      std::snprintf(nombre, sizeof(nombre), "%s_V%u_N%u.CEL", szRuta, v, n);
      // A missing level ends its view, and a view without level 0 ends the search. With V0_N0,
      // V0_N1 and V1_N0 on disk, the catalogue ends with 2 views and 2 levels.
      if (!Existe(nombre)) break;
      if (!LeeEntero(nombre, bytes) || !AnadeImagen(iId, v, n, bytes)) {
        GLOG("ERR: Imagen de fondo no valida: %s\n", nombre);
        m_aEscenarios[iId].reset();
        return false;
      }
    }
    if (n == 0) break;
  }
  if (m_aEscenarios[iId]->Catalogo.uVistas == 0) {
    GLOG("ERR: Ninguna imagen de fondo para %s\n", szRuta);
    m_aEscenarios[iId].reset();
    return false;
  }
  return true;
}

bool FuenteBloquesMemoria::PideBloques(GECacheFondo* pCache) {
  if (!EstaInicializado() || !pCache) return false;
  // Only the pointer is listed, so the cache must live until the next ProcesaPeticiones or be
  // taken out through OlvidaPeticiones.
  return m_lCaches.Anade(pCache);
}

bool FuenteBloquesMemoria::OlvidaPeticiones(GECacheFondo* pCache) {
  // Requests are served as they are listed: none is ever queued. A cache being released leaves
  // this frame's list.
  if (pCache && !pCache->EstaInicializado()) m_lCaches.BorraElemento(pCache);
  return EstaInicializado();
}

void FuenteBloquesMemoria::SirveLista(GECacheFondo& cache, int iLista) {
  CLista<GECacheFondo::Estado*>& lista = cache.GetLista(iLista);
  // Each pass removes the first node before doing anything that can skip the rest, so the loop
  // ends even when a request has no slot.
  while (auto* nodo = lista.Primero()) {
    GECacheFondo::Estado* e = nodo->m_Elemento;
    lista.Borra(nodo);
    const uint32_t w = e->load();
    const uint32_t id = GECacheFondo::IdentidadDe(w);
    uint8_t* slot = cache.GetCeldaSlot(int32_t(w & 0xFF), int32_t((w >> 8) & 0xFF));
    uint32_t offset = 0;
    // Three bits give 0 to 7, which matches MAX_ESCENARIOS, so the index needs no range check. A
    // word of 0x21600403 gives scenario 3, slot arguments 3 and 4, and level arguments 2 and 1.
    const int32_t esc = int32_t((w >> 21) & 7);
    const TEscenario* p = m_aEscenarios[esc].get();
    const TNivelCatalogo* nivel = p ? p->Catalogo.Nivel(int32_t(w >> 28), int32_t((w >> 24) & 15)) : nullptr;
    if (!slot) continue;
    const bool ok = nivel && nivel->Imagen.pDatos && cache.OffsetCelda(w, offset) &&
                    offset / FuenteBloques::TAM_BLOQUE < nivel->Imagen.uNumBloques;
    if (ok) std::memcpy(slot, nivel->Imagen.pDatos + offset, FuenteBloques::TAM_BLOQUE);
    // The block is copied before the state says loaded, so a reader that sees SLOT_CARGADO finds
    // the pixels there. A request with no picture or an offset past the last block becomes
    // SLOT_FALLIDO.
    GECacheFondo::FijaEstadoSi(*e, id, ok ? GECacheFondo::SLOT_CARGADO : GECacheFondo::SLOT_FALLIDO);
  }
}

bool FuenteBloquesMemoria::ProcesaPeticiones() {
  if (!EstaInicializado()) return false;
  // The list loop is the outer one: the visible requests of every listed cache are served before
  // the next list of any cache is touched. The cache list is then emptied, so a cache must ask
  // again for later requests.
  for (int l = GECacheFondo::LISTA_VISIBLE; l <= GECacheFondo::LISTA_OTRA; ++l)
    for (auto* n = m_lCaches.Primero(); n; n = m_lCaches.Siguiente(n)) SirveLista(*n->m_Elemento, l);
  m_lCaches.Vacia();
  return true;
}

const TCatalogoImagenes* FuenteBloquesMemoria::GetCatalogo(int32_t iId) const {
  if (iId < 0 || iId >= MAX_ESCENARIOS || !m_aEscenarios[iId]) return nullptr;
  return &m_aEscenarios[iId]->Catalogo;
}

const CTablasColorYUV* FuenteBloquesMemoria::GetTablasColor(int32_t iId) const {
  if (iId < 0 || iId >= MAX_ESCENARIOS || !m_aEscenarios[iId]) return nullptr;
  return &m_aEscenarios[iId]->Tablas;
}
