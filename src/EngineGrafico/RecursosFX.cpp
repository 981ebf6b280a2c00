// The FX resources and their effect palettes.
#include "EngineGrafico/RecursosFX.h"

#include <algorithm>

#include "Base/Log.h"
#include "EngineGrafico/Paleta.h"

// Loads the effects library and then rebuilds a fixed table of its palettes in the FX pixel
// format. Carga first computes the library's palettes in 565, then looks each table entry up by
// name and refills it row by row. The row functions turn a row index into red, green and blue
// factors for CalculaFila, while an entry without one goes to Onda, which writes single pixels.
const TFormatoPixel g_FormatoPixelFX = {3, 3, 3, 11, 6, 0};
RecursosFX g_RecursosFX;

namespace {

struct Factores {
  float r, g, b;
};
using FuncionFila = Factores (*)(uint32_t fila);

float Cuadrado(float v) { return v * v; }

Factores Gris32(uint32_t r) { const float f = float(r + 1) / 64.0f; return {f, f, f}; }
Factores Suelo72(uint32_t r) { const float f = float(r + 1) / 32.0f; return {f, f, f}; }
// Red follows an ease-out curve and so leads green and blue: row 15 gives t = 0.5, hence 0.75,
// 0.5, 0.5; row 31 gives 1 for all three.
Factores Rojizo32(uint32_t r) {
  const float t = float(r + 1) / 32.0f;
  return {1.0f - Cuadrado(1.0f - t), t, t};
}
Factores Destello16(uint32_t r) {
  const float t = float(r + 1) / 16.0f;
  return {1.0f - Cuadrado(1.0f - t), t, t};
}
Factores Lanzallamas(uint32_t r) { const float f = float(r + 1) / 16.0f * 0.5f; return {f, f, f}; }
Factores Escombros(uint32_t r) {
  static constexpr Factores kFilas[3] = {
      {1.0333333f, 0.79333335f, 0.44666666f}, {0.6333333f, 0.98f, 0.08f}, {1.025f, 0.9583333f, 1.0583333f}};
  // The table asks for 8 rows, so rows 3 to 7 get zero factors.
  return r < 3 ? kFilas[r] : Factores{0, 0, 0};
}

struct PaletaFX {
  const char* nombre;
  uint32_t filas;
  FuncionFila factores;  // null: built pixel by pixel (the shock wave)
};

constexpr PaletaFX kPaletas[] = {
    {"Gray32", 32, Gris32},        {"GrndDark72", 16, Suelo72},          {"Reddish32", 32, Rojizo32},
    {"Flare16", 16, Destello16},   {"LanzallamasPal", 16, Lanzallamas},  {"ExplDebris", 8, Escombros},
    {"Shock16", 16, nullptr},
};

uint16_t GrisFX(float nivel) {
  const int v = std::clamp(int(nivel * 255.0f), 0, 255);
  // Green starts at bit 6, leaving bit 5 clear: level 0.3 gives v = 76, 76 >> 3 = 9, and the pixel
  // 0x4A49.
  return uint16_t(((v >> 3) << 11) + ((v >> 3) << 6) + (v >> 3));
}

// Each row r lights a band of colours of the shock ring; the rest of the row stays black.
void Onda(GEPaleta& p) {
  const uint32_t n = p.GetNumColores();
  for (uint32_t r = 0; r < 16; ++r) {
    p.CalculaFila(g_FormatoPixelFX, 0.0f, 0.0f, 0.0f, r, 0, -1);
    const float c = 1.0f - float(r) / 16.0f;
    const int32_t e = int32_t((1.0f - c * c) * float(n));
    // The end of row r equals the start of row r + 1, so bands abut; with 256 colours they begin
    // 0–30, 31–59.
    const int32_t f = int32_t((1.0f - Cuadrado(1.0f - float(r + 1) / 16.0f)) * float(n));
    for (int32_t k = 1; e + k - 1 < f; ++k) {
      const int32_t color = e + k - 1;
      // Brightness climbs across the band, then its last colour drops to half the peak.
      const float nivel = color == f - 1 ? 0.3f * c * 0.5f : 0.3f * c * float(k) / float(f - e);
      p.SetPixel(r, uint32_t(color), GrisFX(nivel));
    }
  }
}

}  // namespace

int RecursosFX::Carga(const char* szFichero) {
  if (m_bCargado) Libera();
  if (const int error = m_Libreria.Carga(szFichero)) return error;
  m_Libreria.CalculaPaletas(g_FormatoPixel565);
  for (const PaletaFX& d : kPaletas) {
    GEPaleta* p = m_Libreria.GetPaleta(d.nombre);
    if (!p) {
      GLOG("ERR: RecursosFX: paleta \"%s\" no encontrada\n", d.nombre);
      // A missing palette is only logged; Carga still succeeds.
      continue;
    }
    p->SetNumFilas(d.filas);
    p->SetTransformacion(nullptr);
    if (!d.factores) {
      Onda(*p);
      continue;
    }
    for (uint32_t r = 0; r < d.filas; ++r) {
      const Factores f = d.factores(r);
      p->CalculaFila(g_FormatoPixelFX, f.r, f.g, f.b, r, 0, -1);
    }
  }
  m_bCargado = true;
  return 0;
}

void RecursosFX::Libera() {
  m_Libreria.Libera();
  m_bCargado = false;
}
