#pragma once
// The developer lists of the running world: its units (template "D_BICHOS", token "LISTABICHOS",
// CTRL+B), filtered by the world lists they belong to, and its entities (template "D_ENTES",
// token "LISTAENTES", CTRL+N). "Debug" or a double click opens a new debug-information window
// on the selected line's object, one more for each press. Main thread only.
#include <cstdint>

#include "Base/SistemaWnd.h"

class CDlgListaBichos final : public CDialogoBase {
 public:
  static constexpr const char* TOKEN = "LISTABICHOS";
  static constexpr const char* PLANTILLA = "D_BICHOS";
  enum : int32_t {
    ID_LISTA = 1226,
    ID_DEBUG = 1225,
    ID_TOTAL = 1304,
    ID_VISIBLES = 1252,
    ID_CHOCABLES = 1253,
    ID_OCLUSORES = 1254,
    ID_SELECCIONABLES = 1255,
    ID_ESQUIVABLES = 1256,
    ID_EJECUTABLES = 1257,
    ID_INTENDENCIA = 1052,
  };

  bool Crea();
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;
  // The world-list flags every listed unit has (the checked boxes' flags together).
  uint32_t GetFiltro() const { return m_uFiltro; }

 private:
  void Rellena();
  void AbreDebug();

  uint32_t m_uFiltro = 0;
};

class CDlgListaEntes final : public CDialogoBase {
 public:
  static constexpr const char* TOKEN = "LISTAENTES";
  static constexpr const char* PLANTILLA = "D_ENTES";
  enum : int32_t { ID_LISTA = 1074, ID_DEBUG = 1225 };

  bool Crea();
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;

 private:
  void AbreDebug();
};
