#pragma once
// GELibreriaGrafica: the named run-length graphics and palettes of one .GRL file (or one 16-bit
// picture decoded from a JPEG file), found by name (case-insensitively, 32 characters) or index.
// LectorGRL reads the file's tables and hands graphics and palettes to the library; every count,
// offset and run is checked against the file, and a library that fails a check is refused.
#include <cstdint>
#include <memory>

class CStream;
class GEBitmap;
class GEBitmapRLE;
class GEGrafico;
class GEPaleta;
struct TFormatoPixel;

struct TInfoPaleta {
  char szNombre[32];  // NUL-padded, not terminated when 32 characters long
  uint32_t uNumColores;
};

struct TInfoGrafico {
  char szNombre[32];
  int32_t iPaleta;
  uint32_t uTipo;  // low four bits 2 (run-length); bit 0x10 no palette of its own
  uint32_t uAncho, uAlto;
  int32_t iHotX, iHotY;
};

// True when two names agree over at most 32 characters, ignoring letter case.
bool MismoNombre32(const char* a, const char* b);

// True when every row of a loaded run-length graphic starts inside its run data and its runs,
// colour bytes included, cover exactly its width without passing the data's end.
bool FilasCubrenAncho(const GEBitmapRLE& g);

class LectorGRL {
 public:
  LectorGRL() = default;
  virtual ~LectorGRL() { Cierra(); }
  LectorGRL(const LectorGRL&) = delete;
  LectorGRL& operator=(const LectorGRL&) = delete;

  // Reads the header and the record tables from the stream's position. 0, or 1 (logged when the
  // tables do not fit the file).
  int Abre(CStream* pStream);
  // The same on a file opened through the file system; the reader then owns the stream.
  int AbreFichero(const char* szFichero);
  // Closes an owned stream and frees the tables.
  void Cierra();

  virtual uint32_t GetNumPaletas() const { return m_auCabecera[3]; }
  virtual uint32_t GetNumGraficos() const { return m_auCabecera[2]; }
  virtual void GetInfoPaleta(uint32_t i, TInfoPaleta& info) const;
  // Creates the palette with its colours and one row; 1 on a failure (logged for bad data).
  virtual int LeePaleta(uint32_t i, GEPaleta& paleta);
  virtual void GetInfoGrafico(uint32_t i, TInfoGrafico& info) const;
  // Reads one run-length graphic and checks its rows; 1 on a failure (logged for bad data).
  virtual int LeeGrafico(uint32_t i, GEBitmapRLE& grafico);

 private:
  bool LeeEn(uint64_t posicion, void* destino, uint64_t n);
  bool DentroDelFichero(uint64_t offset, uint64_t n) const;

  CStream* m_pStream = nullptr;
  uint32_t m_auCabecera[6] = {};
  uint64_t m_uInicioDatos = 0;
  uint64_t m_uTamFichero = 0;
  uint32_t m_uFlags = 0;  // bit 0: the stream is ours to close
  std::unique_ptr<uint8_t[]> m_pGraficos;  // 64-byte records
  std::unique_ptr<uint8_t[]> m_pPaletas;   // 44-byte records
};

class GELibreriaGrafica {
 public:
  GELibreriaGrafica();
  ~GELibreriaGrafica();
  GELibreriaGrafica(const GELibreriaGrafica&) = delete;
  GELibreriaGrafica& operator=(const GELibreriaGrafica&) = delete;

  // 0 on success, 1 on failure (the library is then empty).
  int Carga(const char* szFichero);
  int CargaDeStream(CStream* pStream);
  int CargaJPEG(const char* szFichero, const char* szNombreGrafico);
  int Construye(LectorGRL& fuente);
  void Libera();

  GEGrafico* GetGrafico(const char* szNombre) const;
  int32_t GetIndice(const char* szNombre) const;
  GEPaleta* GetPaleta(const char* szNombre) const;
  int32_t GetIndicePaleta(const char* szNombre) const;
  // Row 0 of every palette from all its colours with factors 1.0.
  void CalculaPaletas(const TFormatoPixel& formato);

  uint32_t GetNumGraficos() const { return m_uNumGraficos; }
  uint32_t GetNumPaletas() const { return m_uNumPaletas; }
  GEGrafico* GetGraficoIndice(uint32_t i) const { return i < m_uNumGraficos ? m_ppGraficos[i] : nullptr; }
  GEPaleta* GetPaletaIndice(uint32_t i) const;
  const TInfoGrafico* GetInfoGrafico(uint32_t i) const { return i < m_uNumGraficos ? &m_pInfoGraficos[i] : nullptr; }

 private:
  int Falla();

  uint32_t m_uNumPaletas = 0;
  uint32_t m_uNumGraficos = 0;
  int32_t m_iNumBitmaps = 0;
  int32_t m_iNumRLE = 0;
  std::unique_ptr<TInfoPaleta[]> m_pInfoPaletas;
  std::unique_ptr<TInfoGrafico[]> m_pInfoGraficos;
  std::unique_ptr<GEPaleta[]> m_pPaletas;
  std::unique_ptr<GEGrafico*[]> m_ppGraficos;
  std::unique_ptr<GEBitmap[]> m_pBitmaps;
  std::unique_ptr<GEBitmapRLE[]> m_pRLE;
};

// A decoded JPEG picture: RGB565 pixels with their size.
class ImagenJPEG {
 public:
  // 0, or 1 when no pixels came back.
  int Carga(const char* szFichero);
  void Libera();

  bool m_bCargada = false;
  std::unique_ptr<uint16_t[]> m_pPixeles;
  int32_t m_iAncho = 0;
  int32_t m_iAlto = 0;
};
