// A saved model-filter record (jeep, truck, tank and its copies, half-track, boat, shark,
// spotlight), a world model's record, a smoke decoration's or a harpoon trail's record, chosen by
// the first byte; one that loads is saved again and must load again to the same bytes. The
// world's table knows the unit "YO", a harpoon's shooter.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "Juego/Animacion/ChuminadasAnimacion.h"
#include "Juego/Animacion/FiltroRuedas.h"
#include "Juego/Animacion/FiltroSDK.h"
#include "Juego/Animacion/FiltroTanque.h"
#include "Juego/Animacion/FiltrosMenores.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

// Builds the round trip for one filter class, which needs a default constructor and grabacarga.
// The lambda's bool is unused and is there to fit the signature kTipos holds.
template <class T>
std::function<bool(StreamBytes&, bool)> Registro() {
  return [](StreamBytes& s, bool) {
    T a;
    if (a.grabacarga(false, &s) != 0) return false;
    StreamBytes otra;
    if (a.grabacarga(true, &otra) != 0) __builtin_trap();
    T b;
    if (b.grabacarga(false, &otra) != 0) __builtin_trap();
    StreamBytes tercera;
    b.grabacarga(true, &tercera);
    // The comparison is with the first save and not with s, since the input may hold bytes after
    // the record that the load left unread.
    if (tercera.datos != otra.datos) __builtin_trap();
    return true;
  };
}

// The same trip as Registro, written out because CModelo3DMundo is saved through Serializa.
bool Modelo(StreamBytes& s, bool) {
  CModelo3DMundo a;
  if (a.Serializa(false, &s) != 0) return false;
  StreamBytes otra;
  if (a.Serializa(true, &otra) != 0) __builtin_trap();
  CModelo3DMundo b;
  if (b.Serializa(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  b.Serializa(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
  return true;
}

bool Humo(StreamBytes& s, bool) {
  ChuminadaHumo a;
  if (a.GrabaCarga(0, &s) != 0) return false;
  // One step runs between load and save, so the record saved may differ from the input; the trip
  // ends once it has loaded again.
  a.Run();
  StreamBytes otra;
  if (a.GrabaCarga(1, &otra) != 0) __builtin_trap();
  ChuminadaHumo b;
  if (b.GrabaCarga(0, &otra) != 0) __builtin_trap();
  return true;
}

// Saves a trail that has run one step, then compares two saves: b is not run, so it must write
// just what it loaded.
bool Arpon(StreamBytes& s, bool) {
  ChuminadaArpon a;
  if (a.GrabaCarga(0, &s) != 0) return false;
  a.Run();
  StreamBytes otra;
  if (a.GrabaCarga(1, &otra) != 0) __builtin_trap();
  ChuminadaArpon b;
  if (b.GrabaCarga(0, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  b.GrabaCarga(1, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    // The table and the unit are static because their addresses are still used after this lambda
    // returns.
    static TablaBichos tabla;
    static CBicho yo;
    std::strcpy(yo.m_szToken, "YO");
    tabla.Anota(&yo);
    g_ServiciosGrabacarga.pMundo = &tabla;
    return true;
  }();
  (void)silencio;
  // The position is the selector byte, so a new entry goes at the end to keep existing inputs on
  // their class: 0 to 9 are the filters, 10 Modelo, 11 Humo and 12 Arpon.
  static const std::function<bool(StreamBytes&, bool)> kTipos[] = {
      Registro<CFiltroAnimadorWillis>(),   Registro<CFiltroAnimadorL3000>(),     Registro<CFiltroAnimadorPanzer3>(),
      Registro<CFiltroAnimadorT18>(),      Registro<CFiltroAnimadorElefante>(),  Registro<CFiltroAnimadorCaballo>(),
      Registro<CFiltroAnimadorSDK>(),      Registro<CFiltroAnimadorPatrullera>(), Registro<CFiltroAnimadorTiburon>(),
      Registro<CFiltroAnimadorFoco>(),     Modelo,                               Humo,
      Arpon};
  // The size is tested before data[0] is read; 13 and above pick nothing.
  if (size == 0 || data[0] >= std::size(kTipos)) return 0;
  StreamBytes s;
  s.datos.assign(data + 1, data + size);
  kTipos[data[0]](s, false);
  return 0;
}
