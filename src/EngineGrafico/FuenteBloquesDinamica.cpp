/*
 * Parses picture containers into a catalogue and colour tables, then streams their cell blocks
 * into cache slots on one loading thread. Once per frame the main thread drains the request lists
 * of the caches listed by PideBloques into a ring; Bucle takes entries out with Toma, reads them
 * with LeeBloque and settles them with Termina. The count m_iPendientes ties both sides: it rises
 * once an entry is written and falls once it is settled. Init must precede registration, and
 * OlvidaPeticiones must run before a cache's slots go away, since the ring holds raw pointers into
 * them.
 */
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Base/BytesLE.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Platform/Clock.h"

namespace {

// Reads `n` bytes at an offset; false on a short read.
using Lector = std::function<bool(uint64_t, void*, size_t)>;

bool LeeU32(const Lector& leer, uint64_t offset, uint32_t& v) {
  uint8_t b[4];
  if (!leer(offset, b, 4)) return false;
  v = LeeU32LE(b);
  return true;
}

// The stored view of file view i.
uint32_t VistaGuardada(uint32_t i, uint32_t uVistas) { return uVistas == 5 ? (i == 0 ? 4 : i - 1) : i; }

// Each check that refuses a container names itself in the log line of the refusal.
bool Rechaza(const char*& motivo, const char* szQue) {
  motivo = szQue;
  return false;
}

// Fills one level from its 16-byte header and cell table. A refusal can leave the level half
// filled, so the caller has to drop the whole container.
bool LeeImagen(const Lector& leer, uint64_t iTamano, uint32_t uOffset, TNivelCatalogo& nivel, const char*& motivo) {
  uint8_t r[16];
  if (!leer(uOffset, r, 16)) return Rechaza(motivo, "imagen fuera del fichero");
  const uint32_t w = LeeU32LE(r + 4), h = LeeU32LE(r + 8);
  // The side limit also bounds the cell table: 65535 pixels make 1024 columns, so at most 1024 x
  // 1024 x 2 bytes = 2 MiB.
  if (w == 0 || h == 0 || w > TFicheroBloques::MAX_LADO || h > TFicheroBloques::MAX_LADO)
    return Rechaza(motivo, "tamano de imagen no valido");
  nivel.uZoom = LeeU32LE(r);
  nivel.uCuartaPalabra = LeeU32LE(r + 12);
  if (!nivel.Imagen.Crea(w, h)) return Rechaza(motivo, "sin memoria para la tabla de celdas");
  TImagenNivel& img = nivel.Imagen;
  const uint64_t bytesTabla = uint64_t(img.uColumnas) * img.uFilas * 2;
  const uint64_t inicio = uint64_t(uOffset) + 16;
  // Checked before the buffer is allocated, in 64 bits so that the sum cannot wrap.
  if (inicio + bytesTabla > iTamano) return Rechaza(motivo, "tabla de celdas cortada");
  std::vector<uint8_t> tabla(bytesTabla);
  if (!leer(inicio, tabla.data(), tabla.size())) return Rechaza(motivo, "tabla de celdas cortada");
  for (size_t i = 0; i < tabla.size() / 2; ++i) img.aCeldas[i] = uint16_t(tabla[2 * i] | tabla[2 * i + 1] << 8);
  const uint64_t datos = inicio + bytesTabla;
  if (datos > UINT32_MAX) return Rechaza(motivo, "bloques fuera del alcance de 32 bits");
  nivel.uOffsetDatos = uint32_t(datos);
  return true;
}

bool LeeContenedor(const Lector& leer, uint64_t iTamano, TFicheroBloques& f, const GEFiltroColor* pFiltro,
                   const char*& motivo) {
  uint8_t cab[12 + 4 * TFicheroBloques::NUM_CABECERA];
  if (!leer(0, cab, sizeof(cab))) return Rechaza(motivo, "cabecera cortada");
  if (LeeU32LE(cab) != TFicheroBloques::MAGIA) return Rechaza(motivo, "no empieza por FCDE");
  if (LeeU32LE(cab + 4) != TFicheroBloques::FORMATO) return Rechaza(motivo, "formato no valido");
  if (LeeU32LE(cab + 8) != TFicheroBloques::TIPO) return Rechaza(motivo, "tipo no valido");
  for (uint32_t i = 0; i < TFicheroBloques::NUM_CABECERA; ++i) f.aCabecera[i] = LeeU32LE(cab + 12 + 4 * i);
  uint8_t desc[CTablasColorYUV::TAM_DESCRIPCION];
  // The description follows the 12 + 4 x 9 = 48 header bytes directly.
  if (!leer(sizeof(cab), desc, sizeof(desc))) return Rechaza(motivo, "descripcion de color cortada");
  if (!f.Tablas.Crea(desc, pFiltro)) return Rechaza(motivo, "sin memoria para las tablas de color");
  const uint32_t uTabla = f.aCabecera[8];
  uint32_t V = 0, P = 0;
  if (!LeeU32(leer, uTabla, V) || !LeeU32(leer, uint64_t(uTabla) + 4, P))
    return Rechaza(motivo, "tabla de vistas fuera del fichero");
  // The catalogue holds 8 views of 10 pictures.
  if (V == 0 || V > TCatalogoImagenes::MAX_VISTAS) return Rechaza(motivo, "numero de vistas no valido");
  if (P == 0 || P > TCatalogoImagenes::MAX_NIVELES) return Rechaza(motivo, "numero de imagenes por vista no valido");
  f.Catalogo.uVistas = V, f.Catalogo.uNiveles = P;
  for (uint32_t i = 0; i < V; ++i) {
    // The file packs its rows P entries apart, the catalogue MAX_NIVELES apart. With V = 5 and P =
    // 3, picture 2 of file view 1 is read at uTabla + 8 + 4 x 5 and stored in view 0, at index 2.
    const uint32_t e = VistaGuardada(i, V);
    for (uint32_t k = 0; k < P; ++k) {
      uint32_t uOffset = 0;
      if (!LeeU32(leer, uint64_t(uTabla) + 8 + 4 * (uint64_t(i) * P + k), uOffset))
        return Rechaza(motivo, "tabla de vistas cortada");
      if (!LeeImagen(leer, iTamano, uOffset, f.Catalogo.aNiveles[e * TCatalogoImagenes::MAX_NIVELES + k], motivo))
        return false;
    }
  }
  return true;
}

}  // namespace

// --- Life ---

bool FuenteBloquesDinamica::Init(int32_t iCapacidad) {
  // The thread must be gone before the ring is remade. The base Init calls the virtual Libera
  // again, which finds nothing left to free, and then sets the flag.
  Libera();
  FuenteBloques::Init();
  m_iCapacidad = iCapacidad > 0 ? iCapacidad : CAPACIDAD_ANILLO;
  m_iPendientes = 0;
  m_iEscritura = 0;
  m_EnVuelo = {};
  try {
    m_Anillo.assign(size_t(m_iCapacidad), TPeticion{});
    // ParaHilo leaves this flag true; uncleared, the new thread would quit at its first test. The
    // thread starts last because Bucle uses the ring and its capacity.
    m_bParar = false;
    m_bSuspendido = false;
    m_Hilo = std::thread([this] {
      platform::raise_current_thread_priority();
      Bucle();
    });
  } catch (const std::exception&) {
    GLOG("ERR: No se ha podido arrancar el hilo de carga de escenarios\n");
    // Clears the initialised flag too, so the return below gives false.
    Libera();
  }
  return EstaInicializado();
}

// The pause mark is cleared before suspension is asked for, so the wait ends on a mark set
// afterwards by Bucle, between two requests. Without a thread it returns at once.
void FuenteBloquesDinamica::Suspende() {
  m_bEnPausa = false;
  m_bSuspendido = true;
  while (m_Hilo.joinable() && !m_bEnPausa.load()) platform::sleep_ms(1);
}

void FuenteBloquesDinamica::Reanuda() {
  m_bSuspendido = false;
  Despierta();
}

// The loader finishes the request in hand and leaves the queued ones unread.
void FuenteBloquesDinamica::ParaHilo() {
  m_bParar = true;
  Despierta();
  if (m_Hilo.joinable()) m_Hilo.join();
}

void FuenteBloquesDinamica::Libera() {
  // Joined first: everything below is freed without locks, and the loader uses the ring and the
  // open files.
  ParaHilo();
  m_Anillo.clear();
  m_Anillo.shrink_to_fit();
  m_iPendientes = 0;
  m_EnVuelo = {};
  for (auto& f : m_apFicheros) f.reset();
  m_lCaches.Vacia();
  FuenteBloques::Libera();
}

// --- Registration ---

bool FuenteBloquesDinamica::LeeCatalogo(std::span<const uint8_t> b, TFicheroBloques& f, const GEFiltroColor* pFiltro) {
  const Lector leer = [b](uint64_t offset, void* dst, size_t n) {
    // Testing the offset first keeps the subtraction from wrapping.
    if (offset > b.size() || n > b.size() - offset) return false;
    std::memcpy(dst, b.data() + offset, n);
    return true;
  };
  const char* motivo = nullptr;
  return LeeContenedor(leer, b.size(), f, pFiltro, motivo);
}

bool FuenteBloquesDinamica::RegistraFichero(int32_t iId, const char* szRuta, const GEFiltroColor* pFiltro) {
  if (!EstaInicializado() || !szRuta) return false;
  // A filled entry is not replaced until Libera, which joins the loader first; LeeBloque can
  // therefore use the container without a lock of its own.
  if (iId < 0 || iId >= MAX_FICHEROS || m_apFicheros[iId]) {
    GLOG("ERR: Identificador de contenedor no valido (%d): %s\n", iId, szRuta);
    return false;
  }
  auto f = std::unique_ptr<TFicheroBloques>(new (std::nothrow) TFicheroBloques);
  if (!f) return false;
  const std::string ruta = g_pGestorFicheros ? g_pGestorFicheros->RutaHost(szRuta) : std::string();
  if (ruta.empty() || !f->Fichero.open(ruta)) {
    GLOG("ERR: No se puede abrir el contenedor %s\n", szRuta);
    return false;
  }
  const platform::PositionalFile& fichero = f->Fichero;
  const Lector leer = [&fichero](uint64_t offset, void* dst, size_t n) {
    return fichero.read_at(offset, dst, n) == int64_t(n);
  };
  const int64_t tam = fichero.size();
  const char* motivo = "tamano desconocido";
  if (tam < 0 || !LeeContenedor(leer, uint64_t(tam), *f, pFiltro, motivo)) {
    GLOG("ERR: Contenedor de imagenes no valido: %s: %s\n", szRuta, motivo);
    return false;
  }
  f->iId = iId;
  // Stored only when fully read; on each earlier return the unique_ptr discards the partial
  // container.
  m_apFicheros[iId] = std::move(f);
  return true;
}

const TFicheroBloques* FuenteBloquesDinamica::GetFichero(int32_t iId) const {
  return iId >= 0 && iId < MAX_FICHEROS ? m_apFicheros[iId].get() : nullptr;
}

const TCatalogoImagenes* FuenteBloquesDinamica::GetCatalogo(int32_t iId) const {
  const TFicheroBloques* f = GetFichero(iId);
  return f ? &f->Catalogo : nullptr;
}

const CTablasColorYUV* FuenteBloquesDinamica::GetTablasColor(int32_t iId) const {
  const TFicheroBloques* f = GetFichero(iId);
  return f ? &f->Tablas : nullptr;
}

// --- Main thread: requests ---

bool FuenteBloquesDinamica::PideBloques(GECacheFondo* pCache) {
  if (!EstaInicializado() || !pCache) return false;
  return m_lCaches.Anade(pCache);
}

bool FuenteBloquesDinamica::OlvidaPeticiones(GECacheFondo* pCache) {
  if (!pCache) return false;
  if (!pCache->EstaInicializado()) m_lCaches.BorraElemento(pCache);
  // Taking B waits out a running read; A then keeps Toma and Termina away while entries are
  // voided.
  std::lock_guard<std::mutex> b(m_B);
  std::lock_guard<std::mutex> a(m_A);
  // Voided entries stay in the ring and in the count, so that the read and write positions keep in
  // step. Toma later skips them, and the null header keeps it from writing to a cache that may be
  // gone.
  auto anula = [pCache](TPeticion& p) {
    if (p.pDestino && pCache->ContieneSlot(p.pDestino)) p.pDestino = nullptr, p.pCabecera = nullptr;
  };
  for (TPeticion& p : m_Anillo) anula(p);
  anula(m_EnVuelo);
  return EstaInicializado();
}

bool FuenteBloquesDinamica::EncolaLista(GECacheFondo& cache, int iLista) {
  CLista<GECacheFondo::Estado*>& lista = cache.GetLista(iLista);
  while (auto* nodo = lista.Primero()) {
    // Only the loader lowers the count while this runs, so an outdated value can refuse a free
    // place but cannot overwrite a waiting entry.
    if (m_iPendientes.load() >= m_iCapacidad) return false;
    GECacheFondo::Estado* e = nodo->m_Elemento;
    lista.Borra(nodo);
    const uint32_t w = e->load();
    uint8_t* pDestino = cache.GetCeldaSlot(int32_t(w & 0xFF), int32_t((w >> 8) & 0xFF));
    if (!pDestino) continue;
    uint32_t uOffset = 0;
    if (!cache.OffsetCelda(w, uOffset)) {
      // A cell without data: the requester frees the slot.
      GECacheFondo::FijaEstadoSi(*e, GECacheFondo::IdentidadDe(w), GECacheFondo::SLOT_FALLIDO);
      continue;
    }
    // The entry is written before the count rises, so a loader that sees the count finds the entry
    // complete. The write position wraps: with 300 entries, 299 is followed by 0.
    std::lock_guard<std::mutex> a(m_A);
    m_Anillo[size_t(m_iEscritura)] = TPeticion{e, w, pDestino, uOffset};
    m_iEscritura = (m_iEscritura + 1) % m_iCapacidad;
    ++m_iPendientes;
  }
  return true;
}

// The outer loop runs over the lists, so the visible requests of all listed caches enter the ring
// before any cache's later list. Once the ring is full, the remaining lists are only handed back.
bool FuenteBloquesDinamica::ProcesaPeticiones() {
  if (!EstaInicializado()) return false;
  bool bSitio = true;
  for (int l = GECacheFondo::LISTA_VISIBLE; l <= GECacheFondo::LISTA_OTRA; ++l)
    for (auto* n = m_lCaches.Primero(); n; n = m_lCaches.Siguiente(n)) {
      GECacheFondo& cache = *n->m_Elemento;
      if (bSitio) bSitio = EncolaLista(cache, l);
      // What did not fit goes back: asked again in a later frame.
      CLista<GECacheFondo::Estado*>& lista = cache.GetLista(l);
      while (auto* r = lista.Primero()) {
        GECacheFondo::Estado* e = r->m_Elemento;
        lista.Borra(r);
        cache.DevuelvePeticion(e);
      }
    }
  // The list lasts one frame; a cache has to call PideBloques again to be served in the next.
  m_lCaches.Vacia();
  if (m_iPendientes.load() > 0) Despierta();
  return true;
}

// --- Loading thread ---

void FuenteBloquesDinamica::Despierta() {
  // Taken and let go so that the change made before is seen by a loader about to wait.
  { std::lock_guard<std::mutex> l(m_Espera); }
  m_Despertador.notify_one();
}

void FuenteBloquesDinamica::EsperaTrabajo() {
  std::unique_lock<std::mutex> l(m_Espera);
  // Suspende sends no wake-up, so the timeout is what brings an idle loader back to Bucle to
  // report the pause.
  m_Despertador.wait_for(l, std::chrono::milliseconds(1),
                         [this] { return m_bParar.load() || (!m_bSuspendido.load() && m_iPendientes.load() > 0); });
}

namespace {
// Identity of a header against the copy taken at request time.
bool MismaCelda(uint32_t w, uint32_t copia) { return GECacheFondo::IdentidadDe(w) == GECacheFondo::IdentidadDe(copia); }
}  // namespace

bool FuenteBloquesDinamica::Toma(int32_t& iLectura, TPeticion& p) {
  std::lock_guard<std::mutex> a(m_A);
  p = m_Anillo[size_t(iLectura)];
  iLectura = (iLectura + 1) % m_iCapacidad;
  const uint32_t w = p.pCabecera ? p.pCabecera->load() : 0;
  // A request is dropped when it was voided, when its slot now stands for another cell, or when
  // the cell is already loaded.
  const bool bValida = p.pDestino && p.pCabecera && MismaCelda(w, p.uCopia) &&
                       GECacheFondo::EstadoDe(w) != GECacheFondo::SLOT_CARGADO;
  if (!bValida) {
    if (p.pCabecera && GECacheFondo::EstadoDe(w) != GECacheFondo::SLOT_CARGADO)
      GECacheFondo::FijaEstado(*p.pCabecera, GECacheFondo::SLOT_FALLIDO);
    --m_iPendientes;  // after the state: no pending request means every state is settled
    return false;
  }
  // Recorded under the same lock as the checks, so a purge finds the request either in the ring or
  // here.
  m_EnVuelo = p;
  return true;
}

bool FuenteBloquesDinamica::LeeBloque(const TPeticion& p) {
  std::lock_guard<std::mutex> b(m_B);
  // A purge may have voided the request since it was taken: then its slots may be gone.
  if (!m_EnVuelo.pDestino) return false;
  // Bits 21 to 23 hold the container identifier: a copy of 0x600000 gives 3.
  const TFicheroBloques* f = GetFichero(int32_t((p.uCopia >> 21) & 7));
  if (!f) return false;
  // Read straight into the slot under B alone, so the main thread can go on queuing during a slow
  // read.
  const int64_t n = f->Fichero.read_at(p.uOffset, p.pDestino, TAM_BLOQUE);
  // Nothing read is a failure, but a partial block counts as read: 3000 bytes leave 592 to be
  // zeroed.
  if (n <= 0) return false;
  // Past the end of the file: the rest of the cell is blank.
  if (n < int64_t(TAM_BLOQUE)) std::memset(p.pDestino + n, 0, TAM_BLOQUE - size_t(n));
  return true;
}

// Works from m_EnVuelo and not from the caller's copy, because a purge may have voided the request
// after the read.
void FuenteBloquesDinamica::Termina(const TPeticion&, bool bLeido) {
  std::lock_guard<std::mutex> a(m_A);
  const TPeticion& v = m_EnVuelo;
  if (v.pCabecera) {
    // The slot may have been given to another cell during the read; its bytes are then the wrong
    // ones and must not be marked loaded.
    const bool bSigue = v.pDestino && MismaCelda(v.pCabecera->load(), v.uCopia);
    GECacheFondo::FijaEstado(*v.pCabecera, bLeido && bSigue ? GECacheFondo::SLOT_CARGADO : GECacheFondo::SLOT_FALLIDO);
  }
  m_EnVuelo = {};
  --m_iPendientes;
}

// The read position starts at 0, as Init sets the write position, and Toma advances it for stale
// entries too.
void FuenteBloquesDinamica::Bucle() {
  int32_t iLectura = 0;
  while (!m_bParar.load()) {
    // Reported only here, where the loader holds neither a lock nor a request, which is what
    // Suspende waits for.
    m_bEnPausa = m_bSuspendido.load();
    if (m_bEnPausa || m_iPendientes.load() == 0) {
      EsperaTrabajo();
      continue;
    }
    TPeticion p;
    if (!Toma(iLectura, p)) continue;
    const bool bLeido = LeeBloque(p);
    Termina(p, bLeido);
  }
}
