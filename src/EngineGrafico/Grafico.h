#pragma once
// Graphic elements: a rectangle of pixels with a hot spot, an optional palette and the span
// functions that draw one of its rows into a 16-bit RGB565 surface. The drawing context clips,
// asks the graphic for the span matching the draw mode and calls it once per visible row; only
// the span functions read the pixels.
#include <cstdint>
#include <memory>

class GEGrafico;
class GEPaleta;

// Unscaled row span: `cuenta` pixels of source row `fila` from column `columna` to `destino`.
// paleta: one palette row (8-bit and run-length graphics); mascara: one code per pixel (0
// visible, 1 half hidden, 2 hidden) for masked spans; alfa: 0..32 for alpha spans.
using FuncSpanGrafico = void (*)(const GEGrafico* g, uint32_t fila, uint16_t* destino, int32_t cuenta,
                                 uint32_t columna, const uint16_t* paleta, const uint8_t* mascara, uint32_t alfa);
// Scaled row span: source column of the k-th pixel is (x + k × paso) >> 16 (16.16 values); the
// mask holds one code per source column from the span's first one.
using FuncSpanGraficoEscalado = void (*)(const GEGrafico* g, uint32_t fila, uint16_t* destino, int32_t cuenta,
                                         uint32_t x, uint32_t paso, const uint16_t* paleta, const uint8_t* mascara,
                                         uint32_t alfa);

// What GEGrafico::GetFuncionSpan hands out: the function and the alpha of this draw (the alpha
// travels with the span, so two draws never share it).
struct SpanGrafico {
  FuncSpanGrafico pfNormal = nullptr;
  FuncSpanGraficoEscalado pfEscalado = nullptr;
  uint32_t uAlfa = 0;

  explicit operator bool() const { return pfNormal || pfEscalado; }
  void operator()(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t col, const uint16_t* pal,
                  const uint8_t* masc) const {
    if (pfNormal) pfNormal(g, fila, d, n, col, pal, masc, uAlfa);
  }
  void operator()(const GEGrafico* g, uint32_t fila, uint16_t* d, int32_t n, uint32_t x, uint32_t paso,
                  const uint16_t* pal, const uint8_t* masc) const {
    if (pfEscalado) pfEscalado(g, fila, d, n, x, paso, pal, masc, uAlfa);
  }
};

// One slot of a span table: the unscaled or the scaled function (or neither).
struct EntradaSpanGrafico {
  FuncSpanGrafico pfNormal = nullptr;
  FuncSpanGraficoEscalado pfEscalado = nullptr;
};

class GEGrafico {
 public:
  GEGrafico() = default;
  virtual ~GEGrafico() { m_uAncho = 0; }
  GEGrafico(const GEGrafico&) = delete;
  GEGrafico& operator=(const GEGrafico&) = delete;

  virtual void Libera() { m_uAncho = 0; }
  // True outside the graphic; inside, true only for transparent pixels.
  virtual bool EsTransparente(uint32_t x, uint32_t y) const { return x >= m_uAncho || y >= m_uAlto; }
  virtual void PreparaZona(int32_t, int32_t, int32_t, int32_t) {}
  // Writes `cuenta` pixels of a row from `primera` on into `destino`; the base writes zeros.
  virtual int DecodificaFila(uint8_t* destino, uint32_t fila, uint32_t primera, uint32_t cuenta) const;
  // Null span for an empty graphic or a mode it has no function for.
  virtual SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const = 0;

  // Whether drawing looks colours up in a palette row (8-bit bitmaps and 8-bit run-length forms).
  virtual bool UsaPaleta() const { return (m_uTipo & 0xF) == 2 || m_uTipo == 0; }
  uint32_t BytesPorPixel() const { return m_uTipo == 0x20 ? 4u : m_uTipo == 0x10 ? 2u : 1u; }

  uint32_t m_uAncho = 0;  // 0 = empty
  uint32_t m_uAlto = 0;
  uint32_t m_uTipo = 0;   // 2 run-length; bitmaps 0 (8 bits), 0x10 (16 bits), 0x20 (32 bits)
  int32_t m_iHotX = 0, m_iHotY = 0;
  GEPaleta* m_pPaleta = nullptr;  // not owned
  uint32_t* m_pFilas = nullptr;   // byte offset of each row from m_pPixeles
  uint8_t* m_pPixeles = nullptr;

 protected:
  // One block: the row table followed by the pixels; false when it cannot be had.
  bool ReservaBloque(uint32_t alto, uint64_t bytesPixeles);
  void LiberaBloque();

  std::unique_ptr<uint32_t[]> m_pBloque;
  uint64_t m_uTamPixeles = 0;
};

// A plain bitmap of 8 (palette indices), 16 (RGB565) or 32 bits per pixel; rows are contiguous.
class GEBitmap : public GEGrafico {
 public:
  ~GEBitmap() override { GEBitmap::Libera(); }
  // 0, or 1 for another depth or no memory. Pixels are not cleared; the hot spot is kept.
  int Crea(uint32_t ancho, uint32_t alto, uint32_t bits);
  void Libera() override;
  int DecodificaFila(uint8_t* destino, uint32_t fila, uint32_t primera, uint32_t cuenta) const override;
  SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const override;
};

// The run-length 8-bit sprite of the graphic libraries: per row, runs whose count byte is
// followed (unless transparent) by that many colour indices; states cycle 0 transparent,
// 1 translucent, 2 opaque, 3 translucent. Mode bit 0x100 asks for the mirrored copy.
class GEBitmapRLE : public GEGrafico {
 public:
  ~GEBitmapRLE() override { GEBitmapRLE::Libera(); }
  // Storage for the row table and `tamDatos` bytes of run data; the caller fills both.
  int Crea(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  void Libera() override;
  bool EsTransparente(uint32_t x, uint32_t y) const override;
  // Colour index per pixel, 0 for transparent ones.
  int DecodificaFila(uint8_t* destino, uint32_t fila, uint32_t primera, uint32_t cuenta) const override;
  SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const override;

  // True when every row starts inside the run data and its runs cover the width without
  // passing the data's end (readers check loaded data with it before drawing).
  bool FilasValidas() const;
  uint32_t GetTamDatos() const { return static_cast<uint32_t>(m_uTamPixeles); }
};

// Span tables (exposed for the tests that check every entry).
extern const EntradaSpanGrafico TablaSpansRLE[4 * 6];
extern const EntradaSpanGrafico TablaSpansBitmap16[4 * 7];
extern const EntradaSpanGrafico TablaSpansBitmap8[4 * 7];
