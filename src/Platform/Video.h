#pragma once
// Video files: open one through a byte source the caller supplies (the engine reads through its
// pack layer), pull its frames one per call as RGB565 pictures, seek, pause, know the time and the
// end. The sound track plays through the software mixer, resampled to the mixer's format (16-bit
// stereo at its output rate). The ffmpeg backend decodes with FFmpeg's libraries; the null backend
// opens nothing. Main thread only.
#include <cstdint>
#include <memory>

namespace platform {

class AudioMixer;

// Where a video's bytes come from.
class VideoSource {
 public:
  virtual ~VideoSource() = default;
  // Bytes read into buf (at most n), 0 at the end, negative on failure.
  virtual int32_t read(uint8_t* buf, int32_t n) = 0;
  // Moves to an absolute position; false when it cannot.
  virtual bool seek(int64_t position) = 0;
  // The size in bytes, or -1 when unknown.
  virtual int64_t size() = 0;
};

enum class VideoError : int32_t {
  none = 0,
  not_found,      // no source to read
  invalid_data,   // the bytes are not a video the decoder understands
  no_stream,      // no video stream in the file
  unsupported,    // no decoder (or the null backend)
  out_of_memory,
  decode_failed,  // a frame could not be decoded or converted
  seek_failed,
  not_open,
};

enum class VideoStep { frame, end, error };

enum class VideoBackend { ffmpeg, null };
// The backend that code without its own choice opens; ffmpeg by default.
void set_default_video_backend(VideoBackend backend);
VideoBackend default_video_backend();

class Video {
 public:
  virtual ~Video() = default;

  // Opens the source (owned from then on). A previous video is closed first.
  virtual VideoError open(std::unique_ptr<VideoSource> source) = 0;
  virtual void close() = 0;
  virtual bool is_open() const = 0;
  // Frame size in pixels (0 before a successful open).
  virtual uint32_t width() const = 0;
  virtual uint32_t height() const = 0;
  // Decodes the next frame into frame(): frame, end of the stream, or error (last_error()).
  virtual VideoStep next_frame() = 0;
  // width() * height() RGB565 pixels, rows packed; valid after a frame until the next call.
  virtual const uint16_t* frame() const = 0;
  // Seconds of the last frame delivered (0 before the first).
  virtual double time() const = 0;
  // The next frame delivered is the first at or after the time.
  virtual VideoError seek(double seconds) = 0;
  // Pauses or resumes the sound.
  virtual void pause(bool paused) = 0;
  virtual bool has_audio() const = 0;
  virtual VideoError last_error() const = 0;
};

// A player of the backend; sound goes to the mixer when one is given (it must outlive the player).
std::unique_ptr<Video> create_video(VideoBackend backend, AudioMixer* mixer);

}  // namespace platform
