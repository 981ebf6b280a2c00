// A group-script file (.GSC, MSB text) whose member scripts are read against the line-type table
// and linked, without a world. Each script read is launched on a follower of no unit, which goes
// through up to 40 of its stops (control lines run, jump loops cut by the step limit); the
// follower's saved form then loads into a new follower and saves to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

constexpr int32_t kMaxScripts = 8, kMaxParadas = 40;

void Recorre(GrupoScript* pGrupo, const CScriptMiembro* pScript) {
  CSigueScriptMiembro f;
  CEstadoScript estado;
  TPeticionScript p;
  p.pScript = pScript;
  p.pGrupo = pGrupo;
  p.iIdLanzamiento = 1;
  f.Lanza(&p, &estado);
  for (int32_t n = 0; n < kMaxParadas && f.TieneScript() && !f.AlFinal(); ++n) f.SiguienteOrden(&estado);
  StreamBytes a;
  if (f.grabacarga(true, &a) != 0) __builtin_trap();
  CSigueScriptMiembro g;
  if (g.grabacarga(false, &a) != 0) __builtin_trap();
  StreamBytes b;
  if (g.grabacarga(true, &b) != 0 || b.datos != a.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CFicheroMsbTexto doc;
  doc.Carga(texto.c_str());
  if (!doc.EsValido()) return 0;
  GestorGruposScript gestor;
  gestor.Init(doc.GetRaiz());
  gestor.PostCarga();
  for (int32_t i = 0; i < gestor.GetNumGrupos(); ++i) {
    GrupoScript* pGrupo = gestor.GetGrupo(i);
    for (int32_t k = 0; pGrupo && k < kMaxScripts; ++k)
      if (const CScriptMiembro* s = pGrupo->GetScript(k)) Recorre(pGrupo, s);
  }
  return 0;
}
