#pragma once
// The audio output: the mixer of AudioMixer.h driven by a backend.
//
//   sdl    - SDL audio: SDL's thread calls the mixer for a real card; under SDL's dummy driver
//            (no card) a thread of the device's own mixes at the same pace and stops at once.
//   clock  - no output at all; pump() advances every play cursor by the time elapsed.
//   manual - no output and no time; advance() mixes exactly the frames asked for (tests).
//
// The output is always signed 16-bit stereo at the rate given to open().
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/AudioMixer.h"

namespace platform {

enum class AudioBackend { sdl, clock, manual };

// The backend that code without its own choice (the sound device) opens; sdl by default.
void set_default_audio_backend(AudioBackend backend);
AudioBackend default_audio_backend();

class AudioDevice {
 public:
  // Null (reason in last_error()) when the backend cannot start or the format is not
  // 16-bit stereo at 100..100000 Hz.
  static std::unique_ptr<AudioDevice> open(AudioBackend backend, std::uint32_t rate,
                                           std::uint16_t bits, std::uint16_t channels);
  static const std::string& last_error();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioMixer& mixer() { return m_mixer; }
  AudioBackend backend() const { return m_backend; }
  std::uint32_t rate() const { return m_mixer.output_rate(); }

  // Clock backend: mixes what is due since the last pump (at most one second). Others: nothing.
  void pump();
  // Manual backend: mixes `frames` stereo frames and returns them (valid until the next call).
  std::span<const std::int16_t> advance(std::uint32_t frames);

  struct Sdl;

 private:
  AudioDevice(AudioBackend backend, std::uint32_t rate);

  AudioBackend m_backend;
  AudioMixer m_mixer;
  std::unique_ptr<Sdl> m_sdl;
  std::uint64_t m_start_ticks = 0;
  std::uint64_t m_frames_mixed = 0;
  std::vector<std::int16_t> m_scratch;
};

}  // namespace platform
