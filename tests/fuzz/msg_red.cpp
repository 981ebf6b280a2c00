// Network messages from a peer, as the session and the driver take them: a server and a client on
// the loopback backend, each with a driver over the fake mission of the driver's tests, in their
// first buffered ticks (the window of lines holds ticks 2 to 5). The input is a run of records
// {u8 machine (0 the server, 1 the client), u16 length, bytes}, each handed to that machine's
// session as a message of the other machine, then both drivers run a frame: whatever comes,
// nothing reads past its bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GestionAplicacion/MaquinasRed.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  maquinas_red::RedEnProceso red(2, 2, maquinas_red::ConCrc());
  red[0].Frame();
  red[1].Frame();
  size_t p = 0;
  for (int i = 0; i < 64 && p + 3 <= size; ++i) {
    const uint8_t maquina = data[p] & 1;
    const size_t n = size_t(data[p + 1]) | size_t(data[p + 2]) << 8;
    p += 3;
    if (n > size - p) break;
    maquinas_red::Maquina& m = red[maquina];
    maquinas_red::Maquina& otra = red[1 - maquina];
    // A game that ended (a failed load, a lost session) has no session any more.
    if (!m.red.GetSesion() || !otra.gestor->EstoyConectadoASesion()) break;
    m.red.GetSesion()->ReceiveMessage(uint32_t(otra.gestor->GetIdMaquina()), 0, data + p, uint32_t(n));
    p += n;
    m.Frame();
    otra.Frame();
  }
  return 0;
}
