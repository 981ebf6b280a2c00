// A saved vehicle motor: a selector byte (0 the tracked motor, 1 the object motor, 2 the bounce
// motor, 3 the mine motor, 4 the wheeled motor, 5 the boat motor, 6 the lift motor, 7 the shark
// motor, 8 the rail motor, 9 the animal motor), then the motor's record. One that loads is saved again, and that must
// load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Juego/UtilesCompor/MotorAnimal.h"
#include "Juego/UtilesCompor/MotorMina.h"
#include "Juego/UtilesCompor/MotorObjeto.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "Juego/UtilesCompor/MotorRebote.h"
#include "Juego/UtilesCompor/MotorPuntos.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Juego/UtilesCompor/MotorRuedas.h"
#include "Juego/UtilesCompor/MotorTiburon.h"
#include "Juego/UtilesCompor/MotorZodiac.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

std::unique_ptr<Motor> Crea(uint8_t bySelector) {
  switch (bySelector) {
    case 0:
      return std::make_unique<MotorOrugas>();
    case 1:
      return std::make_unique<MotorObjeto>();
    case 2:
      return std::make_unique<MotorRebote>();
    case 3:
      return std::make_unique<MotorMina>();
    case 4:
      return std::make_unique<MotorRuedas>();
    case 5:
      return std::make_unique<MotorZodiac>();
    case 6:
      return std::make_unique<MotorPuntos>();
    case 7:
      return std::make_unique<MotorTiburon>();
    case 8:
      return std::make_unique<MotorRailes>();
    case 9:
      return std::make_unique<MotorAnimal>();
    default:
      return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  if (size < 1) return 0;
  std::unique_ptr<Motor> m = Crea(data[0]);
  if (!m) return 0;
  StreamBytes s;
  s.datos.assign(data + 1, data + size);
  if (m->grabacarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (m->grabacarga(true, &otra) != 0) __builtin_trap();
  std::unique_ptr<Motor> n = Crea(data[0]);
  if (n->grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  n->grabacarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
