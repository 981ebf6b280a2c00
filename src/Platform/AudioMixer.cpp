/*
 * Sums playing voices of differing formats and rates into one block of 16-bit stereo.
 * AudioMixer::mix holds the mutex for the whole block, clears a 32-bit accumulator, lets each
 * playing buffer add itself through mix_into, then applies the master gain and clips to 16 bits.
 * mix_into works in stretches that end at the next notification or the buffer's end, so flags,
 * stopping and loop wraps are handled between the inner loops, not inside them. Buffers have no
 * lock of their own: their setters take the mixer's mutex, so a change lands between two blocks.
 */
#include "Platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
// One whole frame in the 32.32 cursor format: the step of a buffer whose frequency equals the
// output rate.
constexpr std::uint64_t kUnitStep = 1ull << 32;

// Sample readers by format: left and right as signed 16-bit values.
struct Pcm16Stereo {
  static void get(const std::int16_t* w, const std::uint8_t*, std::uint32_t f, std::int32_t& l,
                  std::int32_t& r) {
    l = w[2u * f];
    r = w[2u * f + 1];
  }
};
struct Pcm16Mono {
  static void get(const std::int16_t* w, const std::uint8_t*, std::uint32_t f, std::int32_t& l,
                  std::int32_t& r) {
    l = r = w[f];
  }
};
// Unsigned 8-bit samples centre on 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
struct Pcm8Stereo {
  static void get(const std::int16_t*, const std::uint8_t* d, std::uint32_t f, std::int32_t& l,
                  std::int32_t& r) {
    l = (static_cast<std::int32_t>(d[2u * f]) - 128) * 256;
    r = (static_cast<std::int32_t>(d[2u * f + 1]) - 128) * 256;
  }
};
struct Pcm8Mono {
  static void get(const std::int16_t*, const std::uint8_t* d, std::uint32_t f, std::int32_t& l,
                  std::int32_t& r) {
    l = r = (static_cast<std::int32_t>(d[f]) - 128) * 256;
  }
};

// Hot loops get an AVX2 copy picked at load time where the processor has it. Not under
// ThreadSanitizer: the picking runs before its runtime is up and would fault.
#if defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_THREAD__)
#define VELTA_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VELTA_CLONES
#endif

// Adds n frames scaled by Q15 gains. The largest product, -32768 * -32768 or its negative, is 2^30
// in size and fits in 32 bits. acc and s must not overlap, as __restrict promises the compiler.
VELTA_CLONES void mix_s16_stereo(std::int32_t* __restrict acc, const std::int16_t* __restrict s,
                                 std::size_t n, std::int32_t gl, std::int32_t gr) {
  for (std::size_t i = 0; i < n; ++i) {  // a 64-bit index keeps 2 * i affine for the vectoriser
    acc[2 * i] += (s[2 * i] * gl) >> 15;
    acc[2 * i + 1] += (s[2 * i + 1] * gr) >> 15;
  }
}

// n counts samples, not frames, so a stereo caller passes twice its frame count.
VELTA_CLONES void saturate(const std::int32_t* __restrict acc, std::int16_t* __restrict dst,
                           std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t v = acc[i];
    dst[i] = static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
  }
}

std::int16_t clamp16(std::int64_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
}

}  // namespace

bool AudioFormat::valid() const {
  // Buffers rely on these limits: block_align() comes out as 1, 2 or 4, so it can be used as a
  // divisor.
  return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) && rate >= kMinFrequency &&
         rate <= kMaxFrequency;
}

// 2000 units are a factor of ten: -2000 gives 3277 and -600 gives 16423. Both ends return early,
// so silence is exactly 0 and full volume exactly 32768, the value mix() tests for.
std::int32_t attenuation_to_gain_q15(std::int32_t attenuation) {
  if (attenuation <= kAttenuationSilent) return 0;
  if (attenuation >= 0) return 32768;
  return static_cast<std::int32_t>(std::lround(std::pow(10.0, attenuation / 2000.0) * 32768.0));
}

// ---- AudioBuffer -------------------------------------------------------------------------------

AudioBuffer::AudioBuffer(AudioMixer& mixer, const AudioFormat& format, std::uint32_t bytes)
    : m_mixer(mixer),
      m_format(format),
      m_store((static_cast<std::size_t>(bytes) + 1) / 2),
      m_size(bytes),
      m_frequency(format.rate) {
  // Silence is the midpoint 0x80 for unsigned 8-bit data and 0 for signed 16-bit data.
  std::memset(this->bytes(), format.bits == 8 ? 0x80 : 0, bytes);
}

std::span<std::uint8_t> AudioBuffer::lock() {
  // The mutex stays held after the return, until unlock(). Being recursive, it lets the same
  // thread still call write() or set_position() in between; each lock() needs its own unlock().
  m_mixer.lock_mutex().lock();
  return {bytes(), m_size};
}

void AudioBuffer::unlock() { m_mixer.lock_mutex().unlock(); }

bool AudioBuffer::write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  Lock lock(m_mixer.lock_mutex());
  // Subtracting from m_size avoids the overflow that offset + size could have. With 100 bytes, 20
  // more at offset 90 are refused because 20 > 10.
  if (offset > m_size || bytes.size() > m_size - offset) return false;
  if (!bytes.empty()) std::memcpy(this->bytes() + offset, bytes.data(), bytes.size());
  return true;
}

void AudioBuffer::play(bool looping) {
  Lock lock(m_mixer.lock_mutex());
  m_looping = looping;
  // A start from rest marks the cursor's own frame as just reached, for mix_into to fire. On a
  // voice already playing only the loop flag changes. The cursor is not rewound, so a stopped
  // voice resumes where it was.
  if (!m_playing) m_fresh = true;
  m_playing = true;
}

void AudioBuffer::stop() {
  Lock lock(m_mixer.lock_mutex());
  m_playing = false;
}

bool AudioBuffer::playing() const {
  Lock lock(m_mixer.lock_mutex());
  return m_playing;
}

bool AudioBuffer::looping() const {
  Lock lock(m_mixer.lock_mutex());
  return m_looping;
}

void AudioBuffer::set_position(std::uint32_t bytes) {
  Lock lock(m_mixer.lock_mutex());
  // With 4-byte frames, byte 10 becomes frame 2, which position() reports as 8. Offsets past the
  // end land on the last frame, which exists because create_buffer demands at least one.
  std::uint32_t frame = std::min(bytes / m_format.block_align(), frames_total() - 1);
  m_pos = static_cast<std::uint64_t>(frame) << 32;
}

std::uint32_t AudioBuffer::position() const {
  Lock lock(m_mixer.lock_mutex());
  return static_cast<std::uint32_t>(m_pos >> 32) * m_format.block_align();
}

bool AudioBuffer::set_frequency(std::uint32_t hz) {
  if (hz < kMinFrequency || hz > kMaxFrequency) return false;
  Lock lock(m_mixer.lock_mutex());
  // The cursor counts source frames, so it keeps its place; mix_into derives the new step on its
  // next call.
  m_frequency = hz;
  return true;
}

std::uint32_t AudioBuffer::frequency() const {
  Lock lock(m_mixer.lock_mutex());
  return m_frequency;
}

void AudioBuffer::set_attenuation(std::int32_t hundredths_db) {
  Lock lock(m_mixer.lock_mutex());
  m_attenuation = std::clamp(hundredths_db, kAttenuationSilent, 0);
  update_gains();
}

std::int32_t AudioBuffer::attenuation() const {
  Lock lock(m_mixer.lock_mutex());
  return m_attenuation;
}

void AudioBuffer::set_pan(std::int32_t pan) {
  Lock lock(m_mixer.lock_mutex());
  m_pan = std::clamp(pan, kPanLeft, kPanRight);
  update_gains();
}

std::int32_t AudioBuffer::pan() const {
  Lock lock(m_mixer.lock_mutex());
  return m_pan;
}

void AudioBuffer::update_gains() {
  // A pan to the right attenuates the left channel by the pan value, and the other way round.
  std::int32_t g = attenuation_to_gain_q15(m_attenuation);
  std::int32_t left = m_pan > 0 ? attenuation_to_gain_q15(-m_pan) : 32768;
  std::int32_t right = m_pan < 0 ? attenuation_to_gain_q15(m_pan) : 32768;
  // Q15 times Q15 is brought back to Q15; the product is at most 2^30. Attenuation -600 with pan
  // +600 gives 16423 on the right and 16423 * 16423 >> 15 = 8231 on the left.
  m_gain_left = (g * left) >> 15;
  m_gain_right = (g * right) >> 15;
}

void AudioBuffer::set_loop_start(std::uint32_t bytes) {
  Lock lock(m_mixer.lock_mutex());
  std::uint32_t frame = bytes / m_format.block_align();
  // A start outside the buffer falls back to 0, so the loop is at least one frame long and
  // mix_into can take a remainder by its length.
  m_loop_start_frame = frame < frames_total() ? frame : 0;
}

bool AudioBuffer::set_notifications(std::span<const std::uint32_t> offsets) {
  // Everything is checked before anything is stored, so a refusal leaves the old positions in
  // place. The limit matches the 32 bits of m_notified.
  if (offsets.size() > kMaxNotifications) return false;
  for (std::uint32_t o : offsets)
    if (o >= m_size) return false;
  Lock lock(m_mixer.lock_mutex());
  m_notify_frames.clear();
  for (std::uint32_t o : offsets) m_notify_frames.push_back(o / m_format.block_align());
  // Bits collected for the old positions would be read as the new ones.
  m_notified = 0;
  return true;
}

std::uint32_t AudioBuffer::take_notifications() {
  Lock lock(m_mixer.lock_mutex());
  return std::exchange(m_notified, 0u);
}

// Both ends are inclusive. Positions that fall in the same frame each set their own bit.
void AudioBuffer::fire_between(std::uint32_t first_frame, std::uint32_t last_frame) {
  for (std::size_t i = 0; i < m_notify_frames.size(); ++i)
    if (m_notify_frames[i] >= first_frame && m_notify_frames[i] <= last_frame)
      m_notified |= 1u << i;
}

std::uint32_t AudioBuffer::next_event_frame(std::uint32_t frame) const {
  // The search is strictly after frame, so a position just reached is not found again. With
  // positions 10 and 50 in 100 frames, 10 leads to 50 and 50 leads to 100, the end.
  std::uint32_t next = frames_total();
  for (std::uint32_t f : m_notify_frames)
    if (f > frame && f < next) next = f;
  return next;
}

template <typename Sample>
void AudioBuffer::mix_span(std::int32_t* acc, std::uint32_t n, std::uint64_t step) {
  // Resamples by taking the frame at the cursor's whole part, without interpolation: a step of one
  // half reads frames 0, 0, 1, 1. There is no bounds check here; mix_into chooses n so that the
  // reads stay inside the buffer.
  const std::int16_t* w = m_store.data();
  const std::uint8_t* d = bytes();
  const std::int32_t gl = m_gain_left, gr = m_gain_right;
  std::int32_t l, r;
  std::uint64_t pos = m_pos;
  for (std::uint32_t i = 0; i < n; ++i, pos += step) {
    Sample::get(w, d, static_cast<std::uint32_t>(pos >> 32), l, r);
    acc[2 * i] += (l * gl) >> 15;
    acc[2 * i + 1] += (r * gr) >> 15;
  }
  m_pos = pos;
}

// The common case (16-bit stereo at the output rate) as one straight loop the compiler vectorises.
void AudioBuffer::mix_span_s16_stereo_unit(std::int32_t* acc, std::uint32_t n) {
  // Any fraction in m_pos can be ignored for reading, since whole steps never change it; the
  // addition below keeps it.
  mix_s16_stereo(acc, m_store.data() + 2 * (m_pos >> 32), n, m_gain_left, m_gain_right);
  m_pos += static_cast<std::uint64_t>(n) << 32;
}

void AudioBuffer::mix_into(std::int32_t* acc, std::uint32_t frames, std::uint32_t out_rate) {
  using SpanFn = void (AudioBuffer::*)(std::int32_t*, std::uint32_t, std::uint64_t);
  // Indexed by (bits == 16) * 2 + (channels == 2).
  static constexpr SpanFn kSpans[4] = {
      &AudioBuffer::mix_span<Pcm8Mono>, &AudioBuffer::mix_span<Pcm8Stereo>,
      &AudioBuffer::mix_span<Pcm16Mono>, &AudioBuffer::mix_span<Pcm16Stereo>};
  const SpanFn span = kSpans[(m_format.bits == 16) * 2 + (m_format.channels == 2)];
  // Source frames per output frame: 11025 Hz into 22050 gives 2^31, half a frame.
  const std::uint64_t step = (static_cast<std::uint64_t>(m_frequency) << 32) / out_rate;
  const std::uint32_t total = frames_total();

  while (frames > 0 && m_playing) {
    const std::uint32_t f = static_cast<std::uint32_t>(m_pos >> 32);
    // The ranges fired below begin after the current frame, so a notification on the starting
    // frame needs this one extra check.
    if (m_fresh) {
      fire_between(f, f);
      m_fresh = false;
    }
    // Mix up to the next frame where something happens (a notification or the end).
    const std::uint32_t target = next_event_frame(f);
    const std::uint64_t dist = (static_cast<std::uint64_t>(target) << 32) - m_pos;
    // Rounds up to the steps that reach the target: 10 frames at a step of 1.5 take 7, the last
    // one reading frame 9. The block's remaining frames cap it.
    const std::uint32_t n =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, (dist + step - 1) / step));
    if (step == kUnitStep && span == &AudioBuffer::mix_span<Pcm16Stereo>)
      mix_span_s16_stereo_unit(acc, n);
    else
      (this->*span)(acc, n, step);
    acc += 2 * n;
    frames -= n;

    const std::uint32_t nf = static_cast<std::uint32_t>(m_pos >> 32);
    // A large step can pass several positions at once, hence a range. It is cut at the last frame
    // because the cursor may now lie past the end.
    if (nf > f) fire_between(f + 1, std::min(nf, total - 1));
    if (nf < total) continue;
    if (!m_looping) {
      // A voice that runs out is rewound, unlike one halted by stop(), and the rest of the block
      // gets nothing from it.
      m_playing = false;
      m_pos = 0;
      break;
    }
    // Wrap into the loop, however far past the end the last step went.
    const std::uint32_t ls = m_loop_start_frame;
    const std::uint64_t loop_len = static_cast<std::uint64_t>(total - ls) << 32;
    // With 100 frames, loop start 40 and cursor 103.5, the excess 3.5 puts the cursor at 43.5 and
    // fires frames 40 to 43. The remainder also covers an excess longer than a short loop.
    const std::uint64_t over = (m_pos - (static_cast<std::uint64_t>(total) << 32)) % loop_len;
    m_pos = (static_cast<std::uint64_t>(ls) << 32) + over;
    fire_between(ls, static_cast<std::uint32_t>(m_pos >> 32));
  }
}

// ---- AudioMixer --------------------------------------------------------------------------------

AudioMixer::AudioMixer(std::uint32_t out_rate) : m_out_rate(out_rate) {}

AudioMixer::~AudioMixer() = default;

AudioBuffer* AudioMixer::create_buffer(const AudioFormat& format, std::uint32_t bytes) {
  if (!format.valid() || bytes < format.block_align()) return nullptr;
  std::unique_ptr<AudioBuffer> b(new AudioBuffer(*this, format, bytes));
  Lock lock(m_mutex);
  // The vector holds pointers, so the address handed out stays valid as it grows, until
  // release_buffer or the mixer's end.
  m_buffers.push_back(std::move(b));
  return m_buffers.back().get();
}

void AudioMixer::release_buffer(AudioBuffer* buffer) {
  // Waits for a running mix, so a voice is not destroyed while it is being read. A pointer that
  // matches no buffer changes nothing.
  Lock lock(m_mutex);
  std::erase_if(m_buffers, [buffer](const auto& b) { return b.get() == buffer; });
}

std::size_t AudioMixer::buffer_count() const {
  Lock lock(m_mutex);
  return m_buffers.size();
}

void AudioMixer::set_master_attenuation(std::int32_t hundredths_db) {
  Lock lock(m_mutex);
  m_master_attenuation = std::clamp(hundredths_db, kAttenuationSilent, 0);
  m_master_gain = attenuation_to_gain_q15(m_master_attenuation);
}

std::int32_t AudioMixer::master_attenuation() const {
  Lock lock(m_mutex);
  return m_master_attenuation;
}

void AudioMixer::mix(std::span<std::int16_t> out) {
  const std::uint32_t frames = static_cast<std::uint32_t>(out.size() / 2);
  Lock lock(m_mutex);
  // Voices add to what is there, so each block must start from zero.
  m_acc.assign(2u * frames, 0);
  for (auto& b : m_buffers)
    if (b->m_playing) b->mix_into(m_acc.data(), frames, m_out_rate);
  const std::int32_t* acc = m_acc.data();
  if (m_master_gain == 32768) {
    saturate(acc, out.data(), 2u * frames);
    return;
  }
  // Gain comes before clipping: voices summing to 60000 at gain 16423 give 30071, unclipped. The
  // product needs 64 bits, as 70000 * 32000 already exceeds 2^31.
  const std::int64_t mg = m_master_gain;
  for (std::size_t i = 0; i < 2u * frames; ++i) out[i] = clamp16((acc[i] * mg) >> 15);
}

}  // namespace platform
