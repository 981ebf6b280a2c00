#pragma once
// The rail editors: the mission's rail graphs, one per scenario ("Sistema de raíles" over
// "MUNDO" "RAILES_NUEVOS"), and the node-graph editor of one of them, edited in the game view on
// the editor's own model and written back whole on OK.
#include <cstdint>

#include "EditorMisiones/EdicionRailes.h"
#include "EditorMisiones/EditorDlg.h"

class RailSystemDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ESCENARIOS = 1188, ID_MAS = 1232, ID_LISTA = 1209, ID_EDITA = 1233, ID_MENOS = 1234 };
  RailSystemDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void InitControls() override;
  void LoadFromNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;

 private:
  void AbreGrafo(int32_t i);
};

class RailGraphDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ESCENARIO = 1007, ID_CONTROLES = 1233, ID_IDS = 1234 };
  RailGraphDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override;
  void OnLeftUp() override;
  void OnRightUp() override {}
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  GrafoRailes& Edicion() { return m_Railes; }
  const char* Escenario() const { return m_szEscenario; }

 private:
  GrafoRailes m_Railes;
  char m_szEscenario[80] = {};
  bool m_bControles = true, m_bIds = false;
};

// The rail dialogs' templates.
void RegistraPlantillasRailes();
