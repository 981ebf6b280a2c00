// A saved 3D animation controller record read for the sample definition DATA\ANIMS\COMANDO.ANI
// of the built DATA tree; a record that loads is saved again and must load again the same.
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
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Platform/DebugOutput.h"
#include "Utils/StreamGrabacarga.h"

namespace {

// An in-memory record stream: writes append to datos and reads walk cursor from the front, so a
// stream that has just been written can be read back from byte 0 with no rewind.
class StreamBytes final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    // The sign is tested first because size_t(-1) would wrap the sum: with cursor 4 it gives 3 and
    // would pass. With 10 bytes and cursor 8, n = 2 is read and n = 3 is refused, leaving p and
    // cursor as they were.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static GEAnimCache cache;
  static GestorFicherosAni ficherosAni;
  static FicheroAni* pAni = nullptr;
  // Runs once, on the first input; a failed start is remembered, and later inputs then return at
  // once.
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    ficherosAni.Init(&cache);
    pAni = ficherosAni.GetAni("COMANDO.ANI");
    return pAni != nullptr;
  }();
  if (!iniciado) return 0;
  StreamBytes s;
  s.datos.assign(data, data + size);
  std::unique_ptr<CCtrlAnim> c = pAni->GrabaCargaControlador(false, &s, nullptr);
  if (c && c->EstaInicializado()) {
    // The controller is moved on before the save, so the record written is taken from a running
    // state.
    c->Avanza(1.0f);
    c->AvanzaTransicion();
    StreamBytes otra;
    pAni->GrabaCargaControlador(true, &otra, c.get());
    std::unique_ptr<CCtrlAnim> d = pAni->GrabaCargaControlador(false, &otra, nullptr);
    // A null or uninitialised controller is an ordinary refusal of the input, but not of a record
    // that was just saved.
    if (!d || !d->EstaInicializado()) __builtin_trap();
  }
  return 0;
}
