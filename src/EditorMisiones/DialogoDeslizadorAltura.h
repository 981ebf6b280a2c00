#pragma once
// The height slider ("IDD_VSLIDER"): an upright track bar floating beside a position control of
// its owner, spanning 400 units below and above the floor under the position, its top the highest
// height. It edits no node: each move hands the height to the owner's OnCommand as CMD_ALTURA (the
// height as the data), losing the focus as CMD_SIN_FOCO, and its end as CMD_DESTRUIDO. The owner
// keeps the slider it opened until CMD_DESTRUIDO, ends it (a Cancel command) on CMD_SIN_FOCO and
// before it ends itself, and draws its own marks while the slider is the active dialog.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class HeightSliderDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_BARRA = 1255 };
  enum : int32_t { CMD_ALTURA = 302, CMD_DESTRUIDO = 303, CMD_SIN_FOCO = 304 };
  static constexpr int32_t kMedioRango = 400;
  // Where the slider stands from its owner's button: its client area's left 27 pixels right of the
  // button's left, its bottom 15 pixels below the button's top.
  static constexpr int32_t kDesplX = 27, kDesplAbajo = 15;

  // An empty scenario name is the scenario the editor shows. Without a sector under the position
  // the bar keeps the range it was made with.
  HeightSliderDialog(CEditorDlg* pDueno, const TVector3& vPos, const char* szEscenario);
  // The opener of the owners: the position read from the position control, the scenario from the
  // scenario control (0: none, the shown scenario), the slider made, shown over the owner beside
  // its button and made the editor's active dialog. Null when the template is missing.
  static HeightSliderDialog* OpenBeside(CEditorDlg& dueno, int32_t iPosicion, int32_t iEscenario, int32_t iBoton);

  int32_t OnNotify(uintptr_t hVentana, int32_t iId, int32_t iCodigo) override;
  void OnClose() override;
  int32_t DrawOverlay() override;
  // The height the bar's position stands for.
  int32_t Height();
  int32_t GetMinimum() const { return m_iMinimo; }
  int32_t GetMaximum() const { return m_iMaximo; }

 private:
  CEditorDlg* m_pDueno;
  int32_t m_iMinimo = 0, m_iMaximo = 0;
};

void RegistraPlantillaDeslizadorAltura();
