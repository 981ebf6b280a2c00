#pragma once
// The software mixer that stands in for the sound card's secondary buffers.
//
// An AudioBuffer is one voice: PCM bytes in its own format, played at its own frequency, volume
// and pan into the mixer's output (signed 16-bit stereo at the output rate). Volume and pan keep
// the hardware units: attenuation in hundredths of a decibel (-10000 silence .. 0) and pan in
// hundredths of a decibel of the opposite side (-10000 left only .. +10000 right only).
//
// Notification positions never call back: when the play cursor reaches one, its bit is set and
// the game collects the bits once per frame (take_notifications). The mixing thread only mixes.
// Every member is safe to call from the game thread while another thread mixes.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

struct AudioFormat {
  std::uint32_t rate = 22050;  // samples per second
  std::uint16_t bits = 16;     // 8 (unsigned) or 16 (signed)
  std::uint16_t channels = 2;  // 1 or 2
  std::uint32_t block_align() const { return (bits / 8u) * channels; }
  bool valid() const;
};

constexpr std::int32_t kAttenuationSilent = -10000;
constexpr std::int32_t kPanLeft = -10000;
constexpr std::int32_t kPanRight = 10000;
constexpr std::uint32_t kMinFrequency = 100;
constexpr std::uint32_t kMaxFrequency = 100000;
constexpr std::size_t kMaxNotifications = 32;

// Linear gain in Q15 (32768 = unity) for an attenuation in hundredths of a decibel.
std::int32_t attenuation_to_gain_q15(std::int32_t attenuation);

class AudioMixer;

class AudioBuffer {
 public:
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  const AudioFormat& format() const { return m_format; }
  std::uint32_t size() const { return m_size; }

  // The whole buffer for writing; the mixer waits until unlock(). Lock and unlock on one thread.
  std::span<std::uint8_t> lock();
  void unlock();
  // Copies bytes in at an offset; false when they do not fit.
  bool write(std::uint32_t offset, std::span<const std::uint8_t> bytes);

  void play(bool looping);
  void stop();
  bool playing() const;
  bool looping() const;

  // Byte position of the play cursor (rounded down to a sample frame when set).
  void set_position(std::uint32_t bytes);
  std::uint32_t position() const;

  // Frequency in Hz; values outside [kMinFrequency, kMaxFrequency] are refused.
  bool set_frequency(std::uint32_t hz);
  std::uint32_t frequency() const;
  void set_attenuation(std::int32_t hundredths_db);  // clamped to [-10000, 0]
  std::int32_t attenuation() const;
  void set_pan(std::int32_t pan);  // clamped to [-10000, 10000]
  std::int32_t pan() const;

  // Where a looping buffer goes on from when it reaches its end (0 by default).
  void set_loop_start(std::uint32_t bytes);

  // Byte offsets that set a flag when the cursor reaches them; false for more than
  // kMaxNotifications or an offset outside the buffer (nothing is changed then).
  bool set_notifications(std::span<const std::uint32_t> offsets);
  // Bit i set: offset i was reached since the last call. The bits are cleared.
  std::uint32_t take_notifications();

 private:
  friend class AudioMixer;
  AudioBuffer(AudioMixer& mixer, const AudioFormat& format, std::uint32_t bytes);

  // Mixing thread, under the mixer's lock.
  void mix_into(std::int32_t* acc, std::uint32_t frames, std::uint32_t out_rate);
  template <typename Sample>
  void mix_span(std::int32_t* acc, std::uint32_t n, std::uint64_t step);
  void mix_span_s16_stereo_unit(std::int32_t* acc, std::uint32_t n);
  void fire_between(std::uint32_t first_frame, std::uint32_t last_frame);
  std::uint32_t next_event_frame(std::uint32_t frame) const;
  std::uint32_t frames_total() const { return size() / m_format.block_align(); }
  void update_gains();

  AudioMixer& m_mixer;
  AudioFormat m_format;
  // 16-bit words so that 16-bit samples are read as what they are; 8-bit data uses the bytes.
  std::vector<std::int16_t> m_store;
  std::uint32_t m_size;
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(m_store.data()); }
  std::uint64_t m_pos = 0;  // 32.32 fixed-point frame position
  std::uint32_t m_frequency;
  std::int32_t m_attenuation = 0;
  std::int32_t m_pan = 0;
  std::int32_t m_gain_left = 32768;
  std::int32_t m_gain_right = 32768;
  std::uint32_t m_loop_start_frame = 0;
  bool m_playing = false;
  bool m_looping = false;
  bool m_fresh = false;  // reached the cursor's frame by starting, not by moving
  std::vector<std::uint32_t> m_notify_frames;
  std::uint32_t m_notified = 0;
};

class AudioMixer {
 public:
  explicit AudioMixer(std::uint32_t out_rate = 22050);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  std::uint32_t output_rate() const { return m_out_rate; }

  // A new stopped, silent-filled buffer owned by the mixer; null for a bad format or size 0.
  AudioBuffer* create_buffer(const AudioFormat& format, std::uint32_t bytes);
  void release_buffer(AudioBuffer* buffer);
  std::size_t buffer_count() const;

  void set_master_attenuation(std::int32_t hundredths_db);
  std::int32_t master_attenuation() const;

  // Mixes out.size() / 2 stereo frames of every playing buffer into out, advancing their cursors.
  void mix(std::span<std::int16_t> out);

 private:
  friend class AudioBuffer;
  std::recursive_mutex& lock_mutex() const { return m_mutex; }

  std::uint32_t m_out_rate;
  mutable std::recursive_mutex m_mutex;
  std::vector<std::unique_ptr<AudioBuffer>> m_buffers;
  std::vector<std::int32_t> m_acc;
  std::int32_t m_master_attenuation = 0;
  std::int32_t m_master_gain = 32768;
};

}  // namespace platform
