#pragma once
// The mission-wide settings: the mission logic block "MUNDO"/"INTENDENCIA" (its identifier and
// the doors to its rule, reaction, route, end, demo, flag and interlude-event editors), the
// in-game interface "INTERFAZ" (the multiple interface's item set and extra items, the
// subinterfaces) and the ambient sounds "MUNDO"/"SONIDOSAMBIENTE". Each is opened by the editor
// window's section openers on its node; what its buttons change reaches the mission on OK.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

// The item-set macro of an interface owner type ("IT_COMANDO" for "COMANDO"...); null for none.
const char* ItemSetMacro(const char* szTipo);

class MissionLogicDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_IDENTIFICADOR = 1082, ID_REGLAS = 3, ID_REACTS = 4, ID_RUTAS = 5, ID_FIN = 6, ID_DEMO = 7,
                   ID_FLAGS = 1119, ID_EVENTOS = 1120 };
  MissionLogicDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
  void OnChildClosed() override;

 private:
  void RefillFlagNames();
  bool m_bFlagsAbiertos = false;
};

class InterfaceDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_BASICO = 1406, ID_MACRO = 1077, ID_ITEMS = 1075, ID_MAS_ITEM = 1111, ID_EXTRAS = 1110,
                   ID_MENOS_ITEM = 1112, ID_DUENOS = 1076, ID_MAS_MOCHILA = 1116, ID_OTROS = 1078, ID_MAS_OTRO = 1119,
                   ID_SUBINTERFACES = 1113, ID_MENOS_SUB = 1117, ID_EDITA_SUB = 1118 };
  InterfaceDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  void OnChildOK() override { LoadFromNode(); }

 private:
  // A subinterface ( kind [ .TOKEN token .ITEMS ( ) .ITEMS_BASICOS item set ] ) appended to
  // "SUBINTERFACES", made empty first when absent.
  void AppendSubinterface(const char* szTipo, const char* szToken);
  void RefillSubinterfaces();
};

class AmbientSoundsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_MAS = 1136, ID_ESCUCHA = 1138, ID_SONIDOS = 1139, ID_EDITA = 1140, ID_MENOS = 1137, ID_LISTA = 1135 };
  AmbientSoundsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override {}

 private:
  void OpenSound(int32_t iIndice);
};

// The settings dialogs' templates.
void RegistraPlantillasMision();
