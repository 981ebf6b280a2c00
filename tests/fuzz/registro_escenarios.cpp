// A saved scenario-manager record over the sample mission's files (its scenarios make their
// backgrounds again from them); one that loads is saved again, and that save must load and save
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Preferencias.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static Preferencias prefs;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    g_pPreferencias = &prefs;
    return true;
  }();
  if (!iniciado) return 0;
  StreamBytes s;
  s.datos.assign(data, data + size);
  GestorEscenarios a;
  if (a.GrabaCarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (a.GrabaCarga(true, &otra) != 0) __builtin_trap();
  GestorEscenarios b;
  if (b.GrabaCarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b.GrabaCarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
