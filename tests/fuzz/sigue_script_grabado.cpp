// A follower's saved form read against the fixed group file tests/fixtures/scripts/SIGUE_SCRIPT.GSC
// (group GRUPO of three member scripts), without a world. One that loads goes through up to 20 of
// its stops and is saved; that save loads into a new follower and saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

// The group file the fixture writer's seeds are laid out for.
std::string Fichero() {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/scripts/SIGUE_SCRIPT.GSC", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  static CFicheroMsbTexto doc;
  static GestorGruposScript gestor;
  if (!doc.EsValido()) {
    doc.Carga(Fichero().c_str());
    gestor.Init(doc.GetRaiz());
  }
  StreamBytes s;
  s.datos.assign(data, data + size);
  CSigueScriptMiembro f;
  if (f.grabacarga(false, &s) != 0) return 0;
  f.PostCarga();
  CEstadoScript estado;
  for (int32_t n = 0; n < 20 && f.TieneScript() && !f.AlFinal(); ++n) f.SiguienteOrden(&estado);
  StreamBytes a;
  if (f.grabacarga(true, &a) != 0) __builtin_trap();
  CSigueScriptMiembro g;
  if (g.grabacarga(false, &a) != 0) __builtin_trap();
  g.PostCarga();
  StreamBytes b;
  if (g.grabacarga(true, &b) != 0 || b.datos != a.datos) __builtin_trap();
  return 0;
}
