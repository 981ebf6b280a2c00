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

// The rail routes of a rail vehicle (a macro parameter's RUTAS), listed by scenario.
class RailRoutesDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ESCENARIOS = 1188, ID_MAS = 1240, ID_MENOS = 1241, ID_EDITA = 1242, ID_LISTA = 1243 };
  RailRoutesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void InitControls() override { FillScenarioCombo(ID_ESCENARIOS); }
  void LoadFromNode() override { RellenaRutas(); }
  void OnChildOK() override { RellenaRutas(); }
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;

 private:
  void RellenaRutas();
  // The index in RUTAS of the route at the line, -1 for none.
  int32_t RutaDeLinea(int32_t iLinea);
  bool EscenarioElegido(char* sz, int32_t iTam);
  void AbreRuta(int32_t iRuta);
};

// One rail route laid over its scenario's rail graph, checked by the game's rail path finder.
class RailRouteDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NOMBRE = 1244, ID_ESCENARIO = 1007, ID_SENTIDO = 1371 };
  RailRouteDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  RutaRailes& Ruta() { return m_Ruta; }

 private:
  RutaRailes m_Ruta;
  char m_szEscenario[CEditorDlg::TAM_ESCENARIO] = {};
  // One blink counter for every route dialog: the warning shows 10 frames of each 21.
  static inline int32_t s_iParpadeo = 0;
};

// A path node's waiting time and angle, kept only while its route dialog lives.
class RailNodeDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ANGULO = 1425, ID_ESPERA = 1427 };
  RailNodeDialog(CNodoRecorrido& nodo, RailRouteDialog& padre);

  void InitControls() override { SetSliderRange(ID_ANGULO, 0, 359); }
  void LoadFromNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  int32_t DrawOverlay() override { return m_Padre.DrawOverlay(); }

 private:
  CNodoRecorrido& m_Nodo;
  RailRouteDialog& m_Padre;
};

// A spline path (a macro parameter's value) drawn on its scenario.
class SplinePathDialog final : public CEditorDlg {
 public:
  SplinePathDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override { m_Camino.Grafo().OnRightDown(); }
  void OnLeftUp() override { m_Camino.Grafo().OnLeftUp(); }
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  CaminoSpline& Camino() { return m_Camino; }

 private:
  CaminoSpline m_Camino;
};

// The dialog of a rail or spline template on the handle, or null for another template.
CEditorDlg* CreaDialogoRailes(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);

// The rail dialogs' templates.
void RegistraPlantillasRailes();
