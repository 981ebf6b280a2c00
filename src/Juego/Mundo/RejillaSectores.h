#pragma once
// The sector hash of a sector map: square cells of 64 units from the map's minimum corner, each
// listing the sectors whose outline overlaps it. Built from the sectors or read from the map file
// (then every cell may point into one shared block of references).
#include <cstdint>

class CSector;

class CRejillaSectores {
 public:
  static constexpr int32_t DESPLAZAMIENTO = 6;
  static constexpr float LADO = 64.0f;

  struct TCelda {
    CSector** pSectores = nullptr;
    int32_t n = 0;
    int32_t nCapacidad = 0;
  };

  CRejillaSectores() = default;
  ~CRejillaSectores() { Libera(); }
  CRejillaSectores(const CRejillaSectores&) = delete;
  CRejillaSectores& operator=(const CRejillaSectores&) = delete;

  // The computed size of a table over the extent: ((int)(max + 1 - min) >> 6) + 1 each way; 0 x 0
  // for an extent the grids refuse (TamanoRejilla).
  static void CalculaTamano(float fMinX, float fMinY, float fMaxX, float fMaxY, int32_t* pColumnas,
                            int32_t* pFilas);
  // Cells over the extent, each with room for 4; non-zero when no cells could be had.
  int32_t Crea(float fMinX, float fMinY, float fMaxX, float fMaxY);
  // Origin and sizes only, over `nColumnas` x `nFilas` empty cells for the map-file reader to
  // fill: with a shared block (owned from now on) the cells point into it, without one each cell
  // gets its own array. Non-zero on allocation failure.
  int32_t CreaCompartida(float fMinX, float fMinY, float fMaxX, float fMaxY, int32_t nColumnas,
                         int32_t nFilas, CSector** pCompartido);
  // Each sector goes into every cell of its box range whose square its outline overlaps. False
  // when a cell could not grow.
  bool InsertaSectores(CSector* pSectores, uint32_t n);
  // Sorts every cell by the sectors' m_vCentro z, highest first (stable).
  void Ordena();
  static void OrdenaCelda(TCelda& celda);

  // First sector of the point's cell whose box and outline hold the point; null when none.
  CSector* BuscaSector2D(float x, float y) const;
  CSector* BuscaSector2DCon(float x, float y, bool (*fnPredicado)(const CSector*)) const;
  // Skips sectors flagged DOBLE.
  CSector* BuscaSector2DInferior(float x, float y) const;
  // First sector (sorted order) holding (x, y) whose floor there is at most z + 0.1.
  CSector* BuscaSector(float x, float y, float z) const;

  // The cell of a point (not clamped); false outside the table.
  bool CeldaDePunto(float x, float y, int32_t* pColumna, int32_t* pFila) const;
  float EsquinaX(int32_t iColumna) const { return float(iColumna) * LADO + m_fOrigenX; }
  float EsquinaY(int32_t iFila) const { return float(iFila) * LADO + m_fOrigenY; }
  static float LadoCelda() { return LADO; }
  // The cell's list; null for a cell outside the table.
  const TCelda* Celda(int32_t iColumna, int32_t iFila) const;
  TCelda* Celda(int32_t iColumna, int32_t iFila);

  void Libera();

  int32_t GetColumnas() const { return m_nColumnas; }
  int32_t GetFilas() const { return m_nFilas; }
  bool EsValida() const { return m_bValida != 0; }
  bool SonPropias() const { return m_bPropias != 0; }
  float GetOrigenX() const { return m_fOrigenX; }
  float GetOrigenY() const { return m_fOrigenY; }
  // The statistics lines of a map's table ("INF: ..."), with its path and name.
  void LogEstadisticas(const char* szFichero, const char* szNombre) const;

 private:
  const TCelda* CeldaPunto(float x, float y) const;
  bool Inserta(TCelda& celda, CSector* pSector);

  TCelda* m_pCeldas = nullptr;  // m_nFilas rows of m_nColumnas cells
  int32_t m_nColumnas = 0, m_nFilas = 0;
  uint8_t m_bValida = 0;
  uint8_t m_bPropias = 1;
  float m_fOrigenX = 0, m_fOrigenY = 0;
  int32_t m_nColumnasCalc = 0, m_nFilasCalc = 0;
  CSector** m_pCompartido = nullptr;
};
