#pragma once
// The 3D point list ("IDD_LISTAVECTOR3D"): a list of points edited in the game view, on a list
// handle of lists of three numbers. A click over a sector adds a point, a point is dragged with the
// left button held, DEL over it deletes it; OK writes every point back "%f". The list belongs to
// one scenario: the opener's, or the one of the first click.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class Vector3DListDialog final : public CEditorDlg {
 public:
  // Pixels within which the mouse hovers a point; the marks' size.
  static constexpr float kRadioPunto = 10.0f;
  static constexpr int32_t kTamMarca = 8;

  // A scenario index of -1 leaves the scenario to the first click.
  Vector3DListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, int32_t iEscenario);
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnMouseMove() override;
  void OnLeftDown() override;
  void OnKeyDown(int32_t iTecla) override;

  const std::vector<TVector3>& Points() const { return m_Puntos; }
  int32_t HoveredPoint() const { return m_iSobre; }
  int32_t GetScenario() const { return m_iEscenario; }

 private:
  std::vector<TVector3> m_Puntos;
  int32_t m_iSobre = -1;  // the point under the cursor, by index
  int32_t m_iEscenario;
};

void RegistraPlantillaListaVectores();
