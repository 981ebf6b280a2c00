#pragma once
// The selection-zone and collision-volume dialogs that edit a component's parameter block over the
// game view: the polygon per camera view ("Polígono a las cuatro vistas") and the collision
// volume's polygon in its element's frame ("Volumen de Colisión").
#include <cstdint>
#include <string>
#include <vector>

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

// Controls shared by the polygon prism, the cylinder and the puddle.
enum : int32_t { ID_ZONA_RADIO = 1030, ID_ZONA_ALTURA = 1031, ID_ZONA_BASE = 1032, ID_ZONA_FIJA = 1437, ID_ZONA_PICK = 1438,
                 ID_ZONA_ORIGEN = 1439, ID_ZONA_ESCENARIO = 1440 };

// A selection zone or collision volume polygon ("Zona de selección poligonal"): world points over
// an origin (the element's position, or a fixed one), saved as whole offsets from it.
class PrismZoneDialog final : public CEditorDlg {
 public:
  PrismZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void InitControls() override { SetSliderRange(ID_ZONA_ALTURA, 0, 400); }
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  std::vector<TVector3>& Puntos() { return m_Puntos; }

 private:
  TVector3 Origen();
  void MueveOrigen(const TVector3& o);
  float AlturaBase() { return IsChecked(ID_ZONA_FIJA) ? Origen().z : m_vElemento.z; }

  std::vector<TVector3> m_Puntos;
  int32_t m_iElegido = -1;
  TVector3 m_vElemento{0, 0, 0};
};

// A cylinder ("Cilindro") or a puddle ("Zona de selección Charco": a radius only, drawn flat and
// only over the scenario its opener gives).
class CylinderZoneDialog final : public CEditorDlg {
 public:
  CylinderZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, bool bCharco);

  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  // The ladder's access point: where the puddle is drawn and over which scenario.
  void SetDado(const TVector3& p, const char* szEscenario);

 private:
  bool m_bCharco;
  TVector3 m_vElemento{0, 0, 0};
  bool m_bDado = false;
  TVector3 m_vDado{0, 0, 0};
  std::string m_EscenarioDado;
};

class SphereZoneDialog final : public CEditorDlg {
 public:
  SphereZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void InitControls() override { SetSliderRange(ID_ZONA_RADIO, 0, 500); }
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
};

// An extruded line ("Zona de selección LinExtru"): an upright rectangle across the element.
class ExtrudedLineZoneDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ALTURA = 1031, ID_ANCHO_DER = 1032, ID_ANCHO_IZQ = 1033, ID_DESP_Z = 1034, ID_DESP_ATRAS = 1035,
                   ID_OCULTAR = 1523, ID_IGUALAR = 1524 };
  ExtrudedLineZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  int32_t DrawOverlay() override;
};

// The dialog of a zone or volume template on the handle, or null for another template.
CEditorDlg* CreaDialogoZonas(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);

void RegistraPlantillasZonas();
