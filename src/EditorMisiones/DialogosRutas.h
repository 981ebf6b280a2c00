#pragma once
// The route set list "Lista de rutas...", the route editor "Editor de rutas" on one route block,
// and its two children on one waypoint: "Propiedades de la escala" and "Propiedades del tramo".
// The route is edited in the game view on the editor's own model (EdicionRutas); OK writes the
// route's keys and its whole ESCALAS list back.
#include <cstdint>
#include <memory>

#include "EditorMisiones/EdicionRutas.h"
#include "EditorMisiones/EditorDlg.h"

class RouteEditorDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NOMBRE = 1025, ID_VEL = 1027, ID_TIPO = 1028, ID_REVERSE = 1060 };
  RouteEditorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, bool bMostrarInicio);

  void Run() override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  bool Validate() override;
  bool OnOK() override;
  bool OnCancel() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override;
  void OnLeftUp() override;
  void OnLeftDouble() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  EdicionRutas& Edicion() { return m_Edicion; }
  // The route's overlay through another dialog's drawing (its children draw it while open).
  void DibujaEn(CEditorDlg& d);
  // A child on a waypoint is made (OK and Cancel wait for it) and goes.
  void ChildMade(CEditorDlg* pHijo) { m_pHijo = pHijo; }
  void ChildGone(CEditorDlg* pHijo) {
    if (m_pHijo == pHijo) m_pHijo = nullptr;
  }
  CEditorDlg* GetChild() const { return m_pHijo; }

 private:
  EdicionRutas m_Edicion;
  CEditorDlg* m_pHijo = nullptr;
};

class RouteListDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NUEVA = 1422, ID_ANADE = 3, ID_LISTA = 1385, ID_QUITA = 1209, ID_DEFECTO = 1263 };
  RouteListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void LoadFromNode() override;
  void SaveToNode() override;
  bool Validate() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void OnChildClosed() override { LoadFromNode(); }
  void AddRoute();
  void DeleteRoute();
  void EditRoute();

 private:
  EditorNode* Rutas() const;
};

class VertexDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_MODO = 1263, ID_ORDEN = 1262, ID_ANADE = 1274, ID_ORDENES = 1277, ID_QUITA = 1275, ID_INFO = 1276,
    ID_SUBE = 1278, ID_BAJA = 1279, ID_ESPERA = 1427, ID_ENLAZA = 1428, ID_TRIGGER = 1008, ID_ANGULO = 1425
  };
  VertexDialog(EditorWaypoint& w, RouteEditorDialog& padre);
  ~VertexDialog() override;

  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  int32_t OnNotify(uintptr_t, int32_t, int32_t) override { return 1; }
  void RefreshOrderControls();
  bool CheckNewOrder(int32_t iAccion);

 private:
  EditorWaypointOrder* Seleccionada();
  void Rellena(int32_t iSeleccion);
  // The route editor defers stretch deletions while this dialog is open; still, never use a
  // waypoint that has gone.
  bool Vivo() const { return m_Padre.Edicion().Contiene(&m_Escala); }

  EditorWaypoint& m_Escala;
  RouteEditorDialog& m_Padre;
};

class SegmentDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_VELOCIDAD = 1024 };
  SegmentDialog(EditorWaypoint& w, RouteEditorDialog& padre);
  ~SegmentDialog() override;

  void LoadFromNode() override;
  int32_t DrawOverlay() override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;

 private:
  EditorWaypoint& m_Escala;
  RouteEditorDialog& m_Padre;
};

class LienzoRutas;
// The marks through a dialog's drawing operations (valid inside its DrawOverlay).
std::unique_ptr<LienzoRutas> LienzoDe(CEditorDlg& d);
// The game view's cursor as a dialog last stored it.
CursorRutas CursorRutasDe(CEditorDlg& d);
// The same inside DrawOverlay, its scenario the one of the viewer being drawn (its marks only).
CursorRutas CursorDibujo(CEditorDlg& d);
// The four templates.
void RegistraPlantillasRutas();
// The route list of a route set block on its handle, child of the opener.
CEditorDlg* CreaListaRutas(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
