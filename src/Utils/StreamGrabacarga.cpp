/*
 * Carries a saved game between memory and a file stream, wrapped in an envelope of an eight-byte
 * header and the raw bytes. The writer collects fields in a block that grows in steps, then hands
 * the whole of it to the file in one call; the reader loads the whole envelope first and serves
 * fields from that copy. Both work through the cursor and end pointers of the base class, so each
 * change of buffer here must also reset those two. Errors stick: once a field fails, the writer
 * refuses to produce a file. Writers pass their memory on to one another through a single block
 * guarded by a mutex.
 */
#include "Utils/StreamGrabacarga.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/Stream.h"

namespace {

constexpr uint8_t MAGIA[4] = {'S', 'A', 'V', 'T'};
// The envelope stores the size as u32; CStream moves at most INT32_MAX bytes per call.
constexpr size_t TAM_MAXIMO = std::numeric_limits<int32_t>::max();

// The block the last writer gave back, for the next one. A saved game runs to megabytes, and
// each fresh page of a new block costs a fault (on a virtual machine several microseconds):
// writing into pages already in hand keeps a save near the cost of copying its bytes.
// Blocks above kRetencionMaxima are not kept.
struct BloqueRetenido {
  std::unique_ptr<uint8_t[]> p;
  size_t uTam = 0;
};
constexpr size_t kRetencionMaxima = size_t{64} << 20;
std::mutex g_mRetenido;
BloqueRetenido g_Retenido;

// The kept block when it holds at least uMinimo bytes; else none.
BloqueRetenido TomaBloqueRetenido(size_t uMinimo) {
  std::lock_guard<std::mutex> l(g_mRetenido);
  if (!g_Retenido.p || g_Retenido.uTam < uMinimo) return {};
  // The slot is emptied, size included, while the lock is held, so a second writer alive at the
  // same time finds nothing and allocates its own block.
  return std::exchange(g_Retenido, {});
}

// Keeps the larger of the given block and the one already kept.
void DevuelveBloque(BloqueRetenido b) {
  if (!b.p || b.uTam > kRetencionMaxima) return;
  std::lock_guard<std::mutex> l(g_mRetenido);
  // After the swap b holds the smaller block, which is freed when b goes away; on equal sizes the
  // block already kept stays.
  if (b.uTam > g_Retenido.uTam) std::swap(b, g_Retenido);
}

}  // namespace

CStreamGrabacarga::~CStreamGrabacarga() = default;

// ---------------------------------------------------------------- reading

CStreamLecturaMemoria::~CStreamLecturaMemoria() = default;

void CStreamLecturaMemoria::Libera() {
  m_pBuffer.reset();
  m_pCursor = m_pFin = nullptr;
  m_uTamano = 0;
}

int32_t CStreamLecturaMemoria::Lee(void* pBuffer, int32_t n) {
  if (n < 0 || (n > 0 && !pBuffer)) {
    m_bError = true;
    return 1;
  }
  // With 3 bytes left and n = 4, three are copied, the cursor reaches the end and the call fails
  // with the error flag set.
  const size_t k = std::min(static_cast<size_t>(n), DameRestantes());
  if (k) std::memcpy(pBuffer, m_pCursor, k);
  m_pCursor += k;
  if (k < static_cast<size_t>(n)) {
    m_bError = true;
    return 1;
  }
  return 0;
}

int32_t CStreamLecturaMemoria::Escribe(const void*, int32_t) {
  ASSERTGLOG(false, "Escritura en un stream de lectura");
  m_bError = true;
  return 1;
}

int32_t CStreamLecturaMemoria::CargaDeFichero(CStream* pStream) {
  Libera();
  if (!pStream) return 1;
  uint8_t cabecera[8];
  if (pStream->Lee(cabecera, 8) != 8 || std::memcmp(cabecera, MAGIA, 4) != 0) {
    GLOG("ERR: Fichero de partida sin cabecera SAVT\n");
    return 1;
  }
  const uint32_t uTamano = LeeU32LE(cabecera + 4);
  m_bError = false;
  if (uTamano == 0) return 0;
  // The position is already past the header, so this counts only what follows it. The 64-bit
  // arithmetic keeps a large stored size from wrapping in the comparison, and the check comes
  // before the allocation so a damaged size cannot ask for a huge block.
  const int64_t disponible = int64_t{pStream->DameTamano()} - pStream->DamePosicion();
  if (uTamano > TAM_MAXIMO || int64_t{uTamano} > disponible) {
    GLOG("ERR: Fichero de partida con tama\xF1o %u y solo %lld bytes\n", uTamano,
         static_cast<long long>(disponible));
    m_bError = true;
    return 1;
  }
  m_pBuffer.reset(new (std::nothrow) uint8_t[uTamano]);
  if (!m_pBuffer || pStream->Lee(m_pBuffer.get(), static_cast<int32_t>(uTamano)) != static_cast<int32_t>(uTamano)) {
    GLOG("ERR: No se ha podido leer la partida (%u bytes)\n", uTamano);
    Libera();
    m_bError = true;
    return 1;
  }
  m_uTamano = uTamano;
  m_pCursor = m_pBuffer.get();
  m_pFin = m_pCursor + uTamano;
  return 0;
}

// ---------------------------------------------------------------- writing

CStreamEscrituraMemoria::CStreamEscrituraMemoria(int32_t iTamInicial, int32_t iPaso) : m_iPaso(iPaso) {
  if (iPaso <= 0 || iTamInicial < 0) {
    GLOG("ERR: Stream de grabacion con tama\xF1o %d y paso %d\n", iTamInicial, iPaso);
    m_bError = true;
    return;
  }
  const size_t uTamInicial = static_cast<size_t>(iTamInicial);
  BloqueRetenido b = TomaBloqueRetenido(uTamInicial);
  // The new block is not zeroed; DameTamano, counted from the cursor, bounds what is ever saved.
  if (!b.p) b = {std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[uTamInicial]), uTamInicial};
  // The window stays empty, so a field write falls through to Escribe, which fails for lack of a
  // buffer.
  if (!b.p) return;
  m_pBuffer = std::move(b.p);
  m_uTamBloque = b.uTam;
  // The capacity is the size asked for even when the reused block is larger; the spare part is
  // taken later by Crece without allocating.
  m_uCapacidad = uTamInicial;
  m_pCursor = m_pBuffer.get();
  m_pFin = m_pCursor + uTamInicial;
}

CStreamEscrituraMemoria::~CStreamEscrituraMemoria() { DevuelveBloque({std::move(m_pBuffer), m_uTamBloque}); }

int32_t CStreamEscrituraMemoria::Lee(void*, int32_t) {
  ASSERTGLOG(false, "Lectura de un stream de escritura");
  m_bError = true;
  return 1;
}

int32_t CStreamEscrituraMemoria::Escribe(const void* pBuffer, int32_t n) {
  if (n < 0 || (n > 0 && !pBuffer) || !m_pBuffer) {
    m_bError = true;
    return 1;
  }
  const size_t un = static_cast<size_t>(n);
  if (un > static_cast<size_t>(m_pFin - m_pCursor) && Crece(un) != 0) return 1;
  if (un) std::memcpy(m_pCursor, pBuffer, un);
  m_pCursor += un;
  return 0;
}

int32_t CStreamEscrituraMemoria::Crece(size_t un) {
  const size_t paso = static_cast<size_t>(m_iPaso);
  // Growth ignores the room still free. With a step of 0x80000, 0x80000 bytes or fewer add one
  // step, while 0x80001 add two.
  const size_t crecimiento = un > paso ? paso * (un / paso + 1) : paso;
  const size_t nueva = m_uCapacidad + crecimiento;
  if (nueva > m_uTamBloque) {
    uint8_t* p = nueva <= TAM_MAXIMO ? new (std::nothrow) uint8_t[nueva] : nullptr;
    if (!p) {
      GLOG("ERR: Sin memoria para la partida (%zu bytes)\n", nueva);
      m_bError = true;
      return 1;
    }
    // The size is derived from the old buffer and the cursor, so it must be taken, and the bytes
    // copied, before reset frees that buffer.
    const size_t uUsados = DameTamano();
    if (uUsados) std::memcpy(p, m_pBuffer.get(), uUsados);
    m_pBuffer.reset(p);
    m_pCursor = p + uUsados;
    m_uTamBloque = nueva;
  }
  m_uCapacidad = nueva;
  m_pFin = m_pBuffer.get() + nueva;
  return 0;
}

int32_t CStreamEscrituraMemoria::GrabaEnFichero(CStream* pStream) {
  if (!pStream) return 1;
  if (m_bError) {
    GLOG("ERR: Partida incompleta: no se graba\n");
    return 1;
  }
  uint8_t cabecera[8];
  std::memcpy(cabecera, MAGIA, 4);
  const size_t uTamano = DameTamano();
  // Low byte first, whatever the machine: a size of 0x12345 is stored as 45 23 01 00, which
  // LeeU32LE reads back.
  for (int i = 0; i < 4; ++i) cabecera[4 + i] = static_cast<uint8_t>(uTamano >> (8 * i));
  const int32_t n = static_cast<int32_t>(uTamano);
  // CStream answers with the number of bytes moved, unlike the 0 or 1 of the memory streams. An
  // empty game writes the header alone, which CargaDeFichero accepts.
  if (pStream->Escribe(cabecera, 8) != 8 || (n && pStream->Escribe(m_pBuffer.get(), n) != n)) {
    GLOG("ERR: No se ha podido grabar la partida (%d bytes)\n", n);
    return 1;
  }
  return 0;
}
