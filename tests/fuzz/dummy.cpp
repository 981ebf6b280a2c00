// A dummy's saved record (its animator's and volume's class names and records) read with the
// sample definition DATA\ANIMS\COMANDO.ANI of the built DATA tree; a record that loads is saved
// again and must load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Platform/DebugOutput.h"
#include "Utils/StreamGrabacarga.h"

namespace {

// Feeds each input through an in-memory stream into a CDummy, which creates its animator and
// volume by class name from the two registries filled here. Managers, animation cache and
// registries are set up once and shared by all inputs. A record that loads goes through save, load
// into a second dummy and save again, and the two saves are compared.
class StreamBytes final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    // The sign test comes first because a negative n cast to size_t would become huge. With 10
    // bytes and the cursor at 8, reading 4 fails (12 > 10) and leaves the cursor at 8.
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

// Returning Base* gives every class in one table the same function pointer type.
template <class Base, class T>
Base* Crea() {
  return new T;
}

TEntradaRegistro<Animador> g_Animadores[] = {{"AnimadorHumano", &Crea<Animador, AnimadorSimple>}};
TEntradaRegistro<CVolumenColision> g_Volumenes[] = {
    {"Cilindro", &Crea<CVolumenColision, Cilindro>},
    {"Punto", &Crea<CVolumenColision, Punto>},
    {"Poligono", &Crea<CVolumenColision, Poligono>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static GEAnimCache cache;
  static GestorFicherosAni ficherosAni;
  // Runs on the first input only; if it yields false, every input is skipped.
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    ficherosAni.Init(&cache);
    g_pGestorFicherosAni = &ficherosAni;
    // The rows must be in place before IniciaPrototipos works on the registries.
    g_RegistroAnimadores.SetFilas(g_Animadores);
    g_RegistroVolumenes.SetFilas(g_Volumenes);
    g_RegistroAnimadores.IniciaPrototipos();
    g_RegistroVolumenes.IniciaPrototipos();
    return ficherosAni.GetAni("COMANDO.ANI") != nullptr;
  }();
  if (!iniciado) return 0;
  StreamBytes s;
  s.datos.assign(data, data + size);
  CDummy d;
  if (d.grabacarga(false, &s) == 0) {
    StreamBytes otra;
    if (d.grabacarga(true, &otra) != 0) __builtin_trap();
    CDummy e;
    // Escribe appends without moving the cursor, so otra is still at 0 and can be read straight
    // back.
    if (e.grabacarga(false, &otra) != 0) __builtin_trap();
    StreamBytes tercera;
    e.grabacarga(true, &tercera);
    // Saves are compared with each other, not with the input, which may carry trailing bytes that
    // loading never consumed.
    if (tercera.datos != otra.datos) __builtin_trap();
  }
  return 0;
}
