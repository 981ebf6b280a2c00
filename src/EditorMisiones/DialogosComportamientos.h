#pragma once
// The behaviour dialogs of an element: the parameter blocks of the fence, gunner, selector, patrol
// member, tank, truck, bomb and transfer behaviours (the machine-gun nest is a plain form). Each is
// opened on a block handle of the behaviour's parameter block; the gunner, patrol member, selector
// and transfer open their sub-blocks' dialogs, made empty on first use.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class FenceDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_INICIO = 1030, ID_PICK_INICIO = 1055, ID_FIN = 1032, ID_PICK_FIN = 1056, ID_ESC = 1007,
                   ID_ALTURA = 1031, ID_HOLGURA_D = 1008, ID_HOLGURA_I = 1009, ID_HACIA_D = 1165, ID_HACIA_I = 1166,
                   ID_ABI = 1254 };
  static constexpr uint16_t VERDE = 0x07E0, AZUL = 0x001F;
  FenceDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

 private:
  bool m_bPickInicio = false, m_bPickFin = false;
};

class GunnerDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_MUERTE = 1098, ID_VIGILADOR = 1097, ID_DISPARADOR = 1096, ID_BICHOS = 1159, ID_NIDO = 1101 };
  GunnerDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override { NodeToText(ID_NIDO, "NIDO"); }
  void SaveToNode() override { TextToNode(ID_NIDO, "NIDO", false); }
};

class SelectorDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_PATRULLAJE = 1098 };
  SelectorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
};

class PatrolMemberDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_DISPARADOR = 1096, ID_VIGILADOR = 1097, ID_MUERTE = 1098, ID_DIRIGE = 1055 };
  PatrolMemberDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override { NodeToCheck(ID_DIRIGE, "DIRIGE"); }
  void SaveToNode() override { CheckToNode(ID_DIRIGE, "DIRIGE"); }
};

// The tank and the truck: VEL (and the tank's TORRETA) rebuilt on every save.
class VehicleBehaviourDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NORMAL = 1030, ID_RAPIDA = 1031, ID_VELGIRO = 1032, ID_ANGULO = 1425, ID_POS = 1006,
                   ID_PICK = 1055, ID_UMBRAL = 1036 };
  VehicleBehaviourDialog(bool bTanque, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

 private:
  bool m_bTanque;
};

class BombDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_RADIOINI = 1030, ID_RADIOFIN = 1031, ID_ALTURA = 1033, ID_VELEXPANSION = 1034,
                   ID_DURACION = 1035, ID_RETARDO = 1055, ID_TIEMPO = 1032, ID_ACTIVABLE = 1056, ID_EFECTO = 1057 };
  BombDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
};

class TransferDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_PICK = 1287, ID_POS = 1288, ID_ESC = 1289, ID_ANGULO = 1290, ID_PASAR = 1294,
                   ID_PROP_PASAR = 1298 };
  TransferDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  // While "?" is on, a left press over a sector fills the position and its scenario.
  void OnLeftDown() override;

 private:
  void EnableButtons();
};

CEditorDlg* CreaDialogoComportamiento(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraPlantillasComportamientos();
