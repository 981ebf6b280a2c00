/*
 * Keeps a heap record for each hardware buffer in two lists, static and stream, and hands out
 * plain pointers to them. Such a pointer holds until the buffer is released or the device is
 * initialised again or destroyed. Creation sizes, fills and starts a buffer before listing it, and
 * leaves m_pDueno null, so a manager that polls under its own address must set it on the record.
 * The polls then gather hardware notices into the records and report to each owner its own.
 */
#include "EngineSonido/SoundDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Base/Log.h"
#include "EngineSonido/SEDatosWave.h"
#include "EngineSonido/SEEstadisticasStatic.h"
#include "Platform/Clock.h"

namespace {

// Times the steps of a static buffer's creation into a timing record (when there is one).
class CronometroDispositivo {
 public:
  explicit CronometroDispositivo(TRegistroTiempos* r) : m_pRegistro(r), m_uInicio(platform::ticks_now()) {}
  // Charges the slot with the time since the previous mark and restarts the clock, so each call
  // must come right after the step it names. 500 ticks at 1000000 per second add 0.5 ms. Times are
  // added, so a slot marked twice holds the sum.
  void Marca(int slot) {
    if (!m_pRegistro) return;
    const uint64_t ahora = platform::ticks_now();
    m_pRegistro->m_fTiempos[slot] +=
        static_cast<float>(static_cast<double>(ahora - m_uInicio) * 1000.0 /
                           static_cast<double>(platform::ticks_per_second()));
    m_uInicio = ahora;
  }

 private:
  TRegistroTiempos* m_pRegistro;
  uint64_t m_uInicio;
};

// A loop from a middle point needs room for a second copy of its looped part: 1000 bytes looping
// from 400 take 1600. A whole loop keeps its exact size, since padding would sound as a gap at
// each turn. A sound played once is rounded up to 16 bytes, 1000 to 1008.
uint32_t TamBufferStatic(const SEDatosWave& w, bool loop) {
  if (loop && w.m_uInicioLoop != 0) return 2 * w.m_uTamDatos - w.m_uInicioLoop;
  if (loop) return w.m_uTamDatos;
  return (w.m_uTamDatos + 15u) & ~15u;
}

}  // namespace

// Each halving of the volume costs 1000 units: 1.0 gives 0, 0.5 gives -1000 and 0.25 gives -2000.
// Anything under 0.01 drops straight to the floor of -10000, and values above 1 count as 1.
int32_t VolumeToAttenuation(float volume) {
  if (!(volume >= 0.01f)) return -10000;  // also catches NaN
  volume = std::min(volume, 1.0f);
  const double a = std::trunc(1000.0 * std::log2(static_cast<double>(volume)));
  return static_cast<int32_t>(std::min(a, 0.0));
}

// Inverse of the above: -1000 gives 0.5. The floor of -10000 comes back as 1/1024, not as exactly
// 0.
float AttenuationToVolume(int32_t attenuation) {
  attenuation = std::clamp(attenuation, -10000, 0);
  return 1.0f / std::exp2(static_cast<float>(-attenuation) * 0.001f);
}

// The leading :: picks the free function; without it the member would call itself without end.
int32_t SoundDevice::VolumeToAttenuation(float volume) { return ::VolumeToAttenuation(volume); }
float SoundDevice::AttenuationToVolume(int32_t a) { return ::AttenuationToVolume(a); }

SoundDevice::SoundDevice() = default;
SoundDevice::~SoundDevice() { Libera(); }

// Destroys the records of both lists, so the DSBRecord pointers handed out earlier must not be
// used afterwards.
void SoundDevice::Libera() {
  if (m_bInicializado) m_Hardware.Shutdown();
  m_Static.clear();
  m_Stream.clear();
  m_bInicializado = false;
}

// A second call first drops the current buffers. If the hardware refuses, its code is returned and
// the device stays uninitialised, with the format fields already set.
int SoundDevice::Init(platform::Window* window, uint32_t rate, uint32_t bits, uint32_t channels) {
  Libera();
  const int r = m_Hardware.Init(window, rate, bits, channels);
  m_uFrecuencia = rate;
  m_uBits = bits;
  m_uCanales = channels;
  m_iFilaDump = 5;
  if (r != 0) return r;
  m_bInicializado = true;
  GLOG("INF: SoundDevice correctamente inicializado.\n");
  return 0;
}

DSBRecord* SoundDevice::CreateStaticBuffer(uint32_t /*canal*/, SEDatosWave* wave, int32_t id,
                                           float volume, float pan, float frequency, bool loop,
                                           uint32_t start, TRegistroTiempos* timing) {
  if (!m_bInicializado || !wave) return nullptr;
  CronometroDispositivo crono(timing);
  if (m_uFrecuencia < wave->m_uFrecuencia)
    GLOG("INF: Se ha tocado un sonido con frecuencia superior a la general.\n");
  auto rec = std::make_unique<DSBRecord>();
  rec->m_bLoop = loop ? 1 : 0;
  rec->m_pWave = wave;
  rec->m_iId = id;
  const uint32_t size = TamBufferStatic(*wave, loop);
  const bool subloop = loop && wave->m_uInicioLoop != 0;
  // A middle loop gives notice when the cursor enters the second copy, at the end of the data;
  // other sounds give it one sample block before the buffer's end. A padded size of 1008 with
  // 4-byte blocks puts it at 1004.
  const uint32_t notif = subloop ? wave->m_uTamDatos : size - wave->AlineamientoBloque();
  crono.Marca(TS_PREPARACION);
  // The data vector must hold at least m_uTamDatos bytes, because the copy below reads that many.
  // On failure the record is freed on return and never reaches the list.
  if (wave->m_Datos.size() < wave->m_uTamDatos || m_Hardware.CreateStatic(rec.get(), size, notif))
    return nullptr;
  crono.Marca(TS_CREA_BUFFER);

  uint32_t len = 0;
  uint8_t* p = m_Hardware.Lock(rec.get(), &len);
  std::memcpy(p, wave->m_Datos.data(), wave->m_uTamDatos);
  // In the other cases the bytes past the data become silence, which is 0x80 in unsigned 8-bit PCM
  // and 0 in 16-bit.
  if (subloop)  // a second copy of the loop behind the data, played until the poll jumps back
    std::memcpy(p + wave->m_uTamDatos, wave->m_Datos.data() + wave->m_uInicioLoop,
                wave->m_uTamDatos - wave->m_uInicioLoop);
  else
    std::memset(p + wave->m_uTamDatos, wave->m_uBitsPorMuestra == 8 ? 0x80 : 0,
                len - wave->m_uTamDatos);
  m_Hardware.Unlock(rec.get());
  if (subloop) m_Hardware.SetLoopStart(rec.get(), wave->m_uTamDatos);
  crono.Marca(TS_COPIA_PCM);

  // Neutral values are not sent, which relies on a new buffer starting with them. The rest is set
  // before playback so that the first samples already sound right.
  if (volume != 1.0f) SetVolume(rec.get(), volume);
  if (pan != 0.0f) SetPan(rec.get(), pan);
  if (frequency != 1.0f) SetFrequency(rec.get(), frequency);
  m_Hardware.PlayFrom(rec.get(), start);
  crono.Marca(TS_PLAY);
  // The list moves only the owning pointers when it grows, so the record's address stays valid for
  // the caller.
  m_Static.push_back(std::move(rec));
  crono.Marca(TS_INSERCION_LISTA);
  return m_Static.back().get();
}

DSBRecord* SoundDevice::CreateStreamBuffer(uint32_t /*kind*/, const SEDatosWave* format,
                                           const uint8_t* firstHalf, uint32_t size, int32_t id,
                                           float volume) {
  if (!m_bInicializado || !format || !firstHalf || size < 2) return nullptr;
  if (m_uFrecuencia != format->m_uFrecuencia)
    GLOG("INF: Se ha tocado un sonido con frecuencia diferente de la general.\n");
  auto rec = std::make_unique<DSBRecord>();
  // The buffer circles without end while its owner refills it. m_pWave stays null, so the
  // frequency calls and JumpToLoop do nothing useful on a stream: SetFrequency returns at once and
  // GetFrequency gives 0.
  rec->m_bLoop = 1;
  rec->m_iId = id;
  if (m_Hardware.CreateStream(rec.get(), *format, firstHalf, size)) return nullptr;
  SetVolume(rec.get(), volume);
  m_Hardware.Play(rec.get());
  m_Stream.push_back(std::move(rec));
  return m_Stream.back().get();
}

// Searches by address only, so a pointer no longer in the list is ignored without being read. The
// hardware part goes first because erase destroys the record.
void SoundDevice::Release(std::vector<std::unique_ptr<DSBRecord>>& lista, DSBRecord* rec) {
  auto it = std::find_if(lista.begin(), lista.end(), [rec](const auto& r) { return r.get() == rec; });
  if (it == lista.end()) return;
  m_Hardware.Release(rec);
  lista.erase(it);
}

void SoundDevice::ReleaseStaticBuffer(DSBRecord* rec) {
  if (Valido(rec)) Release(m_Static, rec);
}
void SoundDevice::ReleaseStreamBuffer(DSBRecord* rec) {
  if (Valido(rec)) Release(m_Stream, rec);
}

void SoundDevice::Stop(DSBRecord* rec) {
  if (Valido(rec)) m_Hardware.Stop(rec);
}
void SoundDevice::Resume(DSBRecord* rec) {
  if (Valido(rec)) m_Hardware.Play(rec);
}

void SoundDevice::SetVolume(DSBRecord* rec, float volume) {
  if (Valido(rec)) m_Hardware.SetAttenuation(rec, ::VolumeToAttenuation(volume));
}

void SoundDevice::SetPan(DSBRecord* rec, float pan) {
  if (!Valido(rec)) return;
  pan = std::clamp(pan, -1.0f, 1.0f);
  // The distance from the centre becomes an attenuation and the sign tells the side: 0.5 gives
  // 1000, -0.5 gives -1000, and the extremes give 10000 and -10000.
  const int32_t a = ::VolumeToAttenuation(1.0f - std::fabs(pan));
  m_Hardware.SetPan(rec, pan > 0 ? -a : a);
}

void SoundDevice::SetFrequency(DSBRecord* rec, float factor) {
  if (!Valido(rec) || !rec->m_pWave) return;
  // The factor applies to the wave's own rate, not to the current one: 22050 with 1.5 gives 33075.
  // A result outside the range leaves the buffer's frequency as it was.
  const double hz = static_cast<double>(rec->m_pWave->m_uFrecuencia) * factor;
  if (hz > 100.0 && hz < 100000.0) {
    const uint32_t f = static_cast<uint32_t>(hz);
    // Truncation can bring a value such as 100.5 down to 100, so the lower bound is tested again.
    if (f > 100) m_Hardware.SetFrequency(rec, f);
  }
}

void SoundDevice::SetPosition(DSBRecord* rec, uint32_t bytes) {
  if (Valido(rec)) m_Hardware.SetPosition(rec, bytes);
}
uint32_t SoundDevice::GetPosition(DSBRecord* rec) {
  return Valido(rec) ? m_Hardware.GetPosition(rec) : 0;
}
float SoundDevice::GetVolume(DSBRecord* rec) {
  return Valido(rec) ? ::AttenuationToVolume(m_Hardware.GetAttenuation(rec)) : 0.0f;
}

// Returns a middle loop from its second copy to the same point of the first. Whole loops need no
// jump, as the hardware wraps them. The loop start must lie below the data size, since their
// difference divides here.
void SoundDevice::JumpToLoop(DSBRecord* rec) {
  if (!Valido(rec) || !rec->m_bLoop || !rec->m_pWave || rec->m_pWave->m_uInicioLoop == 0) return;
  const SEDatosWave& w = *rec->m_pWave;
  const uint32_t p = m_Hardware.GetPosition(rec);
  const uint32_t tam = m_Hardware.Size(rec);
  const uint32_t largo = w.m_uTamDatos - w.m_uInicioLoop;
  // Same phase in the first copy of the loop; a cursor that wrapped counts from the buffer end.
  const uint32_t pasado = p >= w.m_uTamDatos ? p - w.m_uTamDatos : p + tam - w.m_uTamDatos;
  // With 1000 bytes of data, loop start 400 and buffer size 1600, a cursor at 1100 is 100 past the
  // data and moves to 500. One that wrapped to 50 is 650 past it, and 650 % 600 puts it at 450.
  m_Hardware.SetPosition(rec, w.m_uInicioLoop + pasado % largo);
}

void SoundDevice::PollStatic(const void* dueno, const int32_t** ids, uint32_t* count) {
  *ids = nullptr;
  *count = 0;
  if (!m_bInicializado) return;
  m_Hardware.GrowTables(CantidadStream(), CantidadStatic());
  if (m_Static.empty()) return;
  // Handles are assigned again on each poll, because a release shifts the later records to lower
  // indices.
  for (uint32_t i = 0; i < m_Static.size(); ++i) m_Hardware.SetStaticHandle(i, m_Static[i].get());
  const int32_t* recogidos = nullptr;
  uint32_t n = 0;
  m_Hardware.WaitStatic(CantidadStatic(), &recogidos, &n);  // into every record's m_uAvisos
  m_AvisosStatic.clear();
  for (auto& r : m_Static) {
    // Notices of other owners stay in their records until those owners poll.
    if (r->m_pDueno != dueno || r->m_uAvisos == 0) continue;
    r->m_uAvisos = 0;
    m_AvisosStatic.push_back(r->m_iId);
    JumpToLoop(r.get());
  }
  *ids = m_AvisosStatic.data();
  *count = static_cast<uint32_t>(m_AvisosStatic.size());
}

void SoundDevice::PollStream(const void* dueno, const int32_t** ids0, const int32_t** ids1,
                             const int32_t** ids2, uint32_t* count0, uint32_t* count1,
                             uint32_t* count2) {
  *ids0 = *ids1 = *ids2 = nullptr;
  *count0 = *count1 = *count2 = 0;
  if (!m_bInicializado) return;
  m_Hardware.GrowTables(CantidadStream(), CantidadStatic());
  // Each stream takes three consecutive handle slots: buffer k uses 3k to 3k + 2.
  for (uint32_t k = 0; k < m_Stream.size(); ++k) m_Hardware.SetStreamHandles(3 * k, m_Stream[k].get());
  const int32_t* recogidos[3];
  uint32_t n[3];
  m_Hardware.WaitStream(3 * CantidadStream(), recogidos, n);  // into every record's m_uAvisos
  for (auto& t : m_AvisosStream) t.clear();
  for (auto& r : m_Stream) {
    if (r->m_pDueno != dueno) continue;
    // Bit t of m_uAvisos sends the id to table t, so a value of 5 puts it in tables 0 and 2.
    for (int t = 0; t < 3; ++t)
      if (r->m_uAvisos & (1u << t)) m_AvisosStream[t].push_back(r->m_iId);
    r->m_uAvisos = 0;
  }
  *ids0 = m_AvisosStream[0].data();
  *ids1 = m_AvisosStream[1].data();
  *ids2 = m_AvisosStream[2].data();
  *count0 = static_cast<uint32_t>(m_AvisosStream[0].size());
  *count1 = static_cast<uint32_t>(m_AvisosStream[1].size());
  *count2 = static_cast<uint32_t>(m_AvisosStream[2].size());
}

// The locked length is left in m_uLockLen for the caller. UnlockStream needs the pointer stored
// here and does nothing without it.
uint8_t* SoundDevice::LockStream(DSBRecord* rec) {
  if (!Valido(rec)) return nullptr;
  rec->m_pLocked = m_Hardware.Lock(rec, &rec->m_uLockLen);
  return rec->m_pLocked;
}

void SoundDevice::UnlockStream(DSBRecord* rec) {
  if (!Valido(rec) || !rec->m_pLocked) return;
  m_Hardware.Unlock(rec);
  rec->m_pLocked = nullptr;
  rec->m_uLockLen = 0;
}

void SoundDevice::SetMasterVolume(float volume) {
  if (m_bInicializado) m_Hardware.SetMasterAttenuation(::VolumeToAttenuation(volume));
}
float SoundDevice::GetMasterVolume() {
  return m_bInicializado ? ::AttenuationToVolume(m_Hardware.GetMasterAttenuation()) : 0.0f;
}

void SoundDevice::SetAttenuation(DSBRecord* rec, int32_t attenuation) {
  if (Valido(rec)) m_Hardware.SetAttenuation(rec, attenuation);
}
// Silences the buffer without stopping it, so its position keeps advancing.
void SoundDevice::Mute(DSBRecord* rec) { SetAttenuation(rec, -10000); }
int32_t SoundDevice::GetAttenuation(DSBRecord* rec) {
  return Valido(rec) ? m_Hardware.GetAttenuation(rec) : 0;
}
// Undoes SetFrequency: 33075 over a wave of 22050 gives 1.5. A stream, or a wave with rate 0,
// gives the neutral 1.
float SoundDevice::GetFrequencyFactor(DSBRecord* rec) {
  if (!Valido(rec) || !rec->m_pWave || rec->m_pWave->m_uFrecuencia == 0) return 1.0f;
  return static_cast<float>(m_Hardware.GetFrequency(rec)) /
         static_cast<float>(rec->m_pWave->m_uFrecuencia);
}
uint32_t SoundDevice::GetFrequency(DSBRecord* rec) {
  return Valido(rec) && rec->m_pWave ? m_Hardware.GetFrequency(rec) : 0;
}
void SoundDevice::WriteAt(DSBRecord* rec, uint32_t offset, const uint8_t* data, uint32_t length) {
  if (Valido(rec) && data) m_Hardware.WriteAt(rec, offset, data, length);
}
bool SoundDevice::IsPlaying(DSBRecord* rec) { return Valido(rec) && m_Hardware.IsPlaying(rec); }
