// Rolling demos from outside: an arbitrary .ROL played frame by frame, and the same bytes read as
// the recorder's state file. Nothing may crash, hang or leave OUTPUT.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "AppWindow/EventoInput.h"
#include "AppWindow/RatonInput.h"
#include "Base/GestorFicheros.h"
#include "GestionAplicacion/AplicacionInput.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Platform/DebugOutput.h"

namespace {
// Accepts input but drops every event, so a replayed demo needs no application behind it.
struct HostNulo : InputHost {
  bool AceptaInput() const override { return true; }
  void EventoInput(const TEventoInput&) override {}
  void CapturaCambiada() override {}
  void RatonFuera() override {}
  void LimpiaTablaTemporal() override {}
  bool ModoDesarrollo() const override { return false; }
  int32_t GetControlInterfaz() const override { return 0; }
  void FinReproduccion() override {}
};

// The global pointers set here refer to this object's own members, so it must outlive every player
// and recorder; the entry point keeps it static for that.
struct Entorno {
  std::filesystem::path raiz = std::filesystem::temp_directory_path() / "velta_fuzz_rolling";
  CGestorFicheros ficheros;
  HostNulo host;
  RatonInput raton;
  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    // An ofstream does not create missing folders, so both must exist before any file is written.
    std::filesystem::create_directories(raiz / "OUTPUT");
    std::filesystem::create_directories(raiz / "DATA" / "BRIEFING");
    // An empty graphic library: six zero header words.
    std::ofstream(raiz / "DATA" / "BRIEFING" / "Rolling.grl", std::ios::binary) << std::string(24, '\0');
    ficheros.Init((raiz.string() + "/").c_str());
    g_pGestorFicheros = &ficheros;
    g_pAplicacionInput = &host;
    raton.Init();
    g_pRatonInput = &raton;
  }
  // Opening truncates, so a short input keeps no tail of a longer earlier one; the temporary
  // stream closes at the end of the statement, before anyone reads the file.
  void Escribe(const char* nombre, const uint8_t* data, size_t size) {
    std::ofstream(raiz / "OUTPUT" / nombre, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Entorno e;
  e.Escribe("F.ROL", data, size);
  PlayRolling player;
  if (player.Inicia("F.ROL", "", false, false) == 0) {
    // The cap of 400 frames ends a demo that never asks to stop; Para follows in both cases, but
    // only after a successful Inicia.
    for (int i = 0; i < 400 && !player.DebeParar(); ++i) player.Frame();
    player.Para();
  }
  e.Escribe("ROLSTAT.DAT", data, size);
  // The recorder resumes from a demo and a state file holding identical bytes, and is stopped only
  // if Reanuda returned 0.
  e.Escribe("QLOAD.ROL", data, size);
  GrabadorRolling grabador;
  if (grabador.Reanuda("QLOAD.ROL", "ROLSTAT.DAT") == 0) grabador.Para();
  return 0;
}
