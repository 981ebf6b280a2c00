#pragma once
// Palettes: RGB triplets and rows of precomputed 16-bit pixels (one row per lighting level, tint
// or flash). Rows are computed explicitly, or derived on demand from a colour transformation
// whose stamp tells when a row is stale.
#include <cstdint>
#include <memory>

class GEFiltroColor;

// How colours are packed: pixel = ((r >> loss) << shift) + ... per channel.
struct TFormatoPixel {
  uint32_t uPerdidaRojo, uPerdidaVerde, uPerdidaAzul;
  uint32_t uDespRojo, uDespVerde, uDespAzul;
};
extern const TFormatoPixel g_FormatoPixel565;

// A colour transformation: its owner changes m_uSello whenever its meaning changes.
class GETransformacionPaleta {
 public:
  virtual ~GETransformacionPaleta() = default;
  // The colour (r, g, b) of row `fila` out of `numFilas`.
  virtual void Transforma(uint32_t fila, uint32_t numFilas, uint8_t r, uint8_t g, uint8_t b, uint8_t& rOut,
                          uint8_t& gOut, uint8_t& bOut) const = 0;
  // Transforms `cuenta` triplets into RGB565 pixels (whatever the display's format).
  void AplicaFila(uint32_t fila, uint32_t numFilas, uint16_t* destino, const uint8_t* tripletes,
                  int32_t cuenta) const;

  uint32_t m_uSello = 0;
};

// The program-wide default: the palette shading of FiltroColor.h (GESombreadoPaleta), row `fila`
// of `numFilas` levels.
class GETransformacionPaletaDefecto final : public GETransformacionPaleta {
 public:
  GETransformacionPaletaDefecto() { m_uSello = 1; }
  void Transforma(uint32_t fila, uint32_t numFilas, uint8_t r, uint8_t g, uint8_t b, uint8_t& rOut, uint8_t& gOut,
                  uint8_t& bOut) const override;
};
extern GETransformacionPaletaDefecto g_TransformacionPaletaDefecto;

class GEPaleta {
 public:
  GEPaleta() = default;
  ~GEPaleta() { Libera(); }
  GEPaleta(const GEPaleta&) = delete;
  GEPaleta& operator=(const GEPaleta&) = delete;

  // All blocks zeroed, default transformation; 1 (palette left empty) for 0 colours or no memory.
  int Crea(uint32_t numColores, uint32_t numFilas);
  void Libera();
  // Same count keeps the rows; otherwise rows and stamps are reallocated zeroed (1 for 0 rows).
  int SetNumFilas(uint32_t numFilas);
  // A negative count means up to the last colour. Factors of exactly 1 pack the triplets as
  // they are; others scale each channel (truncated) and clamp it to 0..255.
  void CalculaFila(const TFormatoPixel& formato, float fr, float fg, float fb, uint32_t fila,
                   uint32_t primero, int32_t cuenta);
  // The same through a colour filter at the given intensity; the low 8 bits of each filtered
  // channel are packed. A count of 0 does nothing.
  void CalculaFilaFiltro(const TFormatoPixel& formato, const GEFiltroColor& filtro, float intensidad, uint32_t fila,
                         uint32_t primero, int32_t cuenta);
  void SetPixel(uint32_t fila, uint32_t color, uint16_t pixel);

  // Row for drawing: brought up to date through the transformation first. Null when the row
  // does not exist.
  const uint16_t* GetFilaDibujo(uint32_t fila);

  uint32_t GetNumColores() const { return m_uNumColores; }
  uint32_t GetNumFilas() const { return m_uNumFilas; }
  uint8_t* GetTripletes() { return m_pTripletes.get(); }
  uint16_t* GetFila(uint32_t fila) { return fila < m_uNumFilas ? &m_pFilas[fila * m_uNumColores] : nullptr; }
  uint32_t GetSelloFila(uint32_t fila) const { return fila < m_uNumFilas ? m_pSellos[fila] : 0; }
  void SetTransformacion(GETransformacionPaleta* t) { m_pTransformacion = t; }
  GETransformacionPaleta* GetTransformacion() const { return m_pTransformacion; }

 private:
  uint32_t m_uNumColores = 0;
  uint32_t m_uNumFilas = 0;
  std::unique_ptr<uint8_t[]> m_pTripletes;
  std::unique_ptr<uint16_t[]> m_pFilas;
  std::unique_ptr<uint32_t[]> m_pSellos;
  GETransformacionPaleta* m_pTransformacion = nullptr;  // not owned
};
