#include "Platform/AudioDevice.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "Platform/Clock.h"
#include "Platform/detail/SdlWindow.h"

namespace platform {

namespace {
std::string g_last_error;
AudioBackend g_default_backend = AudioBackend::sdl;
constexpr Uint16 kSdlFrames = 1024;
}  // namespace

void set_default_audio_backend(AudioBackend backend) { g_default_backend = backend; }
AudioBackend default_audio_backend() { return g_default_backend; }

// SDL's dummy driver plays nothing and its thread sleeps a whole buffer between two calls of the
// mixer, so that closing it waits up to that long (46 ms and more at 22050 Hz). Under it the device
// mixes on a thread of its own at the same pace instead, waiting on a condition that a close
// signals: the close returns at once.
class SilentOutput {
 public:
  SilentOutput(AudioMixer& mixer, std::uint32_t frames) : m_thread([this, &mixer, frames] { run(mixer, frames); }) {}
  ~SilentOutput() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }

 private:
  void run(AudioMixer& mixer, std::uint32_t frames) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
        static_cast<double>(frames) / static_cast<double>(mixer.output_rate())));
    std::vector<std::int16_t> buffer(2 * static_cast<std::size_t>(frames));
    auto next = Clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
      lock.unlock();
      mixer.mix(buffer);
      lock.lock();
      // The buffer's time after the last one; a thread that fell behind starts afresh from now.
      next = std::max(next + period, Clock::now() - period);
      m_wake.wait_until(lock, next, [this] { return m_stop; });
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  std::thread m_thread;  // last: it starts once the rest is built
};

struct AudioDevice::Sdl {
  SDL_AudioDeviceID id = 0;
  std::unique_ptr<SilentOutput> silent;

  static void callback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->mix({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 2});
  }

  bool open(AudioMixer& mixer) {
    if (!sdl_acquire(SDL_INIT_AUDIO)) {
      g_last_error = SDL_GetError();
      return false;
    }
    if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::strcmp(driver, "dummy") == 0) {
      silent = std::make_unique<SilentOutput>(mixer, kSdlFrames);
      return true;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(mixer.output_rate());
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kSdlFrames;
    want.callback = &Sdl::callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the card's format
    if (id == 0) {
      g_last_error = SDL_GetError();
      sdl_release(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(id, 0);
    return true;
  }

  ~Sdl() {
    if (silent) {
      silent.reset();
      sdl_release(SDL_INIT_AUDIO);
      return;
    }
    if (id == 0) return;
    SDL_CloseAudioDevice(id);
    sdl_release(SDL_INIT_AUDIO);
  }
};

const std::string& AudioDevice::last_error() { return g_last_error; }

AudioDevice::AudioDevice(AudioBackend backend, std::uint32_t rate)
    : m_backend(backend), m_mixer(rate), m_start_ticks(ticks_now()) {}

AudioDevice::~AudioDevice() { m_sdl.reset(); }  // the mixing thread stops before the mixer goes

std::unique_ptr<AudioDevice> AudioDevice::open(AudioBackend backend, std::uint32_t rate,
                                               std::uint16_t bits, std::uint16_t channels) {
  if (bits != 16 || channels != 2 || rate < kMinFrequency || rate > kMaxFrequency) {
    g_last_error = "unsupported output format";
    return nullptr;
  }
  std::unique_ptr<AudioDevice> dev(new AudioDevice(backend, rate));
  if (backend == AudioBackend::sdl) {
    dev->m_sdl = std::make_unique<Sdl>();
    if (!dev->m_sdl->open(dev->m_mixer)) {
      dev->m_sdl.reset();
      return nullptr;
    }
  }
  return dev;
}

void AudioDevice::pump() {
  if (m_backend != AudioBackend::clock) return;
  const std::uint64_t elapsed = ticks_now() - m_start_ticks;
  const std::uint64_t due = elapsed / ticks_per_second() * rate() +
                            elapsed % ticks_per_second() * rate() / ticks_per_second();
  std::uint64_t frames = due - std::min(due, m_frames_mixed);
  m_frames_mixed = due;
  frames = std::min<std::uint64_t>(frames, rate());
  m_scratch.resize(2 * static_cast<std::size_t>(frames));
  m_mixer.mix(m_scratch);
}

std::span<const std::int16_t> AudioDevice::advance(std::uint32_t frames) {
  if (m_backend != AudioBackend::manual) return {};
  m_scratch.resize(2 * static_cast<std::size_t>(frames));
  m_mixer.mix(m_scratch);
  return m_scratch;
}

}  // namespace platform
