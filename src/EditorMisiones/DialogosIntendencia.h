#pragma once
// The mission logic's other editors: reactivities (a sector zone raising an event), the end of
// the mission (escape vehicle, VIP units, objectives, escape sectors) with one VIP unit, the demo
// mode, and the interlude events whose camera is taken from the game view.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class ReactsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1102, ID_MAS = 1103, ID_MENOS = 1104, ID_EDITA = 1105 };
  ReactsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildOK() override;
  void OnChildCancel() override;

 private:
  void OpenReact(int32_t iIndice, bool bNueva);
  int32_t m_iEditada = -1;
  bool m_bNueva = false;  // the edited entry was made by "+": a Cancel removes it
};

class ReactDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ESCENARIO = 1007, ID_ZONA = 1115, ID_EVENTO = 1426 };
  ReactDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  bool Validate() override;
};

class EndMissionDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_VEHICULO = 1145, ID_ELIGE_VEHICULO = 1175, ID_VIPS = 1003, ID_MAS_VIP = 1176, ID_MENOS_VIP = 1104,
                   ID_EDITA_VIP = 1105, ID_OBJETIVOS = 1004, ID_MAS_OBJETIVO = 1177, ID_MENOS_OBJETIVO = 1106,
                   ID_SECTORES = 1152, ID_MAS_SECTOR = 1153, ID_MENOS_SECTOR = 1154, ID_EDITA_SECTOR = 1149 };
  EndMissionDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override { TextToNode(ID_VEHICULO, "VEHICULOHUIDA", true); }
  void OnChildClosed() override { LoadFromNode(); }
  // A new VIP's dialog opens once the picker that chose it has gone.
  void Run() override;

 private:
  void Chosen(const char* szToken);
  void OpenVip(int32_t iIndice);
  bool m_bVehiculo = false, m_bVip = false, m_bObjetivo = false;  // choices the unit picker owes
  int32_t m_iVipNuevo = -1;
};

class VipDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TOKEN = 1005, ID_HUIR = 1055 };
  VipDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override;
  void SaveToNode() override;
};

class DemoModeDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ACTIVO = 1055, ID_TIEMPO = 1030, ID_EVENTO = 1426 };
  DemoModeDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
};

class InterludeEventsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1495, ID_MAS = 1103, ID_MENOS = 1104, ID_EDITA = 1105 };
  static constexpr const char* SIN_EVENTO = "<Sin_Evento>";
  InterludeEventsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildClosed() override { LoadFromNode(); }

 private:
  void OpenEvent(int32_t iIndice);
};

class InterludeEventDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_EVENTO = 1008, ID_FICHERO = 1009, ID_VENTANA = 1007, ID_ESCENARIO = 1063, ID_POSICION = 1006,
                   ID_ANGULO = 1493, ID_INCLINACION = 1494, ID_ZOOM = 1495, ID_CAMARA = 1496 };
  InterludeEventDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  // Every frame the camera fields follow the game view (no DEL polling here).
  void Run() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
};

// A 32-bit binary angle in whole degrees, signed and truncated toward zero (three quarters of a
// turn are -90).
int32_t BinaryAngleToDegrees(uint32_t uAngulo);

void RegistraPlantillasIntendencia();
