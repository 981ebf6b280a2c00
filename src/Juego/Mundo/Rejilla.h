#pragma once
// A unit grid of a sector map: power-of-two cells over the map's box, each listing the units and
// the dummies standing in it. Emptied and refilled every tick; emptying touches only the cells
// filled since the last time and keeps every array's storage, so a tick allocates nothing once
// the arrays have grown. The cells are one flat table, each holding its first few units.
// A whole refill goes in two steps: ApuntaBicho notes each unit with its cell, touching no cell,
// and ColocaApuntados then stores the noted units into their cells in one tight pass. The cells
// come out exactly as InsertaBicho would leave them, unit after unit.
#include <cstdint>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"

class CDummy;

// The largest extent a grid accepts each way (a map's own bound) and the most cells it allocates.
constexpr float EXTENSION_MAXIMA_REJILLA = 32768.0f;
constexpr int64_t CELDAS_MAXIMAS_REJILLA = int64_t(1) << 22;
// Columns and rows ((int)(max + 1 - min) >> shift) + 1 each way; false (and no sizes) when a
// bound is not finite, the extent exceeds the maximum or the cells would be too many.
bool TamanoRejilla(float fMinX, float fMinY, float fMaxX, float fMaxY, int32_t iDesplazamiento,
                   int32_t* pColumnas, int32_t* pFilas);

class CRejilla {
 public:
  // A growable array (room for `INICIAL` on first use, then 4 more each time it is full).
  template <class T, int32_t INICIAL>
  struct TArray {
    T* pDatos = nullptr;
    int32_t n = 0;
    int32_t nCapacidad = 0;
    bool Anade(const T& valor);
    void Libera() {
      delete[] pDatos;
      pDatos = nullptr;
      n = nCapacidad = 0;
    }
  };
  // A cell: its units (the first BICHOS_PROPIOS_CELDA in the cell itself, the rest in an array
  // of its own) and dummies; one cache line. All-zero bytes are an empty cell.
  static constexpr int32_t BICHOS_PROPIOS_CELDA = 4;
  struct alignas(64) TCelda {
    TArray<IBicho*, 8> bichos;
    TArray<CDummy*, 8> dummies;
    IBicho* apBichos[BICHOS_PROPIOS_CELDA];
  };
  struct TPosCelda {
    int32_t iColumna, iFila;
  };
  CRejilla() = default;
  ~CRejilla() { Libera(); }
  CRejilla(const CRejilla&) = delete;
  CRejilla& operator=(const CRejilla&) = delete;

  // The shift of a requested cell size: the smallest power of two above (int)size (24 gives 5,
  // 255 gives 8); 0 for a size of 0 or less.
  static int32_t DesplazamientoDeTamano(float fTamano);
  // Frees previous cells, sets the extent and the cells; non-zero when memory failed or the
  // extent is refused (TamanoRejilla).
  int32_t Init(float fMinX, float fMinY, float fMaxX, float fMaxY, float fTamano);
  void Libera();
  // Empties the cells used since the last call; non-zero without cells.
  int32_t Limpia();
  // Appends the unit to the cell under its position (clamped into the grid). False on failure.
  bool InsertaBicho(IBicho* pBicho);
  // The dummy's class lives above the world, so its caller gives its position.
  bool InsertaDummy(CDummy* pDummy, float x, float y);
  // Notes the unit for ColocaApuntados, with the cell under its position now. False on failure.
  bool ApuntaBicho(IBicho* pBicho);
  // Appends the noted units to their cells in the order noted, listing the cells they fill
  // first, as InsertaBicho would one after another; the notes are then forgotten. False when a
  // cell or the list could not grow (those units are left out, the others placed).
  bool ColocaApuntados();
  int32_t GetNumApuntados() const { return m_Apuntes.n; }
  // The cell of a point clamped into the extent.
  TPosCelda CeldaDePunto(float x, float y) const;
  // The cell; null outside the grid.
  const TCelda* GetCelda(int32_t iColumna, int32_t iFila) const;

  int32_t GetColumnas() const { return m_nColumnas; }
  int32_t GetFilas() const { return m_nFilas; }
  int32_t GetDesplazamiento() const { return m_iDesplazamiento; }
  float GetMinX() const { return m_fMinX; }
  float GetMinY() const { return m_fMinY; }
  // Counted over the filled cells (the refill keeps no running count).
  int32_t GetNumBichos() const;
  int32_t GetNumDummies() const { return m_nDummies; }
  // The cells filled since the last emptying, in the order they were first filled.
  int32_t GetNumOcupadas() const { return m_Ocupadas.n; }
  TPosCelda GetOcupada(int32_t i) const {
    return {m_Ocupadas.pDatos[i] % m_nColumnas, m_Ocupadas.pDatos[i] / m_nColumnas};
  }

 private:
  // A noted unit and the index of its cell (64 bits wide, so that the compiler sees that storing
  // it leaves the grid's 32-bit members alone and keeps them in registers).
  struct TApunte {
    IBicho* pBicho;
    int64_t iCelda;
  };
  // The point clamped into the extent; the cell of its offsets from the minimum; the cell of a
  // point when the grid has cells; a cell's index in the table.
  void Acota(float& x, float& y) const;
  TPosCelda DeDesplazamientos(int32_t dx, int32_t dy) const;
  TPosCelda CeldaConExtension(float x, float y) const;
  int32_t Indice(TPosCelda pos) const { return pos.iFila * m_nColumnas + pos.iColumna; }
  TCelda* Ocupa(int32_t iCelda);
  // Insertion when a cell or an array must be made or grown (kept out of the refill's path).
  [[gnu::noinline]] bool InsertaBichoLento(IBicho* pBicho, int32_t iCelda);
  // Room in the cell for `nNecesaria` units: its own first, then arrays grown by 4 at a time.
  bool AseguraCapacidad(TCelda* c, int32_t nNecesaria);
  // Noting without cells, or when the notes must grow.
  [[gnu::noinline]] bool ApuntaBichoLento(IBicho* pBicho);

  void* m_pMemoriaCeldas = nullptr;
  TCelda* m_pCeldas = nullptr;  // row by row, in m_pMemoriaCeldas
  int32_t m_nCeldasConMemoria = 0;  // cells whose arrays hold memory of their own
  float m_fMinX = 3.4028235e38f, m_fMinY = 3.4028235e38f;
  float m_fMaxX = -3.4028235e38f, m_fMaxY = -3.4028235e38f;
  int32_t m_nColumnas = 0, m_nFilas = 0;
  int32_t m_iDesplazamiento = 5;
  TArray<int32_t, 200> m_Ocupadas;  // cell indices
  int32_t m_nDummies = 0;
  TArray<TApunte, 0> m_Apuntes;  // since the last placing
};

inline void CRejilla::Acota(float& x, float& y) const {
  // Written as the processor's min and max (a NaN takes the minimum); a point on a bound may
  // come out as the bound's zero of the other sign, which truncates to the same cell.
  x = x > m_fMinX ? x : m_fMinX;
  x = x < m_fMaxX ? x : m_fMaxX;
  y = y > m_fMinY ? y : m_fMinY;
  y = y < m_fMaxY ? y : m_fMaxY;
}

inline CRejilla::TPosCelda CRejilla::DeDesplazamientos(int32_t dx, int32_t dy) const {
  TPosCelda pos{dx >> m_iDesplazamiento, dy >> m_iDesplazamiento};
  if (pos.iColumna >= m_nColumnas) pos.iColumna = m_nColumnas - 1;
  if (pos.iFila >= m_nFilas) pos.iFila = m_nFilas - 1;
  return pos;
}

inline CRejilla::TPosCelda CRejilla::CeldaConExtension(float x, float y) const {
  Acota(x, y);
  // A grid with cells has a bounded extent (Init), so the offsets convert directly.
  return DeDesplazamientos(int32_t(x - m_fMinX), int32_t(y - m_fMinY));
}

inline CRejilla::TPosCelda CRejilla::CeldaDePunto(float x, float y) const {
  if (m_pCeldas) return CeldaConExtension(x, y);
  // Without cells the bounds may be anything, and the conversion clamps.
  Acota(x, y);
  return DeDesplazamientos(det::to_int32(x - m_fMinX), det::to_int32(y - m_fMinY));
}

inline bool CRejilla::ApuntaBicho(IBicho* pBicho) {
  // Without cells the notes have no room either.
  if (m_Apuntes.n == m_Apuntes.nCapacidad) return ApuntaBichoLento(pBicho);
  m_Apuntes.pDatos[m_Apuntes.n++] = {pBicho, Indice(CeldaConExtension(pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y))};
  return true;
}

inline bool CRejilla::InsertaBicho(IBicho* pBicho) {
  if (!m_pCeldas) return false;
  const int32_t i = Indice(CeldaConExtension(pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y));
  TCelda* c = &m_pCeldas[i];
  // The refill's common case: both arrays have room. Whether the cell is new this tick is as
  // likely as not, so it is listed without a branch: its index is always written past the end
  // and counted only for a cell still empty. The cell is read before anything is stored, since
  // a store to the list could alias its counts.
  const int32_t n = c->bichos.n, nOcupadas = m_Ocupadas.n;
  if (n == c->bichos.nCapacidad || nOcupadas == m_Ocupadas.nCapacidad) return InsertaBichoLento(pBicho, i);
  const bool bVacia = (n | c->dummies.n) == 0;
  IBicho** const p = c->bichos.pDatos;
  m_Ocupadas.pDatos[nOcupadas] = i;
  m_Ocupadas.n = nOcupadas + bVacia;
  p[n] = pBicho;
  c->bichos.n = n + 1;
  return true;
}
