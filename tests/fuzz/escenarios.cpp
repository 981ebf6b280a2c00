// A scenario manager built from an arbitrary ESCENARIOS list over the sample mission's files in
// the built DATA tree (the sample's two sector maps as scenarios 0 and 1), shown whole for two
// frames, then the in-game music built against it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Platform/DebugOutput.h"

namespace {

GestorEscenarios* g_pGestor = nullptr;

// Every scenario is shown.
int32_t Todos(IEscenario** salida) {
  int32_t n = 0;
  // Stops at eight entries written to salida. Setting m_bListado as each one is taken keeps an
  // already marked scenario from being listed twice.
  for (int32_t i = 0; g_pGestor && i < g_pGestor->GetNumEscenarios() && n < 8; ++i)
    if (IEscenario* e = g_pGestor->GetEscenario(i); e && !e->m_bListado) e->m_bListado = 1, salida[n++] = e;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static Preferencias prefs;
  static CMapasSectores* mapas = nullptr;
  // Runs once per process; if InicializaBase fails, the stored false makes every later input
  // return at once.
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    g_pPreferencias = &prefs;
    GestorEscenarios::s_pfnMostrados = Todos;
    CCargadorMapasSectores c;
    // The reads short-circuit: unless both sector files load, mapas stays null and each manager is
    // given a null map set.
    if (c.Prepara(2) == 0 && c.LeeFichero("DATA\\MISIONES\\MUESTRA\\PATIO.SEC", 0, true, false) == 0 &&
        c.LeeFichero("DATA\\MISIONES\\MUESTRA\\CASA.SEC", 1) == 0) {
      mapas = c.GetMapas();
      c.PreparaMapas();
    }
    c.Libera();
    return true;
  }();
  if (!iniciado) return 0;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CFicheroMsb* pDoc = gestor.LoadText(texto.c_str());
  if (pDoc && pDoc->EsValido()) {
    const CMsb* pRaiz = pDoc->GetRaiz();
    // Lives inside this block, so it is destroyed before the document its ESCENARIOS list came
    // from is closed.
    GestorEscenarios escenarios;
    g_pGestor = &escenarios;
    escenarios.SetMapasSectores(mapas);
    if (escenarios.Init(pRaiz->GetTagged("ESCENARIOS"), nullptr, "DATA\\MISIONES\\MUESTRA\\", 0) == 0) {
      // The second pass runs on the state the first frame left behind.
      for (int k = 0; k < 2; ++k) {
        escenarios.Run();
        escenarios.PreDibujado();
        escenarios.PostDibujado();
      }
      // Declared after the manager it points to, so it is destroyed first.
      GestorMusicaJuego musica;
      musica.Init(pRaiz->GetTagged("MUSICA"), &escenarios);
    }
    g_pGestor = nullptr;
  }
  // Also closes a document that was returned but is not valid.
  if (pDoc) gestor.Close(pDoc);
  return 0;
}
