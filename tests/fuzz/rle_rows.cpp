// Run-length rows as they come from a file: a graphic whose rows pass the validity check must be
// drawable by every unscaled span and answer its queries without reading past its data.
#include <cstdint>
#include <cstring>
#include <vector>

#include "EngineGrafico/Grafico.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint32_t ancho = data[0] % 64, alto = 1 + data[1] % 4;
  data += 2, size -= 2;
  if (size < alto) return 0;
  GEBitmapRLE g;
  const uint32_t tam = static_cast<uint32_t>(size - alto);
  if (g.Crea(ancho, alto, tam) != 0) return 0;
  for (uint32_t f = 0; f < alto; ++f) g.m_pFilas[f] = data[f];  // small offsets, often bad ones
  std::memcpy(g.m_pPixeles, data + alto, tam);

  uint8_t fila[64];
  for (uint32_t y = 0; y <= alto; ++y)
    for (uint32_t x = 0; x <= ancho; ++x) (void)g.EsTransparente(x, y);
  for (uint32_t y = 0; y < alto; ++y) g.DecodificaFila(fila, y, 0, ancho);
  if (!g.FilasValidas() || ancho == 0) return 0;

  uint16_t paleta[256] = {};
  uint16_t destino[64] = {};
  uint8_t mascara[64] = {};
  for (uint32_t modo = 0; modo <= 5; ++modo)
    for (bool masc : {false, true}) {
      const SpanGrafico s = g.GetFuncionSpan(modo, 0, false, masc);
      if (!s) continue;
      for (uint32_t y = 0; y < alto; ++y)
        for (uint32_t c = 0; c < ancho; c += 7) s(&g, y, destino, int32_t(ancho - c), c, paleta, mascara);
    }
  return 0;
}
