#pragma once
// The block source through which the background cell caches reach the scenario cell containers
// (the scenario manager owns the real ones), the picture catalogue it answers with, and the
// per-scenario YUV colour tables.
//
// A picture level is cut into cells of 64 x 64 pixels, each a 3592-byte block (the cell format is
// in CeldaFondo.h). A block source is either streaming (EsCargaDinamica: cells arrive in
// the caches' slots by requests served once per frame) or not (then it has no pictures).
#include <cstdint>
#include <memory>
#include <span>

class GECacheFondo;
class GEFiltroColor;
struct TFicheroBloques;

// The cells of one picture level: block numbers by cell row and column (0xFFFF: no cell); the
// cells themselves are streamed into a cache's slots.
struct TImagenNivel {
  static constexpr uint16_t SIN_CELDA = 0xFFFF;
  uint32_t uAncho = 0, uAlto = 0;
  uint32_t uColumnas = 0, uFilas = 0;
  std::unique_ptr<uint16_t[]> aCeldas;  // uFilas rows of uColumnas

  // Sizes the table for a picture of w x h pixels, every entry SIN_CELDA. False when it cannot.
  bool Crea(uint32_t w, uint32_t h);
  uint16_t Celda(uint32_t columna, uint32_t fila) const {
    return columna < uColumnas && fila < uFilas ? aCeldas[size_t(fila) * uColumnas + columna] : SIN_CELDA;
  }
  uint16_t* FilaCeldas(uint32_t fila) { return aCeldas.get() + size_t(fila) * uColumnas; }
};

// One level of a camera view's picture in the catalogue.
struct TNivelCatalogo {
  uint32_t uCuartaPalabra = 0;  // kept from the container, unused here
  uint32_t uZoom = 0;           // 0..5: scale 1.0, 0.7, 0.5, 0.35, 0.25, 0.17
  uint32_t uOffsetDatos = 0;    // file offset of the level's first block
  TImagenNivel Imagen;
};

// The pictures of one scenario: up to 8 camera views of up to 10 levels each.
struct TCatalogoImagenes {
  static constexpr uint32_t MAX_VISTAS = 8, MAX_NIVELES = 10;
  uint32_t uVistas = 0, uNiveles = 0;  // views, and levels per view
  TNivelCatalogo aNiveles[MAX_VISTAS * MAX_NIVELES];

  const TNivelCatalogo* Nivel(int32_t iVista, int32_t iNivel) const {
    if (iVista < 0 || iNivel < 0 || uint32_t(iVista) >= uVistas || uint32_t(iNivel) >= uNiveles) return nullptr;
    return &aNiveles[uint32_t(iVista) * MAX_NIVELES + uint32_t(iNivel)];
  }
  TNivelCatalogo* Nivel(int32_t iVista, int32_t iNivel) {
    return const_cast<TNivelCatalogo*>(static_cast<const TCatalogoImagenes*>(this)->Nivel(iVista, iNivel));
  }
};

// Scale of a zoom index; -1 for an index of 6 or more.
float EscalaZoom(uint32_t uZoom);

// The RGB565 lookup of a scenario's cells: 262144 words indexed (luma range g, chroma q, luma l)
// as g * 16384 + q * 16 + l, plain and, with a colour filter, filtered.
class CTablasColorYUV {
 public:
  static constexpr size_t TAM_DESCRIPCION = 320;  // 256 Y, then 32 U, then 32 V
  static constexpr size_t NUM_ENTRADAS = 262144;

  // Builds the tables from the container's 320-byte description. True when made; false (tables
  // unmade) when the description is short or the memory cannot be had.
  bool Crea(std::span<const uint8_t> descripcion, const GEFiltroColor* pFiltro);
  void Libera();

  bool EstaCreada() const { return m_bCreada; }
  const uint16_t* GetPlana() const { return m_pPlana.get(); }
  const uint16_t* GetFiltrada() const { return m_pFiltrada.get(); }
  // The filtered table when asked and made, else the plain one (null when unmade).
  const uint16_t* GetTabla(bool bFiltro) const { return bFiltro && m_pFiltrada ? m_pFiltrada.get() : m_pPlana.get(); }

 private:
  bool m_bCreada = false;
  std::unique_ptr<uint16_t[]> m_pPlana, m_pFiltrada;
};

class FuenteBloques {
 public:
  static constexpr uint32_t TAM_BLOQUE = 3592;

  FuenteBloques() = default;
  virtual ~FuenteBloques() = default;
  FuenteBloques(const FuenteBloques&) = delete;
  FuenteBloques& operator=(const FuenteBloques&) = delete;

  virtual void Libera() { m_bInicializado = 0; }
  virtual bool EsCargaDinamica() const = 0;
  // Registers the container of a scenario (identifier = scenario index 0..7).
  virtual bool RegistraFichero(int32_t iId, const char* szRuta, const GEFiltroColor* pFiltro) = 0;
  // Lists the cache for this frame's service; false for a null cache, an uninitialised source or
  // a list that is held.
  virtual bool PideBloques(GECacheFondo* pCache) = 0;
  // Forgets every queued request into the cache's slots; returns once no read into them runs. A
  // cache that is being released (no longer initialised) also leaves this frame's list.
  virtual bool OlvidaPeticiones(GECacheFondo* pCache) = 0;
  // Once per frame: turns the listed caches' request lists into requests.
  virtual bool ProcesaPeticiones() = 0;
  virtual const TCatalogoImagenes* GetCatalogo(int32_t iId) const = 0;
  virtual const CTablasColorYUV* GetTablasColor(int32_t iId) const = 0;
  virtual const TFicheroBloques* GetFichero(int32_t iId) const = 0;

  // Libera (through the derived class), then initialised.
  bool Init() {
    Libera();
    m_bInicializado = 1;
    return true;
  }
  bool EstaInicializado() const { return m_bInicializado != 0; }

  // The scale of a view's level; -1 when uninitialised, unregistered or the zoom index is 6 or more.
  float GetZoom(int32_t iId, int32_t iVista, int32_t iImagen) const;
  // The level with the largest scale not above the zoom (the first of equal ones); 0 when none.
  int32_t GetMejorImagen(int32_t iId, int32_t iVista, float fZoom) const;
  // Whether the view has a level of that zoom index.
  bool TieneZoom(int32_t iId, int32_t iVista, uint32_t uZoom) const;

 protected:
  uint8_t m_bInicializado = 0;
};
