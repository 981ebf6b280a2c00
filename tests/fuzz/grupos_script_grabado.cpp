// A saved script-groups record read by a manager built from a fixed group file of two groups (a
// member script added to the first, as the member-script reader would); one that loads is saved
// again, loaded and saved once more, and the last two saves must be the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

constexpr const char* kFichero =
    "[ .VARIABLES ( TDS_BOOL B TDS_MULTITIPO{} L ) .VAR_EVENTOS ( ( ALAR B ) )"
    "  .LISTA_GRUPOS ("
    "    [ .NOMBRE UNO .FLAGS_CONFIGURABLES_EP ( F ) .VARIABLES ( TDS_NUMERO N )"
    "      .SCRIPT_DE_GRUPO [ .ORDENES ( ! ON_GOTO A ( EVENTO ALAR ) ! ESPERAR_TIEMPO 5 ! : A ! ESPERAR_INFINITO ) ] ]"
    "    [ .NOMBRE DOS .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_CONDICION ( EVENTO PUER ) ) ] ] ) ]";

std::unique_ptr<GestorGruposScript> Gestor(const CMsb* pRaiz) {
  auto g = std::make_unique<GestorGruposScript>();
  g->InitDesdeMsb(pRaiz, true);
  if (GrupoScript* p = g->GetGrupo(0)) {
    auto s = std::make_unique<CScriptMiembro>();
    s->m_szNombre[0] = 'S';
    p->AnadeScript(std::move(s));
  }
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  static CFicheroMsbTexto doc;
  if (!doc.EsValido()) doc.Carga(kFichero);
  StreamBytes s;
  s.datos.assign(data, data + size);
  auto a = Gestor(doc.GetRaiz());
  if (a->GrabaCarga(false, &s) != 0) return 0;
  a->Run();
  a->ActivaVarEventos(0x414C4152);
  StreamBytes otra;
  if (a->GrabaCarga(true, &otra) != 0) __builtin_trap();
  auto b = Gestor(doc.GetRaiz());
  if (b->GrabaCarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b->GrabaCarga(true, &tercera) != 0) __builtin_trap();
  auto c = Gestor(doc.GetRaiz());
  if (c->GrabaCarga(false, &tercera) != 0) __builtin_trap();
  StreamBytes cuarta;
  if (c->GrabaCarga(true, &cuarta) != 0 || cuarta.datos != tercera.datos) __builtin_trap();
  return 0;
}
