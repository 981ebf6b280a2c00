#pragma once
// The animated water of a pre-drawn background: the scene's mesh-view store (GMA), each view's
// water layer (GEMascaraAgua: where water is painted opaque or blended over the picture) and the
// view's picture with water (GEBitmapAgua). Both graphics are drawn by the drawing context like
// any other: their row routines paint the water from the view's meshes (MallaAgua.h).
//
// GMA file (little-endian): u32 view count N, u32 page count G, N u32 offsets of the views' mesh
// blocks; G pages of 256 × 256 palette indices; G palettes of 256 entries {u16 RGB565, u16 not
// read}; at each view's offset a u32 mesh count M and M stored meshes.
//
// Water layer rows: two-byte runs {kind, length 1-255}: 0 no water, 1 opaque, 2 blended, other
// kinds leave the destination. Picture rows: runs {type, u16 length, then length palette indices
// when the type is below 128}: 1 picture, 2 picture with water blended over it, 129 transparent,
// 130 water; other types leave the destination. Rows are read up to the next row's offset.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/MallaAgua.h"
#include "EngineGrafico/Paleta.h"

class CStream;
class GEFiltroColor;

// What the two water graphics share: the row block and the view's meshes (not owned).
class GEGraficoAgua : public GEGrafico {
 public:
  // The meshes of the view (the store keeps them). 0 when both are given, else 1 (none kept).
  int32_t SetMallas(uint32_t uNum, GEMallaAgua* pMallas);
  uint32_t GetNumMallas() const { return m_uNumMallas; }
  GEMallaAgua* GetMallas() const { return m_pMallas; }
  bool TieneDatos() const { return m_uAncho > 0 && m_uAlto > 0; }
  // One update of every mesh holding data.
  void Avanza();
  // Animates the meshes on the rows of the region (picture pixels, floats). The meshes are the
  // store's: animating them leaves the graphic as it is.
  void PreparaRegion(float x, float y, float w, float h) const;
  // The same over a region in whole picture pixels (how the renderer asks any picture it draws).
  void PreparaZona(int32_t x, int32_t y, int32_t w, int32_t h) override { AnimaZona(x, y, w, h); }
  // The row offsets and the row bytes the loader fills (the base's row table and pixels).
  uint32_t* GetOffsetsFilas() { return m_pFilas; }
  uint8_t* GetFilas() { return m_pPixeles; }
  uint32_t GetTamFilas() const { return uint32_t(m_uTamPixeles); }

  // [ini, fin) bytes of row r in the row data: up to the next row's offset (false for a row
  // outside or an offset past the data).
  bool LimitesFila(uint32_t r, uint32_t& ini, uint32_t& fin) const;

 protected:
  void AnimaZona(int32_t x, int32_t y, int32_t w, int32_t h) const;
  // One block: h offsets, then the row bytes; kind 2, hot spot 0, 0. 0, or 1 (left empty).
  int32_t ReservaFilas(uint32_t w, uint32_t h, uint32_t uTam);

  uint32_t m_uNumMallas = 0;
  GEMallaAgua* m_pMallas = nullptr;
};

// The view's water layer: no pixels of its own.
class GEMascaraAgua : public GEGraficoAgua {
 public:
  GEMascaraAgua();
  ~GEMascaraAgua() override { GEMascaraAgua::Libera(); }
  // Room for h row offsets and `uTam` row bytes. 0, or 1 when it cannot be had.
  int32_t Init(uint32_t w, uint32_t h, uint32_t uTam);
  void Libera() override;
  // Every mesh takes its page and palette row (1: the filtered one).
  void SeleccionaPaleta(int32_t iFila);
  SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const override;
};

// The view picture with water: 8-bit runs with a palette of its own.
class GEBitmapAgua : public GEGraficoAgua {
 public:
  ~GEBitmapAgua() override { GEBitmapAgua::Libera(); }
  // Room for the rows and a palette of 256 colours and one row. 0, or 1.
  int32_t Init(uint32_t w, uint32_t h, uint32_t uTam);
  void Libera() override;
  SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const override;

  GEPaleta m_Paleta;
};

// The mesh-view store: the water meshes of every view, their texture pages and palettes. The
// file stays open while loaded: views are read on demand.
class GMA {
 public:
  GMA() = default;
  ~GMA() { Libera(); }
  GMA(const GMA&) = delete;
  GMA& operator=(const GMA&) = delete;

  // 0, or 1 (the store is then empty and the file closed).
  int32_t Carga(const char* szFichero);
  // Reads the meshes of view v once and hands them to the graphic (both water graphics of a view
  // share them). 0, or 1 (a view outside the file, a seek or a short read, a mesh that fails:
  // the view keeps the meshes read before it).
  int32_t CargaVista(int32_t v, GEGraficoAgua* pGrafico);
  // Sets the two drift speeds of every mesh of view v whose name matches (8 characters, any case).
  void SetParametrosMalla(int32_t v, const char* szNombre, float u, float w);
  // Recomputes row 1 of every page palette through the filter (when set up) at intensity 1.
  void AplicaFiltro(const GEFiltroColor* pFiltro);
  void Actualiza() {}
  void Libera();

  bool EstaCargado() const { return m_pStream != nullptr; }
  uint32_t GetNumVistas() const { return m_uNumVistas; }
  uint32_t GetNumPaginas() const { return m_uNumPaginas; }
  uint32_t GetNumMallas(uint32_t v) const { return v < m_uNumVistas ? m_auNumMallas[v] : 0; }
  GEMallaAgua* GetMallas(uint32_t v) const { return v < m_uNumVistas ? m_aMallas[v].get() : nullptr; }
  // Page p's texels (256 × 256) and palette; null outside.
  const uint8_t* GetPagina(uint32_t p) const {
    return p < m_uNumPaginas ? m_pPaginas.get() + size_t(p) * TAM_PAGINA : nullptr;
  }
  GEPaleta* GetPaleta(uint32_t p) const { return p < m_uNumPaginas ? &m_aPaletas[p] : nullptr; }
  // Page p's texels to overwrite (the developers' test textures); null outside.
  uint8_t* GetPaginaEscribible(uint32_t p) { return p < m_uNumPaginas ? m_pPaginas.get() + size_t(p) * TAM_PAGINA : nullptr; }

  static constexpr uint32_t TAM_PAGINA = 65536;

 private:
  CStream* m_pStream = nullptr;
  uint32_t m_uNumVistas = 0;
  std::unique_ptr<uint32_t[]> m_auNumMallas;
  std::unique_ptr<std::unique_ptr<GEMallaAgua[]>[]> m_aMallas;
  std::unique_ptr<uint32_t[]> m_auOffsets;
  uint32_t m_uNumPaginas = 0;
  std::unique_ptr<uint8_t[]> m_pPaginas;
  std::unique_ptr<GEPaleta[]> m_aPaletas;
};
