#pragma once
// Two fixture behaviours' parameters edited around the current element (the macro instance
// whose dialog opened them): a cable post standing on a cable's line with its occluding pole,
// and a track whose dividing line splits the scenario into front and back, with inspection
// points placed, dragged and deleted in the game view.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class PostDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ALTURA = 1031, ID_CABLE = 1434, ID_OCLUSOR = 1433, ID_RADIO = 1432 };
  PostDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  const TVector3& PostPosition() const { return m_vPoste; }

 private:
  // A and B from the selected cable; false (both at the origin) when it is no world cable.
  bool ReadCable();
  TVector3 m_vA{0, 0, 0}, m_vB{0, 0, 0}, m_vPoste{0, 0, 0};
  int32_t m_iEscenarioCable = -1;
};

class TrackDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ORIENTACION = 1440, ID_DELANTE = 1441, ID_DETRAS = 1442, ID_ORDEN = 1443 };
  struct TPunto {
    int32_t iEscenario;
    TVector3 v;
    bool bDelante;
  };
  TrackDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t, int32_t, intptr_t) override { return 0; }
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  const TVector3& LineStart() const { return m_vInicio; }
  const TVector3& LineEnd() const { return m_vFin; }
  const std::vector<TPunto>& Points() const { return m_Puntos; }
  int32_t Picked() const { return m_iElegido; }

 private:
  void LineFromOrientation();
  TVector3 m_vInicio{0, 0, 0}, m_vFin{0, 0, 0};
  std::vector<TPunto> m_Puntos;
  int32_t m_iElegido = -1;
};

// The current element's reference point and scenario (the macro instance's).
TVector3 CurrentElementPoint(int32_t* pEscenario);

void RegistraPlantillasPostePista();
