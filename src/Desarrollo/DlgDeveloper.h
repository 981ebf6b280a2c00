#pragma once
// The developer panel (template "D_DEVELOPER", token "DEVELOPER", CTRL+T): check boxes, radio
// buttons and buttons that mirror the developer hot keys (world and global traces, the developer
// switches, draw levels, the active viewer's switches, six profiler sections' display), the
// mission's frame rate and the other developer dialogs. It keeps no state: every frame its
// controls are set again from what they show. Main thread only.
#include <cstdint>

#include "Base/SistemaWnd.h"

class CDlgDeveloper final : public CDialogoBase {
 public:
  static constexpr const char* TOKEN = "DEVELOPER";
  static constexpr const char* PLANTILLA = "D_DEVELOPER";
  enum : int32_t { ID_BARRA_FPS = 1215, ID_TEXTO_FPS = 1217 };

  bool Crea();
  void Run() override { Actualiza(); }
  // Every refreshed control from its state.
  void Actualiza();
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;
  int AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
};
