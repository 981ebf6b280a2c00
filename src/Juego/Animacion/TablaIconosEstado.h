#pragma once
// The status icons drawn over units: 27 rows of graphics that cycle by themselves, one step every
// two ticks (the selection marks, exclamation, question, surprise, sleep, dizziness and the numbers
// 1 to 20). One table per mission, made by the animation module and advanced once a world tick.
#include <cstdint>
#include <vector>

class GEGrafico;

class TablaIconosEstado {
 public:
  static constexpr int32_t NUM_FILAS = 27;
  static constexpr int32_t FILA_PRIMER_NUMERO = 7;  // row 7 + n - 1 shows "n"
  // Finds a graphic by name; null when the library lacks it.
  using FnBuscaGrafico = const GEGrafico* (*)(const char* szNombre);

  // (Re)builds the rows from their names; a name the library lacks leaves a null entry.
  void Init(FnBuscaGrafico fnBusca);
  void Libera();
  // One tick of every row.
  void Avanza();
  // The row's current graphic; null for an empty row or a row outside the table.
  const GEGrafico* GetGrafico(int32_t iFila) const;
  // The value handed with the graphic to the icon visual; 0 outside the table.
  int32_t GetParametro(int32_t iFila) const;
  bool EstaInicializada() const { return m_bInicializada; }
  // The row's graphic count (0 outside the table).
  int32_t GetNumGraficos(int32_t iFila) const;

 private:
  struct TFila {
    std::vector<const GEGrafico*> aGraficos;
    int32_t iPeriodo = 2;
    int32_t iContador = 0;
    int32_t iIndice = 0;
    int32_t iParametro = 1;
  };
  bool m_bInicializada = false;
  TFila m_aFilas[NUM_FILAS];
};

// The mission's table (null outside a mission).
extern TablaIconosEstado* g_pTablaIconosEstado;
