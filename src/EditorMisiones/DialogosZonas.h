#pragma once
// The selection-zone and collision-volume dialogs that edit a component's parameter block over the
// game view: the polygon per camera view ("Polígono a las cuatro vistas") and the collision
// volume's polygon in its element's frame ("Volumen de Colisión").
#include <cstdint>

#include "EditorMisiones/EdicionZonas.h"
#include "EditorMisiones/EditorDlg.h"

class PerViewZoneDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ABSOLUTO = 1055 };
  PerViewZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  int32_t OnCommand(int32_t /*iCodigo*/, int32_t /*iId*/, intptr_t /*lDato*/) override { return 0; }
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override { m_Poligonos.OnRightDown(); }
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override { m_Poligonos.OnKeyDown(iTecla, m_iCameraNumber); }

  PoligonosVista& Poligonos() { return m_Poligonos; }

 private:
  PoligonosVista m_Poligonos;
};

class CollisionPolygonDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ALTURA = 1031 };
  CollisionPolygonDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  int32_t OnCommand(int32_t /*iCodigo*/, int32_t /*iId*/, intptr_t /*lDato*/) override { return 0; }
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override { m_Poligono.OnKeyDown(iTecla); }

  PoligonoColision& Poligono() { return m_Poligono; }

 private:
  // The editor's current element: its position and angle give the polygon's frame.
  void Marco();
  PoligonoColision m_Poligono;
};

// The dialog of a zone or volume template on the handle, or null for another template.
CEditorDlg* CreaDialogoZonas(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);

void RegistraPlantillasZonas();
