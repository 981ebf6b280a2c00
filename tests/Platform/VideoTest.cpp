// The platform's video interface on the committed test videos: every decoded frame matches the
// framemd5 line the ffmpeg command wrote, the end, seeking back, the sound reaching the mixer,
// damaged files and the null backend.
#include "Platform/Video.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/AudioMixer.h"
#include "Support/Md5.h"

namespace VELTA_UNICO {

namespace {

// A fixture that cannot be opened gives an empty vector rather than an error, so the callers find
// out through their own assertions.
std::vector<uint8_t> Lee(const std::string& nombre) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/video/" + nombre, std::ios::binary);
  // The braces still pick the vector's range constructor, because stream iterators cannot convert
  // to uint8_t elements.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The md5 column of each framemd5 line.
std::vector<std::string> Md5s(const std::string& nombre) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/video/" + nombre);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) {
    if (l.empty() || l[0] == '#') continue;
    // The hash is what follows the last space. In a line with no space, rfind gives npos, and
    // adding 1 wraps to 0, so the whole line is kept.
    out.push_back(l.substr(l.rfind(' ') + 1));
  }
  return out;
}

// Serves a video from memory. pos never passes datos.size(), which keeps the subtraction in read
// from wrapping round.
struct Memoria : platform::VideoSource {
  std::vector<uint8_t> datos;
  size_t pos = 0;
  explicit Memoria(std::vector<uint8_t> d) : datos(std::move(d)) {}
  int32_t read(uint8_t* buf, int32_t n) override {
    // The request is cut to what remains: with 10 bytes and pos at 8, asking for 4 copies 2, and
    // the next read returns 0 as the end.
    const size_t k = std::min(size_t(n), datos.size() - pos);
    std::copy_n(datos.data() + pos, k, buf);
    pos += k;
    return int32_t(k);
  }
  bool seek(int64_t p) override {
    // Seeking exactly to the end is allowed and makes the next read return 0. A refused seek
    // leaves pos where it was.
    if (p < 0 || size_t(p) > datos.size()) return false;
    pos = size_t(p);
    return true;
  }
  int64_t size() override { return int64_t(datos.size()); }
};

// Hashes the current frame as tightly packed rows of two bytes per pixel, so it needs a next_frame
// that returned frame.
std::string Md5Frame(const platform::Video& v) {
  return test_support::md5_hex(v.frame(), size_t(v.width()) * v.height() * 2);
}

TEST(Video, FramesMatchTheirFramemd5LinesThenEndAndSeekBack) {
  for (const char* nombre : {"TRES", "CUADRO"}) {
    SCOPED_TRACE(nombre);
    const auto esperados = Md5s(std::string(nombre) + ".framemd5");
    // With no expected hashes the loop below would compare nothing and still pass.
    ASSERT_FALSE(esperados.empty());
    // Declared before the video that is handed its address, so it is destroyed after it.
    platform::AudioMixer mezclador;
    auto v = platform::create_video(platform::VideoBackend::ffmpeg, &mezclador);
    ASSERT_EQ(v->open(std::make_unique<Memoria>(Lee(std::string(nombre) + ".AVI"))), platform::VideoError::none);
    EXPECT_TRUE(v->has_audio());
    for (const std::string& md5 : esperados) {
      ASSERT_EQ(v->next_frame(), platform::VideoStep::frame);
      EXPECT_EQ(Md5Frame(*v), md5);
    }
    EXPECT_EQ(v->next_frame(), platform::VideoStep::end);
    // Asking again past the end must keep answering end, not error or a new frame.
    EXPECT_EQ(v->next_frame(), platform::VideoStep::end);
    ASSERT_EQ(v->seek(0), platform::VideoError::none);
    ASSERT_EQ(v->next_frame(), platform::VideoStep::frame);
    EXPECT_EQ(Md5Frame(*v), esperados[0]);
    EXPECT_DOUBLE_EQ(v->time(), 0.0);
  }
}

TEST(Video, SoundPlaysThroughTheMixerAndPauses) {
  platform::AudioMixer mezclador(22050);
  auto v = platform::create_video(platform::VideoBackend::ffmpeg, &mezclador);
  ASSERT_EQ(v->open(std::make_unique<Memoria>(Lee("TRES.AVI"))), platform::VideoError::none);
  EXPECT_EQ(mezclador.buffer_count(), 1u);
  ASSERT_EQ(v->next_frame(), platform::VideoStep::frame);
  std::vector<int16_t> salida(2 * 2048);
  mezclador.mix(salida);
  int32_t pico = 0;
  // abs works on int here, so a sample of -32768 gives 32768, which int16_t could not hold.
  for (int16_t s : salida) pico = std::max(pico, int32_t(std::abs(s)));
  EXPECT_GT(pico, 1000);  // the sine tone, on both sides
  v->pause(true);
  mezclador.mix(salida);
  // salida still holds the tone from the first mix, so zeros prove that a paused mix overwrites
  // the buffer.
  for (int16_t s : salida) ASSERT_EQ(s, 0);
  v->close();
  EXPECT_EQ(mezclador.buffer_count(), 0u);
}

TEST(Video, DamagedFilesAndTheNullBackendAreRefusedOrEndWithoutHarm) {
  const std::vector<uint8_t> bien = Lee("TRES.AVI");
  for (size_t corte : {size_t(0), size_t(12), size_t(200), bien.size() / 2, bien.size() - 100}) {
    auto v = platform::create_video(platform::VideoBackend::ffmpeg, nullptr);
    std::vector<uint8_t> d(bien.begin(), bien.begin() + std::ptrdiff_t(corte));
    // Refusing a cut file and opening it are both accepted. One that opens is stepped at most ten
    // times, whatever it then returns.
    if (v->open(std::make_unique<Memoria>(d)) != platform::VideoError::none) continue;
    for (int i = 0; i < 10 && v->next_frame() == platform::VideoStep::frame; ++i) {
    }
  }
  auto sin = platform::create_video(platform::VideoBackend::ffmpeg, nullptr);
  EXPECT_EQ(sin->open(nullptr), platform::VideoError::not_found);
  // A video that never opened reports error, which sets it apart from one that played to its end.
  EXPECT_EQ(sin->next_frame(), platform::VideoStep::error);
  auto nulo = platform::create_video(platform::VideoBackend::null, nullptr);
  EXPECT_EQ(nulo->open(std::make_unique<Memoria>(bien)), platform::VideoError::unsupported);
  EXPECT_FALSE(nulo->is_open());
}

}  // namespace

}  // namespace VELTA_UNICO
