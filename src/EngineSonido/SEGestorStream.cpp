/*
 * Streams WAV files from disk into looping device buffers, refilling one half while the other
 * plays. Play opens the file, sizes the buffer and has LlenaMitad produce the first half; after
 * that Update must run regularly, since the notifications it collects trigger the remaining
 * refills and stop finished one-shot files. Control by id or by name goes through a channel index
 * and the same per-channel methods. PausaTodo puts a copy of the channels on m_Pila, where Update
 * can still feed them, and ReanudaTodo restores the newest copy.
 */
#include "EngineSonido/SEGestorStream.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/ServiciosSonido.h"
#include "EngineSonido/SoundDevice.h"
#include "EngineSonido/WaveFile.h"

SEGestorStream::SEGestorStream() = default;
SEGestorStream::~SEGestorStream() { Libera(); }

void SEGestorStream::Libera() {
  // Must run while m_bInicializado is true, because ReanudaTodo does nothing otherwise and
  // ParaTodoYPausados would loop for ever on a filled m_Pila.
  if (m_bInicializado) ParaTodoYPausados();
  m_Canales.clear();
  m_bInicializado = false;
}

int SEGestorStream::Init(SoundDevice* device, SEGestorDatosSonido* datos, uint32_t channelCount) {
  Libera();
  if (channelCount == 0) return 1;
  m_pDevice = device;
  m_pDatos = datos;
  m_Canales.assign(channelCount, SECanalStream{});
  m_iFilaDump = 5;
  m_iSiguienteId = 1;
  m_uLecturasDisco = 0;
  m_bInicializado = true;
  return 0;
}

int32_t SEGestorStream::Play(const char* nombre, uint32_t loop, float volumen, uint32_t inicio) {
  if (!m_bInicializado || !nombre) return 0;
  auto libre = std::find_if(m_Canales.begin(), m_Canales.end(), [](const SECanalStream& c) { return !c.m_bEnUso; });
  if (libre == m_Canales.end() || SEChequeoProcesadorEnCurso()) return 0;
  if (std::strlen(nombre) > SE_LONG_MAX_NOMBRE) {
    GLOG("ERR: SEGestorStream: nombre de wav demasiado largo: %.40s...\n", nombre);
    return 0;
  }
  SECanalStream& c = *libre;
  const std::string ruta = (m_pDatos ? m_pDatos->DirectorioStream() : std::string()) + nombre;
  // A fresh file object: a snapshot may still hold the one this channel had before.
  c.m_pFichero = std::make_shared<WaveFile>();
  SEDatosWave formato;
  if (c.m_pFichero->Abre(ruta.c_str(), &formato) != 0) {
    c.m_pFichero.reset();
    return 0;
  }
  const bool bucle = (loop & 1u) != 0;
  if (inicio >= formato.m_uTamDatos) {
    if (!bucle) {
      c.m_pFichero.reset();
      return 0;
    }
    inicio %= formato.m_uTamDatos;
  }
  // Set after the checks above, so a file that cannot be opened leaves the channel free.
  c.m_bEnUso = 1;
  c.m_bLoop = bucle ? 1 : 0;
  c.m_iId = m_iSiguienteId;
  c.m_szNombre = nombre;
  if (++m_iSiguienteId == 0) m_iSiguienteId = 1;

  // Bytes per second brought up to a multiple of 1024: each half lasts at least one second.
  const uint32_t porSegundo = formato.m_uCanales * formato.m_uFrecuencia * formato.m_uBitsPorMuestra / 8;
  // For 44100 Hz, 16-bit stereo: 176400 bytes per second, doubled to 352800, rounded up to 354304
  // (173 * 2048), giving halves of 177152 bytes.
  c.m_uMitad = ((2 * porSegundo + 2047u) & ~2047u) / 2;
  c.m_uLeido = inicio;
  c.m_bPausado = 0;
  c.m_uTamDatos = formato.m_uTamDatos;
  c.m_uInicioLoop = formato.m_uInicioLoop;
  // Unsigned 8-bit PCM has its zero level at 0x80; 16-bit samples are signed and rest at 0.
  c.m_uSilencio = formato.m_uBitsPorMuestra == 8 ? 0x80 : 0;
  c.m_Formato = formato;
  // A one-shot file's end notification goes where its data ends in the buffer: the data that
  // is played starts at `inicio`.
  if (!bucle) c.m_Formato.m_uTamDatos -= inicio;

  c.m_pFichero->Situa(inicio);
  std::vector<uint8_t> primera(c.m_uMitad);
  // The other half is filled by RellenaBuffer, called from Update.
  LlenaMitad(c, primera.data());
  c.m_pDSB = m_pDevice ? m_pDevice->CreateStreamBuffer(8, &c.m_Formato, primera.data(), 2 * c.m_uMitad,
                                                       c.m_iId, volumen)
                       : nullptr;
  if (!c.m_pDSB) {
    c.m_bEnUso = 0;
    c.m_iId = 0;
    c.m_pFichero.reset();
    GLOG("ERR: ha habido alg\xFAn error al tocar el wav: %s en Stream\n", ruta.c_str());
    return 0;
  }
  c.m_pDSB->m_pDueno = this;
  return c.m_iId;
}

// Writes exactly one half whatever the file delivers, padding with silence. For a looping file
// m_uLeido never passes the data size; for a one-shot file it runs on past the end, which Update
// uses to tell when to stop.
void SEGestorStream::LlenaMitad(SECanalStream& c, uint8_t* mitad) {
  const uint32_t H = c.m_uMitad, S = c.m_uTamDatos;
  WaveFile& f = *c.m_pFichero;
  if (c.m_bLoop) {
    // The end of the data is followed directly by the loop, as often as the half needs it.
    uint32_t hecho = 0;
    while (hecho < H) {
      if (c.m_uLeido >= S) {
        f.Situa(c.m_uInicioLoop);
        c.m_uLeido = c.m_uInicioLoop;
      }
      // With 1000 bytes of data, a loop start of 200 and a half of 300, a position of 900 reads
      // 100 bytes, seeks to 200 and reads 200 more, ending at 400.
      const uint32_t n = std::min(H - hecho, S - c.m_uLeido);
      const int32_t r = f.Lee(mitad + hecho, static_cast<int32_t>(n));
      ++m_uLecturasDisco;
      if (r < static_cast<int32_t>(n)) std::memset(mitad + hecho + std::max(r, 0), c.m_uSilencio, n - std::max(r, 0));
      // Advances by n even after a short read, so a failing file yields silence instead of an
      // endless loop.
      hecho += n;
      c.m_uLeido += n;
    }
    return;
  }
  if (c.m_uLeido > S) {
    std::memset(mitad, c.m_uSilencio, H);
    c.m_uLeido += H;
    return;
  }
  const int32_t r = std::max(f.Lee(mitad, static_cast<int32_t>(H)), 0);
  ++m_uLecturasDisco;
  // Past the data is silence: past the file's data chunk, and past a sub-loop end that cut the
  // data short (the chunk's tail is never played).
  const uint32_t utiles = std::min<uint32_t>(static_cast<uint32_t>(r), S - c.m_uLeido);
  std::memset(mitad + utiles, c.m_uSilencio, H - utiles);
  c.m_uLeido += H;
}

// Takes a live channel or one inside a snapshot, as Update needs. Cierra is called explicitly
// because a channel left behind by PausaTodo may share the file object, which reset alone would
// then keep alive.
void SEGestorStream::Para(SECanalStream& c) {
  c.m_bEnUso = 0;
  if (m_pDevice) m_pDevice->ReleaseStreamBuffer(c.m_pDSB);
  c.m_pDSB = nullptr;
  if (c.m_pFichero) c.m_pFichero->Cierra();
  c.m_pFichero.reset();
}

// A miss gives CantCanales(), which EnUso rejects, so stopping, pausing or adjusting an unknown
// sound does nothing.
uint32_t SEGestorStream::BuscaId(int32_t id) const {
  for (uint32_t i = 0; i < m_Canales.size(); ++i)
    if (m_Canales[i].m_bEnUso && m_Canales[i].m_iId == id) return i;
  return CantCanales();
}

// The lowest channel wins when the same name is playing twice. A null name matches nothing.
uint32_t SEGestorStream::BuscaNombre(const char* nombre) const {
  for (uint32_t i = 0; nombre && i < m_Canales.size(); ++i)
    if (m_Canales[i].m_bEnUso && m_Canales[i].m_szNombre == nombre) return i;
  return CantCanales();
}

void SEGestorStream::ParaCanal(uint32_t i) {
  if (EnUso(i)) Para(m_Canales[i]);
}
void SEGestorStream::PausaCanal(uint32_t i) {
  if (!EnUso(i)) return;
  m_pDevice->Stop(m_Canales[i].m_pDSB);
  m_Canales[i].m_bPausado = 1;
}
void SEGestorStream::ReanudaCanal(uint32_t i) {
  if (!EnUso(i)) return;
  m_Canales[i].m_bPausado = 0;
  m_pDevice->Resume(m_Canales[i].m_pDSB);
}
void SEGestorStream::SetVolumenCanal(uint32_t i, float volumen) {
  if (EnUso(i)) m_pDevice->SetVolume(m_Canales[i].m_pDSB, volumen);
}

void SEGestorStream::Stop(int32_t id) { ParaCanal(BuscaId(id)); }
void SEGestorStream::StopNombre(const char* n) { ParaCanal(BuscaNombre(n)); }
void SEGestorStream::Pausa(int32_t id) { PausaCanal(BuscaId(id)); }
void SEGestorStream::PausaNombre(const char* n) { PausaCanal(BuscaNombre(n)); }
void SEGestorStream::Reanuda(int32_t id) { ReanudaCanal(BuscaId(id)); }
void SEGestorStream::ReanudaNombre(const char* n) { ReanudaCanal(BuscaNombre(n)); }
void SEGestorStream::SetVolumen(int32_t id, float v) { SetVolumenCanal(BuscaId(id), v); }
void SEGestorStream::SetVolumenNombre(const char* n, float v) { SetVolumenCanal(BuscaNombre(n), v); }
bool SEGestorStream::EstaSonando(int32_t id) const { return BuscaId(id) < CantCanales(); }
bool SEGestorStream::EstaSonandoNombre(const char* n) const { return BuscaNombre(n) < CantCanales(); }
bool SEGestorStream::EstaPausado(int32_t id) const {
  const uint32_t i = BuscaId(id);
  return i < CantCanales() && m_Canales[i].m_bPausado;
}
bool SEGestorStream::EstaPausadoNombre(const char* n) const {
  const uint32_t i = BuscaNombre(n);
  return i < CantCanales() && m_Canales[i].m_bPausado;
}

int32_t SEGestorStream::GetPosicion(int32_t id) {
  const uint32_t i = BuscaId(id);
  return i < CantCanales() ? m_Canales[i].m_pFichero->Posicion() : -1;
}

uint32_t SEGestorStream::Lee(uint32_t canal, void* buffer, uint32_t count) {
  if (EnUso(canal) && buffer)
    m_Canales[canal].m_pFichero->Lee(buffer, static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX)));
  return ++m_uLecturasDisco;
}

void SEGestorStream::RebobinaLoop(uint32_t canal) {
  if (EnUso(canal)) m_Canales[canal].m_pFichero->Situa(m_Canales[canal].m_uInicioLoop);
}

const SECanalStream* SEGestorStream::BuscaEnPausados(int32_t id) const {
  for (const auto& inst : m_Pila)
    for (const SECanalStream& c : inst)
      if (c.m_bEnUso && c.m_iId == id) return &c;
  return nullptr;
}

// A notification may concern a channel that PausaTodo has moved to a snapshot; without this search
// its half would still hold old data on resuming.
SECanalStream* SEGestorStream::BuscaParaAviso(int32_t id) {
  const uint32_t i = BuscaId(id);
  if (i < CantCanales()) return &m_Canales[i];
  return const_cast<SECanalStream*>(BuscaEnPausados(id));
}

void SEGestorStream::RellenaBuffer(int32_t id, bool segunda) {
  SECanalStream* c = BuscaParaAviso(id);
  if (!c) return;
  uint8_t* p = m_pDevice->LockStream(c->m_pDSB);
  if (!p) return;
  LlenaMitad(*c, p + (segunda ? c->m_uMitad : 0));
  m_pDevice->UnlockStream(c->m_pDSB);
}

void SEGestorStream::Update() {
  if (!m_bInicializado || !m_pDevice) return;
  const int32_t *ids0, *ids1, *ids2;
  uint32_t n0, n1, n2;
  m_pDevice->PollStream(this, &ids0, &ids1, &ids2, &n0, &n1, &n2);  // only this manager's buffers
  // Copies: stopping a channel below may release a buffer, never the device's tables, but the
  // loops must not depend on that.
  const std::vector<int32_t> inicio(ids0, ids0 + n0), mitad(ids1, ids1 + n1), fin(ids2, ids2 + n2);
  for (int32_t id : inicio) RellenaBuffer(id, true);   // the second half has just played
  for (int32_t id : mitad) RellenaBuffer(id, false);   // the first half has just played
  for (int32_t id : fin) {
    SECanalStream* c = BuscaParaAviso(id);
    // The buffer loops, so a long file passes its end position on earlier turns too and the
    // notification alone is not enough. With 1000 bytes of data and halves of 600, m_uLeido goes
    // 600, 1200, 1800 and the limit is 1600. The refills above come first so that m_uLeido is
    // current.
    if (c && !c->m_bLoop && c->m_uLeido >= c->m_uTamDatos + c->m_uMitad) Para(*c);
  }
}

void SEGestorStream::PausaTodo() {
  if (!m_bInicializado) return;
  // The copy takes over buffers and files. Live channels are merely marked free, without Para,
  // which would release what the snapshot needs.
  m_Pila.push_back(m_Canales);
  for (SECanalStream& c : m_Canales) {
    if (c.m_bEnUso && !c.m_bPausado) m_pDevice->Stop(c.m_pDSB);
    c.m_bEnUso = 0;
  }
}

void SEGestorStream::ReanudaTodo() {
  if (!m_bInicializado) return;
  // Ends what started since PausaTodo, whose buffers would be lost when m_Canales is replaced.
  // This happens even with no snapshot.
  ParaTodo();
  if (m_Pila.empty()) return;
  m_Canales = std::move(m_Pila.back());
  m_Pila.pop_back();
  for (SECanalStream& c : m_Canales)
    if (c.m_bEnUso && !c.m_bPausado) m_pDevice->Resume(c.m_pDSB);
}

void SEGestorStream::ParaTodo() {
  // Channels not in use must be skipped: after PausaTodo they still hold pointers to buffers that
  // belong to a snapshot.
  for (SECanalStream& c : m_Canales)
    if (c.m_bEnUso) Para(c);
}

void SEGestorStream::ParaTodoYPausados() {
  // Each turn restores one snapshot so that the next ParaTodo can release it.
  while (!m_Pila.empty()) {
    ParaTodo();
    ReanudaTodo();
  }
  ParaTodo();
}
