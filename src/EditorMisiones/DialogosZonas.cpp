// The per-view polygon and collision polygon dialogs over the game view.
#include "EditorMisiones/DialogosZonas.h"

#include <cstring>

#include "Base/SistemaWnd.h"
#include "Desarrollo/PantallaAVisor.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/VistaEditor.h"
#include "EngineGrafico/RenderEscena.h"

namespace {

void RegistraPlantillaZona(const char* szNombre, TPlantillaDialogo d) {
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

// A point of the camera's picture in the viewer's pixels, through the view the editor last drew.
TPunto2F CamaraAVisor(const TPunto2F& p) {
  TPunto2F s = p;
  if (const GERenderEscena* v = CEditorDlg::GetCurrentView()) PantallaAVisor(v->GetParametrosVista(), s, p);
  return s;
}

}  // namespace

void RegistraPlantillasZonas() {
  using T = TControlPlantilla::Tipo;
  RegistraPlantillaZona(
      "IDD_ZPOLYSAPELO",
      {"Pol\xEDgono a las cuatro vistas", 320, 200,
       {{PerViewZoneDialog::ID_ABSOLUTO, T::check, "Es pol\xEDgono absoluto", {8, 8, 200, 20}},
        {-1, T::texto,
         "  Se deber\xE1 definir un volumen distinto para cada una de las posibles vistas. Para ello, seleccionar una "
         "vista con las teclas 'AV_PAG' y 'RET_PAG' y definir los puntos del pol\xEDgono haciendo click en la ventana de "
         "juego.",
         {8, 32, 304, 64}},
        {-1, T::texto,
         "  Los puntos pueden ser arrastrados con el rat\xF3n pinchando sobre ellos. Pueden borrarse colocando el rat\xF3n "
         "encima de los mismos y pulsando la tecla 'Del'.",
         {8, 100, 304, 50}},
        {IDOK, T::boton, "OK", {172, 166, 60, 24}, EST_POR_DEFECTO},
        {IDCANCEL, T::boton, "Cancel", {244, 166, 60, 24}}}});
  RegistraPlantillaZona(
      "IDD_VOLCOLPOLY",
      {"Volumen de Colisi\xF3n", 320, 170,
       {{-1, T::texto, "Defina la altura del pol\xEDgono", {8, 8, 200, 18}},
        {CollisionPolygonDialog::ID_ALTURA, T::barra, "", {8, 28, 300, 24}},
        {-1, T::texto,
         "  Defina los puntos del pol\xEDgono haciendo click sobre el mapa. Da igual el orden de los mismos. Para "
         "borrarlos, sit\xFA" "ese sobre ellos con el rat\xF3n y pulse 'Supr.'",
         {8, 60, 304, 60}},
        {IDOK, T::boton, "OK", {172, 136, 60, 24}, EST_POR_DEFECTO},
        {IDCANCEL, T::boton, "Cancel", {244, 136, 60, 24}}}});
}

CEditorDlg* CreaDialogoZonas(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  if (!szPlantilla) return nullptr;
  if (std::strcmp(szPlantilla, "IDD_ZPOLYSAPELO") == 0) return new PerViewZoneDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_VOLCOLPOLY") == 0) return new CollisionPolygonDialog(pHandle, pDocumento);
  return nullptr;
}

// --- The polygon per camera view ------------------------------------------------------------

PerViewZoneDialog::PerViewZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasZonas(), "IDD_ZPOLYSAPELO"), pHandle, pDocumento) {}

void PerViewZoneDialog::LoadFromNode() {
  if (m_pHandle && m_pHandle->GetNode()) m_Poligonos.Carga(*m_pHandle->GetNode());
}

void PerViewZoneDialog::SaveToNode() {
  if (!m_pHandle) return;
  m_pHandle->ReplaceText("ABSOLUTO", "ABS");
  const auto l = m_Poligonos.GuardaPoligonos();
  m_pHandle->ReplaceNode("POLIGONOS", l.get());
}

int32_t PerViewZoneDialog::DrawOverlay() {
  if (m_pParentDlg) m_pParentDlg->DrawOverlay();
  LienzoDialogo l(*this);
  m_Poligonos.Dibuja(l, m_iCameraNumber, CamaraAVisor);
  return 0;
}

void PerViewZoneDialog::OnLeftDown() { m_Poligonos.OnLeftDown(CursorDe(*this), m_iCameraNumber); }
void PerViewZoneDialog::OnMouseMove() { m_Poligonos.OnMouseMove(CursorDe(*this), m_iCameraNumber, CamaraAVisor); }

// --- The collision polygon ------------------------------------------------------------------

CollisionPolygonDialog::CollisionPolygonDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasZonas(), "IDD_VOLCOLPOLY"), pHandle, pDocumento) {
  SetSliderRange(ID_ALTURA, 0, 300);
}

void CollisionPolygonDialog::Marco() {
  TInstancePreview v;
  if (g_pMissionEditor) g_pMissionEditor->GetInstancePreview(v);
  m_Poligono.SetMarco(v.vPos, v.fAngulo);
}

void CollisionPolygonDialog::LoadFromNode() {
  NodeToSlider(ID_ALTURA, "ALTURA");
  Marco();
  m_Poligono.Carga(m_pHandle ? m_pHandle->GetByKey("VERTICES") : nullptr);
}

void CollisionPolygonDialog::SaveToNode() {
  if (!m_pHandle) return;
  SliderToNode(ID_ALTURA, "ALTURA");
  Marco();
  const auto l = m_Poligono.GuardaVertices();
  m_pHandle->ReplaceNode("VERTICES", l.get());
}

int32_t CollisionPolygonDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  m_Poligono.Dibuja(l, float(GetSliderPos(ID_ALTURA)));
  return 0;
}

void CollisionPolygonDialog::OnLeftDown() { m_Poligono.OnLeftDown(CursorDe(*this), EntornoVista()); }
void CollisionPolygonDialog::OnMouseMove() { m_Poligono.OnMouseMove(CursorDe(*this), EntornoVista()); }
