#pragma once
// Blocks other editor dialogs open for these: a backpack sub-interface's items, one ambient sound
// of the world, the list of what a pick-up user action may take, and a unit's user actions.
#include <cstdint>
#include <string>

#include "EditorMisiones/EditorDlg.h"

class BackpackItemsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_BASICO = 1406, ID_MACRO = 1076, ID_ITEMS = 1075, ID_MAS = 1115, ID_EXTRAS = 1117, ID_MENOS = 1116 };
  BackpackItemsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  bool Validate() override;
  void SaveToNode() override;
};

class AmbientSoundDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_FLI = 1008, ID_ESCENARIO = 1063, ID_POSICIONES = 1555, ID_OMNIPRESENTE = 1055, ID_CONTINUO = 1056,
                   ID_RETARDOS = 1017, ID_VOLUMEN = 1558 };
  AmbientSoundDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  bool Validate() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
};

// The volume text of a track-bar position (0 to 100): "0.%d" from 10 to 99, the exact decimal
// otherwise ("0", "0.05", "1").
std::string VolumeText(int32_t iPosicion);

class ListaCogeDlg final : public CEditorDlg {
 public:
  enum : int32_t { ID_NUEVO = 1129, ID_MAS = 1128, ID_LISTA = 1126, ID_MENOS = 1127 };
  ListaCogeDlg(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
};

class UserActionsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ACCIONES = 1075, ID_MAS = 1113, ID_LISTA = 1112, ID_MENOS = 1114, ID_EDITA = 1115 };
  UserActionsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;

 private:
  void OpenWindow(const char* szAccion);
};

void RegistraPlantillasMochila();
