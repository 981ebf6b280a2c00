// A world built from arbitrary MUNDO text with the tests' fakes (the sample mission's sector maps
// in the built DATA tree) and the real patrol entity; a world that builds ticks twice and draws once
// before it is released.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/FalsosMundo.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    g_ServiciosMundo = mundo_prueba::ServiciosFalsos();
    // The fake entity and the real patrol, whose definition keys come from the data.
    static TEntradaRegistro<Ente> entes[] = {mundo_prueba::g_FilasEntesFalsos[0],
                                            {"EntePatrulla", [] { return static_cast<Ente*>(new EntePatrulla); }}};
    g_RegistroEntes.SetFilas(entes);
    g_RegistroAreas.SetFilas(mundo_prueba::g_FilasAreasFalsas);
    g_FilasChuminadas[3].fnCrea = [] { return static_cast<CChuminada*>(new mundo_prueba::HumoFalso); };
    return true;
  }();
  if (!iniciado) return 0;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CFicheroMsb* pDoc = gestor.LoadText(texto.c_str());
  if (pDoc && pDoc->EsValido()) {
    CMundo mundo;
    g_pMundo = &mundo;
    if (mundo.Init(pDoc->GetRaiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\") == 0) {
      mundo.Run();
      mundo.Run();
      mundo.PreDibujo();
      mundo.PostDibujo();
    }
    mundo.Libera();
    g_pMundo = nullptr;
  }
  if (pDoc) gestor.Close(pDoc);
  return 0;
}
