#pragma once
// The bank of named positions ("MUNDO"/"BANCOPOSICIONES") and the cables ("MUNDO"/"CABLES"): a
// list dialog for each, opened by the editor window's section openers on a list handle, and the
// dialog of one entry below it on a block handle. A position is picked in the game view (a point,
// or a window or door unit); a cable's nodes are placed, dragged, raised and deleted there.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class PositionBankDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1246, ID_MAS = 1103, ID_MENOS = 1104, ID_EDITA = 1105 };
  PositionBankDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildOK() override { LoadFromNode(); }

 private:
  void OpenPosition(int32_t iIndice);
};

class PositionDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NOMBRE = 1025, ID_ESTADO = 1352, ID_POS = 1006, ID_ESC = 1063, ID_TRANSFER = 1079,
                   ID_ANGULO = 1425, ID_POR_POSICION = 1353, ID_POR_TRANSFER = 1354 };
  PositionDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  bool IsByTransfer() const { return m_bPorTransfer; }

 private:
  void EnableMode();
  bool m_bPorTransfer = false;
};

class CablesDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1220, ID_MAS = 1222, ID_EDITA = 1104, ID_MENOS = 1105 };
  CablesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildOK() override { LoadFromNode(); }

 private:
  void OpenCable(int32_t iIndice);
};

class CableDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TOKEN = 1005, ID_ESC = 1063, ID_ELASTICIDAD = 1227, ID_ELECTRIFICABLE = 1556,
                   ID_ELECTRIFICADO = 1557 };
  // One end's controls: the transfer and cable check pair with their combos, the pole's check and combo.
  struct TExtremo {
    int32_t iCheckTransfer, iComboTransfer, iCheckCable, iComboCable, iCheckPoste, iComboPoste;
    const char* szTransfer;
    const char* szCable;
    const char* szPoste;
  };
  // The window an end is tied to goes under the key the game's cable reader reads.
  static constexpr TExtremo kInicio{1414, 1412, 1416, 1415, 1422, 1421, "VENTANAINICIO", "CABLE_INICIO", "POSTE_INICIO"};
  static constexpr TExtremo kFin{1418, 1417, 1420, 1419, 1424, 1423, "VENTANAFINAL", "CABLE_FIN", "POSTE_FIN"};
  // Pixels within which the mouse hovers a node; height step of 'A' and 'Z'.
  static constexpr float kRadioNodo = 10.0f;
  static constexpr int32_t kPasoAltura = 2;
  static constexpr uint16_t VERDE = 0x07E0;

  struct TNodo {
    TVector3 vSuelo;
    int32_t iAltura;
  };

  CableDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnMouseMove() override;
  void OnLeftDown() override;
  void OnKeyDown(int32_t iTecla) override;

  const std::vector<TNodo>& Nodes() const { return m_Nodos; }
  int32_t HoveredNode() const { return m_iSobre; }
  int32_t CurrentHeight() const { return m_iAltura; }

 private:
  void LoadEnd(const TExtremo& e);
  void SaveEnd(const TExtremo& e);
  // The pair rule: ticking one anchor unticks the other; each combo follows its box.
  void EnableEnd(const TExtremo& e);
  std::vector<TNodo> m_Nodos;
  int32_t m_iSobre = -1;
  int32_t m_iAltura = -1;
};

// The dialogs' templates.
void RegistraPlantillasBancoCables();
