#pragma once
// The developer rolling-demo recorder (template "D_ROLLINGREC", token "LISTAROLLINGREC", ALT+R):
// every mission file under DATA\MISIONES as "<folder>\<name>", the file to record and two
// switches; "Rec" or a double click starts the selected mission while recording, and the dialog
// ends either way. Main thread only.
#include <cstdint>

#include "Base/SistemaWnd.h"

class CDlgRecRolling final : public CDialogoBase {
 public:
  static constexpr const char* TOKEN = "LISTAROLLINGREC";
  static constexpr const char* PLANTILLA = "D_ROLLINGREC";
  enum : int32_t {
    ID_LISTA = 1178,
    ID_REC = 1105,
    ID_FICHERO = 1260,
    ID_CAMBIA = 1261,
    ID_TERMINAL = 1247,
    ID_DEBUG = 1248,
    ID_SIGUE_QUICK = 1106,
  };

  bool Crea();
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;

 private:
  void Rec();
  void EligeFichero();
};
