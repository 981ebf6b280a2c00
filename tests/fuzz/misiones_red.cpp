// The network mission list from any MisionesRed.dat text: every entry the list keeps answers its
// queries, in file order, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "GestionAplicacion/ListaMisionesRed.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CFicheroMsbTexto doc;
  doc.Carga(text.c_str());
  CListaMisionesRed lista;
  lista.CargaDe(doc.EsValido() ? doc.GetRaiz() : nullptr);
  lista.MarcaDisponibles();
  for (uint32_t i = 0; i <= lista.GetCantMisiones(); ++i) {
    const CListaMisionesRed::TDatosMision* m = lista.GetMision(i);
    if ((m == nullptr) != (i == lista.GetCantMisiones())) __builtin_trap();
    if (m && m->bDisponible) __builtin_trap();  // no profile: nothing is available
    const char* szTipo = lista.GetNombreTipo(i);
    if (m && (szTipo != nullptr) != (m->Tipo == CListaMisionesRed::TM_COOPERATIVO || m->Tipo == CListaMisionesRed::TM_VERSUS))
      __builtin_trap();
  }
  return 0;
}
