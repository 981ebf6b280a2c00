// The video backends: FFmpeg (libavformat, libavcodec, libswscale, libswresample) and null.
// FFmpeg and the codec libraries it pulls in (over a hundred) are loaded when the first video
// opens, not when a program starts: most runs (the tools, the tests, a mission without videos)
// never play one, and loading them costs every process start about a second.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/AudioMixer.h"
#include "Platform/DebugOutput.h"
#include "Platform/Video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// Every FFmpeg function used below, resolved at run time. Each pointer has the function's own
// name, so inside this namespace the calls read as plain FFmpeg calls.
#define VELTA_FFMPEG_FUNCIONES(X)                                                                          \
  X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref) X(av_free) X(av_freep)       \
  X(av_log_set_level) X(av_malloc) X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) X(av_read_frame) \
  X(av_seek_frame) X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_flush_buffers)              \
  X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_to_context) X(avcodec_receive_frame)       \
  X(avcodec_send_packet) X(avformat_alloc_context) X(avformat_close_input) X(avformat_find_stream_info)   \
  X(avformat_open_input) X(avformat_seek_file) X(avio_alloc_context) X(avio_context_free)                 \
  X(swr_alloc_set_opts2) X(swr_convert) X(swr_free) X(swr_get_out_samples) X(swr_init) X(sws_freeContext) \
  X(sws_getCachedContext) X(sws_scale)

// `&::f` names the global function from FFmpeg's header only to take its type; nothing refers to
// the symbol itself, so the program links without the libraries. A function called below but
// absent from the list would need them at link time.
#define VELTA_DECLARA_FUNCION(f) decltype(&::f) f = nullptr;
VELTA_FFMPEG_FUNCIONES(VELTA_DECLARA_FUNCION)
#undef VELTA_DECLARA_FUNCION

// Loads the libraries (in dependency order, by the sonames the build was configured with) and
// resolves the functions, once per process. False when any is missing: no video then opens.
bool carga_ffmpeg() {
  // The static's initializer runs once, and its result is kept either way: after a failure, later
  // opens get false at once without trying the libraries again.
  static const bool cargado = [] {
    void* handles[5] = {};
    const char* const sonames[5] = {VELTA_SO_AVUTIL, VELTA_SO_SWRESAMPLE, VELTA_SO_SWSCALE, VELTA_SO_AVCODEC,
                                    VELTA_SO_AVFORMAT};
    // The one place that knows why: the caller sees only "unsupported".
    const auto falla = [](const char* que) {
      const char* e = dlerror();
      char linea[512];
      std::snprintf(linea, sizeof linea, "ERR: No se pueden cargar las bibliotecas de video (%s): %s\n", que,
                    e ? e : "?");
      debug_output(linea);
      return false;
    };
    for (int i = 0; i < 5; ++i)
      if (!(handles[i] = dlopen(sonames[i], RTLD_NOW | RTLD_LOCAL))) return falla(sonames[i]);
    // Looks in each library in turn, so the list of functions need not say which library holds
    // which.
    const auto busca = [&](const char* nombre) -> void* {
      for (void* h : handles)
        if (void* p = dlsym(h, nombre)) return p;
      return nullptr;
    };
// The return leaves the enclosing lambda, so the first name not found ends the loading. Pointers
// resolved before it stay set, which is why callers must go by the function's result and not by a
// pointer.
#define VELTA_RESUELVE_FUNCION(f) \
  if (!(f = reinterpret_cast<decltype(f)>(busca(#f)))) return falla(#f);
    VELTA_FFMPEG_FUNCIONES(VELTA_RESUELVE_FUNCION)
#undef VELTA_RESUELVE_FUNCION
    av_log_set_level(AV_LOG_QUIET);
    return true;
  }();
  return cargado;
}

VideoBackend g_default_video = VideoBackend::ffmpeg;

constexpr int kIoBuffer = 32768;
// Bounds the picture memory a file can ask for: 4096 x 4096 pixels of 2 bytes are 32 MiB.
constexpr uint32_t kMaxSide = 4096;
// Packets read for one frame before the file is taken as broken.
constexpr int kMaxPacketsPerFrame = 4096;
// Length of the sound ring: at 48000 Hz it takes 48000 * 2 * 4 = 384000 bytes, 4 being the bytes
// of one 16-bit stereo sample.
constexpr uint32_t kAudioSeconds = 2;

// Stands in where no video is to be played: each open fails with unsupported, and the source
// handed over is destroyed when the call returns.
class NullVideo final : public Video {
 public:
  VideoError open(std::unique_ptr<VideoSource>) override { return m_error = VideoError::unsupported; }
  void close() override {}
  bool is_open() const override { return false; }
  uint32_t width() const override { return 0; }
  uint32_t height() const override { return 0; }
  VideoStep next_frame() override {
    m_error = VideoError::not_open;
    return VideoStep::error;
  }
  const uint16_t* frame() const override { return nullptr; }
  double time() const override { return 0; }
  VideoError seek(double) override { return VideoError::not_open; }
  void pause(bool) override {}
  bool has_audio() const override { return false; }
  VideoError last_error() const override { return m_error; }

 private:
  VideoError m_error = VideoError::none;
};

// FFmpeg's read callback: the end must be reported as AVERROR_EOF, because a plain 0 is not a
// valid end mark there.
int read_packet(void* opaque, uint8_t* buf, int n) {
  auto* src = static_cast<VideoSource*>(opaque);
  const int32_t got = src->read(buf, n);
  if (got < 0) return AVERROR(EIO);
  return got == 0 ? AVERROR_EOF : got;
}

// FFmpeg's seek callback. AVSEEK_SIZE asks for the size and must not move the source, so it is
// answered before anything else. From the end, a size of 1000 and an offset of -100 give position
// 900; with an unknown size such a seek is refused.
int64_t seek_packet(void* opaque, int64_t offset, int whence) {
  auto* src = static_cast<VideoSource*>(opaque);
  const int64_t size = src->size();
  if (whence & AVSEEK_SIZE) return size >= 0 ? size : AVERROR(ENOSYS);
  whence &= ~AVSEEK_FORCE;
  int64_t target = offset;
  if (whence == SEEK_END) {
    if (size < 0) return AVERROR(ENOSYS);
    target = size + offset;
  } else if (whence != SEEK_SET) {
    return AVERROR(ENOSYS);  // FFmpeg turns SEEK_CUR into SEEK_SET itself
  }
  if (target < 0 || !src->seek(target)) return AVERROR(EIO);
  return target;
}

// Plays one file at a time. Packets come from m_format, which reads through m_io from m_source;
// feed hands them to the video or sound decoder, and next_frame turns decoded pictures into
// m_pixels. Sound goes through the resampler into a ring buffer of the mixer. Both decoders write
// into the same m_decoded, so a picture must be converted and released before any sound packet is
// fed.
class FFmpegVideo final : public Video {
 public:
  explicit FFmpegVideo(AudioMixer* mixer) : m_mixer(mixer) {}
  ~FFmpegVideo() override { close(); }

  VideoError open(std::unique_ptr<VideoSource> source) override {
    close();
    if (!source) return fail(VideoError::not_found);
    if (!carga_ffmpeg()) return fail(VideoError::unsupported);
    // Must be set before the first fail_close: without it close returns early and frees none of
    // what follows.
    m_ffmpeg = true;
    m_source = std::move(source);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
    if (!buffer) return fail_close(VideoError::out_of_memory);
    // m_io keeps a bare pointer to the source, so m_source must outlive it. Once this succeeds the
    // buffer belongs to m_io, and FFmpeg may replace it with another; close therefore frees
    // m_io->buffer and not this pointer.
    m_io = avio_alloc_context(buffer, kIoBuffer, 0, m_source.get(), read_packet, nullptr, seek_packet);
    if (!m_io) {
      av_free(buffer);
      return fail_close(VideoError::out_of_memory);
    }
    m_format = avformat_alloc_context();
    if (!m_format) return fail_close(VideoError::out_of_memory);
    m_format->pb = m_io;
    // Tells FFmpeg that the caller owns pb, so that avformat_close_input leaves m_io for close to
    // free.
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&m_format, nullptr, nullptr, nullptr) < 0) {
      m_format = nullptr;  // freed by the failed open
      return fail_close(VideoError::invalid_data);
    }
    if (avformat_find_stream_info(m_format, nullptr) < 0) return fail_close(VideoError::invalid_data);
    m_video_index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_video_index < 0) return fail_close(VideoError::no_stream);
    if (const VideoError e = open_decoder(m_video_index, m_video); e != VideoError::none) return fail_close(e);
    // Checked before the sizes are stored and the picture allocated; the signed test comes first
    // because a negative side would turn into a huge unsigned one.
    if (m_video->width <= 0 || m_video->height <= 0 || uint32_t(m_video->width) > kMaxSide ||
        uint32_t(m_video->height) > kMaxSide)
      return fail_close(VideoError::invalid_data);
    m_width = uint32_t(m_video->width);
    m_height = uint32_t(m_video->height);
    m_pixels.assign(size_t(m_width) * m_height, 0);
    m_packet = av_packet_alloc();
    m_decoded = av_frame_alloc();
    if (!m_packet || !m_decoded) return fail_close(VideoError::out_of_memory);
    // Its outcome is not looked at, and last_error is cleared after it, so trouble with the sound
    // cannot make the open fail.
    open_audio();
    m_error = VideoError::none;
    return VideoError::none;
  }

  // Can be called at any time and more than once, also on a half-finished open, since the frees
  // accept null and leave null behind. The order matters: the format reads through m_io and m_io
  // through the source, so they go in that order. m_error is left alone, which lets the reason of
  // a failed open survive.
  void close() override {
    if (m_audio_buffer && m_mixer) m_mixer->release_buffer(m_audio_buffer);
    m_audio_buffer = nullptr;
    if (!m_ffmpeg) return;  // FFmpeg not loaded: nothing was opened
    swr_free(&m_resampler);
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_frame_free(&m_decoded);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    if (m_format) avformat_close_input(&m_format);
    if (m_io) {
      av_freep(&m_io->buffer);
      avio_context_free(&m_io);
    }
    m_source.reset();
    m_video_index = m_audio_index = -1;
    m_width = m_height = 0;
    m_draining = false;
    m_time = 0;
    m_skip_before = -1;
    m_write = 0;
    m_played = 0;
    m_paused = false;
  }

  bool is_open() const override { return m_video != nullptr; }
  uint32_t width() const override { return m_width; }
  uint32_t height() const override { return m_height; }
  const uint16_t* frame() const override { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  double time() const override { return m_time; }
  bool has_audio() const override { return m_audio != nullptr; }
  VideoError last_error() const override { return m_error; }

  // Each turn of the loop asks the decoder for a picture and feeds one packet only when it answers
  // EAGAIN. Several packets may be needed before the first picture, as decoders hold some back to
  // reorder them. Pictures dropped after a seek also count as turns.
  VideoStep next_frame() override {
    if (!is_open()) {
      m_error = VideoError::not_open;
      return VideoStep::error;
    }
    silence_played();
    for (int packets = 0; packets < kMaxPacketsPerFrame; ++packets) {
      const int r = avcodec_receive_frame(m_video, m_decoded);
      if (r == 0) {
        const double t = frame_time();
        // After a seek the decoder starts at an earlier key frame, so the pictures before the
        // target are decoded, because later ones depend on them, but not delivered. One without a
        // timestamp takes m_time, which seek set to the target, and so ends the skipping.
        if (m_skip_before >= 0 && t < m_skip_before) {
          av_frame_unref(m_decoded);
          continue;
        }
        m_skip_before = -1;
        m_time = t;
        const bool ok = convert();
        // Released here because queue_audio_ahead may decode sound into the same AVFrame.
        av_frame_unref(m_decoded);
        if (!ok) {
          m_error = VideoError::decode_failed;
          return VideoStep::error;
        }
        queue_audio_ahead();
        start_audio();
        return VideoStep::frame;
      }
      if (r == AVERROR_EOF) return VideoStep::end;
      if (r != AVERROR(EAGAIN)) {
        m_error = VideoError::decode_failed;
        return VideoStep::error;
      }
      // The decoder wants more input but the file has none left, so this is the end too.
      if (m_draining) return VideoStep::end;
      if (feed() == Fed::end) {
        m_draining = true;
        // A null packet starts the drain: the decoder then hands out the pictures it was still
        // holding, and after them AVERROR_EOF.
        avcodec_send_packet(m_video, nullptr);
      }
    }
    m_error = VideoError::decode_failed;
    return VideoStep::error;
  }

  VideoError seek(double seconds) override {
    if (!is_open()) return m_error = VideoError::not_open;
    // With stream -1 the time is in units of AV_TIME_BASE, millionths of a second: 2.5 s becomes
    // 2500000. Negative times are taken as 0.
    const int64_t ts = int64_t(std::max(seconds, 0.0) * AV_TIME_BASE);
    if (av_seek_frame(m_format, -1, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(m_format, -1, INT64_MIN, ts, ts, 0) < 0)
      return m_error = VideoError::seek_failed;
    // Drops pictures and sound left from the old position. It also ends a drain, after which a
    // decoder takes no packets until flushed; this is what allows a seek back from the end of the
    // file.
    avcodec_flush_buffers(m_video);
    if (m_audio) avcodec_flush_buffers(m_audio);
    m_draining = false;
    // Half a millisecond of slack absorbs rounded times. At 30 frames per second frame 1 is at
    // 0.03333 s: a seek to 0.0334 sets the limit at 0.0329 and delivers it, where an exact
    // comparison would skip to frame 2. At 0 there is nothing to skip.
    m_skip_before = seconds > 0 ? seconds - 0.0005 : -1;
    m_time = seconds;
    reset_audio();
    return VideoError::none;
  }

  // Touches only the sound; next_frame still decodes while paused, and m_paused keeps start_audio
  // from starting the buffer again. On resuming, nothing is played until some sound has been
  // queued.
  void pause(bool paused) override {
    m_paused = paused;
    if (!m_audio_buffer) return;
    if (paused)
      m_audio_buffer->stop();
    else if (m_write > 0)
      m_audio_buffer->play(true);
  }

 private:
  VideoError fail(VideoError e) { return m_error = e; }
  // For failures after open has begun to build its state; fail alone is enough before that.
  VideoError fail_close(VideoError e) {
    close();
    return m_error = e;
  }

  // ctx is the member itself, m_video or m_audio. It is null again after each failure here, which
  // matters because is_open and has_audio only test those pointers.
  VideoError open_decoder(int index, AVCodecContext*& ctx) {
    const AVCodecParameters* par = m_format->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return VideoError::unsupported;
    ctx = avcodec_alloc_context3(codec);
    if (!ctx) return VideoError::out_of_memory;
    if (avcodec_parameters_to_context(ctx, par) < 0 || avcodec_open2(ctx, codec, nullptr) < 0) {
      avcodec_free_context(&ctx);
      return VideoError::invalid_data;
    }
    return VideoError::none;
  }

  // The sound is optional: a track that cannot be decoded leaves the video silent.
  void open_audio() {
    // Without a mixer m_audio_index stays -1, so feed drops the sound packets undecoded.
    if (!m_mixer) return;
    m_audio_index = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_audio_index < 0 || open_decoder(m_audio_index, m_audio) != VideoError::none) {
      m_audio_index = -1;
      return;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (m_audio->sample_rate <= 0 || m_audio->ch_layout.nb_channels <= 0 ||
        swr_alloc_set_opts2(&m_resampler, &stereo, AV_SAMPLE_FMT_S16, int(m_mixer->output_rate()), &m_audio->ch_layout,
                            m_audio->sample_fmt, m_audio->sample_rate, 0, nullptr) < 0 ||
        swr_init(m_resampler) < 0) {
      swr_free(&m_resampler);
      avcodec_free_context(&m_audio);
      m_audio_index = -1;
      return;
    }
    // The buffer has the same rate and layout as the resampler's output, so queue_audio can copy
    // bytes without converting. It is the mixer's object, and close gives it back with
    // release_buffer.
    m_audio_format = AudioFormat{m_mixer->output_rate(), 16, 2};
    m_audio_buffer = m_mixer->create_buffer(m_audio_format, m_audio_format.rate * kAudioSeconds * 4);
  }

  // Timestamps count in the stream's time base: 45 at a base of 1/30 is 1.5 s. A picture without
  // one repeats the last time.
  double frame_time() const {
    const int64_t pts = m_decoded->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return m_time;
    return double(pts) * av_q2d(m_format->streams[m_video_index]->time_base);
  }

  enum class Fed { end, video, other };
  // One packet: video to its decoder, sound decoded and queued.
  Fed feed() {
    // Any failure to read counts as the end of the file, so the pictures already in the decoder
    // are still delivered.
    if (av_read_frame(m_format, m_packet) < 0) return Fed::end;
    const bool video = m_packet->stream_index == m_video_index;
    if (video) {
      avcodec_send_packet(m_video, m_packet);  // a damaged packet is skipped
    } else if (m_packet->stream_index == m_audio_index && m_audio) {
      // One packet can hold several sound frames, so the decoder is emptied before the next
      // packet.
      if (avcodec_send_packet(m_audio, m_packet) == 0)
        while (avcodec_receive_frame(m_audio, m_decoded) == 0) {
          queue_audio();
          av_frame_unref(m_decoded);
        }
    }
    // Needed for each packet, used or not, since av_read_frame gives the caller a reference to
    // release.
    av_packet_unref(m_packet);
    return video ? Fed::video : Fed::other;
  }

  // Files interleave a frame's sound after the frame: before the sound starts, read on up to the
  // next frame's packet (one packet the decoder takes after handing out a frame), so that the
  // first frame shown has its sound queued.
  void queue_audio_ahead() {
    // m_write is 0 only until sound is first queued after an open or a seek, so later frames skip
    // this step.
    if (!m_audio_buffer || m_write > 0 || m_draining) return;
    for (int packets = 0; packets < kMaxPacketsPerFrame; ++packets) {
      const Fed f = feed();
      // A video packet ends the reading even if no sound has come: the decoder has taken it, and
      // might refuse a second one before its picture is fetched.
      if (f == Fed::video || m_write > 0) return;
      if (f == Fed::end) {
        // Marks the drain as started, so that next_frame does not send the null packet again.
        m_draining = true;
        avcodec_send_packet(m_video, nullptr);
        return;
      }
    }
  }

  // A picture whose size differs from the one found at open is refused, because m_pixels was
  // allocated for that size. The pixel format may change midway: sws_getCachedContext reuses the
  // scaler while its parameters match and replaces it otherwise.
  bool convert() {
    if (m_decoded->width != int(m_width) || m_decoded->height != int(m_height) || m_decoded->format < 0) return false;
    m_scaler = sws_getCachedContext(m_scaler, m_decoded->width, m_decoded->height, AVPixelFormat(m_decoded->format),
                                    int(m_width), int(m_height), AV_PIX_FMT_RGB565LE, SWS_BICUBIC, nullptr, nullptr,
                                    nullptr);
    if (!m_scaler) return false;
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(m_pixels.data()), nullptr, nullptr, nullptr};
    // The stride is in bytes: 640 pixels make 1280, with no padding between rows.
    const int stride[4] = {int(m_width * 2), 0, 0, 0};
    return sws_scale(m_scaler, m_decoded->data, m_decoded->linesize, 0, int(m_height), dst, stride) == int(m_height);
  }

  // Resamples the sound frame in m_decoded and appends it to the ring at m_write.
  void queue_audio() {
    if (!m_audio_buffer || !m_resampler) return;
    // An upper limit that includes samples the resampler still holds from earlier calls; the true
    // number comes from swr_convert.
    const int out_max = swr_get_out_samples(m_resampler, m_decoded->nb_samples);
    if (out_max <= 0) return;
    m_scratch.resize(size_t(out_max) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_scratch.data())};
    const int got = swr_convert(m_resampler, out, out_max, const_cast<const uint8_t**>(m_decoded->extended_data),
                                m_decoded->nb_samples);
    if (got <= 0) return;
    const uint32_t size = m_audio_buffer->size();
    const auto* bytes = reinterpret_cast<const uint8_t*>(m_scratch.data());
    uint32_t left = uint32_t(got) * 4;
    // Splits the copy where the ring ends: in 352800 bytes, 4096 bytes at offset 352000 go as 800
    // up to the end and 3296 from the start.
    while (left > 0) {
      const uint32_t at = uint32_t(m_write % size);
      const uint32_t n = std::min(left, size - at);
      m_audio_buffer->write(at, {bytes, n});
      bytes += n, left -= n, m_write += n;
    }
  }

  // Called after each delivered frame, so the sound starts with the first picture that has some
  // queued; once it is playing this does nothing.
  void start_audio() {
    if (m_audio_buffer && !m_paused && m_write > 0 && !m_audio_buffer->playing()) m_audio_buffer->play(true);
  }

  // What the mixer has played becomes silence, so that running out of sound plays nothing old.
  void silence_played() {
    if (!m_audio_buffer || !m_audio_buffer->playing()) return;
    const uint32_t size = m_audio_buffer->size();
    const uint32_t cursor = m_audio_buffer->position();
    const uint32_t from = uint32_t(m_played % size);
    // The distance covered since the last call, across the ring's end if needed: with a size of
    // 352800, from 350000 and the cursor at 1200 it is 2800 + 1200 = 4000. Whole laps cannot be
    // seen, so calls must come less than one buffer length apart.
    uint32_t n = cursor >= from ? cursor - from : size - from + cursor;
    static const uint8_t zeros[4096] = {};
    uint32_t at = from;
    m_played += n;
    while (n > 0) {
      // Each write stops at the ring's end or at the size of the zero block, whichever comes
      // first.
      const uint32_t k = std::min({n, size - at, uint32_t(sizeof zeros)});
      m_audio_buffer->write(at, {zeros, k});
      at = (at + k) % size, n -= k;
    }
  }

  // Stops the buffer before wiping it, so the old sound is not heard after a seek. With m_write
  // back at 0 the next frame queues sound ahead and starts it again.
  void reset_audio() {
    if (!m_audio_buffer) return;
    m_audio_buffer->stop();
    std::vector<uint8_t> zeros(m_audio_buffer->size(), 0);
    m_audio_buffer->write(0, zeros);
    m_audio_buffer->set_position(0);
    m_write = m_played = 0;
    // Initializing again discards the samples the resampler still held from the old position.
    if (m_resampler) swr_init(m_resampler);
  }

  AudioMixer* m_mixer;
  std::unique_ptr<VideoSource> m_source;
  AVIOContext* m_io = nullptr;
  bool m_ffmpeg = false;  // FFmpeg loaded for this video
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_video = nullptr;
  AVCodecContext* m_audio = nullptr;
  AVPacket* m_packet = nullptr;
  AVFrame* m_decoded = nullptr;
  SwsContext* m_scaler = nullptr;
  SwrContext* m_resampler = nullptr;
  int m_video_index = -1, m_audio_index = -1;
  uint32_t m_width = 0, m_height = 0;
  std::vector<uint16_t> m_pixels;
  bool m_draining = false;
  double m_time = 0;
  // Time below which decoded pictures are dropped after a seek; negative when none are.
  double m_skip_before = -1;
  VideoError m_error = VideoError::none;
  AudioFormat m_audio_format;
  AudioBuffer* m_audio_buffer = nullptr;
  std::vector<int16_t> m_scratch;
  // Running byte totals since the open or the last seek, not offsets: they do not wrap with the
  // ring, and the remainder by its size gives the place in it.
  uint64_t m_write = 0, m_played = 0;
  bool m_paused = false;
};

}  // namespace

void set_default_video_backend(VideoBackend backend) { g_default_video = backend; }
VideoBackend default_video_backend() { return g_default_video; }

// Does not consult the default backend; the caller passes its choice. Creating a player loads no
// library, as that waits for open.
std::unique_ptr<Video> create_video(VideoBackend backend, AudioMixer* mixer) {
  if (backend == VideoBackend::null) return std::make_unique<NullVideo>();
  return std::make_unique<FFmpegVideo>(mixer);
}

}  // namespace platform
