#pragma once
// The developer rolling-demo player (template "D_ROLLING", token "LISTAROLLING", ALT+P): the
// recorded demos of \VELTA\OUTPUT, the capture folder and three switches; "Play" or a double
// click plays the selected demo and the dialog ends either way. Main thread only.
#include <cstdint>

#include "Base/SistemaWnd.h"

class CDlgPlayRolling final : public CDialogoBase {
 public:
  static constexpr const char* TOKEN = "LISTAROLLING";
  static constexpr const char* PLANTILLA = "D_ROLLING";
  enum : int32_t {
    ID_LISTA = 1257,
    ID_PLAY = 1105,
    ID_CAPTURAS = 1258,
    ID_CAMBIA = 1259,
    ID_CURSOR = 1025,
    ID_SIN_TERMINAL = 1280,
    ID_DEBUG = 1026,
  };

  bool Crea();
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;

 private:
  void Play();
};
