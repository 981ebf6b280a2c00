#pragma once
// The hardware layer of the sound device: the only code that talks to the audio output.
//
// Each buffer's notification positions raise flags in the platform mixer; the polls collect them
// once per frame (never blocking) into id tables that stay valid until the next poll.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class AudioDevice;
class AudioBuffer;
class Window;
}  // namespace platform

struct DSBRecord;
struct SEDatosWave;

// Results of the hardware calls (the DirectSound error numbers are kept).
enum : int32_t {
  DS_OK = 0,
  DSERR_ALLOCATED = static_cast<int32_t>(0x8878000A),
  DSERR_INVALIDPARAM = static_cast<int32_t>(0x80070057),
  DSERR_NODRIVER = static_cast<int32_t>(0x88780078),
  DSERR_OUTOFMEMORY = static_cast<int32_t>(0x8007000E),
  DSERR_BADFORMAT = static_cast<int32_t>(0x88780064),
  DSERR_INVALIDCALL = static_cast<int32_t>(0x88780032),
};

// Function numbers for the error log.
enum EFuncionSonido : int {
  FS_DIRECTSOUNDCREATE,
  FS_SETCOOPERATIVELEVEL,
  FS_PLAY,
  FS_LOCK,
  FS_UNLOCK,
  FS_CREATESOUNDBUFFER,
  FS_GETCAPS,
  FS_SETFORMAT,
  FS_GETSTATUS,
  FS_QUERYINTERFACE,
  FS_CREATEEVENT,
  FS_SETNOTIFICATIONPOSITIONS,
  FS_RELEASE,
  FS_STOP,
  FS_GETVOLUME,
  FS_SETVOLUME,
  FS_SETCURRENTPOSITION,
  FS_GETCURRENTPOSITION,
  FS_SETPAN,
  FS_CLOSEHANDLE,
};

class HardwareSound {
 public:
  HardwareSound();
  ~HardwareSound();

  // 0 on success, 1 on failure (logged). The window may be null.
  int Init(platform::Window* window, uint32_t rate, uint32_t bits, uint32_t channels);
  void Shutdown();
  bool EstaInicializado() const { return m_bInicializado; }

  // A static buffer of `size` bytes in the record's wave format with its one notification at
  // `notificacion`; a stream buffer of `size` bytes with notifications at 0, size/2 and the data
  // end. 0 or the failure code of CheckResult.
  int CreateStatic(DSBRecord* rec, uint32_t size, uint32_t notificacion);
  int CreateStream(DSBRecord* rec, const SEDatosWave& format, const uint8_t* firstHalf,
                   uint32_t size);
  void Release(DSBRecord* rec);

  void PlayFrom(DSBRecord* rec, uint32_t start);
  void Play(DSBRecord* rec);
  void Stop(DSBRecord* rec);
  void SetAttenuation(DSBRecord* rec, int32_t attenuation);
  int32_t GetAttenuation(DSBRecord* rec) const;
  void SetPan(DSBRecord* rec, int32_t pan);
  bool SetFrequency(DSBRecord* rec, uint32_t hz);
  uint32_t GetFrequency(DSBRecord* rec) const;
  void SetPosition(DSBRecord* rec, uint32_t bytes);
  uint32_t GetPosition(DSBRecord* rec);
  bool IsPlaying(DSBRecord* rec) const;
  uint8_t* Lock(DSBRecord* rec, uint32_t* length);
  void Unlock(DSBRecord* rec);
  bool WriteAt(DSBRecord* rec, uint32_t offset, const uint8_t* data, uint32_t length);
  uint32_t Size(DSBRecord* rec) const;
  // Where a looping buffer goes on from at its end, instead of its start.
  void SetLoopStart(DSBRecord* rec, uint32_t bytes);
  void SetMasterAttenuation(int32_t attenuation);
  int32_t GetMasterAttenuation() const;

  // Table capacity grows to the larger count (never shrinks).
  void GrowTables(uint32_t streamCount, uint32_t staticCount);
  uint32_t Capacidad() const { return m_uCapacidad; }
  void SetStreamHandles(uint32_t index, DSBRecord* rec);
  void SetStaticHandle(uint32_t index, DSBRecord* rec);
  // Collects the flags of the first handleCount handles into the id tables, and adds them to each
  // record's m_uAvisos for the device to report to the record's owner.
  void WaitStream(uint32_t handleCount, const int32_t* ids[3], uint32_t counts[3]);
  void WaitStatic(uint32_t handleCount, const int32_t** ids, uint32_t* count);

  void DumpCaps();

  // 0 when the call succeeded, 1 when it failed (logged with the names of result and function).
  static int CheckResult(int32_t result, int function, bool duringInit, bool successIsNonZero);

  // The output (tests drive the manual backend through it); null when not initialised.
  platform::AudioDevice* Salida() { return m_pSalida.get(); }

 private:
  bool m_bInicializado = false;
  std::unique_ptr<platform::AudioDevice> m_pSalida;
  uint32_t m_uCapacidad = 0;
  std::vector<DSBRecord*> m_Registros;
  std::vector<int32_t> m_Ids[3];
};
