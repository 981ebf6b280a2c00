#pragma once
// GEMallaAgua: one water mesh of a camera view: triangles laid out in the pixel space of the
// view's picture, textured from one 256 × 256 page of the view store (GMA). Each vertex's texture
// coordinates wobble on two cosine waves of their own random phase, and the whole mesh may drift.
// For every picture row it covers the mesh holds its triangles' horizontal spans on that row,
// made when the data was written; painting a row is a walk along them with affine stepping.
//
// Stored mesh (little-endian): name (8 bytes), u32 vertex count V, triangle count T, span entry
// count E, a word not read, row count R, first row, page; then the data block: V vertices of 40
// bytes (f32 x, y, u, v, phase speed of u and v in degrees per step, phases of u and v, 8 bytes
// not read), T triangles of 80 bytes (u32 byte offsets of v0, v1, v2 into the block; 24 computed
// bytes; f32 x2 - x0, y2 - y0, x1 - x0, y1 - y0 at 44; y1 - y2 at 64; u32 two-part flag at 68;
// v0 is the top vertex and v0-v2 the left edge, continued by v2-v1 when the flag is set), R row
// entries of 8 bytes (a word not read, u32 entry count), E span entries of 12 bytes (u32 byte
// offset of the triangle, s32 first column, s32 end column, exclusive).
#include <cstdint>
#include <memory>

class CStream;
class GMA;

// One triangle of a mesh, with the gradients of its current texture coordinates.
class GETrianguloAgua {
 public:
  // The gradients from the vertices' current u, v (degenerate triangles get zero ones).
  void CalculaGradientes(const struct TVerticeAgua* pVertices);
  // u, v (16.16) on the left edge at a picture row.
  void UVEnFila(const struct TVerticeAgua* pVertices, int32_t iFila, int32_t& u, int32_t& v);

  uint32_t aVertices[3] = {};       // indices of v0, v1, v2
  int32_t iDuDx = 0, iDvDx = 0;     // 16.16 per column
  float fDuDy02 = 0, fDvDy02 = 0;   // along v0-v2
  float fDuDy21 = 0, fDvDy21 = 0;   // along v2-v1
  float fU = 0, fV = 0;             // on the left edge of the last row evaluated
  float fDx02 = 0, fDy02 = 0, fDx01 = 0, fDy01 = 0, fDy21 = 0;
  uint32_t uDosPartes = 0;
  int32_t iUltimaFila = -1;
};

struct TVerticeAgua {
  float x = 0, y = 0, u = 0, v = 0;
  float fVelFaseU = 0, fVelFaseV = 0;  // degrees per animation step
  float fFaseU = 0, fFaseV = 0;        // degrees
  float fBaseU = 0, fBaseV = 0;        // u, v as loaded
};

class GEMallaAgua {
 public:
  static constexpr uint32_t CONTADOR_INICIAL = 4660;
  static constexpr uint32_t TAM_CABECERA = 36;

  GEMallaAgua() = default;
  GEMallaAgua(const GEMallaAgua&) = delete;
  GEMallaAgua& operator=(const GEMallaAgua&) = delete;

  // Reads one stored mesh. 0, or 1 (a short read, a count of 0, an offset or row count that does
  // not fit the block, or no memory; the mesh is then empty).
  int32_t Carga(GMA* pAlmacen, CStream* pStream);
  void Libera();
  bool TieneDatos() const { return m_pVertices != nullptr; }

  // Takes the page's texels and palette row (0 plain, 1 filtered); both null without data or
  // without a page. The painters read the row's colours as they are at this call (the 65,536
  // texel colours are made again when the page or the row's colours changed).
  void SeleccionaPaleta(int32_t iFila);
  // One update: the counter grows and the drift follows it.
  void Avanza();
  // Animates, once per update, every triangle on the rows of the rectangle (picture pixels).
  void AnimaRegion(int32_t x, int32_t y, int32_t w, int32_t h);

  // Row painters. They paint from picture column `c` of row `fila` while this mesh covers it,
  // consuming pixels from *pn and moving *ppDestino; what they leave is the caller's.
  void PintaTramo(int32_t fila, int32_t c, int32_t& n, uint16_t*& pDestino);
  void PintaTramoMezcla(int32_t fila, int32_t c, int32_t& n, uint16_t*& pDestino);
  static void SaltaTramo(int32_t& n, uint16_t*& pDestino);
  // Zoomed: source x in 16.16 picture columns advancing by `paso` per destination pixel, up to
  // source column `fin` (exclusive).
  void PintaTramoEscalado(int32_t fila, uint32_t paso, int32_t fin, int32_t& n, int64_t& x, uint16_t*& pDestino);
  void PintaTramoEscaladoMezcla(int32_t fila, uint32_t paso, int32_t fin, int32_t& n, int64_t& x,
                                uint16_t*& pDestino);
  static void SaltaTramoEscalado(uint32_t paso, int32_t fin, int32_t& n, int64_t& x, uint16_t*& pDestino);

  char m_szNombre[8] = {};
  GMA* m_pAlmacen = nullptr;
  uint32_t m_uNumVertices = 0, m_uNumTriangulos = 0;
  uint32_t m_uPagina = 0;
  const uint8_t* m_pTexels = nullptr;
  const uint16_t* m_pFilaPaleta = nullptr;
  float m_fVelocidadU = 0, m_fVelocidadV = 0;
  float m_fDesplazaU = 0, m_fDesplazaV = 0;
  uint32_t m_uContador = CONTADOR_INICIAL;
  int32_t m_iNumFilas = 0, m_iPrimeraFila = 0;

  const TVerticeAgua* GetVertices() const { return m_pVertices.get(); }
  GETrianguloAgua* GetTriangulos() { return m_pTriangulos.get(); }

 private:
  struct TFila {
    uint32_t uPrimera = 0, uNum = 0;  // span entries [uPrimera, uPrimera + uNum)
  };
  struct TEntrada {
    uint32_t uTriangulo = 0;
    int32_t iIni = 0, iFin = 0;
  };
  // The first entry to paint from for (fila, c), or -1; sets the row cache.
  int32_t BuscaEntrada(int32_t fila, int32_t c, int32_t n);
  // Where a run painted from picture column c starts: the entry, its triangle and u, v at c.
  struct TInicio {
    const TEntrada* e;
    GETrianguloAgua* t;
    uint32_t u, v;
  };
  // The start of a run over up to n source columns from (fila, c); false when none is painted.
  bool Inicio(int32_t fila, int32_t c, int32_t n, TInicio& r);
  template <bool kMezcla>
  void Pinta(int32_t fila, int32_t c, int32_t& n, uint16_t*& pDestino);
  template <bool kMezcla>
  void PintaEscalado(int32_t fila, uint32_t paso, int32_t fin, int32_t& n, int64_t& x, uint16_t*& pDestino);
  void AnimaVertice(uint32_t i);

  std::unique_ptr<TVerticeAgua[]> m_pVertices;
  std::unique_ptr<GETrianguloAgua[]> m_pTriangulos;
  std::unique_ptr<uint32_t[]> m_pSellosVertices, m_pSellosTriangulos;
  std::unique_ptr<TFila[]> m_pFilas;
  std::unique_ptr<TEntrada[]> m_pEntradas;
  uint32_t m_uNumEntradas = 0;
  // The colour of every texel of the page through the selected row, and what it was made from.
  std::unique_ptr<uint16_t[]> m_pColores;
  const uint8_t* m_pTexelsColores = nullptr;
  std::unique_ptr<uint16_t[]> m_pPaletaColores;  // the row's 256 colours
  // Where the last row painting stopped.
  int32_t m_iFilaCache = -1, m_iRestoCache = -1;
  uint32_t m_uEntradaCache = 0;
};
