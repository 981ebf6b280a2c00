#pragma once
// A unit grid of a sector map: power-of-two cells over the map's box, each listing the units and
// the dummies standing in it. Emptied and refilled every tick; emptying touches only the cells
// filled since the last time and keeps every array's storage, so a tick allocates nothing once
// the arrays have grown. The cells are one flat table, each holding its first few units.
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
  TPosCelda GetOcupada(int32_t i) const { return m_Ocupadas.pDatos[i]; }

 private:
  TCelda* Ocupa(TPosCelda pos);
  // Insertion when a cell or an array must be made or grown (kept out of the refill's path).
  [[gnu::noinline]] bool InsertaBichoLento(IBicho* pBicho, TPosCelda pos);

  void* m_pMemoriaCeldas = nullptr;
  TCelda* m_pCeldas = nullptr;  // row by row, in m_pMemoriaCeldas
  int32_t m_nCeldasConMemoria = 0;  // cells whose arrays hold memory of their own
  float m_fMinX = 3.4028235e38f, m_fMinY = 3.4028235e38f;
  float m_fMaxX = -3.4028235e38f, m_fMaxY = -3.4028235e38f;
  int32_t m_nColumnas = 0, m_nFilas = 0;
  int32_t m_iDesplazamiento = 5;
  TArray<TPosCelda, 200> m_Ocupadas;
  int32_t m_nDummies = 0;
};

inline CRejilla::TPosCelda CRejilla::CeldaDePunto(float x, float y) const {
  // Written as the processor's min and max (a NaN takes the minimum); a point on a bound may
  // come out as the bound's zero of the other sign, which truncates to the same cell.
  x = x > m_fMinX ? x : m_fMinX;
  x = x < m_fMaxX ? x : m_fMaxX;
  y = y > m_fMinY ? y : m_fMinY;
  y = y < m_fMaxY ? y : m_fMaxY;
  const float dx = x - m_fMinX, dy = y - m_fMinY;
  // A grid with cells has a bounded extent (Init), so the offsets convert directly; otherwise
  // the bounds may be anything and the conversion clamps.
  TPosCelda pos = m_pCeldas ? TPosCelda{int32_t(dx), int32_t(dy)} : TPosCelda{det::to_int32(dx), det::to_int32(dy)};
  pos.iColumna >>= m_iDesplazamiento;
  pos.iFila >>= m_iDesplazamiento;
  if (pos.iColumna >= m_nColumnas) pos.iColumna = m_nColumnas - 1;
  if (pos.iFila >= m_nFilas) pos.iFila = m_nFilas - 1;
  return pos;
}

inline bool CRejilla::InsertaBicho(IBicho* pBicho) {
  if (!m_pCeldas) return false;
  const TPosCelda pos = CeldaDePunto(pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y);
  TCelda* c = &m_pCeldas[pos.iFila * m_nColumnas + pos.iColumna];
  // The refill's common case: both arrays have room. Whether the cell is new this tick is as
  // likely as not, so it is listed without a branch: the position is always written past the
  // end and counted only for a cell still empty.
  if (c->bichos.n == c->bichos.nCapacidad || m_Ocupadas.n == m_Ocupadas.nCapacidad)
    return InsertaBichoLento(pBicho, pos);
  m_Ocupadas.pDatos[m_Ocupadas.n] = pos;
  m_Ocupadas.n += (c->bichos.n | c->dummies.n) == 0;
  c->bichos.pDatos[c->bichos.n++] = pBicho;
  return true;
}
