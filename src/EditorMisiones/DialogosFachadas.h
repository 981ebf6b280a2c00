#pragma once
// The facade editor "Editor de fachadas" on "MUNDO" "FACHADAS" and its two children: the facade
// flags and the properties of an element bound to a roof-line edge. The facades are edited in the
// game view on the editor's own model (EdicionFachadas); OK writes the whole list back.
#include <cstdint>
#include <string>

#include "EditorMisiones/EdicionFachadas.h"
#include "EditorMisiones/EditorDlg.h"

class IBicho;

class FacadesDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ASOCIACIONES = 1562 };
  FacadesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  int32_t OnCommand(int32_t /*iCodigo*/, int32_t /*iId*/, intptr_t /*lDato*/) override { return 0; }
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override;
  void OnLeftUp() override;
  void OnLeftDouble() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  EdicionFachadas& Edicion() { return m_Edicion; }
  // The whole overlay onto a canvas (the children draw it through theirs while they are open).
  void DibujaEn(LienzoFachadas& l);
  // The game view's cursor as the editing takes it.
  CursorFachadas Cursor();
  // Door and window units under the cursor whose tokens the rectangle gains or loses.
  void ToggleAssociation(EditorFacadeRectangle& r, int32_t x, int32_t y);

 private:
  void Atiende(EdicionFachadas::Accion a);

  EdicionFachadas m_Edicion;
};

class FacadeFlagsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_CRAMPEABLE = 1520, ID_BASE_INACCESIBLE = 1521, ID_ESCALABLE = 1522, ID_CRECE = 1523 };
  FacadeFlagsDialog(EditorFacade& fachada, FacadesDialog& padre);

  void LoadFromNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  bool OnCancel() override;
  int32_t DrawOverlay() override;

 private:
  EditorFacade& m_Fachada;
  FacadesDialog& m_Padre;
  uint32_t m_uFlagsIniciales;
  bool m_bCreceInicial;
};

class FacadeEdgeDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TIPO = 1481, ID_ELEMENTO = 1482 };
  FacadeEdgeDialog(EditorFacadeElement& elemento, FacadesDialog& padre);

  void InitControls() override;
  void LoadFromNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t /*uMensaje*/, uint64_t /*wParam*/, int64_t /*lParam*/) override { return 0; }
  bool Validate() override;
  bool OnCancel() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

  // The first unit of the world's list in the shown scenario that projects less than 30 pixels
  // from the cursor (not the nearest).
  IBicho* UnitUnderCursor() const;

 private:
  EditorFacadeElement& m_Elemento;
  FacadesDialog& m_Padre;
  std::string m_TipoInicial, m_ElementoInicial;
};

// The three templates.
void RegistraPlantillasFachadas();
