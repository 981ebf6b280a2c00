#pragma once
// The element-family dialogs of data other than units: a patrol entity's parameter block
// ("IDD_ENTEPATRULLA"), the mission's footprint tone ("IDD_HUELLAS") and the initial place of the
// game view ("IDD_VISORES").
#include <cstdint>
#include <string>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class PatrolEntityDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TOKEN = 1005, ID_POS = 1062, ID_ESC = 1063, ID_PICK = 1006, ID_ANGULO = 1425, ID_EMPIEZA = 1069,
                   ID_ANIM_SARGENTO = 1067, ID_ANIM_SOLDADO = 1068, ID_COLUMNAS = 1007, ID_SOLDADOS = 1008,
                   ID_SIN = 1355, ID_VACIO = 1356, ID_RUTAS = 1357, ID_VER_RUTAS = 3, ID_DETIENE = 1056,
                   ID_CARCEL = 1333, ID_ELIGE_CARCEL = 1009, ID_NODO = 1010, ID_EVENTOS = 1404 };
  PatrolEntityDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  bool Validate() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnClosing() override;
  void OnLeftDown() override;

 private:
  std::string m_Cargado;
  bool m_bPideCarcel = false;
  TVector3 m_vPosicion{0, 0, 0};
};

class FootprintsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TONO = 1332 };
  FootprintsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void InitControls() override;
  void LoadFromNode() override { NodeToCombo(ID_TONO, "TONO_HUELLAS"); }
  void SaveToNode() override { ComboToNode(ID_TONO, "TONO_HUELLAS"); }
};

class ViewersDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_POS = 1006, ID_ESC = 1063, ID_PICK = 1016, ID_CAMARA0 = 1429 };
  ViewersDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

 private:
  // The viewer shows the scenario of the controls at their position with that camera.
  void ShowView(int32_t iCamara);
  int32_t SelectedCamera();
};

CEditorDlg* CreaDialogoEnte(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraPlantillasEntes();
