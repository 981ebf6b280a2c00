#pragma once
// Bitmap fonts of DATA\FONTS: ".FNM" fonts hold one coverage code per pixel and are drawn in one
// colour; ".FNC" fonts hold each glyph as a run-length graphic with a palette of their own (and a
// brighter second row for highlighted text).
//
// Text conventions: a newline starts a new line; a tab and the three characters after it are a
// colour change that takes no room; a font without lowercase glyphs shows capitals.
#include <cstdint>
#include <memory>

class CStream;
class GEBitmapRLE;
class GEContextoGrafico;
class GEPaleta;

struct TGlifo {
  int32_t iAncho;   // also the advance before spacing
  int32_t iAlto;
  int32_t iOffset;  // the top row is drawn this many pixels above the text position
  uint8_t bPixeles;
};

struct TRectTexto {
  int32_t x, y, ancho, alto;
};

class GEFuente {
 public:
  static constexpr uint8_t SIN_GLIFO = 255;
  static constexpr int32_t OFFSET_VARIABLE = -100000;
  static constexpr uint32_t MAX_GLIFOS = 255;

  GEFuente() = default;
  virtual ~GEFuente() = default;
  GEFuente(const GEFuente&) = delete;
  GEFuente& operator=(const GEFuente&) = delete;

  virtual void Libera();
  virtual bool EsColor() const = 0;
  // One glyph row of a single-colour font (no effect in colour fonts).
  virtual void DibujaFilaGlifo(uint8_t caracter, int32_t fila, uint16_t* destino, int32_t cuenta, int32_t columna,
                               uint16_t color, uint32_t modo) const = 0;
  // One whole character of a colour font (no effect in single-colour fonts).
  virtual void DibujaGlifo(GEContextoGrafico& contexto, uint8_t caracter, int32_t x, int32_t y, uint32_t modo) const = 0;

  // 0, or 1 (the font is then unloaded; bad data is logged).
  int Carga(const char* szFichero);
  int32_t GetAnchoTexto(const char* szTexto) const;
  int32_t GetAltoMaximo(const char* szTexto) const;
  void Medida(int32_t x, int32_t y, const char* szTexto, TRectTexto& rect) const;
  // From the top of a line to its base line: the largest glyph offset (0 when not loaded).
  int32_t GetAscenso() const;

  bool EstaCargada() const { return m_bCargada; }
  int32_t GetAltoLinea() const { return m_iAltoLinea; }
  int32_t GetEspaciado() const { return m_iEspaciado; }
  int32_t GetOffsetComun() const { return m_iOffsetComun; }
  bool TieneMinusculas() const { return m_bMinusculas; }
  uint32_t GetNumGlifos() const { return m_uNumGlifos; }
  // Glyph index of a character (after the capital rule), or SIN_GLIFO.
  uint8_t GetIndice(uint8_t caracter) const { return m_aMapa[caracter]; }
  // The glyph drawn for a character, or null.
  const TGlifo* GetGlifo(uint8_t caracter) const;
  // The character as the font shows it: its capital when the font has no lowercase glyphs.
  uint8_t Visible(uint8_t caracter) const;

 protected:
  // Reads the glyph offsets and the data block of `tamDatos` bytes; 1 on failure.
  virtual int CargaGlifos(CStream& stream, uint32_t tamDatos) = 0;
  virtual void LiberaGlifos() = 0;

  bool m_bCargada = false;
  std::unique_ptr<TGlifo[]> m_pGlifos;
  std::unique_ptr<char[]> m_szCaracteres;
  uint8_t m_aMapa[256] = {};
  int32_t m_iEspaciado = 0;
  int32_t m_iAltoLinea = 0;
  uint32_t m_uNumGlifos = 0;
  int32_t m_iOffsetComun = 0;
  bool m_bMinusculas = false;
};

class GEFuenteFNM final : public GEFuente {
 public:
  ~GEFuenteFNM() override { Libera(); }
  bool EsColor() const override { return false; }
  void DibujaFilaGlifo(uint8_t caracter, int32_t fila, uint16_t* destino, int32_t cuenta, int32_t columna,
                       uint16_t color, uint32_t modo) const override;
  void DibujaGlifo(GEContextoGrafico&, uint8_t, int32_t, int32_t, uint32_t) const override {}

 protected:
  int CargaGlifos(CStream& stream, uint32_t tamDatos) override;
  void LiberaGlifos() override;

 private:
  std::unique_ptr<uint8_t[]> m_pDatos;
  std::unique_ptr<uint32_t[]> m_pOffsets;
};

class GEFuenteFNC final : public GEFuente {
 public:
  GEFuenteFNC();
  ~GEFuenteFNC() override;
  bool EsColor() const override { return true; }
  void DibujaFilaGlifo(uint8_t, int32_t, uint16_t*, int32_t, int32_t, uint16_t, uint32_t) const override {}
  // Draws the glyph's graphic with palette row (mode >> 4) & 1, alpha 32, no mask.
  void DibujaGlifo(GEContextoGrafico& contexto, uint8_t caracter, int32_t x, int32_t y, uint32_t modo) const override;
  GEPaleta* GetPaleta() const { return m_pPaleta.get(); }

 protected:
  int CargaGlifos(CStream& stream, uint32_t tamDatos) override;
  void LiberaGlifos() override;

 private:
  std::unique_ptr<std::unique_ptr<GEBitmapRLE>[]> m_ppGraficos;
  std::unique_ptr<GEPaleta> m_pPaleta;
};

// Makes the font of the name's extension (".FNM" or ".FNC", any letter case) and loads it; the
// font comes back even when loading failed. Null for another extension.
std::unique_ptr<GEFuente> FontFactory(const char* szFichero);
