#pragma once
// The element editor ("IDD_ELEMENTOS"): one block of "MUNDO"/"BICHOS", the unit the mission builds
// from it. It edits the token, the position and scenario (typed, or picked in the game view), the
// angle, the world lists the unit joins, the notebook colour and the tip; it chooses the sight,
// motor, behaviour, selection zone, collision volume and animator by their registry names and
// opens each one's dialog on its parameter block; and it opens the graphic, cabin, cabin-use and
// action dialogs. While it is open the element is the editor's current element.
#include <cstdint>
#include <string>

#include "EditorMisiones/EditorDlg.h"

class ElementDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_TOKEN = 1005, ID_POS = 1006, ID_ESC = 1007, ID_PICK = 1016, ID_ANGULO = 1425,
    ID_VISTA = 1012, ID_MOTOR = 1013, ID_ZONA = 1019, ID_VOLUMEN = 1032, ID_COMPOR = 1025, ID_ANIMADOR = 1035,
    ID_VER_VISTA = 1020, ID_VER_MOTOR = 1021, ID_VER_ZONA = 1027, ID_VER_VOLUMEN = 1033, ID_VER_COMPOR = 1011,
    ID_VER_ANIMADOR = 1036,
    ID_BORRA_VISTA = 1022, ID_BORRA_MOTOR = 1023, ID_BORRA_ZONA = 1029, ID_BORRA_VOLUMEN = 1034,
    ID_BORRA_COMPOR = 1024, ID_BORRA_ANIMADOR = 1037,
    ID_CHOCABLE = 1014, ID_VISIBLE = 1015, ID_SELECCIONABLE = 1017, ID_OCLUSOR = 1026,
    ID_ACCIONES = 1075, ID_HABITACULO = 1031, ID_USAHAB = 1028, ID_GRAFICO = 1018, ID_TIP = 1038,
    ID_HTIP = 1258, ID_COLOR = 1030,
  };
  // Tokens are refused above this length, so that the saved form stays what was checked.
  static constexpr size_t MAX_TOKEN = 31;

  ElementDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  bool Validate() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnChildOK() override;
  void OnChildCancel() override;
  void OnClosing() override;
  void OnLeftDown() override;

  // Opens or creates the component of the key chosen in its combo box.
  void OpenComponent(const char* szClave, int32_t iCombo);
  // The template of a component's type name; null for none.
  static const char* ComponentDialog(const char* szTipo);

 private:
  void RefreshComponentCombos();
  void ClearPending();
  std::string m_Cargado;  // the token as loaded
  bool m_bPendiente = false;
  std::string m_ClavePendiente;
  int32_t m_iComboPendiente = 0;
  TVector3 m_vPosicion{0, 0, 0};
};

CEditorDlg* CreaDialogoElemento(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraPlantillaElemento();
