// The input mapping and the global parameters read from untrusted MSB text: loading, then every
// kind of event translated and every command queried, with held keys taken from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "Platform/DebugOutput.h"
#include "Utils/ParametrosGlobales.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  CGestorMsb msb;
  msb.Init();
  g_pGestorMsb = &msb;
  const std::string texto(reinterpret_cast<const char*>(data), size);

  // The same text serves twice, as parameters here and as a key mapping below; a refusal here does
  // not stop the second reading.
  if (CFicheroMsb* doc = msb.LoadText(texto.c_str())) {
    CParametrosGlobales p;
    p.CargaDe(doc->GetRaiz());
    p.FindDatoPorNombre("TIEMPO_SENUELO");
    msb.Close(doc);
  }

  MapeadorInput m;
  if (m.CargaTexto(texto.c_str()) == 0) {
    // Repeats the first byte across the word: 0x21 gives 0x21212121. Empty input holds nothing
    // down.
    m.GetTeclas().SetBits(size ? data[0] * 0x01010101u : 0);
    m.GetBotones().uBits = size > 1 ? data[1] : 0;
    const int32_t tipos[] = {EVI_KEYDOWN, EVI_LBUTTONDOWN, EVI_RBUTTONDOWN, EVI_LBUTTONDBLCLK,
                             EVI_RBUTTONDBLCLK, EVI_MOUSEWHEEL, EVI_JOYDOWN};
    for (int32_t a = 0; a < 256; ++a)
      for (int32_t t : tipos) {
        // Joystick codes straddle 0x10000, from 0xFF80 to 0x1007F, while the other kinds take 0 to
        // 255. The fourth field runs from -7680 to 7620, so both signs are tried.
        TEventoInput e{t, t == EVI_JOYDOWN ? 0x10000 + a - 128 : a, 0, (a - 128) * 60, 0, 0};
        TEventoInput msg;
        // The message is used only when Traduce reports that it filled one.
        if (m.Traduce(e, msg)) m.MensajeTieneJVKey(a % CANT_JVKEYS, msg);
      }
    for (JVKey k = 0; k < CANT_JVKEYS; ++k) m.JVKeyActiva(k);
    char t[64];
    // The remainder keeps the key inside the table for any input length.
    m.GetTextoJVKey(static_cast<JVKey>(size % CANT_JVKEYS), t, sizeof(t), true);
  }
  // The global points at the local msb, so it is cleared before that object goes.
  g_pGestorMsb = nullptr;
  return 0;
}
