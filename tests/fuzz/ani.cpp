// An animation definition (.ANI, MSB text or binary) read over the sample box figure of the built
// DATA tree, then every per-frame query asked of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static GEAnimCache cache;
  static GestorFicherosAni ficherosAni;
  // Runs on the first input only, and its result is kept: if the base layer fails to start, later
  // inputs return at once too. The managers are static because the global pointers go on referring
  // to them between inputs.
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    ficherosAni.Init(&cache);
    return true;
  }();
  if (!iniciado) return 0;
  IniciaErroresAnimacion();
  CFicheroMsb* pDoc = gestor.LoadMemoria(reinterpret_cast<const char*>(data), size);
  {
    // The inner scope destroys ani before its document is closed below. A document that did not
    // load still reaches InitDeRaiz, as a null root.
    FicheroAni ani;
    if (ani.InitDeRaiz(&ficherosAni, "FUZZ.ANI", pDoc ? pDoc->GetRaiz() : nullptr) == 0) {
      // Starts at -1 and includes the constant itself, so the ids on either side of 0 to
      // NUM_SECUENCIAS_GLOBALES - 1 are asked for as well.
      for (int32_t id = -1; id <= NUM_SECUENCIAS_GLOBALES; ++id) {
        ani.GetSecuencia(id, true);
        ani.GetNumFrames(id);
        if (ani.GetSecuencia(id, false)) ani.GetMarcaTiempo(id, nullptr);
      }
      ani.GetPrimeraSecuencia();
    }
  }
  if (pDoc) gestor.Close(pDoc);
  LiberaErroresAnimacion();
  return 0;
}
