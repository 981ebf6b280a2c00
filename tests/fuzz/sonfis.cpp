// The world's physical-sound block reader on arbitrary bytes: a manager loads the bytes as its
// block of a saved game (no sound engine: channels and streams are not restarted), runs a tick,
// saves again and is released.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Platform/DebugOutput.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)silencio;
  std::vector<uint8_t> fichero = {'S', 'A', 'V', 'T'};
  for (int i = 0; i < 4; ++i) fichero.push_back(uint8_t(size >> (8 * i)));
  fichero.insert(fichero.end(), data, data + size);
  test_support::MemoryStream m(std::move(fichero));
  CStreamLecturaMemoria s;
  if (s.CargaDeFichero(&m) != 0) return 0;
  ReiniciaRepeticionFLI();
  GestorSonidosFisicos g;
  if (g.GrabaCarga(0, &s) == 0) {
    g.Run();
    CStreamEscrituraMemoria w(4096, 4096);
    g.GrabaCarga(1, &w);
  }
  g.Fin();
  return 0;
}
