// A HABITACULO record (MSB text) read into a cabin; a cabin that initialises boards a driver and
// two passengers, lets them leave in another order, walks its passengers and prints its panel.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorMsb gestor;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    gestor.Init();
    g_pGestorMsb = &gestor;
    return true;
  }();
  if (!iniciado) return 0;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CFicheroMsb* pDoc = gestor.LoadText(texto.c_str());
  if (!pDoc) return 0;
  {
    CBicho vehiculo, a, b, c;
    a.m_uVehiculos = 0x3;
    a.m_eBando = ALIADO;
    CHabitaculo h;
    if (pDoc->EsValido() && h.Init(&vehiculo, pDoc->GetRaiz()) == 0) {
      h.Reserva(&c, 1, 4);
      for (CBicho* p : {&a, &b, &c}) h.MeteBicho(p, FST_ANDANDO);
      h.Run();
      DebugTraceList traza;
      traza.Init();
      h.DebugInfo(&traza);
      h.SacaBicho(&b, FST_AGACHADO, true);
      h.LiberaAsiento(&b, 1);
      h.ComienzaRecorrido();
      while (!h.EsFin()) h.Siguiente();
      h.TerminaRecorrido();
      h.SacaBicho(&a, 40, false);
      h.Destruye();
      h.SacaBicho(&c, 1, true);
    }
  }
  gestor.Close(pDoc);
  return 0;
}
