// RLE16 animated pictures from arbitrary bytes; what loads is drawn.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/BitmapRLE16.h"
#include "fuzz/Lienzo.h"
#include "fuzz/StreamMemoria.h"

// The canvas is static, so it is built once and shared by all inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Lienzo lienzo;
  StreamMemoria s(data, size);
  GEAnimacionRLE16 a;
  if (a.Carga(&s) != 0) return 0;
  a.Dibuja(lienzo.ctx, 2.0f, 1.0f);
  // Null slots are skipped; i % 3 gives slots 0 to 7 the second argument 0, 1, 2, 0, 1, 2, 0, 1.
  for (uint32_t i = 0; i < 8; ++i)
    if (GESecuenciaRLE16* q = a.GetSecuencia(i))
      for (float p : {-3.5f, 0.0f, 7.2f}) {
        q->SetPosicion(p, i % 3);
        lienzo.Dibuja(q->GetFrameActual());
      }
  return 0;
}
