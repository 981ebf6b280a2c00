// The choice among the copy-mode textured span variants, and the scalar one; the colour tables
// of the textures drawn large.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "EngineGrafico/Material.h"
#include "EngineGrafico/SpansTexRapidos_local.h"
#include "EngineGrafico/SpansTexturados_local.h"
#include "Platform/CpuVariants.h"

namespace {

const TVarianteSpansTex kEscalar{"escalar", VELTA_SPANS_TEX(spans::SinVector)};

std::vector<TVarianteSpansTex> CreaVariantesSpansTex() {
  using namespace platform;
  constexpr CpuFeatures kAvx512 = kAvx512f | kAvx512bw | kAvx512vl | kAvx512dq | kAvx512vbmi | kBmi2;
  // Both vector sets are compiled on x86-64 alone.
  return choose_variants<TVarianteSpansTex>(
      {VELTA_X86_64_ONLY({kAvx512, *VarianteSpansTexAvx512()}, {kAvx2, *VarianteSpansTexAvx2()})}, kEscalar);
}

const TVarianteSpansTex& Elegida() {
  static const TVarianteSpansTex elegida = VariantesSpansTex().front();
  return elegida;
}

}  // namespace

std::span<const TVarianteSpansTex> VariantesSpansTex() {
  static const std::vector<TVarianteSpansTex> variantes = CreaVariantesSpansTex();
  return variantes;
}

template <uint32_t kTipo>
void SpanTexElegido() {
  Elegida().aSpans[kTipo]();
}

template void SpanTexElegido<0>();
template void SpanTexElegido<1>();
template void SpanTexElegido<2>();
template void SpanTexElegido<3>();
template void SpanTexElegido<4>();
template void SpanTexElegido<5>();
template void SpanTexElegido<6>();
template void SpanTexElegido<7>();

// The colour tables: a few slots, the oldest reused.

namespace {

// A 256 × 256 texture's table and copies take 193 KB; four cover a scene's large backgrounds.
constexpr size_t kTablas = 4;
constexpr size_t kColoresPaleta = 256;
constexpr size_t kVentana = 16;

struct TablaColores {
  const uint8_t* texels = nullptr;
  const uint16_t* paleta = nullptr;
  uint32_t bytes = 0;
  bool hecha = false;  // false: seen once, no table yet
  uint64_t uso = 0;
  std::vector<uint8_t> copiaTexels;
  std::array<uint16_t, kColoresPaleta> copiaPaleta{};
  std::vector<uint16_t> colores;

  bool Es(const uint8_t* t, const uint16_t* p, uint32_t n) const { return texels == t && paleta == p && bytes == n; }
  bool Vigente() const {
    return hecha && std::memcmp(copiaTexels.data(), texels, bytes) == 0 &&
           std::memcmp(copiaPaleta.data(), paleta, sizeof copiaPaleta) == 0;
  }
  void Hace() {
    copiaTexels.assign(texels, texels + bytes);
    std::memcpy(copiaPaleta.data(), paleta, sizeof copiaPaleta);
    colores.resize(bytes + kVentana);
    for (uint32_t i = 0; i < bytes; ++i) colores[i] = copiaPaleta[copiaTexels[i]];
    std::fill(colores.begin() + bytes, colores.end(), uint16_t(0));
    hecha = true;
  }
};

struct TablasColores {
  std::array<TablaColores, kTablas> slots;
  uint64_t reloj = 0;
};

TablasColores& LasTablasColores() {
  static TablasColores t;
  return t;
}

}  // namespace

const uint16_t* ColoresTexels(const uint8_t* texels, uint32_t ancho, uint32_t alto, bool empaquetada,
                              const uint16_t* paleta) {
  // Only a full-width texture's offsets cover its buffer without gaps; a narrower one's buffer
  // may end before its unused columns.
  if (!texels || !paleta || ancho != 256 || !EsTamTexturaValido(alto) || (empaquetada && alto < 8)) return nullptr;
  const uint32_t bytes = GEMaterial::TamTexels(alto, empaquetada);
  TablasColores& ts = LasTablasColores();
  ++ts.reloj;
  auto it = std::find_if(ts.slots.begin(), ts.slots.end(), [&](const TablaColores& t) { return t.Es(texels, paleta, bytes); });
  if (it == ts.slots.end()) {
    TablaColores& vieja = *std::min_element(ts.slots.begin(), ts.slots.end(),
                                     [](const TablaColores& a, const TablaColores& b) { return a.uso < b.uso; });
    vieja.texels = texels, vieja.paleta = paleta, vieja.bytes = bytes, vieja.hecha = false, vieja.uso = ts.reloj;
    return nullptr;
  }
  it->uso = ts.reloj;
  if (!it->Vigente()) it->Hace();
  return it->colores.data();
}

void OlvidaColoresTexels() {
  TablasColores& ts = LasTablasColores();
  for (TablaColores& t : ts.slots) t = TablaColores{};
}
