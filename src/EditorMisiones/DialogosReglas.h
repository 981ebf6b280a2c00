#pragma once
// The mission logic's rules ("INTENDENCIA"/"REGLAS"): their list, one rule (name, when it runs,
// how its conditions combine, its conditions and operations) and the parameter dialogs of the
// condition and operation classes that have parameters.
#include <cstdint>
#include <string>

#include "EditorMisiones/EditorDlg.h"

class EditorNode;

class RulesListDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_MAS = 5, ID_MENOS = 3, ID_EDITA = 4, ID_LISTA = 1083 };
  static constexpr const char* SIN_NOMBRE = "<REGLA_SIN_NOMBRE>";
  RulesListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildClosed() override { LoadFromNode(); }

 private:
  void OpenRule(int32_t iIndice);
};

class RuleDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NOMBRE = 1086, ID_AND = 1087, ID_OR = 1088, ID_CUANDO = 1148, ID_CLASES_COND = 1095,
                   ID_MAS_COND = 1089, ID_CONDICIONES = 1084, ID_MENOS_COND = 1090, ID_EDITA_COND = 1091,
                   ID_NEGADA = 1055, ID_COMPROBAR = 1097, ID_CLASES_OPER = 1096, ID_MAS_OPER = 1156,
                   ID_OPERACIONES = 1151, ID_MENOS_OPER = 1158, ID_EDITA_OPER = 1157 };
  RuleDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  void OnChildOK() override { RebuildLists(); }
  int32_t GetShownCondition() const { return m_iCondicion; }

 private:
  // Both list boxes from the rule's entries; the shown condition is forgotten.
  void RebuildLists();
  // "Negada" and "Cuándo comprobar" into condition i: only into the condition they show.
  void StoreConditionControls(int32_t i);
  void ShowCondition(int32_t i);
  void Add(bool bOperacion);
  void OpenEntry(bool bOperacion);
  void Delete(bool bOperacion);
  // The entry of the list box's line i: the i-th entry of its kind.
  EditorNode* Entry(bool bOperacion, int32_t i);
  int32_t m_iCondicion = -1;  // the condition whose values the two controls show; -1: none
};

// A rule entry's line: the class name, and its summary in brackets when it has one (cut to fit
// 200 characters of summary and 500 of line).
std::string RuleEntryLine(const EditorNode* pEntrada);
// Whether the class name is an operation's (its entries go to the operations' list).
bool IsOperationClass(const char* szClase);

class RuleUnitDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_BICHOS = 1159, ID_SECTOR = 1149 };
  // The template and the token edit of the class: CondBichoEnSector, CondBichoMuerto, OperMataBicho.
  RuleUnitDialog(const char* szPlantilla, int32_t iToken, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override { TextToNode(m_iToken, "BICHO", false); }

 private:
  int32_t m_iToken;
  bool m_bSector;  // the unit-in-sector condition: its "?" edits the sector
};

class RuleFlagDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_FLAG = 1030, ID_VALOR = 1055 };
  // CondFlagIntendencia ("VALORQUEMEACTIVA") or OperCambiaFlagIntendencia ("SETALVALOR").
  RuleFlagDialog(const char* szPlantilla, const char* szClaveValor, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;

 private:
  const char* m_szClaveValor;
};

class RuleEventDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_EVENTO = 1426 };
  RuleEventDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override { NodeToText(ID_EVENTO, "EVENTO"); }
  void SaveToNode() override;
};

class SectorFlagsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_SECTORES = 1152, ID_MAS_SECTOR = 1153, ID_MENOS_SECTOR = 1154, ID_EDITA_SECTOR = 1149,
                   ID_COMBO_ACTIVAR = 1155, ID_MAS_ACTIVAR = 1159, ID_ACTIVAR = 1157, ID_MENOS_ACTIVAR = 1162,
                   ID_COMBO_BORRAR = 1156, ID_MAS_BORRAR = 1160, ID_BORRAR = 1158, ID_MENOS_BORRAR = 1161 };
  SectorFlagsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;

 private:
  void OpenSector(int32_t iIndice);
};

// "Sector %d" lines kept in step with a list of sector references, and their "+", "-" and "?":
// shared by the sector-flags operation and the end of the mission.
void AddSectorReference(CEditorDlg& d, EditorNodeHandle* h, const char* szClave, int32_t iLista);
void DeleteSectorReference(CEditorDlg& d, EditorNodeHandle* h, const char* szClave, int32_t iLista);
void EditSectorReference(CEditorDlg& d, EditorNodeHandle* h, const char* szClave, int32_t iLista);

void RegistraPlantillasReglas();
