// The video open-and-decode path on arbitrary bytes: opening, pulling frames, seeking back and
// closing must refuse or end without reading outside the source or the frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Platform/AudioMixer.h"
#include "Platform/DebugOutput.h"
#include "Platform/Video.h"

namespace {

class Memoria : public platform::VideoSource {
 public:
  Memoria(const uint8_t* d, size_t n) : m_pDatos(d), m_uTam(n) {}
  int32_t read(uint8_t* buf, int32_t n) override {
    // A negative n counts as 0 and a long one is cut to what remains: at position 8 of 10, asking
    // for 4 gives 2. The subtraction cannot wrap because read and seek keep m_uPos <= m_uTam.
    const size_t k = std::min(size_t(std::max(n, 0)), m_uTam - m_uPos);
    std::copy_n(m_pDatos + m_uPos, k, buf);
    m_uPos += k;
    return int32_t(k);
  }
  bool seek(int64_t p) override {
    // The end itself is a valid position; a read from there returns 0.
    if (p < 0 || uint64_t(p) > m_uTam) return false;
    m_uPos = size_t(p);
    return true;
  }
  int64_t size() override { return int64_t(m_uTam); }

 private:
  const uint8_t* m_pDatos;
  size_t m_uTam;
  size_t m_uPos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  // Declared before the video, which is given its address, so it is destroyed after it.
  platform::AudioMixer mezclador(22050);
  auto v = platform::create_video(platform::VideoBackend::ffmpeg, &mezclador);
  if (v->open(std::make_unique<Memoria>(data, size)) != platform::VideoError::none) return 0;
  // Being volatile, it keeps the pixel reads below from being optimised away.
  volatile uint32_t suma = 0;
  for (int pasada = 0; pasada < 2; ++pasada) {
    for (int i = 0; i < 8 && v->next_frame() == platform::VideoStep::frame; ++i) {
      const uint16_t* f = v->frame();
      const size_t n = size_t(v->width()) * v->height();
      // A 4x2 frame has n = 8 and reads f[0] and f[7]; with n = 0 the index n - 1 would wrap.
      if (n) suma = suma + f[0] + f[n - 1];  // the whole frame is there
    }
    if (v->seek(0) != platform::VideoError::none) break;
  }
  v->close();
  return 0;
}
