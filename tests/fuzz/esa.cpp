// ESA.MSB, the squad's voice replies: read for two squad members and the crowd voices, then every
// reply kind asked of two crowd allies and of a unit that is no ally.
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Interfaz/SonidosESA.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorMsb* msb = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    auto* m = new CGestorMsb();
    m->Init();
    g_pGestorMsb = m;
    static int32_t iSonando = 0;
    g_ServiciosInterfaz.fnTocaStream = [](const char*, float) { return ++iSonando; };
    g_ServiciosInterfaz.fnStreamSonando = [](int32_t id) { return id % 2 == 0; };
    g_ServiciosInterfaz.fnParaStream = [](int32_t) {};
    return m;
  }();
  (void)msb;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CSonidosESA esa;
  esa.Carga({"COMANDO", "RATERO", "NADIE"}, texto.c_str());
  esa.Carga({"COMANDO", "RATERO"}, texto.c_str());
  CBicho chusma1, chusma2, otro;
  chusma1.m_eTipoInfoEspecial = chusma2.m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
  for (int32_t t = -1; t <= CSonidosESA::NUM_TIPOS; ++t)
    for (CBicho* b : {&chusma1, &chusma2, &chusma1, &otro}) esa.Toca(b, t, t & 1, t & 2);
  return 0;
}
