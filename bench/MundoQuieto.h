#pragma once
// The world a unit benchmark stands in: debug output silenced, freed memory kept by the process, the base
// tables made, a message-file manager and an empty world published as the globals, and paths that never walk.
// Hold it as the first member so the units built after it go before it.
#include <string_view>

#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mundo/Mundo.h"
#include "Platform/DebugOutput.h"
#include "PathToolQuieta.h"
#include "SinDevolverMemoria.h"

struct MundoQuieto {
  CGestorMsb msb;
  CMundo mundo;

  MundoQuieto() {
    platform::set_debug_output_sink([](std::string_view) {});
    SinDevolverMemoria();
    InicializaBase();
    msb.Init();
    g_pGestorMsb = &msb;
    g_pMundo = &mundo;
    g_ServiciosMovimiento.fnCreaPathTool = CreaPathToolQuieta;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePathToolQuieta;
  }
  ~MundoQuieto() {
    g_pMundo = nullptr;
    g_pGestorMsb = nullptr;
  }
  MundoQuieto(const MundoQuieto&) = delete;
  MundoQuieto& operator=(const MundoQuieto&) = delete;
};
