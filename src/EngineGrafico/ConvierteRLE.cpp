// The run-length image of a rendered model buffer: per interior row, groups of a transparent, an
// edge, a solid and a second edge run, so that the drawer can blend the outline of the figure.
#include <cstring>
#include <memory>
#include <new>

#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/GraficoCache.h"

namespace {

// The static work buffers serve every image whose worst case fits them.
constexpr uint32_t kFilasEstaticas = 256;
constexpr uint32_t kBytesEstaticos = 57792;

constexpr uint32_t kVacio = 0xFFFF;

bool Dibujado(uint32_t w) { return (w & 0xFFFFu) != kVacio; }

// Drawn flags (0 or 1) of buffer row y.
[[gnu::always_inline]] inline void Dibujados(const GEBufferModelo3D& b, uint32_t y, uint8_t* d) {
  const uint32_t* fila = b.FilaZ(y);
  for (uint32_t x = 0, W = b.Ancho(); x < W; ++x) d[x] = Dibujado(fila[x]);
}

// The classes of one interior row y (1 .. H − 2): 0 transparent, 1..4 edge, 5..8 solid, from the
// drawn flags of rows y − 1, y and y + 1.
[[gnu::always_inline]] inline void ClasesFila(const GEBufferModelo3D& b, uint32_t y, int32_t nivel, const uint8_t* arriba, const uint8_t* medio,
                const uint8_t* abajo, uint8_t* suma, uint8_t* clases) {
  const uint32_t W = b.Ancho();
  const uint32_t* fila = b.FilaZ(y);
  for (uint32_t x = 0; x < W; ++x) suma[x] = uint8_t(arriba[x] + medio[x] + abajo[x]);
  // Without branches, so that the compiler can run it over many columns at once: a drawn pixel
  // (medio 1) counts itself among the nine, hence the − 1.
  for (uint32_t x = 1; x + 1 < W; ++x) {
    const uint8_t vecinos = uint8_t(suma[x - 1] + suma[x] + suma[x + 1] - 1);
    const bool borde = int32_t((fila[x] >> 23) & 0xFFu) <= nivel;
    clases[x - 1] = uint8_t(medio[x] * (borde ? 1 : vecinos));
  }
}

// One step of the row walk: the drawn flags of row y + 1, then the classes of row y. The
// compiler widens both loops; the AVX2 copy of the same code takes 32 columns a step where the
// processor has it (chosen once).
using FuncPasoFila = void (*)(const GEBufferModelo3D& b, uint32_t y, int32_t nivel, uint8_t (*dibujados)[GEBufferModelo3D::MAX_LADO],
                              uint8_t* suma, uint8_t* clases);
[[gnu::always_inline]] inline void PasoFila(const GEBufferModelo3D& b, uint32_t y, int32_t nivel,
                                            uint8_t (*dibujados)[GEBufferModelo3D::MAX_LADO], uint8_t* suma,
                                            uint8_t* clases) {
  Dibujados(b, y + 1, dibujados[(y + 1) % 3]);
  ClasesFila(b, y, nivel, dibujados[(y - 1) % 3], dibujados[y % 3], dibujados[(y + 1) % 3], suma, clases);
}
void PasoFilaPortable(const GEBufferModelo3D& b, uint32_t y, int32_t nivel,
                      uint8_t (*dibujados)[GEBufferModelo3D::MAX_LADO], uint8_t* suma, uint8_t* clases) {
  PasoFila(b, y, nivel, dibujados, suma, clases);
}
#if defined(__x86_64__)
__attribute__((target("avx2"))) void PasoFilaAvx2(const GEBufferModelo3D& b, uint32_t y, int32_t nivel,
                                                  uint8_t (*dibujados)[GEBufferModelo3D::MAX_LADO], uint8_t* suma,
                                                  uint8_t* clases) {
  PasoFila(b, y, nivel, dibujados, suma, clases);
}
#endif
FuncPasoFila ElPasoFila() {
#if defined(__x86_64__)
  static const FuncPasoFila f = __builtin_cpu_supports("avx2") ? PasoFilaAvx2 : PasoFilaPortable;
  return f;
#else
  return PasoFilaPortable;
#endif
}

}  // namespace

TEstadisticasConversionRLE& GEBufferModelo3D::EstadisticasConversion() {
  static TEstadisticasConversionRLE s;
  return s;
}

int32_t GEBufferModelo3D::ConvierteRLE(GEGraficoCache* pGrafico, int32_t nivel) const {
  if (!m_bReservado || !pGrafico || m_Color.m_uAncho == 0 || m_Z.m_uAncho == 0) return 1;
  const uint32_t W = m_Color.m_uAncho, H = m_Color.m_uAlto;
  if (m_Z.m_uAncho != W || m_Z.m_uAlto != H) return 1;
  if (W <= 2 || H <= 2) {
    pGrafico->Libera();
    return 0;
  }
  if (W > MAX_LADO) return 0;
  const uint32_t n = W - 2, filas = H - 2;
  const uint64_t peor = GEGraficoCache::MaxBytesFila(n) * filas;

  static uint32_t s_aTabla[kFilasEstaticas];
  static uint8_t s_aDatos[kBytesEstaticos];
  std::unique_ptr<uint32_t[]> tablaPropia;
  std::unique_ptr<uint8_t[]> datosPropios;
  uint32_t* tabla = s_aTabla;
  uint8_t* datos = s_aDatos;
  if (H >= kFilasEstaticas || peor > kBytesEstaticos) {
    if (peor > (uint64_t(1) << 31)) return 0;
    tablaPropia.reset(new (std::nothrow) uint32_t[filas]);
    datosPropios.reset(new (std::nothrow) uint8_t[size_t(peor)]);
    if (!tablaPropia || !datosPropios) return 0;
    tabla = tablaPropia.get(), datos = datosPropios.get();
    ++EstadisticasConversion().uReservadas;
  } else {
    ++EstadisticasConversion().uEstaticas;
  }

  // Per-column work of one row; buffers are never wider than MAX_LADO.
  static uint8_t s_aSuma[MAX_LADO], s_aClases[MAX_LADO], s_aDibujados[3][MAX_LADO];
  Dibujados(*this, 0, s_aDibujados[0]);
  Dibujados(*this, 1, s_aDibujados[1]);
  uint32_t largo = 0;
  const FuncPasoFila paso = ElPasoFila();
  for (uint32_t y = 1; y + 1 < H; ++y) {
    tabla[y - 1] = largo;
    paso(*this, y, nivel, s_aDibujados, s_aSuma, s_aClases);
    largo += GEGraficoCache::CodificaFila(s_aClases, FilaColor(y) + 1, n, datos + largo);
  }

  if (pGrafico->Dimensiona(n, filas, largo) == 0) {
    pGrafico->m_iHotX = m_iOrigenX - 1;
    pGrafico->m_iHotY = m_iOrigenY - 1;
    std::memcpy(pGrafico->m_pFilas, tabla, size_t(filas) * 4);
    std::memcpy(pGrafico->m_pPixeles, datos, largo);
  }
  return 1;
}
