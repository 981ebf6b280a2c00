// The WAV reader on arbitrary bytes: whole loads and streamed reads must refuse or succeed
// without reading past the file or the buffer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "EngineSonido/SEDatosWave.h"
#include "EngineSonido/WaveFile.h"
#include "Platform/DebugOutput.h"

namespace {

struct Setup {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velta_fuzz_wav";
  CGestorFicheros fs;
  Setup() {
    std::filesystem::create_directories(dir);
    fs.Init((dir.string() + "/").c_str());
    // The global points into the static Setup, so it stays valid from one input to the next.
    g_pGestorFicheros = &fs;
    platform::set_debug_output_sink([](std::string_view) {});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  {
    // The enclosing block closes the stream, putting the bytes on disk before Carga opens the
    // file; trunc drops what a longer earlier input left.
    std::ofstream out(setup.dir / "F.WAV", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SEDatosWave w;
  if (w.Carga("f", 1) == 0 && w.m_Datos.size() != w.m_uTamDatos) __builtin_trap();
  // Checked even when the load was refused. Zero is exempt; otherwise the loop must start inside
  // the data: with 100 bytes, 99 passes and 100 traps.
  if (w.m_uInicioLoop != 0 && w.m_uInicioLoop >= w.m_uTamDatos) __builtin_trap();

  WaveFile f;
  SEDatosWave fmt;
  if (f.Abre("F.WAV", &fmt) == 0) {
    uint8_t buf[512];
    while (f.Lee(buf, sizeof buf) > 0) {
    }
    // Moves back from the end of the data to the loop start, then reads once more.
    f.Situa(fmt.m_uInicioLoop);
    f.Lee(buf, sizeof buf);
  }
  return 0;
}
