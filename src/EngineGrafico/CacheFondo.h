#pragma once
// GECacheFondo: the background cell cache of one scene renderer. It keeps the 64 x 64-pixel cells
// of the shown camera view's picture around the visible area in a fixed pool of slots, asks the
// block source for the cells it lacks (three request lists, by priority), recycles slots as the
// view scrolls, and draws the cached cells (at 1:1 or magnified, opaque or blended).
//
// Each slot has a 4-byte status word shared with the loading thread: byte 0 cell column, byte 1
// cell row, byte 2 state (bits 0-4) and scenario (bits 5-7), byte 3 level (bits 0-3) and camera
// (bits 4-7). Every change of a status word is a compare-exchange on that word; only loaded slots
// are drawn. Everything else runs on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>

#include "Base/Lista.h"

class FuenteBloques;
class GEContextoGrafico;
struct TImagenNivel;

class GECacheFondo {
 public:
  // Slot states.
  static constexpr uint32_t SLOT_FALLIDO = 0;
  static constexpr uint32_t SLOT_LIBRE = 1;
  static constexpr uint32_t SLOT_CARGADO = 2;
  static constexpr uint32_t SLOT_PEDIDO = 3;
  static constexpr uint32_t SLOT_PEDIDO_VISIBLE = 4;
  static constexpr uint32_t SLOT_PEDIDO_MARGEN = 5;
  static constexpr uint32_t TAM_CELDA = 3592;
  static constexpr uint32_t MAX_COLUMNAS_VENTANA = 24;
  static constexpr uint16_t SIN_SLOT = 0xFFFF;
  // Request lists, in the order the block source serves them.
  static constexpr int LISTA_VISIBLE = 0, LISTA_MARGEN = 1, LISTA_OTRA = 2;

  using Estado = std::atomic<uint32_t>;

  GECacheFondo() = default;
  ~GECacheFondo() { Libera(); }
  GECacheFondo(const GECacheFondo&) = delete;
  GECacheFondo& operator=(const GECacheFondo&) = delete;

  // --- Status words ---
  static uint32_t EstadoDe(uint32_t w) { return (w >> 16) & 0x1F; }
  // Every bit but the state: the cell the word names.
  static uint32_t IdentidadDe(uint32_t w) { return w & ~0x001F0000u; }
  static uint32_t Palabra(uint32_t col, uint32_t fila, uint32_t estado, uint32_t esc, uint32_t nivel, uint32_t cam) {
    return (col & 0xFF) | (fila & 0xFF) << 8 | ((estado & 0x1F) | (esc & 7) << 5) << 16 | ((nivel & 15) | (cam & 15) << 4) << 24;
  }
  // Sets the state bits, keeping the others. Returns the word written.
  static uint32_t FijaEstado(Estado& s, uint32_t estado);
  // Sets the state bits only while the word still names `identidad`; false (nothing written)
  // when it names another cell.
  static bool FijaEstadoSi(Estado& s, uint32_t identidad, uint32_t estado);

  // --- Life ---
  // Releases, then sets up for a viewer of w x h pixels with window mode m. False when the source
  // is null or uninitialised, a size is 0 or memory is short (the cache stays uninitialised).
  bool Init(FuenteBloques* pFuente, uint32_t w, uint32_t h, int32_t iModo);
  void Libera();
  bool Redimensiona(uint32_t w, uint32_t h, int32_t iModo);
  // Chooses the level for the zoom and, when scenario, camera or level change (or forced), drops
  // every cell and takes the new picture. False without a picture.
  bool SetVista(int32_t iEscenario, int32_t iCamara, float fZoom, bool bForzar);
  // The per-frame update for the view origin (camera coordinates): visible range, window, slot
  // reclaim and assignment, request lists.
  bool Actualiza(float x, float y, bool bPrecarga);

  // --- Queries ---
  bool EstaInicializado() const { return m_bInicializado; }
  bool EsDinamico() const { return m_bDinamico; }
  bool VistaCargada() const;
  bool TieneNivel(uint32_t uZoom) const;
  bool GetTamanoNivel(uint32_t& w, uint32_t& h, int32_t iEscenario, int32_t iCamara, float fZoom) const;
  bool AjustaAPixel(const float in[2], float out[2]) const;

  // --- Cells, by picture column and row ---
  uint8_t* GetCeldaSlot(int32_t col, int32_t fila) const;
  const uint8_t* GetCelda(int32_t col, int32_t fila) const;
  bool GetFilaCeldas(const uint8_t** out, int32_t fila, int32_t col0, int32_t col1) const;
  // Debug map of the cells' states at (x, y).
  bool DibujaMapa(GEContextoGrafico* pContexto, int32_t x, int32_t y) const;

  // --- What the block source uses ---
  CLista<Estado*>& GetLista(int i) { return m_aListas[i]; }
  // The file offset of a slot's cell (level data offset + 3592 * cell number); false when the
  // status names no cell of the current picture.
  bool OffsetCelda(uint32_t palabra, uint32_t& offset) const;
  // A request the source gives up: the slot becomes free and its cell unmapped.
  void DevuelvePeticion(Estado* pEstado);
  // Whether memory lies in this cache's slot pool.
  bool ContieneSlot(const void* p) const;
  uint32_t GetNumSlots() const { return m_uNumSlots; }
  Estado* GetEstados() const { return m_pEstados.get(); }
  uint8_t* GetSlot(uint32_t i) const { return m_pSlots.get() + size_t(i) * TAM_CELDA; }
  int32_t GetEscenario() const { return m_iEscenario; }
  const TImagenNivel* GetImagen() const { return m_pImagen; }

  // --- Drawing (CacheFondoDibujo.cpp) ---
  // x, y: context coordinates of the picture's top-left corner; the filtered colour table when
  // bFiltro. Magnification above 1 magnifies, exactly 1 draws 1:1, below 1 draws nothing.
  bool Dibuja(GEContextoGrafico* pContexto, float x, float y, bool bFiltro);
  bool DibujaMezcla(GEContextoGrafico* pContexto, float x, float y, bool bFiltro);
  bool DibujaNormal(GEContextoGrafico* pContexto, float x, float y, bool bFiltro);
  bool DibujaAmpliado(GEContextoGrafico* pContexto, float x, float y, bool bFiltro);
  bool DibujaMezclaNormal(GEContextoGrafico* pContexto, float x, float y, bool bFiltro);
  bool DibujaMezclaAmpliado(GEContextoGrafico* pContexto, float x, float y, bool bFiltro);
  // Into a pixel buffer (pitch in pixels): a, b are the camera coordinates of the first source
  // pixel; w, h destination pixels.
  bool VuelcaNormal(uint16_t* pDst, int32_t iPitch, float a, float b, int32_t w, int32_t h, bool bFiltro);
  bool VuelcaAmpliado(uint16_t* pDst, int32_t iPitch, float a, float b, int32_t w, int32_t h, bool bFiltro);

  // State read by the renderer and the tests.
  float GetEscala() const { return m_fEscala; }
  float GetInvEscala() const { return m_fInvEscala; }
  float GetAumento() const { return m_fAumento; }
  float GetZoom() const { return m_fZoom; }
  uint32_t GetAnchoImagen() const { return m_uAnchoImagen; }
  uint32_t GetAltoImagen() const { return m_uAltoImagen; }
  uint32_t GetColumnasVentana() const { return m_uColumnasVentana; }
  uint32_t GetFilasVentana() const { return m_uFilasVentana; }
  uint32_t GetColumnasNecesarias() const { return m_uColumnasNecesarias; }
  uint32_t GetFilasNecesarias() const { return m_uFilasNecesarias; }
  int32_t GetColumnasSpan() const { return m_iColumnasSpan; }
  int32_t GetFilasSpan() const { return m_iFilasSpan; }
  bool GetDibujado() const { return m_bDibujado; }
  // Visible cell range [first, last], inclusive.
  int32_t m_iPrimeraColumna = 0, m_iUltimaColumna = -1, m_iPrimeraFila = 0, m_iUltimaFila = -1;
  // The lead range of the last update.
  int32_t m_iMargenCol0 = 0, m_iMargenCol1 = -1, m_iMargenFila0 = 0, m_iMargenFila1 = -1;
  uint16_t SlotDe(int32_t col, int32_t fila) const;

 private:
  void LiberaMapa();
  void VaciaListas();
  const uint16_t* TablaColor(bool bFiltro) const;
  // The shared scratch of the drawers, sized for this viewer; false when it cannot be had.
  bool PreparaScratch(size_t pixelesTira, size_t celdas);
  bool FilaCeldasDibujo(int32_t fila, int32_t col0, int32_t col1);
  void DecodificaTira(int32_t filaBloque, int32_t b0, int32_t b1, int32_t col0, const uint16_t* tabla);
  template <bool Mezcla>
  void BloquesNormal(uint16_t* dst, int32_t pitch, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                     const uint16_t* tabla);

  bool m_bInicializado = false;
  bool m_bDinamico = false;
  bool m_bSinMemoria = false;  // the last SetVista failed for lack of memory
  uint32_t m_uAncho = 0, m_uAlto = 0;
  uint32_t m_uColumnasNecesarias = 0, m_uFilasNecesarias = 0;
  bool m_bDibujado = false;
  float m_fNivelX = 0, m_fNivelY = 0;
  float m_fEscala = 1, m_fInvEscala = 1, m_fZoom = 1, m_fAumento = 1, m_fInvAumento = 1;
  int32_t m_iModoVentana = 1;
  int32_t m_iColumnasSpan = 0, m_iFilasSpan = 0, m_iDx = 0, m_iDy = 0;
  int32_t m_iEscenario = -1, m_iCamara = 0, m_iNivel = 0;
  uint32_t m_uAnchoImagen = 0, m_uAltoImagen = 0, m_uColumnas = 0, m_uFilas = 0, m_uOffsetDatos = 0;
  const TImagenNivel* m_pImagen = nullptr;
  std::unique_ptr<uint16_t[]> m_pMapa;  // m_uFilas rows of m_uColumnas slot indices
  uint32_t m_uNumSlots = 0, m_uColumnasVentana = 0, m_uFilasVentana = 0;
  std::unique_ptr<uint8_t[]> m_pSlots;
  std::unique_ptr<Estado[]> m_pEstados;
  FuenteBloques* m_pFuente = nullptr;
  CLista<Estado*> m_aListas[3];
};
