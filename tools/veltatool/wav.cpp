// veltatool wav: writes a PCM RIFF WAV file of a sine tone, optionally with a one-loop "smpl"
// chunk, for the sample data and the tests. Written from the file layout, apart from the reader.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "veltatool/Command.h"

namespace {

// An empty out means no path has been given yet: parse takes the first bare argument for it and
// refuses a second one.
struct Options {
  std::string out;
  uint32_t rate = 22050, bits = 16, channels = 1, ms = 250;
  double tone = 440.0, volume = 0.5;
  bool loop = false;
  uint32_t loop_start = 0, loop_end = 0;  // sample frames
};

// Emits the low byte first whatever the host's byte order, as RIFF requires: 0x1234 becomes 34 12.
// Bits above the low 16 are dropped.
void put16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

std::string samples(const Options& o) {
  // The product is taken in 64 bits because rate times ms can pass 32 bits. The division
  // truncates: 22050 * 250 / 1000 gives 5512 frames.
  const uint32_t frames = static_cast<uint32_t>(static_cast<uint64_t>(o.rate) * o.ms / 1000);
  std::string pcm;
  for (uint32_t f = 0; f < frames; ++f) {
    const double s = o.volume * std::sin(2.0 * M_PI * o.tone * f / o.rate);
    for (uint32_t c = 0; c < o.channels; ++c) {
      // 8-bit WAV samples are unsigned with silence at 128, while 16-bit ones are signed around 0.
      // A sine peak at volume 0.5 is stored as 192 or 16384.
      if (o.bits == 8)
        pcm += static_cast<char>(static_cast<uint8_t>(std::lround(128.0 + 127.0 * s)));
      else
        put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767.0 * s))));
    }
  }
  return pcm;
}

std::string wav_file(const Options& o) {
  const std::string pcm = samples(o);
  std::string body = "WAVE";
  body += "fmt ";
  put32(body, 16);
  put16(body, 1);
  put16(body, o.channels);
  put32(body, o.rate);
  put32(body, o.rate * o.channels * o.bits / 8);
  put16(body, o.channels * o.bits / 8);
  put16(body, o.bits);
  body += "data";
  put32(body, static_cast<uint32_t>(pcm.size()));
  body += pcm;
  // Chunks start on even offsets, so odd data gets a pad byte. The data size above leaves it out,
  // but the RIFF size below counts it.
  if (pcm.size() % 2) body += '\0';
  if (o.loop) {
    body += "smpl";
    // Nine 32-bit fields of header, then six for the single loop.
    put32(body, 36 + 24);
    for (int i = 0; i < 7; ++i) put32(body, 0);
    put32(body, 1);  // one loop
    put32(body, 0);
    put32(body, 0);  // cue point id
    put32(body, 0);  // type
    put32(body, o.loop_start);
    put32(body, o.loop_end);
    put32(body, 0);
    put32(body, 0);
  }
  std::string file = "RIFF";
  // The RIFF size covers everything after itself, from "WAVE" on, so the body has to be complete
  // first.
  put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

bool parse(std::span<char*> args, Options& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string a = args[i];
    const bool has_value = i + 1 < args.size();
    // Each call moves i on to the value it reads, so --loop must call it for the start before the
    // end. Text that is not a number reads as 0.
    auto num = [&] { return std::strtod(args[++i], nullptr); };
    if (a == "--rate" && has_value) o.rate = static_cast<uint32_t>(num());
    else if (a == "--bits" && has_value) o.bits = static_cast<uint32_t>(num());
    else if (a == "--channels" && has_value) o.channels = static_cast<uint32_t>(num());
    else if (a == "--ms" && has_value) o.ms = static_cast<uint32_t>(num());
    else if (a == "--tone" && has_value) o.tone = num();
    else if (a == "--volume" && has_value) o.volume = num();
    else if (a == "--loop" && i + 2 < args.size()) {
      o.loop = true;
      o.loop_start = static_cast<uint32_t>(num());
      o.loop_end = static_cast<uint32_t>(num());
    } else if (o.out.empty() && a[0] != '-') o.out = a;
    else return false;
  }
  // samples relies on these limits: it divides by the rate and writes any depth other than 8 as
  // 16-bit.
  return !o.out.empty() && (o.bits == 8 || o.bits == 16) && (o.channels == 1 || o.channels == 2) &&
         o.rate >= 100 && o.rate <= 100000;
}

int run(std::span<char*> args) {
  Options o;
  if (!parse(args, o)) {
    std::fprintf(stderr, "veltatool wav: bad arguments\n");
    return 2;
  }
  // The output is opened only once the arguments have passed, so a refused command leaves an
  // existing file untouched.
  const std::string bytes = wav_file(o);
  std::ofstream out(o.out, std::ios::binary);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "veltatool wav: cannot write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}

veltatool::Registro registro(
    "wav",
    "wav OUT.WAV [--rate HZ] [--bits 8|16] [--channels 1|2] [--ms N] [--tone HZ] [--volume 0..1] "
    "[--loop START_FRAME END_FRAME]",
    run);

}  // namespace
