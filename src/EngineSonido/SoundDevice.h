#pragma once
// The sound device: creates one hardware buffer per playing sound, converts the engine's linear
// volume, pan and frequency factors into hardware units and collects, once per frame, which
// buffers reached a notification position. Every operation of an uninitialised device does
// nothing and returns null, 0 or false, so that the game runs silent. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "EngineSonido/HardwareSound_wnd.h"

struct SEDatosWave;
struct TRegistroTiempos;
class GEContextoGrafico;

namespace platform {
class AudioBuffer;
}

// One hardware buffer, owned by the device's lists until released.
struct DSBRecord {
  uint8_t m_bLoop = 0;               // static: the sound's loop flag; stream: always set
  SEDatosWave* m_pWave = nullptr;    // the static buffer's wave (not owned); null for a stream
  int32_t m_iId = 0;                 // the manager's sound id, reported by the polls
  uint32_t m_uLockLen = 0;           // whole-buffer lock of a stream between Lock and Unlock
  uint8_t* m_pLocked = nullptr;
  platform::AudioBuffer* m_pBuffer = nullptr;
  const void* m_pDueno = nullptr;    // whose polls report this buffer: its manager, or null
  uint32_t m_uAvisos = 0;            // notifications collected, not yet reported to the owner
};

class SoundDevice {
 public:
  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  int Init(platform::Window* window, uint32_t rate, uint32_t bits, uint32_t channels);
  bool EstaInicializado() const { return m_bInicializado; }

  // Creates, fills and starts a static buffer; null when it cannot be made. `timing` may be null.
  DSBRecord* CreateStaticBuffer(uint32_t canal, SEDatosWave* wave, int32_t id, float volume,
                                float pan, float frequency, bool loop, uint32_t start,
                                TRegistroTiempos* timing);
  // A looping stream buffer of `size` bytes in the wave's PCM format, its first half copied from
  // firstHalf (size / 2 bytes).
  DSBRecord* CreateStreamBuffer(uint32_t kind, const SEDatosWave* format, const uint8_t* firstHalf,
                                uint32_t size, int32_t id, float volume);
  void ReleaseStaticBuffer(DSBRecord* rec);
  void ReleaseStreamBuffer(DSBRecord* rec);

  void Stop(DSBRecord* rec);
  void Resume(DSBRecord* rec);
  void SetVolume(DSBRecord* rec, float volume);
  void SetPan(DSBRecord* rec, float pan);
  void SetFrequency(DSBRecord* rec, float factor);
  void SetPosition(DSBRecord* rec, uint32_t bytes);
  uint32_t GetPosition(DSBRecord* rec);
  float GetVolume(DSBRecord* rec);

  // Ids of the owner's buffers (m_pDueno == dueno) that reached a notification since its last
  // poll; the tables stay valid until the next poll. Each poll collects the notifications of every
  // buffer and keeps the others' for their owners, so that managers sharing the device (the sound
  // test's beside the program's) never take each other's, nor mistake an id of the other's for
  // one of their own.
  void PollStatic(const void* dueno, const int32_t** ids, uint32_t* count);
  void PollStream(const void* dueno, const int32_t** ids0, const int32_t** ids1,
                  const int32_t** ids2, uint32_t* count0, uint32_t* count1, uint32_t* count2);
  void PollStatic(const int32_t** ids, uint32_t* count) { PollStatic(nullptr, ids, count); }
  void PollStream(const int32_t** ids0, const int32_t** ids1, const int32_t** ids2,
                  uint32_t* count0, uint32_t* count1, uint32_t* count2) {
    PollStream(nullptr, ids0, ids1, ids2, count0, count1, count2);
  }

  uint8_t* LockStream(DSBRecord* rec);
  void UnlockStream(DSBRecord* rec);

  void SetMasterVolume(float volume);
  float GetMasterVolume();

  static int32_t VolumeToAttenuation(float volume);
  static float AttenuationToVolume(int32_t attenuation);

  void SetAttenuation(DSBRecord* rec, int32_t attenuation);
  void Mute(DSBRecord* rec);
  int32_t GetAttenuation(DSBRecord* rec);
  float GetFrequencyFactor(DSBRecord* rec);
  uint32_t GetFrequency(DSBRecord* rec);
  void WriteAt(DSBRecord* rec, uint32_t offset, const uint8_t* data, uint32_t length);
  bool IsPlaying(DSBRecord* rec);
  void JumpToLoop(DSBRecord* rec);

  // The device line of the developer overlay; returns the row below it.
  int Dump(GEContextoGrafico* context);

  uint32_t CantidadStatic() const { return static_cast<uint32_t>(m_Static.size()); }
  uint32_t CantidadStream() const { return static_cast<uint32_t>(m_Stream.size()); }
  int32_t m_iFilaDump = 0;

  HardwareSound& Hardware() { return m_Hardware; }

 private:
  void Libera();
  void Release(std::vector<std::unique_ptr<DSBRecord>>& lista, DSBRecord* rec);
  bool Valido(DSBRecord* rec) const { return m_bInicializado && rec != nullptr; }

  bool m_bInicializado = false;
  HardwareSound m_Hardware;
  std::vector<std::unique_ptr<DSBRecord>> m_Static;  // creation order
  std::vector<std::unique_ptr<DSBRecord>> m_Stream;
  uint32_t m_uFrecuencia = 0, m_uBits = 0, m_uCanales = 0;
  std::vector<int32_t> m_AvisosStatic, m_AvisosStream[3];  // the polls' id tables
};

int32_t VolumeToAttenuation(float volume);
float AttenuationToVolume(int32_t attenuation);
