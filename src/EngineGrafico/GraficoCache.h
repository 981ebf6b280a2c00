#pragma once
// GEGraficoCache: the run-length image of a rendered 3D model (and of its outline). Each row is a
// sequence of runs: a 16-bit header whose low byte is the run's length, then (except in
// transparent runs) that many RGB565 pixels; kinds cycle 0 transparent, 1 edge (translucent),
// 2 solid, 3 edge, starting transparent on every row. The storage (row table, then run data) is
// either the graphic's own allocation or one 3072-byte block of the program-wide cluster.
#include <cstdint>

#include "EngineGrafico/Grafico.h"

// What the image storage routes did since the start (or the last reset).
struct TEstadisticasGraficoCache {
  uint32_t uReservas = 0;         // own allocations
  uint32_t uBloques = 0;          // cluster blocks taken
  uint32_t uReutilizados = 0;     // storage kept for a new image
  uint32_t uFallos = 0;           // a route that had no memory
  uint32_t uDemasiadoGrandes = 0; // requests that do not fit a cluster block
};

class GEGraficoCache : public GEGrafico {
 public:
  static constexpr uint32_t TIPO = 2;

  GEGraficoCache() { m_uTipo = TIPO; }
  ~GEGraficoCache() override { GEGraficoCache::Libera(); }

  // The three storage routes for an image of `alto` rows and `tamDatos` bytes of runs: row table
  // and runs take alto × 4 + tamDatos bytes. Each sets the size (row table cleared) and answers 0,
  // or 1 leaving the graphic as it was.
  // Own allocation; any storage held before is given back first.
  int32_t Reserva(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  // One cluster block, when the bytes fit in it; any storage held before is given back first.
  int32_t ReservaEnCluster(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  // Keeps the storage held when the bytes are fewer than its capacity.
  int32_t Reutiliza(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  // Reutiliza, else ReservaEnCluster, else Reserva. 0 or 1.
  int32_t Dimensiona(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  // Gives the storage back to where it came from; the graphic is empty.
  void Libera() override;
  // True outside the image and in transparent runs.
  bool EsTransparente(uint32_t x, uint32_t y) const override;
  // Null for an empty graphic and for modes 0 and above 5; the alpha is ignored.
  SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const override;

  // The runs hold RGB565 colours.
  bool UsaPaleta() const override { return false; }

  // The run kind (0..3) of each pixel of row `fila` into `destino` (m_uAncho bytes); false for a
  // row outside the image or whose runs leave the data.
  bool TiposFila(uint32_t fila, uint8_t* destino) const;
  // True when every row starts inside the run data and its runs cover the width within it.
  bool FilasValidas() const;
  bool TieneDatos() const { return m_uAncho != 0 && m_uAlto != 0; }
  // Capacity of the storage: positive for an own allocation, −3072 for a cluster block, 0 none.
  int32_t GetTamAlmacen() const { return m_iTamAlmacen; }
  uint32_t GetTamDatos() const { return static_cast<uint32_t>(m_uTamPixeles); }

  static TEstadisticasGraficoCache& Estadisticas();

  // Writes one row of n pixels as groups of a transparent, an edge, a solid and an edge run (each
  // at most 255 long) from per-pixel classes (0 transparent, 1–4 edge, 5–8 solid) and colours.
  // `datos` must hold MaxBytesFila(n); the bytes written.
  static uint32_t CodificaFila(const uint8_t* clases, const uint16_t* colores, uint32_t n, uint8_t* datos);
  // The same from the row's groups as bits (bit i % 64 of word i / 64 for pixel i): not
  // transparent (classes 1–8) and solid (5–8, a subset); words up to (n − 1) / 64 are read.
  static uint32_t CodificaFilaGrupos(const uint64_t* noVacio, const uint64_t* solido, const uint16_t* colores,
                                     uint32_t n, uint8_t* datos);
  // The most a row of n pixels takes: alternating solid and edge pixels cost 6 bytes each, and a
  // row may open with an empty group.
  static uint64_t MaxBytesFila(uint32_t n) { return 6ull * n + 8; }

 private:
  // Lays the row table and the runs over the storage held.
  void Coloca(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  void SueltaAlmacen();

  uint8_t* m_pAlmacen = nullptr;  // start of the storage (own block or cluster block)
  int32_t m_iTamAlmacen = 0;
};

extern const EntradaSpanGrafico TablaSpansRLEAnim[4 * 6];
