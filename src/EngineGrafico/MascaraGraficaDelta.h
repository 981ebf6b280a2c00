#pragma once
// The scenery masks of a camera view as kept in memory (the delta format), their groups (one per
// run of mask items of one scenery volume) and the converter from the older run-length form.
//
// Delta data: (h >> 3) + 1 little-endian u32 block offsets, then the payload. Each block of 8
// rows is in the cell encoding (bit 0 of its first byte clear: a 2-bit code per 8-pixel cell,
// mixed cells spelled out) or the span encoding (bit 0 set: up to 6 spans per row, each row given
// in full or as changes of the row above). Span blocks are decoded whole into a cache slot shared
// by every delta mask; the caller picks the slot.
//
// Masks are drawn again every frame, so each mask also keeps its rows decoded (a byte a pixel,
// filled a block at a time on first use, within a budget shared by all masks): a row is then a
// copy. Blocks whose rows a copy would not reproduce (mixed cells past the block, spans drawn
// over each other) keep the decoding path above.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Mascara.h"

class GEMascaraGrafica;
class GEVolumenEscenario;

class GEMascaraGraficaDelta : public GEMascara {
 public:
  GEMascaraGraficaDelta() = default;
  ~GEMascaraGraficaDelta() override { Libera(); }

  // Points at `uTam` bytes of delta data it does not own (the view's mask buffer). 0 on success;
  // 1 for null data, a size below the block table, or w or h not above 0 (the mask stays empty).
  int32_t Asigna(const TRectVista& r, const uint8_t* pDatos, uint32_t uTam);
  // An owned, zeroed buffer of the block table plus `uTamPayload` bytes. 0 on success.
  int32_t Reserva(const TRectVista& r, uint32_t uTamPayload);
  void Libera() override;
  // The base clip; then slot `iSlot` of the span cache exists and holds no block. 0.
  int32_t Prepara(int32_t iSlot, const TRectVista& clip) override;
  int32_t DibujaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) override;
  int32_t CombinaFila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out) override;

  // The data (block table, then payload) and its size; writable only for owned data.
  const uint8_t* GetDatos() const { return m_pDatos; }
  // Writable owned data; the decoded rows kept so far are dropped.
  uint8_t* GetDatosPropios();
  uint32_t GetTamDatos() const { return m_uTam; }
  static uint32_t TamTabla(int32_t h) { return (uint32_t(h) >> 3) * 4u + 4u; }

  // Masks holding data now (the span cache lives while there is one).
  static int32_t MascarasConDatos();
  // Slots in the span cache now.
  static int32_t SlotsCache();
  // Bytes of decoded rows all masks may keep (0: none; rows kept beyond a new budget are dropped),
  // and the bytes kept now.
  static void SetPresupuestoFilas(uint64_t uBytes);
  static uint64_t GetPresupuestoFilas();
  static uint64_t BytesFilasGuardadas();

  uint8_t m_bPropia = 0;

 private:
  int32_t Fila(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out, bool bCombina);
  // The same from the encoded block (decoding it into the kept rows on first use).
  [[gnu::noinline]] int32_t FilaDecodificada(int32_t iSlot, int32_t fila, int32_t x, int32_t n, uint8_t* out,
                                             bool bCombina);
  bool Pon(const TRectVista& r, uint32_t uTam);
  // The kept rows: whether this mask has them (making room for them on first use), the state of
  // block `bloque` (decoding it on first use) and their release.
  bool TieneFilas();
  uint8_t EstadoBloque(int32_t bloque);
  void OlvidaFilas();
  static void OlvidaTodasLasFilas();

  const uint8_t* m_pDatos = nullptr;
  uint32_t m_uTam = 0;
  std::unique_ptr<uint8_t[]> m_pPropios;
  bool m_bCuenta = false;  // counted among the masks holding data
  std::unique_ptr<uint8_t[]> m_pFilas;    // h rows of w bytes, valid in the blocks decoded
  std::unique_ptr<uint8_t[]> m_pBloques;  // per block of 8 rows: not decoded yet, or how rows are read
  int32_t m_iAnchoFilas = 0, m_iAltoFilas = 0;  // the rectangle the rows were kept for
  int32_t m_iGuardada = -1;               // place among the masks keeping rows
  bool m_bSinFilas = false;               // rows cannot be kept (too large, no memory)
};

// The masks of one scenery volume in one view.
class GEGrupoMascaras {
 public:
  GEGrupoMascaras() = default;
  ~GEGrupoMascaras() { Libera(); }
  GEGrupoMascaras(const GEGrupoMascaras&) = delete;
  GEGrupoMascaras& operator=(const GEGrupoMascaras&) = delete;

  // n empty delta masks for the volume. 0, or 1 when nothing was made (the group stays empty).
  int32_t Init(GEVolumenEscenario* pVolumen, uint32_t n);
  void Libera();
  // The union of the masks' rectangles.
  void ActualizaRect();

  uint32_t GetNumMascaras() const { return m_uNumMascaras; }
  GEMascaraGraficaDelta* GetMascara(uint32_t i) const { return i < m_uNumMascaras ? &m_aMascaras[i] : nullptr; }

  GEVolumenEscenario* m_pVolumen = nullptr;
  TRectVista m_Rect{0, 0, 0, 0};
  uint8_t m_bTipo = 0;  // 1: delta masks

 private:
  std::unique_ptr<GEMascaraGraficaDelta[]> m_aMascaras;
  uint32_t m_uNumMascaras = 0;
};

// Re-encodes an old run-length mask as a delta mask, each block in the shorter of the two
// encodings (the span encoding on a tie). False when its buffers cannot be had (d stays empty).
bool ConvierteMascara(GEMascaraGrafica& a, GEMascaraGraficaDelta& d);
