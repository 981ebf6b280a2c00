// A saved walking-animator record: a selector byte (0 the human animator, 1 the animal one), then
// the record, read with the sample definition DATA\ANIMS\COMANDO.ANI of the built DATA tree; a
// record that loads is saved again and must load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "Juego/Animacion/AnimadorAnimal.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Platform/DebugOutput.h"
#include "Utils/StreamGrabacarga.h"

namespace {

// Holds a record in memory. Lee consumes from cursor while Escribe adds at the end without moving
// it, so one object can be filled by a save and then handed to a load.
class StreamBytes final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    // A read past the end takes nothing: with 6 bytes and cursor 4, n = 3 fails and the last 2
    // stay for a shorter read.
    if (n < 0 || cursor + size_t(n) > datos.size()) {
      MarcaError();
      return 1;
    }
    std::memcpy(p, datos.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - cursor; }
  std::vector<uint8_t> datos;
  size_t cursor = 0;
};

template <class T>
void IdaYVuelta(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  // A load that returns 0 but leaves the animator uninitialised is dropped too; past this line
  // both conditions must hold again for b, or the process traps.
  if (a.grabacarga(false, &s) != 0 || !a.m_bInicializado) return;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  T b;
  if (b.grabacarga(false, &otra) != 0 || !b.m_bInicializado) __builtin_trap();
  StreamBytes tercera;
  b.grabacarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static GEAnimCache cache;
  // Declared after cache, which it is given, so at exit it is destroyed first.
  static GestorFicherosAni ficherosAni;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    ficherosAni.Init(&cache);
    // The animators' grabacarga takes only the flag and the stream, so the definitions are
    // published here instead of being passed in.
    g_pGestorFicherosAni = &ficherosAni;
    return ficherosAni.GetAni("COMANDO.ANI") != nullptr;
  }();
  if (!iniciado) return 0;
  if (size == 0) return 0;
  // Any selector but 0 means the animal, so 1 and 7 do the same. Empty input has already returned,
  // so size - 1 cannot wrap.
  if (data[0] == 0)
    IdaYVuelta<AnimadorHumano>(data + 1, size - 1);
  else
    IdaYVuelta<AnimadorAnimal>(data + 1, size - 1);
  return 0;
}
