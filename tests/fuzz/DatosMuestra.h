#pragma once
// For the targets that read the sample DATA tree: the log silenced, the base layer up and the
// file system opened at the build's run folder (the current folder when the build names none).
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Platform/DebugOutput.h"

inline void AbreDatosMuestra(CGestorFicheros& ficheros) {
  platform::set_debug_output_sink([](std::string_view) {});
  if (!BaseIniciada()) InicializaBase();
#ifdef VELTA_RUN_DIR
  ficheros.Init(VELTA_RUN_DIR "/");
#else
  ficheros.Init("./");
#endif
  g_pGestorFicheros = &ficheros;
}
