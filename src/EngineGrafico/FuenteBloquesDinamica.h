#pragma once
// The two block sources the scenario manager chooses between by the preference CARGADINAMICA:
// FuenteBloquesDinamica streams the cells of the "FCDE" containers on the loading thread;
// FuenteBloquesEstatica registers nothing and answers every query with nothing.
//
// Container (little-endian): "FCDE", u32 format 0x10000, u32 kind 1, nine u32 header words (the
// ninth: offset of the view table), the 320-byte colour description; at the view table u32 views
// V (1..8), u32 pictures per view P (1..10), V x P u32 picture offsets; at each picture u32 zoom
// index, u32 width, u32 height (each side 1..65535), u32 fourth word, rows x columns u16 block
// numbers (0xFFFF: no cell), then the 3592-byte blocks. With five views the file's view 0 is
// view 4 and its views 1..4 are views 0..3.
//
// Threads: registration, the per-frame step, purges and release run on the main thread; the
// loading thread reads blocks. Lock A guards the request ring, the in-flight request and the
// loader's state changes; lock B one positioned block read. The loader never holds both; a purge
// takes B, then A. The node pool is never touched by the loader.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "Base/Lista.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/FuenteBloques.h"
#include "Platform/PositionalFile.h"

// One registered container.
struct TFicheroBloques {
  static constexpr uint32_t MAGIA = 0x45444346;  // "FCDE"
  static constexpr uint32_t FORMATO = 0x10000;
  static constexpr uint32_t TIPO = 1;
  static constexpr uint32_t NUM_CABECERA = 9;
  static constexpr uint32_t MAX_LADO = 65535;

  std::array<uint32_t, NUM_CABECERA> aCabecera{};
  TCatalogoImagenes Catalogo;
  CTablasColorYUV Tablas;
  platform::PositionalFile Fichero;
  int32_t iId = -1;
};

class FuenteBloquesEstatica final : public FuenteBloques {
 public:
  ~FuenteBloquesEstatica() override { Libera(); }
  bool EsCargaDinamica() const override { return false; }
  bool RegistraFichero(int32_t, const char*, const GEFiltroColor*) override { return true; }
  bool PideBloques(GECacheFondo*) override { return true; }
  bool OlvidaPeticiones(GECacheFondo*) override { return true; }
  bool ProcesaPeticiones() override { return true; }
  const TCatalogoImagenes* GetCatalogo(int32_t) const override { return nullptr; }
  const CTablasColorYUV* GetTablasColor(int32_t) const override { return nullptr; }
  const TFicheroBloques* GetFichero(int32_t) const override { return nullptr; }
};

class FuenteBloquesDinamica final : public FuenteBloques {
 public:
  static constexpr int32_t CAPACIDAD_ANILLO = 300;
  static constexpr int32_t MAX_FICHEROS = 8;  // the status word holds 3 bits of identifier

  FuenteBloquesDinamica() = default;
  ~FuenteBloquesDinamica() override { Libera(); }

  // Releases, then makes the ring of `iCapacidad` entries and starts the loading thread. The
  // initialised flag: false when the ring or the thread cannot be had.
  bool Init(int32_t iCapacidad = CAPACIDAD_ANILLO);
  // Stops and joins the loading thread, then frees the ring and closes every container.
  void Libera() override;
  bool EsCargaDinamica() const override { return true; }
  // Reads the container at the install-relative path under identifier 0..7; false (nothing
  // registered, logged) when it is refused or the identifier is taken or out of range.
  bool RegistraFichero(int32_t iId, const char* szRuta, const GEFiltroColor* pFiltro) override;
  bool PideBloques(GECacheFondo* pCache) override;
  // Voids every queued or in-flight request into the cache's slots; once it returns no read lands
  // in them. A cache that is being released also leaves this frame's list.
  bool OlvidaPeticiones(GECacheFondo* pCache) override;
  bool ProcesaPeticiones() override;
  const TCatalogoImagenes* GetCatalogo(int32_t iId) const override;
  const CTablasColorYUV* GetTablasColor(int32_t iId) const override;
  const TFicheroBloques* GetFichero(int32_t iId) const override;

  // Requests queued or being read; at 0 every queued request's state is settled.
  int32_t GetPendientes() const { return m_iPendientes.load(); }
  // The loading thread halts between requests (returns once it holds no lock and no request) and
  // goes on; requests keep queuing meanwhile.
  void Suspende();
  void Reanuda();

  // The container reader over bytes in memory (the fuzz target's entry; no file is kept).
  static bool LeeCatalogo(std::span<const uint8_t> bytes, TFicheroBloques& fichero, const GEFiltroColor* pFiltro);

 private:
  struct TPeticion {
    GECacheFondo::Estado* pCabecera = nullptr;
    uint32_t uCopia = 0;  // the header word when queued
    uint8_t* pDestino = nullptr;
    uint32_t uOffset = 0;
  };
  // Queues one request list of a cache; false once the ring is full.
  bool EncolaLista(GECacheFondo& cache, int iLista);
  void Bucle();
  // Idle, the loader sleeps 1 ms at a time; queued requests, a resume or a stop wake it at once.
  void EsperaTrabajo();
  void Despierta();
  // The loader's steps: take the next request (false when it was stale), read it, settle it.
  bool Toma(int32_t& iLectura, TPeticion& p);
  bool LeeBloque(const TPeticion& p);
  void Termina(const TPeticion& p, bool bLeido);
  void ParaHilo();

  std::unique_ptr<TFicheroBloques> m_apFicheros[MAX_FICHEROS];
  CLista<GECacheFondo*> m_lCaches{EOrigenNodos::Heap};
  int32_t m_iCapacidad = CAPACIDAD_ANILLO;
  // On lines of their own: the count is read by the main thread while the loader changes it at
  // every request, and the request in flight is the loader's; sharing a line with each other or
  // with the queue's fields, every change would take the line from the other thread.
  alignas(64) std::atomic<int32_t> m_iPendientes{0};
  alignas(64) int32_t m_iEscritura = 0;
  std::vector<TPeticion> m_Anillo;
  alignas(64) TPeticion m_EnVuelo;  // the request the loader took and has not settled (lock A; voided under B and A)
  std::thread m_Hilo;
  std::atomic<bool> m_bParar{false};
  std::atomic<bool> m_bSuspendido{false}, m_bEnPausa{false};
  std::mutex m_A, m_B;
  std::mutex m_Espera;
  std::condition_variable m_Despertador;
};
