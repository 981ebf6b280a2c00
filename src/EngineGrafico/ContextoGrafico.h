#pragma once
// The object every drawing goes through: a rectangle of a surface (origin and size, which is also
// the clip rectangle). Coordinates are relative to the origin; nothing is ever written outside
// [0, width) × [0, height). The primitives write 16-bit RGB565 pixels and take one counted lock
// of the surface per operation (an operation whose lock fails draws nothing).
//
// Draw modes of the primitives (mode & 0xF): 1 copy, 3 average, 5 saturated add, any other value
// colour − destination per channel, clamped at 0.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/Rect.h"

class GEBitmap;
class GEFuente;
class GEGrafico;
class GEFuenteMascara;
class GEPaleta;
class GERenderEscena;
struct GEMaterial;
class GESuperficie;
struct TInfoSuperficie;
struct TVector2;
struct TVector3;

class GEContextoGrafico {
 public:
  GEContextoGrafico() = default;

  int Init(GESuperficie* pSuperficie);
  int InitEnRect(GESuperficie* pSuperficie, const TRect& rect);
  void InitSubContexto(const GEContextoGrafico& padre, const TRect& rect);

  // Translates rect to surface coordinates and clips it to the context; skip receives what was cut
  // from the left and top. False when nothing is left.
  bool RecortaRect(TRect& absoluto, TPunto& salto, const TRect& rect) const;
  uint16_t RGBToPixel(uint32_t rojo, uint32_t verde, uint32_t azul) const;
  uint16_t ColorRefToPixel(uint32_t colorRef) const;  // red in bits 0–7, green 8–15, blue 16–23
  uint32_t CodigoRecorte(int32_t x, int32_t y) const;

  void PutPixel(int32_t x, int32_t y, uint16_t color, uint32_t modo);
  // A negative length draws the −length pixels before x.
  void LineaHorizontal(int32_t x, int32_t y, int32_t longitud, uint16_t color, uint32_t modo);
  void LineaVertical(int32_t x, int32_t y, int32_t longitud, uint16_t color, uint32_t modo);
  // From (x1, y1) up to but not including (x2, y2), in the draw mode (copy unless told).
  void Linea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color, uint32_t modo = 1);
  void Rectangulo(const TRect& rect, uint16_t color, uint32_t modo);
  void RectanguloGrueso(const TRect& rect, uint16_t color, uint32_t grosor, uint32_t modo);
  void RellenaRect(const TRect& rect, uint16_t color, uint32_t modo);
  // RellenaRect of each rectangle in order with its colour, under one surface lock (many small
  // fills, such as map dots, would otherwise pay a lock each).
  void RellenaRects(const TRect* rects, const uint16_t* colores, size_t n, uint32_t modo);
  void RellenaFuera(const TRect& rect, uint16_t color, uint32_t modo);
  void Cilindro(int32_t cx, int32_t cy, int32_t radioX, int32_t radioY, int32_t altura, uint16_t colorArriba,
                uint16_t colorLado, uint16_t colorAbajo, uint32_t modo);
  void CilindroUnColor(int32_t cx, int32_t cy, int32_t radioX, int32_t radioY, int32_t altura, uint16_t color,
                       uint32_t modo);

  // Convex polygons of n (3 to 32) points in context coordinates; the edge from the top vertex
  // towards the following points is the left edge (the other winding draws nothing). Pixel i of
  // row y is covered when ceil(xl) − 1 <= i < ceil(xr) − 1, with the edges taken at y + 1. Draw
  // modes 1 to 5 (low four bits); texture coordinates are u, v in 16.16 held as floats (a third
  // value per point is not read). A mask offset places the mask: mask (column, row) of context
  // pixel (x, y) is (x − offset x, y − offset y), sampled at 1 / scale in the scaled kinds.
  void PoligonoRelleno(uint32_t n, const TVector2* puntos, uint16_t color, uint32_t modo);
  void PoligonoRellenoMascara(uint32_t n, const TVector2* puntos, const TVector2& offset, uint16_t color,
                              GEFuenteMascara* pMascara, bool soloMascara, uint32_t modo);
  void PoligonoRellenoMascaraEscala(uint32_t n, const TVector2* puntos, const TVector2& offset, float escala,
                                    uint16_t color, GEFuenteMascara* pMascara, bool soloMascara, uint32_t modo);
  // Through the mask when it is active, else plainly (nothing when only the masked part is asked).
  void PoligonoColor(uint32_t n, const TVector2* puntos, const TVector2& offset, float escala, uint16_t color,
                     GEFuenteMascara* pMascara, bool soloMascara, uint32_t modo, int32_t extra);
  void PoligonoTexturado(uint32_t n, const TVector2* puntos, const TVector3* texCoords, GEMaterial* pMaterial,
                         bool filtro, uint32_t modo);
  // Masked textured kinds read linear materials only (a packed one is refused with a logged error).
  void PoligonoTexturadoMascara(uint32_t n, const TVector2* puntos, const TVector3* texCoords,
                                GEMaterial* pMaterial, const TVector2& offset, GEFuenteMascara* pMascara,
                                bool filtro, bool soloMascara, uint32_t modo);
  void PoligonoTexturadoMascaraEscala(uint32_t n, const TVector2* puntos, const TVector3* texCoords,
                                      GEMaterial* pMaterial, const TVector2& offset, float escala,
                                      GEFuenteMascara* pMascara, bool filtro, bool soloMascara, uint32_t modo);
  void PoligonoTextura(uint32_t n, const TVector2* puntos, const TVector3* texCoords, GEMaterial* pMaterial,
                       const TVector2& offset, float escala, GEFuenteMascara* pMascara, bool filtro,
                       bool soloMascara, uint32_t modo, int32_t extra);
  // Light spots: the texels (0..32) weigh the background that the painter copies under the polygon
  // (posFondo: background position of the bounding box; zoomed, origen is where posFondo shows,
  // in viewer pixels) against the frame. The mask kinds draw only where the mask code is 0; mask
  // rows and columns count from posFondo, as the renderer prepares masks on the spot's rectangle.
  void PoligonoLuz(uint32_t n, const TVector2* puntos, const TVector3* texCoords, GEMaterial* pMaterial,
                   GERenderEscena* pPintor, const TVector2& posFondo, int32_t extra);
  void PoligonoLuzMascara(uint32_t n, const TVector2* puntos, const TVector3* texCoords, GEMaterial* pMaterial,
                          GERenderEscena* pPintor, const TVector2& posFondo, int32_t extra,
                          GEFuenteMascara* pMascara);
  void PoligonoLuzEscala(uint32_t n, const TVector2* puntos, const TVector3* texCoords, GEMaterial* pMaterial,
                         GERenderEscena* pPintor, const TVector2& posFondo, const TVector2& origen, float zoom);
  void PoligonoLuzEscalaMascara(uint32_t n, const TVector2* puntos, const TVector3* texCoords,
                                GEMaterial* pMaterial, GERenderEscena* pPintor, const TVector2& posFondo,
                                const TVector2& origen, float zoom, GEFuenteMascara* pMascara);

  // Built-in 8 × 16 debug font (PC VGA glyphs, code page 437).
  void DibujaCaracterDebug(int32_t x, int32_t y, uint8_t caracter, uint16_t color);
  // A tab followed by three digits sets the colour; a newline returns to x = 0, 16 pixels down.
  void TextoDebug(int32_t x, int32_t y, uint16_t color, uint16_t colorSombra, const char* texto);
  static void Printf(GEContextoGrafico* pContexto, int32_t x, int32_t y, uint16_t color, uint16_t colorSombra,
                     const char* formato, ...) __attribute__((format(printf, 6, 7)));

  // ---- Graphics, font text, masked fills and copies to bitmaps (ContextoGraficoDibujo.cpp) ----
  // Draw flags: low four bits the draw mode of the graphic's spans; DIBUJO_ESPEJO mirrors.
  static constexpr uint32_t DIBUJO_ESPEJO = 0x100;
  // The graphic with its hot spot at (x, y), palette row `fila` of `pPaleta` (or of its own).
  void DibujaGrafico(int32_t x, int32_t y, const GEGrafico* pGrafico, uint32_t fila, GEPaleta* pPaleta,
                     uint32_t flags, uint32_t alfa, GEFuenteMascara* pMascara, int32_t nivelMascara);
  // Scale exactly 1.0 draws at the floored position; any other scale through DibujaGraficoEscalado.
  void DibujaGraficoF(float x, float y, float escala, const GEGrafico* pGrafico, uint32_t fila, GEPaleta* pPaleta,
                      uint32_t flags, uint32_t alfa, GEFuenteMascara* pMascara, int32_t nivelMascara,
                      int32_t extra = 0);
  void DibujaGraficoEscalado(float x, float y, float escala, const GEGrafico* pGrafico, uint32_t fila,
                             GEPaleta* pPaleta, uint32_t flags, uint32_t alfa, GEFuenteMascara* pMascara,
                             int32_t nivelMascara, int32_t extra = 0);
  // The rectangle the draw would cover before clipping (all zero without a graphic).
  static void GetRectGrafico(float x, float y, float escala, const GEGrafico* pGrafico, TRect& rect);
  // One character whose base line is at y.
  void DibujaCaracter(const GEFuente* pFuente, int32_t x, int32_t y, uint8_t caracter, uint16_t color, uint32_t modo);
  // A tab and three digits set the colour; a newline returns to the starting x, a line lower.
  void DibujaTexto(const GEFuente* pFuente, int32_t x, int32_t y, uint16_t color, const char* texto, uint32_t modo);
  static void PrintfTexto(GEContextoGrafico* pContexto, const GEFuente* pFuente, int32_t x, int32_t y,
                          uint16_t color, uint32_t modo, const char* formato, ...)
      __attribute__((format(printf, 7, 8)));
  void RellenaRectMascara(int32_t x, int32_t y, const TPunto& tam, uint16_t color, GEFuenteMascara* pMascara,
                          uint32_t modo);
  void RellenaRectMascaraEscala(float x, float y, float escala, const TPunto& tam, uint16_t color,
                                GEFuenteMascara* pMascara, uint32_t modo);
  void RellenaRectMascaraF(float x, float y, float escala, const TPunto& tam, uint16_t color,
                           GEFuenteMascara* pMascara, uint32_t modo);
  // The graphic as a copy-mode draw of palette row `fila` would paint it, into a 16-bit bitmap
  // with the same hot spot; false (the bitmap released) when it has a transparent or translucent
  // pixel, whose result depends on what lies below. A picture drawn every frame can keep such a
  // copy and draw it with row copies instead of palette lookups.
  static bool CopiaOpaca16(const GEGrafico* pGrafico, uint32_t fila, GEPaleta* pPaleta, GEBitmap& copia);
  // The whole context into a 16-bit bitmap of its size (released when the lock fails).
  void CapturaContexto(GEBitmap* pBitmap);
  // The rectangle (sized as the bitmap) into the bitmap at the clipped-off offset.
  void CapturaRect(GEBitmap* pBitmap, const TRect& rect);

  GESuperficie* GetSuperficie() const { return m_pSuperficie; }
  int32_t GetOrigenX() const { return m_iOrigenX; }
  int32_t GetOrigenY() const { return m_iOrigenY; }
  int32_t GetAncho() const { return m_iAncho; }
  int32_t GetAlto() const { return m_iAlto; }

 private:
  // Address of context pixel (x, y) under a held lock.
  uint16_t* Pixel(const TInfoSuperficie& info, int32_t x, int32_t y) const;

  GESuperficie* m_pSuperficie = nullptr;
  int32_t m_iOrigenX = 0, m_iOrigenY = 0;
  int32_t m_iAncho = 0, m_iAlto = 0;
};

// The 256 glyphs of the debug font, 16 bytes each (top row first, leftmost pixel in bit 7).
extern const uint8_t g_aFuenteDebug8x16[256 * 16];
