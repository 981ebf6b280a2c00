#pragma once
// The dialogs of an element's components and of its graphic and cabin blocks: the plain forms of
// the motors, the sight, the human animator, the watcher, the death and the machine-gun nest (one
// table each, a control per key), the shooter's weapon, the cabin use, the cabin with its
// passenger places, the graphic and its polygon. Each is opened on a block handle of the block it
// edits, with its opener as parent, and keeps the base's OK and Cancel.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class EditorDocument;
class EditorNodeHandle;

// One control of a plain form: an edit (digits only or any text) or a check box, bound to a key.
struct TCampoFormulario {
  int32_t iId;
  const char* szEtiqueta;
  const char* szClave;
  enum Tipo { TEXTO, DIGITOS, CHECK } eTipo;
};

// A plain form: loads each row's key into its control and saves it back, in table order (an empty
// edit deletes its key, a check box is always written "1" or "0"); every other key stays.
class FormDialog final : public CEditorDlg {
 public:
  FormDialog(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override;
  void SaveToNode() override;

 private:
  const char* m_szPlantilla;
};

class ShooterDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ARMA = 1080 };
  ShooterDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override;
  void SaveToNode() override;
};

class CabinUseDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_CONDUCIBLE = 1055, ID_PINTABLE = 1056 };
  CabinUseDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override;
  void SaveToNode() override;
};

class CabinDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TIPO = 1122, ID_FLAG = 1119, ID_MAS_FLAG = 1120, ID_FLAGS = 1118, ID_MENOS_FLAG = 1121,
                   ID_ANGULO = 1123, ID_PASAJEROS = 1124, ID_MAS = 1126, ID_MENOS = 1128, ID_EDITA = 1129 };
  CabinDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;

 private:
  void OpenPassenger(int32_t iIndice);
};

class PassengerDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_X = 1164, ID_Y = 1165, ID_ANIM = 1066, ID_FLAG = 1119, ID_MAS_FLAG = 1120, ID_FLAGS = 1118,
                   ID_MENOS_FLAG = 1121 };
  PassengerDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
};

class GraphDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_CILINDRO = 1040, ID_RADIO = 1030, ID_ALTURA = 1031, ID_POLIGONO = 1041, ID_VERTICES = 1042,
                   ID_ANIM = 1066 };
  GraphDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;

 private:
  void EnableKind(bool bCilindro);
  // The volume's parameter block (element 1 of VOL), or null.
  EditorNode* VolumeBlock() const;
};

class PolygonDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1043, ID_TEXTO = 1006, ID_MAS = 3, ID_CAMBIA = 4, ID_MENOS = 5, ID_ALTURA = 1031 };
  PolygonDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
  // With three rows or more: a yellow square at each row's viewer pixel and the polygon of all of
  // them filled, whatever their number.
  int32_t DrawOverlay() override;

 private:
  int32_t m_iSeleccion = -1;
};

// The dialog of one of these templates on the handle; null for another template (nothing done).
CEditorDlg* CreaDialogoComponente(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraPlantillasComponentes();
