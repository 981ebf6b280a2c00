#pragma once
// The floating zones ("MUNDO"/"ZONASFLOTANTES"): the list dialog, and the dialog of one zone. A
// zone names every sector of its scenario, or those its polygons delimit; the polygons are drawn
// in the game view (a click per vertex, a right click closes the polygon), their vertices dragged,
// a vertex put on an edge by a click there, a vertex or a whole polygon deleted by DEL.
#include <cstdint>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/ListaSeccion.h"

class EditorBlockHandle;

class FloatingZoneDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TODO = 1539, ID_POLIGONAL = 1540, ID_AYUDA = 1541, ID_ETIQUETA_NOMBRE = 1542, ID_NOMBRE = 1516,
                   ID_ESCENARIO = 1063 };
  // World units within which the mouse is on a vertex, viewer pixels within which it is on an edge.
  static constexpr float kRadioVertice = 8.0f, kRadioArista = 8.0f;
  static constexpr uint16_t VERDE = 0x07E0, AZUL = 0x001F;
  using TPoligono = std::vector<TVector3>;

  FloatingZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  bool IsPolygonal() const { return m_bPoligonal; }
  const std::vector<TPoligono>& Polygons() const { return m_Poligonos; }
  const TPoligono& PolygonUnderConstruction() const { return m_Construccion; }
  int32_t GetScenario() const { return m_iEscenario; }
  // The pick of the last mouse move: polygon, vertex and edge (its first vertex), -1 for none.
  int32_t PickedPolygon() const { return m_iPoligono; }
  int32_t PickedVertex() const { return m_iVertice; }
  int32_t PickedEdge() const { return m_iArista; }

 private:
  void EnableKind();
  void Pick();
  // Everything SaveToNode would write, to tell whether anything changed since loading.
  std::string State();
  std::vector<TPoligono> m_Poligonos;
  TPoligono m_Construccion;
  bool m_bPoligonal = true;
  int32_t m_iEscenario = -1;
  int32_t m_iPoligono = -1, m_iVertice = -1, m_iArista = -1;
  std::string m_sCargado;
};

extern const SectionListDialog::TTipo kListaZonasFlotantes;

void RegistraPlantillasZonasFlotantes();
