#pragma once
// GEContenedorMateriales: the materials of the background geometry (one container per geometry)
// or of all 3D models (one shared container). Texels are packed into 256 × 256 texture pages by a
// rectangle packer; all pages are in one layout at a time, plain or tiled. Packed heights are
// rounded up to 8 rows so that a material keeps whole eight-row strips in the tiled layout.
// Materials are added only while the pages are plain. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Material.h"

class GEPaleta;

class GEContenedorMateriales {
 public:
  static constexpr uint32_t kLadoPagina = 256;
  static constexpr uint32_t kTamPagina = kLadoPagina * kLadoPagina;

  GEContenedorMateriales();
  ~GEContenedorMateriales();
  GEContenedorMateriales(const GEContenedorMateriales&) = delete;
  GEContenedorMateriales& operator=(const GEContenedorMateriales&) = delete;

  // Empties the container and reserves n material slots (null texels) and n empty palettes;
  // plain layout. 0, or 1 (left unreserved) when the memory cannot be had.
  int32_t Reserva(uint32_t n);
  // A material of ancho × alto texels in a free rectangle of a page, with its own palette of 256
  // colours and one row (conPaleta) or none: its index, or −1 for a size that is not a power of
  // two up to 256, a full or unreserved container, tiled pages, or no memory.
  int32_t AnadeMaterial(uint32_t ancho, uint32_t alto, bool conPaleta);
  // The first texel of a free ancho × alto rectangle (a new page when none has room), in the
  // container's layout, or null.
  uint8_t* ReservaTexels(uint32_t ancho, uint32_t alto);
  // Converts every page to the other layout, moving each material's texel pointer and flag bit 0
  // with it. Nothing on an unreserved container.
  void CambiaDisposicion();
  // The first material whose name equals `nombre` over at most 32 characters, case-insensitively;
  // −1 when none or unreserved.
  int32_t BuscaMaterial(const char* nombre) const;
  // The first material with the same checksum, size, flags, texels, palette bytes and palette row
  // count; −1 when none.
  int32_t BuscaIdentico(const GEMaterial& m) const;
  // Frees pages, materials and palettes; unreserved afterwards.
  void Vacia();
  void Libera();

  bool EstaReservado() const { return m_bReservado; }
  bool EsTeselado() const { return m_bTeselado; }
  uint32_t GetCapacidad() const { return m_uCapacidad; }
  uint32_t GetNumMateriales() const { return m_uNum; }
  uint32_t GetNumPaginas() const { return static_cast<uint32_t>(m_Paginas.size()); }
  // Page p's 65536 bytes, or null.
  const uint8_t* GetPagina(uint32_t p) const;
  // Material i (i < count), else null.
  GEMaterial* GetMaterial(uint32_t i) { return i < m_uNum ? &m_pMateriales[i] : nullptr; }
  const GEMaterial* GetMaterial(uint32_t i) const { return i < m_uNum ? &m_pMateriales[i] : nullptr; }

 private:
  struct Nodo;
  struct Pagina;

  bool m_bReservado = false;
  bool m_bTeselado = false;
  uint32_t m_uCapacidad = 0;
  uint32_t m_uNum = 0;
  std::vector<std::unique_ptr<Pagina>> m_Paginas;
  std::unique_ptr<GEMaterial[]> m_pMateriales;
  std::unique_ptr<GEPaleta[]> m_pPaletas;
};
