// The checkerboard textures of the texture test mode and its palette.
#include "EngineGrafico/TexturaDepuracion.h"

#include <memory>

#include "EngineGrafico/Material.h"
#include "EngineGrafico/Paleta.h"

namespace {

constexpr uint32_t LADO = 256;
constexpr int32_t MODO_MAXIMO = 5;

struct EstadoPrueba {
  int32_t iModo = 0;
  std::unique_ptr<uint8_t[]> pPlano;   // rows of 256 texels
  std::unique_ptr<uint8_t[]> pTiras;   // the same texels in strips of 8 rows
  std::unique_ptr<GEPaleta> pPaleta;
};

EstadoPrueba& Estado() {
  static EstadoPrueba e;
  return e;
}

// Needs modo from 1 up, since the square side is 1 << (modo - 1). Without buffers it writes
// nothing, though the mode still advances.
void Genera(int32_t modo) {
  EstadoPrueba& e = Estado();
  if (!e.pPlano || !e.pTiras) return;
  const uint32_t s = 1u << (modo - 1);
  for (uint32_t j = 0; j < LADO; ++j)
    for (uint32_t k = 0; k < LADO; ++k) {
      // Texel 0 or 1 as the square's row and column add to even or odd; colour 1 is the one
      // InitTexturaDepuracion makes white.
      const uint8_t t = uint8_t(((j / s) + (k / s)) & 1);
      e.pPlano[j * LADO + k] = t;
      // The row picks the strip and its low 3 bits the place in an 8-texel column: j = 10, k = 3
      // lands at 2048 + 24 + 2 = 2074.
      e.pTiras[(j & 0xF8) * LADO + k * 8 + (j & 7)] = t;
    }
}

}  // namespace

void InitTexturaDepuracion() {
  EstadoPrueba& e = Estado();
  e.iModo = 0;
  e.pPlano = std::make_unique<uint8_t[]>(LADO * LADO);
  e.pTiras = std::make_unique<uint8_t[]>(LADO * LADO);
  e.pPaleta = std::make_unique<GEPaleta>();
  if (e.pPaleta->Crea(256, 1) != 0) return;
  // Row 0 is packed while every colour is still black; the transformation recomputes it later.
  e.pPaleta->CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
  uint8_t* t = e.pPaleta->GetTripletes();
  t[3] = t[4] = t[5] = 255;
}

void LiberaTexturaDepuracion() {
  EstadoPrueba& e = Estado();
  e.pPlano.reset();
  e.pTiras.reset();
  e.pPaleta.reset();
  e.iModo = 0;
}

void AvanzaTexturaDepuracion() {
  EstadoPrueba& e = Estado();
  if (e.iModo >= MODO_MAXIMO) {
    e.iModo = 0;
    return;
  }
  // Incremented first, so Genera gets 1 to 5 and never 0.
  Genera(++e.iModo);
}

void ApagaTexturaDepuracion() { Estado().iModo = 0; }
int32_t GetModoTexturaDepuracion() { return Estado().iModo; }
int32_t GetTamCuadroDepuracion() { return 1 << (Estado().iModo > 0 ? Estado().iModo - 1 : 0); }

// A null material takes the plain rows, like one without the flag.
const uint8_t* GetTexturaDepuracion(const GEMaterial* m, const uint8_t* pTexels) {
  const EstadoPrueba& e = Estado();
  if (e.iModo == 0 || !e.pPlano) return pTexels;
  return m && (m->m_uFlags & GEMaterial::FLAG_EMPAQUETADO) ? e.pTiras.get() : e.pPlano.get();
}

// The palette returned in test mode stays owned here and dies with LiberaTexturaDepuracion.
GEPaleta* GetPaletaDepuracion(GEPaleta* pPaleta) {
  const EstadoPrueba& e = Estado();
  return e.iModo == 0 || !e.pPaleta ? pPaleta : e.pPaleta.get();
}
