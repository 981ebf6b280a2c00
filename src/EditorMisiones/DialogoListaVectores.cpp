// The 3D point list and its template.
#include "EditorMisiones/DialogoListaVectores.h"

#include <cmath>
#include <utility>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

// Edits a list of 3D points directly in the game view: a click adds one, dragging moves it and the
// delete key removes it. The points live in m_Puntos between LoadFromNode and SaveToNode, so the
// node changes only on save. OnMouseMove keeps in m_iSobre the index of the point under the
// cursor, or -1, and the click and key handlers act on it. A scenario of -1 means the list is not
// yet tied to one.
Vector3DListDialog::Vector3DListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, int32_t iEscenario)
    : CEditorDlg("IDD_LISTAVECTOR3D", pHandle, pDocumento), m_iEscenario(iEscenario) {}

void Vector3DListDialog::LoadFromNode() {
  m_Puntos.clear();
  // An index into the previous list would point at the wrong entry.
  m_iSobre = -1;
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* n = m_pHandle->GetChild(i);
    if (!n) continue;
    float v[3] = {0, 0, 0};
    n->GetVector3(v);
    const TVector3 p{v[0], v[1], v[2]};
    // True only before the first point is stored, so the view moves once, to that point.
    if (m_Puntos.empty()) {
      const char* szEscenario = m_iEscenario >= 0 && g_pMundo ? g_pMundo->GetNombreEscenario(m_iEscenario) : nullptr;
      if (m_iEscenario < 0) CentreViewOn(p);
      else if (szEscenario && g_pMissionEditor) g_pMissionEditor->GoToPosition(szEscenario, p);
    }
    m_Puntos.push_back(p);
  }
}

void Vector3DListDialog::SaveToNode() {
  if (!m_pHandle) return;
  for (int32_t n = m_pHandle->GetCount(); n > 0; --n) m_pHandle->DeleteAt(0);
  for (const TVector3& p : m_Puntos) {
    // A fresh handle for each point, so that one point's three numbers do not join the next's; it
    // is committed before being copied into the node.
    EditorListHandle punto;
    punto.Attach(nullptr, nullptr);
    punto.AppendVector3(p.x, p.y, p.z);
    punto.Commit();
    m_pHandle->AppendCopy(punto);
  }
}

int32_t Vector3DListDialog::DrawOverlay() {
  // With no scenario fixed, the points are drawn in whichever one is viewed.
  if (m_iEscenario != -1 && m_iEscenario != GetViewScenario()) return 0;
  for (const TVector3& p : m_Puntos) DrawSquare(p, kTamMarca, AMARILLO);
  return 0;
}

void Vector3DListDialog::OnMouseMove() {
  // While the button is held the index is not searched again, so dragging one point across another
  // does not switch to the other.
  if (IsLeftButtonDown() && m_iSobre >= 0 && m_iSobre < static_cast<int32_t>(m_Puntos.size())) {
    m_Puntos[static_cast<size_t>(m_iSobre)] = GetCursorPoint();
    return;
  }
  m_iSobre = -1;
  GERenderEscena* pVista = GetCurrentView();
  if (!pVista) return;
  // Both ends through the same view, so the distance is in the viewer's pixels.
  const TPunto2F c = pVista->MundoAVisor(GetCursorPoint());
  for (size_t i = 0; i < m_Puntos.size(); ++i) {
    const TPunto2F p = pVista->MundoAVisor(m_Puntos[i]);
    // The first point in list order within the radius wins, even if a later one is nearer.
    if (std::hypot(p.x - c.x, p.y - c.y) < kRadioPunto) {
      m_iSobre = static_cast<int32_t>(i);
      return;
    }
  }
}

void Vector3DListDialog::OnLeftDown() {
  CSector* s = GetSectorUnderCursor();
  // A click on an existing point starts a drag instead of adding another on top of it.
  if (!s || m_iSobre >= 0) return;
  // The first click in a sector ties an untied list to that sector's scenario; later clicks in
  // other scenarios add nothing.
  if (m_iEscenario == -1) m_iEscenario = s->GetIndiceEscenario();
  if (m_iEscenario == GetViewScenario()) m_Puntos.push_back(GetCursorPoint());
}

void Vector3DListDialog::OnKeyDown(int32_t iTecla) {
  if (iTecla != TECLA_SUPR) return;
  if (m_iSobre >= 0 && m_iSobre < static_cast<int32_t>(m_Puntos.size())) m_Puntos.erase(m_Puntos.begin() + m_iSobre);
  // After an erase the index would name the following point: with points 0, 1, 2 and 1 deleted, a
  // second key press would remove the old 2.
  m_iSobre = -1;
}

void RegistraPlantillaListaVectores() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Lista de Vectores 3D";
  p.iAncho = 260;
  p.iAlto = 110;
  p.controles = {{-1, T::texto,
                  "Haga click en el mapa para crear puntos. Para borrarlos, colocar el mouse sobre ellos y pulsar 'Supr'",
                  {8, 8, 244, 60}},
                 {IDOK, T::boton, "OK", {120, 78, 60, 24}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {188, 78, 60, 24}}};
  RegistraPlantillaDialogo("IDD_LISTAVECTOR3D", std::move(p));
}
