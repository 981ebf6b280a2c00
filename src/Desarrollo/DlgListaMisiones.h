#pragma once
// The developer mission list (template "D_MISIONES", token "LISTAMISIONES", CTRL+M): the
// campaign's missions in campaign order; "Arrancar" or a double click starts the selected one and
// the dialog ends either way. Main thread only.
#include <cstdint>

#include "Base/SistemaWnd.h"

class CDlgListaMisiones final : public CDialogoBase {
 public:
  static constexpr const char* TOKEN = "LISTAMISIONES";
  static constexpr const char* PLANTILLA = "D_MISIONES";
  enum : int32_t { ID_LISTA = 1178, ID_ARRANCAR = 1105 };

  bool Crea();
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;

 private:
  void Arranca();
};
