/*
 * Serves animation data and sequence tables by name through one pattern: hash the name to a
 * bucket, search that bucket, and on a miss build an entry and hand it to Guarda. Data comes from
 * a file, while a table is made empty in memory with no file read. Players and cursors built here
 * borrow what the entries own, so emptying a bucket or the whole cache invalidates those still
 * attached to its contents.
 */
#include "EngineGrafico/Animacion/AnimCache.h"

#include <new>

#include "Base/Texto.h"
#include "EngineGrafico/Animacion/CursorAnimacion.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"

// One file name and what was loaded for it: data in the data half, a table in the table half.
struct GEAnimCache::Entrada {
  std::string sNombre;
  std::unique_ptr<GEDatosAnimacion3d> pDatos;
  std::unique_ptr<GETablaSecuencias> pTabla;

  ~Entrada() {
    if (pDatos) pDatos->Libera();
  }
};

namespace {

// First list of each half of m_aCubos: bucket 3 is list 3 for tables and list 19 for data.
constexpr uint32_t kListaTablas = 0, kListaDatos = GEAnimCache::NUM_CUBOS;

// Paths are built by plain concatenation of folder and name, so the folder has to end in the
// separator.
std::string ConBarra(const char* szCarpeta) {
  std::string s = szCarpeta ? szCarpeta : "";
  if (s.empty() || s.back() != '\\') s += '\\';
  return s;
}

}  // namespace

GEAnimCache::GEAnimCache() = default;

GEAnimCache::~GEAnimCache() { Libera(); }

// Letter case changes the result: "A" (0x41) gives 4 ^ 1 = 5, while "a" (0x61) gives 6 ^ 1 = 7.
uint32_t GEAnimCache::Cubo(const char* szNombre) {
  uint8_t a = 0;
  for (const char* p = szNombre ? szNombre : ""; *p; p += 2) {
    const uint8_t primero = uint8_t(p[0]), segundo = uint8_t(p[1]);
    a = uint8_t(segundo ^ uint8_t(a + primero));
    // A name of odd length ends inside the pair; stepping on by two would jump over the
    // terminator.
    if (!p[1]) break;
  }
  return uint32_t((a >> 4) ^ (a & 15));
}

int32_t GEAnimCache::Init(const char* szCarpetaTablas, const char* szCarpetaDatos) {
  Libera();
  m_sCarpetaTablas = ConBarra(szCarpetaTablas);
  m_sCarpetaDatos = ConBarra(szCarpetaDatos);
  m_bInicializado = true;
  return 0;
}

void GEAnimCache::VaciaLista(uint32_t uLista) {
  VaciaBorrando(m_aCubos[uLista]);
}

void GEAnimCache::Libera() {
  if (!m_bInicializado) return;
  for (uint32_t i = 0; i < 2 * NUM_CUBOS; ++i) VaciaLista(i);
  m_Desbordados.clear();
  m_bInicializado = false;
}

void GEAnimCache::LiberaTablas(uint32_t uCubo) {
  if (uCubo < NUM_CUBOS) VaciaLista(kListaTablas + uCubo);
}

void GEAnimCache::LiberaDatos(uint32_t uCubo) {
  if (uCubo < NUM_CUBOS) VaciaLista(kListaDatos + uCubo);
}

void GEAnimCache::SetCarpetaTablas(const char* szCarpeta) { m_sCarpetaTablas = ConBarra(szCarpeta); }

// Entries are keyed by the bare name, so a name already cached keeps its data from the earlier
// folder until its bucket is emptied.
void GEAnimCache::SetCarpetaDatos(const char* szCarpeta) { m_sCarpetaDatos = ConBarra(szCarpeta); }

GEAnimCache::Entrada* GEAnimCache::Busca(uint32_t uLista, const char* szNombre) const {
  const CLista<Entrada*>& l = m_aCubos[uLista];
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (IgualesSinCaso(n->m_Elemento->sNombre.c_str(), szNombre)) return n->m_Elemento;
  return nullptr;
}

// A refused entry is not found again (the next lookup loads anew) but is freed with the cache.
void GEAnimCache::Guarda(uint32_t uLista, Entrada* pEntrada) {
  if (m_aCubos[uLista].Anade(pEntrada)) return;
  m_Desbordados.emplace_back(pEntrada);
}

GEDatosAnimacion3d* GEAnimCache::GetDatos(const char* szNombre) {
  const char* nombre = szNombre ? szNombre : "";
  const uint32_t lista = kListaDatos + Cubo(nombre);
  if (Entrada* e = Busca(lista, nombre)) return e->pDatos.get();
  std::unique_ptr<Entrada> e(new (std::nothrow) Entrada);
  if (!e) return nullptr;
  e->sNombre = nombre;
  e->pDatos.reset(new (std::nothrow) GEDatosAnimacion3d);
  if (!e->pDatos) return nullptr;
  // A file that does not load is kept as invalid data: its users see that, and it is not retried.
  e->pDatos->Carga((m_sCarpetaDatos + nombre).c_str());
  // Taken before e.release() empties the smart pointer; the entry keeps owning the data.
  GEDatosAnimacion3d* datos = e->pDatos.get();
  Guarda(lista, e.release());
  return datos;
}

std::unique_ptr<GEReproductorAnimacion> GEAnimCache::CreaReproductor(const char* szNombre) {
  GEDatosAnimacion3d* datos = GetDatos(szNombre);
  // GetDatos also hands out data that failed to load, so validity is tested here before a player
  // is attached.
  if (!datos || !datos->EsValido()) return nullptr;
  std::unique_ptr<GEReproductorAnimacion> r(new (std::nothrow) GEReproductorAnimacion);
  if (r) r->SetDatos(datos);
  return r;
}

std::unique_ptr<GECursorAnimacion> GEAnimCache::GetTabla(const char* szNombre) {
  const char* nombre = szNombre ? szNombre : "";
  const uint32_t lista = kListaTablas + Cubo(nombre);
  Entrada* e = Busca(lista, nombre);
  if (!e) {
    std::unique_ptr<Entrada> nueva(new (std::nothrow) Entrada);
    if (!nueva) return nullptr;
    nueva->sNombre = nombre;
    nueva->pTabla.reset(new (std::nothrow) GETablaSecuencias);
    if (!nueva->pTabla) return nullptr;
    nueva->pTabla->Asigna(SECUENCIAS_TABLA_NUEVA);
    e = nueva.get();
    // Guarda takes ownership whether or not the bucket accepts the entry, so e can still be used
    // below.
    Guarda(lista, nueva.release());
  }
  std::unique_ptr<GECursorAnimacion> c(new (std::nothrow) GECursorAnimacion);
  if (c) c->Init(e->pTabla.get());
  return c;
}
